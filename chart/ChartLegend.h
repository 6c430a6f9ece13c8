#pragma once

#include <QFont>
#include <QRectF>

#include <vector>

class QPainter;

namespace zarnik {

class TChart;
class TLineSeries;

// The legend below the plot area: one entry per visible series shown in the legend, in rows
// that wrap at the chart's width.
class TChartLegend {
 public:
  explicit TChartLegend(TChart* chart);
  TChartLegend(const TChartLegend&) = delete;
  TChartLegend& operator=(const TChartLegend&) = delete;

  bool Visible() const { return m_visible; }
  void SetVisible(bool visible);
  const QFont& Font() const { return m_font; }
  void SetFont(const QFont& font);

  // Area and entries at the last layout.
  QRectF Rect() const;
  // The series whose entry holds the pixel, or nullptr.
  TLineSeries* EntryAt(QPointF position) const;

 private:
  friend class TChart;
  struct Entry {
    TLineSeries* series;
    QRectF rect;
  };
  void Changed();
  // Lays out the entries for `series` in a band `width` wide; returns the height needed.
  double Arrange(const std::vector<TLineSeries*>& series, double width);
  void MoveTo(double left, double top);
  void Draw(QPainter& painter) const;

  TChart* m_chart;
  bool m_visible = false;
  QFont m_font;
  QRectF m_rect;
  std::vector<Entry> m_entries;
};

}  // namespace zarnik
