#include "ArchiveFile.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "archive/ArchiveWriter.h"
#include "archive/SourceStamp.h"
#include "common/NumberFormat.h"
#include "common/Paths.h"

namespace zarnik {

namespace fs = std::filesystem;

namespace {
bool LooksLikeSqliteFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char header[16] = {};
  if (!in.read(header, sizeof header)) return false;
  return std::string_view(header, 16) == std::string_view("SQLite format 3\0", 16);
}

std::string Pick(bool russian, const std::string& ru, const std::string& en) { return russian ? ru : en; }

bool SameNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

struct TArchiveTable {
  const char* Name;
  std::vector<const char*> Columns;
};

// The tables and columns the archive's statements name.
const TArchiveTable kArchiveTables[] = {
    {"Cruise_Titles", {"ID_Cruise", "Cruise_Name", "Ship_Code", "Start_Date", "End_Date", "Reg"}},
    {"Cast_Titles", {"ID_Cast", "ID_Cruise", "Date_Cast", "Time_Cast", "Lat", "Lon", "Depth", "StationName"}},
    {"Params_in_Cast", {"ID_Cast", "ParamAbr"}},
    {"Ships", {"Ship_Code", "Ship_Name"}},
    {"Vocab_PLOVEN", {"CODE_PARAM", "NAME", "UNIT"}},
    {"PTS_Data", {"ID_Cast", "Pres", "Temp", "PSal"}},
};
}  // namespace

std::string ArchiveCachePath(const std::string& archivePath) {
  std::error_code ignored;
  const fs::path absolute = fs::absolute(archivePath, ignored);
  const std::string directory = absolute.parent_path().string();
  const std::string name = absolute.filename().string() + ".zarnik-cache.sqlite";
  if (::access(directory.empty() ? "." : directory.c_str(), W_OK) == 0) return JoinPath(directory, name);
  std::string base;
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = JoinPath(home, ".cache");
  } else {
    base = fs::temp_directory_path(ignored).string();
  }
  const std::string folder = JoinPath(base, "zarnik5");
  fs::create_directories(folder, ignored);
  // Archives of the same name in different folders get different caches.
  const size_t hash = std::hash<std::string>{}(absolute.string());
  return JoinPath(folder, FormatInteger(static_cast<long long>(hash % 1000000007ULL)) + "-" + name);
}

bool CheckArchiveSchema(TArchiveDatabase& db, bool russian, std::string* error) {
  auto fail = [&](const std::string& ru, const std::string& en) {
    if (error) *error = Pick(russian, ru, en);
    return false;
  };
  std::vector<std::string> tables;
  std::string why;
  if (db.IsServer()) {
    // The server's own statements cannot be made to run without end, but the archive's date
    // functions must be there and agree with the program's calendar.
    TArchiveQuery dates;
    if (!dates.Open(db, "select Year(-1.25::float8), Month(-1.25::float8), Year(36526.99999::float8)", &why) ||
        dates.FieldNumber(0) != 1899 || dates.FieldNumber(1) != 12 || dates.FieldNumber(2) != 2000) {
      return fail("в базе на сервере нет функций Year и Month архива" + (why.empty() ? "" : ": " + why),
                  "the server database lacks the archive's Year and Month functions" + (why.empty() ? "" : ": " + why));
    }
    tables = db.TableNames();
  }
  TArchiveQuery schema;
  // Reading the schema touches the file's first pages, so a damaged file fails here.
  if (!db.IsServer() && !schema.Open(db.Handle(), "select type, name, rootpage from sqlite_master", &why)) {
    return fail("файл не читается как база SQLite: " + why, "the file cannot be read as a SQLite database: " + why);
  }
  for (schema.First(); !schema.Eof(); schema.Next()) {
    const std::string type = schema.FieldText(0);
    const std::string name = schema.FieldText(1);
    if (type == "view") {
      return fail("в архиве есть представление \"" + name + "\", а архив состоит только из таблиц",
                  "the archive holds a view \"" + name + "\"; an archive holds tables only");
    }
    if (type != "table") continue;
    // A table without pages of its own is a virtual table: a module computes its rows.
    if (schema.FieldNumber(2) <= 0) {
      return fail("в архиве есть виртуальная таблица \"" + name + "\", а архив состоит только из обычных таблиц",
                  "the archive holds a virtual table \"" + name + "\"; an archive holds plain tables only");
    }
    tables.push_back(name);
  }
  for (const TArchiveTable& table : kArchiveTables) {
    const auto found = std::find_if(tables.begin(), tables.end(),
                                    [&](const std::string& name) { return SameNoCase(name, table.Name); });
    if (found == tables.end()) {
      return fail(std::string("в файле нет таблицы архива ") + table.Name,
                  std::string("the file has no table ") + table.Name + " of the archive");
    }
    const std::vector<std::string> columns = db.TableColumns(*found);
    for (const char* column : table.Columns) {
      if (std::none_of(columns.begin(), columns.end(), [&](const std::string& c) { return SameNoCase(c, column); })) {
        return fail(std::string("в таблице ") + table.Name + " нет столбца " + column,
                    std::string("table ") + table.Name + " has no column " + column);
      }
    }
  }
  return true;
}

bool OpenArchiveFile(const std::string& path, TArchiveDatabase& db, std::string* error, TArchiveOpenInfo* info,
                     const TArchiveOpenOptions& options) {
  const bool russian = options.Russian;
  TArchiveOpenInfo opened;
  auto fail = [&](const std::string& ru, const std::string& en) {
    db.Close();
    if (error) *error = Pick(russian, ru, en);
    if (info) *info = opened;
    return false;
  };
  std::string source = path;
  if (IsServerAddress(path)) {
    TServerOptions server;
    server.Russian = russian;
    server.AskPassword = options.AskPassword;
    std::string why;
    if (!db.OpenServer(path, server, &why)) {
      if (error) *error = why;
      if (info) *info = opened;
      return false;
    }
    if (!CheckArchiveSchema(db, russian, &why)) {
      if (error) *error = why;
      db.Close();
      if (info) *info = opened;
      return false;
    }
    if (info) *info = opened;
    return true;
  }
  if (!FileExists(path)) return fail("файл не найден", "file not found");
  if (!LooksLikeSqliteFile(path)) {
    if (!LooksLikeAccessFile(path)) {
      return fail("файл не является ни базой SQLite, ни файлом MS Access",
                  "the file is neither a SQLite database nor an MS Access file");
    }
    opened.CachePath = ArchiveCachePath(path);
    std::error_code ignored;
    if (!CacheMatchesSources(opened.CachePath, {fs::absolute(path, ignored).string()})) {
      TMdbImport import;
      if (import.Start(path, opened.CachePath, options.ImportLimits)) {
        if (options.WaitForImport && !options.WaitForImport(import)) import.Cancel();
        // Whatever the watcher did, the import has ended before its outcome is read.
        while (!import.Poll(1000)) {
        }
      }
      switch (import.Outcome()) {
        case TMdbImport::TOutcome::Done:
          break;
        case TMdbImport::TOutcome::Cancelled:
          opened.Cancelled = true;
          return fail("чтение файла MS Access прервано", "reading the MS Access file was cancelled");
        case TMdbImport::TOutcome::LimitReached: {
          const std::string seconds = FormatInteger(import.Seconds());
          return fail("файл повреждён: его чтение не закончилось за " + seconds + " с в отведённой памяти",
                      "the file is damaged: reading it did not come to an end within " + seconds +
                          " s and the memory allowed");
        }
        default:
          return fail("файл MS Access не прочитан: " + import.Error(),
                      "the MS Access file could not be read: " + import.Error());
      }
      opened.Imported = true;
    }
    source = opened.CachePath;
  }
  std::string why;
  if (!db.Open(source, false, false, &why)) {
    return fail("файл не открывается: " + why, "the file cannot be opened: " + why);
  }
  if (!CheckArchiveSchema(db, russian, &why)) {
    if (error) *error = why;
    db.Close();
    if (info) *info = opened;
    return false;
  }
  // Counting the rows reads the tables' pages, so a damaged table fails here, not later.
  for (const char* table : {"Cruise_Titles", "Cast_Titles"}) {
    TArchiveQuery probe;
    if (!probe.Open(db.Handle(), TSqlFragment(std::string("select count(*) from ") + QuoteIdentifier(table)), &why)) {
      return fail("файл повреждён: " + why, "the file is damaged: " + why);
    }
  }
  if (info) *info = opened;
  return true;
}

bool OpenArchiveForWriting(const std::string& path, TArchiveDatabase& db, std::string* error,
                           const TArchiveOpenOptions& options) {
  const bool russian = options.Russian;
  auto fail = [&](const std::string& ru, const std::string& en) {
    db.Close();
    if (error) *error = Pick(russian, ru, en);
    return false;
  };
  // A server archive is the server's: its indexes came with its loading.
  if (IsServerAddress(path)) return OpenArchiveFile(path, db, error, nullptr, options);
  if (!FileExists(path)) return fail("файл не найден", "file not found");
  if (!LooksLikeSqliteFile(path)) {
    return fail("изменять можно только архив в файле SQLite", "only an archive in a SQLite file can be changed");
  }
  std::string why;
  if (!db.Open(path, true, false, &why)) {
    return fail("файл не открывается для записи: " + why, "the file cannot be opened for writing: " + why);
  }
  if (!CheckArchiveSchema(db, russian, &why)) {
    db.Close();
    if (error) *error = why;
    return false;
  }
  if (!CreateArchiveQueryIndexes(db, &why)) {
    return fail("индексы архива не записаны: " + why, "the archive's indexes could not be written: " + why);
  }
  return true;
}

}  // namespace zarnik
