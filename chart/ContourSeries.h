#pragma once

#include <QColor>
#include <QPolygonF>

#include <vector>

class QPainter;

namespace zarnik {

class TChart;
class TChartAxis;

// A crossing of a contour level with one grid cell, in axis values.
struct TContourSegment {
  QPointF from;
  QPointF to;
};

// Contour lines of values on a grid whose node columns and rows may be unevenly spaced,
// at levels given explicitly. Lines are drawn in the series colour unless a level has its
// own; dotted or solid; optionally smoothed by a spline through the crossing points.
class TContourSeries {
 public:
  TContourSeries(TChart* chart, TChartAxis* horizontalAxis, TChartAxis* verticalAxis);
  TContourSeries(const TContourSeries&) = delete;
  TContourSeries& operator=(const TContourSeries&) = delete;

  // values[row * xs.size() + column] belongs to the node (xs[column], ys[row]); xs and ys
  // must each be monotonic. A NaN value leaves its cells without lines. Returns false (and
  // keeps the old grid) when the sizes do not fit.
  bool SetGrid(std::vector<double> xs, std::vector<double> ys, std::vector<double> values);
  const std::vector<double>& GridX() const { return m_xs; }
  const std::vector<double>& GridY() const { return m_ys; }
  double NodeValue(int column, int row) const { return m_values[row * m_xs.size() + column]; }

  void SetLevels(std::vector<double> levels);
  const std::vector<double>& Levels() const { return m_levels; }
  int LevelCount() const { return static_cast<int>(m_levels.size()); }
  void SetLevelColor(int level, const QColor& color);
  QColor LevelColor(int level) const;

  const QColor& Color() const { return m_color; }
  void SetColor(const QColor& color);  // every level, also those coloured one by one
  bool Dotted() const { return m_dotted; }
  void SetDotted(bool dotted);
  int LineWidth() const { return m_lineWidth; }
  void SetLineWidth(int width);
  bool Smoothing() const { return m_smoothing; }
  int SmoothingFactor() const { return m_smoothingFactor; }
  // Each piece between two crossing points becomes 4 x factor spline pieces.
  void SetSmoothing(bool on, int factor = 2);
  bool Visible() const { return m_visible; }
  void SetVisible(bool visible);

  TChartAxis* HorizontalAxis() const { return m_horizontalAxis; }
  void SetHorizontalAxis(TChartAxis* axis);
  TChartAxis* VerticalAxis() const { return m_verticalAxis; }

  // The raw crossings of one level with the grid cells.
  std::vector<TContourSegment> LevelSegments(int level) const;
  // The crossings joined into lines, smoothed when smoothing is on.
  std::vector<QPolygonF> LevelLines(int level) const;

 private:
  friend class TChart;
  void Changed();
  void Draw(QPainter& painter) const;
  bool DataRange(bool horizontal, double& minimum, double& maximum) const;

  TChart* m_chart;
  TChartAxis* m_horizontalAxis;
  TChartAxis* m_verticalAxis;
  std::vector<double> m_xs;
  std::vector<double> m_ys;
  std::vector<double> m_values;
  std::vector<double> m_levels;
  std::vector<QColor> m_levelColors;  // invalid colour: the series colour
  QColor m_color{Qt::gray};
  bool m_dotted = false;
  int m_lineWidth = 1;
  bool m_smoothing = false;
  int m_smoothingFactor = 2;
  bool m_visible = true;
};

}  // namespace zarnik
