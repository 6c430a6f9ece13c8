#include "formats/CfNetcdfWriter.h"

#include <netcdf.h>
#include <netcdf_mem.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>

#include "common/TextFile.h"
#include "formats/ReaderText.h"
#include "model/DayCount.h"

namespace zarnik {

namespace {

constexpr double kFill = -1e10;
constexpr signed char kFlagFill = -127;

struct TColumn {
  std::string Code;
  std::string Name;   // the variable's name
  std::string Label;  // the file's own name of the parameter, kept as long_name
  std::string Unit;
  bool Flagged = false;
  int Var = -1;
  int FlagVar = -1;
};

std::string StandardName(const std::string& code) {
  if (code == "Temp") return "sea_water_temperature";
  if (code == "PSal") return "sea_water_practical_salinity";
  return {};
}

std::string CfUnit(const TColumn& column) {
  if (column.Code == "Temp") return "degree_Celsius";
  if (column.Code == "PSal") return "1";
  return column.Unit;
}

// netCDF-C calls in a row; the first failure is kept.
class TNcWriter {
 public:
  explicit TNcWriter(int id) : id_(id) {}
  int status = NC_NOERR;
  bool Ok(int result) {
    if (status == NC_NOERR && result != NC_NOERR) status = result;
    return status == NC_NOERR;
  }
  void Text(int var, const std::string& name, const std::string& value) {
    Ok(nc_put_att_text(id_, var, name.c_str(), value.size(), value.c_str()));
  }
  void Number(int var, const std::string& name, double value) { Ok(nc_put_att_double(id_, var, name.c_str(), NC_DOUBLE, 1, &value)); }
  int Define(const std::string& name, nc_type type, std::initializer_list<int> dims) {
    int var = -1;
    std::vector<int> ids(dims);
    Ok(nc_def_var(id_, name.c_str(), type, static_cast<int>(ids.size()), ids.data(), &var));
    return var;
  }

 private:
  int id_;
};

}  // namespace

std::string CfVariableName(const std::string& code) {
  if (code == "Temp") return "temperature";
  if (code == "PSal") return "salinity";
  std::string name;
  for (unsigned char c : code) name += std::isalnum(c) ? static_cast<char>(c) : '_';
  if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0]))) name = "v_" + name;
  return name;
}

bool WriteCfNetcdfFile(const std::string& path, const std::vector<TExchangeCast>& casts, std::string& error, bool russian) {
  auto fail = [&](const std::string& reason) {
    error = ReaderText(russian, "Не удалось записать файл " + path + " (" + reason + ")",
                       "Cannot write file " + path + " (" + reason + ")");
    return false;
  };
  if (casts.empty()) return fail(ReaderText(russian, "нет ни одной станции", "no stations"));

  // The parameters in the order they first appear, each once.
  std::vector<TColumn> columns;
  std::map<std::string, size_t> columnOf;
  size_t levels = 0, longest = 1;
  bool anyPressure = false, anySeaDepth = false;
  for (const TExchangeCast& cast : casts) {
    levels += cast.Depth.size();
    anyPressure = anyPressure || !cast.Pressure.empty();
    anySeaDepth = anySeaDepth || cast.SeaDepth > 0;
    for (const std::string* text : {&cast.Station, &cast.Cruise, &cast.Ship}) longest = std::max(longest, text->size());
    for (const TExchangeParameter& parameter : cast.Parameters) {
      auto [at, added] = columnOf.try_emplace(parameter.Code, columns.size());
      if (added) columns.push_back({parameter.Code, CfVariableName(parameter.Code), parameter.Name, parameter.Unit});
      columns[at->second].Flagged = columns[at->second].Flagged || parameter.HasFlags();
    }
  }
  // Two codes can come out as the same variable name; the later ones get a number.
  std::map<std::string, int> taken;
  for (TColumn& column : columns)
    if (int uses = taken[column.Name]++; uses > 0) column.Name += "_" + std::to_string(uses + 1);

  int id = -1;
  if (int status = nc_create_mem("export.nc", NC_64BIT_OFFSET, 0, &id); status != NC_NOERR) return fail(nc_strerror(status));
  TNcWriter w(id);
  const size_t profileCount = casts.size();
  int profileDim = -1, obsDim = -1, textDim = -1;
  w.Ok(nc_def_dim(id, "profile", profileCount, &profileDim));
  w.Ok(nc_def_dim(id, "obs", std::max<size_t>(levels, 1), &obsDim));
  w.Ok(nc_def_dim(id, "name_strlen", longest, &textDim));

  w.Text(NC_GLOBAL, "Conventions", "CF-1.8");
  w.Text(NC_GLOBAL, "featureType", "profile");
  w.Text(NC_GLOBAL, "title", "Hydrographic profiles");
  w.Text(NC_GLOBAL, "source", "Zarnik 5");

  const int profileVar = w.Define("profile", NC_INT, {profileDim});
  w.Text(profileVar, "cf_role", "profile_id");
  w.Text(profileVar, "long_name", "profile number in this file");
  const int stationVar = w.Define("station_name", NC_CHAR, {profileDim, textDim});
  w.Text(stationVar, "long_name", "station");
  const int cruiseVar = w.Define("cruise_name", NC_CHAR, {profileDim, textDim});
  w.Text(cruiseVar, "long_name", "cruise");
  const int shipVar = w.Define("ship_name", NC_CHAR, {profileDim, textDim});
  w.Text(shipVar, "long_name", "ship");
  const int castVar = w.Define("cast_number", NC_INT, {profileDim});
  w.Text(castVar, "long_name", "cast number");
  const int timeVar = w.Define("time", NC_DOUBLE, {profileDim});
  w.Text(timeVar, "standard_name", "time");
  w.Text(timeVar, "units", "days since 1950-01-01 00:00:00");
  w.Text(timeVar, "calendar", "standard");
  w.Text(timeVar, "axis", "T");
  w.Number(timeVar, "_FillValue", kFill);
  const int latVar = w.Define("latitude", NC_DOUBLE, {profileDim});
  w.Text(latVar, "standard_name", "latitude");
  w.Text(latVar, "units", "degrees_north");
  w.Text(latVar, "axis", "Y");
  const int lonVar = w.Define("longitude", NC_DOUBLE, {profileDim});
  w.Text(lonVar, "standard_name", "longitude");
  w.Text(lonVar, "units", "degrees_east");
  w.Text(lonVar, "axis", "X");
  int bottomVar = -1;
  if (anySeaDepth) {
    bottomVar = w.Define("sea_floor_depth", NC_DOUBLE, {profileDim});
    w.Text(bottomVar, "standard_name", "sea_floor_depth_below_sea_surface");
    w.Text(bottomVar, "units", "m");
    w.Number(bottomVar, "_FillValue", kFill);
  }
  const int rowVar = w.Define("row_size", NC_INT, {profileDim});
  w.Text(rowVar, "long_name", "number of levels in the profile");
  w.Text(rowVar, "sample_dimension", "obs");
  const int depthVar = w.Define("depth", NC_DOUBLE, {obsDim});
  w.Text(depthVar, "standard_name", "depth");
  w.Text(depthVar, "units", "m");
  w.Text(depthVar, "positive", "down");
  w.Text(depthVar, "axis", "Z");
  int pressureVar = -1;
  if (anyPressure) {
    pressureVar = w.Define("pressure", NC_DOUBLE, {obsDim});
    w.Text(pressureVar, "standard_name", "sea_water_pressure");
    w.Text(pressureVar, "units", "dbar");
    w.Number(pressureVar, "_FillValue", kFill);
  }
  const std::string coordinates = "time latitude longitude depth";
  for (TColumn& column : columns) {
    column.Var = w.Define(column.Name, NC_DOUBLE, {obsDim});
    if (const std::string standard = StandardName(column.Code); !standard.empty()) w.Text(column.Var, "standard_name", standard);
    if (!column.Label.empty()) w.Text(column.Var, "long_name", column.Label);
    if (const std::string unit = CfUnit(column); !unit.empty()) w.Text(column.Var, "units", unit);
    w.Number(column.Var, "_FillValue", kFill);
    w.Text(column.Var, "coordinates", coordinates);
    if (!column.Flagged) continue;
    column.FlagVar = w.Define(column.Name + "_flag", NC_BYTE, {obsDim});
    w.Text(column.Var, "ancillary_variables", column.Name + "_flag");
    w.Text(column.FlagVar, "long_name", "WOCE quality flag of " + column.Name);
    const signed char fill = kFlagFill;
    w.Ok(nc_put_att_schar(id, column.FlagVar, "_FillValue", NC_BYTE, 1, &fill));
    const signed char values[] = {1, 2, 3, 4, 5, 6, 9};
    w.Ok(nc_put_att_schar(id, column.FlagVar, "flag_values", NC_BYTE, 7, values));
    w.Text(column.FlagVar, "flag_meanings",
           "not_calibrated good questionable bad not_reported mean_of_replicates not_sampled");
    w.Text(column.FlagVar, "conventions", "WOCE quality codes");
  }
  w.Ok(nc_enddef(id));

  // Per-profile values.
  const double epoch = *EncodeDate(1950, 1, 1);
  std::vector<int> numbers(profileCount), castNumbers(profileCount), rows(profileCount);
  std::vector<double> times(profileCount), lats(profileCount), lons(profileCount), bottoms(profileCount);
  std::string stations(profileCount * longest, '\0'), cruises(profileCount * longest, '\0'), ships(profileCount * longest, '\0');
  for (size_t p = 0; p < profileCount; ++p) {
    const TExchangeCast& cast = casts[p];
    numbers[p] = static_cast<int>(p + 1);
    castNumbers[p] = cast.CastNumber;
    rows[p] = static_cast<int>(cast.Depth.size());
    times[p] = cast.DateTime == 0 ? kFill : cast.DateTime - epoch;
    lats[p] = cast.Lat;
    lons[p] = cast.Lon;
    bottoms[p] = cast.SeaDepth > 0 ? cast.SeaDepth : kFill;
    stations.replace(p * longest, cast.Station.size(), cast.Station);
    cruises.replace(p * longest, cast.Cruise.size(), cast.Cruise);
    ships.replace(p * longest, cast.Ship.size(), cast.Ship);
  }
  w.Ok(nc_put_var_int(id, profileVar, numbers.data()));
  w.Ok(nc_put_var_int(id, castVar, castNumbers.data()));
  w.Ok(nc_put_var_int(id, rowVar, rows.data()));
  w.Ok(nc_put_var_double(id, timeVar, times.data()));
  w.Ok(nc_put_var_double(id, latVar, lats.data()));
  w.Ok(nc_put_var_double(id, lonVar, lons.data()));
  if (bottomVar >= 0) w.Ok(nc_put_var_double(id, bottomVar, bottoms.data()));
  w.Ok(nc_put_var_text(id, stationVar, stations.data()));
  w.Ok(nc_put_var_text(id, cruiseVar, cruises.data()));
  w.Ok(nc_put_var_text(id, shipVar, ships.data()));

  // The levels, one column at a time.
  std::vector<double> column(std::max<size_t>(levels, 1), kFill);
  size_t at = 0;
  for (const TExchangeCast& cast : casts)
    for (double depth : cast.Depth) column[at++] = depth;
  w.Ok(nc_put_var_double(id, depthVar, column.data()));
  if (pressureVar >= 0) {
    std::fill(column.begin(), column.end(), kFill);
    at = 0;
    for (const TExchangeCast& cast : casts) {
      for (size_t k = 0; k < cast.Depth.size(); ++k, ++at)
        if (k < cast.Pressure.size()) column[at] = cast.Pressure[k];
    }
    w.Ok(nc_put_var_double(id, pressureVar, column.data()));
  }
  std::vector<signed char> flags(std::max<size_t>(levels, 1));
  for (const TColumn& out : columns) {
    std::fill(column.begin(), column.end(), kFill);
    std::fill(flags.begin(), flags.end(), kFlagFill);
    at = 0;
    for (const TExchangeCast& cast : casts) {
      const TExchangeParameter* parameter = nullptr;
      for (const TExchangeParameter& candidate : cast.Parameters)
        if (candidate.Code == out.Code) parameter = &candidate;
      for (size_t k = 0; k < cast.Depth.size(); ++k, ++at) {
        if (!parameter) continue;
        if (k < parameter->Values.size() && !std::isnan(parameter->Values[k])) column[at] = parameter->Values[k];
        if (const int flag = parameter->FlagAt(k); flag != efNone) flags[at] = static_cast<signed char>(flag);
      }
    }
    w.Ok(nc_put_var_double(id, out.Var, column.data()));
    if (out.FlagVar >= 0) w.Ok(nc_put_var_schar(id, out.FlagVar, flags.data()));
  }

  NC_memio memory{};
  const int closed = nc_close_memio(id, &memory);
  if (w.status != NC_NOERR || closed != NC_NOERR) {
    std::free(memory.memory);
    return fail(nc_strerror(w.status != NC_NOERR ? w.status : closed));
  }
  std::string reason;
  const bool written = WriteBytesAtomic(path, std::string_view(static_cast<const char*>(memory.memory), memory.size), &reason);
  std::free(memory.memory);
  if (!written) {
    error = reason;
    return false;
  }
  return true;
}

}  // namespace zarnik
