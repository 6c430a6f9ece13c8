#include "gui/PictureExport.h"

#include <QBuffer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QScreen>
#include <QSvgGenerator>

#include <cmath>

#include "common/TextFile.h"

namespace zarnik {

namespace {

constexpr double kMillimetresPerInch = 25.4;
// Beyond these a picture is a typing slip rather than a wish, and a PNG of that size would
// not fit in memory: at most 20,000 pixels a side and 200 million pixels in all.
constexpr int kSmallestSide = 16;
constexpr int kLargestSide = 20000;
constexpr double kLargestArea = 200e6;
constexpr double kLowestDpi = 30;
constexpr double kHighestDpi = 2400;

// Fonts given in points are turned into pixels at this resolution when the chart and the map
// lay themselves out, so the layout units of a picture are pixels at this resolution.
double LayoutDpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double dpi = screen ? screen->logicalDotsPerInchY() : 96;
  return dpi > 0 ? dpi : 96;
}

}  // namespace

bool PictureFormatOfFile(const QString& path, TPictureFormat& format) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == "png") format = TPictureFormat::Png;
  else if (suffix == "svg") format = TPictureFormat::Svg;
  else if (suffix == "pdf") format = TPictureFormat::Pdf;
  else return false;
  return true;
}

QString PictureExtension(TPictureFormat format) {
  switch (format) {
    case TPictureFormat::Png: return "png";
    case TPictureFormat::Svg: return "svg";
    case TPictureFormat::Pdf: return "pdf";
  }
  return "png";
}

double PixelsToMillimetres(int pixels, double dpi) { return dpi > 0 ? pixels / dpi * kMillimetresPerInch : 0; }

int MillimetresToPixels(double millimetres, double dpi) {
  return static_cast<int>(std::lround(millimetres / kMillimetresPerInch * dpi));
}

QRect PictureLayoutArea(const TPictureRequest& request) {
  const double factor = LayoutDpi() / request.Dpi;
  return QRect(0, 0, std::max(1, static_cast<int>(std::lround(request.Pixels.width() * factor))),
               std::max(1, static_cast<int>(std::lround(request.Pixels.height() * factor))));
}

bool WritePicture(const QString& path, const TPictureRequest& request, const TPictureDrawer& draw, QString* error) {
  auto fail = [error](const QString& reason) {
    if (error) *error = reason;
    return false;
  };
  const int width = request.Pixels.width();
  const int height = request.Pixels.height();
  if (!(request.Dpi >= kLowestDpi && request.Dpi <= kHighestDpi))
    return fail(QString("The resolution must lie between %1 and %2 dpi").arg(kLowestDpi).arg(kHighestDpi));
  if (width < kSmallestSide || height < kSmallestSide || width > kLargestSide || height > kLargestSide ||
      static_cast<double>(width) * height > kLargestArea)
    return fail(QString("The picture must be %1 to %2 pixels a side and at most %3 million pixels")
                    .arg(kSmallestSide)
                    .arg(kLargestSide)
                    .arg(kLargestArea / 1e6));

  const QRect area = PictureLayoutArea(request);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  switch (request.Format) {
    case TPictureFormat::Png: {
      QImage image(request.Pixels, QImage::Format_ARGB32_Premultiplied);
      if (image.isNull()) return fail("Not enough memory for a picture of this size");
      image.fill(Qt::white);
      {
        QPainter painter(&image);
        painter.scale(static_cast<double>(width) / area.width(), static_cast<double>(height) / area.height());
        draw(painter, area);
      }
      const int dotsPerMetre = static_cast<int>(std::lround(request.Dpi / kMillimetresPerInch * 1000));
      image.setDotsPerMeterX(dotsPerMetre);
      image.setDotsPerMeterY(dotsPerMetre);
      if (!image.save(&buffer, "PNG")) return fail("The PNG picture could not be made");
      break;
    }
    case TPictureFormat::Svg: {
      QSvgGenerator generator;
      generator.setOutputDevice(&buffer);
      generator.setResolution(static_cast<int>(std::lround(LayoutDpi())));
      generator.setSize(area.size());
      generator.setViewBox(area);
      generator.setTitle(QFileInfo(path).completeBaseName());
      QPainter painter;
      if (!painter.begin(&generator)) return fail("The SVG picture could not be made");
      draw(painter, area);
      painter.end();
      break;
    }
    case TPictureFormat::Pdf: {
      QPdfWriter writer(&buffer);
      const QPageSize page(QSizeF(PixelsToMillimetres(width, request.Dpi), PixelsToMillimetres(height, request.Dpi)),
                           QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
      writer.setPageLayout(QPageLayout(page, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
      writer.setResolution(static_cast<int>(std::lround(LayoutDpi())));
      writer.setCreator("Zarnik 5");
      writer.setTitle(QFileInfo(path).completeBaseName());
      QPainter painter;
      if (!painter.begin(&writer)) return fail("The PDF picture could not be made");
      // The page may be a fraction of a unit smaller than the area after rounding to points.
      const QRect device(0, 0, writer.width(), writer.height());
      painter.scale(static_cast<double>(device.width()) / area.width(), static_cast<double>(device.height()) / area.height());
      draw(painter, area);
      painter.end();
      break;
    }
  }
  buffer.close();
  std::string why;
  if (!WriteBytesAtomic(path.toStdString(), std::string_view(bytes.constData(), bytes.size()), &why))
    return fail(QString::fromStdString(why));
  return true;
}

}  // namespace zarnik
