#pragma once
#include <QPainter>
#include <QRectF>
#include <string>

#include "plot/PageModel.h"

namespace zarnik::plot {

// Draws the page into `target` (device coordinates; the page keeps its proportions inside).
void RenderPage(const Page& page, QPainter& painter, const QRectF& target);

// The largest rectangle of the page's proportions centred in `area`.
QRectF FitPage(const Page& page, const QRectF& area);

// Writes the page as PNG (at `dpi`), PDF or SVG by the file's extension, whole or not at all.
bool ExportPage(const Page& page, const std::string& path, std::string& error, int dpi = 150);

}  // namespace zarnik::plot
