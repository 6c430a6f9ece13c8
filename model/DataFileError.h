#pragma once
// A stations, cast data, settings or map list file that cannot be read: what ends a load and
// what the user is told.
#include <stdexcept>
#include <string>
#include <vector>

namespace zarnik {

struct TZarnikContext;

class TDataFileError : public std::runtime_error {
 public:
  enum class Kind { Missing, NotANumber, OutOfRange, EndsEarly, Unreadable };

  TDataFileError(Kind kind, std::string file, int line = 0, std::string text = {});

  Kind ErrorKind() const { return kind_; }
  const std::string& File() const { return file_; }
  int Line() const { return line_; }
  const std::string& Text() const { return text_; }

  // The message in the interface language.
  std::string Message(bool russian) const;

 private:
  Kind kind_;
  std::string file_;
  int line_;
  std::string text_;
};

// Reads every line of `path`, or throws: Missing when there is no such file, Unreadable (with
// the system's reason) when it exists but cannot be read. `shownName` is the name in the message.
void ReadDataFileLines(const std::string& path, const std::string& shownName, std::vector<std::string>& lines);

// Shows the error through the context's port with the caption "Информация" / "Info".
void ReportDataFileError(TZarnikContext& context, const TDataFileError& error);

}  // namespace zarnik
