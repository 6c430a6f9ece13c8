#pragma once
// Scaling of a T-S diagram so that lines of equal density cross the plot at 45 degrees.
namespace zarnik {

// Running ranges of a T-S diagram: temperature on the left axis, salinity on the bottom one.
struct TTSRanges {
  double TMin = 0;
  double TMax = 0;
  double SMin = 0;
  double SMax = 0;
};

// Salinity change that has the density effect of one degree at (S, T) on the surface.
double SalinityPerDegree(double S, double T);

// Widens the narrower of the two ranges (in equivalent degrees) about its centre until both
// are equal, then keeps temperature above -2 and salinity above 0. The result is both the new
// axis limits and the new running ranges, so that the isopycnals built afterwards keep it.
TTSRanges FitTSAspect(const TTSRanges& ranges);

}  // namespace zarnik
