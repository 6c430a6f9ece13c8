#include "PropertyTables.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "common/NumberFormat.h"
#include "common/Paths.h"
#include "common/UserInterfacePort.h"
#include "model/EnumNames.h"
#include "model/PropertyFile.h"

namespace zarnik {

namespace {

using Result = TPropertyReadResult;

// What a number of a setting can mean: the limits are part of the descriptor, so the message
// can say them.
struct TRange {
  double Minimum;
  double Maximum;
};

template <typename Object, typename Field>
TPropertyDescriptor<Object> Integer(std::string_view name, Field Object::*field, TRange range) {
  return {name, [field](const Object& o) { return FormatInteger(static_cast<long long>(o.*field)); },
          [field, range](Object& o, std::string_view text) {
            const auto value = ParseInteger(text);
            if (!value) return Result::Unreadable;
            if (static_cast<double>(*value) < range.Minimum || static_cast<double>(*value) > range.Maximum ||
                *value < std::numeric_limits<Field>::min() || *value > std::numeric_limits<Field>::max()) {
              return Result::OutOfRange;
            }
            o.*field = static_cast<Field>(*value);
            return Result::Read;
          },
          range.Minimum, range.Maximum};
}

template <typename Object>
TPropertyDescriptor<Object> Float(std::string_view name, double Object::*field, TRange range) {
  return {name, [field](const Object& o) { return FormatGeneral(o.*field); },
          [field, range](Object& o, std::string_view text) {
            const auto value = ParseDouble(text);
            if (!value) return Result::Unreadable;
            if (!std::isfinite(*value) || *value < range.Minimum || *value > range.Maximum) return Result::OutOfRange;
            o.*field = *value;
            return Result::Read;
          },
          range.Minimum, range.Maximum};
}

// A work file lives in the work directory: its name has no folder part.
template <typename Object>
TPropertyDescriptor<Object> PlainFileName(std::string_view name, std::string Object::*field) {
  return {name, [field](const Object& o) { return o.*field; },
          [field](Object& o, std::string_view text) {
            if (!IsPlainFileName(text)) return Result::NotPlainName;
            o.*field = std::string(text);
            return Result::Read;
          }};
}

// The blanking outline is read, never written: a plain name in the work directory, or the
// full name of a BLN file as the file dialog gives it, but never a way up a folder tree.
template <typename Object>
TPropertyDescriptor<Object> BlankingFileName(std::string_view name, std::string Object::*field) {
  return {name, [field](const Object& o) { return o.*field; },
          [field](Object& o, std::string_view text) {
            if (!text.empty() && !IsPlainFileName(text) && !IsAbsoluteFileNameWithoutParent(text)) {
              return Result::NotPlainName;
            }
            o.*field = std::string(text);
            return Result::Read;
          }};
}

template <typename Object>
TPropertyDescriptor<Object> String(std::string_view name, std::string Object::*field) {
  return {name, [field](const Object& o) { return o.*field; },
          [field](Object& o, std::string_view text) {
            o.*field = std::string(text);
            return Result::Read;
          }};
}

template <typename Object, typename Field>
TPropertyDescriptor<Object> Enumeration(std::string_view name, Field Object::*field,
                                        std::span<const std::string_view> (*names)()) {
  return {name,
          [field, names](const Object& o) {
            const size_t ordinal = static_cast<size_t>(o.*field);
            return ordinal < names().size() ? std::string(names()[ordinal]) : FormatInteger(static_cast<long long>(ordinal));
          },
          [field, names](Object& o, std::string_view text) {
            const auto ordinal = OrdinalOf(names(), text);
            if (!ordinal) return Result::NotAMember;
            o.*field = static_cast<Field>(*ordinal);
            return Result::Read;
          }};
}

template <typename Object>
TPropertyDescriptor<Object> Boolean(std::string_view name, bool Object::*field) {
  return {name, [field](const Object& o) { return std::string(BooleanNames()[o.*field ? 1 : 0]); },
          [field](Object& o, std::string_view text) {
            const auto ordinal = OrdinalOf(BooleanNames(), text);
            if (!ordinal) return Result::NotAMember;
            o.*field = *ordinal == 1;
            return Result::Read;
          }};
}

template <typename Object>
TPropertyDescriptor<Object> Colour(std::string_view name, TColor Object::*field) {
  return {name, [field](const Object& o) { return ColorToString(o.*field); },
          [field](Object& o, std::string_view text) {
            const auto color = StringToColor(text);
            if (!color) return Result::Unreadable;
            o.*field = *color;
            return Result::Read;
          }};
}

template <typename Object>
const TPropertyDescriptor<Object>* FindProperty(const TPropertyTable<Object>& table, std::string_view name) {
  for (const auto& property : table) {
    if (property.Name == name) return &property;
  }
  return nullptr;
}

// Column 0 reads nothing; the settings dialog offers columns up to 255, and so does the
// additional columns file.
constexpr TRange kColumn{0, kMostColumns};
constexpr TRange kSmoothPasses{0, 1000};
constexpr TRange kGridNodes{0, 100000};
constexpr TRange kSearchRadius{0, std::numeric_limits<double>::max()};  // any reach, never negative
constexpr TRange kLongitude{-360, 360};
constexpr TRange kLatitude{-90, 90};

}  // namespace

const TPropertyTable<TProgramState>& ProgramStateProperties() {
  using P = TProgramState;
  static const TPropertyTable<P> table = {
      Boolean("RussianUse", &P::RussianUse),
      Boolean("StationsOnly", &P::StationsOnly),
      Enumeration("NumberShowType", &P::NumberShowType, NumberShowTypeNames),
      Enumeration("StreamDataType", &P::StreamDataType, StreamDataTypeNames),
      Integer("Zcol", &P::Zcol, kColumn),
      Integer("Tcol", &P::Tcol, kColumn),
      Integer("Scol", &P::Scol, kColumn),
      Integer("Stream1col", &P::Stream1col, kColumn),
      Integer("Stream2col", &P::Stream2col, kColumn),
      Enumeration("DistType", &P::DistType, DistTypeNames),
      Boolean("DrawSpeed", &P::DrawSpeed),
      Enumeration("InterType", &P::InterType, InterTypeNames),
      // 0 is the start value, which a session saved before any step was chosen writes back;
      // a step too fine for a profile is reported when the profile is prepared.
      Float("InterStep", &P::InterStep, {0, 100000}),
      Boolean("RMSshow", &P::RMSshow),
      Boolean("MinMaxShow", &P::MinMaxShow),
      Integer("SmoothPoints", &P::SmoothPoints, {-1000000, 1000000}),
      Enumeration("VarMode", &P::VarMode, VarModeNames),
      Integer("NumberOfCruises", &P::NumberOfCruises, {0, kMostDataSets}),
  };
  return table;
}

const TPropertyTable<TSurferState>& SurferStateProperties() {
  using S = TSurferState;
  static const TPropertyTable<S> table = {
      String("DirName", &S::DirName),
      PlainFileName("WorkDatName", &S::WorkDatName),
      PlainFileName("WorkGridName", &S::WorkGridName),
      BlankingFileName("BlankFile", &S::BlankFile),
      String("InterMethodMap", &S::InterMethodMap),
      String("InterMethodSect", &S::InterMethodSect),
      Boolean("UserBlankFile", &S::UserBlankFile),
      Boolean("XGridManualSect", &S::XGridManualSect),
      Boolean("ZGridManualSect", &S::ZGridManualSect),
      Boolean("XGridManualMap", &S::XGridManualMap),
      Boolean("YGridManualMap", &S::YGridManualMap),
      Boolean("VectorBlack", &S::VectorBlack),
      Boolean("HideNumberStations", &S::HideNumberStations),
      Integer("SmoothPassMap", &S::SmoothPassMap, kSmoothPasses),
      Integer("SmoothPassSect", &S::SmoothPassSect, kSmoothPasses),
      Integer("XGridMap", &S::XGridMap, kGridNodes),
      Integer("YGridMap", &S::YGridMap, kGridNodes),
      Integer("XGridSect", &S::XGridSect, {0, 1000}),
      Integer("ZGridSect", &S::ZGridSect, kGridNodes),
      Float("XDistDegreeMap", &S::XDistDegreeMap, {0, 360}),
      Float("YDistDegreeMap", &S::YDistDegreeMap, {0, 180}),
      Float("ZDistSect", &S::ZDistSect, {0, 12000}),
      Boolean("SearchEnableMap", &S::SearchEnableMap),
      Boolean("SearchEnableSect", &S::SearchEnableSect),
      Float("SearchRadXMap", &S::SearchRadXMap, kSearchRadius),
      Float("SearchRadYMap", &S::SearchRadYMap, kSearchRadius),
      Boolean("KrigStdDevMap", &S::KrigStdDevMap),
      Float("BlankDistanceMap", &S::BlankDistanceMap, {0, 360}),
      Float("SearchRadXSect", &S::SearchRadXSect, kSearchRadius),
      Float("SearchRadYSect", &S::SearchRadYSect, kSearchRadius),
      Boolean("MapBorderManual", &S::MapBorderManual),
      Float("MinLong", &S::MinLong, kLongitude),
      Float("MaxLong", &S::MaxLong, kLongitude),
      Float("MinLat", &S::MinLat, kLatitude),
      Float("MaxLat", &S::MaxLat, kLatitude),
  };
  return table;
}

const TPropertyTable<TCruiseItem>& CruiseItemProperties() {
  using C = TCruiseItem;
  static const TPropertyTable<C> table = {
      String("CruiseName", &C::DirName),  // the same storage as DirName
      String("DirName", &C::DirName),
      String("StationsName", &C::StationsName),
      String("DataExt", &C::DataExt),
      String("ZondSeparator", &C::ZondSeparator),
      Integer("AbsenceCode", &C::AbsenceCode, {-2147483648.0, 2147483647.0}),
      Enumeration("StationsView", &C::StationsView, StationsViewNames),
      Enumeration("CoordView", &C::CoordView, CoordViewNames),
      Enumeration("DateView", &C::DateView, DateViewNames),
      Colour("StationsColor", &C::StationsColor),
      Boolean("StationsDepth", &C::StationsDepth),
      Boolean("ZondDepth", &C::ZondDepth),
      Boolean("ZondDisabled", &C::ZondDisabled),
      Boolean("FirstZondDataName", &C::FirstZondDataName),
      Integer("CastRazmer", &C::CastRazmer, {1, 9}),
      Integer("NRowOmitted", &C::NRowOmitted, {0, 255}),
      Integer("ZColumn", &C::ZColumn, {1, kMostColumns}),
      Integer("TColumn", &C::TColumn, {1, kMostColumns}),
      Integer("SColumn", &C::SColumn, {1, kMostColumns}),
      Boolean("TDisabled", &C::TDisabled),
      Boolean("SDisabled", &C::SDisabled),
  };
  return table;
}

const std::vector<std::string_view>& ProgramStateKeys() {
  static const std::vector<std::string_view> keys = {
      "RussianUse", "StationsOnly", "NumberShowType", "StreamDataType", "Zcol",         "Tcol",
      "Scol",       "Stream1col",   "Stream2col",     "DistType",       "DrawSpeed",    "InterType",
      "InterStep",  "RMSshow",      "MinMaxShow",     "SmoothPoints",   "VarMode",      "NumberOfCruises"};
  return keys;
}

const std::vector<std::string_view>& SurferStateKeys() {
  static const std::vector<std::string_view> keys = {
      "DirName",         "WorkDatName",     "BlankFile",      "InterMethodMap", "InterMethodSect",
      "UserBlankFile",   "XGridManualSect", "ZGridManualSect", "XGridManualMap", "YGridManualMap",
      "VectorBlack",     "HideNumberStations", "SmoothPassMap", "SmoothPassSect", "XGridSect",
      "ZDistSect",       "XDistDegreeMap",  "YDistDegreeMap", "SearchEnableMap", "SearchEnableSect",
      "SearchRadXMap",   "SearchRadYMap",   "SearchRadXSect", "SearchRadYSect", "MapBorderManual",
      "MinLong",         "MaxLong",         "MinLat",         "MaxLat",         "KrigStdDevMap",
      "BlankDistanceMap"};
  return keys;
}

const std::vector<std::string_view>& CruiseItemKeys() {
  static const std::vector<std::string_view> keys = {
      "DirName",       "StationsName", "DataExt",   "ZondSeparator", "AbsenceCode",       "StationsView",
      "CoordView",     "DateView",     "StationsColor", "StationsDepth", "ZondDepth",     "ZondDisabled",
      "FirstZondDataName", "NRowOmitted", "CastRazmer", "ZColumn",     "TColumn",           "SColumn",
      "TDisabled",     "SDisabled"};
  return keys;
}

std::string PropertyKey(std::string_view prefix, std::string_view name) {
  if (prefix.empty()) return std::string(name);
  std::string key(prefix);
  if (key.back() != '.') key += '.';
  return key + std::string(name);
}

std::string DataErrorText(const std::string& fileName, const std::string& section, const std::string& key,
                          const std::string& value) {
  return "ZarnikWin\n\n ***** DATA ERROR ***** \nFile: " + fileName + "\nSection: " + section + "\nKey: " + key +
         "\nValue: " + value;
}

template <typename Object>
void WriteProperties(TPropertyFile& file, std::string_view section, std::string_view prefix, const Object& object,
                     const TPropertyTable<Object>& table, const std::vector<std::string_view>& names) {
  for (std::string_view name : names) {
    if (const auto* property = FindProperty(table, name)) {
      file.Set(section, PropertyKey(prefix, name), property->Write(object));
    }
  }
}

template <typename Object>
void ReadProperties(const TPropertyFile& file, std::string_view section, std::string_view prefix, Object& object,
                    const TPropertyTable<Object>& table, const std::vector<std::string_view>& names,
                    const TDataErrorSink& sink) {
  for (std::string_view name : names) {
    const auto* property = FindProperty(table, name);
    if (!property) continue;
    const std::string key = PropertyKey(prefix, name);
    const auto value = file.Get(section, key);
    if (!value) continue;
    const Result result = property->Read(object, *value);
    if (!sink.Port) continue;
    const std::string text = DataErrorText(sink.FileName, std::string(section), key, *value);
    if (result == Result::NotAMember) {
      sink.Port->ShowMessage(text, "Warning", MessageKind::Warning);
    } else if (result == Result::OutOfRange) {
      const std::string range = FormatGeneral(property->Minimum) + " .. " + FormatGeneral(property->Maximum);
      sink.Port->ShowMessage(text + "\n" + (sink.Russian ? "Допустимые значения: " : "Allowed values: ") + range,
                             "Warning", MessageKind::Warning);
    } else if (result == Result::NotPlainName) {
      sink.Port->ShowMessage(text + "\n" +
                                 (sink.Russian ? "Имя рабочего файла не может содержать папку или \"..\""
                                               : "A work file name cannot contain a folder or \"..\""),
                             "Warning", MessageKind::Warning);
    }
  }
}

template void WriteProperties(TPropertyFile&, std::string_view, std::string_view, const TProgramState&,
                              const TPropertyTable<TProgramState>&, const std::vector<std::string_view>&);
template void WriteProperties(TPropertyFile&, std::string_view, std::string_view, const TSurferState&,
                              const TPropertyTable<TSurferState>&, const std::vector<std::string_view>&);
template void WriteProperties(TPropertyFile&, std::string_view, std::string_view, const TCruiseItem&,
                              const TPropertyTable<TCruiseItem>&, const std::vector<std::string_view>&);
template void ReadProperties(const TPropertyFile&, std::string_view, std::string_view, TProgramState&,
                             const TPropertyTable<TProgramState>&, const std::vector<std::string_view>&,
                             const TDataErrorSink&);
template void ReadProperties(const TPropertyFile&, std::string_view, std::string_view, TSurferState&,
                             const TPropertyTable<TSurferState>&, const std::vector<std::string_view>&,
                             const TDataErrorSink&);
template void ReadProperties(const TPropertyFile&, std::string_view, std::string_view, TCruiseItem&,
                             const TPropertyTable<TCruiseItem>&, const std::vector<std::string_view>&,
                             const TDataErrorSink&);

}  // namespace zarnik
