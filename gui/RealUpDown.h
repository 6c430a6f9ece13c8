#pragma once
// An edit with up-down buttons for a real number: it shows and reads numbers in the program's
// own form (the point as separator, the shortest text that gives the number back), whatever
// the locale, and keeps fractions that the settings store (a step of 0.5 m stays 0.5).
#include <QDoubleSpinBox>

namespace zarnik {

class TRealUpDown : public QDoubleSpinBox {
 public:
  TRealUpDown(double minimum, double maximum, double start, QWidget* parent = nullptr);

  QString textFromValue(double value) const override;
  double valueFromText(const QString& text) const override;
  QValidator::State validate(QString& text, int& position) const override;
};

}  // namespace zarnik
