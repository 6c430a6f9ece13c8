#include "ImportRun.h"

#include <algorithm>
#include <chrono>

#include "formats/ExchangeFileReader.h"
#include "formats/OxygenUnits.h"
#include "formats/ReaderText.h"

namespace zarnik {

bool RunImport(const TImportRequest& request, const TArchiveSink& archive,
               const std::function<bool(int, int)>& progress, TImportReport& report) {
  report = TImportReport{};
  report.FilesGiven = static_cast<int>(request.Files.size());
  TExchangeReadReport read;
  const int total = static_cast<int>(request.Files.size());
  for (int i = 0; i < total; ++i) {
    TFormatError error;
    if (ReadExchangeFile(request.Files[static_cast<size_t>(i)], read, error, request.Russian)) {
      ++report.FilesRead;
    } else {
      report.FileErrors.push_back(error);
    }
    if (progress && !progress(i + 1, total)) {
      report.Cancelled = true;
      report.English = "The import was cancelled; nothing was written";
      report.Russian = "Импорт прерван; ничего не записано";
      return false;
    }
  }
  // Files of one import may give oxygen per volume and per mass; the stores keep one column.
  ConvertOxygenToPerKilogram(read.Casts, read.Notes, request.Russian);
  report.CastsRead = static_cast<int>(read.Casts.size());
  for (const TExchangeCast& cast : read.Casts) report.LevelsRead += static_cast<long long>(cast.Depth.size());
  report.Skipped = std::move(read.Skipped);
  report.Notes = std::move(read.Notes);
  if (read.Casts.empty()) {
    report.English = "No cast was read; nothing was written";
    report.Russian = "Не прочитано ни одной станции; ничего не записано";
    return false;
  }
  if (!request.Archive.empty()) {
    std::string error;
    if (!archive) {
      report.English = "archive writing is not available here";
      report.Russian = "запись архива здесь недоступна";
      return false;
    }
    if (!archive(request.Archive, read.Casts, request.ReplaceArchive, request.Russian, report.Result, error)) {
      report.English = error;
      report.Russian = error;
      return false;
    }
    report.Result.SettingsFile = request.Archive;
  } else {
    TFormatError error;
    if (!WriteExchangeDataSets(request.Directory, read.Casts, report.Result, error, request.Russian)) {
      report.English = error.Message(false);
      report.Russian = error.Message(true);
      return false;
    }
  }
  for (const std::string& note : report.Result.Notes) report.Notes.push_back(note);
  report.Written = true;
  return true;
}

std::string ImportReportText(const TImportReport& report, bool russian) {
  std::string text;
  auto line = [&](const std::string& s) { text += s + "\n"; };
  if (russian) {
    line("Файлов прочитано: " + std::to_string(report.FilesRead) + " из " + std::to_string(report.FilesGiven));
    line("Станций прочитано: " + std::to_string(report.CastsRead) + ", уровней: " + std::to_string(report.LevelsRead));
    if (report.Written) {
      line("Записано станций: " + std::to_string(report.Result.Casts) + ", уровней: " +
           std::to_string(report.Result.Levels) + " в " + report.Result.SettingsFile);
    } else {
      line("Ничего не записано: " + report.Russian);
    }
  } else {
    line("Files read: " + std::to_string(report.FilesRead) + " of " + std::to_string(report.FilesGiven));
    line("Casts read: " + std::to_string(report.CastsRead) + ", levels: " + std::to_string(report.LevelsRead));
    if (report.Written) {
      line("Written: " + Counted(report.Result.Casts, "cast", "casts") + ", " +
           Counted(report.Result.Levels, "level", "levels") + " to " + report.Result.SettingsFile);
    } else {
      line("Nothing was written: " + report.English);
    }
  }
  if (!report.FileErrors.empty()) {
    line(russian ? "Файлы пропущены:" : "Files left out:");
    for (const TFormatError& error : report.FileErrors) line("  " + error.Message(russian));
  }
  if (!report.Skipped.empty()) {
    line(russian ? "Пропущено:" : "Left out:");
    for (const std::string& skipped : report.Skipped) line("  " + skipped);
  }
  if (!report.Notes.empty()) {
    line(russian ? "Примечания:" : "Notes:");
    for (const std::string& note : report.Notes) line("  " + note);
  }
  return text;
}

TImportTask::TImportTask(TImportRequest request, TArchiveSink archive) {
  thread_ = std::thread([this, request = std::move(request), archive = std::move(archive)] {
    RunImport(request, archive,
              [this](int done, int total) {
                progress_ = total > 0 ? static_cast<double>(done) / total : 1.0;
                return !cancel_.load();
              },
              report_);
    std::lock_guard lock(mutex_);
    done_ = true;
    ended_.notify_all();
  });
}

TImportTask::~TImportTask() { Cancel(); }

bool TImportTask::Poll(int milliseconds) {
  std::unique_lock lock(mutex_);
  return ended_.wait_for(lock, std::chrono::milliseconds(std::max(0, milliseconds)), [this] { return done_; });
}

double TImportTask::Progress() const { return progress_.load(); }

void TImportTask::Cancel() {
  cancel_ = true;
  if (thread_.joinable()) thread_.join();
}

}  // namespace zarnik
