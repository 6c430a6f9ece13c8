/*
 * Loads the data files behind map layers: boundary polygons, grids and point tables, plus a check
 * that chosen table columns are numeric. Each function reads the file before converting anything.
 * A read failure becomes a ScriptError with the reader's message, or with a fallback naming the
 * path when the reader gives none.
 */
#include "LayerLoading.h"

#include <cmath>
#include <limits>

#include "common/FieldSplitter.h"
#include "common/NumberFormat.h"
#include "common/TextFile.h"
#include "grid/Bln.h"
#include "grid/Grid.h"
#include "scripter/ScriptValue.h"

namespace zarnik::scripter {

plot::BaseLayer LoadBaseLayer(const std::string& path) {
  std::vector<grid::BlnPolygon> polygons;
  std::string error;
  // Fallback message for when ReadBln fails without saying why.
  if (!grid::ReadBln(path, polygons, &error)) throw ScriptError{error.empty() ? path + ": not a BLN file" : error, true};
  plot::BaseLayer layer;
  layer.sourceFile = path;
  for (const grid::BlnPolygon& polygon : polygons) {
    plot::PolylineData block;
    block.x.reserve(polygon.points.size());
    block.y.reserve(polygon.points.size());
    // Each polygon's point pairs are split into parallel x and y arrays and kept as one block, so
    // the boundary between polygons survives.
    for (const auto& [x, y] : polygon.points) {
      block.x.push_back(x);
      block.y.push_back(y);
    }
    layer.blocks.push_back(std::move(block));
  }
  return layer;
}

plot::FieldGrid LoadPlotGrid(const std::string& path) {
  plot::FieldGrid grid;
  std::string error;
  if (!grid::ReadGrid(path, grid, &error)) throw ScriptError{error.empty() ? path + ": not a grid file" : error, true};
  return grid;
}

void CheckNumericColumns(const std::string& path, const std::vector<int>& columns) {
  std::vector<std::string> lines;
  std::string error;
  if (!ReadTextLines(path, lines, &error)) throw ScriptError{error, true};
  for (size_t index = 0; index < lines.size(); ++index) {
    const std::string& line = lines[index];
    // Lines holding only spaces and tabs are skipped. The reported line number is still the
    // 1-based index in the file, with blank lines counted.
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    std::vector<std::string> fields;
    int position = 1;
    bool end = false;
    // SplitField moves position along the line and sets end once no field remains. The field
    // returned together with end is discarded.
    while (true) {
      std::string field = SplitField(line, position, end);
      if (end) break;
      fields.push_back(field);
    }
    for (int column : columns) {
      // A column below 1, a column past the last field, or a field that does not parse as a number
      // stops the run. For example, column 3 on the line "1 2" fails.
      if (column < 1 || static_cast<size_t>(column) > fields.size() || !ParseDouble(fields[static_cast<size_t>(column - 1)])) {
        throw ScriptError{path + ", line " + std::to_string(index + 1) + ": column " + std::to_string(column) +
                              " is not a number",
                          true};
      }
    }
  }
}

std::vector<plot::PostPoint> LoadPostPoints(const std::string& path, int xCol, int yCol) {
  if (xCol < 1 || yCol < 1) throw ScriptError{"column numbers start at 1"};
  std::vector<std::string> lines;
  std::string error;
  if (!ReadTextLines(path, lines, &error)) throw ScriptError{error, true};
  std::vector<plot::PostPoint> points;
  for (size_t index = 0; index < lines.size(); ++index) {
    const std::string& line = lines[index];
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    plot::PostPoint point;
    int position = 1;
    bool end = false;
    while (true) {
      std::string field = SplitField(line, position, end);
      if (end) break;
      // Text fields become NaN instead of being dropped, so every field keeps its 1-based position
      // for the column lookups below.
      point.columns.push_back(ParseDouble(field).value_or(std::numeric_limits<double>::quiet_NaN()));
    }
    // Returns NaN for a column past the end of the line. c is at least 1 here because of the check
    // at the top.
    auto column = [&](int c) {
      return static_cast<size_t>(c) <= point.columns.size() ? point.columns[static_cast<size_t>(c - 1)]
                                                           : std::numeric_limits<double>::quiet_NaN();
    };
    point.x = column(xCol);
    point.y = column(yCol);
    // isfinite also rejects infinities parsed from the file, not just the NaN placeholders. With
    // yCol 3, the line "10 20 abc" stops the run.
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
      throw ScriptError{path + ", line " + std::to_string(index + 1) + ": x and y must be numbers", true};
    }
    points.push_back(std::move(point));
  }
  return points;
}

}  // namespace zarnik::scripter
