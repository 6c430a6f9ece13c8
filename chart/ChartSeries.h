#pragma once

#include <QColor>
#include <QPointF>
#include <QString>

#include <vector>

class QPainter;
class QRectF;

namespace zarnik {

class TChart;
class TChartAxis;

enum class TSymbolKind { Circle, Triangle, Square, Diamond };

// Draws a symbol of half-size `size` pixels centred on `centre` with the painter's pen and brush.
void DrawSymbol(QPainter& painter, TSymbolKind kind, QPointF centre, double size);

// A line series: points joined in the order they were added (profiles are not sorted by x),
// with optional symbols. The series plots on one horizontal axis and on the left axis.
class TLineSeries {
 public:
  TLineSeries(TChart* chart, TChartAxis* horizontalAxis, TChartAxis* verticalAxis);
  TLineSeries(const TLineSeries&) = delete;
  TLineSeries& operator=(const TLineSeries&) = delete;

  void AddXY(double x, double y);
  void Clear();
  int Count() const { return static_cast<int>(m_points.size()); }
  double XValue(int index) const { return m_points[index].x(); }
  double YValue(int index) const { return m_points[index].y(); }
  const std::vector<QPointF>& Points() const { return m_points; }

  TChartAxis* HorizontalAxis() const { return m_horizontalAxis; }
  void SetHorizontalAxis(TChartAxis* axis);
  TChartAxis* VerticalAxis() const { return m_verticalAxis; }

  const QString& Title() const { return m_title; }
  void SetTitle(const QString& title);
  // The series colour: line, symbol outline and symbol fill at once.
  const QColor& Color() const { return m_lineColor; }
  void SetColor(const QColor& color);

  bool Visible() const { return m_visible; }
  void SetVisible(bool visible);
  bool ShowInLegend() const { return m_showInLegend; }
  void SetShowInLegend(bool show);
  int Tag() const { return m_tag; }
  void SetTag(int tag) { m_tag = tag; }

  bool LineVisible() const { return m_lineVisible; }
  void SetLineVisible(bool visible);
  int LineWidth() const { return m_lineWidth; }
  void SetLineWidth(int width);
  const QColor& LineColor() const { return m_lineColor; }
  void SetLineColor(const QColor& color);
  Qt::PenStyle LineStyle() const { return m_lineStyle; }
  void SetLineStyle(Qt::PenStyle style);

  bool SymbolVisible() const { return m_symbolVisible; }
  void SetSymbolVisible(bool visible);
  TSymbolKind SymbolKind() const { return m_symbolKind; }
  void SetSymbolKind(TSymbolKind kind);
  int SymbolSize() const { return m_symbolSize; }  // half the symbol's width in pixels
  void SetSymbolSize(int size);
  const QColor& SymbolPenColor() const { return m_symbolPenColor; }
  void SetSymbolPenColor(const QColor& color);
  const QColor& SymbolFillColor() const { return m_symbolFillColor; }
  void SetSymbolFillColor(const QColor& color);
  // One colour per point for the symbols (a third variable shown in colour); an empty list,
  // or one whose length is not the point count, leaves the symbol colours in charge.
  const std::vector<QColor>& PointColors() const { return m_pointColors; }
  void SetPointColors(std::vector<QColor> colors);

  // Screen position of a point as laid out for the chart's current size.
  double CalcXPos(int index) const;
  double CalcYPos(int index) const;
  // The point hit by a click at `position`, or -1: a symbol, or the nearer end of a line
  // segment passing within a few pixels.
  int Clicked(QPointF position) const;
  // The point nearest to the pixel, by straight-line distance rounded to whole pixels; the
  // first of equally near points wins; -1 without points.
  int NearestPoint(QPointF position) const;

  // Draws a small sample of the line and the symbol, for the legend.
  void DrawLegendSample(QPainter& painter, const QRectF& box) const;

 private:
  friend class TChart;
  void Changed();
  void Draw(QPainter& painter) const;

  TChart* m_chart;
  TChartAxis* m_horizontalAxis;
  TChartAxis* m_verticalAxis;
  std::vector<QPointF> m_points;
  QString m_title;
  bool m_visible = true;
  bool m_showInLegend = true;
  int m_tag = 0;
  bool m_lineVisible = true;
  int m_lineWidth = 1;
  QColor m_lineColor{Qt::red};
  Qt::PenStyle m_lineStyle = Qt::SolidLine;
  bool m_symbolVisible = false;
  TSymbolKind m_symbolKind = TSymbolKind::Circle;
  int m_symbolSize = 3;
  QColor m_symbolPenColor{Qt::red};
  QColor m_symbolFillColor{Qt::red};
  std::vector<QColor> m_pointColors;
};

}  // namespace zarnik
