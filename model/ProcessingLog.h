#pragma once
// The processing log "Missed.txt": one line per station a run could not use, then an empty
// line and a total. It is emptied at start-up and at the start of every map and section run.
#include <string>
#include <vector>

namespace zarnik {

struct TZarnikContext;

// Where the log of a start-up directory goes: "Missed.txt" in that directory, or, when no file
// can be created there (a program folder the user may not write), "Missed.txt" in the user's
// data location ($XDG_DATA_HOME/zarnik5, else ~/.local/share/zarnik5). `relocated` tells the
// caller that the user must be told where the log is.
std::string ProcessingLogPath(const std::string& startDir, bool* relocated = nullptr);

class TProcessingLog {
 public:
  static constexpr const char* FileName = "Missed.txt";

  // The log of the start-up directory (ProcessingLogPath).
  explicit TProcessingLog(const TZarnikContext& context);
  explicit TProcessingLog(std::string path) : path_(std::move(path)) {}
  ~TProcessingLog() { Flush(); }
  TProcessingLog(const TProcessingLog&) = delete;
  TProcessingLog& operator=(const TProcessingLog&) = delete;

  const std::string& Path() const { return path_; }
  // Whether the log went to the user's data location instead of the start-up directory.
  bool Relocated() const { return relocated_; }

  // Empties the file (creates it when missing) and forgets unwritten lines.
  bool Rewrite();
  // Lines are kept and appended in one go by Flush (and at the latest when the log is
  // destroyed), so a run of thousands of stations does not reopen the file for each.
  void Add(const std::string& line);
  // The closing of a run: an empty line and the total line, written at once.
  bool Close(const std::string& totalLine);
  bool Flush();

 private:
  std::string path_;
  bool relocated_ = false;
  std::vector<std::string> pending_;
};

}  // namespace zarnik
