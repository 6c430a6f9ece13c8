#pragma once
// The processing log "Missed.txt": one line per station a run could not use, then an empty
// line and a total. It is emptied at start-up and at the start of every map and section run.
#include <string>
#include <vector>

namespace zarnik {

struct TZarnikContext;

class TProcessingLog {
 public:
  static constexpr const char* FileName = "Missed.txt";

  // The log of the start-up directory.
  explicit TProcessingLog(const TZarnikContext& context);
  explicit TProcessingLog(std::string path) : path_(std::move(path)) {}
  ~TProcessingLog() { Flush(); }
  TProcessingLog(const TProcessingLog&) = delete;
  TProcessingLog& operator=(const TProcessingLog&) = delete;

  const std::string& Path() const { return path_; }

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
  std::vector<std::string> pending_;
};

}  // namespace zarnik
