#include "gui/RealUpDown.h"

#include "common/NumberFormat.h"

namespace zarnik {

namespace {
// Enough for any step a settings file holds; the spin box rounds to this many decimals.
constexpr int kDecimals = 6;
}  // namespace

TRealUpDown::TRealUpDown(double minimum, double maximum, double start, QWidget* parent) : QDoubleSpinBox(parent) {
  setDecimals(kDecimals);
  setRange(minimum, maximum);
  setSingleStep(1);
  setValue(start);
}

QString TRealUpDown::textFromValue(double value) const { return QString::fromStdString(FormatGeneral(value)); }

double TRealUpDown::valueFromText(const QString& text) const {
  return ParseDouble(text.trimmed().toStdString()).value_or(value());
}

QValidator::State TRealUpDown::validate(QString& text, int&) const {
  const QString trimmed = text.trimmed();
  if (const auto number = ParseDouble(trimmed.toStdString()))
    return *number >= minimum() && *number <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
  // A number being typed: only its own characters.
  for (const QChar c : trimmed)
    if (!c.isDigit() && c != u'.' && c != u'-' && c != u'+' && c != u'e' && c != u'E') return QValidator::Invalid;
  return QValidator::Intermediate;
}

}  // namespace zarnik
