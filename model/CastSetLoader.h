#pragma once
// The cast-set driver: fills the stations of every open data set and finishes the set.
namespace zarnik {

struct TZarnikContext;

// Orders the stations by date within each data set; stations of a data set stored together
// and data sets in order give one chronological order, equal dates keep their load order.
void SortCastsByDate(TZarnikContext& context);

// Loads the stations for the current data-source kind, sorts them (below 1000 stations) and
// makes the first one current. A file error is shown through the port and ends the reading;
// the stations read before it stay and the set is finished with them. Returns false then.
bool LoadCastSet(TZarnikContext& context);

}  // namespace zarnik
