/*
 * Locates and parses the cast data file of a directory data set into the cast set's level arrays.
 * ReadCastFile builds a role table indexed by 1-based column from the ProgramState column numbers
 * and the present catalogue entries. It then walks the lines after the NRowOmitted header rows,
 * keeping a value only at a depth below the previous line's and below the last level already kept
 * in that array. LoadCast picks this reader or the archive loader callback by data-source kind,
 * and turns a TDataFileError into a report and a false result.
 */
#include "CastFile.h"

#include <algorithm>
#include <optional>

#include "common/FieldSplitter.h"
#include "common/NumberFormat.h"
#include "common/Paths.h"
#include "common/TextFile.h"
#include "model/DataFileError.h"
#include "model/StationsFile.h"
#include "model/ZarnikContext.h"
#include "science/Marine.h"

namespace zarnik {

namespace {

// Catalogue entries whose absence drops a column of the cast data file.
constexpr size_t kTemperatureCode = 0;
constexpr size_t kSalinityCode = 1;
constexpr size_t kCurrentCode = 38;

// What a column of the cast data file holds; one column may serve several roles.
struct TColumnRoles {
  bool Depth = false;
  bool Temperature = false;
  bool Salinity = false;
  bool Current1 = false;
  bool Current2 = false;
  std::vector<size_t> AddItems;
};

}  // namespace

std::string CastDataFilePath(const TZarnikContext& context, const TCast& cast) {
  const TCruiseItem& cruise =
      cast.CruiseIndex < context.Cruises.size() ? context.Cruises[cast.CruiseIndex] : context.DefaultCruise;
  // The station's own stem from CastDataStems is used when FileStemIndex is valid; otherwise the
  // file is named after the station.
  const bool ownStem = cast.FileStemIndex >= 0 && static_cast<size_t>(cast.FileStemIndex) < context.CastDataStems.size();
  const std::string stem = ownStem ? context.CastDataStems[static_cast<size_t>(cast.FileStemIndex)] : cast.Name.Str();
  return FindFileNoCase(CastDataFileName(cruise, stem));
}

void ReadCastFile(TZarnikContext& context, TCast& cast) {
  TCastSet& set = context.CastSet;
  const TCruiseItem& cruise =
      cast.CruiseIndex < context.Cruises.size() ? context.Cruises[cast.CruiseIndex] : context.DefaultCruise;
  const TProgramState& state = context.ProgramState;
  const size_t addCount = cruise.FAddData.size();
  set.TProfile.clear();
  set.SProfile.clear();
  set.TSProfile.clear();
  set.StreamProfile.clear();
  // Emptied rather than replaced, so that the next station reuses their memory.
  set.AddProfiles.resize(addCount);
  set.AddSigmaProfiles.resize(addCount);
  for (auto& profile : set.AddProfiles) profile.clear();
  for (auto& profile : set.AddSigmaProfiles) profile.clear();

  const std::string path = CastDataFilePath(context, cast);
  std::vector<std::string> lines;
  ReadDataFileLines(path, path, lines);

  const bool temperatureUsed = !context.VarInfo[kTemperatureCode].Absent;
  const bool salinityUsed = !context.VarInfo[kSalinityCode].Absent;
  const bool currentsUsed = !context.VarInfo[kCurrentCode].Absent;

  // Columns beyond the last one that matters are not even split.
  int lastColumn = 0;
  // Column numbers are 1-based; 0 or a negative number means the column does not exist.
  auto use = [&lastColumn](int column) {
    if (column > 0) lastColumn = std::max(lastColumn, column);
  };
  use(state.Zcol);
  if (temperatureUsed) use(state.Tcol);
  if (salinityUsed) use(state.Scol);
  if (currentsUsed) {
    use(state.Stream1col);
    use(state.Stream2col);
  }
  for (const TAddDataItem& item : cruise.FAddData) use(item.Column);
  // Sized lastColumn + 1 so that roles is indexed by the 1-based column directly; entry 0 stays
  // unused.
  std::vector<TColumnRoles> roles(static_cast<size_t>(lastColumn) + 1);
  auto role = [&roles](int column) -> TColumnRoles* {
    return column > 0 && static_cast<size_t>(column) < roles.size() ? &roles[static_cast<size_t>(column)] : nullptr;
  };
  if (auto* r = role(state.Zcol)) r->Depth = true;
  // A role is set only when its catalogue entry is present, so columns of absent variables are
  // skipped unparsed.
  if (auto* r = role(state.Tcol); r && temperatureUsed) r->Temperature = true;
  if (auto* r = role(state.Scol); r && salinityUsed) r->Salinity = true;
  if (auto* r = role(state.Stream1col); r && currentsUsed) r->Current1 = true;
  if (auto* r = role(state.Stream2col); r && currentsUsed) r->Current2 = true;
  for (size_t i = 0; i < addCount; ++i) {
    if (auto* r = role(cruise.FAddData[i].Column)) r->AddItems.push_back(i);
  }

  // Growing a dozen arrays level by level costs more than reading the file.
  const size_t levelCount = lines.size() > cruise.NRowOmitted ? lines.size() - cruise.NRowOmitted : 0;
  set.TProfile.reserve(levelCount);
  set.SProfile.reserve(levelCount);
  set.TSProfile.reserve(levelCount);
  for (size_t i = 0; i < addCount; ++i) {
    set.AddProfiles[i].reserve(levelCount);
    set.AddSigmaProfiles[i].reserve(levelCount);
  }

  const double absence = cruise.AbsenceCode;
  // A value counts as missing when it rounds (half to even) to AbsenceCode; with code 999, a value
  // of 999.2 is missing.
  auto missing = [absence](double value) { return RoundHalfEven(value) == absence; };
  const bool potentialDensity = state.FPotentialDensity;

  // The -88 start makes any real depth on the first line count as deeper. Depth is carried over
  // from the previous line when a line ends before its depth column.
  double depth = -88;
  double previousDepth = -88;
  for (size_t lineIndex = cruise.NRowOmitted; lineIndex < lines.size(); ++lineIndex) {
    const std::string& line = lines[lineIndex];
    const int lineNumber = static_cast<int>(lineIndex) + 1;
    bool haveT = false, haveS = false, haveU = false, haveV = false;
    double t = -88, s = -88, u = -88, v = -88;
    // The density of the line serves every additional column after T and S; it is computed
    // once per line.
    std::optional<double> lineSigma;
    int position = 1;
    bool endOfLine = false;
    // A short line stops the split early, leaving its later columns unread.
    for (int column = 1; column <= lastColumn; ++column) {
      const std::string_view field = SplitFieldView(line, position, endOfLine);
      if (endOfLine) break;
      const TColumnRoles& r = roles[static_cast<size_t>(column)];
      if (!r.Depth && !r.Temperature && !r.Salinity && !r.Current1 && !r.Current2 && r.AddItems.empty()) continue;
      const auto parsed = ParseDouble(field);
      // Any field in a column that matters must parse; the throw leaves the levels read so far in
      // place.
      if (!parsed) throw TDataFileError(TDataFileError::Kind::NotANumber, path, lineNumber, std::string(field));
      const double value = *parsed;
      // Columns before the depth column on the same line are compared with the previous line's
      // depth.
      if (r.Depth) depth = value;
      // A missing value is skipped while the depth still advances.
      const bool deeper = depth > previousDepth && !missing(value);
      if (r.Temperature && deeper && (set.TProfile.empty() || set.TProfile.back().Depth < depth)) {
        set.TProfile.push_back({depth, value});
        t = value;
        haveT = true;
      }
      if (r.Salinity && deeper && (set.SProfile.empty() || set.SProfile.back().Depth < depth)) {
        set.SProfile.push_back({depth, value});
        s = value;
        haveS = true;
      }
      // Current components are only noted here; the pair is stored after the line when both were
      // taken.
      if ((r.Current1 || r.Current2) && deeper &&
          (set.StreamProfile.empty() || set.StreamProfile.back().Depth < depth)) {
        if (r.Current1) {
          u = value;
          haveU = true;
        }
        if (r.Current2) {
          v = value;
          haveV = true;
        }
      }
      for (size_t item : r.AddItems) {
        auto& profile = set.AddProfiles[item];
        // A depth that went back and up again since the last kept level must not break the
        // strict depth order of the array.
        if (!deeper || (!profile.empty() && profile.back().Depth >= depth)) continue;
        profile.push_back({depth, value});
        if (haveT && haveS) {
          // Density is computed only when T and S were taken on this line before this column;
          // potential density uses the potential temperature at the level's depth.
          if (!lineSigma) lineSigma = potentialDensity ? Sigma0(s, PotTemp(s, t, depth)) : Sigma0(s, t);
          set.AddSigmaProfiles[item].push_back({depth, *lineSigma, value});
        }
      }
    }
    // TS and current levels are stored once per line, only when both of their components came from
    // this line.
    if (depth > previousDepth) {
      if (haveT && haveS && (set.TSProfile.empty() || set.TSProfile.back().Depth < depth)) {
        set.TSProfile.push_back({depth, t, s});
      }
      if (currentsUsed && haveU && haveV && (set.StreamProfile.empty() || set.StreamProfile.back().Depth < depth)) {
        set.StreamProfile.push_back({depth, u, v});
      }
    }
    // previousDepth follows every line, even one that went shallower; the per-array checks keep
    // each array strictly increasing.
    previousDepth = depth;
  }
  // A zero CastDepth takes the depth of the last line read, whether or not its values were kept.
  if (cast.CastDepth == 0) cast.CastDepth = static_cast<float>(depth);
}

bool LoadCast(TZarnikContext& context, TCast& cast) {
  const auto kind = context.ProgramState.FDataSource;
  // A personal-bank station whose data set was imported from files is also read from its cast data
  // file.
  const bool imported = cast.CruiseIndex < context.Cruises.size() && context.Cruises[cast.CruiseIndex].FKelvoImport;
  try {
    // Directory and imported stations are read from files. The import source loads nothing here.
    // Other sources use the LoadCast callback when one is set; without a callback the result is
    // true and the levels are left unchanged.
    if (kind == dsDirectory || (kind == dsPersonalBank && imported)) {
      ReadCastFile(context, cast);
    } else if (kind != dsKelvoImport && context.ArchiveLoaders.LoadCast) {
      context.ArchiveLoaders.LoadCast(context, cast);
    }
  } catch (const TDataFileError& error) {
    ReportDataFileError(context, error);
    return false;
  }
  return true;
}

}  // namespace zarnik
