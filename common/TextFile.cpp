#include "TextFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TemporaryFile.h"
#include "TextCodec.h"

namespace zarnik {

namespace {
std::string SystemError(const std::string& path) { return path + ": " + std::strerror(errno); }
}  // namespace

bool ReadFileBytes(const std::string& path, std::string& bytes, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = SystemError(path);
    return false;
  }
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) {
    if (error) *error = SystemError(path);
    return false;
  }
  bytes = std::move(content).str();
  return true;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == '\n' || c == '\r') {
      lines.emplace_back(text.substr(start, i - start));
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
    ++i;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

bool ReadTextLines(const std::string& path, std::vector<std::string>& lines, std::string* error) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes, error)) return false;
  lines = SplitLines(DecodeFileText(bytes));
  return true;
}

void TextFileWriter::Line(std::string_view text) {
  buffer_.append(text);
  buffer_.append("\r\n");
}

void TextFileWriter::Append(std::string_view text) { buffer_.append(text); }

bool TextFileWriter::Commit(const std::string& path, std::string* error) const {
  return WriteBytesAtomic(path, Utf8ToCp1251(buffer_), error);
}

bool WriteBytesAtomic(const std::string& path, std::string_view bytes, std::string* error) {
  namespace fs = std::filesystem;
  std::string temporary;
  const int descriptor = CreateTemporaryBeside(path, temporary, error);
  if (descriptor < 0) return false;
  {
    std::FILE* file = ::fdopen(descriptor, "wb");
    if (!file) {
      if (error) *error = SystemError(path);
      ::close(descriptor);
      std::remove(temporary.c_str());
      return false;
    }
    // An empty view may have no data pointer, which fwrite must not get.
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    ok = (std::fflush(file) == 0) && ok;
    ok = (std::fclose(file) == 0) && ok;
    if (!ok) {
      if (error) *error = SystemError(path);
      std::remove(temporary.c_str());
      return false;
    }
  }
  std::error_code code;
  fs::rename(temporary, path, code);
  if (code) {
    if (error) *error = path + ": " + code.message();
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

bool WriteTextFileAtomic(const std::string& path, const std::vector<std::string>& lines, std::string* error) {
  TextFileWriter writer;
  for (const auto& line : lines) writer.Line(line);
  return writer.Commit(path, error);
}

bool AppendTextLines(const std::string& path, const std::vector<std::string>& lines, std::string* error) {
  std::FILE* file = std::fopen(path.c_str(), "ab");
  if (!file) {
    if (error) *error = SystemError(path);
    return false;
  }
  // Where the file ended before, so that a write cut short (a full disk) can be taken back
  // instead of leaving half a line that the next reader would trip over.
  std::error_code sizeError;
  const auto before = std::filesystem::file_size(path, sizeError);
  std::string bytes;
  for (const auto& line : lines) bytes += Utf8ToCp1251(line) + "\r\n";
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  ok = (std::fflush(file) == 0) && ok;
  ok = (std::fclose(file) == 0) && ok;
  if (!ok) {
    if (error) *error = SystemError(path);
    std::error_code ignored;
    if (!sizeError) std::filesystem::resize_file(path, before, ignored);
  }
  return ok;
}

}  // namespace zarnik
