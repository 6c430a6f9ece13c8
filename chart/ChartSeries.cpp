#include "chart/ChartSeries.h"

#include "chart/Chart.h"
#include "chart/ChartChange.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace zarnik {
namespace {

constexpr double kClickTolerance = 3;

double DistanceToSegment(QPointF p, QPointF a, QPointF b) {
  const QPointF ab = b - a;
  const double length2 = QPointF::dotProduct(ab, ab);
  double t = length2 > 0 ? QPointF::dotProduct(p - a, ab) / length2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  const QPointF nearest = a + t * ab;
  return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

bool Finite(QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

}  // namespace

void DrawSymbol(QPainter& painter, TSymbolKind kind, QPointF centre, double size) {
  const double x = centre.x();
  const double y = centre.y();
  switch (kind) {
    case TSymbolKind::Circle:
      painter.drawEllipse(centre, size, size);
      break;
    case TSymbolKind::Square:
      painter.drawRect(QRectF(x - size, y - size, 2 * size, 2 * size));
      break;
    case TSymbolKind::Triangle: {
      const QPointF corners[] = {{x, y - size}, {x + size, y + size}, {x - size, y + size}};
      painter.drawPolygon(corners, 3);
      break;
    }
    case TSymbolKind::Diamond: {
      const QPointF corners[] = {{x, y - size}, {x + size, y}, {x, y + size}, {x - size, y}};
      painter.drawPolygon(corners, 4);
      break;
    }
  }
}

TLineSeries::TLineSeries(TChart* chart, TChartAxis* horizontalAxis, TChartAxis* verticalAxis)
    : m_chart(chart), m_horizontalAxis(horizontalAxis), m_verticalAxis(verticalAxis) {}

void TLineSeries::Changed() { m_chart->Changed(); }

void TLineSeries::AddXY(double x, double y) {
  m_points.emplace_back(x, y);
  Changed();
}

void TLineSeries::Clear() {
  m_points.clear();
  m_pointColors.clear();
  Changed();
}

void TLineSeries::SetHorizontalAxis(TChartAxis* axis) {
  if (axis && axis->Horizontal()) m_horizontalAxis = axis;
  Changed();
}

void TLineSeries::SetTitle(const QString& title) { AssignProperty(m_title, title, [this] { Changed(); }); }

void TLineSeries::SetColor(const QColor& color) {
  if (m_lineColor == color && m_symbolPenColor == color && m_symbolFillColor == color) return;
  m_lineColor = color;
  m_symbolPenColor = color;
  m_symbolFillColor = color;
  Changed();
}

void TLineSeries::SetVisible(bool visible) { AssignProperty(m_visible, visible, [this] { Changed(); }); }
void TLineSeries::SetShowInLegend(bool show) { AssignProperty(m_showInLegend, show, [this] { Changed(); }); }
void TLineSeries::SetLineVisible(bool visible) { AssignProperty(m_lineVisible, visible, [this] { Changed(); }); }
void TLineSeries::SetLineWidth(int width) { AssignProperty(m_lineWidth, std::max(1, width), [this] { Changed(); }); }
void TLineSeries::SetLineColor(const QColor& color) { AssignProperty(m_lineColor, color, [this] { Changed(); }); }
void TLineSeries::SetLineStyle(Qt::PenStyle style) { AssignProperty(m_lineStyle, style, [this] { Changed(); }); }
void TLineSeries::SetSymbolVisible(bool visible) { AssignProperty(m_symbolVisible, visible, [this] { Changed(); }); }
void TLineSeries::SetSymbolKind(TSymbolKind kind) { AssignProperty(m_symbolKind, kind, [this] { Changed(); }); }
void TLineSeries::SetSymbolSize(int size) { AssignProperty(m_symbolSize, std::max(1, size), [this] { Changed(); }); }
void TLineSeries::SetSymbolPenColor(const QColor& color) { AssignProperty(m_symbolPenColor, color, [this] { Changed(); }); }
void TLineSeries::SetSymbolFillColor(const QColor& color) { AssignProperty(m_symbolFillColor, color, [this] { Changed(); }); }

double TLineSeries::CalcXPos(int index) const {
  return m_horizontalAxis->CalcPosValue(m_points[index].x());
}

double TLineSeries::CalcYPos(int index) const {
  return m_verticalAxis->CalcPosValue(m_points[index].y());
}

int TLineSeries::Clicked(QPointF position) const {
  if (!m_visible) return -1;
  std::vector<QPointF> pixels(m_points.size());
  for (int i = 0; i < Count(); ++i) pixels[i] = QPointF(CalcXPos(i), CalcYPos(i));
  if (m_symbolVisible || !m_lineVisible) {
    const double reach = (m_symbolVisible ? m_symbolSize : 1) + kClickTolerance;
    for (int i = 0; i < Count(); ++i)
      if (Finite(pixels[i]) && std::fabs(pixels[i].x() - position.x()) <= reach &&
          std::fabs(pixels[i].y() - position.y()) <= reach)
        return i;
  }
  if (m_lineVisible) {
    const double reach = m_lineWidth / 2.0 + kClickTolerance;
    for (int i = 0; i + 1 < Count(); ++i) {
      const QPointF a = pixels[i];
      const QPointF b = pixels[i + 1];
      if (!Finite(a) || !Finite(b) || DistanceToSegment(position, a, b) > reach) continue;
      const double toA = std::hypot(position.x() - a.x(), position.y() - a.y());
      const double toB = std::hypot(position.x() - b.x(), position.y() - b.y());
      return toB < toA ? i + 1 : i;
    }
  }
  return -1;
}

int TLineSeries::NearestPoint(QPointF position) const {
  int best = -1;
  long long bestDistance = 0;
  for (int i = 0; i < Count(); ++i) {
    const double dx = CalcXPos(i) - position.x();
    const double dy = CalcYPos(i) - position.y();
    const double exact = std::sqrt(dx * dx + dy * dy);
    if (!std::isfinite(exact)) continue;
    const long long distance = std::llround(exact);
    if (best < 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

void TLineSeries::Draw(QPainter& painter) const {
  if (!m_visible || m_points.empty()) return;
  std::vector<QPointF> pixels(m_points.size());
  for (int i = 0; i < Count(); ++i) pixels[i] = QPointF(CalcXPos(i), CalcYPos(i));
  if (m_lineVisible && pixels.size() > 1) {
    QPen pen(m_lineColor, m_lineWidth, m_lineStyle, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A missing value breaks the line instead of joining across the gap.
    QPolygonF run;
    auto flush = [&] {
      if (run.size() > 1) painter.drawPolyline(run);
      run.clear();
    };
    for (const QPointF& p : pixels) {
      if (Finite(p)) run << p; else flush();
    }
    flush();
  }
  if (m_symbolVisible) {
    const bool own = m_pointColors.size() == pixels.size();
    painter.setPen(QPen(m_symbolPenColor, 1));
    painter.setBrush(m_symbolFillColor);
    for (size_t i = 0; i < pixels.size(); ++i) {
      if (!Finite(pixels[i])) continue;
      if (own) {
        painter.setPen(QPen(m_pointColors[i].darker(130), 1));
        painter.setBrush(m_pointColors[i]);
      }
      DrawSymbol(painter, m_symbolKind, pixels[i], m_symbolSize);
    }
  }
}

void TLineSeries::SetPointColors(std::vector<QColor> colors) {
  m_pointColors = std::move(colors);
  Changed();
}

void TLineSeries::DrawLegendSample(QPainter& painter, const QRectF& box) const {
  const QPointF centre = box.center();
  if (m_lineVisible) {
    painter.setPen(QPen(m_lineColor, m_lineWidth, m_lineStyle, Qt::FlatCap));
    painter.drawLine(QPointF(box.left(), centre.y()), QPointF(box.right(), centre.y()));
  }
  if (m_symbolVisible) {
    painter.setPen(QPen(m_symbolPenColor, 1));
    painter.setBrush(m_symbolFillColor);
    DrawSymbol(painter, m_symbolKind, centre, std::min<double>(m_symbolSize, box.height() / 2));
  }
}

}  // namespace zarnik
