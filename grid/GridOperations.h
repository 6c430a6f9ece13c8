#pragma once
// Computations on whole grids. Blanked nodes stay blanked through every operation.
#include <string>
#include <vector>

#include "grid/Bln.h"
#include "grid/Grid.h"

namespace zarnik::grid {

// Each pass replaces a node by the mean of its non-blank 3x3 neighbourhood.
Grid FilterNinePixelAverage(const Grid& grid, int passes);

// Flag 1 blanks nodes inside a polygon, flag 0 blanks nodes outside it.
Grid BlankWithBln(const Grid& grid, const std::vector<BlnPolygon>& polygons);

// Derivative per unit of the grid's coordinates in the direction given in degrees
// (0 along x, 90 along y); central differences inside, one-sided at edges and next to blanks.
Grid FirstDerivative(const Grid& grid, double directionDegrees);

// Evaluates "C=<expression of A and B>" node by node. `b` may be null when the expression
// does not use B. Grids must share their layout. A blank operand gives a blank result.
bool GridMath(const std::string& function, const Grid* a, const Grid* b, Grid& out, std::string* error);

// Evaluates "z=<expression of X and Y>" on the nodes xMin..xMax step xInc, yMin..yMax step yInc.
bool GridFunction(const std::string& function, double xMin, double xMax, double xInc, double yMin, double yMax,
                  double yInc, Grid& out, std::string* error);

}  // namespace zarnik::grid
