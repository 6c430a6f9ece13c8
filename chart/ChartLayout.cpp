#include "chart/Chart.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace zarnik {

void TChart::EnsureLayout() const {
  const QRect area = m_drawArea ? *m_drawArea : rect();
  if (!m_layoutValid || area != m_layoutArea) Layout(area);
}

void TChart::ComputeAxisRange(TChartAxis& axis) const {
  const bool horizontal = axis.Horizontal();
  double minimum = 0;
  double maximum = 0;
  bool hasData = false;
  bool used = true;  // an empty chart still shows its axes
  for (const auto& s : m_series) used = used && !s->Visible();
  for (const auto& c : m_contours) used = used && !c->Visible();
  auto take = [&](double value) {
    if (!std::isfinite(value)) return;
    if (!hasData) {
      minimum = maximum = value;
      hasData = true;
    } else {
      minimum = std::min(minimum, value);
      maximum = std::max(maximum, value);
    }
  };
  for (const auto& s : m_series) {
    if (!s->Visible()) continue;
    if (horizontal ? s->HorizontalAxis() != &axis : s->VerticalAxis() != &axis) continue;
    used = true;
    for (const QPointF& p : s->Points()) take(horizontal ? p.x() : p.y());
  }
  for (const auto& c : m_contours) {
    if (!c->Visible()) continue;
    if (horizontal ? c->HorizontalAxis() != &axis : c->VerticalAxis() != &axis) continue;
    used = true;
    double low, high;
    if (c->DataRange(horizontal, low, high)) {
      take(low);
      take(high);
    }
  }
  axis.ApplyDataRange(used, hasData, minimum, maximum);
}

void TChart::Layout(const QRect& area) const {
  m_layoutValid = true;
  m_layoutArea = area;
  const QRectF inner = QRectF(area).adjusted(m_margin, m_margin, -m_margin, -m_margin);
  double top = inner.top();
  double bottom = inner.bottom();

  m_titleRect = QRectF();
  if (m_titleVisible && !m_title.isEmpty()) {
    const QFontMetricsF metrics(m_titleFont);
    const double height = metrics.lineSpacing() * (m_title.count(u'\n') + 1) + 4;
    m_titleRect = QRectF(inner.left(), top, inner.width(), height);
    top += height + 4;
  }

  m_legend->m_entries.clear();
  m_legend->m_rect = QRectF();
  if (m_legend->Visible()) {
    const double height = m_legend->Arrange(LegendSeries(), inner.width());
    if (height > 0) {
      m_legend->MoveTo(inner.left() + (inner.width() - m_legend->m_rect.width()) / 2, bottom - height);
      bottom -= height + 6;
    }
  }

  for (TChartAxis* axis : AllAxes()) ComputeAxisRange(*axis);

  // The horizontal axes' label bands do not depend on the plot's width, the left axis' band
  // depends only on its height: so heights first, then the left band, then the widths.
  if (m_topAxis->m_shown) {
    m_topAxis->m_labelExtent = QFontMetricsF(m_topAxis->LabelFont()).height();
    top += m_topAxis->LabelThickness();
  } else {
    top += 4;
  }
  if (m_bottomAxis->m_shown) {
    m_bottomAxis->m_labelExtent = QFontMetricsF(m_bottomAxis->LabelFont()).height();
    bottom -= m_bottomAxis->LabelThickness();
  } else {
    bottom -= 4;
  }
  bottom = std::max(bottom, top + 1);
  // The room reserved at the ends of the vertical axis (a stack of extra axes, say) never takes
  // more than half of the plot's height: beyond that the data would be squeezed into a strip
  // whose scale nobody can read. The extra axes move down with the shrunk offset.
  const double reserved = m_leftAxis->MinimumOffset() + m_leftAxis->MaximumOffset();
  m_leftAxis->m_offsetScale = reserved > (bottom - top) / 2 ? (bottom - top) / 2 / reserved : 1;
  m_leftAxis->PlaceOnScreen(bottom, top, inner.left());
  m_leftAxis->ComputeLabels();
  const double leftEdge = inner.left() + (m_leftAxis->m_shown ? m_leftAxis->LabelThickness() : 4);

  // Room on the right for half of the last label of a horizontal axis.
  double rightRoom = 6;
  for (TChartAxis* axis : AllAxes()) {
    if (!axis->Horizontal() || !axis->m_shown) continue;
    const QFontMetricsF metrics(axis->LabelFont());
    const double width = std::max(metrics.horizontalAdvance(axis->FormatLabel(axis->m_maximum)),
                                  metrics.horizontalAdvance(axis->FormatLabel(axis->m_minimum)));
    rightRoom = std::max(rightRoom, std::min(width / 2 + 2, 60.0));
  }
  double right = std::max(inner.right() - rightRoom, leftEdge + 1);

  // Whole pixels keep the frame, the axis lines and the grid crisp.
  top = std::round(top);
  bottom = std::round(bottom);
  const double left = std::round(leftEdge);
  right = std::round(right);
  m_plotRect = QRectF(QPointF(left, top), QPointF(right, bottom));
  m_leftAxis->PlaceOnScreen(bottom, top, left);
  m_leftAxis->ComputeLabels();
  m_topAxis->PlaceOnScreen(left, right, top);
  m_topAxis->ComputeLabels();
  m_bottomAxis->PlaceOnScreen(left, right, bottom);
  m_bottomAxis->ComputeLabels();
  for (const auto& axis : m_extraAxes) {
    axis->PlaceOnScreen(left, right, bottom - axis->PositionAbovePlotBottom() * m_leftAxis->m_offsetScale);
    axis->ComputeLabels();
  }
}

}  // namespace zarnik
