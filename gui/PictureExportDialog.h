#pragma once
// The size, resolution and format of a picture to be written: width and height in pixels or
// millimetres, the resolution in dots per inch, PNG, SVG or PDF.
#include <QDialog>

#include "gui/PictureExport.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace zarnik {

class TPictureExportDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TPictureExportDialog(QWidget* parent = nullptr);

  // Texts in the interface language.
  void SetLanguage(bool russian);
  // Starts from a picture of a window's proportions and size on the screen, at the resolution,
  // unit and format chosen last.
  void Propose(const QSize& screenPixels, double screenDpi);
  TPictureRequest Request() const;

  QComboBox* FormatBox() const { return format_; }
  QComboBox* UnitBox() const { return unit_; }
  QDoubleSpinBox* WidthBox() const { return width_; }
  QDoubleSpinBox* HeightBox() const { return height_; }
  QSpinBox* DpiBox() const { return dpi_; }

 private:
  bool Millimetres() const;
  void UnitChanged();
  void ShowPixels(const QSize& pixels);
  void UpdateSummary();

  QComboBox* format_ = nullptr;
  QComboBox* unit_ = nullptr;
  QDoubleSpinBox* width_ = nullptr;
  QDoubleSpinBox* height_ = nullptr;
  QSpinBox* dpi_ = nullptr;
  QLabel* formatLabel_ = nullptr;
  QLabel* sizeLabel_ = nullptr;
  QLabel* dpiLabel_ = nullptr;
  QLabel* summary_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  bool russian_ = false;
  // The pixels the boxes showed when the unit was last switched, so that switching back and
  // forth does not drift by rounding.
  QSize pixels_;
};

}  // namespace zarnik
