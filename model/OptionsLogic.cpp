#include "model/OptionsLogic.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "common/NumberFormat.h"
#include "common/Paths.h"
#include "model/DataSetDefaults.h"
#include "model/ZarnikContext.h"

namespace zarnik {

namespace {

struct TFieldName {
  const char* Ru;
  const char* En;
};

TFieldError ErrorFor(const TFieldName& field, const std::string& text) { return {field.Ru, field.En, text}; }

// An edit the rules skip: empty, or one blank.
bool EmptyOrBlank(const std::string& text) { return text.empty() || text == " "; }
// An edit the converters treat as cleared: empty, or starting with a blank.
bool EmptyOrBlankLed(const std::string& text) { return text.empty() || text.front() == ' '; }

// Reads a number into `target`; on failure `error` names the field and `target` is kept.
bool ReadDouble(const std::string& text, const TFieldName& field, double& target,
                std::optional<TFieldError>& error) {
  const auto value = ParseDouble(text);
  if (!value || !std::isfinite(*value)) {
    error = ErrorFor(field, text);
    return false;
  }
  target = *value;
  return true;
}

template <typename Integer>
bool ReadInteger(const std::string& text, const TFieldName& field, long long lowest, long long highest,
                 Integer& target, std::optional<TFieldError>& error) {
  const auto value = ParseInteger(text);
  if (!value || *value < lowest || *value > highest) {
    error = ErrorFor(field, text);
    return false;
  }
  target = static_cast<Integer>(*value);
  return true;
}

constexpr TFieldName kZColumn{"Глубина", "Depth"};
constexpr TFieldName kTColumn{"Температура", "Temperature"};
constexpr TFieldName kSColumn{"Соленость", "Salinity"};
constexpr TFieldName kNRowOmitted{"Пропустить N строк", "Pass N rows"};
constexpr TFieldName kAbsenceCode{"Код отсутствия", "Absence code"};
constexpr TFieldName kInterStep{"Шаг интерполяции, м", "Interval, m"};
constexpr TFieldName kSmoothPoints{"К-во точек", "Number of points"};
constexpr TFieldName kXDistMap{"Разрешение карт по X, в градусах", "Map X spacing, in degrees"};
constexpr TFieldName kYDistMap{"Разрешение карт по Y, в градусах", "Map Y spacing, in degrees"};
constexpr TFieldName kXGridSect{"Разрешение разрезов по X, количество узлов", "Section X spacing, number of nodes"};
constexpr TFieldName kZDistSect{"Разрешение разрезов по Z, в метрах", "Section Z spacing, in meters"};
constexpr TFieldName kSurferMinLat{"Границы карты, Мин. Y", "Map limits, Min Y"};
constexpr TFieldName kSurferMaxLat{"Границы карты, Макс.Y", "Map limits, Max Y"};
constexpr TFieldName kSurferMinLong{"Границы карты, Мин. X", "Map limits, Min X"};
constexpr TFieldName kSurferMaxLong{"Границы карты, Макс.X", "Map limits, Max X"};
constexpr TFieldName kSize{"Размер", "Size"};
constexpr TFieldName kMinLat{"Мин. широта", "Min latitude"};
constexpr TFieldName kMaxLat{"Макс. широта", "Max latitude"};
constexpr TFieldName kMinLon{"Мин. долгота", "Min longitude"};
constexpr TFieldName kMaxLon{"Макс. долгота", "Max longitude"};

double EffectiveCosine(double cosine) { return cosine == 0 ? 1 : cosine; }

}  // namespace

std::string FieldErrorMessage(const TFieldError& error, bool russian) {
  if (russian) return "«" + error.FieldRu + "»: \"" + error.Text + "\" - недопустимое значение";
  return "\"" + error.FieldEn + "\": '" + error.Text + "' is not a valid value";
}

std::string NormalizeDataExt(const std::string& text) {
  if (text.empty() || text.front() == '.') return text;
  return "." + text;
}

void ApplyStationsPage(TZarnikContext& context, const TStationsPage& page, int selected,
                       const std::string& selectedLine) {
  auto takePage = [&page](TCruiseItem& item) {
    item.DataExt = NormalizeDataExt(page.DataExt);
    item.CoordView = page.CoordView;
    item.DateView = page.DateView;
    item.StationsDepth = page.StationsDepth;
    item.ZondDepth = page.ZondDepth;
    item.ZondDisabled = page.ZondDisabled;
    item.FirstZondDataName = page.FirstZondDataName;
    item.ZondSeparator = page.ZondSeparator;
  };
  takePage(context.DefaultCruise);
  if (selected < 0 || static_cast<size_t>(selected) >= context.Cruises.size()) return;
  TCruiseItem& cruise = context.Cruises[static_cast<size_t>(selected)];
  const TCruiseItem before = cruise;
  cruise.StationsName = selectedLine;
  cruise.DirName = DirectoryOf(selectedLine);
  takePage(cruise);
  const bool changed = before.StationsName != cruise.StationsName || before.DirName != cruise.DirName ||
                       before.DataExt != cruise.DataExt || before.CoordView != cruise.CoordView ||
                       before.DateView != cruise.DateView || before.StationsDepth != cruise.StationsDepth ||
                       before.ZondDepth != cruise.ZondDepth || before.ZondDisabled != cruise.ZondDisabled ||
                       before.FirstZondDataName != cruise.FirstZondDataName ||
                       before.ZondSeparator != cruise.ZondSeparator;
  if (changed) context.ProgramState.FDataLoaded = false;
}

std::optional<TFieldError> ApplyDataFilesPage(TZarnikContext& context, const TDataFilesPage& page,
                                              int selected) {
  if (selected < 0 || static_cast<size_t>(selected) >= context.Cruises.size()) return std::nullopt;
  TCruiseItem& cruise = context.Cruises[static_cast<size_t>(selected)];
  std::optional<TFieldError> error;
  if (!ReadInteger(page.ZColumn, kZColumn, 1, 255, cruise.ZColumn, error) ||
      !ReadInteger(page.TColumn, kTColumn, 1, 255, cruise.TColumn, error) ||
      !ReadInteger(page.SColumn, kSColumn, 1, 255, cruise.SColumn, error) ||
      !ReadInteger(page.NRowOmitted, kNRowOmitted, 0, 255, cruise.NRowOmitted, error) ||
      !ReadInteger(page.AbsenceCode, kAbsenceCode, -2147483647LL - 1, 2147483647LL, cruise.AbsenceCode, error))
    return error;
  cruise.TDisabled = page.TDisabled;
  cruise.SDisabled = page.SDisabled;

  // Every column is read before the lists change, so a bad row leaves both lists whole.
  TAddDataItems items;
  for (const auto& [name, columnText] : page.AddRows) {
    if (name.empty()) continue;
    TAddDataItem item{name, 0};
    const TFieldName field{"Колонка", "Column"};
    if (!ReadInteger(columnText, field, 1, 255, item.Column, error)) {
      error->FieldRu = "Дополнительные переменные, " + name;
      error->FieldEn = "Additional parameters, " + name;
      return error;
    }
    items.push_back(item);
  }
  cruise.FAddData = items;
  context.ProgramState.FAddVarInfo.clear();
  for (const TAddDataItem& item : items) {
    TVarInfo info;
    info.RusName = item.Name;
    context.ProgramState.FAddVarInfo.push_back(info);
  }
  return std::nullopt;
}

std::optional<TFieldError> ApplyCalcPage(TProgramState& state, const TCalcPage& page) {
  std::optional<TFieldError> error;
  state.InterType = page.InterType;
  if (page.InterType != itNone) {
    if (!EmptyOrBlank(page.InterStep) && !ReadDouble(page.InterStep, kInterStep, state.InterStep, error))
      return error;
    if (state.InterStep <= 0) state.InterStep = 1;
  }
  if (!EmptyOrBlank(page.SmoothPoints)) {
    int points = 0;
    if (!ReadInteger(page.SmoothPoints, kSmoothPoints, -1000000, 1000000, points, error)) return error;
    if (points % 2 == 0) ++points;
    state.SmoothPoints = points;
  }
  return std::nullopt;
}

TSurferApplyResult ApplySurferPage(TSurferState& surfer, const TSurferPage& page) {
  TSurferApplyResult result;
  std::optional<TFieldError>& error = result.Error;
  surfer.DirName = page.DirName;

  surfer.XGridManualMap = !page.XAutoMap;
  surfer.YGridManualMap = !page.YAutoMap;
  if (surfer.XGridManualMap) {
    if (!ReadDouble(page.XDistDegreeMap, kXDistMap, surfer.XDistDegreeMap, error)) return result;
    surfer.XDistDegreeMap = std::fabs(surfer.XDistDegreeMap);
  }
  if (surfer.YGridManualMap) {
    if (!ReadDouble(page.YDistDegreeMap, kYDistMap, surfer.YDistDegreeMap, error)) return result;
    surfer.YDistDegreeMap = std::fabs(surfer.YDistDegreeMap);
  }

  surfer.XGridManualSect = !page.XAutoSect;
  surfer.ZGridManualSect = !page.ZAutoSect;
  if (surfer.XGridManualSect) {
    if (page.XGridSect.empty() || page.XGridSect == "0") {
      surfer.XGridManualSect = false;
    } else if (!ReadInteger(page.XGridSect, kXGridSect, -1000000, 1000000, surfer.XGridSect, error)) {
      return result;
    }
  }
  if (surfer.ZGridManualSect) {
    if (page.ZDistSect.empty() || page.ZDistSect == "0") {
      surfer.ZGridManualSect = false;
    } else {
      if (!ReadDouble(page.ZDistSect, kZDistSect, surfer.ZDistSect, error)) return result;
      surfer.ZDistSect = std::fabs(surfer.ZDistSect);
    }
  }

  surfer.MapBorderManual = !page.MapAutoBorder;
  if (surfer.MapBorderManual) {
    const bool textsPass = !EmptyOrBlankLed(page.MinLat) && !EmptyOrBlankLed(page.MaxLat) &&
                           !EmptyOrBlankLed(page.MinLong) && !EmptyOrBlankLed(page.MaxLong) &&
                           page.MinLat != page.MaxLat && page.MinLong != page.MaxLong;
    if (!textsPass) {
      surfer.MapBorderManual = false;
      result.MapAutoBorderRechecked = true;
    } else {
      if (!ReadDouble(page.MinLat, kSurferMinLat, surfer.MinLat, error) ||
          !ReadDouble(page.MaxLat, kSurferMaxLat, surfer.MaxLat, error) ||
          !ReadDouble(page.MinLong, kSurferMinLong, surfer.MinLong, error) ||
          !ReadDouble(page.MaxLong, kSurferMaxLong, surfer.MaxLong, error))
        return result;
      if (surfer.MinLat > surfer.MaxLat) std::swap(surfer.MinLat, surfer.MaxLat);
      if (surfer.MinLong > surfer.MaxLong) std::swap(surfer.MinLong, surfer.MaxLong);
      if (surfer.MinLat == surfer.MaxLat || surfer.MinLong == surfer.MaxLong) surfer.MapBorderManual = false;
    }
  }

  surfer.BlankFile = page.BlankFile;
  surfer.UserBlankFile = !page.BlankAuto && !surfer.BlankFile.empty();
  return result;
}

void NormalizeBounds(double& minimum, double& maximum) {
  if (minimum == maximum) maximum += 0.1;
  if (maximum < minimum) std::swap(minimum, maximum);
}

void SetCruisesMerged(TZarnikContext& context, bool merged) {
  if (context.ProgramState.FCruisesMerged == merged) return;
  context.ProgramState.FCruisesMerged = merged;
  for (size_t i = 0; i < context.Cruises.size(); ++i) {
    TCruiseItem& cruise = context.Cruises[i];
    cruise.StationsView = merged ? svCircle : static_cast<TStationsView>(i % 4);
    cruise.StationsColor = DataSetColor(merged ? 0 : static_cast<int>(i));
  }
}

void ApplyNumberShow(TZarnikContext& context, bool allStations, TNumberShowType placement) {
  if (allStations) {
    context.ProgramState.NumberShowType = placement;
    for (TCast& cast : context.CastSet.Casts) cast.NumberShow = placement;
  } else if (context.CurrentCastIndex >= 0 &&
             static_cast<size_t>(context.CurrentCastIndex) < context.CastSet.Casts.size()) {
    context.CastSet.Casts[static_cast<size_t>(context.CurrentCastIndex)].NumberShow = placement;
  }
}

std::optional<TNumberShowType> NumberShowShown(const TZarnikContext& context, bool allStations) {
  if (allStations) return context.ProgramState.NumberShowType;
  if (context.CurrentCastIndex >= 0 && static_cast<size_t>(context.CurrentCastIndex) < context.CastSet.Casts.size())
    return context.CastSet.Casts[static_cast<size_t>(context.CurrentCastIndex)].NumberShow;
  return std::nullopt;
}

TSchemeApplyResult ApplySchemePage(TZarnikContext& context, const TSchemePage& page) {
  TSchemeApplyResult result;
  if (page.Selected < 0 || static_cast<size_t>(page.Selected) >= context.Cruises.size()) return result;
  result.Applied = true;
  TCruiseItem& cruise = context.Cruises[static_cast<size_t>(page.Selected)];
  cruise.StationsView = page.StationsView;
  cruise.StationsColor = page.StationsColor;
  if (!ReadInteger(page.Size, kSize, 1, 9, cruise.CastRazmer, result.Error)) return result;
  TProgramState& state = context.ProgramState;
  state.DrawSpeed = page.DrawSpeed;
  state.FNumbersMarkedOnly = page.NumbersMarkedOnly;
  ApplyNumberShow(context, page.AllNumbers, page.NumberShow);
  context.CastSymbolSize = context.Cruises.front().CastRazmer * 3;
  SetCruisesMerged(context, !page.SeparateCruises);
  if (state.FSchemeBoundsEdited) {
    TLimits limits;
    if (!ReadDouble(page.MinLat, kMinLat, limits.MinLat, result.Error) ||
        !ReadDouble(page.MaxLat, kMaxLat, limits.MaxLat, result.Error) ||
        !ReadDouble(page.MinLon, kMinLon, limits.MinLon, result.Error) ||
        !ReadDouble(page.MaxLon, kMaxLon, limits.MaxLon, result.Error))
      return result;
    NormalizeBounds(limits.MinLat, limits.MaxLat);
    NormalizeBounds(limits.MinLon, limits.MaxLon);
    result.Limits = limits;
  }
  state.DistType = page.DistType;
  return result;
}

namespace {
// Longitude change that keeps the shape of the map: a latitude change `e` seen at the
// cosine of the new mid-latitude, stretched by the paint box's aspect.
double LongitudeStep(double e, double minLat, double maxLat, int width, int height) {
  const double m = std::cos(std::numbers::pi * (minLat / 2 + maxLat / 2) / 180);
  const double aspect = height > 0 && width > 0 ? double(width) / height : 1.0;
  if (std::fabs(m) < 1e-12) return e == 0 ? 0 : 360;
  return (e / m) * aspect;
}
}  // namespace

TLimits WidenLimits(const TLimits& limits, int width, int height) {
  TLimits wide = limits;
  const double e = (limits.MaxLat - limits.MinLat) / 3;
  wide.MinLat = std::max(limits.MinLat - e, -90.0);
  wide.MaxLat = std::min(limits.MaxLat + e, 90.0);
  const double g = LongitudeStep(e, wide.MinLat, wide.MaxLat, width, height);
  wide.MinLon = std::max(limits.MinLon - g, -180.0);
  wide.MaxLon = std::min(limits.MaxLon + g, 180.0);
  return wide;
}

std::optional<TLimits> NarrowLimits(const TLimits& limits, int width, int height) {
  TLimits narrow = limits;
  const double e = (limits.MaxLat - limits.MinLat) / 5;
  narrow.MinLat = limits.MinLat + e;
  narrow.MaxLat = limits.MaxLat - e;
  const double g = LongitudeStep(e, narrow.MinLat, narrow.MaxLat, width, height);
  narrow.MinLon = limits.MinLon + g;
  narrow.MaxLon = limits.MaxLon - g;
  if (!(narrow.MinLat < narrow.MaxLat && narrow.MinLon < narrow.MaxLon)) return std::nullopt;
  return narrow;
}

bool DeleteDataSet(TZarnikContext& context, int selected) {
  if (selected < 0 || static_cast<size_t>(selected) >= context.Cruises.size() || context.Cruises.size() <= 1)
    return false;
  context.Cruises.erase(context.Cruises.begin() + selected);
  // The chosen stations files follow the data sets by index.
  if (static_cast<size_t>(selected) < context.ChosenStationsFiles.size())
    context.ChosenStationsFiles.erase(context.ChosenStationsFiles.begin() + selected);
  return true;
}

TSpacingUpdate MapDegreesTyped(const std::string& text, double cosine) {
  TSpacingUpdate update;
  if (EmptyOrBlankLed(text)) {
    update.AutoChecked = true;
    update.Miles = "";
    if (!text.empty()) update.Degrees = "";
    return update;
  }
  const auto degrees = ParseDouble(text);
  if (!degrees) return update;
  update.AutoChecked = false;
  update.Black = true;
  update.Miles = FormatGeneral(*degrees * 60 * EffectiveCosine(cosine));
  return update;
}

TSpacingUpdate MapMilesTyped(const std::string& text, double cosine) {
  TSpacingUpdate update;
  if (EmptyOrBlankLed(text)) {
    update.AutoChecked = true;
    update.Degrees = "";
    if (!text.empty()) update.Miles = "";
    return update;
  }
  const auto miles = ParseDouble(text);
  if (!miles) return update;
  update.AutoChecked = false;
  update.Black = true;
  update.Degrees = FormatGeneral(*miles / EffectiveCosine(cosine) / 60);
  return update;
}

TSectionSpan SectionSpanOf(const TProgramState& state, double cosine) {
  TSectionSpan span;
  span.Kind = state.FSectionKind;
  const bool alongLongitude = span.Kind == 0 || (span.Kind == 2 && state.FEastWest);
  const bool alongLatitude = span.Kind == 1 || (span.Kind == 2 && !state.FEastWest);
  if (alongLongitude) {
    span.Span = state.FSelMaxLon - state.FSelMinLon;
    span.Factor = 60 * EffectiveCosine(cosine);
  } else if (alongLatitude) {
    span.Span = state.FSelMaxLat - state.FSelMinLat;
    span.Factor = 60;
  }
  return span;
}

namespace {
bool Converts(const TSectionSpan& span) { return span.Kind >= 0 && span.Kind <= 2; }
}  // namespace

TSpacingUpdate SectionNodesTyped(const std::string& text, const TSectionSpan& span) {
  TSpacingUpdate update;
  if (EmptyOrBlankLed(text)) {
    update.AutoChecked = true;
    update.Degrees = "";
    update.Miles = "";
    return update;
  }
  const auto value = ParseDouble(text);
  if (!value) return update;
  const long long nodes = RoundHalfEvenToInt(*value);
  update.AutoChecked = nodes < 2;
  if (nodes < 2) {
    update.Degrees = "";
    update.Miles = "";
    return update;
  }
  update.Black = true;
  if (Converts(span)) {
    update.Degrees = FormatGeneral(span.Span / double(nodes - 1));
    update.Miles = FormatGeneral(span.Span * span.Factor / double(nodes - 1));
  } else if (span.Kind == 4) {
    update.Degrees = "";
    update.Miles = "";
  }
  return update;
}

namespace {
// Degrees and miles edits mirror each other: `perDegree` turns the typed value into degrees.
TSpacingUpdate SectionSpacingTyped(const std::string& text, const TSectionSpan& span, bool miles) {
  TSpacingUpdate update;
  if (span.Kind == 4) return update;
  if (EmptyOrBlankLed(text)) {
    update.AutoChecked = true;
    update.Nodes = "";
    (miles ? update.Degrees : update.Miles) = "";
    return update;
  }
  const auto value = ParseDouble(text);
  if (!value) return update;
  update.AutoChecked = *value == 0;
  update.Black = *value != 0;
  if (*value == 0) {
    update.Nodes = "";
    (miles ? update.Degrees : update.Miles) = "";
  } else if (Converts(span)) {
    const double degrees = miles ? *value / span.Factor : *value;
    update.Nodes = FormatInteger(RoundHalfEvenToInt(span.Span / degrees) + 1);
    if (miles)
      update.Degrees = FormatGeneral(degrees);
    else
      update.Miles = FormatGeneral(*value * span.Factor);
  }
  return update;
}
}  // namespace

TSpacingUpdate SectionDegreesTyped(const std::string& text, const TSectionSpan& span) {
  return SectionSpacingTyped(text, span, false);
}

TSpacingUpdate SectionMilesTyped(const std::string& text, const TSectionSpan& span) {
  return SectionSpacingTyped(text, span, true);
}

TSpacingUpdate SectionZTyped(const std::string& text) {
  TSpacingUpdate update;
  if (EmptyOrBlankLed(text)) {
    update.AutoChecked = true;
    if (!text.empty()) update.Degrees = "";
    return update;
  }
  const auto value = ParseDouble(text);
  if (!value) return update;
  update.AutoChecked = *value == 0;
  update.Black = true;
  return update;
}

std::optional<std::string> KnownInterMethod(const std::string& text) {
  for (const char* method : kInterMethods) {
    const std::string name = method;
    if (name.size() == text.size() && std::equal(name.begin(), name.end(), text.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        }))
      return name;
  }
  return std::nullopt;
}

TInterMethodResult ApplyInterMethod(TSurferState& surfer, const TInterMethodPage& page) {
  TInterMethodResult result;
  for (const std::string* text : {&page.SmoothPassMap, &page.SmoothPassSect, &page.SearchRadXMap,
                                  &page.SearchRadYMap, &page.SearchRadXSect, &page.SearchRadYSect,
                                  &page.BlankDistanceMap})
    if (EmptyOrBlank(*text)) return result;

  const auto methodMap = KnownInterMethod(page.MethodMap);
  if (!methodMap) {
    result.Error = TFieldError{"Метод интерполяции (карты)", "Maps, interpolation method", page.MethodMap};
    return result;
  }
  const auto methodSect = KnownInterMethod(page.MethodSect);
  if (!methodSect) {
    result.Error = TFieldError{"Метод интерполяции (разрезы)", "Transects, interpolation method", page.MethodSect};
    return result;
  }

  result.Applied = true;
  std::optional<TFieldError>& error = result.Error;
  if (!ReadInteger(page.SmoothPassMap, {"Карты, число проходов сглаживания", "Maps, number of smoothing passes"}, 0,
                   1000, surfer.SmoothPassMap, error) ||
      !ReadInteger(page.SmoothPassSect,
                   {"Разрезы, число проходов сглаживания", "Transects, number of smoothing passes"}, 0, 1000,
                   surfer.SmoothPassSect, error) ||
      !ReadDouble(page.SearchRadXMap, {"Карты, радиус поиска X", "Maps, search radius X"}, surfer.SearchRadXMap,
                  error) ||
      !ReadDouble(page.SearchRadYMap, {"Карты, радиус поиска Y", "Maps, search radius Y"}, surfer.SearchRadYMap,
                  error) ||
      !ReadDouble(page.SearchRadXSect, {"Разрезы, радиус поиска X", "Transects, search radius X"},
                  surfer.SearchRadXSect, error) ||
      !ReadDouble(page.SearchRadYSect, {"Разрезы, радиус поиска Y", "Transects, search radius Y"},
                  surfer.SearchRadYSect, error))
    return result;
  double blankDistance = 0;
  if (!ReadDouble(page.BlankDistanceMap,
                  {"Карты, расстояние бланкирования от станций", "Maps, blanking distance from stations"},
                  blankDistance, error))
    return result;
  if (blankDistance < 0 || blankDistance > 360) {
    error = TFieldError{"Карты, расстояние бланкирования от станций (0..360)",
                        "Maps, blanking distance from stations (0..360)", page.BlankDistanceMap};
    return result;
  }
  surfer.BlankDistanceMap = blankDistance;
  surfer.KrigStdDevMap = page.KrigStdDevMap;
  surfer.SearchEnableMap = surfer.SearchRadXMap > 0 && surfer.SearchRadYMap > 0;
  surfer.SearchEnableSect = surfer.SearchRadXSect > 0 && surfer.SearchRadYSect > 0;
  surfer.InterMethodMap = *methodMap;
  surfer.InterMethodSect = *methodSect;
  return result;
}

}  // namespace zarnik
