#pragma once
// Reads the files the map layers show. Every failure is fatal and names the file (and line).
#include <string>

#include "plot/PageModel.h"

namespace zarnik::scripter {

plot::BaseLayer LoadBaseLayer(const std::string& path);
plot::FieldGrid LoadPlotGrid(const std::string& path);
// Points from columns xCol and yCol (1-based); every numeric column is kept for scaling and
// angles. A line whose x or y is not a number stops the run.
std::vector<plot::PostPoint> LoadPostPoints(const std::string& path, int xCol, int yCol);
// Stops the run at the first non-empty line of a data file whose given columns (1-based) are
// not all numbers: the work files have no header lines, so such a line is damage.
void CheckNumericColumns(const std::string& path, const std::vector<int>& columns);

}  // namespace zarnik::scripter
