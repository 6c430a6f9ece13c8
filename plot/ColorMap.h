#pragma once
// Colour spectrum of image maps, colour scales and vector colours. Files: a "ColorMap 1 1"
// header, then one node per line, "position R G B" with the position in percent (0..100).
#include <QColor>
#include <string>
#include <vector>

namespace zarnik::plot {

class ColorMap {
 public:
  struct Node {
    double position;  // 0..1
    QColor color;
  };

  static ColorMap Rainbow();
  // Reads a colour file; false with `error` naming the file and line.
  static bool Read(const std::string& path, ColorMap& map, std::string& error);

  // Colour at t in 0..1 (clamped), linear between the nodes.
  QColor At(double t) const;
  const std::vector<Node>& Nodes() const { return nodes_; }
  void SetNodes(std::vector<Node> nodes);

 private:
  std::vector<Node> nodes_;
};

}  // namespace zarnik::plot
