#include "formats/CfNetcdfReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "NcFixture.h"
#include "TempDirectory.h"
#include "model/DayCount.h"
#include "science/PressureDepth.h"

namespace zarnik {
namespace {

using test::FixedStrings;
using test::NcFixture;
const double F = -999.0;  // the fixtures' fill value

// The two profiles every layout below holds.
struct Expected {
  std::string station;
  double lat, lon, date;
  std::vector<double> depth, temp, sal;
};
std::vector<Expected> TwoProfiles() {
  return {{"A1", 10.5, -20.25, *EncodeDate(2000, 1, 2) + 0.5, {0, 10, 50}, {25.0, 24.5, 20.0}, {35.1, 35.2, 35.3}},
          {"B2", -33.0, 170.0, *EncodeDate(2001, 6, 30), {5, 100}, {18.0, 12.0}, {34.9, NAN}}};
}

// Instance variables shared by the multi-profile layouts: position, time (in hours since
// 2000-01-01), names.
void ProfileVariables(NcFixture& nc, int profile, std::vector<std::function<void()>>& puts) {
  const int text = nc.Dim("name_strlen", 4);
  const int lat = nc.Var("lat", NC_FLOAT, {profile});
  nc.Text(lat, "standard_name", "latitude");
  nc.Text(lat, "units", "degrees_north");
  const int lon = nc.Var("lon", NC_DOUBLE, {profile});
  nc.Text(lon, "standard_name", "longitude");
  nc.Text(lon, "units", "degrees_east");
  const int time = nc.Var("time", NC_DOUBLE, {profile});
  nc.Text(time, "standard_name", "time");
  nc.Text(time, "units", "hours since 2000-01-01T00:00:00Z");
  const int id = nc.Var("profile_name", NC_CHAR, {profile, text});
  nc.Text(id, "cf_role", "profile_id");
  puts.push_back([&nc, lat, lon, time, id] {
    nc.Put(lat, {10.5, -33.0});
    nc.Put(lon, {-20.25, 170.0});
    nc.Put(time, {36, 546 * 24});
    nc.PutText(id, FixedStrings({"A1", "B2"}, 4));
  });
}

int Measured(NcFixture& nc, const std::string& name, const std::string& standardName, const std::string& units,
             std::vector<int> dims) {
  const int var = nc.Var(name, NC_FLOAT, dims);
  nc.Text(var, "standard_name", standardName);
  nc.Text(var, "units", units);
  nc.Numbers(var, "_FillValue", NC_FLOAT, {F});
  return var;
}

void WriteContiguousAlong(const std::string& path, size_t profiles) {
  NcFixture nc(path);
  nc.Text(NC_GLOBAL, "featureType", "profile");
  const int profile = nc.Dim("profile", profiles), obs = nc.Dim("obs", 5);
  std::vector<std::function<void()>> puts;
  ProfileVariables(nc, profile, puts);
  const int rows = nc.Var("rowSize", NC_INT, {profile});
  nc.Text(rows, "sample_dimension", "obs");
  const int z = nc.Var("z", NC_FLOAT, {obs});
  nc.Text(z, "standard_name", "depth");
  nc.Text(z, "units", "m");
  nc.Text(z, "positive", "down");
  const int t = Measured(nc, "temperature", "sea_water_temperature", "degree_Celsius", {obs});
  const int s = Measured(nc, "salinity", "sea_water_practical_salinity", "1", {obs});
  nc.EndDefine();
  for (auto& put : puts) put();
  nc.Put(rows, {3, 2});
  nc.Put(z, {0, 10, 50, 5, 100});
  nc.Put(t, {25.0, 24.5, 20.0, 18.0, 12.0});
  nc.Put(s, {35.1, 35.2, 35.3, 34.9, F});
}

void WriteContiguous(const std::string& path) { WriteContiguousAlong(path, 2); }
// The profiles along the unlimited (record) dimension, as many archives write them.
void WriteContiguousRecords(const std::string& path) { WriteContiguousAlong(path, NC_UNLIMITED); }

void WriteIndexed(const std::string& path) {
  NcFixture nc(path);
  nc.Text(NC_GLOBAL, "featureType", "profile");
  const int profile = nc.Dim("profile", 2), obs = nc.Dim("obs", 5);
  std::vector<std::function<void()>> puts;
  ProfileVariables(nc, profile, puts);
  const int owner = nc.Var("parentIndex", NC_INT, {obs});
  nc.Text(owner, "instance_dimension", "profile");
  const int z = nc.Var("depth", NC_DOUBLE, {obs});
  nc.Text(z, "axis", "Z");
  nc.Text(z, "units", "meters");
  const int t = Measured(nc, "temperature", "sea_water_temperature", "degC", {obs});
  const int s = Measured(nc, "salinity", "sea_water_practical_salinity", "1e-3", {obs});
  nc.EndDefine();
  for (auto& put : puts) put();
  // Levels of the two profiles interleaved, as they arrived.
  nc.Put(owner, {0, 1, 0, 1, 0});
  nc.Put(z, {0, 5, 10, 100, 50});
  nc.Put(t, {25.0, 18.0, 24.5, 12.0, 20.0});
  nc.Put(s, {35.1, 34.9, 35.2, F, 35.3});
}

void WriteOrthogonal(const std::string& path) {
  NcFixture nc(path);
  nc.Text(NC_GLOBAL, "featureType", "profile");
  const int profile = nc.Dim("profile", 2), level = nc.Dim("z", 5);
  std::vector<std::function<void()>> puts;
  ProfileVariables(nc, profile, puts);
  const int z = nc.Var("z", NC_FLOAT, {level});
  nc.Text(z, "standard_name", "depth");
  nc.Text(z, "units", "m");
  nc.Text(z, "positive", "down");
  const int t = Measured(nc, "temperature", "sea_water_temperature", "degree_Celsius", {profile, level});
  const int s = Measured(nc, "salinity", "sea_water_practical_salinity", "psu", {profile, level});
  nc.EndDefine();
  for (auto& put : puts) put();
  nc.Put(z, {0, 5, 10, 50, 100});
  nc.Put(t, {25.0, F, 24.5, 20.0, F, /**/ F, 18.0, F, F, 12.0});
  nc.Put(s, {35.1, F, 35.2, 35.3, F, /**/ F, 34.9, F, F, F});
}

void WriteIncomplete(const std::string& path) {
  NcFixture nc(path);
  nc.Text(NC_GLOBAL, "featureType", "profile");
  const int profile = nc.Dim("profile", 2), level = nc.Dim("level", 3);
  std::vector<std::function<void()>> puts;
  ProfileVariables(nc, profile, puts);
  const int z = nc.Var("z", NC_FLOAT, {profile, level});
  nc.Text(z, "standard_name", "depth");
  nc.Text(z, "units", "m");
  nc.Numbers(z, "_FillValue", NC_FLOAT, {F});
  const int t = Measured(nc, "temperature", "sea_water_temperature", "degree_Celsius", {profile, level});
  const int s = Measured(nc, "salinity", "sea_water_practical_salinity", "1", {profile, level});
  nc.EndDefine();
  for (auto& put : puts) put();
  nc.Put(z, {0, 10, 50, 5, 100, F});
  nc.Put(t, {25.0, 24.5, 20.0, 18.0, 12.0, F});
  nc.Put(s, {35.1, 35.2, 35.3, 34.9, F, F});
}

void WriteSingle(const std::string& path) {
  NcFixture nc(path);
  nc.Text(NC_GLOBAL, "featureType", "profile");
  const int obs = nc.Dim("z", 3);
  const int lat = nc.Var("lat", NC_DOUBLE, {});
  nc.Text(lat, "units", "degrees_north");
  const int lon = nc.Var("lon", NC_DOUBLE, {});
  nc.Text(lon, "units", "degrees_east");
  const int time = nc.Var("time", NC_DOUBLE, {});
  nc.Text(time, "units", "days since 2000-01-01");
  const int id = nc.Var("station", NC_INT, {});
  nc.Text(id, "cf_role", "profile_id");
  const int z = nc.Var("z", NC_FLOAT, {obs});
  nc.Text(z, "positive", "down");
  nc.Text(z, "units", "m");
  const int t = Measured(nc, "TEMP", "sea_water_temperature", "K", {obs});
  const int s = Measured(nc, "PSAL", "sea_water_practical_salinity", "PSU", {obs});
  nc.EndDefine();
  nc.Put(lat, {10.5});
  nc.Put(lon, {-20.25});
  nc.Put(time, {1.5});
  nc.Put(id, {7});
  nc.Put(z, {0, 10, 50});
  nc.Put(t, {298.15, 297.65, 293.15});
  nc.Put(s, {35.1, 35.2, 35.3});
}

void ExpectCasts(const TExchangeReadReport& report, const std::vector<Expected>& expected) {
  ASSERT_EQ(report.Casts.size(), expected.size());
  for (size_t p = 0; p < expected.size(); ++p) {
    const TExchangeCast& cast = report.Casts[p];
    const Expected& want = expected[p];
    SCOPED_TRACE(want.station);
    EXPECT_EQ(cast.Station, want.station);
    EXPECT_NEAR(cast.Lat, want.lat, 1e-5);
    EXPECT_NEAR(cast.Lon, want.lon, 1e-9);
    EXPECT_NEAR(cast.DateTime, want.date, 1e-9);
    EXPECT_EQ(cast.Depth, want.depth);
    ASSERT_EQ(cast.Parameters.size(), 2u);
    const TExchangeParameter& t = cast.Parameters[0];
    const TExchangeParameter& s = cast.Parameters[1];
    EXPECT_EQ(t.Code, "Temp");
    EXPECT_EQ(s.Code, "PSal");
    ASSERT_EQ(t.Values.size(), want.temp.size());
    ASSERT_EQ(s.Values.size(), want.sal.size());
    for (size_t k = 0; k < want.temp.size(); ++k) {
      EXPECT_NEAR(t.Values[k], want.temp[k], 1e-4) << k;
      if (std::isnan(want.sal[k])) EXPECT_TRUE(std::isnan(s.Values[k])) << k;
      else EXPECT_NEAR(s.Values[k], want.sal[k], 1e-5) << k;
    }
  }
}

TEST(CfNetcdfReader, EveryProfileLayoutGivesTheSameCasts) {
  struct Case {
    const char* name;
    void (*write)(const std::string&);
    size_t profiles;
  };
  const Case cases[] = {
      {"contiguous ragged", WriteContiguous, 2},   {"contiguous ragged, profiles as records", WriteContiguousRecords, 2},
      {"indexed ragged", WriteIndexed, 2},
      {"orthogonal multidimensional", WriteOrthogonal, 2}, {"incomplete multidimensional", WriteIncomplete, 2},
      {"single profile, Kelvin", WriteSingle, 1},
  };
  test::TempDirectory directory;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = directory.File("layout.nc");
    c.write(path);
    std::string error;
    const TExchangeReadReport report = ReadCfNetcdfFile(path, error);
    ASSERT_EQ(error, "");
    std::vector<Expected> expected = TwoProfiles();
    expected.resize(c.profiles);
    if (c.profiles == 1) expected[0].station = "7";
    ExpectCasts(report, expected);
    EXPECT_TRUE(report.Skipped.empty()) << report.Skipped.front();
  }
}

// WOCE flags beside a ragged variable: a missing flag at a missing value says "not sampled";
// a code no WOCE flag has drops the variable's flags on every profile, the ones read before it
// too, and the report names it.
TEST(CfNetcdfReader, WoceFlagsOfARaggedVariable) {
  struct Case {
    const char* name;
    std::vector<double> flags;  // two profiles of two levels; -127 is the fill
    std::vector<std::vector<int>> expected;
    const char* skipped;
    int missingValue = 0;  // a second fill (missing_value); 0 for none
  } cases[] = {
      {"flags as given, a missing one at a missing value", {2, -127, 4, 3}, {{2, 9}, {4, 3}}, nullptr},
      {"the same flag throughout a profile", {3, 3, 2, 2}, {{3, 3}, {2, 2}}, nullptr},
      {"no flag beside a value, none beside a missing one", {-127, -127, 2, 2}, {{0, 9}, {2, 2}}, nullptr},
      {"a code that is no WOCE flag", {2, 3, 2, 12}, {{0, 0}, {0, 0}}, "flag 12 in temperature_flag is not a WOCE flag"},
      {"a code that is no WOCE flag after a profile flagged alike", {2, 2, 2, 12}, {{0, 0}, {0, 0}},
       "flag 12 in temperature_flag is not a WOCE flag"},
      {"a code that is no WOCE flag throughout a profile", {2, 2, 0, 0}, {{0, 0}, {0, 0}},
       "flag 0 in temperature_flag is not a WOCE flag"},
      {"the missing_value beside the _FillValue", {2, -1, -1, 3}, {{2, 9}, {0, 3}}, nullptr, -1},
      {"the missing_value throughout a profile", {-1, -1, 4, 4}, {{0, 9}, {4, 4}}, nullptr, -1},
      {"a missing_value that is a flag's code, throughout a profile", {9, 9, 4, 4}, {{0, 9}, {4, 4}}, nullptr, 9},
  };
  test::TempDirectory directory;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = directory.File("flags.nc");
    {
      NcFixture nc(path);
      nc.Text(NC_GLOBAL, "featureType", "profile");
      const int profile = nc.Dim("profile", 2), obs = nc.Dim("obs", 4);
      const int lat = nc.Var("lat", NC_DOUBLE, {profile});
      nc.Text(lat, "units", "degrees_north");
      const int lon = nc.Var("lon", NC_DOUBLE, {profile});
      nc.Text(lon, "units", "degrees_east");
      const int rows = nc.Var("row_size", NC_INT, {profile});
      nc.Text(rows, "sample_dimension", "obs");
      const int z = nc.Var("depth", NC_DOUBLE, {obs});
      nc.Text(z, "axis", "Z");
      nc.Text(z, "units", "m");
      const int t = Measured(nc, "temperature", "sea_water_temperature", "degC", {obs});
      nc.Text(t, "ancillary_variables", "temperature_flag");
      const int flag = nc.Var("temperature_flag", NC_BYTE, {obs});
      nc.Numbers(flag, "_FillValue", NC_BYTE, {-127});
      if (c.missingValue) nc.Numbers(flag, "missing_value", NC_BYTE, {static_cast<double>(c.missingValue)});
      // Salinity keeps the level where temperature is missing.
      const int sal = Measured(nc, "salinity", "sea_water_practical_salinity", "1", {obs});
      nc.EndDefine();
      nc.Put(lat, {10, 11});
      nc.Put(lon, {20, 21});
      nc.Put(rows, {2, 2});
      nc.Put(z, {5, 10, 5, 10});
      nc.Put(t, {20, F, 19, 18});
      nc.Put(flag, c.flags);
      nc.Put(sal, {35, 35, 35, 35});
    }
    std::string error;
    const TExchangeReadReport report = ReadCfNetcdfFile(path, error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(report.Casts.size(), 2u);
    for (size_t p = 0; p < 2; ++p) EXPECT_EQ(report.Casts[p].Parameters.at(0).LevelFlags(), c.expected[p]) << p;
    if (c.skipped) {
      ASSERT_EQ(report.Skipped.size(), 1u);
      EXPECT_NE(report.Skipped[0].find(c.skipped), std::string::npos) << report.Skipped[0];
    } else {
      EXPECT_TRUE(report.Skipped.empty());
    }
  }
}

// A World Ocean Database ragged file: every variable has its own row sizes (0 where a cast
// did not measure it), WOD flags per level, per profile and on the depth itself.
TEST(CfNetcdfReader, WorldOceanDatabaseRaggedFile) {
  test::TempDirectory directory;
  const std::string path = directory.File("ocldb_CTD.nc");
  {
    NcFixture nc(path);
    nc.Text(NC_GLOBAL, "featureType", "profile");
    const int casts = nc.Dim("casts", 2), zObs = nc.Dim("z_obs", 6), tObs = nc.Dim("Temperature_obs", 6),
              sObs = nc.Dim("Salinity_obs", 4), strnlen = nc.Dim("strnlen", 8);
    const int cruise = nc.Var("WOD_cruise_identifier", NC_CHAR, {casts, strnlen});
    const int unique = nc.Var("wod_unique_cast", NC_INT, {casts});
    nc.Text(unique, "cf_role", "profile_id");
    const int lat = nc.Var("lat", NC_FLOAT, {casts});
    nc.Text(lat, "standard_name", "latitude");
    nc.Text(lat, "units", "degrees_north");
    const int lon = nc.Var("lon", NC_FLOAT, {casts});
    nc.Text(lon, "standard_name", "longitude");
    nc.Text(lon, "units", "degrees_east");
    const int time = nc.Var("time", NC_DOUBLE, {casts});
    nc.Text(time, "standard_name", "time");
    nc.Text(time, "units", "days since 1770-01-01 00:00:00 UTC");
    const int z = nc.Var("z", NC_FLOAT, {zObs});
    nc.Text(z, "standard_name", "depth");
    nc.Text(z, "units", "m");
    nc.Text(z, "positive", "down");
    nc.Text(z, "ancillary_variables", "z_sigfigs z_WODflag");
    const int zFlag = nc.Var("z_WODflag", NC_BYTE, {zObs});
    const int zRows = nc.Var("z_row_size", NC_INT, {casts});
    nc.Text(zRows, "sample_dimension", "z_obs");
    const int t = nc.Var("Temperature", NC_FLOAT, {tObs});
    nc.Text(t, "standard_name", "sea_water_temperature");
    nc.Text(t, "units", "degree_C");
    nc.Text(t, "ancillary_variables", "Temperature_sigfigs Temperature_WODflag Temperature_WODprofileflag");
    const int tSig = nc.Var("Temperature_sigfigs", NC_BYTE, {tObs});
    const int tFlag = nc.Var("Temperature_WODflag", NC_BYTE, {tObs});
    nc.Text(tFlag, "flag_meanings", "accepted range_out inversion gradient anomaly gradient+inversion range+inversion range+gradient range+anomaly range+inversion+gradient");
    const int tProfileFlag = nc.Var("Temperature_WODprofileflag", NC_BYTE, {casts});
    const int tRows = nc.Var("Temperature_row_size", NC_INT, {casts});
    nc.Text(tRows, "sample_dimension", "Temperature_obs");
    const int s = nc.Var("Salinity", NC_FLOAT, {sObs});
    nc.Text(s, "standard_name", "sea_water_salinity");
    nc.Text(s, "ancillary_variables", "Salinity_WODflag");
    const int sFlag = nc.Var("Salinity_WODflag", NC_BYTE, {sObs});
    const int sRows = nc.Var("Salinity_row_size", NC_INT, {casts});
    nc.Text(sRows, "sample_dimension", "Salinity_obs");
    nc.EndDefine();
    const double epoch = *EncodeDate(1770, 1, 1);
    nc.PutText(cruise, FixedStrings({"US012345", "DE000777"}, 8));
    nc.Put(unique, {13800001, 13800002});
    nc.Put(lat, {36.8758, -5.5});
    nc.Put(lon, {-8.5263, 200.0});
    nc.Put(time, {*EncodeDate(1993, 9, 23) + (22 * 60 + 22) / 1440.0 - epoch, *EncodeDate(1965, 2, 1) - epoch});
    nc.Put(z, {0, 10, 20, 30, 0, 50});
    nc.Put(zFlag, {0, 1, 0, 0, 0, 0});
    nc.Put(zRows, {4, 2});
    nc.Put(t, {16.5, 15.0, 14.0, 13.5, 27.0, 20.0});
    nc.Put(tSig, {3, 3, 3, 3, 3, 3});
    nc.Put(tFlag, {0, 0, 2, 0, 0, 0});
    nc.Put(tProfileFlag, {0, 1});
    nc.Put(tRows, {4, 2});
    nc.Put(s, {36.1, 36.0, 35.9, 35.8});
    nc.Put(sFlag, {0, 0, 0, 7});
    nc.Put(sRows, {4, 0});
  }
  std::string error;
  const TExchangeReadReport report = ReadCfNetcdfFile(path, error);
  ASSERT_EQ(error, "");
  ASSERT_EQ(report.Casts.size(), 2u);
  const TExchangeCast& first = report.Casts[0];
  EXPECT_EQ(first.Station, "13800001");
  EXPECT_EQ(first.Cruise, "US012345");
  EXPECT_NEAR(first.Lat, 36.8758, 1e-5);
  EXPECT_NEAR(first.DateTime, *EncodeDate(1993, 9, 23) + (22 * 60 + 22) / 1440.0, 1e-6);
  EXPECT_EQ(first.Depth, (std::vector<double>{0, 10, 20, 30}));
  ASSERT_EQ(first.Parameters.size(), 2u);
  EXPECT_EQ(first.Parameters[0].Code, "Temp");
  EXPECT_NEAR(first.Parameters[0].Values[2], 14.0, 1e-5);
  // Level 2 failed a check of its own, level 1 a check of its depth.
  EXPECT_EQ(first.Parameters[0].LevelFlags(), (std::vector<int>{efGood, efBad, efBad, efGood}));
  EXPECT_EQ(first.Parameters[1].Code, "PSal");
  EXPECT_EQ(first.Parameters[1].LevelFlags(), (std::vector<int>{efGood, efBad, efGood, efBad}));

  const TExchangeCast& second = report.Casts[1];
  EXPECT_NEAR(second.Lon, -160.0, 1e-4);
  EXPECT_NEAR(second.DateTime, *EncodeDate(1965, 2, 1), 1e-6);
  // No salinity on this cast, and its temperature profile as a whole was rejected.
  ASSERT_EQ(second.Parameters.size(), 1u);
  EXPECT_EQ(second.Parameters[0].LevelFlags(), (std::vector<int>{efBad, efBad}));
}

TEST(CfNetcdfReader, PressureAndHeightAxesBecomeDepth) {
  struct Case {
    const char* units;
    const char* positive;
    std::vector<double> stored;
    bool pressure;
    std::vector<double> depth;
  };
  const double lat = 60;
  const Case cases[] = {
      {"dbar", "down", {10, 1000, 4000}, true,
       {DepthFromPressure(10, lat), DepthFromPressure(1000, lat), DepthFromPressure(4000, lat)}},
      {"bar", "down", {1, 100, 400}, true,
       {DepthFromPressure(10, lat), DepthFromPressure(1000, lat), DepthFromPressure(4000, lat)}},
      // Heights below the surface, stored from the bottom up.
      {"m", "up", {-4000, -1000, -10}, false, {10, 1000, 4000}},
      {"km", "down", {0.01, 1, 4}, false, {10, 1000, 4000}},
  };
  test::TempDirectory directory;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.units);
    const std::string path = directory.File("axis.nc");
    {
      NcFixture nc(path);
      const int obs = nc.Dim("obs", 3);
      const int la = nc.Var("latitude", NC_DOUBLE, {});
      nc.Text(la, "units", "degrees_north");
      const int lo = nc.Var("longitude", NC_DOUBLE, {});
      nc.Text(lo, "units", "degrees_east");
      const int z = nc.Var("PRES", NC_DOUBLE, {obs});
      nc.Text(z, "axis", "Z");
      nc.Text(z, "units", c.units);
      nc.Text(z, "positive", c.positive);
      const int t = Measured(nc, "TEMP", "sea_water_temperature", "degree_Celsius", {obs});
      nc.EndDefine();
      nc.Put(la, {lat});
      nc.Put(lo, {5});
      nc.Put(z, c.stored);
      nc.Put(t, {10, 5, 2});
    }
    std::string error;
    const TExchangeReadReport report = ReadCfNetcdfFile(path, error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(report.Casts.size(), 1u);
    const TExchangeCast& cast = report.Casts[0];
    ASSERT_EQ(cast.Depth.size(), 3u);
    for (size_t k = 0; k < 3; ++k) EXPECT_NEAR(cast.Depth[k], c.depth[k], 1e-9) << k;
    EXPECT_EQ(cast.Pressure.empty(), !c.pressure);
    // Whatever the order in the file, the values stay with their depths.
    const bool reversed = c.stored.front() < 0;
    EXPECT_EQ(cast.Parameters[0].Values.front(), reversed ? 2 : 10);
    EXPECT_EQ(report.Notes.empty(), !c.pressure);
  }
  // Hydrostatics: 4000 dbar hold up a column of mean density about 1037 kg/m3 under a gravity
  // of about 9.82 m/s2 at 60 degrees, some 3928 m.
  EXPECT_NEAR(DepthFromPressure(4000, lat), 4000e4 / (1037 * 9.82), 10);
}

TEST(CfNetcdfReader, BadFilesAreRefusedNamingTheFileAndWhatIsWrong) {
  test::TempDirectory directory;
  struct Case {
    const char* name;
    std::function<void(const std::string&)> write;
    std::vector<std::string> inMessage;
  };
  auto profileFile = [](const std::string& zUnits, const std::string& tUnits, const std::string& feature) {
    return [=](const std::string& path) {
      NcFixture nc(path);
      if (!feature.empty()) nc.Text(NC_GLOBAL, "featureType", feature);
      const int obs = nc.Dim("obs", 2);
      const int la = nc.Var("lat", NC_DOUBLE, {});
      nc.Text(la, "units", "degrees_north");
      const int lo = nc.Var("lon", NC_DOUBLE, {});
      nc.Text(lo, "units", "degrees_east");
      const int z = nc.Var("depth", NC_DOUBLE, {obs});
      nc.Text(z, "units", zUnits);
      const int t = Measured(nc, "temp", "sea_water_temperature", tUnits, {obs});
      nc.EndDefine();
      nc.Put(la, {1});
      nc.Put(lo, {2});
      nc.Put(z, {1, 2});
      nc.Put(t, {3, 4});
    };
  };
  const Case cases[] = {
      {"text file", [](const std::string& path) { std::ofstream(path) << "EXPOCODE,STNNBR\n"; },
       {"Cannot read file"}},
      {"missing file", [](const std::string&) {}, {"Cannot read file"}},
      {"unknown temperature unit", profileFile("m", "degF", ""), {"unknown temperature units", "degF", "temp"}},
      {"unknown vertical unit", profileFile("fathom", "degC", ""), {"unknown units", "fathom", "depth"}},
      {"time series", profileFile("m", "degC", "timeSeries"), {"not a profile file", "timeSeries"}},
      {"grid",
       [](const std::string& path) {
         NcFixture nc(path);
         const int d = nc.Dim("depth", 2), y = nc.Dim("lat", 2), x = nc.Dim("lon", 3);
         const int depth = nc.Var("depth", NC_FLOAT, {d});
         nc.Text(depth, "units", "m");
         const int lat = nc.Var("lat", NC_FLOAT, {y});
         nc.Text(lat, "units", "degrees_north");
         const int lon = nc.Var("lon", NC_FLOAT, {x});
         nc.Text(lon, "units", "degrees_east");
         nc.Var("t_an", NC_FLOAT, {d, y, x});
       },
       {"not a profile file", "grid"}},
      {"no vertical axis",
       [](const std::string& path) {
         NcFixture nc(path);
         const int n = nc.Dim("station", 2);
         const int lat = nc.Var("lat", NC_FLOAT, {n});
         nc.Text(lat, "units", "degrees_north");
         nc.Var("sst", NC_FLOAT, {n});
       },
       {"not a profile file", "no vertical coordinate"}},
      {"row sizes beyond the levels",
       [](const std::string& path) {
         NcFixture nc(path);
         const int p = nc.Dim("profile", 2), o = nc.Dim("obs", 3);
         const int lat = nc.Var("lat", NC_FLOAT, {p});
         nc.Text(lat, "units", "degrees_north");
         const int lon = nc.Var("lon", NC_FLOAT, {p});
         nc.Text(lon, "units", "degrees_east");
         const int rows = nc.Var("count", NC_INT, {p});
         nc.Text(rows, "sample_dimension", "obs");
         const int z = nc.Var("z", NC_FLOAT, {o});
         nc.Text(z, "units", "m");
         nc.Var("temperature", NC_FLOAT, {o});
         nc.EndDefine();
         nc.Put(rows, {2, 5});
       },
       {"the sum of count (7) exceeds the length of dimension obs (3)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = directory.File(std::string(c.name) + ".nc");
    c.write(path);
    std::string error;
    const TExchangeReadReport report = ReadCfNetcdfFile(path, error);
    EXPECT_TRUE(report.Casts.empty());
    EXPECT_NE(error.find(path), std::string::npos) << error;
    for (const std::string& part : c.inMessage) EXPECT_NE(error.find(part), std::string::npos) << error;
  }
  // The messages come in Russian as well.
  std::string error;
  ReadCfNetcdfFile(directory.File("time series.nc"), error, true);
  EXPECT_NE(error.find("не является файлом профилей"), std::string::npos) << error;
}

TEST(CfNetcdfReader, TruncatedFileIsRefusedWhole) {
  test::TempDirectory directory;
  const std::string whole = directory.File("whole.nc");
  for (auto write : {WriteContiguous, WriteContiguousRecords}) {
    write(whole);
    const auto size = std::filesystem::file_size(whole);
    for (auto keep : {size - 8, size / 2, decltype(size){40}}) {
      SCOPED_TRACE(keep);
      const std::string cut = directory.File("cut.nc");
      std::filesystem::copy_file(whole, cut, std::filesystem::copy_options::overwrite_existing);
      std::filesystem::resize_file(cut, keep);
      std::string error;
      const TExchangeReadReport report = ReadCfNetcdfFile(cut, error);
      EXPECT_TRUE(report.Casts.empty());
      EXPECT_NE(error.find(cut), std::string::npos) << error;
    }
  }
}

}  // namespace
}  // namespace zarnik
