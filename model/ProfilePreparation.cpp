#include "ProfilePreparation.h"

#include <array>
#include <functional>
#include <vector>

#include "common/NumberFormat.h"
#include "model/ZarnikContext.h"
#include "science/ProfileInterpolation.h"

namespace zarnik {

namespace {

constexpr size_t kTemperatureCode = 0;
constexpr size_t kSalinityCode = 1;
constexpr size_t kCurrentCode = 38;

// The level records are taken apart into depth and value columns for the plain-array
// routines and put back together afterwards.
struct TColumns {
  std::vector<double> Depth, A, B, C;
};

template <typename Level, typename Split, typename Join>
void Transform(std::vector<Level>& levels, int columnCount, Split split, Join join,
               const std::function<void(TColumns&, std::vector<std::vector<double>*>&)>& work) {
  if (levels.empty()) return;
  TColumns columns;
  for (const Level& level : levels) split(level, columns);
  std::vector<std::vector<double>*> pointers;
  std::array<std::vector<double>*, 3> all = {&columns.A, &columns.B, &columns.C};
  for (int i = 0; i < columnCount; ++i) pointers.push_back(all[static_cast<size_t>(i)]);
  work(columns, pointers);
  levels.resize(columns.Depth.size());
  for (size_t i = 0; i < levels.size(); ++i) levels[i] = join(columns, i);
}

void ApplyToValues(std::vector<TDepthValue>& levels, const std::function<void(TColumns&, std::vector<std::vector<double>*>&)>& work) {
  Transform(
      levels, 1,
      [](const TDepthValue& l, TColumns& c) {
        c.Depth.push_back(l.Depth);
        c.A.push_back(l.Value);
      },
      [](const TColumns& c, size_t i) { return TDepthValue{c.Depth[i], c.A[i]}; }, work);
}

void ApplyToTS(std::vector<TDepthTS>& levels, const std::function<void(TColumns&, std::vector<std::vector<double>*>&)>& work) {
  Transform(
      levels, 2,
      [](const TDepthTS& l, TColumns& c) {
        c.Depth.push_back(l.Depth);
        c.A.push_back(l.T);
        c.B.push_back(l.S);
      },
      [](const TColumns& c, size_t i) { return TDepthTS{c.Depth[i], c.A[i], c.B[i]}; }, work);
}

void ApplyToUV(std::vector<TDepthUV>& levels, const std::function<void(TColumns&, std::vector<std::vector<double>*>&)>& work) {
  Transform(
      levels, 2,
      [](const TDepthUV& l, TColumns& c) {
        c.Depth.push_back(l.Depth);
        c.A.push_back(l.U);
        c.B.push_back(l.V);
      },
      [](const TColumns& c, size_t i) { return TDepthUV{c.Depth[i], c.A[i], c.B[i]}; }, work);
}

}  // namespace

std::string TooManyDepthsText(const TZarnikContext& context, double step) {
  return context.Text("шаг интерполяции " + FormatGeneral(step) + " м дает больше миллиона глубин; уровни взяты без интерполяции",
                      "the interpolation step of " + FormatGeneral(step) +
                          " m gives more than a million depths; levels used as measured");
}

bool PrepareProfiles(TZarnikContext& context, TInterType interType, double step) {
  bool resampledAll = true;
  TCastSet& set = context.CastSet;
  const bool temperature = !context.VarInfo[kTemperatureCode].Absent;
  const bool salinity = !context.VarInfo[kSalinityCode].Absent;
  const bool currents = !context.VarInfo[kCurrentCode].Absent;

  auto forEachArray = [&](const std::function<void(TColumns&, std::vector<std::vector<double>*>&)>& work) {
    if (temperature) ApplyToValues(set.TProfile, work);
    if (salinity) ApplyToValues(set.SProfile, work);
    if (temperature && salinity) ApplyToTS(set.TSProfile, work);
    if (currents) ApplyToUV(set.StreamProfile, work);
    for (auto& profile : set.AddProfiles) ApplyToValues(profile, work);
  };

  if (interType != itNone) {
    const GridMethod method = interType == itSpline ? GridMethod::Spline : GridMethod::ReinigerRoss;
    forEachArray([&](TColumns& columns, std::vector<std::vector<double>*>& values) {
      if (!columns.Depth.empty() && RegularGridTooLarge(columns.Depth.front(), columns.Depth.back(), step)) {
        resampledAll = false;
      }
      ResampleLevels(method, step, columns.Depth, values);
    });
  }

  const int window = context.ProgramState.SmoothPoints;
  if (window > 1) {
    forEachArray([&](TColumns& columns, std::vector<std::vector<double>*>& values) {
      SmoothLevels(window, columns.Depth, values);
    });
    for (auto& profile : set.AddSigmaProfiles) {
      if (profile.empty()) continue;
      TColumns columns;
      for (const TDepthSigmaValue& level : profile) {
        columns.Depth.push_back(level.Depth);
        columns.A.push_back(level.Sigma);
        columns.B.push_back(level.Value);
      }
      std::vector<double>* averaged[] = {&columns.B};
      std::vector<double>* carried[] = {&columns.A};
      SmoothLevels(window, columns.Depth, averaged, carried);
      profile.resize(columns.Depth.size());
      for (size_t i = 0; i < profile.size(); ++i) profile[i] = {columns.Depth[i], columns.A[i], columns.B[i]};
    }
  }
  return resampledAll;
}

}  // namespace zarnik
