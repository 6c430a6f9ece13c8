/*
 * Formats the text describing a station: its date, its coordinates, a caption line whose head
 * depends on the data-source kind, and the date range of map and section titles. The station's
 * data set is looked up by CruiseIndex, with DefaultCruise as the fallback. Coordinates are
 * assembled byte-wise in the Cyrillic code page and converted to UTF-8 only at the end.
 */
#include "CastCaption.h"

#include <cmath>

#include "common/NumberFormat.h"
#include "common/TextCodec.h"
#include "model/DayCount.h"
#include "model/ZarnikContext.h"

namespace zarnik {

namespace {

// An out-of-range CruiseIndex falls back to DefaultCruise instead of failing.
const TCruiseItem& DataSetOf(const TZarnikContext& context, const TCast& cast) {
  return cast.CruiseIndex < context.Cruises.size() ? context.Cruises[cast.CruiseIndex] : context.DefaultCruise;
}

// The degree sign of the Windows Cyrillic code page; the text is built byte-wise in that code
// page so that positions count characters.
constexpr char kDegree = '\xB0';

// characterNumber is 1-based and the byte goes before that character. A position past size + 1 (or
// 0, which wraps) is ignored.
void InsertAt(std::string& text, size_t characterNumber, char what) {
  const size_t index = characterNumber - 1;
  if (index <= text.size()) text.insert(text.begin() + static_cast<std::ptrdiff_t>(index), what);
}

// width and the position of the point decide where the inserts go: 7 for latitudes (point is
// character 3), 8 for longitudes (point is character 4).
std::string CoordinatePart(float stored, TCoordView view, int width) {
  std::string text = FormatFixed(std::fabs(static_cast<double>(stored)), width, 4);
  const size_t point = text.find('.');
  // Without a decimal point the number is returned as formatted, with no degree sign or marks.
  if (point == std::string::npos) return text;
  text[point] = kDegree;
  // The point becomes the degree sign; the marks are then inserted at fixed character positions
  // counted from it.
  const size_t pointCharacter = static_cast<size_t>(width) - 4;  // 3 or 4
  if (view == cvDegDec) {
    InsertAt(text, pointCharacter + 1, '.');
  } else {
    InsertAt(text, pointCharacter + 3, '\'');
    InsertAt(text, pointCharacter + 4, '.');
    if (view == cvDegMinSec) text += '"';
  }
  return text;
}

std::string Integer(long long value) { return FormatInteger(value); }

}  // namespace

std::string CastDateText(const TZarnikContext& context, const TCast& cast) {
  // An empty string when the station's data set has DateView dvNone.
  if (DataSetOf(context, cast).DateView == dvNone) return {};
  // Date and time are decoded from the same rounded value so that the two parts agree.
  const double rounded = RoundToMinute(cast.DateTime);
  const TCalendarDate date = DecodeDate(rounded);
  const TClockTime time = DecodeTime(rounded);
  const bool russian = context.ProgramState.RussianUse;
  const auto& months = russian ? context.MonthNamesRu : context.MonthNamesEn;
  // A month outside 1..12 shows months[0], so each month-name array needs 13 entries.
  const std::string& month = date.Month >= 1 && date.Month <= 12 ? months[date.Month] : months[0];
  std::string text = Integer(date.Day) + " " + month + " " + Integer(date.Year) + (russian ? " г.  " : "  ") +
                     Integer(time.Hour) + ":";
  // Pads the minutes to two digits, so 9:05 rather than 9:5.
  if (time.Minute < 10) text += "0";
  return text + Integer(time.Minute);
}

std::string CastCoordinateText(const TZarnikContext& context, const TCast& cast) {
  const TCoordView view = DataSetOf(context, cast).CoordView;
  std::string text = CoordinatePart(cast.Lat, view, 7) + (cast.Lat >= 0 ? " N " : " S ") +
                     CoordinatePart(cast.Lon, view, 8) + (cast.Lon >= 0 ? " E" : " W");
  return Cp1251ToUtf8(text);
}

std::string CastCaption(const TZarnikContext& context, const TCast& cast) {
  std::string head;
  // Archive and bank sources show the archive ID and the cruise; any other source shows the
  // station name.
  switch (context.ProgramState.FDataSource) {
    case dsArchive:
    case dsPersonalBank:
    case dsInstituteBank:
    case dsTimeSeriesBank: {
      const std::string& cruise = DataSetOf(context, cast).CruiseName();
      head = "ID " + Integer(cast.CastID);
      head += cast.Name.Empty() ? " (Cruise " + cruise + ")    "
                                : " (Station " + cast.Name.Str() + " Cruise " + cruise + ")    ";
      break;
    }
    default:
      // The two characters of "№ " plus at most 12 name characters fit in the 14 kept.
      head = Utf8Left("№ " + cast.Name.Str(), 14) + "    ";
      break;
  }
  return head + CastCoordinateText(context, cast) + ",  " + CastDateText(context, cast);
}

std::string DateRangeText(const TZarnikContext& context, double maxDate, double minDate) {
  for (const TCruiseItem& cruise : context.Cruises) {
    // Returns empty on the first data set with dvNone.
    if (cruise.DateView == dvNone) return {};
  }
  const bool russian = context.ProgramState.RussianUse;
  const auto& months = russian ? context.MonthNamesRu : context.MonthNamesEn;
  const TCalendarDate first = DecodeDate(minDate);
  const TCalendarDate last = DecodeDate(maxDate);
  auto monthName = [&](int month) -> const std::string& { return months[month >= 1 && month <= 12 ? month : 0]; };
  const std::string year = russian ? " г." : "";
  const std::string d1 = Integer(first.Day), m1 = monthName(first.Month), y1 = Integer(first.Year);
  const std::string d2 = Integer(last.Day), m2 = monthName(last.Month), y2 = Integer(last.Year);

  // With several data sets, both ends are written in full.
  if (context.Cruises.size() > 1) {
    return " (" + d1 + " " + m1 + " " + y1 + year + "-" + d2 + " " + m2 + " " + y2 + year + ")";
  }
  std::string text = " (" + d1;
  // With one data set, shared parts are omitted. Same year, different month gives " (3 May-7 June
  // 2001)"; same month and year gives " (3-7 May 2001)"; different years give both dates in full.
  if (first.Year == last.Year && first.Month != last.Month) text += " " + m1;
  if (first.Year != last.Year) text += " " + m1 + " " + y1 + year;
  return text + "-" + d2 + " " + m2 + " " + y2 + year + ")";
}

}  // namespace zarnik
