#pragma once
// Projection of the station map: the map limits projected onto the view rectangle, an
// equirectangular projection with separate scales on the two axes (the limits carry the
// aspect). A mouse zoom or pan changes only the view rectangle; the limits stay.

namespace zarnik {

class TSchemeView {
 public:
  // Size of the map area in pixels.
  int Width = 5;
  int Height = 5;

  int FViewLeft = 0, FViewTop = 0, FViewRight = 5, FViewBottom = 5;
  double FMinLon = 0, FMaxLon = 1, FMaxLat = 1, FMinLat = 0;
  double FInitMinLon = 0, FInitMaxLon = 1, FInitMaxLat = 1, FInitMinLat = 0;
  double FVisMinLon = 0, FVisMaxLon = 1, FVisMaxLat = 1, FVisMinLat = 0;
  double FCosMidLat = 1;
  double FAspect = 1;

  int LonToX(double lon) const;
  int LatToY(double lat) const;
  double XToLon(int x) const;
  double YToLat(int y) const;
  // Pixels per degree on each axis.
  double ScaleX() const;
  double ScaleY() const;

  // The view rectangle becomes the map area and the visible bounds the limits.
  void ResetView();
  void Resize(int width, int height);
  // The visible bounds become what the map area shows now.
  void TakeVisibleBounds();
  // Pixel rectangle (x1, y1)-(x2, y2) of the map area fills the whole area.
  void ZoomToRect(int x1, int y1, int x2, int y2);
  void Pan(int dx, int dy);
  // Scales the view rectangle by `factor` (above 1 magnifies) about the pixel (x, y), so the
  // place under the pointer stays under it. Zooming out stops at the limits (the view
  // rectangle becomes the area, where the background ends); zooming in stops at ten
  // thousand times. False when nothing changed.
  bool ZoomAt(int x, int y, double factor);
};

}  // namespace zarnik
