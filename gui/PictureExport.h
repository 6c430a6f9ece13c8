#pragma once
// Pictures of charts and of the station map written to PNG, SVG or PDF files at a size the
// user chose. The picture is drawn anew for the file: vector files get vector drawing, a PNG
// is painted at its own pixel size, so nothing is a scaled copy of the screen.
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

class QPainter;

namespace zarnik {

enum class TPictureFormat { Png, Svg, Pdf };

struct TPictureRequest {
  TPictureFormat Format = TPictureFormat::Png;
  QSize Pixels{1600, 1200};  // size of the picture at `Dpi`
  double Dpi = 150;
};

// The format a file name's extension asks for (case ignored); false for an unknown one.
bool PictureFormatOfFile(const QString& path, TPictureFormat& format);
QString PictureExtension(TPictureFormat format);

// Millimetres <-> pixels at a resolution.
double PixelsToMillimetres(int pixels, double dpi);
int MillimetresToPixels(double millimetres, double dpi);

// Draws a picture whose layout is made for `area`, given in units of the screen's resolution
// (the chart and the map lay out their fonts, pens and margins in those units).
using TPictureDrawer = std::function<void(QPainter& painter, const QRect& area)>;

// The picture's area in layout units: its pixels brought from `Dpi` to the screen's resolution.
QRect PictureLayoutArea(const TPictureRequest& request);

// Writes the picture whole or not at all. False with a reason in `error` when the size or
// resolution is unusable or the file cannot be written.
bool WritePicture(const QString& path, const TPictureRequest& request, const TPictureDrawer& draw, QString* error);

}  // namespace zarnik
