#pragma once
// Which station is under the pointer, marking and unmarking by click, rectangle or view,
// switching labels, stepping through the stations, and the texts the status line shows
// about the marks. The window draws the result; nothing here paints.
#include <string>

namespace zarnik {

struct TZarnikContext;
class TSchemeView;

struct TPixelRect {
  int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;  // X1 <= X2, Y1 <= Y2
};

// The first station, in Casts order, whose symbol covers the pixel; -1 when none.
int StationAt(const TZarnikContext& context, const TSchemeView& view, int x, int y);

// Whether a station lies inside the geographic rectangle under the pixel rectangle.
bool StationInRect(const TZarnikContext& context, const TSchemeView& view, int index, const TPixelRect& rect);

// Right-drag rectangle: marks the stations inside and makes the last of them current (its
// index and its copy in CurrentCast). Returns that station's index, -1 when none was inside.
int MarkInRect(TZarnikContext& context, const TSchemeView& view, const TPixelRect& rect);
// Returns how many stations were inside.
int UnmarkInRect(TZarnikContext& context, const TSchemeView& view, const TPixelRect& rect);
// Stations inside without a label get one above the symbol; the others lose theirs.
int ToggleLabelsInRect(TZarnikContext& context, const TSchemeView& view, const TPixelRect& rect);

// Flips one station's mark; a newly marked station remembers the order of marking.
void ToggleMark(TZarnikContext& context, int index);
// Marks exactly the stations inside the visible bounds.
void MarkAllVisible(TZarnikContext& context, const TSchemeView& view);
void UnmarkAll(TZarnikContext& context);
int RecountMarks(TZarnikContext& context);
// Earliest and latest date of the marked stations into FSelMinDate / FSelMaxDate.
void UpdateMarkedDates(TZarnikContext& context);

// The station `direction` (+1, -1) steps away from the current one, wrapping around; with
// `markedOnly` the next marked one. -1 when there is none.
int NextStationIndex(const TZarnikContext& context, int direction, bool markedOnly);
// Makes a station current: CurrentCastIndex and the copy in CurrentCast.
void MakeCurrent(TZarnikContext& context, int index);

// "Stations marked: 3 (1-5 June 1993)" in the interface language.
std::string MarkedStationsText(const TZarnikContext& context);

}  // namespace zarnik
