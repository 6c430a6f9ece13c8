#pragma once
// Which level array of the loaded cast a section code reads, and the values of the
// isopycnal writer and of the pair writer taken from that array.
#include <cstddef>
#include <vector>

#include "model/CastSet.h"

namespace zarnik {

// The depths of the level array a code reads (the depth checks and the depth-layer writer).
// Empty for codes without a source array.
std::vector<double> SectionTableDepths(const TCastSet& set, int code, int addIndex);

// The quantity of a level code at a level of TSProfile: codes 0..6, 15..20 and 48..50; the
// layer codes 9..14 give the quantity whose vertical gradient they are.
double TSLevelQuantity(const TDepthTS& level, int code);

// Whether `code` is one of the layer codes whose value belongs between two levels.
bool IsSectionLayerCode(int code);

// The vertical gradient of an additional variable: level 0 at the first depth, level k >= 1
// between levels k-1 and k at their midpoint. Needs two levels or more.
void AdditionalGradient(const std::vector<double>& depths, const std::vector<double>& values, size_t level,
                        double& depth, double& value);

}  // namespace zarnik
