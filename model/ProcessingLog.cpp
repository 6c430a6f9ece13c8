#include "ProcessingLog.h"

#include "common/Paths.h"
#include "common/TextFile.h"
#include "model/ZarnikContext.h"

namespace zarnik {

TProcessingLog::TProcessingLog(const TZarnikContext& context)
    : path_(context.StartDir.empty() ? std::string(FileName) : JoinPath(context.StartDir, FileName)) {}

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
