#include "stationmap/SchemeView.h"

#include "common/NumberFormat.h"

namespace zarnik {

namespace {
// A degenerate span would divide by zero; the limits are never meant to be equal.
double SafeSpan(double span) { return span == 0 ? 1e-9 : span; }
int RoundToPixel(double value) { return static_cast<int>(RoundHalfEvenToInt(value)); }
}  // namespace

double TSchemeView::ScaleX() const {
  return (FViewRight - FViewLeft) / SafeSpan(FMaxLon - FMinLon);
}

double TSchemeView::ScaleY() const {
  return (FViewBottom - FViewTop) / SafeSpan(FMaxLat - FMinLat);
}

int TSchemeView::LonToX(double lon) const {
  return RoundToPixel(ScaleX() * (lon - FMinLon) + FViewLeft);
}

int TSchemeView::LatToY(double lat) const {
  return RoundToPixel(ScaleY() * (FMaxLat - lat) + FViewTop);
}

double TSchemeView::XToLon(int x) const {
  double k = ScaleX();
  return FMinLon + (x - FViewLeft) / (k == 0 ? 1e-9 : k);
}

double TSchemeView::YToLat(int y) const {
  double k = ScaleY();
  return FMaxLat - (y - FViewTop) / (k == 0 ? 1e-9 : k);
}

void TSchemeView::ResetView() {
  FViewLeft = 0;
  FViewTop = 0;
  FViewRight = Width;
  FViewBottom = Height;
  FVisMinLon = FMinLon;
  FVisMaxLon = FMaxLon;
  FVisMaxLat = FMaxLat;
  FVisMinLat = FMinLat;
}

void TSchemeView::Resize(int width, int height) {
  Width = width < 1 ? 1 : width;
  Height = height < 1 ? 1 : height;
}

void TSchemeView::TakeVisibleBounds() {
  FVisMinLon = XToLon(0);
  FVisMaxLon = XToLon(Width);
  FVisMaxLat = YToLat(0);
  FVisMinLat = YToLat(Height);
}

void TSchemeView::ZoomToRect(int x1, int y1, int x2, int y2) {
  double sx = static_cast<double>(x2 - x1) / Width;
  double sy = static_cast<double>(y2 - y1) / Height;
  if (sx <= 0 || sy <= 0) return;
  int L = FViewLeft, T = FViewTop, R = FViewRight, B = FViewBottom;
  int left = RoundToPixel((x1 - L) / sx);
  int top = RoundToPixel((y1 - T) / sy);
  FViewLeft = -left;
  FViewTop = -top;
  FViewRight = RoundToPixel((R - L) / sx) - left;
  FViewBottom = RoundToPixel((B - T) / sy) - top;
}

bool TSchemeView::ZoomAt(int x, int y, double factor) {
  if (!(factor > 0)) return false;
  const double width = (FViewRight - FViewLeft) * factor, height = (FViewBottom - FViewTop) * factor;
  if (width > Width * 10000.0) return false;
  if (width <= Width || height <= Height) {
    const bool changed = FViewLeft != 0 || FViewTop != 0 || FViewRight != Width || FViewBottom != Height;
    FViewLeft = 0, FViewTop = 0, FViewRight = Width, FViewBottom = Height;
    return changed;
  }
  // Doubles first, one rounding per edge, so that repeated steps do not drift.
  const double left = x - (x - FViewLeft) * factor, right = x + (FViewRight - x) * factor;
  const double top = y - (y - FViewTop) * factor, bottom = y + (FViewBottom - y) * factor;
  if (RoundToPixel(right) - RoundToPixel(left) < 1 || RoundToPixel(bottom) - RoundToPixel(top) < 1) return false;
  FViewLeft = RoundToPixel(left);
  FViewRight = RoundToPixel(right);
  FViewTop = RoundToPixel(top);
  FViewBottom = RoundToPixel(bottom);
  return true;
}

void TSchemeView::Pan(int dx, int dy) {
  FViewLeft += dx;
  FViewRight += dx;
  FViewTop += dy;
  FViewBottom += dy;
}

}  // namespace zarnik
