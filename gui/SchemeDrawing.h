#pragma once
// Small conversions shared by the station map's drawing code.
#include <QColor>
#include <QFont>
#include <QString>
#include <string>

#include "model/Color.h"
#include "model/FontSpec.h"

namespace zarnik {

inline QColor SchemeColor(TColor color) { return QColor(RedOf(color), GreenOf(color), BlueOf(color)); }

inline QString SchemeText(const std::string& text) { return QString::fromStdString(text); }

// "Arial" resolves to a metric-compatible face through fontconfig.
inline QFont SchemeFont(const QString& family, int pointSize, bool italic = false, bool bold = false) {
  QFont font(family, pointSize);
  font.setItalic(italic);
  font.setBold(bold);
  return font;
}

inline QFont SchemeFont(const TFontSpec& spec) {
  QFont font(QString::fromStdString(spec.Name), spec.Size);
  font.setBold(spec.Bold);
  font.setItalic(spec.Italic);
  font.setUnderline(spec.Underline);
  font.setStrikeOut(spec.StrikeOut);
  return font;
}

}  // namespace zarnik
