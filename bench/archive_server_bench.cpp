// The archive on a PostgreSQL server against the same archive in a SQLite file, through the
// data module as the selection dialog uses it. Run by archive_server_bench.sh, which starts a
// throwaway server; arguments: CASTS (default 1000000) and the server's maintenance address.
// Figures, each engine in the same run:
// - the space-time query returning about 10,000 casts, then every cast's levels as the loader
//   reads them (a window of stations per statement), with the client's and the server's CPU
//   time, and once more the former way, a statement per station;
// - the cruise lists of the selection dialog (names, years, ships, regions, parameters);
// - 8 clients running the space-time query with levels at once, against one client, with the
//   CPU time of the clients and of their server processes (on 2 cores, 8 clients that keep
//   the processors busy cannot take less than 4 times one client's time);
// - the levels of an additional parameter (O2) of the casts found, a window of stations per
//   statement against a statement per station;
// - the plans of the space-time and the level statement (EXPLAIN), to see the indexes used;
// - the space-time query alone on the SQLite file, with its indexes and with the indexes an
//   archive file had before (Params_in_Cast by station only), and that plan.
#include <libpq-fe.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "archive/ArchiveDatabase.h"
#include "archive/ArchiveServerCopy.h"
#include "archive/ArchiveWriter.h"
#include "archive/DataModule1.h"
#include "model/Cast.h"
#include "archive/SelectionLogic.h"
#include "common/UserInterfacePort.h"

using namespace zarnik;

namespace {
constexpr int kLevels = 50;
constexpr int kCastsPerCruise = 100;

double Seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool Check(bool ok, const std::string& what, const std::string& error) {
  if (!ok) std::fprintf(stderr, "archive_server_bench: %s: %s\n", what.c_str(), error.c_str());
  return ok;
}

// A synthetic archive: casts spread evenly over 60S-60N and all longitudes, 1950-2020, with
// 50 levels of temperature and salinity each and 25 of oxygen (every other level).
bool WriteSyntheticArchive(const std::string& path, long long casts) {
  TArchiveDatabase db;
  std::string error;
  if (!Check(db.Open(path, true, true, &error), "create", error)) return false;
  db.Execute("PRAGMA synchronous=OFF; PRAGMA journal_mode=OFF");
  if (!Check(CreateArchiveSchema(db, {"O2"}, &error), "schema", error)) return false;
  db.Execute("INSERT INTO Vocab_PLOVEN VALUES ('PRES','Pressure','dbar'),('TEMP','Temperature','C'),"
             "('PSAL','Salinity','PSU'),('O2','Oxygen','umol/kg')");
  db.Execute("BEGIN");
  std::mt19937_64 random(42);
  std::uniform_real_distribution<double> uniform(0, 1);
  sqlite3* handle = db.Handle();
  sqlite3_stmt *ship, *cruise, *cast, *param, *level, *oxygen;
  sqlite3_prepare_v2(handle, "INSERT INTO Ships VALUES (?,?)", -1, &ship, nullptr);
  sqlite3_prepare_v2(handle, "INSERT INTO Cruise_Titles VALUES (?,?,?,?,?,?)", -1, &cruise, nullptr);
  sqlite3_prepare_v2(handle, "INSERT INTO Cast_Titles VALUES (?,?,?,?,?,?,?,?)", -1, &cast, nullptr);
  sqlite3_prepare_v2(handle, "INSERT INTO Params_in_Cast VALUES (?,?)", -1, &param, nullptr);
  sqlite3_prepare_v2(handle, "INSERT INTO PTS_Data (ID_Cast, Pres, Temp, PSal) VALUES (?,?,?,?)", -1, &level, nullptr);
  sqlite3_prepare_v2(handle, "INSERT INTO O2 (ID_Cast, Pres, O2) VALUES (?,?,?)", -1, &oxygen, nullptr);
  auto step = [](sqlite3_stmt* s) {
    sqlite3_step(s);
    sqlite3_reset(s);
  };
  for (int s = 1; s <= 50; ++s) {
    const std::string name = "Ship " + std::to_string(s);
    sqlite3_bind_int(ship, 1, s);
    sqlite3_bind_text(ship, 2, name.c_str(), -1, SQLITE_TRANSIENT);
    step(ship);
  }
  const char* regions[] = {"Atlantic", "Pacific", "Indian", "Southern", "Black Sea"};
  const long long cruises = (casts + kCastsPerCruise - 1) / kCastsPerCruise;
  long long id = 0;
  for (long long c = 1; c <= cruises; ++c) {
    const double start = 18264 + uniform(random) * 25500;  // 1950 .. 2019
    const std::string name = "Cruise " + std::to_string(c);
    sqlite3_bind_int64(cruise, 1, c);
    sqlite3_bind_text(cruise, 2, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(cruise, 3, 1 + c % 50);
    sqlite3_bind_double(cruise, 4, start);
    sqlite3_bind_double(cruise, 5, start + 40);
    sqlite3_bind_text(cruise, 6, regions[c % 5], -1, SQLITE_STATIC);
    step(cruise);
    for (int k = 0; k < kCastsPerCruise && id < casts; ++k) {
      ++id;
      const std::string station = std::to_string(k + 1);
      sqlite3_bind_int64(cast, 1, id);
      sqlite3_bind_int64(cast, 2, c);
      sqlite3_bind_double(cast, 3, std::floor(start + k * 0.4));
      sqlite3_bind_double(cast, 4, std::round(uniform(random) * 1440) / 1440);
      sqlite3_bind_double(cast, 5, std::round((-60 + 120 * uniform(random)) * 1e4) / 1e4);
      sqlite3_bind_double(cast, 6, std::round((-180 + 360 * uniform(random)) * 1e4) / 1e4);
      sqlite3_bind_double(cast, 7, 5000);
      sqlite3_bind_text(cast, 8, station.c_str(), -1, SQLITE_TRANSIENT);
      step(cast);
      for (const char* code : {"PRES", "TEMP", "PSAL"}) {
        sqlite3_bind_int64(param, 1, id);
        sqlite3_bind_text(param, 2, code, -1, SQLITE_STATIC);
        step(param);
      }
      for (int l = 0; l < kLevels; ++l) {
        sqlite3_bind_int64(level, 1, id);
        sqlite3_bind_double(level, 2, l * 20.0);
        sqlite3_bind_double(level, 3, std::round((25 - l * 0.45 + uniform(random)) * 1000) / 1000);
        sqlite3_bind_double(level, 4, std::round((34.5 + uniform(random)) * 1000) / 1000);
        step(level);
        if (l % 2) continue;
        sqlite3_bind_int64(oxygen, 1, id);
        sqlite3_bind_double(oxygen, 2, l * 20.0);
        sqlite3_bind_double(oxygen, 3, std::round((250 - l * 2 + uniform(random)) * 100) / 100);
        step(oxygen);
      }
    }
  }
  for (sqlite3_stmt* s : {ship, cruise, cast, param, level, oxygen}) sqlite3_finalize(s);
  return Check(db.Execute("COMMIT", &error), "commit", error);
}

struct TBox {
  double LatFrom, LatTo, LonFrom, LonTo;
};

// The space-time query of the selection dialog with every cast's levels, read as the loader
// reads them on a walk over the selection (a window of stations per statement), or with
// `perStation` one statement per station; returns casts and levels read.
std::pair<long long, long long> SpaceTimeWithLevels(TDataModule1& module, const TBox& box, bool perStation = false) {
  std::array<bool, 12> months{};
  months.fill(true);
  if (!module.QueryCastsByArea(1900, 2100, TSqlFragment(MonthsText(months)), box.LatFrom, box.LatTo, box.LonFrom,
                               box.LonTo, InitialParamFilter(1))) {
    return {-1, -1};
  }
  std::vector<TCast> casts;
  for (module.DataQry.First(); !module.DataQry.Eof(); module.DataQry.Next()) {
    casts.emplace_back().CastID = static_cast<std::int32_t>(module.CastIdField());
  }
  long long levels = 0;
  module.LevelWindow.Clear();
  std::vector<TDepthTS> rows;
  for (const TCast& cast : casts) {
    if (perStation) {
      if (!module.QueryTS(cast.CastID)) return {-1, -1};
      levels += module.DataQry.RecordCount();
    } else {
      if (!module.LevelWindow.Take(module, casts, cast.CastID, rows)) return {-1, -1};
      levels += static_cast<long long>(rows.size());
    }
  }
  return {static_cast<long long>(casts.size()), levels};
}

// The casts of the space-time query, then the O2 levels of each as the loader reads them (a
// window of stations per statement) or, with `perStation`, a statement per station; returns
// the levels read and the seconds the levels took.
std::pair<long long, double> OxygenLevels(TDataModule1& module, const TBox& box, bool perStation) {
  std::array<bool, 12> months{};
  months.fill(true);
  if (!module.QueryCastsByArea(1900, 2100, TSqlFragment(MonthsText(months)), box.LatFrom, box.LatTo, box.LonFrom,
                               box.LonTo, InitialParamFilter(1))) {
    return {-1, 0};
  }
  std::vector<TCast> casts;
  for (module.DataQry.First(); !module.DataQry.Eof(); module.DataQry.Next()) {
    casts.emplace_back().CastID = static_cast<std::int32_t>(module.CastIdField());
  }
  const auto start = std::chrono::steady_clock::now();
  long long levels = 0;
  module.LevelWindow.Clear();
  std::vector<TDepthValue> rows;
  for (const TCast& cast : casts) {
    if (perStation) {
      if (!module.QueryParam(cast.CastID, "O2")) return {-1, 0};
      levels += module.DataQry.RecordCount();
    } else {
      if (!module.LevelWindow.TakeParam(module, casts, cast.CastID, "O2", rows)) return {-1, 0};
      levels += static_cast<long long>(rows.size());
    }
  }
  return {levels, Seconds(start)};
}

// The space-time query alone, best of three; returns the seconds and the casts found.
std::pair<double, long long> SpaceTimeOnly(const std::string& name, const TBox& box) {
  RecordingPort port;
  TDataModule1 module(port);
  if (!module.Connect(name)) return {-1, -1};
  std::array<bool, 12> months{};
  months.fill(true);
  double best = 1e9;
  long long casts = -1;
  for (int i = 0; i < 4; ++i) {  // the first warms the caches
    const auto start = std::chrono::steady_clock::now();
    if (!module.QueryCastsByArea(1900, 2100, TSqlFragment(MonthsText(months)), box.LatFrom, box.LatTo, box.LonFrom,
                                 box.LonTo, InitialParamFilter(1))) {
      return {-1, -1};
    }
    if (i) best = std::min(best, Seconds(start));
    casts = module.DataQry.RecordCount();
  }
  return {best, casts};
}

// CPU seconds of this process (every thread) and of the server processes serving `pids`.
double ClientCpu() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
}

double ServerCpu(const std::vector<int>& pids) {
  double ticks = 0;
  for (int pid : pids) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Fields after the command's closing parenthesis: state is field 3, utime 14, stime 15.
    const size_t close = text.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream fields(text.substr(close + 2));
    std::vector<std::string> values;
    for (std::string field; fields >> field && values.size() < 13;) values.push_back(field);
    if (values.size() == 13) ticks += std::stod(values[11]) + std::stod(values[12]);
  }
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

int BackendPid(TDataModule1& module) {
  TServerConnection* server = module.Database().Server();
  return server ? PQbackendPID(server->Handle()) : 0;
}

double Lists(TDataModule1& module) {
  const auto start = std::chrono::steady_clock::now();
  module.QueryCruiseNames();
  module.QueryYears();
  module.QueryShips();
  module.QueryRegions();
  module.QueryParameters();
  return Seconds(start);
}

struct TFigures {
  double One = 0, PerStation = 0, Lists = 0, Eight = 0, Oxygen = 0, OxygenPerStation = 0;
  double OneClientCpu = 0, OneServerCpu = 0, EightClientCpu = 0, EightServerCpu = 0;
  long long Casts = 0, Levels = 0, Statements = 0, OxygenLevels = 0;
};

TFigures Measure(const std::string& name, const TBox& box) {
  TFigures figures;
  RecordingPort port;
  TDataModule1 module(port);
  if (!module.Connect(name)) {
    std::fprintf(stderr, "cannot open %s: %s\n", name.c_str(), port.messages.empty() ? "" : port.messages[0].text.c_str());
    return figures;
  }
  const std::vector<int> backend = {BackendPid(module)};
  SpaceTimeWithLevels(module, box);  // warm the caches
  Lists(module);
  // Best of three for one client.
  figures.One = 1e9;
  for (int i = 0; i < 3; ++i) {
    const long long statements = module.LevelWindow.Statements();
    const double client = ClientCpu(), server = ServerCpu(backend);
    const auto start = std::chrono::steady_clock::now();
    auto [casts, levels] = SpaceTimeWithLevels(module, box);
    const double seconds = Seconds(start);
    if (seconds < figures.One) {
      figures.One = seconds;
      figures.OneClientCpu = ClientCpu() - client;
      figures.OneServerCpu = ServerCpu(backend) - server;
    }
    figures.Casts = casts;
    figures.Levels = levels;
    figures.Statements = module.LevelWindow.Statements() - statements;
  }
  // The former way, one statement per station, once.
  {
    const auto start = std::chrono::steady_clock::now();
    auto [casts, levels] = SpaceTimeWithLevels(module, box, true);
    figures.PerStation = Seconds(start);
    if (casts != figures.Casts || levels != figures.Levels) {
      std::fprintf(stderr, "per station: %lld casts, %lld levels differ\n", casts, levels);
    }
  }
  // The oxygen levels, best of three by window, once a statement per station.
  figures.Oxygen = 1e9;
  for (int i = 0; i < 3; ++i) {
    const auto [levels, seconds] = OxygenLevels(module, box, false);
    figures.Oxygen = std::min(figures.Oxygen, seconds);
    figures.OxygenLevels = levels;
  }
  {
    const auto [levels, seconds] = OxygenLevels(module, box, true);
    figures.OxygenPerStation = seconds;
    if (levels != figures.OxygenLevels) {
      std::fprintf(stderr, "per station: %lld oxygen levels, not %lld\n", levels, figures.OxygenLevels);
    }
  }
  figures.Lists = 1e9;
  for (int i = 0; i < 3; ++i) figures.Lists = std::min(figures.Lists, Lists(module));
  // Eight clients, each with its own connection, at once.
  std::vector<std::unique_ptr<RecordingPort>> ports;
  std::vector<std::unique_ptr<TDataModule1>> modules;
  std::vector<int> backends;
  for (int c = 0; c < 8; ++c) {
    ports.push_back(std::make_unique<RecordingPort>());
    modules.push_back(std::make_unique<TDataModule1>(*ports.back()));
    modules.back()->Connect(name);
    if (const int pid = BackendPid(*modules.back())) backends.push_back(pid);
  }
  const double client = ClientCpu(), server = ServerCpu(backends);
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> clients;
  std::vector<long long> found(8, 0);
  for (int c = 0; c < 8; ++c) clients.emplace_back([&, c] { found[c] = SpaceTimeWithLevels(*modules[c], box).second; });
  for (auto& client : clients) client.join();
  figures.Eight = Seconds(start);
  figures.EightClientCpu = ClientCpu() - client;
  figures.EightServerCpu = ServerCpu(backends) - server;
  for (long long levels : found) {
    if (levels != figures.Levels) std::fprintf(stderr, "a client read %lld levels, not %lld\n", levels, figures.Levels);
  }
  return figures;
}

void PrintPlan(TArchiveDatabase& db, const std::string& explain, const TSqlFragment& statement) {
  TArchiveQuery plan;
  std::string error;
  if (!plan.Open(db, explain + " " + statement.Text, &error)) {
    std::printf("  (no plan: %s)\n", error.c_str());
    return;
  }
  (void)statement;
  for (plan.First(); !plan.Eof(); plan.Next()) std::printf("  %s\n", plan.FieldText(plan.FieldCount() - 1).c_str());
}
}  // namespace

int main(int argc, char** argv) {
  // Each phase shows as it ends, also when the output goes to a file.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const long long casts = argc > 1 ? std::atoll(argv[1]) : 1000000;
  const char* server = argc > 2 ? argv[2] : std::getenv("ZARNIK_TEST_POSTGRES");
  if (!server) {
    std::fprintf(stderr, "usage: archive_server_bench CASTS postgresql://...\n");
    return 2;
  }
  const std::string folder = std::filesystem::temp_directory_path() / ("zarnik_server_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string file = folder + "/synthetic.sqlite";
  std::printf("synthetic archive: %lld casts x %d levels\n", casts, kLevels);
  auto start = std::chrono::steady_clock::now();
  if (!WriteSyntheticArchive(file, casts)) return 1;
  std::printf("written to SQLite in %.1f s (%.0f MB)\n", Seconds(start),
              std::filesystem::file_size(file) / 1048576.0);
  start = std::chrono::steady_clock::now();
  {
    TArchiveDatabase source;
    std::string error;
    if (!Check(source.Open(file, false, false, &error), "open", error)) return 1;
    if (!Check(CopyArchiveToServer(source, server, {}, &error), "copy to the server", error)) return 1;
  }
  std::printf("loaded into the server (COPY, indexes, ANALYZE, one transaction) in %.1f s\n", Seconds(start));

  // A box holding about 10,000 casts: the share 10000/casts of the area, square in degrees.
  const double share = std::sqrt(std::min(1.0, 10000.0 / static_cast<double>(casts)));
  const TBox box{0, 120 * share, 0, 360 * share};
  std::printf("space-time box: lat %.2f..%.2f, lon %.2f..%.2f, all years and months\n", box.LatFrom, box.LatTo,
              box.LonFrom, box.LonTo);
  const TFigures onFile = Measure(file, box);
  const TFigures onServer = Measure(server, box);
  std::printf("\n%-34s %12s %12s %8s\n", "", "SQLite file", "server", "ratio");
  std::printf("%-34s %12lld %12lld\n", "casts found", onFile.Casts, onServer.Casts);
  std::printf("%-34s %12lld %12lld\n", "levels read", onFile.Levels, onServer.Levels);
  std::printf("%-34s %12lld %12lld\n", "level statements per query", onFile.Statements, onServer.Statements);
  std::printf("%-34s %11.3fs %11.3fs %8.2f\n", "space-time + levels, 1 client", onFile.One, onServer.One,
              onServer.One / onFile.One);
  std::printf("%-34s %11.3fs %11.3fs\n", "  client CPU", onFile.OneClientCpu, onServer.OneClientCpu);
  std::printf("%-34s %11.3fs %11.3fs\n", "  server CPU", onFile.OneServerCpu, onServer.OneServerCpu);
  std::printf("%-34s %11.3fs %11.3fs %8.2f\n", "  same, a statement per station", onFile.PerStation,
              onServer.PerStation, onServer.PerStation / onFile.PerStation);
  std::printf("%-34s %12lld %12lld\n", "O2 levels read", onFile.OxygenLevels, onServer.OxygenLevels);
  std::printf("%-34s %11.3fs %11.3fs %8.2f\n", "O2 levels, a window per statement", onFile.Oxygen, onServer.Oxygen,
              onServer.Oxygen / onFile.Oxygen);
  std::printf("%-34s %11.3fs %11.3fs %8.2f\n", "  same, a statement per station", onFile.OxygenPerStation,
              onServer.OxygenPerStation, onServer.OxygenPerStation / onFile.OxygenPerStation);
  std::printf("%-34s %11.3fs %11.3fs %8.2f\n", "cruise lists, 1 client", onFile.Lists, onServer.Lists,
              onServer.Lists / onFile.Lists);
  std::printf("%-34s %11.3fs %11.3fs\n", "space-time + levels, 8 clients", onFile.Eight, onServer.Eight);
  std::printf("%-34s %12.2f %12.2f\n", "8 clients / 1 client", onFile.Eight / onFile.One,
              onServer.Eight / onServer.One);
  std::printf("%-34s %11.3fs %11.3fs\n", "  client CPU, 8 clients", onFile.EightClientCpu, onServer.EightClientCpu);
  std::printf("%-34s %11.3fs %11.3fs\n", "  server CPU, 8 clients", onFile.EightServerCpu, onServer.EightServerCpu);
  std::printf("%-34s %12u\n", "processors", std::thread::hardware_concurrency());

  TArchiveDatabase db;
  std::string error;
  db.OpenServer(server, {}, &error);
  const TSqlFragment spaceTime(
      "Select distinct Cruise_Titles.Cruise_Name,Cast_Titles.ID_Cast,Date_Cast,Time_Cast,Lat,Lon,Depth,StationName "
      "from Cast_Titles,Cruise_Titles,Params_in_Cast Prm where Cruise_Titles.ID_Cruise=Cast_Titles.ID_Cruise and "
      "Cast_Titles.ID_Cast=Prm.ID_Cast and Lat >= 0 and Lat <= " +
      std::to_string(box.LatTo) + " and Lon >= 0 and Lon <= " + std::to_string(box.LonTo) +
      " and Year(Date_Cast) >= 1900 and Year(Date_Cast) <= 2100 and Month(Date_Cast)<=12 and (Prm.ParamAbr ='TEMP' "
      "or Prm.ParamAbr ='PSAL') order by Cruise_Titles.Cruise_Name,Cast_Titles.ID_Cast");
  const TSqlFragment levels(
      "Select ID_Cast, Pres, Temp, PSal from PTS_Data where ID_Cast = ANY('{4242,4243,4250,9000}') order by ID_Cast, "
      "Pres");
  std::printf("\nserver plan of the space-time statement:\n");
  PrintPlan(db, "EXPLAIN", spaceTime);
  std::printf("server plan of the level statement:\n");
  PrintPlan(db, "EXPLAIN (ANALYZE, BUFFERS, COSTS OFF)", levels);
  TArchiveDatabase sqlite;
  sqlite.Open(file, false, false, &error);
  std::printf("SQLite plan of the space-time statement:\n");
  PrintPlan(sqlite, "EXPLAIN QUERY PLAN", spaceTime);
  std::printf("SQLite plan of the level statement:\n");
  PrintPlan(sqlite, "EXPLAIN QUERY PLAN",
            TSqlFragment("Select ID_Cast, Pres, Temp, PSal from PTS_Data where ID_Cast in (select value from "
                         "json_each('[4242,4243,4250,9000]')) order by ID_Cast, Pres"));
  sqlite.Close();

  const auto [indexed, indexedCasts] = SpaceTimeOnly(file, box);
  {
    TArchiveDatabase older;
    if (!Check(older.Open(file, true, false, &error), "open for writing", error)) return 1;
    if (!Check(older.Execute("DROP INDEX Params_in_Cast_ID_Cast_ParamAbr; DROP INDEX Cast_Titles_Lat_Lon; "
                             "CREATE INDEX Params_in_Cast_ID_Cast ON Params_in_Cast (ID_Cast)",
                             &error),
               "former indexes", error)) {
      return 1;
    }
  }
  const auto [former, formerCasts] = SpaceTimeOnly(file, box);
  sqlite.Open(file, false, false, &error);
  std::printf("SQLite plan of the space-time statement with the former indexes:\n");
  PrintPlan(sqlite, "EXPLAIN QUERY PLAN", spaceTime);
  sqlite.Close();
  std::printf("\n%-34s %12s %12s %8s\n", "SQLite space-time query alone", "indexes now", "former", "ratio");
  std::printf("%-34s %12lld %12lld\n", "casts found", indexedCasts, formerCasts);
  std::printf("%-34s %11.3fs %11.3fs %8.2f\n", "1 client, best of 3", indexed, former, former / indexed);
  std::filesystem::remove_all(folder);
  return 0;
}
