#include "gui/ColorBox.h"

#include <QPixmap>

namespace zarnik {

namespace {

struct TNamedColor {
  TColor Color;
  const char* Name;
};

constexpr TNamedColor kStandardColors[] = {
    {clBlack, "Black"}, {clMaroon, "Maroon"}, {clGreen, "Green"}, {clOlive, "Olive"}, {clNavy, "Navy"},
    {clPurple, "Purple"}, {clTeal, "Teal"}, {clGray, "Gray"}, {clSilver, "Silver"}, {clRed, "Red"},
    {clLime, "Lime"}, {clYellow, "Yellow"}, {clBlue, "Blue"}, {clFuchsia, "Fuchsia"}, {clAqua, "Aqua"},
    {clWhite, "White"}, {clMoneyGreen, "Money Green"}, {clSkyBlue, "Sky Blue"}, {clCream, "Cream"},
    {clMedGray, "Medium Gray"},
};

QIcon Swatch(TColor color) {
  QPixmap pixmap(16, 12);
  pixmap.fill(QtColor(color));
  return QIcon(pixmap);
}

}  // namespace

QColor QtColor(TColor color) { return QColor(RedOf(color), GreenOf(color), BlueOf(color)); }

TColorBox::TColorBox(QWidget* parent) : QComboBox(parent) {
  for (const TNamedColor& named : kStandardColors) addItem(Swatch(named.Color), named.Name, static_cast<uint>(named.Color));
  connect(this, &QComboBox::currentIndexChanged, this, [this] { emit ColorChanged(); });
}

TColor TColorBox::Selected() const { return static_cast<TColor>(currentData().toUInt()); }

void TColorBox::SetSelected(TColor color) {
  int index = findData(static_cast<uint>(color));
  if (index < 0) {
    addItem(Swatch(color), QtColor(color).name(), static_cast<uint>(color));
    index = count() - 1;
  }
  setCurrentIndex(index);
}

}  // namespace zarnik
