#pragma once
// Delaunay triangulation of scattered points.
#include <array>
#include <string>
#include <vector>

namespace zarnik::grid {

// Triangles as counter-clockwise triples of point indices. Points are first snapped to a
// lattice of at most 2^26 steps across the data extent so that the orientation and in-circle
// tests are exact integer arithmetic: cocircular and collinear points (stations on a
// regular section lattice) cannot produce a broken mesh. Points that coincide on that
// lattice are used once. Returns false when fewer than three points are given or all lie
// on one line.
bool DelaunayTriangulate(const std::vector<double>& x, const std::vector<double>& y,
                         std::vector<std::array<int, 3>>& triangles, std::string* error);

}  // namespace zarnik::grid
