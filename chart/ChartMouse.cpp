#include "chart/Chart.h"

#include <QMouseEvent>

#include <algorithm>

namespace zarnik {
namespace {

// A drag shorter than this is a click, not a zoom.
constexpr int kZoomMinimumPixels = 8;

TChartClick ClickOf(const QMouseEvent* event, bool doubleClick) {
  return TChartClick{event->button(), event->modifiers(), event->position().toPoint(), doubleClick};
}

}  // namespace

void TChart::ZoomRect(const QRectF& pixels) {
  const QRectF area = pixels.normalized();
  if (area.width() < 1 || area.height() < 1) return;
  EnsureLayout();
  struct NewLimits {
    TChartAxis* axis;
    double a;
    double b;
  };
  // All new limits are read before any is set: setting one changes the layout.
  std::vector<NewLimits> limits;
  for (TChartAxis* axis : AllAxes()) {
    if (axis->Horizontal())
      limits.push_back({axis, axis->CalcPosPoint(area.left()), axis->CalcPosPoint(area.right())});
    else
      limits.push_back({axis, axis->CalcPosPoint(area.bottom()), axis->CalcPosPoint(area.top())});
  }
  if (!m_zoomed) {
    m_limitsBeforeZoom.clear();
    for (TChartAxis* axis : AllAxes())
      m_limitsBeforeZoom.push_back({axis, axis->m_automatic, axis->m_minimum, axis->m_maximum});
  }
  for (const NewLimits& l : limits) l.axis->SetMinMax(std::min(l.a, l.b), std::max(l.a, l.b));
  m_zoomed = true;
  emit ZoomChanged();
}

void TChart::UndoZoom() {
  for (const SavedLimits& saved : m_limitsBeforeZoom) {
    saved.axis->m_automatic = saved.automatic;
    saved.axis->m_minimum = saved.minimum;
    saved.axis->m_maximum = saved.maximum;
  }
  m_limitsBeforeZoom.clear();
  const bool wasZoomed = m_zoomed;
  m_zoomed = false;
  Changed();
  if (wasZoomed) emit ZoomUndone();
}

void TChart::DispatchClick(const TChartClick& click) {
  EnsureLayout();
  const QPointF at = click.position;
  if (m_plotRect.adjusted(-4, -4, 4, 4).contains(at)) {
    // The series drawn last lies on top, so it is asked first.
    for (auto it = m_series.rbegin(); it != m_series.rend(); ++it) {
      const int index = (*it)->Clicked(at);
      if (index >= 0) {
        emit ClickSeries(it->get(), index, click);
        return;
      }
    }
  }
  for (const auto& axis : m_extraAxes)
    if (axis->m_shown && axis->HitRect().contains(at)) {
      emit ClickAxis(axis.get(), click);
      return;
    }
  if (m_legend->Visible() && m_legend->m_rect.contains(at)) {
    emit ClickLegend(m_legend->EntryAt(at), click);
    return;
  }
  if (m_titleRect.contains(at)) {
    emit ClickTitle(click);
    return;
  }
  for (TChartAxis* axis : {m_leftAxis.get(), m_topAxis.get(), m_bottomAxis.get()})
    if (axis->m_shown && axis->HitRect().contains(at)) {
      emit ClickAxis(axis, click);
      return;
    }
  emit ClickBackground(click);
}

void TChart::mousePressEvent(QMouseEvent* event) {
  const TChartClick click = ClickOf(event, false);
  emit ChartMouseDown(click);
  DispatchClick(click);
  if (event->button() == Qt::LeftButton && m_zoomEnabled && PlotRect().contains(event->position())) {
    m_dragStart = click.position;
    m_dragEnd = click.position;
  }
}

void TChart::mouseMoveEvent(QMouseEvent* event) {
  if (m_dragStart) {
    m_dragEnd = event->position().toPoint();
    update();
  }
  emit ChartMouseMove(event->position().toPoint(), event->buttons(), event->modifiers());
}

void TChart::mouseReleaseEvent(QMouseEvent* event) {
  if (m_dragStart && event->button() == Qt::LeftButton) {
    const QPoint start = *m_dragStart;
    const QPoint end = event->position().toPoint();
    m_dragStart.reset();
    const int dx = end.x() - start.x();
    const int dy = end.y() - start.y();
    if (dx >= kZoomMinimumPixels && dy >= kZoomMinimumPixels)
      ZoomRect(QRectF(start, end));
    else if (dx <= -kZoomMinimumPixels || dy <= -kZoomMinimumPixels)
      UndoZoom();
    update();
  }
  emit ChartMouseUp(ClickOf(event, false));
}

void TChart::mouseDoubleClickEvent(QMouseEvent* event) {
  const TChartClick click = ClickOf(event, true);
  emit ChartMouseDown(click);
  DispatchClick(click);
}

}  // namespace zarnik
