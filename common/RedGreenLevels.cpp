#include "common/RedGreenLevels.h"

#include <algorithm>
#include <cmath>

#include "common/NumberFormat.h"

namespace zarnik {

namespace {

struct TRgb {
  long long Red, Green, Blue;
};

std::string Quoted(const TRgb& colour) {
  return "\"R" + FormatInteger(colour.Red) + " G" + FormatInteger(colour.Green) + " B" + FormatInteger(colour.Blue) + "\"";
}

double LevelStep(double minimum, double maximum) {
  double step = (maximum - minimum) / 25;
  if (std::fabs(step) >= 1) return IntPart(step);
  if (step == 0) return 1;
  const double scale = std::pow(10.0, std::floor(std::log10(step)));
  return RoundHalfEven(step / scale) * scale;
}

}  // namespace

std::vector<std::string> RedGreenLevelLines(double& rangeMin, double& rangeMax) {
  std::vector<std::string> lines{"LVL2"};
  if (!(rangeMin <= rangeMax) || !std::isfinite(rangeMin) || !std::isfinite(rangeMax)) return lines;
  const double step = LevelStep(rangeMin, rangeMax);
  // A bound that is a whole number of steps but for the last bit of the division stays where
  // it is instead of moving out by a whole step; "+ 0.0" turns a negative zero into zero.
  const double maximum = std::ceil(rangeMax / step - 1e-9) * step + 0.0;
  const double minimum = std::floor(rangeMin / step + 1e-9) * step + 0.0;
  rangeMax = maximum;
  rangeMin = minimum;

  enum class Scheme { None, Negative, Positive, BothSigns };
  Scheme scheme = Scheme::None;
  if (minimum < 0 && maximum <= 0) {
    scheme = Scheme::Negative;
  } else if (minimum >= 0 && maximum > 0) {
    scheme = Scheme::Positive;
  } else if (minimum < 0 && maximum > 0) {
    scheme = Scheme::BothSigns;
  }
  if (scheme == Scheme::None) return lines;

  const double span = maximum - minimum;
  const double symmetric = std::max(maximum, std::fabs(minimum));
  // The top level is computed from the bottom by repeated steps; a last bit of rounding
  // must not drop it.
  const double stopAt = maximum + std::fabs(step) * 1e-9;
  const auto round = [](double value) { return RoundHalfEvenToInt(value); };
  for (long long h = 0; h < 100000; ++h) {
    double level = h * step + minimum;
    if (std::fabs(level) <= 1e-12) level = 0;
    if (level > stopAt) break;
    const bool labelled = h % 2 == 0 || level == 0;
    const int width = level == 0 ? 8 : 4;
    std::string lineColour = "\"Black\"";
    TRgb colour{};
    const bool lowerHalf = level <= minimum + span / 2;
    switch (scheme) {
      case Scheme::Negative: {
        const double t = lowerHalf ? 2 * h * step / span : 2 * (h * step - span / 2) / span;
        const long long shade = lowerHalf ? round(102 + 102 * t) : round(204 + 51 * t);
        colour = {255, shade, shade};
        break;
      }
      case Scheme::Positive: {
        if (lowerHalf) {
          const double t = 2 * h * step / span;
          colour = {round(255 - 153 * t), 255, round(255 - 51 * t)};
        } else {
          const double t = 2 * (h * step - span / 2) / span;
          colour = {round(102 - 51 * t), round(255 - 102 * t), round(204 - 102 * t)};
        }
        break;
      }
      case Scheme::BothSigns: {
        const double m = symmetric;
        if (level < 0) {
          lineColour = "\"Red Brown\"";
          if (level <= -m / 2) {
            const double t = std::fabs(2 * (level + m) / m);
            colour = {255, round(62 + 78 * t), round(62 + 78 * t)};
          } else {
            const double t = std::fabs(2 * (level + m / 2) / m);
            colour = {255, round(140 + 115 * t), round(140 + 95 * t)};
          }
        } else {
          if (level > 0) lineColour = "\"Kentucky Green\"";
          if (level <= m / 2) {
            const double t = 2 * level / m;
            colour = {round(225 - 143 * t), round(255 - 10 * t), round(250 - 66 * t)};
          } else {
            const double t = 2 * (level - m / 2) / m;
            colour = {round(82 - 51 * t), round(245 - 112 * t), round(184 - 102 * t)};
          }
        }
        break;
      }
      case Scheme::None:
        break;
    }
    lines.push_back(FormatGeneral(level) + " " + (labelled ? "1" : "0") + " " + lineColour + " \"Solid\" " +
                    FormatInteger(width) + " " + Quoted(colour) + " " + Quoted(colour) + " \"Solid\" 2");
  }
  return lines;
}

std::string DivergingColour(double value, double bound) {
  // Blue through white to red (ColorBrewer RdBu, nine steps), the same shade for the same
  // magnitude on both sides.
  static const TRgb kNegative[] = {{247, 247, 247}, {209, 229, 240}, {146, 197, 222}, {67, 147, 195}, {33, 102, 172}};
  static const TRgb kPositive[] = {{247, 247, 247}, {253, 219, 199}, {244, 165, 130}, {214, 96, 77}, {178, 24, 43}};
  const double t = bound > 0 ? std::clamp(std::fabs(value) / bound, 0.0, 1.0) * 4 : 0;
  const TRgb* ramp = value < 0 ? kNegative : kPositive;
  const int k = std::min(static_cast<int>(t), 3);
  const double f = t - k;
  const auto mix = [&](long long a, long long b) { return RoundHalfEvenToInt(a + (b - a) * f); };
  return Quoted({mix(ramp[k].Red, ramp[k + 1].Red), mix(ramp[k].Green, ramp[k + 1].Green),
                 mix(ramp[k].Blue, ramp[k + 1].Blue)});
}

std::vector<std::string> DivergingLevelLines(double& rangeMin, double& rangeMax) {
  std::vector<std::string> lines{"LVL2"};
  if (!(rangeMin <= rangeMax) || !std::isfinite(rangeMin) || !std::isfinite(rangeMax)) return lines;
  // A step that puts a level on zero, so that the white band starts there.
  const double step = LevelStep(std::min(rangeMin, 0.0), std::max(rangeMax, 0.0));
  const double maximum = std::ceil(rangeMax / step - 1e-9) * step + 0.0;
  const double minimum = std::floor(rangeMin / step + 1e-9) * step + 0.0;
  rangeMax = maximum;
  rangeMin = minimum;
  const double bound = std::max(std::fabs(minimum), std::fabs(maximum));
  if (!(bound > 0)) return lines;
  const double stopAt = maximum + std::fabs(step) * 1e-9;
  const long long first = RoundHalfEvenToInt(minimum / step);
  for (long long h = first; h < first + 100000; ++h) {
    double level = h * step;
    if (std::fabs(level) <= step * 1e-9) level = 0;
    if (level > stopAt) break;
    const bool labelled = h % 2 == 0;
    const int width = level == 0 ? 8 : 4;
    // A band takes the colour of its middle; the bands touching zero are the palest.
    const std::string fill = DivergingColour(level + step / 2, bound);
    const std::string lineColour = level == 0 ? "\"Black\"" : level < 0 ? "\"R33 G102 B172\"" : "\"R178 G24 B43\"";
    lines.push_back(FormatGeneral(level) + " " + (labelled ? "1" : "0") + " " + lineColour + " \"Solid\" " +
                    FormatInteger(width) + " " + fill + " " + fill + " \"Solid\" 2");
  }
  return lines;
}

}  // namespace zarnik
