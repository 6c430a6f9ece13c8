#include "stationmap/SchemeMarking.h"

#include <cmath>

#include "common/NumberFormat.h"
#include "model/CastCaption.h"
#include "model/CastCoordinates.h"
#include "model/ZarnikContext.h"
#include "stationmap/SchemeView.h"

namespace zarnik {

namespace {
int SymbolRadius(const TZarnikContext& context, const TCast& cast) {
  if (cast.CruiseIndex < context.Cruises.size()) return context.Cruises[cast.CruiseIndex].CastRazmer;
  return 3;
}

bool ValidIndex(const TZarnikContext& context, int index) {
  return index >= 0 && index < static_cast<int>(context.CastSet.Casts.size());
}
}  // namespace

int StationAt(const TZarnikContext& context, const TSchemeView& view, int x, int y) {
  const auto& casts = context.CastSet.Casts;
  double pointerLat = view.YToLat(y);
  double pointerLon = view.XToLon(x);
  for (size_t i = 0; i < casts.size(); ++i) {
    int r = SymbolRadius(context, casts[i]);
    double dlat = std::fabs(pointerLat - view.YToLat(y + r));
    // The same r pixels across: a degree of longitude is shorter on the screen.
    double dlon = std::fabs(pointerLon - view.XToLon(x + r));
    if (std::fabs(pointerLat - CastLatitude(context, casts[i])) <= dlat &&
        std::fabs(pointerLon - CastLongitude(context, casts[i])) <= dlon)
      return static_cast<int>(i);
  }
  return -1;
}

bool StationInRect(const TZarnikContext& context, const TSchemeView& view, int index, const TPixelRect& rect) {
  const TCast& cast = context.CastSet.Casts[index];
  double lat = CastLatitude(context, cast), lon = CastLongitude(context, cast);
  return view.YToLat(rect.Y2) <= lat && lat <= view.YToLat(rect.Y1) && view.XToLon(rect.X1) <= lon &&
         lon <= view.XToLon(rect.X2);
}

int MarkInRect(TZarnikContext& context, const TSchemeView& view, const TPixelRect& rect) {
  int last = -1;
  auto& casts = context.CastSet.Casts;
  for (size_t i = 0; i < casts.size(); ++i) {
    if (!StationInRect(context, view, static_cast<int>(i), rect)) continue;
    casts[i].Marked = true;
    last = static_cast<int>(i);
  }
  // The copy and the index name one station: a copy of another than the index points at
  // gave the status line and new profiles a station the map did not show as current.
  if (last >= 0) MakeCurrent(context, last);
  RecountMarks(context);
  UpdateMarkedDates(context);
  return last;
}

int UnmarkInRect(TZarnikContext& context, const TSchemeView& view, const TPixelRect& rect) {
  int inside = 0;
  auto& casts = context.CastSet.Casts;
  for (size_t i = 0; i < casts.size(); ++i) {
    if (!StationInRect(context, view, static_cast<int>(i), rect)) continue;
    casts[i].Marked = false;
    casts[i].MarkOrder = 0;
    ++inside;
  }
  RecountMarks(context);
  UpdateMarkedDates(context);
  return inside;
}

int ToggleLabelsInRect(TZarnikContext& context, const TSchemeView& view, const TPixelRect& rect) {
  int inside = 0;
  auto& casts = context.CastSet.Casts;
  for (size_t i = 0; i < casts.size(); ++i) {
    if (!StationInRect(context, view, static_cast<int>(i), rect)) continue;
    casts[i].NumberShow = casts[i].NumberShow == nsNone ? nsUp : nsNone;
    ++inside;
  }
  return inside;
}

void ToggleMark(TZarnikContext& context, int index) {
  if (!ValidIndex(context, index)) return;
  TCast& cast = context.CastSet.Casts[index];
  if (cast.Marked) {
    cast.Marked = false;
    cast.MarkOrder = 0;
    --context.CastSet.MarkedCount;
  } else {
    cast.Marked = true;
    ++context.CastSet.MarkedCount;
    cast.MarkOrder = static_cast<std::uint8_t>(context.CastSet.MarkedCount & 0xFF);
  }
  UpdateMarkedDates(context);
}

void MarkAllVisible(TZarnikContext& context, const TSchemeView& view) {
  context.CastSet.MarkedCount = 0;
  for (auto& cast : context.CastSet.Casts) {
    cast.Marked = false;
    cast.MarkOrder = 0;
    double lat = CastLatitude(context, cast), lon = CastLongitude(context, cast);
    if (view.FVisMinLat <= lat && lat <= view.FVisMaxLat && view.FVisMinLon <= lon && lon <= view.FVisMaxLon) {
      cast.Marked = true;
      ++context.CastSet.MarkedCount;
    }
  }
  UpdateMarkedDates(context);
}

void UnmarkAll(TZarnikContext& context) {
  for (auto& cast : context.CastSet.Casts) {
    cast.Marked = false;
    cast.MarkOrder = 0;
  }
  context.CastSet.MarkedCount = 0;
}

int RecountMarks(TZarnikContext& context) {
  int count = 0;
  for (const auto& cast : context.CastSet.Casts) count += cast.Marked ? 1 : 0;
  context.CastSet.MarkedCount = count;
  return count;
}

void UpdateMarkedDates(TZarnikContext& context) {
  const auto& casts = context.CastSet.Casts;
  if (casts.empty()) return;
  auto& state = context.ProgramState;
  state.FSelMinDate = casts[0].DateTime + 1000000;
  state.FSelMaxDate = casts[0].DateTime - 1000000;
  for (const auto& cast : casts) {
    if (!cast.Marked) continue;
    if (cast.DateTime < state.FSelMinDate) state.FSelMinDate = cast.DateTime;
    if (cast.DateTime > state.FSelMaxDate) state.FSelMaxDate = cast.DateTime;
  }
}

int NextStationIndex(const TZarnikContext& context, int direction, bool markedOnly) {
  const auto& casts = context.CastSet.Casts;
  int count = static_cast<int>(casts.size());
  if (count == 0) return -1;
  int index = context.CurrentCastIndex;
  // One full turn at most: with no marked station the marked variant finds nothing.
  for (int tries = 0; tries < count; ++tries) {
    if (direction >= 0) {
      index = index + 1 >= count || index < -1 ? 0 : index + 1;
    } else {
      index = index <= 0 || index >= count ? count - 1 : index - 1;
    }
    if (!markedOnly || casts[index].Marked) return index;
  }
  return -1;
}

void MakeCurrent(TZarnikContext& context, int index) {
  if (!ValidIndex(context, index)) return;
  context.CurrentCastIndex = index;
  context.CurrentCast = context.CastSet.Casts[index];
}

std::string MarkedStationsText(const TZarnikContext& context) {
  return context.Text("Отмечено станций: ", "Stations marked: ") + FormatInteger(context.CastSet.MarkedCount) +
         DateRangeText(context, context.ProgramState.FSelMaxDate, context.ProgramState.FSelMinDate);
}

}  // namespace zarnik
