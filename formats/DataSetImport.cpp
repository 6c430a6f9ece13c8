#include "DataSetImport.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "common/NumberFormat.h"
#include "common/Paths.h"
#include "common/TemporaryFile.h"
#include "common/TextFile.h"
#include "common/UserInterfacePort.h"
#include "formats/ReaderText.h"
#include "model/DayCount.h"
#include "model/Settings.h"
#include "model/ZarnikContext.h"

namespace zarnik {

namespace {

constexpr int kAbsence = -88;

// The chemical variables of the program's "hydrology and chemistry" category, in the columns
// that category gives them (4 onwards), with the exchange code that fills each.
struct ChemicalColumn {
  const char* Variable;
  const char* Code;
  const char* FallbackCode;  // used at a level where the code has no good value
};
const ChemicalColumn kChemical[] = {
    {"O2", "Oxygen", "CTDOxy"}, {"pH", "pH", ""},          {"Alk", "Alkalinity", ""}, {"PO4", "Phosphate", ""},
    {"Total_P", "", ""},        {"SiO3", "Silicate", ""},  {"Si", "", ""},            {"NO2", "Nitrite", ""},
    {"NO3", "Nitrate", ""},     {"NO2_NO3", "NO2_NO3", ""}, {"Total_N", "", ""},      {"NH4", "Ammonium", ""},
    {"H2S", "", ""}};
constexpr int kFirstChemicalColumn = 4;

bool GoodFlag(int flag) { return flag == efNone || flag == efGood || flag == efMeanOfReplicates || flag == 7; }

const TExchangeParameter* FindCode(const TExchangeCast& cast, const std::string& code) {
  if (code.empty()) return nullptr;
  for (const auto& parameter : cast.Parameters) {
    if (parameter.Code == code) return &parameter;
  }
  return nullptr;
}

// The level's value when the file gave one and did not flag it as doubtful.
std::optional<double> GoodValue(const TExchangeParameter* parameter, size_t level, long long& flaggedOut) {
  if (!parameter || level >= parameter->Values.size()) return std::nullopt;
  const double value = parameter->Values[level];
  if (std::isnan(value)) return std::nullopt;
  if (!GoodFlag(parameter->FlagAt(level))) {
    ++flaggedOut;
    return std::nullopt;
  }
  return value;
}

// A name that is one field of a blank-separated line and a plain file name.
std::string FileSafe(const std::string& text, const char* empty) {
  std::string out;
  for (unsigned char c : text) {
    const bool unsafe = c <= ' ' || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' ||
                        c == '<' || c == '>' || c == '|' || c == 0x7F;
    out += unsafe ? '_' : static_cast<char>(c);
  }
  if (out.empty() || out == "." || out == "..") out = empty;
  return out;
}

std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// A value that a single-precision variable gave (most netCDF profile files) is written as the
// file means it: the float 16.5035 widens to the double 16.5034999847412..., and its shortest
// single-precision text is what the file said. Any other value keeps the general number form.
std::string ValueText(double value) {
  const float single = static_cast<float>(value);
  if (std::isfinite(value) && static_cast<double>(single) == value) {
    char text[32];
    const auto [end, status] = std::to_chars(text, text + sizeof text, single, std::chars_format::fixed);
    const std::string shortest(text, status == std::errc() ? end : text);
    // Only where it is the shorter text: a double that merely happens to be a float (10.25,
    // 3) reads the same either way.
    const std::string general = FormatGeneral(value);
    if (!shortest.empty() && shortest.size() < general.size()) return shortest;
    return general;
  }
  return FormatGeneral(value);
}

std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

struct CruiseFolder {
  std::string Name;  // folder name
  std::vector<const TExchangeCast*> Casts;
  std::vector<std::string> ExtraCodes;  // columns after the chemical ones
  bool Chemistry = false;
};

}  // namespace

bool WriteExchangeDataSets(const std::string& directory, const std::vector<TExchangeCast>& casts,
                           TImportResult& result, TFormatError& error, bool russian) {
  namespace fs = std::filesystem;
  auto fail = [&](const std::string& file, const std::string& english, const std::string& inRussian) {
    return Fail(error, file, 0, english, inRussian);
  };
  if (casts.empty()) return fail(directory, "no cast to write", "нет станций для записи");
  std::error_code code;
  if (fs::exists(directory, code)) {
    if (!fs::is_directory(directory, code) || !fs::is_empty(directory, code)) {
      return fail(directory, "exists and is not an empty folder; choose a new folder for the data set",
                  "уже существует и не является пустой папкой; выберите новую папку для набора данных");
    }
  }
  const std::string target = fs::absolute(directory, code).lexically_normal().string();
  std::string built, why;
  if (!CreateDirectoryBeside(target, built, &why)) {
    return fail(directory, "cannot be created (" + why + ")", "не удаётся создать (" + why + ")");
  }
  auto discard = [&] {
    std::error_code ignored;
    fs::remove_all(built, ignored);
  };

  // Folders by cruise, in the order the cruises come.
  std::vector<CruiseFolder> folders;
  std::map<std::string, size_t> folderOf;
  std::set<std::string> folderNames;
  for (const TExchangeCast& cast : casts) {
    auto [it, added] = folderOf.emplace(cast.Cruise, folders.size());
    if (added) {
      std::string name = FileSafe(cast.Cruise, "cruise");
      for (int n = 2; folderNames.count(Lower(name)); ++n) name = FileSafe(cast.Cruise, "cruise") + "_" + std::to_string(n);
      folderNames.insert(Lower(name));
      folders.push_back({name, {}, {}, false});
    }
    folders[it->second].Casts.push_back(&cast);
  }
  long long flaggedOut = 0, fallbacks = 0, repeatedDepths = 0;
  TZarnikContext context;
  RecordingPort port;
  context.Port = &port;
  context.ProgramState.FDataSource = dsDirectory;
  bool anyChemistry = false;

  for (CruiseFolder& folder : folders) {
    for (const TExchangeCast* cast : folder.Casts) {
      for (const TExchangeParameter& parameter : cast->Parameters) {
        const std::string& c = parameter.Code;
        if (c == "Temp" || c == "PSal") continue;
        const bool chemical = std::any_of(std::begin(kChemical), std::end(kChemical),
                                          [&](const ChemicalColumn& column) { return c == column.Code; });
        if (chemical) {
          folder.Chemistry = true;
        } else if (std::find(folder.ExtraCodes.begin(), folder.ExtraCodes.end(), c) == folder.ExtraCodes.end()) {
          folder.ExtraCodes.push_back(c);
        }
      }
    }
    anyChemistry = anyChemistry || folder.Chemistry;
  }

  for (const CruiseFolder& folder : folders) {
    const std::string builtFolder = JoinPath(built, folder.Name);
    const std::string finalFolder = JoinPath(target, folder.Name);
    fs::create_directory(builtFolder, code);
    if (code) {
      discard();
      return fail(builtFolder, "cannot be created (" + code.message() + ")", "не удаётся создать (" + code.message() + ")");
    }
    std::string header = "Depth Temp PSal";
    for (const ChemicalColumn& column : kChemical) header += std::string(" ") + column.Variable;
    for (const std::string& extra : folder.ExtraCodes) header += " " + extra;

    TextFileWriter stations;
    std::set<std::string> stems;
    for (const TExchangeCast* cast : folder.Casts) {
      std::string name = FileSafe(cast->Station, "station");
      const std::string castNumber = std::to_string(cast->CastNumber);
      // The cast data file is the station's name, with "-cast" unless the cast is the first.
      auto stemOf = [&](const std::string& n) { return castNumber == "1" ? n : n + "-" + castNumber; };
      const std::string base = name;
      for (int n = 2; stems.count(Lower(stemOf(name))); ++n) name = base + "_" + std::to_string(n);
      stems.insert(Lower(stemOf(name)));

      TextFileWriter data;
      data.Line(header);
      const TExchangeParameter* temperature = FindCode(*cast, "Temp");
      const TExchangeParameter* salinity = FindCode(*cast, "PSal");
      const TExchangeParameter* ctdSalinity = FindCode(*cast, "CTDSal");
      std::string previousDepth;
      double lastDepth = 0;
      std::string line;
      for (size_t level = 0; level < cast->Depth.size(); ++level) {
        const std::string depthText = FormatFixed(cast->Depth[level], 0, 3);
        if (depthText == previousDepth) {
          ++repeatedDepths;
          continue;
        }
        previousDepth = depthText;
        line = depthText;
        bool anyValue = false;
        auto put = [&](std::optional<double> value) {
          line += ' ';
          if (value) {
            line += ValueText(*value);
            anyValue = true;
          } else {
            line += std::to_string(kAbsence);
          }
        };
        put(GoodValue(temperature, level, flaggedOut));
        auto salinityValue = GoodValue(salinity, level, flaggedOut);
        if (!salinityValue && ctdSalinity) {
          long long ignored = 0;
          salinityValue = GoodValue(ctdSalinity, level, ignored);
          if (salinityValue && salinity) ++fallbacks;
        }
        put(salinityValue);
        for (const ChemicalColumn& column : kChemical) {
          auto value = GoodValue(FindCode(*cast, column.Code), level, flaggedOut);
          if (!value && *column.FallbackCode) {
            long long ignored = 0;
            value = GoodValue(FindCode(*cast, column.FallbackCode), level, ignored);
            if (value && FindCode(*cast, column.Code)) ++fallbacks;
          }
          put(value);
        }
        for (const std::string& extra : folder.ExtraCodes) put(GoodValue(FindCode(*cast, extra), level, flaggedOut));
        if (!anyValue) continue;
        data.Line(line);
        lastDepth = cast->Depth[level];
        ++result.Levels;
      }
      const std::string stem = stemOf(name);
      if (!data.Commit(JoinPath(builtFolder, stem + ".dat"), &why)) {
        discard();
        return fail(JoinPath(builtFolder, stem + ".dat"), "cannot be written (" + why + ")",
                    "не удаётся записать (" + why + ")");
      }
      std::string stationLine = name + " " + castNumber + " " + FormatFixed(cast->Lat, 0, 5) + " " +
                                FormatFixed(cast->Lon, 0, 5) + " ";
      if (cast->DateTime > 0) {
        const double minute = RoundToMinute(cast->DateTime);
        const TCalendarDate date = DecodeDate(minute);
        const TClockTime time = DecodeTime(minute);
        stationLine += TwoDigits(date.Month) + "." + TwoDigits(date.Day) + "." + std::to_string(date.Year) + " " +
                       TwoDigits(time.Hour) + ":" + TwoDigits(time.Minute) + ":00";
      } else {
        stationLine += "12.30.1899 00:00:00";  // day 0: the program's "no date"
      }
      stationLine += " " + FormatGeneral(std::round(cast->SeaDepth)) + " " + FormatFixed(lastDepth, 0, 1);
      stations.Line(stationLine);
      ++result.Casts;
    }
    const std::string stationsFile = JoinPath(builtFolder, "stations.dat");
    if (!stations.Commit(stationsFile, &why)) {
      discard();
      return fail(stationsFile, "cannot be written (" + why + ")", "не удаётся записать (" + why + ")");
    }

    TCruiseItem cruise;
    cruise.DirName = finalFolder;
    cruise.StationsName = JoinPath(finalFolder, "stations.dat");
    cruise.DataExt = ".dat";
    cruise.AbsenceCode = kAbsence;
    cruise.CoordView = cvDegDec;
    cruise.DateView = dvMMDDYYYY;
    cruise.StationsDepth = true;
    cruise.ZondDepth = true;
    cruise.NRowOmitted = 1;
    if (anyChemistry) {
      int column = kFirstChemicalColumn;
      for (const ChemicalColumn& chemical : kChemical) cruise.FAddData.push_back({chemical.Variable, column++});
    }
    context.Cruises.push_back(cruise);
  }
  context.ProgramState.VarMode = anyChemistry ? vmHydroChem : vmHydro;
  const std::string settings = JoinPath(built, kImportSettingsName);
  if (!SaveSettings(context, settings)) {
    discard();
    const std::string reason = port.messages.empty() ? std::string() : port.messages.front().text;
    return fail(settings, "cannot be written " + reason, "не удаётся записать " + reason);
  }
  if (!SwapDirectoryInto(built, target, &why)) {
    discard();
    return fail(directory, "cannot be put in place (" + why + ")", "не удаётся поставить на место (" + why + ")");
  }
  discard();  // after a swap with an empty folder, that folder is under the built name
  result.SettingsFile = JoinPath(target, kImportSettingsName);
  if (flaggedOut > 0) {
    result.Notes.push_back(ReaderText(russian, std::to_string(flaggedOut) + " знач. с флагом не \"хорошо\" (WOCE 2, 6, 7 или без флага) записано как пропуски",
                                      Counted(flaggedOut, "value", "values") + " flagged other than good (WOCE 2, 6, 7 or no flag) written as missing"));
  }
  if (fallbacks > 0) {
    result.Notes.push_back(ReaderText(russian,
                                      std::to_string(fallbacks) + " уровн. берут солёность или кислород CTD, где бутылочного значения нет или оно с флагом",
                                      Counted(fallbacks, "level takes", "levels take") + " CTD salinity or oxygen where the bottle value is missing or flagged"));
  }
  if (repeatedDepths > 0) {
    result.Notes.push_back(ReaderText(russian, std::to_string(repeatedDepths) + " уровн. в пределах миллиметра от уровня выше пропущено",
                                      Counted(repeatedDepths, "level", "levels") + " within a millimetre of the level above left out"));
  }
  return true;
}

}  // namespace zarnik
