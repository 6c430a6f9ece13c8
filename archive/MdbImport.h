#pragma once
// MS Access files (.mdb, .accdb) copied into SQLite with libmdb, so that the archive's
// statements run on them.
#include <string>

#include "common/BackgroundTask.h"

namespace zarnik {

struct TMdbImportStats {
  int Tables = 0;
  long long Rows = 0;
};

// How long and how much memory beyond what the program already uses the import may take;
// zero: a minute plus a second for every 4 MB of the file, and 2 GB plus eight times the
// file's size.
struct TMdbImportLimits {
  int Seconds = 0;
  long long ExtraMemory = 0;
};

// The import of one Access file in its child process, watched without blocking: Start it,
// Poll until it has ended, or Cancel it. Ending the object ends a child still running.
class TMdbImport : public TBackgroundTask {
 public:
  enum class TOutcome {
    Running,
    Done,
    Failed,        // the file could not be read or the copy written; Error() says why
    LimitReached,  // the time or memory limit ended the reading: a damaged file
    Cancelled,
  };

  TMdbImport() = default;
  ~TMdbImport() override;
  TMdbImport(const TMdbImport&) = delete;
  TMdbImport& operator=(const TMdbImport&) = delete;

  // Starts copying `mdbPath` into `sqlitePath` (see ImportMdbToSqlite); false when it could
  // not start (Outcome() is then Failed).
  bool Start(const std::string& mdbPath, const std::string& sqlitePath, const TMdbImportLimits& limits = {});
  bool Poll(int milliseconds) override;
  double Progress() const override { return progress_; }
  void Cancel() override;

  TOutcome Outcome() const { return outcome_; }
  const std::string& Error() const { return error_; }
  const TMdbImportStats& Stats() const { return stats_; }
  // The time limit in force, in seconds.
  int Seconds() const { return seconds_; }

 private:
  void TakeProgressLines();

  TOutcome outcome_ = TOutcome::Failed;
  std::string error_;
  TMdbImportStats stats_;
  std::string sqlitePath_;
  std::string buffer_;
  double progress_ = -1;
  int seconds_ = 0;
  int child_ = -1;
  int fd_ = -1;
};

// Copies every user table of the Access file into a new SQLite file at `sqlitePath`
// (written to a temporary file first and renamed into place, so a failed import leaves no
// half-written cache). Numbers keep their binary values, dates and times become day counts
// (days since 30 December 1899), empty fields become NULL. Columns named ID_Cast or
// ID_Cruise are indexed; the copy also records the file's stamp (SourceStamp.h). The reading runs in a child process within `limits`, so a damaged
// file that libmdb cannot finish ends in an error instead of a hung program.
bool ImportMdbToSqlite(const std::string& mdbPath, const std::string& sqlitePath, std::string* error = nullptr,
                       TMdbImportStats* stats = nullptr, const TMdbImportLimits& limits = {});

// Whether the file starts like a Jet or ACE database.
bool LooksLikeAccessFile(const std::string& path);

}  // namespace zarnik
