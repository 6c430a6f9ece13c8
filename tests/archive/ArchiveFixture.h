#pragma once
// A small relational archive written by the test itself, in the archive's own schema: a
// SQLite file, or a database of its own on the test server named by ZARNIK_TEST_POSTGRES.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <vector>

#include "TempDirectory.h"
#include "archive/ArchiveDatabase.h"
#include "archive/ArchiveWriter.h"
#include "model/DayCount.h"

namespace zarnik::test {

inline const TSqlValue Null{};

enum class ArchiveEngine { File, Server };

inline std::string EngineName(const ::testing::TestParamInfo<ArchiveEngine>& info) {
  return info.param == ArchiveEngine::File ? "Sqlite" : "Postgres";
}

// The test server's maintenance address; empty outside scripts/test.
inline std::string TestServerAddress() {
  const char* address = std::getenv("ZARNIK_TEST_POSTGRES");
  return address ? address : "";
}

// Skips a server case when no test server runs (a plain ctest outside scripts/test).
#define SKIP_WITHOUT_TEST_SERVER(engine)                                                            \
  if ((engine) == ::zarnik::test::ArchiveEngine::Server && ::zarnik::test::TestServerAddress().empty()) \
  GTEST_SKIP() << "no PostgreSQL test server: ZARNIK_TEST_POSTGRES is not set (scripts/test starts one)"

// A fresh schema of its own on the test server, as the only one on the connection's search
// path (a schema is made in milliseconds, a database in a second), dropped again at the end.
class ServerScratchDatabase {
 public:
  ServerScratchDatabase() {
    static std::atomic<int> counter{0};
    name_ = "zarnik_t" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
    std::string error;
    TArchiveDatabase admin;
    EXPECT_TRUE(admin.OpenServer(TestServerAddress(), {}, &error)) << error;
    EXPECT_TRUE(admin.Execute("DROP SCHEMA IF EXISTS " + name_ + " CASCADE; CREATE SCHEMA " + name_, &error)) << error;
    const std::string& maintenance = TestServerAddress();
    address_ = maintenance + (maintenance.find('?') == std::string::npos ? "?" : "&") +
               "options=-csearch_path%3D" + name_;
  }
  ~ServerScratchDatabase() {
    TArchiveDatabase admin;
    if (admin.OpenServer(TestServerAddress(), {})) admin.Execute("DROP SCHEMA IF EXISTS " + name_ + " CASCADE");
  }
  const std::string& Address() const { return address_; }

 private:
  std::string name_;
  std::string address_;
};

class ArchiveFixture {
 public:
  explicit ArchiveFixture(std::vector<std::string> parameterCodes = {"O2"}, ArchiveEngine engine = ArchiveEngine::File)
      : engine_(engine), path_(dir_.File("archive.sqlite")) {
    std::string error;
    if (engine == ArchiveEngine::Server && TestServerAddress().empty()) return;  // the test skips itself
    if (engine == ArchiveEngine::Server) {
      server_ = std::make_unique<ServerScratchDatabase>();
      path_ = server_->Address();
      EXPECT_TRUE(db_.OpenServer(path_, {}, &error)) << error;
    } else {
      EXPECT_TRUE(db_.Open(path_, true, true, &error)) << error;
      // A scratch file: no need to wait for the disk after every row.
      EXPECT_TRUE(db_.Execute("PRAGMA synchronous=OFF; PRAGMA journal_mode=MEMORY"));
    }
    EXPECT_TRUE(CreateArchiveSchema(db_, parameterCodes, &error)) << error;
    Run("INSERT INTO Vocab_PLOVEN VALUES ('PRES','Pressure','dbar'),('TEMP','Temperature','C'),('PSAL','Salinity','PSU')");
    for (const auto& code : parameterCodes) {
      Run("INSERT INTO Vocab_PLOVEN VALUES (" + Bound(code) + "," + Bound(code + " name") + ",'umol/kg')");
    }
  }

  const std::string& Path() const { return path_; }
  ArchiveEngine Engine() const { return engine_; }
  // A second writing connection to the same archive.
  bool OpenWriter(TArchiveDatabase& db, std::string* error = nullptr) const {
    return engine_ == ArchiveEngine::Server ? db.OpenServer(path_, {}, error) : db.Open(path_, true, false, error);
  }
  const TempDirectory& Directory() const { return dir_; }
  TArchiveDatabase& Db() { return db_; }

  void Run(const TSqlFragment& statement) {
    std::string error;
    ASSERT_TRUE(db_.ExecuteBound(statement, &error)) << error << " in " << statement.Text;
  }
  void Begin() { ASSERT_TRUE(db_.Execute("BEGIN")); }
  void Commit() { ASSERT_TRUE(db_.Execute("COMMIT")); }

  long long AddShip(const std::string& name) {
    const long long code = ++ships_;
    Run("INSERT INTO Ships VALUES (" + Bound(code) + "," + Bound(name) + ")");
    return code;
  }
  long long AddCruise(const std::string& name, long long ship, const std::string& region, int year, int month = 1) {
    const long long id = ++cruises_;
    const double start = *EncodeDate(year, month, 1);
    Run("INSERT INTO Cruise_Titles VALUES (" + Bound(id) + "," + Bound(name) + "," + Bound(ship) + "," + Bound(start) +
        "," + Bound(start + 20) + "," + Bound(region) + ")");
    return id;
  }
  // A cast with temperature and salinity listed among its parameters.
  long long AddCast(long long cruise, const std::string& station, double lat, double lon, int year, int month,
                    double time = 0.5, TSqlValue depth = 1000.0) {
    const long long id = ++casts_;
    Run("INSERT INTO Cast_Titles VALUES (" + Bound(id) + "," + Bound(cruise) + "," +
        Bound(*EncodeDate(year, month, 10)) + "," + Bound(time) + "," + Bound(lat) + "," + Bound(lon) + "," + Bound(depth) +
        "," + Bound(station) + ")");
    Run("INSERT INTO Params_in_Cast VALUES (" + Bound(id) + ",'TEMP'),(" + Bound(id) + ",'PSAL')");
    return id;
  }
  void AddLevel(long long cast, double pres, TSqlValue temp, TSqlValue psal) {
    Run("INSERT INTO PTS_Data (ID_Cast, Pres, Temp, PSal) VALUES (" + Bound(cast) + "," + Bound(pres) + "," + Bound(temp) +
        "," + Bound(psal) + ")");
  }
  void AddParameterLevel(long long cast, const std::string& code, double pres, TSqlValue value, TSqlValue flag = Null) {
    Run("INSERT INTO " + code + " VALUES (" + Bound(cast) + "," + Bound(pres) + "," + Bound(value) + "," + Bound(flag) +
        ")");
  }
  // Closes the writer's connection so the data module sees every row.
  void Finish() { db_.Close(); }

 private:
  ArchiveEngine engine_;
  TempDirectory dir_;
  std::unique_ptr<ServerScratchDatabase> server_;
  std::string path_;
  TArchiveDatabase db_;
  long long ships_ = 0;
  long long cruises_ = 0;
  long long casts_ = 0;
};

}  // namespace zarnik::test
