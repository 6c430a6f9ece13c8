#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;

namespace zarnik {

class TChart;

// The coordinate at which a straight line of the given pen width covers whole pixels.
double SnapToPixel(double position, double penWidth);

enum class TAxisPlace { Left, Top, Bottom, Extra };

// One axis of a chart. Left, top and bottom axes frame the plot area; extra axes are
// horizontal axes drawn inside the plot area at a distance above its bottom edge, so a window
// can stack as many as it needs (it reserves the room with the left axis' minimum offset).
//
// Offsets are pixels of empty space at the screen ends of the axis: the minimum offset at the
// left end of a horizontal axis and at the bottom end of the left axis, the maximum offset at
// the other end. They stay at those ends when the axis is inverted, so room reserved at the
// bottom of an inverted depth axis stays at the bottom.
class TChartAxis {
 public:
  TChartAxis(TChart* chart, TAxisPlace place);
  TChartAxis(const TChartAxis&) = delete;
  TChartAxis& operator=(const TChartAxis&) = delete;

  TAxisPlace Place() const { return m_place; }
  bool Horizontal() const { return m_place != TAxisPlace::Left; }

  // Limits. Automatic limits span the data of the visible series on the axis.
  bool Automatic() const { return m_automatic; }
  void SetAutomatic(bool automatic);
  // Also makes the axis manual; limits that are not finite numbers are ignored.
  void SetMinMax(double minimum, double maximum);
  double Minimum() const;                          // the limits in effect at the last layout
  double Maximum() const;

  bool Inverted() const { return m_inverted; }
  void SetInverted(bool inverted);
  // Distance between labels; 0 chooses one. A distance too small for the labels is widened.
  double Increment() const { return m_increment; }
  void SetIncrement(double increment);
  int MinorTickCount() const { return m_minorTickCount; }
  void SetMinorTickCount(int count);
  const QString& LabelFormat() const { return m_labelFormat; }
  void SetLabelFormat(const QString& format);
  QString FormatLabel(double value) const;

  const QString& Title() const { return m_title; }
  void SetTitle(const QString& title);
  const QFont& TitleFont() const { return m_titleFont; }
  void SetTitleFont(const QFont& font);
  const QFont& LabelFont() const { return m_labelFont; }
  void SetLabelFont(const QFont& font);
  bool GridVisible() const { return m_gridVisible; }
  void SetGridVisible(bool visible);
  const QColor& GridColor() const { return m_gridColor; }
  void SetGridColor(const QColor& color);
  int PenWidth() const { return m_penWidth; }
  void SetPenWidth(int width);
  const QColor& PenColor() const { return m_penColor; }
  void SetPenColor(const QColor& color);
  int TickLength() const { return m_tickLength; }
  void SetTickLength(int length);
  int MinimumOffset() const { return m_minimumOffset; }
  void SetMinimumOffset(int pixels);
  int MaximumOffset() const { return m_maximumOffset; }
  void SetMaximumOffset(int pixels);
  // A visible axis is drawn while a visible series uses it, or while the chart shows no series
  // at all; an axis nobody uses gives its room to the plot.
  bool Visible() const { return m_visible; }
  void SetVisible(bool visible);
  bool Shown() const;  // drawn at the last layout
  // Extra axes only: distance of the axis line above the bottom edge of the plot area.
  int PositionAbovePlotBottom() const { return m_positionAbovePlotBottom; }
  void SetPositionAbovePlotBottom(int pixels);

  // Value <-> pixel along the axis (x for horizontal axes, y for the left axis), as laid out
  // for the chart's current size.
  double CalcPosValue(double value) const;
  double CalcPosPoint(double pixel) const;
  // Screen ends of the axis line (left/right or top/bottom) and its position across.
  double StartPixel() const;
  double EndPixel() const;
  double LinePosition() const;
  // Values of the labelled ticks at the last layout.
  std::vector<double> LabelValues() const;

 private:
  friend class TChart;
  void Changed();
  // Layout steps, called by the chart in this order.
  void ApplyDataRange(bool used, bool hasData, double dataMinimum, double dataMaximum);
  void PlaceOnScreen(double start, double end, double linePosition);
  void ComputeLabels();
  double LabelThickness() const;  // room across the axis for ticks, labels and title
  void Draw(QPainter& painter, const QRectF& plot) const;
  void DrawGrid(QPainter& painter, const QRectF& plot) const;
  QRectF HitRect() const;

  TChart* m_chart;
  TAxisPlace m_place;
  bool m_automatic = true;
  double m_minimum = 0;
  double m_maximum = 1;
  bool m_inverted = false;
  double m_increment = 0;
  int m_minorTickCount = 3;
  QString m_labelFormat;
  QString m_title;
  QFont m_titleFont;
  QFont m_labelFont;
  bool m_gridVisible = false;
  QColor m_gridColor{192, 192, 192};
  int m_penWidth = 1;
  QColor m_penColor{Qt::black};
  int m_tickLength = 4;
  int m_minimumOffset = 0;
  int m_maximumOffset = 0;
  bool m_visible = true;
  int m_positionAbovePlotBottom = 0;
  bool m_shown = true;

  // Layout results.
  double m_offsetScale = 1;  // the chart shrinks offsets that would leave the data too little room
  double m_start = 0;  // screen ends: left/right, or bottom/top for the left axis
  double m_end = 1;
  double m_line = 0;
  double m_lowPixel = 0;  // pixels of the minimum and maximum after offsets and inversion
  double m_highPixel = 1;
  double m_step = 1;
  std::vector<double> m_labels;
  double m_labelExtent = 0;  // widest label (left axis) or label height
};

}  // namespace zarnik
