#pragma once
// Contour lines and filled bands of a grid, in the grid's own coordinates. Cells with a
// blank corner are left out of both.
#include <vector>

#include "plot/FieldGrid.h"

namespace zarnik::plot {

struct Polyline {
  std::vector<double> x, y;
  bool closed = false;
};

// Lines where the grid crosses `level`, joined into polylines across cells. Saddle cells
// are resolved by the mean of their four corners.
std::vector<Polyline> ContourLines(const FieldGrid& grid, double level);

// Polygons (each a closed ring) covering the part of every cell where low <= z < high; the
// union of the polygons of one band is the band's area. Use -inf / +inf for open bands.
std::vector<Polyline> BandPolygons(const FieldGrid& grid, double low, double high);

// One pass of corner cutting, which rounds the corners of a polyline (keeps its ends).
Polyline SmoothPolyline(const Polyline& line, int passes);

}  // namespace zarnik::plot
