#pragma once
// Drawing of a T-S diagram in a profile window: the station curves, the 45-degree fit, the
// isopycnals behind the curves and their labels along the upper and right edges.
#include <vector>

#include "profiles/ProfileState.h"
#include "profiles/TSAspect.h"

class QPainter;

namespace zarnik {

class TChart;
class TContourSeries;
struct TDepthTS;
struct TZarnikContext;

inline constexpr int kCodeTSPlot = 7;
inline constexpr int kCodeTpotSPlot = 8;

bool IsTSDiagramCode(int code);

// One point per level: salinity against temperature, or against potential temperature for
// the Tpot-S diagram; the depth of each level goes beside it.
struct TTSCurve {
  std::vector<double> Salinity;
  std::vector<double> Temperature;
  std::vector<double> Depths;
};
TTSCurve MakeTSCurve(int code, const std::vector<TDepthTS>& levels);

// Axis titles from the catalogue in the interface language, only where a title is empty.
void SetTSAxisTitles(TChart& chart, const TZarnikContext& context, int code);

// Both axes manual with the given limits and `offset` pixels at both ends.
void SetTSAxes(TChart& chart, const TTSRanges& ranges, int offset);

// Removes an earlier isopycnal series of the chart first (callers may already have done so),
// then adds the contour series for the running ranges when the window shows isopycnals;
// remembers the interval in the element. Null when isopycnals are off.
TContourSeries* BuildIsopycnals(TChart& chart, TLocalProfileStateItem& element, const TTSRanges& running);

// The labels of the isopycnal levels, drawn in the chart's font at size 7.
void DrawIsopycnalLabels(QPainter& painter, const TChart& chart, const TContourSeries& isopycnals,
                         const TLocalProfileStateItem& element, const TTSRanges& running);

}  // namespace zarnik
