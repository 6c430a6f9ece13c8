#include "TitleForm.h"

#include <QLinearGradient>
#include <QPainter>

namespace zarnik {

TTitleForm::TTitleForm(const QString& picturePath, QWidget* parent) : QWidget(parent) {
  setObjectName("TitleForm");
  picture_.load(picturePath);
}

void TTitleForm::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!picture_.isNull()) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), picture_);
    return;
  }
  QLinearGradient sea(rect().topLeft(), rect().bottomLeft());
  sea.setColorAt(0, QColor(22, 78, 122));
  sea.setColorAt(1, QColor(8, 34, 62));
  painter.fillRect(rect(), sea);
  painter.setPen(QColor(235, 242, 250));
  QFont font("DejaVu Sans");
  font.setPixelSize(qMax(18, height() / 10));
  font.setBold(true);
  painter.setFont(font);
  painter.drawText(rect(), Qt::AlignCenter, "Zarnik 5");
}

}  // namespace zarnik
