/*
 * Reads vertical profiles from a netCDF file that follows the CF discrete sampling geometry
 * conventions; Argo profile files are handed to their own reader instead. TDsgReader::Read works
 * in a fixed order. It finds the vertical coordinate, then latitude and longitude, and
 * DecideLayout settles how levels map to profiles. Only then can RowsOf, FindFlags and ReadStrings
 * use the shared state (z_, instanceDim_, profiles_, layout_). Each measured variable gets its
 * rows, flags and unit conversion. Profiles are then walked in chunks of 128, copying converted
 * values and flags into a TExchangeCast that FinishCastLevels finishes before it joins the report.
 * On any failure the report comes back empty and the error names the file.
 */
#include "formats/CfNetcdfReader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>

#include "formats/ArgoProfileFile.h"
#include "formats/CfUnits.h"
#include "formats/NetcdfFile.h"
#include "formats/CastLevels.h"
#include "formats/LevelKernels.h"
#include "formats/ProfileLevels.h"
#include "formats/ReaderText.h"

namespace zarnik {

namespace {

using Variable = TNetcdfFile::Variable;

std::string Lower(std::string text) {
  // Each byte reaches tolower as unsigned char, since passing a negative char value to it is
  // undefined behaviour.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

bool EndsWith(const std::string& text, const std::string& tail) {
  // The size test comes first so that the subtraction cannot wrap round for a tail longer than the
  // text.
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Splits on any run of whitespace; an empty or blank attribute gives an empty list. Used for the
// space-separated names in ancillary_variables.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// Where each profile's levels lie in the flat data of one variable.
struct TRows {
  // For three profiles with 3, 0 and 2 levels, Start is {0, 3, 3, 5}, and Count(p) is Start[p + 1]
  // - Start[p].
  std::vector<size_t> Start;  // one more than profiles; a shared row uses Start[0..1]
  // Filled only for the indexed layout, where one profile's samples are scattered through the
  // variable; At maps a position through it.
  std::vector<size_t> Order;  // empty: the samples in storage order
  bool Shared = false;        // every profile has the same row (the axis of an orthogonal array)
  size_t Count(size_t p) const { return Shared ? Start[1] - Start[0] : Start[p + 1] - Start[p]; }
  // The k-th level of profile p as an index into the variable's flat samples, through Order when
  // one was built.
  size_t At(size_t p, size_t k) const {
    const size_t position = (Shared ? Start[0] : Start[p]) + k;
    return Order.empty() ? position : Order[position];
  }
};

// Single is one profile. In Orthogonal, every profile shares one 1-D axis and data are
// [profile][sample]. In Incomplete, the axis itself is [profile][level]. Contiguous is a ragged
// array with a count variable, and Indexed is a ragged array with an owner-index variable per
// sample.
enum class TLayout { Single, Orthogonal, Incomplete, Contiguous, Indexed };

// Chooses how CopyFlags and SameFlagOf turn codes into flags: Woce codes pass through checked, Wod
// codes are 0 for good and anything else for bad.
enum class TFlagKind { Woce, Wod };

// One measured variable with its per-level and per-profile flag variables, its code and unit, and
// where its levels lie.
struct TDataVariable {
  const Variable* Var = nullptr;
  const Variable* Flag = nullptr;
  const Variable* ProfileFlag = nullptr;  // one flag for the whole profile (World Ocean Database)
  TFlagKind FlagKind = TFlagKind::Woce;
  std::string Code;
  std::string Unit;
  // Set only for temperature, from TemperatureUnit; every other code keeps the default-constructed
  // value.
  TLinearUnit Conversion;
  TRows Rows;
  // The ProfileFlag variable read whole, one value per profile (or a single value for all).
  TNumbers ProfileFlags;
};

// Read is the one entry point; it keeps references to the open file and the report, so both must
// outlive the reader.
class TDsgReader {
 public:
  TDsgReader(const TNetcdfFile& file, std::string path, bool russian, TExchangeReadReport& report)
      : file_(file), path_(std::move(path)), russian_(russian), report_(report) {}

  bool Read(std::string& error);

 private:
  std::string T(const std::string& ru, const std::string& en) const { return ReaderText(russian_, ru, en); }
  std::string NotProfile(const std::string& ru, const std::string& en) const {
    return T("Файл " + path_ + " не является файлом профилей: " + ru, "File " + path_ + " is not a profile file: " + en);
  }
  // A missing attribute reads as an empty string, so comparisons against a name or unit simply
  // fail.
  std::string Attribute(const Variable* var, const std::string& name) const {
    return file_.TextAttribute(var, name).value_or("");
  }
  const Variable* FindByRole(const std::string& standardName, const std::string& units,
                             std::initializer_list<const char*> names) const;
  const Variable* FindVertical() const;
  bool DecideLayout(std::string& error);
  std::optional<TRows> RowsOf(const Variable& var, std::string& error);
  bool IsAuxiliary(const Variable& var) const;
  void FindFlags(TDataVariable& data) const;
  bool ReadStrings(const Variable* var, std::vector<std::string>& strings, std::string& error) const;

  const TNetcdfFile& file_;
  std::string path_;
  bool russian_;
  TExchangeReadReport& report_;

  // The role variables are found once by Read and point into file_'s variable list.
  const Variable* z_ = nullptr;
  const Variable* lat_ = nullptr;
  const Variable* lon_ = nullptr;
  const Variable* time_ = nullptr;
  const Variable* pressure_ = nullptr;  // the levels' pressure beside a depth axis
  TLayout layout_ = TLayout::Single;
  size_t profiles_ = 1;
  // Stays -1 only when latitude is a scalar; ReadStrings and FindFlags test for that.
  int instanceDim_ = -1;
  // Caches the rows of each ragged sample dimension, so a count or index variable is read once
  // however many variables lie on it.
  std::map<int, TRows> raggedRows_;  // by sample dimension
};

// Three passes in falling priority: the standard_name, then the units (lowercased; skipped when
// none are asked for), then the lowercased variable name. The names list must be lowercase. The
// first match in file order wins within a pass.
const Variable* TDsgReader::FindByRole(const std::string& standardName, const std::string& units,
                                       std::initializer_list<const char*> names) const {
  for (const Variable& var : file_.Variables())
    if (file_.IsNumeric(var) && Attribute(&var, "standard_name") == standardName) return &var;
  for (const Variable& var : file_.Variables())
    if (file_.IsNumeric(var) && !units.empty() && Lower(Attribute(&var, "units")) == units) return &var;
  for (const Variable& var : file_.Variables())
    for (const char* name : names)
      if (file_.IsNumeric(var) && Lower(var.Name) == name) return &var;
  return nullptr;
}

const Variable* TDsgReader::FindVertical() const {
  // An explicit axis="Z" wins over every standard name or variable name.
  for (const Variable& var : file_.Variables())
    if (file_.IsNumeric(var) && Lower(Attribute(&var, "axis")) == "z") return &var;
  // Depth before pressure where a file has both (a CTD file of the World Ocean Database).
  for (const char* name : {"depth", "sea_water_pressure", "sea_water_pressure_due_to_sea_water", "height", "altitude"})
    for (const Variable& var : file_.Variables())
      if (file_.IsNumeric(var) && Attribute(&var, "standard_name") == name) return &var;
  // Names are compared lowercased, so "PRES" or "Depth" match too.
  for (const char* name : {"z", "depth", "pres", "pressure"})
    for (const Variable& var : file_.Variables())
      if (file_.IsNumeric(var) && Lower(var.Name) == name) return &var;
  // Last resort: any dimensioned numeric variable that carries a "positive" attribute.
  for (const Variable& var : file_.Variables())
    if (file_.IsNumeric(var) && !var.Dims.empty() && file_.HasAttribute(&var, "positive")) return &var;
  return nullptr;
}

bool TDsgReader::DecideLayout(std::string& error) {
  // Latitude and longitude must both be scalars, or both lie on the same single dimension (the
  // profile dimension).
  if (lat_->Dims.size() > 1 || lon_->Dims.size() > 1 || lat_->Dims.size() != lon_->Dims.size() ||
      (lat_->Dims.size() == 1 && lat_->Dims != lon_->Dims)) {
    error = NotProfile("широта и долгота заданы осями сетки, а не для каждого профиля",
                       "latitude and longitude are axes of a grid, not one position per profile");
    return false;
  }
  // The vertical coordinate must be 1-D (ragged, orthogonal or single) or 2-D (incomplete array).
  if (z_->Dims.empty() || z_->Dims.size() > 2) {
    error = NotProfile("вертикальная координата " + z_->Name + " не является массивом уровней",
                       "the vertical coordinate " + z_->Name + " is not an array of levels");
    return false;
  }
  // A scalar position means one profile; its levels must then be a plain list.
  if (lat_->Dims.empty()) {
    if (z_->Dims.size() != 1) {
      error = NotProfile("координаты заданы одним числом, а глубины - таблицей", "one position but a table of depths");
      return false;
    }
    layout_ = TLayout::Single;
    profiles_ = 1;
    return true;
  }
  instanceDim_ = lat_->Dims[0];
  profiles_ = file_.DimensionLength(instanceDim_);
  const std::string instanceName = file_.DimensionName(instanceDim_);
  // A 2-D axis is [profile][level]; each profile's row is padded to the same length.
  if (z_->Dims.size() == 2) {
    if (z_->Dims[0] != instanceDim_) {
      error = NotProfile("первое измерение " + z_->Name + " не совпадает с измерением профилей " + instanceName,
                         "the first dimension of " + z_->Name + " is not the profile dimension " + instanceName);
      return false;
    }
    layout_ = TLayout::Incomplete;
    return true;
  }
  // A 1-D axis on its own dimension: something else must say which profile each sample belongs to.
  const int sampleDim = z_->Dims[0];
  if (sampleDim == instanceDim_) {
    error = NotProfile("у каждого профиля по одному уровню (" + z_->Name + " задана на измерении профилей)",
                       "one level per profile (" + z_->Name + " lies on the profile dimension)");
    return false;
  }
  const std::string sampleName = file_.DimensionName(sampleDim);
  // A count variable on the profile dimension naming this sample dimension makes the layout
  // contiguous ragged.
  for (const Variable& var : file_.Variables())
    if (var.Dims.size() == 1 && var.Dims[0] == instanceDim_ && Attribute(&var, "sample_dimension") == sampleName) {
      layout_ = TLayout::Contiguous;
      return true;
    }
  // An owner-index variable on the sample dimension naming the profile dimension makes it indexed
  // ragged.
  for (const Variable& var : file_.Variables())
    if (var.Dims.size() == 1 && var.Dims[0] == sampleDim && Attribute(&var, "instance_dimension") == instanceName) {
      layout_ = TLayout::Indexed;
      return true;
    }
  // A data variable over [profile][sample] means the 1-D axis is shared by every profile.
  for (const Variable& var : file_.Variables())
    if (var.Dims.size() == 2 && var.Dims[0] == instanceDim_ && var.Dims[1] == sampleDim) {
      layout_ = TLayout::Orthogonal;
      return true;
    }
  // With only one profile every sample belongs to it, even with no linking variable.
  if (profiles_ == 1) {
    layout_ = TLayout::Single;
    return true;
  }
  error = NotProfile("не видно, к какому профилю относятся уровни " + z_->Name +
                         " (нет переменной с атрибутом sample_dimension или instance_dimension)",
                     "nothing tells which profile the levels of " + z_->Name +
                         " belong to (no variable with a sample_dimension or instance_dimension attribute)");
  return false;
}

// Returns nothing, with error empty, for a variable not on the profiles' levels, and the caller
// skips it. Returns nothing with error set when a read fails or a count is impossible.
std::optional<TRows> TDsgReader::RowsOf(const Variable& var, std::string& error) {
  TRows rows;
  // Row p of a [profile][level] variable starts at p * length; for 3 profiles of 50 levels Start
  // is {0, 50, 100, 150}.
  auto strided = [&](size_t length) {
    rows.Start.resize(profiles_ + 1);
    for (size_t p = 0; p <= profiles_; ++p) rows.Start[p] = p * length;
    return rows;
  };
  switch (layout_) {
    case TLayout::Single:
      // In a single profile only variables on exactly the axis's one dimension count.
      if (var.Dims.size() != 1 || var.Dims != z_->Dims) return std::nullopt;
      rows.Start = {0, file_.DimensionLength(var.Dims[0])};
      return rows;
    case TLayout::Orthogonal:
      // The axis itself is one row used by every profile.
      if (&var == z_) {
        rows.Shared = true;
        rows.Start = {0, file_.DimensionLength(var.Dims[0])};
        return rows;
      }
      if (var.Dims.size() != 2 || var.Dims[0] != instanceDim_ || var.Dims[1] != z_->Dims[0]) return std::nullopt;
      return strided(file_.DimensionLength(var.Dims[1]));
    case TLayout::Incomplete:
      if (var.Dims != z_->Dims) return std::nullopt;
      return strided(file_.DimensionLength(var.Dims[1]));
    case TLayout::Contiguous:
    case TLayout::Indexed:
      break;
  }
  // Ragged data are 1-D on a sample dimension; anything on the profile dimension is per-profile
  // metadata.
  if (var.Dims.size() != 1 || var.Dims[0] == instanceDim_) return std::nullopt;
  const int sampleDim = var.Dims[0];
  if (auto found = raggedRows_.find(sampleDim); found != raggedRows_.end()) return found->second;
  const std::string sampleName = file_.DimensionName(sampleDim);
  const std::string instanceName = file_.DimensionName(instanceDim_);
  const size_t samples = file_.DimensionLength(sampleDim);
  for (const Variable& count : file_.Variables()) {
    if (count.Dims.size() != 1 || count.Dims[0] != instanceDim_ || Attribute(&count, "sample_dimension") != sampleName)
      continue;
    TNumbers sizes;
    if (!file_.ReadRawNumbers(count, sizes, error)) return std::nullopt;
    rows.Start.resize(profiles_ + 1);
    size_t total = 0;
    for (size_t p = 0; p < profiles_; ++p) {
      rows.Start[p] = total;
      const double size = sizes[p];
      // A NaN count fails the `size >= 0` test; 2.5 fails the floor test.
      if (!(size >= 0) || size != std::floor(size)) {
        error = T("Файл " + path_ + ": " + count.Name + " содержит недопустимое число уровней",
                  "File " + path_ + ": " + count.Name + " holds an impossible level count");
        return std::nullopt;
      }
      total += static_cast<size_t>(size);
    }
    rows.Start[profiles_] = total;
    // A shorter total is accepted; the trailing samples belong to no profile.
    if (total > samples) {
      error = T("Файл " + path_ + ": сумма " + count.Name + " (" + std::to_string(total) + ") больше длины измерения " +
                    sampleName + " (" + std::to_string(samples) + ")",
                "File " + path_ + ": the sum of " + count.Name + " (" + std::to_string(total) +
                    ") exceeds the length of dimension " + sampleName + " (" + std::to_string(samples) + ")");
      return std::nullopt;
    }
    return raggedRows_[sampleDim] = rows;
  }
  // Builds Order by a counting sort on the owners, keeping file order within each profile. Owners
  // {1, 0, 1, 2} for three profiles give Start {0, 1, 3, 4} and Order {1, 0, 2, 3}.
  for (const Variable& index : file_.Variables()) {
    if (index.Dims.size() != 1 || index.Dims[0] != sampleDim || Attribute(&index, "instance_dimension") != instanceName)
      continue;
    TNumbers owners;
    if (!file_.ReadRawNumbers(index, owners, error)) return std::nullopt;
    std::vector<size_t> counts(profiles_ + 1, 0);
    for (double owner : owners)
      if (owner >= 0 && owner < static_cast<double>(profiles_)) ++counts[static_cast<size_t>(owner) + 1];
    rows.Start.assign(profiles_ + 1, 0);
    for (size_t p = 0; p < profiles_; ++p) rows.Start[p + 1] = rows.Start[p] + counts[p + 1];
    rows.Order.resize(rows.Start[profiles_]);
    std::vector<size_t> next(rows.Start.begin(), rows.Start.end() - 1);
    for (size_t s = 0; s < owners.size(); ++s)
      if (owners[s] >= 0 && owners[s] < static_cast<double>(profiles_)) rows.Order[next[static_cast<size_t>(owners[s])]++] = s;
    // Every dropped owner is counted once in the report, since Order holds only the kept samples.
    const size_t stray = owners.size() - rows.Order.size();
    if (stray)
      report_.Skipped.push_back(path_ + ": " + T(std::to_string(stray) + " уровн. с номером профиля вне " + instanceName + " пропущено",
                                                 Counted(static_cast<long long>(stray), "level", "levels") + " whose profile index lies outside " + instanceName + " left out"));
    return raggedRows_[sampleDim] = rows;
  }
  // Neither a count nor an index variable names this sample dimension: nothing, with no error.
  return std::nullopt;
}

// Case-insensitive suffix test; "flag" also catches names ending in "_WODflag" or "profileflag".
bool IsFlagName(const std::string& name) {
  const std::string lower = Lower(name);
  return EndsWith(lower, "flag") || EndsWith(lower, "_qc") || EndsWith(lower, "_flags") || EndsWith(lower, "_sigfigs");
}

// Auxiliary variables are never read as measured quantities. The last test scans every variable's
// ancillary_variables on each call.
bool TDsgReader::IsAuxiliary(const Variable& var) const {
  if (&var == z_ || &var == lat_ || &var == lon_ || &var == time_ || &var == pressure_) return true;
  if (file_.HasAttribute(&var, "sample_dimension") || file_.HasAttribute(&var, "instance_dimension") ||
      file_.HasAttribute(&var, "flag_values") || file_.HasAttribute(&var, "flag_meanings") || file_.HasAttribute(&var, "cf_role"))
    return true;
  if (IsFlagName(var.Name)) return true;
  const std::string standard = Attribute(&var, "standard_name");
  if (standard == "latitude" || standard == "longitude" || standard == "time") return true;
  // Whatever another variable names as its companion (flags, uncertainties, significant
  // figures) belongs to that variable.
  for (const Variable& other : file_.Variables())
    for (const std::string& word : Words(Attribute(&other, "ancillary_variables")))
      if (word == var.Name) return true;
  return false;
}

// The first candidates come from ancillary_variables, then from name suffixes, so the same
// variable may appear twice; that is harmless, as only the first fitting per-level flag is kept.
void TDsgReader::FindFlags(TDataVariable& data) const {
  const Variable& var = *data.Var;
  std::vector<const Variable*> candidates;
  for (const std::string& word : Words(Attribute(&var, "ancillary_variables")))
    if (const Variable* other = file_.FindVariable(word)) candidates.push_back(other);
  for (const char* suffix : {"_flag", "_WODflag", "_qc", "_QC", "_FLAG", "_flags"})
    if (const Variable* other = file_.FindVariable(var.Name + suffix)) candidates.push_back(other);
  for (const Variable* candidate : candidates) {
    if (!file_.IsNumeric(*candidate)) continue;
    const std::string name = candidate->Name;
    // A profile flag must lie on the profile dimension; one on any other dimension is ignored.
    if (name.find("profileflag") != std::string::npos) {
      if (candidate->Dims.size() == 1 && candidate->Dims[0] == instanceDim_) data.ProfileFlag = candidate;
      continue;
    }
    if (name.find("origflag") != std::string::npos || EndsWith(name, "_sigfigs")) continue;
    // A per-level flag must have exactly the variable's dimensions, so it shares its rows.
    if (candidate->Dims != var.Dims || data.Flag) continue;
    if (!IsFlagName(name) && !file_.HasAttribute(candidate, "flag_values")) continue;
    data.Flag = candidate;
    // The flag kind follows the flag's name, not its values.
    data.FlagKind = name.find("WODflag") != std::string::npos ? TFlagKind::Wod : TFlagKind::Woce;
  }
  // A last look for the World Ocean Database's per-profile flag when no candidate supplied one.
  if (!data.ProfileFlag && instanceDim_ >= 0)
    if (const Variable* other = file_.FindVariable(var.Name + "_WODprofileflag");
        other && other->Dims.size() == 1 && other->Dims[0] == instanceDim_)
      data.ProfileFlag = other;
}

// Leaves `strings` empty for no variable, for a variable not on the profile dimension, or for one
// that is neither text nor a numeric of at most one dimension. False only when a read fails.
bool TDsgReader::ReadStrings(const Variable* var, std::vector<std::string>& strings, std::string& error) const {
  strings.clear();
  if (!var) return true;
  // With a scalar position there is one profile, so any variable is taken as that profile's.
  const bool perProfile = instanceDim_ < 0 ? true : (!var->Dims.empty() && var->Dims[0] == instanceDim_);
  if (!perProfile) return true;
  if (file_.IsText(*var)) {
    std::string bytes;
    if (!file_.ReadText(*var, bytes, error)) return false;
    strings = SplitFixedStrings(bytes, profiles_);
    return true;
  }
  if (file_.IsNumeric(*var) && var->Dims.size() <= 1) {
    TNumbers numbers;
    if (!file_.ReadNumbers(*var, numbers, error)) return false;
    for (double number : numbers) {
      // Numbers become integer text; 12.7 gives "12", and a missing value gives an empty string
      // that callers treat as absent.
      strings.push_back(std::isnan(number) ? std::string() : std::to_string(static_cast<long long>(number)));
    }
    return true;
  }
  return true;
}

// Temperature and salinity get fixed codes by standard name or by a lowercased short name; every
// other variable keeps its own name as its code.
std::string ParameterCode(const std::string& name, const std::string& standardName) {
  const std::string lower = Lower(name);
  if (standardName == "sea_water_temperature" || lower == "temperature" || lower == "temp" || lower == "t")
    return "Temp";
  if (standardName == "sea_water_practical_salinity" || standardName == "sea_water_salinity" || lower == "salinity" ||
      lower == "psal" || lower == "sal" || lower == "s")
    return "PSal";
  return name;
}

// One profile's flag codes in the program's convention, copied beside its values: WOCE flags
// pass as they are; the World Ocean Database's 0 is an accepted value and every other of its
// codes names a check the value failed; a missing code is no flag, or "not sampled" where the
// value is missing too. Returns the first code that is no WOCE flag, if any.
std::optional<int> CopyFlags(const int* codes, size_t count, const double* values, int* flags, TFlagKind kind) {
  constexpr int kMissing = TNetcdfFile::kMissingCode;
  if (kind == TFlagKind::Wod) {
    for (size_t k = 0; k < count; ++k) {
      const int code = codes[k];
      // WOD codes {0, 3, missing} with values {5.1, 6.2, NaN} become {efGood, efBad,
      // efNotSampled}.
      const int mapped = code == kMissing ? efNone : code == 0 ? efGood : efBad;
      flags[k] = mapped == efNone && std::isnan(values[k]) ? efNotSampled : mapped;
    }
    return std::nullopt;
  }
  // When CopyWoceCodes returns false, no offending code is looked for; otherwise the first present
  // code that IsWoceFlag rejects is returned.
  if (!CopyWoceCodes(codes, count, values, flags, kMissing)) return std::nullopt;
  for (size_t k = 0; k < count; ++k)
    if (codes[k] != kMissing && !IsWoceFlag(codes[k])) return codes[k];
  return std::nullopt;
}

// The one flag of a profile whose codes are all the same present code of its convention;
// nothing when they differ, are missing or break the convention (CopyFlags then has its say).
std::optional<int> SameFlagOf(const int* codes, size_t count, TFlagKind kind) {
  // Null codes (indexed rows) give nothing, so the caller falls back to per-level flags.
  if (!codes || count == 0 || codes[0] == TNetcdfFile::kMissingCode || !CodesAllSame(codes, count)) return std::nullopt;
  if (kind == TFlagKind::Wod) return codes[0] == 0 ? efGood : efBad;
  if (!IsWoceFlag(codes[0])) return std::nullopt;
  return codes[0];
}

bool TDsgReader::Read(std::string& error) {
  // A file without featureType is still tried; one with any other feature type, in any letter
  // case, is refused.
  if (const auto feature = file_.TextAttribute(nullptr, "featureType"); feature && Lower(*feature) != "profile") {
    error = NotProfile("тип данных (featureType) " + *feature + ", читаются только профили (profile)",
                       "its featureType is " + *feature + "; only profiles are read");
    return false;
  }
  z_ = FindVertical();
  if (!z_) {
    error = NotProfile("нет вертикальной координаты (переменной с axis=\"Z\", стандартным именем depth или sea_water_pressure или атрибутом positive)",
                       "no vertical coordinate (a variable with axis \"Z\", a depth or sea_water_pressure standard name, or a \"positive\" attribute)");
    return false;
  }
  lat_ = FindByRole("latitude", "degrees_north", {"lat", "latitude"});
  lon_ = FindByRole("longitude", "degrees_east", {"lon", "longitude", "long"});
  if (!lat_ || !lon_) {
    error = NotProfile(std::string("нет переменной ") + (lat_ ? "долготы" : "широты"),
                       std::string("no ") + (lat_ ? "longitude" : "latitude") + " variable");
    return false;
  }
  // Needs z_, lat_ and lon_, all found just above.
  if (!DecideLayout(error)) return false;
  time_ = FindByRole("time", "", {"time"});
  // A time variable on some other dimension is dropped silently, and the casts then get no time.
  if (time_ && !(time_->Dims.empty() || (time_->Dims.size() == 1 && time_->Dims[0] == instanceDim_))) time_ = nullptr;

  // The vertical coordinate's unit and direction.
  const std::string zUnits = Attribute(z_, "units");
  const std::string zStandard = Attribute(z_, "standard_name");
  std::optional<TVerticalUnit> zUnit = VerticalUnit(zUnits);
  // Only a missing unit is guessed, as pressure from the name or standard name and otherwise as
  // metres, with a note. A unit that is given but unknown is an error below.
  if (!zUnit && zUnits.empty()) {
    const std::string lower = Lower(z_->Name);
    if (lower == "pres" || lower == "pressure" || zStandard.find("pressure") != std::string::npos) zUnit = TVerticalUnit{true, 1};
    else zUnit = TVerticalUnit{false, 1};
    report_.Notes.push_back(path_ + ": " + T("у " + z_->Name + " не указаны единицы, приняты " + (zUnit->Pressure ? "дбар" : "метры"),
                                             z_->Name + " has no units; taken as " + (zUnit->Pressure ? "decibars" : "metres")));
  }
  if (!zUnit) {
    error = T("Файл " + path_ + ": неизвестные единицы \"" + zUnits + "\" вертикальной координаты " + z_->Name,
              "File " + path_ + ": unknown units \"" + zUnits + "\" of the vertical coordinate " + z_->Name);
    return false;
  }
  // Pressure beside a depth axis goes with the levels instead of being a measured quantity.
  if (!zUnit->Pressure)
    for (const Variable& var : file_.Variables())
      if (&var != z_ && var.Dims == z_->Dims && file_.IsNumeric(var) &&
          Attribute(&var, "standard_name") == "sea_water_pressure" && VerticalUnit(Attribute(&var, "units")) &&
          VerticalUnit(Attribute(&var, "units"))->Pressure) {
        pressure_ = &var;
        break;
      }
  // Upward axes are negated into depth: a height of -250 m with factor 1 becomes a depth of 250.
  // Pressure is never negated.
  const bool upward = Lower(Attribute(z_, "positive")) == "up" || zStandard == "height" || zStandard == "altitude";
  const double zFactor = zUnit->Factor * (upward && !zUnit->Pressure ? -1.0 : 1.0);

  std::optional<TTimeUnit> timeUnit;
  if (time_) {
    timeUnit = ParseTimeUnit(Attribute(time_, "units"));
    if (!timeUnit) {
      error = T("Файл " + path_ + ": неизвестные единицы времени \"" + Attribute(time_, "units") + "\" переменной " + time_->Name,
                "File " + path_ + ": unknown time units \"" + Attribute(time_, "units") + "\" of variable " + time_->Name);
      return false;
    }
  }

  // The measured quantities.
  std::vector<TDataVariable> data;
  // Relies on error being empty on entry. RowsOf leaves it empty when it only skips a variable, so
  // a non-empty error here is a real failure.
  for (const Variable& var : file_.Variables()) {
    if (!file_.IsNumeric(var) || IsAuxiliary(var)) continue;
    std::optional<TRows> rows = RowsOf(var, error);
    if (!error.empty()) return false;
    if (!rows) continue;
    TDataVariable item;
    item.Var = &var;
    item.Rows = std::move(*rows);
    item.Unit = Attribute(&var, "units");
    item.Code = ParameterCode(var.Name, Attribute(&var, "standard_name"));
    // An empty unit keeps temperature as stored. Salinity units are only checked, never converted.
    if (item.Code == "Temp") {
      const auto unit = item.Unit.empty() ? std::optional<TLinearUnit>(TLinearUnit{}) : TemperatureUnit(item.Unit);
      if (!unit) {
        error = T("Файл " + path_ + ": неизвестные единицы температуры \"" + item.Unit + "\" переменной " + var.Name,
                  "File " + path_ + ": unknown temperature units \"" + item.Unit + "\" of variable " + var.Name);
        return false;
      }
      item.Conversion = *unit;
    } else if (item.Code == "PSal" && !item.Unit.empty() && !IsSalinityUnit(item.Unit)) {
      error = T("Файл " + path_ + ": неизвестные единицы солёности \"" + item.Unit + "\" переменной " + var.Name,
                "File " + path_ + ": unknown salinity units \"" + item.Unit + "\" of variable " + var.Name);
      return false;
    }
    FindFlags(item);
    data.push_back(std::move(item));
  }
  if (data.empty()) {
    error = NotProfile("нет ни одной переменной, заданной на уровнях профилей " + z_->Name,
                       "no variable is given on the levels of the profiles' axis " + z_->Name);
    return false;
  }
  // The axis's rows are found after the data's; in the orthogonal layout this gives the shared
  // row.
  std::optional<TRows> zRows = RowsOf(*z_, error);
  if (!zRows) {
    if (error.empty())
      error = NotProfile("не видно, к какому профилю относятся уровни " + z_->Name, "nothing tells which profile the levels of " + z_->Name + " belong to");
    return false;
  }

  // The profiles' own variables are read whole; the levels a hundred or so profiles at a time,
  // so that what was read is still in the processor's cache when it is used.
  TNumbers lats, lons, times;
  // Per-profile variables are read whole; perProfile later picks each profile's value.
  if (!file_.ReadNumbers(*lat_, lats, error) || !file_.ReadNumbers(*lon_, lons, error) ||
      (time_ && !file_.ReadNumbers(*time_, times, error)))
    return false;
  for (TDataVariable& item : data)
    if (item.ProfileFlag && !file_.ReadNumbers(*item.ProfileFlag, item.ProfileFlags, error)) return false;
  // The World Ocean Database's flag on the depths themselves, used only when it lies on the axis's
  // own dimensions.
  const Variable* zFlag = file_.FindVariable(z_->Name + "_WODflag");
  if (zFlag && zFlag->Dims != z_->Dims) zFlag = nullptr;
  // VerticalUnit already recognised this unit when pressure_ was chosen, so dereferencing it
  // holds.
  const double pressureFactor = pressure_ ? VerticalUnit(Attribute(pressure_, "units"))->Factor : 1.0;

  std::vector<std::string> stations, cruises, ships, castNumbers, seaDepths;
  const Variable* stationVar = file_.FindVariable("station_name");
  if (!stationVar)
    for (const Variable& var : file_.Variables())
      if (Attribute(&var, "cf_role") == "profile_id") stationVar = &var;
  const Variable* cruiseVar = file_.FindVariable("cruise_name");
  if (!cruiseVar) cruiseVar = file_.FindVariable("WOD_cruise_identifier");
  const Variable* shipVar = file_.FindVariable("ship_name");
  if (!shipVar) shipVar = file_.FindVariable("Platform");
  if (!ReadStrings(stationVar, stations, error) || !ReadStrings(cruiseVar, cruises, error) ||
      !ReadStrings(shipVar, ships, error) || !ReadStrings(file_.FindVariable("cast_number"), castNumbers, error))
    return false;
  TNumbers bottoms;
  // The first sea-floor depth that is a scalar or per profile is used.
  for (const Variable& var : file_.Variables())
    if (Attribute(&var, "standard_name") == "sea_floor_depth_below_sea_surface" &&
        (var.Dims.empty() || (var.Dims.size() == 1 && var.Dims[0] == instanceDim_))) {
      if (!file_.ReadNumbers(var, bottoms, error)) return false;
      break;
    }
  std::string fileCruise;
  // The cruise comes from global attributes, else the file name without its extension
  // ("/data/a18.nc" gives "a18"). A name starting with its only dot is kept whole.
  for (const char* name : {"cruise", "cruise_id", "expocode", "cruise_name"})
    if (const auto value = file_.TextAttribute(nullptr, name); value && !value->empty()) {
      fileCruise = *value;
      break;
    }
  if (fileCruise.empty()) {
    const size_t slash = path_.find_last_of('/');
    fileCruise = path_.substr(slash == std::string::npos ? 0 : slash + 1);
    if (const size_t dot = fileCruise.rfind('.'); dot != std::string::npos && dot > 0) fileCruise.resize(dot);
  }
  std::string fileShip = file_.TextAttribute(nullptr, "platform").value_or(file_.TextAttribute(nullptr, "ship").value_or(""));

  // A per-profile array gives profile p's value, a single value serves every profile, and any
  // other length gives NaN.
  auto perProfile = [&](const TNumbers& values, size_t p) {
    return values.size() == profiles_ ? values[p] : (values.size() == 1 ? values[0] : NAN);
  };
  // One chunk of a variable's levels: where the chunk starts in the variable's samples.
  // Numbers are kept raw: fills and packing are dealt with as the levels are copied out.
  struct TChunk {
    TNumbers Values;
    std::vector<int> Codes;
    TValueFilter Filter;
    bool Filtered = false;  // Filter set from the variable's attributes
    size_t Offset = 0;
    bool Whole = false;  // read once for every profile (a shared or indexed row)
  };
  // Shared and indexed rows are read whole on the first call and then kept, since their samples
  // are not grouped by chunk. Otherwise only the chunk's profiles are read. For 1-D ragged data
  // that is samples Start[p0]..Start[p1]; for 2-D data it is rows p0..p1. In both cases Offset =
  // Start[p0] turns a sample index into a chunk index.
  auto readChunk = [&](const Variable& var, const TRows& rows, TChunk& chunk, bool codes, size_t p0, size_t p1) {
    size_t first = 0, count = TNetcdfFile::kAllRows;
    if (rows.Shared || !rows.Order.empty()) {
      if (chunk.Whole) return true;
      chunk.Whole = true;
      chunk.Offset = 0;
    } else {
      chunk.Offset = rows.Start[p0];
      first = var.Dims.size() == 1 ? rows.Start[p0] : p0;
      count = var.Dims.size() == 1 ? rows.Start[p1] - rows.Start[p0] : p1 - p0;
    }
    if (codes) return file_.ReadCodes(var, chunk.Codes, error, first, count);
    // The filter for fill values and packing is taken from the attributes once per chunk object
    // and reused for every later chunk.
    if (!chunk.Filtered) {
      chunk.Filter = file_.ValueFilter(var);
      chunk.Filtered = true;
    }
    return file_.ReadRawNumbers(var, chunk.Values, error, first, count);
  };
  // The `count` levels of profile `p` out of a chunk, as `scale` * value + `offset`.
  auto copyLevels = [](const TChunk& chunk, const TRows& rows, size_t p, size_t count, double* out, double scale,
                       double offset) {
    // Contiguous levels are converted in one call. Indexed ones are filtered one at a time through
    // Order.
    if (rows.Order.empty()) {
      const size_t base = (rows.Shared ? rows.Start[0] : rows.Start[p]) - chunk.Offset;
      chunk.Filter.Copy(chunk.Values.data() + base, count, out, scale, offset);
      return;
    }
    for (size_t k = 0; k < count; ++k) out[k] = chunk.Filter(chunk.Values[rows.At(p, k) - chunk.Offset]) * scale + offset;
  };
  auto codeAt = [](const TChunk& chunk, const TRows& rows, size_t p, size_t k) {
    return chunk.Codes[rows.At(p, k) - chunk.Offset];
  };
  TChunk zChunk, zFlagChunk, pressureChunk;
  std::vector<TChunk> valueChunks(data.size()), flagChunks(data.size());
  // 300 profiles are read as chunks [0, 128), [128, 256) and [256, 300).
  constexpr size_t kChunkProfiles = 128;

  std::vector<double> vertical, levelPressure;
  report_.Casts.reserve(profiles_);
  for (size_t p = 0; p < profiles_; ++p) {
    if (p % kChunkProfiles == 0) {
      // A chunk is read only at a multiple of 128, and the profiles up to p1 then use it.
      const size_t p1 = std::min(profiles_, p + kChunkProfiles);
      if (!readChunk(*z_, *zRows, zChunk, false, p, p1) ||
          (zFlag && !readChunk(*zFlag, *zRows, zFlagChunk, true, p, p1)) ||
          (pressure_ && !readChunk(*pressure_, *zRows, pressureChunk, false, p, p1)))
        return false;
      for (size_t i = 0; i < data.size(); ++i) {
        TDataVariable& item = data[i];
        if (!readChunk(*item.Var, item.Rows, valueChunks[i], false, p, p1)) return false;
        if (!item.Flag) continue;
        if (!readChunk(*item.Flag, item.Rows, flagChunks[i], true, p, p1)) return false;
      }
    }
    TExchangeCast cast;
    cast.SourceFile = path_;
    // Each profile's own names are read once and taken, not copied.
    cast.Station = p < stations.size() && !stations[p].empty() ? std::move(stations[p]) : std::to_string(p + 1);
    cast.Cruise = p < cruises.size() && !cruises[p].empty() ? std::move(cruises[p]) : fileCruise;
    cast.Ship = p < ships.size() && !ships[p].empty() ? std::move(ships[p]) : fileShip;
    if (p < castNumbers.size() && !castNumbers[p].empty()) cast.CastNumber = std::stoi(castNumbers[p]);
    // Captures the cast by reference, so the report names the station the cast has when the
    // message is built.
    auto where = [&] { return path_ + ": " + T("профиль ", "profile ") + cast.Station; };
    cast.Lat = perProfile(lats, p);
    cast.Lon = WrappedLongitude(perProfile(lons, p));
    // A missing coordinate or a latitude beyond ±90° drops the profile. Longitude is wrapped
    // before the test.
    if (std::isnan(cast.Lat) || std::isnan(cast.Lon) || std::fabs(cast.Lat) > 90) {
      report_.Skipped.push_back(where() + ": " + T("нет координат, профиль пропущен", "no position, profile left out"));
      continue;
    }
    if (time_) cast.DateTime = DayCountOrNone(perProfile(times, p), timeUnit->Origin, timeUnit->DaysPerUnit);
    if (!bottoms.empty()) {
      const double bottom = perProfile(bottoms, p);
      // A missing bottom depth is stored as 0.
      cast.SeaDepth = std::isnan(bottom) ? 0 : bottom;
    }
    // The axis decides the level count; every parameter must match it or is left out.
    const size_t levels = zRows->Count(p);
    cast.Parameters.reserve(data.size());
    vertical.resize(levels);
    copyLevels(zChunk, *zRows, p, levels, vertical.data(), zFactor, 0);
    levelPressure.resize(pressure_ ? levels : 0);
    if (pressure_) copyLevels(pressureChunk, *zRows, p, levels, levelPressure.data(), pressureFactor, 0);
    // A level whose depth the World Ocean Database rejected is bad in every variable.
    bool depthFlagged = false;
    // Stops at the first level with a present code above 0.
    if (zFlag)
      for (size_t k = 0; k < levels && !depthFlagged; ++k) {
        const int code = codeAt(zFlagChunk, *zRows, p, k);
        depthFlagged = code != TNetcdfFile::kMissingCode && code > 0;
      }
    for (size_t i = 0; i < data.size(); ++i) {
      TDataVariable& item = data[i];
      const TChunk& values = valueChunks[i];
      const TChunk& flags = flagChunks[i];
      const size_t count = item.Rows.Count(p);
      // A ragged variable with no levels on this profile is simply absent from it.
      if (count == 0) continue;  // not measured on this profile
      if (count != levels) {
        report_.Skipped.push_back(where() + ": " + T(item.Var->Name + " имеет " + std::to_string(count) + " уровн., а " + z_->Name + " - " + std::to_string(levels) + "; не прочитана",
                                                   item.Var->Name + " has " + std::to_string(count) + " levels, " + z_->Name + " " + std::to_string(levels) + "; left out"));
        continue;
      }
      // Made in its place in the cast, and taken out again when it holds no value.
      TExchangeParameter& parameter = cast.Parameters.emplace_back();
      parameter.Code = item.Code;
      parameter.Name = item.Var->Name;
      parameter.Unit = item.Unit;
      parameter.Values.resize(levels);
      double* out = parameter.Values.data();
      copyLevels(values, item.Rows, p, levels, out, item.Conversion.Scale, item.Conversion.Offset);
      if (std::all_of(out, out + levels, [](double value) { return std::isnan(value); })) {
        cast.Parameters.pop_back();
        continue;
      }
      // Any profile flag above 0 marks the whole parameter bad and overrides its level flags.
      const bool profileRejected = item.ProfileFlag && perProfile(item.ProfileFlags, p) > 0;
      // The profile's codes where they lie in one row of the chunk.
      const int* rowCodes =
          item.Flag && item.Rows.Order.empty()
              ? flags.Codes.data() + (item.Rows.Shared ? item.Rows.Start[0] : item.Rows.Start[p]) - flags.Offset
              : nullptr;
      if (profileRejected) {
        parameter.SameFlag = efBad;
      } else if (const std::optional<int> same = depthFlagged ? std::nullopt : SameFlagOf(rowCodes, levels, item.FlagKind)) {
        parameter.SameFlag = *same;
      } else if (item.Flag || depthFlagged) {
        parameter.Flags.resize(levels);
        int* flag = parameter.Flags.data();
        if (item.Flag) {
          const int* codes = rowCodes;
          // Indexed codes are gathered into the parameter's own flag array first, and CopyFlags
          // then rewrites them in place.
          if (!codes) {
            for (size_t k = 0; k < levels; ++k) flag[k] = codeAt(flags, item.Rows, p, k);
            codes = flag;
          }
          // Flags that do not follow the convention of their kind are not guessed at: the
          // variable's flags are left out, also on the profiles read before.
          if (const std::optional<int> code = CopyFlags(codes, levels, out, flag, item.FlagKind)) {
            report_.Skipped.push_back(path_ + ": " + T("флаг " + std::to_string(*code) + " в " + item.Flag->Name +
                                                           " не является флагом WOCE; флаги " + item.Var->Name + " не прочитаны",
                                                       "flag " + std::to_string(*code) + " in " + item.Flag->Name +
                                                           " is not a WOCE flag; the flags of " + item.Var->Name + " are left out"));
            // Clearing item.Flag also keeps later profiles from reading this flag variable, so the
            // variable is unflagged throughout the report.
            item.Flag = nullptr;
            for (TExchangeCast& done : report_.Casts)
              for (TExchangeParameter& other : done.Parameters)
                if (other.Name == item.Var->Name) {
                  other.Flags.clear();
                  other.SameFlag = efNone;
                }
            std::fill(flag, flag + levels, static_cast<int>(efNone));
            // The efNone array is kept only when depth flags are about to be laid over it.
            if (!depthFlagged) parameter.Flags.clear();
          }
        } else {
          std::fill(flag, flag + levels, static_cast<int>(efNone));
        }
        // Levels whose depth was rejected become bad whatever their own flag said.
        if (depthFlagged)
          for (size_t k = 0; k < levels; ++k) {
            const int code = codeAt(zFlagChunk, *zRows, p, k);
            if (code != TNetcdfFile::kMissingCode && code > 0) flag[k] = efBad;
          }
      }
    }
    if (cast.Parameters.empty()) {
      report_.Skipped.push_back(where() + ": " + T("нет ни одного значения, профиль пропущен", "no values, profile left out"));
      continue;
    }
    const TCastLevelOptions options{.Order = TLevelOrder::Stored,
                                    .FromPressure = zUnit->Pressure,
                                    .LevelPressure = pressure_ ? &levelPressure : nullptr,
                                    .Where = where,
                                    .Russian = russian_};
    // The axis vector is handed over and is resized again for the next profile. A cast that
    // FinishCastLevels rejects has already been reported there.
    if (!FinishCastLevels(cast, std::move(vertical), options, report_)) continue;
    report_.Casts.push_back(std::move(cast));
  }
  // True even when every profile was left out; the reasons are in report_.Skipped.
  return true;
}

}  // namespace

// Argo profile files go to their own reader and every other file to TDsgReader. On failure an
// error that lacks the path is wrapped with it.
TExchangeReadReport ReadCfNetcdfFile(const std::string& path, std::string& error, bool russian) {
  TExchangeReadReport report;
  error.clear();
  TNetcdfFile file;
  std::string reason;
  if (!file.Open(path, reason, russian)) {
    error = ReaderText(russian, "Не удалось прочитать файл " + path + " (" + reason + ")",
                       "Cannot read file " + path + " (" + reason + ")");
    return report;
  }
  bool ok = false;
  if (IsArgoProfileFile(file)) {
    ok = ReadArgoProfiles(file, path, report, error, russian);
  } else {
    TDsgReader reader(file, path, russian, report);
    ok = reader.Read(error);
  }
  if (!ok) {
    // A message from the library names no file; the reader's own messages do.
    if (error.find(path) == std::string::npos)
      error = ReaderText(russian, "Не удалось прочитать файл " + path + " (" + error + ")",
                         "Cannot read file " + path + " (" + error + ")");
    // Casts read before the failure are dropped, so a failed read never returns part of a file.
    report = TExchangeReadReport{};
  }
  return report;
}

}  // namespace zarnik
