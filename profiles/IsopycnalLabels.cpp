#include "profiles/IsopycnalLabels.h"

#include <cmath>
#include <numbers>

#include "common/NumberFormat.h"
#include "profiles/TSAspect.h"
#include "science/Marine.h"

namespace zarnik {

int TTSPlotMapping::ColumnOf(double S) const {
  return Left + static_cast<int>(std::lround((S - SMin) / (SMax - SMin) * Width));
}
int TTSPlotMapping::RowOf(double T) const {
  return Top + static_cast<int>(std::lround((TMax - T) / (TMax - TMin) * Height));
}
double TTSPlotMapping::SalinityAt(int column) const {
  return SMin + (column - Left) * (SMax - SMin) / Width;
}
double TTSPlotMapping::TemperatureAt(int row) const {
  return TMax - (row - Top) * (TMax - TMin) / Height;
}

namespace {

double LabelAngle(double S, double T, double base) { return std::atan(SalinityPerDegree(S, T)) + base; }

}  // namespace

std::vector<TIsopycnalLabel> PlaceIsopycnalLabels(const std::vector<double>& levels, int frequency,
                                                  const TTSRanges& ranges, const TTSPlotMapping& plot,
                                                  double textHeight) {
  std::vector<TIsopycnalLabel> labels;
  if (plot.Width <= 0 || plot.Height <= 0 || ranges.TMax <= ranges.TMin || ranges.SMax <= ranges.SMin) return labels;
  if (frequency < 1) frequency = 1;
  const double t96 = ranges.TMin + 0.96 * (ranges.TMax - ranges.TMin);
  const double s98 = ranges.SMin + 0.98 * (ranges.SMax - ranges.SMin);
  const double base = std::numbers::pi / 2 - std::atan((ranges.SMax - ranges.SMin) / (ranges.TMax - ranges.TMin)) -
                      std::atan(static_cast<double>(plot.Height) / plot.Width);
  const int firstColumn = plot.ColumnOf(ranges.SMin);
  const int lastColumn = plot.ColumnOf(ranges.SMax);
  const int topRow = plot.RowOf(t96);
  const int bottomRow = plot.RowOf(ranges.TMin);
  const int s98Column = plot.ColumnOf(s98);
  auto shift = [&](double angle) { return static_cast<int>(std::lround(std::cos(angle) * 2.8 * textHeight)); };
  auto degrees = [](double angle) { return static_cast<int>(std::lround(angle * 180 / std::numbers::pi)); };

  for (size_t w = 0; w < levels.size(); ++w) {
    if ((w + 1) % static_cast<size_t>(frequency) != 0) continue;
    const double s = levels[w];
    const std::string text = FormatGeneral(s);
    bool done = false;
    double before = Sigma0(ranges.SMin, t96);
    for (int x = firstColumn + 1; x <= lastColumn; ++x) {
      const double S = plot.SalinityAt(x);
      const double sigma = Sigma0(S, t96);
      if (before < s && s <= sigma) {
        const double angle = LabelAngle(S, t96, base);
        const int d = shift(angle);
        if (x - d > firstColumn) labels.push_back({text, x - d, topRow, degrees(angle), true});
        done = true;
        break;
      }
      before = sigma;
    }
    if (done) continue;
    before = Sigma0(s98, t96);
    for (int y = topRow + 1; y <= bottomRow; ++y) {
      const double T = plot.TemperatureAt(y);
      const double sigma = Sigma0(s98, T);
      if (before < s && s <= sigma) {
        const double angle = LabelAngle(s98, T, base);
        labels.push_back({text, s98Column - shift(angle), y, degrees(angle), false});
        break;
      }
      before = sigma;
    }
  }
  return labels;
}

}  // namespace zarnik
