#pragma once
// Maps page centimetres (origin lower left, y up) to device pixels.
#include <QFont>
#include <QPointF>
#include <QRectF>

#include "plot/PageModel.h"

namespace zarnik::plot {

struct PageTransform {
  QRectF target;         // the page's rectangle on the device
  double pxPerCm = 1;    // device pixels per page centimetre
  double pageHeightCm = 29.7;
  double deviceDpi = 96; // the device's logical resolution (for font sizes)

  PageTransform(const Page& page, const QRectF& target, double deviceDpi);
  QPointF ToDevice(double xCm, double yCm) const {
    return {target.left() + xCm * pxPerCm, target.top() + (pageHeightCm - yCm) * pxPerCm};
  }
  double Length(double cm) const { return cm * pxPerCm; }
  // A line width in centimetres as a pen width; 0 gives a hairline of about 0.1 mm.
  double PenWidth(double cm) const;
  QFont Font(const FontFormat& format) const;
};

// Installed face for a face name the scripts use ("Times New Roman Cyr", "Arial", ...).
QStringList FontFamiliesFor(const QString& face);

}  // namespace zarnik::plot
