#pragma once
// Lays a composed page out anew so that its maps fill it: the page turns landscape for a wide
// map and portrait for a tall one, the frames grow (or shrink) with their proportions kept,
// texts and colour scales outside a frame keep their distance from it, and the page is trimmed
// to the drawing along its slack side.
#include <QRectF>

#include "plot/PageModel.h"

namespace zarnik::plot {

struct PageLayoutOptions {
  double longSideCm = 29.7;   // the page's long side (A4)
  double shortSideCm = 21.0;  // the page's largest short side
  double marginCm = 1.0;      // white border around the drawing
};

// Page-centimetre rectangle (x right, y up as in the page model) covering every frame with
// its axes, labels and colour scales and every text; null for an empty page.
QRectF DrawingExtentCm(const Page& page);

// Re-lays the page; a page without a visible frame is left as it is.
void FitPageToDrawing(Page& page, const PageLayoutOptions& options = {});

}  // namespace zarnik::plot
