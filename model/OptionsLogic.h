#pragma once
// What the settings dialog does with the texts of its controls, without the window: the
// rules for applying each page, the spacing converters of the Surfer page, widening and
// narrowing the map limits, deleting a data set and the interpolation-method settings.
// Every numeric text that does not convert stops the step at that field and is returned as
// a TFieldError; what was stored before that field stays stored.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/Color.h"
#include "model/Enumerations.h"

namespace zarnik {

struct TZarnikContext;
struct TProgramState;
struct TSurferState;

struct TFieldError {
  std::string FieldRu;
  std::string FieldEn;
  std::string Text;  // what the field held
};
// The message naming the field, in the interface language.
std::string FieldErrorMessage(const TFieldError& error, bool russian);

// "dat" becomes ".dat"; a text that starts with "." and the empty text (data files without
// an extension) stay as they are.
std::string NormalizeDataExt(const std::string& text);

// --- Data page, stations sub-page.
struct TStationsPage {
  std::string DataExt;
  std::string ZondSeparator;
  TCoordView CoordView = cvDegMinDec;
  TDateView DateView = dvMMDDYYYY;
  bool StationsDepth = false;
  bool ZondDepth = false;
  bool ZondDisabled = false;
  bool FirstZondDataName = false;
};
// DefaultCruise takes the page; so does data set `selected` (none when negative), whose
// stations file becomes `selectedLine`. A change of any of its ten file-reading values
// clears FDataLoaded so that the data sets are loaded anew.
void ApplyStationsPage(TZarnikContext& context, const TStationsPage& page, int selected,
                       const std::string& selectedLine);

// --- Data page, data-files sub-page.
struct TDataFilesPage {
  std::string ZColumn, TColumn, SColumn, NRowOmitted, AbsenceCode;
  bool TDisabled = false;
  bool SDisabled = false;
  std::vector<std::pair<std::string, std::string>> AddRows;  // (name, column)
};
// Stores the page in data set `selected`, and the rows with a name as its additional
// columns and as the additional variables of the program state.
std::optional<TFieldError> ApplyDataFilesPage(TZarnikContext& context, const TDataFilesPage& page,
                                              int selected);

// --- Calculations page.
struct TCalcPage {
  TInterType InterType = itNone;
  std::string InterStep;
  std::string SmoothPoints;
};
std::optional<TFieldError> ApplyCalcPage(TProgramState& state, const TCalcPage& page);

// --- Surfer page.
struct TSurferPage {
  std::string DirName;
  bool XAutoMap = true, YAutoMap = true;
  std::string XDistDegreeMap, YDistDegreeMap;
  bool XAutoSect = true, ZAutoSect = true;
  std::string XGridSect, ZDistSect;
  bool MapAutoBorder = true;
  std::string MinLat, MaxLat, MinLong, MaxLong;
  std::string BlankFile;
  bool BlankAuto = true;
};
struct TSurferApplyResult {
  std::optional<TFieldError> Error;
  // The manual map limits did not pass their text checks: the automatic box is checked again.
  bool MapAutoBorderRechecked = false;
};
TSurferApplyResult ApplySurferPage(TSurferState& surfer, const TSurferPage& page);

// --- Station-map page.
struct TLimits {
  double MinLat = 0, MaxLat = 0, MinLon = 0, MaxLon = 0;
};
struct TSchemePage {
  int Selected = -1;
  TStationsView StationsView = svCircle;
  TColor StationsColor = clBlack;
  std::string Size;
  bool DrawSpeed = false;
  bool NumbersMarkedOnly = false;
  bool AllNumbers = true;
  TNumberShowType NumberShow = nsUp;
  bool SeparateCruises = false;
  std::string MinLat, MaxLat, MinLon, MaxLon;
  TDistType DistType = dtKm;
};
struct TSchemeApplyResult {
  bool Applied = false;  // false without a selected data set: the dialog stays open
  std::optional<TFieldError> Error;
  std::optional<TLimits> Limits;  // new map limits when the bound edits were touched
};
TSchemeApplyResult ApplySchemePage(TZarnikContext& context, const TSchemePage& page);

// Equal bounds: the maximum is raised by 0.1; reversed bounds are swapped.
void NormalizeBounds(double& minimum, double& maximum);
// Merged data sets all look like data set 0; separated ones take their own symbol and
// palette colour. Nothing changes when the flag keeps its value.
void SetCruisesMerged(TZarnikContext& context, bool merged);
// Label placement for every station ("for all") or for the current one.
void ApplyNumberShow(TZarnikContext& context, bool allStations, TNumberShowType placement);
// The placement the label radio group shows, or nothing when it is left as it is.
std::optional<TNumberShowType> NumberShowShown(const TZarnikContext& context, bool allStations);

// `width` and `height` are the map's paint box in pixels.
TLimits WidenLimits(const TLimits& limits, int width, int height);
std::optional<TLimits> NarrowLimits(const TLimits& limits, int width, int height);

// Removes data set `selected`; refused (false) without a selection or with one data set.
bool DeleteDataSet(TZarnikContext& context, int selected);

// --- Spacing converters of the Surfer page, run on every key release.
struct TSpacingUpdate {
  std::optional<bool> AutoChecked;  // the new state of the group's automatic box
  std::optional<std::string> Nodes, Degrees, Miles;  // new texts of the group's edits
  bool Black = false;  // the group's edits get black type
};
// Map X (cosine = the map's mid-latitude cosine) and Y (cosine 1). A cosine of 0 counts as 1.
TSpacingUpdate MapDegreesTyped(const std::string& text, double cosine);
TSpacingUpdate MapMilesTyped(const std::string& text, double cosine);

struct TSectionSpan {
  int Kind = 0;       // section kind 0..4
  double Span = 0;    // extent along the section, degrees
  double Factor = 60; // miles per degree along the section
};
TSectionSpan SectionSpanOf(const TProgramState& state, double cosine);
TSpacingUpdate SectionNodesTyped(const std::string& text, const TSectionSpan& span);
TSpacingUpdate SectionDegreesTyped(const std::string& text, const TSectionSpan& span);
TSpacingUpdate SectionMilesTyped(const std::string& text, const TSectionSpan& span);
// Only Degrees (for the Z edit itself) and AutoChecked are used.
TSpacingUpdate SectionZTyped(const std::string& text);

// --- Interpolation-method dialog.
// The gridding methods as the scripts name them after "srf" (and the settings file keeps them).
inline constexpr const char* kInterMethods[] = {"Kriging",       "InverseDistance", "RadialBasis",
                                                "Triangulation", "MinCurvature",    "NaturalNeighbor"};
// The method of kInterMethods that `text` names, in any case; nothing for any other text.
std::optional<std::string> KnownInterMethod(const std::string& text);
struct TInterMethodPage {
  std::string MethodMap, MethodSect;
  std::string SearchRadXMap, SearchRadYMap, SearchRadXSect, SearchRadYSect;
  std::string SmoothPassMap, SmoothPassSect;
  bool KrigStdDevMap = false;
  std::string BlankDistanceMap = "0";
};
struct TInterMethodResult {
  bool Applied = false;  // false when an edit is empty or blank: nothing is stored
  std::optional<TFieldError> Error;
};
// The method texts go into the map and section scripts, so only the method names of
// kInterMethods are taken (in any case); any other text is refused like a number that does
// not convert.
TInterMethodResult ApplyInterMethod(TSurferState& surfer, const TInterMethodPage& page);

}  // namespace zarnik
