#pragma once
// A drop-down list of the standard colours with a swatch before each name; a colour that is
// not among them is added as an item of its own, so any stored colour can be shown.
#include <QComboBox>

#include "model/Color.h"

namespace zarnik {

QColor QtColor(TColor color);

class TColorBox : public QComboBox {
  Q_OBJECT
 public:
  explicit TColorBox(QWidget* parent = nullptr);
  TColor Selected() const;
  void SetSelected(TColor color);

 signals:
  void ColorChanged();
};

}  // namespace zarnik
