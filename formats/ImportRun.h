#pragma once
// One import: exchange files read, then written into one of the program's stores, with the
// report the user sees. The relational archive is written by a function the caller hands in
// (the archive layer lies beside this one).
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/BackgroundTask.h"
#include "formats/DataSetImport.h"
#include "formats/FormatError.h"
#include "model/ExchangeCast.h"

namespace zarnik {

// Writes the casts as an archive file; false with `error` (the archive layer's writer). Its
// notes and messages are in Russian when `russian` is set.
using TArchiveSink = std::function<bool(const std::string& outPath, const std::vector<TExchangeCast>& casts,
                                        bool replace, bool russian, TImportResult& result, std::string& error)>;

struct TImportRequest {
  std::vector<std::string> Files;
  std::string Directory;  // a new folder for directory data sets, or
  std::string Archive;    // an archive file
  bool ReplaceArchive = false;
  bool Russian = false;   // the language of what the import itself adds to the report
};

struct TImportReport {
  int FilesGiven = 0;
  int FilesRead = 0;
  int CastsRead = 0;
  long long LevelsRead = 0;
  bool Written = false;
  bool Cancelled = false;
  TImportResult Result;                 // what the store received
  std::vector<TFormatError> FileErrors;  // files left out, with why
  std::vector<std::string> Skipped;      // casts and levels left out, with why
  std::vector<std::string> Notes;
  std::string English, Russian;          // why nothing was written
};

// Reads every file (a file that does not read is left out whole and named in the report),
// then writes the casts read. `progress(done, total)` is called after each file; returning
// false from it stops the import before anything is written. Returns report.Written.
bool RunImport(const TImportRequest& request, const TArchiveSink& archive,
               const std::function<bool(int, int)>& progress, TImportReport& report);

// The report as the user reads it.
std::string ImportReportText(const TImportReport& report, bool russian);

// The import on a thread of its own, watched through the user-interface port.
class TImportTask : public TBackgroundTask {
 public:
  TImportTask(TImportRequest request, TArchiveSink archive);
  ~TImportTask() override;
  bool Poll(int milliseconds) override;
  double Progress() const override;
  // Asks the import to stop and waits for it: it stops before writing, or, when the writing
  // has begun, after it.
  void Cancel() override;
  // Valid once Poll has returned true or Cancel has returned.
  const TImportReport& Report() const { return report_; }

 private:
  TImportReport report_;
  std::atomic<double> progress_{0};
  std::atomic<bool> cancel_{false};
  std::mutex mutex_;
  std::condition_variable ended_;
  bool done_ = false;
  std::thread thread_;
};

}  // namespace zarnik
