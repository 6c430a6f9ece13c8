#pragma once
// A text file written while it is produced (cp1251, CR LF), for work files that may grow far
// beyond what a run should hold in memory. The lines go to a temporary file beside the target,
// created exclusively; Commit renames it into place, so the target is written whole or not at
// all, and a stream dropped without Commit leaves nothing behind.
#include <functional>
#include <string>
#include <string_view>

namespace zarnik {

class TextFileStream {
 public:
  TextFileStream() = default;
  ~TextFileStream();
  TextFileStream(const TextFileStream&) = delete;
  TextFileStream& operator=(const TextFileStream&) = delete;
  TextFileStream(TextFileStream&& other) noexcept;
  TextFileStream& operator=(TextFileStream&& other) noexcept;

  // Starts the temporary file of `path`; a stream that was open is discarded first.
  bool Open(const std::string& path, std::string* error = nullptr);
  bool IsOpen() const { return descriptor_ >= 0; }
  const std::string& Path() const { return path_; }

  // One line (UTF-8 text). Writing errors are kept and reported by Commit.
  void Line(std::string_view text = {});

  // Writes what is pending and renames the temporary file into place.
  bool Commit(std::string* error = nullptr);
  // Writes what is pending and closes the temporary file without putting it in place: its
  // name goes to `temporary` for the caller to rename (with the other files of a set). On a
  // writing error the temporary is removed and false returned.
  bool Finish(std::string& temporary, std::string* error = nullptr);
  // Removes the temporary file; the target stays as it was.
  void Discard();

 private:
  void Flush();

  std::string path_;
  std::string temporary_;
  int descriptor_ = -1;
  int errorNumber_ = 0;
  std::string pending_;  // cp1251 bytes not yet written
};

// Reads a file line by line without holding more of it than one line and a buffer: each
// line (raw bytes, without its CR LF, LF or CR) goes to `visit`, which returns false to stop.
// A final line without a line end counts. False with `error` set when the file cannot be read.
bool ForEachFileLine(const std::string& path, const std::function<bool(std::string_view)>& visit,
                     std::string* error = nullptr);

}  // namespace zarnik
