#include "PageTransform.h"

#include <algorithm>

namespace zarnik::plot {

PageTransform::PageTransform(const Page& page, const QRectF& targetRect, double dpi)
    : target(targetRect), pageHeightCm(page.heightCm), deviceDpi(dpi > 0 ? dpi : 96) {
  pxPerCm = page.widthCm > 0 ? targetRect.width() / page.widthCm : 1;
}

double PageTransform::PenWidth(double cm) const { return std::max(Length(std::max(cm, 0.01)), 1.0); }

QStringList FontFamiliesFor(const QString& face) {
  QString name = face.trimmed();
  // The Cyrillic variants of the Windows faces are the faces themselves here.
  if (name.endsWith(" Cyr", Qt::CaseInsensitive)) name = name.left(name.size() - 4).trimmed();
  QString lower = name.toLower();
  if (lower.startsWith("times")) return {name, "Liberation Serif", "DejaVu Serif", "serif"};
  if (lower.startsWith("courier")) return {name, "Liberation Mono", "DejaVu Sans Mono", "monospace"};
  if (lower == "arial narrow") return {name, "Liberation Sans Narrow", "Liberation Sans", "DejaVu Sans"};
  return {name, "Liberation Sans", "DejaVu Sans", "sans-serif"};
}

QFont PageTransform::Font(const FontFormat& format) const {
  QFont font;
  font.setFamilies(FontFamiliesFor(format.face));
  // Points on paper become device pixels at the page's scale, whatever the device's dpi.
  double pixels = format.sizePoints / 72.0 * 2.54 * pxPerCm;
  font.setPointSizeF(std::max(pixels * 72.0 / deviceDpi, 0.5));
  font.setBold(format.bold);
  font.setItalic(format.italic);
  return font;
}

}  // namespace zarnik::plot
