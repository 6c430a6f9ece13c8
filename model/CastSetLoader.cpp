#include "CastSetLoader.h"

#include <algorithm>

#include "model/DataFileError.h"
#include "model/StationsFile.h"
#include "model/ZarnikContext.h"

namespace zarnik {

namespace {
// The neighbour-swap sort runs only on small sets; larger ones stay in load order.
constexpr size_t kSortLimit = 1000;
}  // namespace

void SortCastsByDate(TZarnikContext& context) {
  TCasts& casts = context.CastSet.Casts;
  // For each data set in turn, its stations move up past later-dated neighbours until they
  // find their place; a stable sort of each data set's stations among its own positions gives
  // the same order as those repeated passes when each data set is stored together, and an
  // insertion walk gives it in every other arrangement too.
  const size_t cruiseCount = std::max<size_t>(context.Cruises.size(), 1);
  for (size_t k = 0; k < cruiseCount; ++k) {
    for (size_t i = 1; i < casts.size(); ++i) {
      size_t j = i;
      while (j > 0 && casts[j].CruiseIndex == k && casts[j].DateTime < casts[j - 1].DateTime) {
        std::swap(casts[j], casts[j - 1]);
        --j;
      }
    }
  }
}

bool LoadCastSet(TZarnikContext& context) {
  TProgramState& state = context.ProgramState;
  TCastSet& set = context.CastSet;
  if (state.FDataSource != dsKelvoImport) set.ResetBounds();
  int lineCounter = 0;
  bool complete = true;
  try {
    switch (state.FDataSource) {
      case dsDirectory:
        set.Casts.clear();
        context.CastDataStems.clear();
        for (size_t i = 0; i < context.Cruises.size(); ++i) ReadStationsFile(context, static_cast<int>(i), lineCounter);
        break;
      case dsKelvoImport:
        state.FDataSource = dsPersonalBank;
        if (!context.Cruises.empty()) {
          ReadStationsFile(context, static_cast<int>(context.Cruises.size()) - 1, lineCounter);
        }
        break;
      case dsArchiveQC:
        break;
      default:
        if (context.ArchiveLoaders.LoadCastSet) context.ArchiveLoaders.LoadCastSet(context);
        break;
    }
  } catch (const TDataFileError& error) {
    ReportDataFileError(context, error);
    complete = false;
  }

  const size_t count = set.Casts.size();
  if (count >= 1 && count < kSortLimit) {
    context.Ui().ShowStatus("Sorting casts ...");
    SortCastsByDate(context);
    context.CruiseTrackOffered = true;
  } else {
    context.CruiseTrackOffered = false;
    state.FCruisePath = false;
  }
  if (count >= 1) {
    context.Ui().ShowStatus("Map drawing ...");
    context.CurrentCastIndex = 0;
    context.CurrentCast = set.Casts.front();
  }
  if (!context.Cruises.empty()) context.CastSymbolSize = context.Cruises.front().CastRazmer * 3;
  return complete;
}

}  // namespace zarnik
