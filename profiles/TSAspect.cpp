#include "profiles/TSAspect.h"

#include <cmath>

#include "science/Marine.h"

namespace zarnik {

double SalinityPerDegree(double S, double T) {
  return std::fabs(ThermExpansion(S, T, 0)) / SalineContraction(S, T, 0);
}

TTSRanges FitTSAspect(const TTSRanges& ranges) {
  TTSRanges fitted = ranges;
  const double sCentre = (ranges.SMin + ranges.SMax) / 2;
  const double tCentre = (ranges.TMin + ranges.TMax) / 2;
  const double a = SalinityPerDegree(sCentre, tCentre);
  const double tRange = ranges.TMax - ranges.TMin;
  const double sRange = ranges.SMax - ranges.SMin;
  // Near the temperature of maximum density the expansion vanishes; no finite fit exists
  // there and the ranges are better left as drawn than blown up to infinity.
  if (!std::isfinite(a) || a <= 0) return fitted;
  const double equivalent = sRange / a;
  if (tRange >= equivalent) {
    fitted.SMin = sCentre - tRange * a / 2;
    fitted.SMax = sCentre + tRange * a / 2;
  } else {
    fitted.TMin = tCentre - equivalent / 2;
    fitted.TMax = tCentre + equivalent / 2;
  }
  if (fitted.TMin < -2) fitted.TMin = -2;
  if (fitted.SMin < 0) fitted.SMin = 0;
  return fitted;
}

}  // namespace zarnik
