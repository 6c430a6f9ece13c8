#include "chart/Chart.h"
#include "chart/ChartChange.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace zarnik {
namespace {

// A drag shorter than this is a click, not a zoom.
constexpr int kZoomMinimumPixels = 8;

TChartClick ClickOf(const QMouseEvent* event, bool doubleClick) {
  return TChartClick{event->button(), event->modifiers(), event->position().toPoint(), doubleClick};
}

}  // namespace

TChart::TChart(QWidget* parent)
    : QWidget(parent),
      m_leftAxis(std::make_unique<TChartAxis>(this, TAxisPlace::Left)),
      m_topAxis(std::make_unique<TChartAxis>(this, TAxisPlace::Top)),
      m_bottomAxis(std::make_unique<TChartAxis>(this, TAxisPlace::Bottom)),
      m_legend(std::make_unique<TChartLegend>(this)) {
  m_titleFont = QFont(QStringLiteral("Arial"));
  m_titleFont.setPointSizeF(10);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setMinimumSize(120, 100);
}

TChart::~TChart() = default;

void TChart::Changed() {
  m_layoutValid = false;
  update();
}

TChartAxis* TChart::AddExtraAxis() {
  m_extraAxes.push_back(std::make_unique<TChartAxis>(this, TAxisPlace::Extra));
  Changed();
  return m_extraAxes.back().get();
}

void TChart::RemoveExtraAxis(TChartAxis* axis) {
  for (auto& s : m_series)
    if (s->m_horizontalAxis == axis) s->m_horizontalAxis = m_bottomAxis.get();
  for (auto& c : m_contours)
    if (c->m_horizontalAxis == axis) c->m_horizontalAxis = m_bottomAxis.get();
  std::erase_if(m_limitsBeforeZoom, [axis](const SavedLimits& saved) { return saved.axis == axis; });
  std::erase_if(m_extraAxes, [axis](const auto& owned) { return owned.get() == axis; });
  Changed();
}

TLineSeries* TChart::AddLineSeries(TChartAxis* horizontalAxis) {
  if (!horizontalAxis || !horizontalAxis->Horizontal()) horizontalAxis = m_bottomAxis.get();
  m_series.push_back(std::make_unique<TLineSeries>(this, horizontalAxis, m_leftAxis.get()));
  Changed();
  return m_series.back().get();
}

int TChart::SeriesIndex(const TLineSeries* series) const {
  for (int i = 0; i < SeriesCount(); ++i)
    if (m_series[i].get() == series) return i;
  return -1;
}

void TChart::RemoveSeries(TLineSeries* series) {
  std::erase_if(m_series, [series](const auto& owned) { return owned.get() == series; });
  Changed();
}

void TChart::ClearSeries() {
  m_series.clear();
  Changed();
}

TContourSeries* TChart::AddContourSeries(TChartAxis* horizontalAxis) {
  if (!horizontalAxis || !horizontalAxis->Horizontal()) horizontalAxis = m_bottomAxis.get();
  m_contours.push_back(std::make_unique<TContourSeries>(this, horizontalAxis, m_leftAxis.get()));
  Changed();
  return m_contours.back().get();
}

void TChart::RemoveContourSeries(TContourSeries* series) {
  std::erase_if(m_contours, [series](const auto& owned) { return owned.get() == series; });
  Changed();
}

TAnnotation* TChart::AddAnnotation() {
  m_annotations.push_back(std::make_unique<TAnnotation>(this));
  Changed();
  return m_annotations.back().get();
}

void TChart::SetTitle(const QString& title) { AssignProperty(m_title, title, [this] { Changed(); }); }
void TChart::SetTitleFont(const QFont& font) { AssignProperty(m_titleFont, font, [this] { Changed(); }); }
void TChart::SetTitleVisible(bool visible) { AssignProperty(m_titleVisible, visible, [this] { Changed(); }); }
void TChart::SetBackgroundColor(const QColor& color) { AssignProperty(m_backgroundColor, color, [this] { Changed(); }); }
void TChart::SetFrameVisible(bool visible) { AssignProperty(m_frameVisible, visible, [this] { Changed(); }); }
void TChart::SetFramePenWidth(int width) { AssignProperty(m_framePenWidth, std::max(1, width), [this] { Changed(); }); }
void TChart::SetMargin(int pixels) { AssignProperty(m_margin, std::max(0, pixels), [this] { Changed(); }); }

QRectF TChart::TitleRect() const {
  EnsureLayout();
  return m_titleRect;
}

QRectF TChart::PlotRect() const {
  EnsureLayout();
  return m_plotRect;
}

std::vector<TChartAxis*> TChart::AllAxes() const {
  std::vector<TChartAxis*> axes{m_leftAxis.get(), m_topAxis.get(), m_bottomAxis.get()};
  for (const auto& axis : m_extraAxes) axes.push_back(axis.get());
  return axes;
}

std::vector<TLineSeries*> TChart::LegendSeries() const {
  std::vector<TLineSeries*> series;
  for (const auto& s : m_series)
    if (s->Visible() && s->ShowInLegend()) series.push_back(s.get());
  return series;
}

void TChart::EnsureLayout() const {
  const QRect area = m_drawArea ? *m_drawArea : rect();
  if (!m_layoutValid || area != m_layoutArea) Layout(area);
}

void TChart::ComputeAxisRange(TChartAxis& axis) const {
  const bool horizontal = axis.Horizontal();
  double minimum = 0;
  double maximum = 0;
  bool hasData = false;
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
    for (const QPointF& p : s->Points()) take(horizontal ? p.x() : p.y());
  }
  for (const auto& c : m_contours) {
    if (!c->Visible()) continue;
    if (horizontal ? c->HorizontalAxis() != &axis : c->VerticalAxis() != &axis) continue;
    double low, high;
    if (c->DataRange(horizontal, low, high)) {
      take(low);
      take(high);
    }
  }
  axis.ApplyDataRange(hasData, minimum, maximum);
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
  if (m_topAxis->Visible()) {
    m_topAxis->m_labelExtent = QFontMetricsF(m_topAxis->LabelFont()).height();
    top += m_topAxis->LabelThickness();
  } else {
    top += 4;
  }
  if (m_bottomAxis->Visible()) {
    m_bottomAxis->m_labelExtent = QFontMetricsF(m_bottomAxis->LabelFont()).height();
    bottom -= m_bottomAxis->LabelThickness();
  } else {
    bottom -= 4;
  }
  bottom = std::max(bottom, top + 1);
  m_leftAxis->PlaceOnScreen(bottom, top, inner.left());
  m_leftAxis->ComputeLabels();
  const double leftEdge = inner.left() + (m_leftAxis->Visible() ? m_leftAxis->LabelThickness() : 4);

  // Room on the right for half of the last label of a horizontal axis.
  double rightRoom = 6;
  for (TChartAxis* axis : AllAxes()) {
    if (!axis->Horizontal() || !axis->Visible()) continue;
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
    axis->PlaceOnScreen(left, right, bottom - axis->PositionAbovePlotBottom());
    axis->ComputeLabels();
  }
}

void TChart::Draw(QPainter& painter, const QRect& target) {
  m_drawArea = target;
  Layout(target);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.fillRect(target, m_backgroundColor);
  // A hook may change the chart (the legend's visibility, say); what it changes shows at once.
  auto hook = [&](void (TChart::*signal)(QPainter&)) {
    painter.save();
    (this->*signal)(painter);
    painter.restore();
    if (!m_layoutValid || m_layoutArea != target) Layout(target);
  };
  hook(&TChart::BeforeDrawChart);

  if (!m_titleRect.isEmpty()) {
    painter.setFont(m_titleFont);
    painter.setPen(Qt::black);
    painter.drawText(m_titleRect, Qt::AlignCenter, m_title);
  }

  hook(&TChart::BeforeDrawAxes);
  for (TChartAxis* axis : {m_leftAxis.get(), m_topAxis.get(), m_bottomAxis.get()})
    axis->DrawGrid(painter, m_plotRect);
  if (m_frameVisible) {
    QPen pen(Qt::black, m_framePenWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const double shift = SnapToPixel(0, m_framePenWidth);
    painter.drawRect(m_plotRect.translated(shift, shift));
  }
  for (TChartAxis* axis : {m_leftAxis.get(), m_topAxis.get(), m_bottomAxis.get()})
    axis->Draw(painter, m_plotRect);

  hook(&TChart::BeforeDrawSeries);
  for (const auto& axis : m_extraAxes) {
    axis->DrawGrid(painter, m_plotRect);
    axis->Draw(painter, m_plotRect);
  }
  painter.save();
  painter.setClipRect(m_plotRect.adjusted(-1, -1, 1, 1));
  for (const auto& contour : m_contours) contour->Draw(painter);
  for (const auto& series : m_series) series->Draw(painter);
  painter.restore();

  if (m_legend->Visible()) m_legend->Draw(painter);
  for (const auto& annotation : m_annotations) annotation->Draw(painter, m_plotRect);
  hook(&TChart::AfterDraw);
  painter.restore();
  m_drawArea.reset();
}

QImage TChart::RenderToImage() { return RenderToImage(size()); }

QImage TChart::RenderToImage(const QSize& size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(m_backgroundColor);
  QPainter painter(&image);
  Draw(painter, QRect(QPoint(0, 0), size));
  return image;
}

void TChart::CopyToClipboard() {
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setImage(RenderToImage());
}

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

void TChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  Draw(painter, rect());
  if (m_dragStart) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(m_zoomPenColor, 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(*m_dragStart, m_dragEnd).normalized());
  }
}

void TChart::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Changed();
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
    if (axis->Visible() && axis->HitRect().contains(at)) {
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
    if (axis->Visible() && axis->HitRect().contains(at)) {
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
