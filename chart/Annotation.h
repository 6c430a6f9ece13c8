#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>

class QPainter;

namespace zarnik {

class TChart;

enum class TAnnotationPosition { LeftTop, RightTop, LeftBottom, RightBottom };

// A text box in a corner of the plot area with a callout: an arrow from the box to a point of
// the chart and a circle drawn on that point.
class TAnnotation {
 public:
  explicit TAnnotation(TChart* chart);
  TAnnotation(const TAnnotation&) = delete;
  TAnnotation& operator=(const TAnnotation&) = delete;

  bool Active() const { return m_active; }
  void SetActive(bool active);
  const QString& Text() const { return m_text; }  // lines separated by '\r' or '\n'
  void SetText(const QString& text);
  TAnnotationPosition Position() const { return m_position; }
  void SetPosition(TAnnotationPosition position);
  const QFont& Font() const { return m_font; }
  void SetFont(const QFont& font);
  const QColor& FillColor() const { return m_fillColor; }
  void SetFillColor(const QColor& color);

  // The callout's target in widget pixels.
  QPointF CalloutPoint() const { return m_calloutPoint; }
  void SetCalloutPoint(QPointF point);
  bool CalloutVisible() const { return m_calloutVisible; }
  void SetCalloutVisible(bool visible);
  int PointerSize() const { return m_pointerSize; }
  void SetPointerSize(int radius);
  const QColor& PointerPenColor() const { return m_pointerPenColor; }
  void SetPointerPenColor(const QColor& color);
  const QColor& PointerFillColor() const { return m_pointerFillColor; }
  void SetPointerFillColor(const QColor& color);
  const QColor& ArrowColor() const { return m_arrowColor; }
  void SetArrowColor(const QColor& color);
  int ArrowWidth() const { return m_arrowWidth; }
  void SetArrowWidth(int width);

  // The box as placed in the given plot area at the last drawing.
  QRectF BoxRect(const QRectF& plot) const;

 private:
  friend class TChart;
  void Changed();
  void Draw(QPainter& painter, const QRectF& plot) const;

  TChart* m_chart;
  bool m_active = false;
  QString m_text;
  TAnnotationPosition m_position = TAnnotationPosition::RightBottom;
  QFont m_font;
  QColor m_fillColor{Qt::yellow};
  QPointF m_calloutPoint;
  bool m_calloutVisible = true;
  int m_pointerSize = 4;
  QColor m_pointerPenColor{Qt::black};
  QColor m_pointerFillColor{Qt::yellow};
  QColor m_arrowColor{192, 192, 192};
  int m_arrowWidth = 1;
};

}  // namespace zarnik
