#include "PageRenderer.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

#include "common/Paths.h"
#include "common/TextFile.h"
#include "plot/FrameRenderer.h"
#include "plot/PageTransform.h"

namespace zarnik::plot {

QRectF FitPage(const Page& page, const QRectF& area) {
  double scale = std::min(area.width() / page.widthCm, area.height() / page.heightCm);
  QSizeF size(page.widthCm * scale, page.heightCm * scale);
  return QRectF(area.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

void RenderPage(const Page& page, QPainter& painter, const QRectF& target) {
  QRectF pageRect = FitPage(page, target);
  double dpi = painter.device() ? painter.device()->logicalDpiY() : 96;
  PageTransform transform(page, pageRect, dpi);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.fillRect(pageRect, Qt::white);
  // A row of texts at one height (the station numbers above a section) crowds where
  // stations lie close together; a text that would print over one drawn before it on the
  // same row is left out rather than making both unreadable.
  struct DrawnText {
    double yCm;
    QRectF box;
  };
  std::vector<DrawnText> drawn;
  for (const PageShape& shape : page.shapes) {
    if (shape.frame) DrawMapFrame(*shape.frame, painter, transform);
    if (!shape.text || !shape.text->visible || shape.text->text.isEmpty()) continue;
    const TextShape& text = *shape.text;
    QRectF box = TextShapeBox(text, painter, transform);
    const double gap = box.height() / 4;
    QRectF spaced = box.adjusted(-gap, 0, gap, 0);
    bool crowded = std::any_of(drawn.begin(), drawn.end(), [&](const DrawnText& other) {
      return other.yCm == text.yCm && other.box.intersects(spaced);
    });
    if (crowded) continue;
    DrawTextShape(text, painter, transform);
    drawn.push_back({text.yCm, box});
  }
  painter.restore();
}

namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

bool ExportPage(const Page& page, const std::string& path, std::string& error, int dpi) {
  std::string extension = Lower(ExtensionOf(path));
  QByteArray bytes;
  if (extension == ".png") {
    // A page set to an odd size must not ask for gigabytes: keep the picture below 30 million pixels.
    double pixels = page.widthCm / 2.54 * dpi * page.heightCm / 2.54 * dpi;
    if (pixels > 3e7) dpi = static_cast<int>(dpi * std::sqrt(3e7 / pixels));
    dpi = std::max(dpi, 10);
    int width = static_cast<int>(page.widthCm / 2.54 * dpi + 0.5);
    int height = static_cast<int>(page.heightCm / 2.54 * dpi + 0.5);
    QImage image(width, height, QImage::Format_RGB32);
    image.setDotsPerMeterX(static_cast<int>(dpi / 0.0254 + 0.5));
    image.setDotsPerMeterY(static_cast<int>(dpi / 0.0254 + 0.5));
    image.fill(Qt::white);
    {
      QPainter painter(&image);
      RenderPage(page, painter, QRectF(0, 0, width, height));
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
      error = path + ": the image could not be encoded";
      return false;
    }
  } else if (extension == ".pdf") {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QSizeF(page.widthCm * 10, page.heightCm * 10), QPageSize::Millimeter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(600);
    QPainter painter(&writer);
    RenderPage(page, painter, QRectF(0, 0, writer.width(), writer.height()));
    painter.end();
  } else if (extension == ".svg") {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    const int resolution = 96;
    QSize size(static_cast<int>(page.widthCm / 2.54 * resolution + 0.5), static_cast<int>(page.heightCm / 2.54 * resolution + 0.5));
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setResolution(resolution);
    QPainter painter(&generator);
    RenderPage(page, painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
  } else {
    error = path + ": the file type must be .png, .pdf or .svg";
    return false;
  }
  if (bytes.isEmpty()) {
    error = path + ": nothing was drawn";
    return false;
  }
  return WriteBytesAtomic(path, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), &error);
}

}  // namespace zarnik::plot
