/*
 * Draws a multi-line text box pinned to one of four corners of the plot area, with an optional
 * callout arrow from the box border to a target point marked by a circle. Each setter passes its
 * value to AssignProperty with a callback that calls the owning chart's Changed, so m_chart must
 * be valid whenever a setter runs. BoxRect sizes the box from font metrics and picks its corner.
 * Draw, called by TChart, reuses that rectangle and uses BoxExit to start the arrow on the border.
 */
#include "chart/Annotation.h"

#include "chart/Chart.h"
#include "chart/ChartChange.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace zarnik {
namespace {

// kInset is the gap between the plot edge and the box. kPadding is the gap between the box border
// and the text.
constexpr double kInset = 6;
constexpr double kPadding = 4;

QStringList LinesOf(const QString& text) {
  // The static expression is compiled once. CR LF is matched before CR or LF alone, so it counts
  // as one break. Empty text yields one empty line.
  static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
  return text.split(breaks);
}

// Where the line from the box centre to `target` leaves the box.
QPointF BoxExit(const QRectF& box, QPointF target) {
  // Scales the offset by t so the point lands on the nearer box edge. For a 100 × 40 box centred
  // at (0, 0) and a target at (200, 10), t = min(1, 0.25, 2) = 0.25, which gives (50, 2.5). For a
  // target inside the box t stays 1, and the target itself is returned.
  const QPointF centre = box.center();
  const QPointF d = target - centre;
  double t = 1;
  if (d.x() != 0) t = std::min(t, std::fabs(box.width() / 2 / d.x()));
  if (d.y() != 0) t = std::min(t, std::fabs(box.height() / 2 / d.y()));
  return centre + t * d;
}

}  // namespace

TAnnotation::TAnnotation(TChart* chart) : m_chart(chart) {
  m_font = QFont(QStringLiteral("Arial"));
  m_font.setPointSizeF(8);
}

void TAnnotation::Changed() { m_chart->Changed(); }
void TAnnotation::SetActive(bool active) { AssignProperty(m_active, active, [this] { Changed(); }); }
void TAnnotation::SetText(const QString& text) { AssignProperty(m_text, text, [this] { Changed(); }); }
void TAnnotation::SetPosition(TAnnotationPosition position) { AssignProperty(m_position, position, [this] { Changed(); }); }
void TAnnotation::SetFont(const QFont& font) { AssignProperty(m_font, font, [this] { Changed(); }); }
void TAnnotation::SetFillColor(const QColor& color) { AssignProperty(m_fillColor, color, [this] { Changed(); }); }
void TAnnotation::SetCalloutPoint(QPointF point) { AssignProperty(m_calloutPoint, point, [this] { Changed(); }); }
void TAnnotation::SetCalloutVisible(bool visible) { AssignProperty(m_calloutVisible, visible, [this] { Changed(); }); }
// The radius is clamped to at least 1. SetArrowWidth clamps the width the same way.
void TAnnotation::SetPointerSize(int radius) { AssignProperty(m_pointerSize, std::max(1, radius), [this] { Changed(); }); }
void TAnnotation::SetPointerPenColor(const QColor& color) { AssignProperty(m_pointerPenColor, color, [this] { Changed(); }); }
void TAnnotation::SetPointerFillColor(const QColor& color) { AssignProperty(m_pointerFillColor, color, [this] { Changed(); }); }
void TAnnotation::SetArrowColor(const QColor& color) { AssignProperty(m_arrowColor, color, [this] { Changed(); }); }
void TAnnotation::SetArrowWidth(int width) { AssignProperty(m_arrowWidth, std::max(1, width), [this] { Changed(); }); }

QRectF TAnnotation::BoxRect(const QRectF& plot) const {
  const QFontMetricsF metrics(m_font);
  const QStringList lines = LinesOf(m_text);
  double width = 0;
  for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
  // Trace: two lines, the widest 60 px, with a line spacing of 12, give a box of 68 × 32.
  const QSizeF size(width + 2 * kPadding, lines.size() * metrics.lineSpacing() + 2 * kPadding);
  const bool left = m_position == TAnnotationPosition::LeftTop || m_position == TAnnotationPosition::LeftBottom;
  const bool top = m_position == TAnnotationPosition::LeftTop || m_position == TAnnotationPosition::RightTop;
  // For RightBottom in a 400 × 300 plot at the origin, x = 400 − 6 − 68 = 326 and y = 300 − 6 − 32
  // = 262.
  const double x = left ? plot.left() + kInset : plot.right() - kInset - size.width();
  const double y = top ? plot.top() + kInset : plot.bottom() - kInset - size.height();
  return QRectF(QPointF(x, y), size);
}

void TAnnotation::Draw(QPainter& painter, const QRectF& plot) const {
  if (!m_active) return;
  const QRectF box = BoxRect(plot);
  if (m_calloutVisible) {
    const QPointF from = BoxExit(box, m_calloutPoint);
    const QPointF d = m_calloutPoint - from;
    const double length = std::hypot(d.x(), d.y());
    // The arrow is drawn only when it would be longer than the circle radius plus 2. Otherwise
    // only the circle is drawn.
    if (length > m_pointerSize + 2) {
      // The arrow stops at the pointer circle so that its head stays visible.
      const QPointF unit = d / length;
      const QPointF tip = m_calloutPoint - unit * double(m_pointerSize);
      painter.setPen(QPen(m_arrowColor, m_arrowWidth, Qt::SolidLine, Qt::RoundCap));
      painter.drawLine(from, tip);
      // side is unit turned 90 degrees. The head is 4 + width long and its base spreads head / 2
      // to each side of the shaft.
      const QPointF side(-unit.y(), unit.x());
      const double head = 4 + m_arrowWidth;
      const QPointF arrowHead[] = {tip, tip - unit * head + side * head / 2, tip - unit * head - side * head / 2};
      painter.setBrush(m_arrowColor);
      painter.drawPolygon(arrowHead, 3);
    }
    painter.setPen(QPen(m_pointerPenColor, 1));
    painter.setBrush(m_pointerFillColor);
    painter.drawEllipse(m_calloutPoint, double(m_pointerSize), double(m_pointerSize));
  }
  // The box is drawn after the callout, so it covers the arrow's start.
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(m_fillColor);
  painter.drawRect(box);
  painter.setFont(m_font);
  const QFontMetricsF metrics(m_font);
  double y = box.top() + kPadding;
  for (const QString& line : LinesOf(m_text)) {
    // Each line gets its own rectangle, one line spacing high, inside the padding, with the text
    // left-aligned and vertically centred.
    painter.drawText(QRectF(box.left() + kPadding, y, box.width() - 2 * kPadding, metrics.lineSpacing()),
                     Qt::AlignLeft | Qt::AlignVCenter, line);
    y += metrics.lineSpacing();
  }
}

}  // namespace zarnik
