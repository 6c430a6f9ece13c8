#pragma once
// Text files as the program reads and writes them: read with CR LF or LF line ends in cp1251
// (or UTF-8), written in cp1251 with CR LF, whole or not at all.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarnik {

// Reads every line (UTF-8 in memory). Returns false and sets `error` when the file cannot
// be opened or read. A final line without a line end counts as a line.
bool ReadTextLines(const std::string& path, std::vector<std::string>& lines, std::string* error = nullptr);
bool ReadFileBytes(const std::string& path, std::string& bytes, std::string* error = nullptr);

// Splits decoded text into lines at CR LF, LF or a lone CR.
std::vector<std::string> SplitLines(std::string_view text);

// Collects lines and writes them in one go through a temporary file renamed into place, so
// a failed write never leaves a truncated file behind.
class TextFileWriter {
 public:
  void Line(std::string_view text = {});
  void Append(std::string_view text);  // adds to the line being built, ended by Line()
  const std::string& Buffer() const { return buffer_; }
  bool Commit(const std::string& path, std::string* error = nullptr) const;

 private:
  std::string buffer_;
};

bool WriteTextFileAtomic(const std::string& path, const std::vector<std::string>& lines,
                         std::string* error = nullptr);
bool WriteBytesAtomic(const std::string& path, std::string_view bytes, std::string* error = nullptr);
// Appends lines (cp1251, CR LF) to a file, creating it when missing.
bool AppendTextLines(const std::string& path, const std::vector<std::string>& lines, std::string* error = nullptr);

}  // namespace zarnik
