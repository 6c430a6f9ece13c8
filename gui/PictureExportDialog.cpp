#include "gui/PictureExportDialog.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include <cmath>

namespace zarnik {

TPictureExportDialog::TPictureExportDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("PictureExportDialog");
  auto* grid = new QGridLayout(this);
  formatLabel_ = new QLabel(this);
  format_ = new QComboBox(this);
  format_->setObjectName("FormatBox");
  format_->addItem("PNG", static_cast<int>(TPictureFormat::Png));
  format_->addItem("SVG", static_cast<int>(TPictureFormat::Svg));
  format_->addItem("PDF", static_cast<int>(TPictureFormat::Pdf));
  formatLabel_->setBuddy(format_);
  sizeLabel_ = new QLabel(this);
  width_ = new QDoubleSpinBox(this);
  width_->setObjectName("WidthBox");
  height_ = new QDoubleSpinBox(this);
  height_->setObjectName("HeightBox");
  for (QDoubleSpinBox* box : {width_, height_}) box->setRange(1, 20000);
  sizeLabel_->setBuddy(width_);
  unit_ = new QComboBox(this);
  unit_->setObjectName("UnitBox");
  unit_->addItem("px");
  unit_->addItem("mm");
  dpiLabel_ = new QLabel(this);
  dpi_ = new QSpinBox(this);
  dpi_->setObjectName("DpiBox");
  dpi_->setRange(30, 2400);
  dpi_->setValue(300);
  dpiLabel_->setBuddy(dpi_);
  summary_ = new QLabel(this);
  summary_->setObjectName("SummaryLabel");
  ok_ = new QPushButton(this);
  ok_->setObjectName("OkButton");
  ok_->setDefault(true);
  cancel_ = new QPushButton(this);
  cancel_->setObjectName("CancelButton");

  grid->addWidget(formatLabel_, 0, 0);
  grid->addWidget(format_, 0, 1, 1, 3);
  grid->addWidget(sizeLabel_, 1, 0);
  grid->addWidget(width_, 1, 1);
  grid->addWidget(height_, 1, 2);
  grid->addWidget(unit_, 1, 3);
  grid->addWidget(dpiLabel_, 2, 0);
  grid->addWidget(dpi_, 2, 1);
  grid->addWidget(summary_, 3, 0, 1, 4);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  grid->addLayout(buttons, 4, 0, 1, 4);

  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(unit_, &QComboBox::currentIndexChanged, this, [this] { UnitChanged(); });
  for (QDoubleSpinBox* box : {width_, height_})
    connect(box, &QDoubleSpinBox::valueChanged, this, [this] { UpdateSummary(); });
  connect(dpi_, &QSpinBox::valueChanged, this, [this] {
    // In millimetres the paper size stays and the pixels follow the resolution.
    UpdateSummary();
  });
  SetLanguage(false);
  ShowPixels(QSize(1600, 1200));
}

void TPictureExportDialog::SetLanguage(bool russian) {
  russian_ = russian;
  setWindowTitle(russian ? "Экспорт рисунка" : "Export picture");
  formatLabel_->setText(russian ? "&Формат" : "&Format");
  sizeLabel_->setText(russian ? "&Ширина, высота" : "&Width, height");
  dpiLabel_->setText(russian ? "&Разрешение, dpi" : "&Resolution, dpi");
  unit_->setItemText(0, russian ? "пикс." : "px");
  unit_->setItemText(1, russian ? "мм" : "mm");
  ok_->setText("OK");
  cancel_->setText(russian ? "Отмена" : "Cancel");
  UpdateSummary();
}

void TPictureExportDialog::Propose(const QSize& screenPixels, double screenDpi) {
  if (screenPixels.isEmpty() || screenDpi <= 0) return;
  // The window's size on paper, at the chosen resolution.
  const double factor = dpi_->value() / screenDpi;
  ShowPixels(QSize(static_cast<int>(std::lround(screenPixels.width() * factor)),
                   static_cast<int>(std::lround(screenPixels.height() * factor))));
}

bool TPictureExportDialog::Millimetres() const { return unit_->currentIndex() == 1; }

void TPictureExportDialog::ShowPixels(const QSize& pixels) {
  pixels_ = pixels;
  const QSignalBlocker blockWidth(width_), blockHeight(height_);
  if (Millimetres()) {
    width_->setDecimals(1);
    height_->setDecimals(1);
    width_->setValue(PixelsToMillimetres(pixels.width(), dpi_->value()));
    height_->setValue(PixelsToMillimetres(pixels.height(), dpi_->value()));
  } else {
    width_->setDecimals(0);
    height_->setDecimals(0);
    width_->setValue(pixels.width());
    height_->setValue(pixels.height());
  }
  UpdateSummary();
}

void TPictureExportDialog::UnitChanged() { ShowPixels(pixels_); }

TPictureRequest TPictureExportDialog::Request() const {
  TPictureRequest request;
  request.Format = static_cast<TPictureFormat>(format_->currentData().toInt());
  request.Dpi = dpi_->value();
  if (Millimetres())
    request.Pixels = QSize(MillimetresToPixels(width_->value(), request.Dpi), MillimetresToPixels(height_->value(), request.Dpi));
  else
    request.Pixels = QSize(static_cast<int>(std::lround(width_->value())), static_cast<int>(std::lround(height_->value())));
  return request;
}

void TPictureExportDialog::UpdateSummary() {
  if (!summary_ || !dpi_) return;
  const TPictureRequest request = Request();
  pixels_ = request.Pixels;
  summary_->setText(QString("%1 × %2 %3 = %4 × %5 %6")
                        .arg(request.Pixels.width())
                        .arg(request.Pixels.height())
                        .arg(russian_ ? "пикс." : "px")
                        .arg(PixelsToMillimetres(request.Pixels.width(), request.Dpi), 0, 'f', 1)
                        .arg(PixelsToMillimetres(request.Pixels.height(), request.Dpi), 0, 'f', 1)
                        .arg(russian_ ? "мм" : "mm"));
}

}  // namespace zarnik
