#pragma once
// Contour levels with their line and fill styles, as read from a level file ("LVL2": level,
// label flag, line colour, line style, line width, fore and back fill colour, fill pattern,
// fill mode; texts in double quotes).
#include <QColor>
#include <string>
#include <vector>

namespace zarnik::plot {

struct ContourLevel {
  double value = 0;
  bool label = false;
  QColor lineColor = Qt::black;
  bool lineVisible = true;  // style "Invisible" hides the line
  double lineWidthCm = 0;
  QColor fillColor = Qt::white;
  bool filled = true;
};

// False with `error` naming the file and line for a missing file or a malformed line.
bool ReadLevelFile(const std::string& path, std::vector<ContourLevel>& levels, std::string& error);

// Levels at a readable step for a value range (about ten lines), filled white towards blue.
std::vector<ContourLevel> AutomaticLevels(double low, double high);

}  // namespace zarnik::plot
