#include "chart/ChartAxis.h"

#include "chart/AxisLabelFormat.h"
#include "chart/Chart.h"
#include "chart/ChartChange.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace zarnik {
namespace {

// Label steps are 1, 2 or 5 times a power of ten.
double NiceStepAtLeast(double value) {
  if (!(value > 0) || !std::isfinite(value)) return 1;
  const double power = std::pow(10.0, std::floor(std::log10(value)));
  for (double factor : {1.0, 2.0, 5.0, 10.0})
    if (factor * power >= value * (1 - 1e-9)) return factor * power;
  return 10 * power;
}

double NextNiceStep(double step) { return NiceStepAtLeast(step * 1.000001 + 1e-300); }

constexpr int kMaxLabels = 2000;

// Limits whose span overflows a double would turn every conversion into NaN or infinity.
void KeepSpanFinite(double& minimum, double& maximum) {
  constexpr double kLargest = std::numeric_limits<double>::max() / 4;
  minimum = std::clamp(minimum, -kLargest, kLargest);
  maximum = std::clamp(maximum, -kLargest, kLargest);
}

std::vector<double> TicksOf(double minimum, double maximum, double step) {
  std::vector<double> values;
  const double first = std::ceil(minimum / step - 1e-9);
  const double last = std::floor(maximum / step + 1e-9);
  if (!std::isfinite(first) || !std::isfinite(last) || last - first >= kMaxLabels) return values;
  for (double k = first; k <= last; k += 1) {
    double value = k * step;
    if (std::fabs(value) < step * 1e-9) value = 0;  // no "-0" or 1E-17 at the origin
    values.push_back(value);
  }
  return values;
}

}  // namespace

double SnapToPixel(double position, double penWidth) {
  // An odd-width line is crisp on a pixel's centre, an even-width one on a pixel's edge.
  return int(std::lround(penWidth)) % 2 ? std::floor(position) + 0.5 : std::round(position);
}

TChartAxis::TChartAxis(TChart* chart, TAxisPlace place)
    : m_chart(chart), m_place(place), m_labelFormat(DefaultAxisFormat()) {
  m_labelFont = QFont(QStringLiteral("Arial"));
  m_labelFont.setPointSizeF(8);
  m_titleFont = QFont(QStringLiteral("Arial"));
  m_titleFont.setPointSizeF(9);
}

void TChartAxis::Changed() { m_chart->Changed(); }

void TChartAxis::SetAutomatic(bool automatic) {
  if (automatic == m_automatic) return;
  // Turning automatic limits off keeps the limits they had reached.
  if (!automatic) m_chart->EnsureLayout();
  m_automatic = automatic;
  Changed();
}

void TChartAxis::SetMinMax(double minimum, double maximum) {
  if (!std::isfinite(minimum) || !std::isfinite(maximum)) return;
  if (minimum > maximum) std::swap(minimum, maximum);
  KeepSpanFinite(minimum, maximum);
  if (!m_automatic && m_minimum == minimum && m_maximum == maximum) return;
  m_minimum = minimum;
  m_maximum = maximum;
  m_automatic = false;
  Changed();
}

double TChartAxis::Minimum() const {
  m_chart->EnsureLayout();
  return m_minimum;
}

double TChartAxis::Maximum() const {
  m_chart->EnsureLayout();
  return m_maximum;
}

void TChartAxis::SetInverted(bool inverted) { AssignProperty(m_inverted, inverted, [this] { Changed(); }); }
void TChartAxis::SetIncrement(double increment) {
  AssignProperty(m_increment, std::isfinite(increment) && increment > 0 ? increment : 0.0,
                 [this] { Changed(); });
}
void TChartAxis::SetMinorTickCount(int count) { AssignProperty(m_minorTickCount, std::clamp(count, 0, 100), [this] { Changed(); }); }
void TChartAxis::SetLabelFormat(const QString& format) { AssignProperty(m_labelFormat, format, [this] { Changed(); }); }
QString TChartAxis::FormatLabel(double value) const { return FormatAxisValue(value, m_labelFormat); }
void TChartAxis::SetTitle(const QString& title) { AssignProperty(m_title, title, [this] { Changed(); }); }
void TChartAxis::SetTitleFont(const QFont& font) { AssignProperty(m_titleFont, font, [this] { Changed(); }); }
void TChartAxis::SetLabelFont(const QFont& font) { AssignProperty(m_labelFont, font, [this] { Changed(); }); }
void TChartAxis::SetGridVisible(bool visible) { AssignProperty(m_gridVisible, visible, [this] { Changed(); }); }
void TChartAxis::SetGridColor(const QColor& color) { AssignProperty(m_gridColor, color, [this] { Changed(); }); }
void TChartAxis::SetPenWidth(int width) { AssignProperty(m_penWidth, std::clamp(width, 1, 20), [this] { Changed(); }); }
void TChartAxis::SetPenColor(const QColor& color) { AssignProperty(m_penColor, color, [this] { Changed(); }); }
void TChartAxis::SetTickLength(int length) { AssignProperty(m_tickLength, std::clamp(length, 0, 50), [this] { Changed(); }); }
void TChartAxis::SetMinimumOffset(int pixels) { AssignProperty(m_minimumOffset, pixels, [this] { Changed(); }); }
void TChartAxis::SetMaximumOffset(int pixels) { AssignProperty(m_maximumOffset, pixels, [this] { Changed(); }); }
void TChartAxis::SetVisible(bool visible) { AssignProperty(m_visible, visible, [this] { Changed(); }); }
void TChartAxis::SetPositionAbovePlotBottom(int pixels) { AssignProperty(m_positionAbovePlotBottom, pixels, [this] { Changed(); }); }

double TChartAxis::CalcPosValue(double value) const {
  m_chart->EnsureLayout();
  const double range = m_maximum - m_minimum;
  if (!(range > 0)) return (m_lowPixel + m_highPixel) / 2;
  return m_lowPixel + (value - m_minimum) / range * (m_highPixel - m_lowPixel);
}

double TChartAxis::CalcPosPoint(double pixel) const {
  m_chart->EnsureLayout();
  const double span = m_highPixel - m_lowPixel;
  if (span == 0) return m_minimum;
  return m_minimum + (pixel - m_lowPixel) / span * (m_maximum - m_minimum);
}

double TChartAxis::StartPixel() const {
  m_chart->EnsureLayout();
  return Horizontal() ? m_start : m_end;
}

double TChartAxis::EndPixel() const {
  m_chart->EnsureLayout();
  return Horizontal() ? m_end : m_start;
}

double TChartAxis::LinePosition() const {
  m_chart->EnsureLayout();
  return m_line;
}

std::vector<double> TChartAxis::LabelValues() const {
  m_chart->EnsureLayout();
  return m_labels;
}

bool TChartAxis::Shown() const {
  m_chart->EnsureLayout();
  return m_shown;
}

void TChartAxis::ApplyDataRange(bool used, bool hasData, double dataMinimum, double dataMaximum) {
  m_shown = m_visible && used;
  if (!m_automatic) return;
  if (!hasData) {
    dataMinimum = 0;
    dataMaximum = 1;
  } else if (dataMinimum == dataMaximum) {
    // A single value still needs a span to be placed in the middle of.
    const double half = dataMinimum == 0 ? 1 : std::fabs(dataMinimum) * 0.1;
    dataMinimum -= half;
    dataMaximum += half;
  }
  KeepSpanFinite(dataMinimum, dataMaximum);
  m_minimum = dataMinimum;
  m_maximum = dataMaximum;
}

void TChartAxis::PlaceOnScreen(double start, double end, double linePosition) {
  m_start = start;
  m_end = end;
  m_line = linePosition;
  const double direction = end >= start ? 1 : -1;
  const double low = start + direction * m_minimumOffset * m_offsetScale;
  const double high = end - direction * m_maximumOffset * m_offsetScale;
  m_lowPixel = m_inverted ? high : low;
  m_highPixel = m_inverted ? low : high;
}

void TChartAxis::ComputeLabels() {
  m_labels.clear();
  const QFontMetricsF metrics(m_labelFont);
  const double range = m_maximum - m_minimum;
  const double length = std::fabs(m_highPixel - m_lowPixel);
  auto widest = [&](const std::vector<double>& values) {
    double width = 0;
    for (double value : values) width = std::max(width, metrics.horizontalAdvance(FormatLabel(value)));
    return width;
  };
  if (!(range > 0) || !std::isfinite(range) || length < 1) {
    if (std::isfinite(m_minimum)) m_labels.push_back(m_minimum);
    m_labelExtent = Horizontal() ? metrics.height() : widest(m_labels);
    return;
  }
  const double gap = Horizontal() ? std::max(8.0, metrics.height()) : metrics.height() * 0.8;
  double step = m_increment > 0 ? m_increment : NiceStepAtLeast(range * metrics.height() / length);
  step = std::max(step, range / kMaxLabels);  // a tiny typed increment must not starve the search
  for (int attempt = 0; attempt < 200; ++attempt, step = NextNiceStep(step)) {
    std::vector<double> values = TicksOf(m_minimum, m_maximum, step);
    if (values.empty() && range / step >= kMaxLabels) continue;
    const double extent = Horizontal() ? widest(values) : metrics.height();
    if (values.size() <= 1 || step / range * length >= extent + gap) {
      m_labels = std::move(values);
      m_step = step;
      break;
    }
  }
  m_labelExtent = Horizontal() ? metrics.height() : widest(m_labels);
}

double TChartAxis::LabelThickness() const {
  if (!m_shown) return 0;
  const double labels = m_tickLength + 3 + m_labelExtent;
  if (m_title.isEmpty()) return labels + 2;
  return labels + 4 + QFontMetricsF(m_titleFont).height();
}

QRectF TChartAxis::HitRect() const {
  const double thickness = LabelThickness();
  switch (m_place) {
    case TAxisPlace::Left:
      return QRectF(m_line - thickness, m_end, thickness, m_start - m_end);
    case TAxisPlace::Top:
      return QRectF(m_start, m_line - thickness, m_end - m_start, thickness);
    case TAxisPlace::Bottom:
      return QRectF(m_start, m_line, m_end - m_start, thickness);
    case TAxisPlace::Extra:
      return QRectF(m_start, m_line - 5, m_end - m_start, thickness + 5);
  }
  return {};
}

void TChartAxis::DrawGrid(QPainter& painter, const QRectF& plot) const {
  if (!m_shown || !m_gridVisible) return;
  QPen pen(m_gridColor, 1, Qt::DotLine);
  pen.setCosmetic(true);
  painter.setPen(pen);
  for (double value : m_labels) {
    const double pixel = SnapToPixel(CalcPosValue(value), 1);
    if (Horizontal())
      painter.drawLine(QPointF(pixel, plot.top() + 1), QPointF(pixel, plot.bottom()));
    else
      painter.drawLine(QPointF(plot.left() + 1, pixel), QPointF(plot.right(), pixel));
  }
}

void TChartAxis::Draw(QPainter& painter, const QRectF& plot) const {
  if (!m_shown) return;
  QPen pen(m_penColor, m_penWidth);
  pen.setCapStyle(Qt::FlatCap);
  painter.setPen(pen);
  // Ticks point away from the plot; extra axes sit inside it and point down like the bottom one.
  const double outward = (m_place == TAxisPlace::Top || m_place == TAxisPlace::Left) ? -1 : 1;
  const double line = SnapToPixel(m_line, m_penWidth);
  auto tick = [&](double value, double length) {
    const double pixel = SnapToPixel(CalcPosValue(value), painter.pen().widthF());
    if (Horizontal())
      painter.drawLine(QPointF(pixel, line), QPointF(pixel, line + outward * length));
    else
      painter.drawLine(QPointF(line, pixel), QPointF(line + outward * length, pixel));
  };
  if (Horizontal())
    painter.drawLine(QPointF(m_start, line), QPointF(m_end + 1, line));
  else
    painter.drawLine(QPointF(line, m_start + 1), QPointF(line, m_end));
  for (double value : m_labels) tick(value, m_tickLength);
  if (m_minorTickCount > 0 && !m_labels.empty()) {
    QPen minorPen = pen;
    minorPen.setWidthF(std::max(1.0, m_penWidth * 0.75));
    painter.setPen(minorPen);
    const double minorStep = m_step / (m_minorTickCount + 1);
    for (int major = -1; major < static_cast<int>(m_labels.size()); ++major) {
      const double base = major < 0 ? m_labels.front() - m_step : m_labels[major];
      for (int k = 1; k <= m_minorTickCount; ++k) {
        const double value = base + k * minorStep;
        if (value >= m_minimum && value <= m_maximum) tick(value, m_tickLength / 2.0);
      }
    }
  }

  painter.setFont(m_labelFont);
  painter.setPen(m_penColor);
  const QFontMetricsF metrics(m_labelFont);
  const double labelGap = m_tickLength + 3;
  for (double value : m_labels) {
    const QString text = FormatLabel(value);
    const double pixel = CalcPosValue(value);
    const double width = metrics.horizontalAdvance(text) + 2;
    QRectF box;
    if (m_place == TAxisPlace::Left)
      box = QRectF(m_line - labelGap - width, pixel - metrics.height() / 2, width, metrics.height());
    else if (m_place == TAxisPlace::Top)
      box = QRectF(pixel - width / 2, m_line - labelGap - metrics.height(), width, metrics.height());
    else
      box = QRectF(pixel - width / 2, m_line + labelGap - 1, width, metrics.height());
    painter.drawText(box, Qt::AlignCenter | Qt::TextDontClip,
                     text);
  }

  if (m_title.isEmpty()) return;
  painter.setFont(m_titleFont);
  const QFontMetricsF titleMetrics(m_titleFont);
  const double distance = labelGap + m_labelExtent + 4;
  if (m_place == TAxisPlace::Left) {
    painter.save();
    painter.translate(m_line - distance - titleMetrics.height() / 2, (m_start + m_end) / 2);
    painter.rotate(-90);
    painter.drawText(QRectF(-plot.height(), -titleMetrics.height() / 2, 2 * plot.height(),
                            titleMetrics.height()),
                     Qt::AlignCenter, m_title);
    painter.restore();
  } else {
    const double top = m_place == TAxisPlace::Top ? m_line - distance - titleMetrics.height()
                                                  : m_line + distance - 2;
    painter.drawText(QRectF(m_start, top, m_end - m_start, titleMetrics.height()),
                     Qt::AlignCenter | Qt::TextDontClip, m_title);
  }
}

}  // namespace zarnik
