#include "chart/Chart.h"
#include "chart/ChartChange.h"

#include <algorithm>

namespace zarnik {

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

}  // namespace zarnik
