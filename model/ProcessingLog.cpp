#include "ProcessingLog.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "common/Paths.h"
#include "common/TemporaryFile.h"
#include "common/TextFile.h"
#include "model/ZarnikContext.h"

namespace zarnik {

namespace {
// Whether a file can be created in the folder, tried rather than judged from permission
// bits, which say nothing of a read-only file system or of what root may do.
bool CanCreateFileIn(const std::string& folder) {
  std::string probe;
  const int descriptor = CreateTemporaryBeside(JoinPath(folder, TProcessingLog::FileName), probe);
  if (descriptor < 0) return false;
  ::close(descriptor);
  ::unlink(probe.c_str());
  return true;
}

std::string UserDataFolder() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') return JoinPath(data, "zarnik5");
  if (const char* home = std::getenv("HOME"); home && *home) return JoinPath(home, ".local/share/zarnik5");
  std::error_code ignored;
  return JoinPath(std::filesystem::temp_directory_path(ignored).string(), "zarnik5");
}
}  // namespace

std::string ProcessingLogPath(const std::string& startDir, bool* relocated) {
  const std::string folder = startDir.empty() ? std::string(".") : startDir;
  const std::string inStartDir =
      startDir.empty() ? std::string(TProcessingLog::FileName) : JoinPath(startDir, TProcessingLog::FileName);
  const bool existingWritable = FileExists(inStartDir) && ::access(inStartDir.c_str(), W_OK) == 0;
  if (relocated) *relocated = false;
  if (CanCreateFileIn(folder) && (existingWritable || !FileExists(inStartDir))) return inStartDir;
  const std::string userFolder = UserDataFolder();
  std::error_code ignored;
  std::filesystem::create_directories(userFolder, ignored);
  if (relocated) *relocated = true;
  return JoinPath(userFolder, TProcessingLog::FileName);
}

TProcessingLog::TProcessingLog(const TZarnikContext& context) {
  // In the body: the flag is a member initialised after the path.
  path_ = ProcessingLogPath(context.StartDir, &relocated_);
}

bool TProcessingLog::Rewrite() {
  pending_.clear();
  return WriteBytesAtomic(path_, {});
}

void TProcessingLog::Add(const std::string& line) { pending_.push_back(line); }

bool TProcessingLog::Close(const std::string& totalLine) {
  pending_.emplace_back();
  pending_.push_back(totalLine);
  return Flush();
}

bool TProcessingLog::Flush() {
  if (pending_.empty()) return true;
  const bool written = AppendTextLines(path_, pending_);
  pending_.clear();
  return written;
}

}  // namespace zarnik
