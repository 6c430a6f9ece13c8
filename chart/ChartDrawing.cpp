#include "chart/Chart.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>

namespace zarnik {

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

}  // namespace zarnik
