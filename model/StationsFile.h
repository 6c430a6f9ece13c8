#pragma once
// The stations file of a directory data set: one line per station.
#include <optional>
#include <string>
#include <string_view>

#include "model/Enumerations.h"

namespace zarnik {

struct TZarnikContext;
struct TCruiseItem;

// Degrees, minutes and seconds (or decimal minutes) joined as DD.MMSS; nothing when the text
// does not convert. A minutes group above 60 switches `view` to cvDegDec.
std::optional<float> ParseCoordinate(std::string_view field, TCoordView& view);

// The calendar date as a day count. A month above 12 swaps month and day and switches `view`
// to the other order; a two-digit year below 20 is 20yy, otherwise 19yy. Nothing when the
// date does not exist.
std::optional<double> ParseDate(std::string_view field, TDateView& view);

// Hours with fraction, rounded to single precision; nothing when the text does not convert.
std::optional<double> ParseTime(std::string_view field);

// The name stem of a station's cast data file.
std::string CastDataStem(const TCruiseItem& cruise, std::string_view stationName, std::string_view castNumber);
// The cast data file of a station stored with the given name.
std::string CastDataFileName(const TCruiseItem& cruise, std::string_view stem);

// Appends the stations of data set `index` to the cast set and widens the bounds.
// `lineCounter` runs over all data sets of one load. Throws TDataFileError when the file is
// missing or a number does not convert; the stations read before stay.
void ReadStationsFile(TZarnikContext& context, int index, int& lineCounter);

}  // namespace zarnik
