#pragma once

#include "chart/Annotation.h"
#include "chart/ChartAxis.h"
#include "chart/ChartLegend.h"
#include "chart/ChartSeries.h"
#include "chart/ContourSeries.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

namespace zarnik {

// What a mouse click on a chart element carries to its handler.
struct TChartClick {
  Qt::MouseButton button = Qt::LeftButton;
  Qt::KeyboardModifiers modifiers;
  QPoint position;
  bool doubleClick = false;
};

// A two-dimensional scientific chart: left, top and bottom axes, extra horizontal axes,
// line and contour series, a title, a legend and annotation callouts. Dragging the left mouse
// button to the right and down over the plot area zooms into the dragged rectangle; dragging
// to the left or up undoes the zoom. The chart draws the same picture on the screen and into
// an image.
class TChart : public QWidget {
  Q_OBJECT
 public:
  explicit TChart(QWidget* parent = nullptr);
  ~TChart() override;

  TChartAxis& LeftAxis() { return *m_leftAxis; }
  TChartAxis& TopAxis() { return *m_topAxis; }
  TChartAxis& BottomAxis() { return *m_bottomAxis; }
  const TChartAxis& LeftAxis() const { return *m_leftAxis; }
  const TChartAxis& TopAxis() const { return *m_topAxis; }
  const TChartAxis& BottomAxis() const { return *m_bottomAxis; }

  // Extra horizontal axes, numbered from 0 in the order they were added.
  TChartAxis* AddExtraAxis();
  int ExtraAxisCount() const { return static_cast<int>(m_extraAxes.size()); }
  TChartAxis* ExtraAxis(int index) const { return m_extraAxes[index].get(); }
  // Series on a removed axis move to the bottom axis.
  void RemoveExtraAxis(TChartAxis* axis);

  TLineSeries* AddLineSeries(TChartAxis* horizontalAxis = nullptr);  // default: bottom axis
  int SeriesCount() const { return static_cast<int>(m_series.size()); }
  TLineSeries* Series(int index) const { return m_series[index].get(); }
  int SeriesIndex(const TLineSeries* series) const;  // -1 when not in this chart
  void RemoveSeries(TLineSeries* series);
  void ClearSeries();

  TContourSeries* AddContourSeries(TChartAxis* horizontalAxis = nullptr);
  int ContourSeriesCount() const { return static_cast<int>(m_contours.size()); }
  TContourSeries* ContourSeries(int index) const { return m_contours[index].get(); }
  void RemoveContourSeries(TContourSeries* series);

  TAnnotation* AddAnnotation();
  int AnnotationCount() const { return static_cast<int>(m_annotations.size()); }
  TAnnotation* Annotation(int index) const { return m_annotations[index].get(); }

  TChartLegend& Legend() { return *m_legend; }
  const TChartLegend& Legend() const { return *m_legend; }

  const QString& Title() const { return m_title; }
  void SetTitle(const QString& title);
  const QFont& TitleFont() const { return m_titleFont; }
  void SetTitleFont(const QFont& font);
  bool TitleVisible() const { return m_titleVisible; }
  void SetTitleVisible(bool visible);
  QRectF TitleRect() const;

  const QColor& BackgroundColor() const { return m_backgroundColor; }
  void SetBackgroundColor(const QColor& color);
  // A frame around the plot area drawn by the chart; a window may draw its own instead.
  bool FrameVisible() const { return m_frameVisible; }
  void SetFrameVisible(bool visible);
  int FramePenWidth() const { return m_framePenWidth; }
  void SetFramePenWidth(int width);
  int Margin() const { return m_margin; }
  void SetMargin(int pixels);
  // The plot area at the last layout for the widget's size.
  QRectF PlotRect() const;

  bool ZoomEnabled() const { return m_zoomEnabled; }
  void SetZoomEnabled(bool enabled) { m_zoomEnabled = enabled; }
  const QColor& ZoomPenColor() const { return m_zoomPenColor; }
  void SetZoomPenColor(const QColor& color) { m_zoomPenColor = color; }
  bool Zoomed() const { return m_zoomed; }
  // Sets every axis to the values under the pixel rectangle; the limits before the first
  // zoom are kept for UndoZoom.
  void ZoomRect(const QRectF& pixels);
  void UndoZoom();

  // Paints the whole chart into `target` (the draw hooks run as on the screen).
  void Draw(QPainter& painter, const QRect& target);
  QImage RenderToImage();
  QImage RenderToImage(const QSize& size);
  // Puts the chart's picture on the clipboard.
  void CopyToClipboard();

  // Marks the layout stale and schedules a repaint; the chart's parts call it when they change.
  void Changed();
  // Lays the chart out for the widget's size unless that is already done.
  void EnsureLayout() const;

 signals:
  void ClickSeries(zarnik::TLineSeries* series, int pointIndex, const zarnik::TChartClick& click);
  void ClickAxis(zarnik::TChartAxis* axis, const zarnik::TChartClick& click);
  void ClickTitle(const zarnik::TChartClick& click);
  void ClickLegend(zarnik::TLineSeries* entry, const zarnik::TChartClick& click);
  void ClickBackground(const zarnik::TChartClick& click);
  void ChartMouseDown(const zarnik::TChartClick& click);
  void ChartMouseMove(QPoint position, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
  void ChartMouseUp(const zarnik::TChartClick& click);
  // Draw hooks: the painter draws on the chart's picture.
  void BeforeDrawChart(QPainter& painter);
  void BeforeDrawAxes(QPainter& painter);
  void BeforeDrawSeries(QPainter& painter);
  void AfterDraw(QPainter& painter);
  void ZoomChanged();
  void ZoomUndone();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  struct SavedLimits {
    TChartAxis* axis;
    bool automatic;
    double minimum;
    double maximum;
  };
  std::vector<TChartAxis*> AllAxes() const;
  std::vector<TLineSeries*> LegendSeries() const;
  void Layout(const QRect& area) const;
  void ComputeAxisRange(TChartAxis& axis) const;
  void DispatchClick(const TChartClick& click);

  std::unique_ptr<TChartAxis> m_leftAxis;
  std::unique_ptr<TChartAxis> m_topAxis;
  std::unique_ptr<TChartAxis> m_bottomAxis;
  std::vector<std::unique_ptr<TChartAxis>> m_extraAxes;
  std::vector<std::unique_ptr<TLineSeries>> m_series;
  std::vector<std::unique_ptr<TContourSeries>> m_contours;
  std::vector<std::unique_ptr<TAnnotation>> m_annotations;
  std::unique_ptr<TChartLegend> m_legend;

  QString m_title;
  QFont m_titleFont;
  bool m_titleVisible = true;
  QColor m_backgroundColor{Qt::white};
  bool m_frameVisible = true;
  int m_framePenWidth = 1;
  int m_margin = 8;

  bool m_zoomEnabled = true;
  QColor m_zoomPenColor{128, 128, 128};
  bool m_zoomed = false;
  std::vector<SavedLimits> m_limitsBeforeZoom;
  std::optional<QPoint> m_dragStart;
  QPoint m_dragEnd;

  // Layout state; recomputed lazily, hence mutable.
  mutable bool m_layoutValid = false;
  mutable QRect m_layoutArea;
  mutable QRectF m_plotRect;
  mutable QRectF m_titleRect;
  // While the chart draws into a target, value <-> pixel conversions use the target's layout.
  std::optional<QRect> m_drawArea;
};

}  // namespace zarnik
