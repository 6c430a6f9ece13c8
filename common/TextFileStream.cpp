#include "TextFileStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "TextCodec.h"

namespace zarnik {

namespace {
// Large enough that the system calls cost nothing next to the formatting, small enough that
// the buffer never matters for memory.
constexpr size_t kFlushSize = 1 << 20;
}  // namespace

TextFileStream::~TextFileStream() { Discard(); }

TextFileStream::TextFileStream(TextFileStream&& other) noexcept { *this = std::move(other); }

TextFileStream& TextFileStream::operator=(TextFileStream&& other) noexcept {
  if (this != &other) {
    Discard();
    path_ = std::move(other.path_);
    temporary_ = std::move(other.temporary_);
    descriptor_ = other.descriptor_;
    errorNumber_ = other.errorNumber_;
    pending_ = std::move(other.pending_);
    other.descriptor_ = -1;
    other.temporary_.clear();
  }
  return *this;
}

bool TextFileStream::Open(const std::string& path, std::string* error) {
  Discard();
  path_ = path;
  errorNumber_ = 0;
  // Exclusive creation under a fresh name: a planted file or link of that name is never
  // written through.
  std::string name = path + ".tmpXXXXXX";
  descriptor_ = ::mkostemp(name.data(), O_CLOEXEC);
  if (descriptor_ < 0) {
    if (error) *error = path + ": " + std::strerror(errno);
    return false;
  }
  // The work files are read by other programs of the user, as a file created the usual way
  // would be.
  ::fchmod(descriptor_, 0644);
  temporary_ = std::move(name);
  pending_.reserve(kFlushSize + 4096);
  return true;
}

void TextFileStream::Line(std::string_view text) {
  if (descriptor_ < 0) return;
  pending_ += Utf8ToCp1251(text);
  pending_ += "\r\n";
  if (pending_.size() >= kFlushSize) Flush();
}

void TextFileStream::Flush() {
  size_t done = 0;
  while (done < pending_.size() && errorNumber_ == 0) {
    const ssize_t written = ::write(descriptor_, pending_.data() + done, pending_.size() - done);
    if (written < 0) {
      if (errno != EINTR) errorNumber_ = errno;
    } else {
      done += static_cast<size_t>(written);
    }
  }
  pending_.clear();
}

bool TextFileStream::Finish(std::string& temporary, std::string* error) {
  if (descriptor_ < 0) {
    if (error) *error = path_ + ": " + std::strerror(EBADF);
    return false;
  }
  Flush();
  if (::close(descriptor_) != 0 && errorNumber_ == 0) errorNumber_ = errno;
  descriptor_ = -1;
  if (errorNumber_ != 0) {
    if (error) *error = path_ + ": " + std::strerror(errorNumber_);
    ::unlink(temporary_.c_str());
    temporary_.clear();
    return false;
  }
  temporary = std::move(temporary_);
  temporary_.clear();
  return true;
}

bool TextFileStream::Commit(std::string* error) {
  std::string temporary;
  if (!Finish(temporary, error)) return false;
  if (std::rename(temporary.c_str(), path_.c_str()) != 0) {
    if (error) *error = path_ + ": " + std::strerror(errno);
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

void TextFileStream::Discard() {
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
  pending_.clear();
  pending_.shrink_to_fit();
}

bool ForEachFileLine(const std::string& path, const std::function<bool(std::string_view)>& visit, std::string* error) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    if (error) *error = path + ": " + std::strerror(errno);
    return false;
  }
  std::string buffer(1 << 16, '\0');
  std::string line;
  bool afterCarriageReturn = false;
  bool stopped = false;
  size_t got = 0;
  while (!stopped && (got = std::fread(buffer.data(), 1, buffer.size(), file)) > 0) {
    for (size_t i = 0; i < got && !stopped; ++i) {
      const char c = buffer[i];
      if (c == '\n' && afterCarriageReturn) {
        afterCarriageReturn = false;
        continue;
      }
      afterCarriageReturn = c == '\r';
      if (c == '\n' || c == '\r') {
        stopped = !visit(line);
        line.clear();
      } else {
        line += c;
      }
    }
  }
  const bool failed = std::ferror(file) != 0;
  const int readError = errno;
  std::fclose(file);
  if (failed) {
    if (error) *error = path + ": " + std::strerror(readError);
    return false;
  }
  if (!stopped && !line.empty()) visit(line);
  return true;
}

}  // namespace zarnik
