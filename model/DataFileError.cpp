/*
 * Builds the user-facing message for a data-file error in Russian or English, and maps the state
 * of a path to the right error kind before its lines are read. It also shows an error through the
 * context's port. ReadDataFileLines throws, and the caller catches the TDataFileError and passes
 * it to ReportDataFileError, which takes the language from the program state.
 */
#include "DataFileError.h"

#include <filesystem>

#include "common/NumberFormat.h"
#include "common/Paths.h"
#include "common/TextFile.h"
#include "model/ZarnikContext.h"

namespace zarnik {

// The base what() text is the file name alone. The base is initialised before the members, so
// moving `file` into file_ does not empty what the base has already copied.
TDataFileError::TDataFileError(Kind kind, std::string file, int line, std::string text)
    : std::runtime_error(file), kind_(kind), file_(std::move(file)), line_(line), text_(std::move(text)) {}

std::string TDataFileError::Message(bool russian) const {
  const std::string line = FormatInteger(line_);
  switch (kind_) {
    case Kind::Missing:
      return russian ? "Не найден файл " + file_ : "File " + file_ + " not found";
    case Kind::NotANumber:
      return russian ? "Файл " + file_ + ", строка " + line + ": \"" + text_ + "\" - не число"
                     : "File " + file_ + ", line " + line + ": \"" + text_ + "\" is not a valid number";
    case Kind::OutOfRange:
      return russian ? "Файл " + file_ + ", строка " + line + ": \"" + text_ + "\" - недопустимое значение"
                     : "File " + file_ + ", line " + line + ": \"" + text_ + "\" is out of range";
    case Kind::EndsEarly:
      return russian ? "Файл " + file_ + " кончается раньше времени (строка " + line + ")"
                     : "File " + file_ + " ends early (line " + line + ")";
    case Kind::Unreadable:
    default: {
      // The reason is added in parentheses only when one was given, so an empty text leaves
      // "Cannot read file a.dat" on its own.
      const std::string reason = text_.empty() ? "" : " (" + text_ + ")";
      return russian ? "Не удалось прочитать файл " + file_ + reason : "Cannot read file " + file_ + reason;
    }
  }
}

void ReadDataFileLines(const std::string& path, const std::string& shownName, std::vector<std::string>& lines) {
  std::error_code code;
  // The error_code overload does not throw. A failed lookup leaves the status as not found and
  // puts the system's reason in `code`.
  const auto status = std::filesystem::status(path, code);
  if (!std::filesystem::exists(status)) {
    // A name that exists but cannot be looked at (a folder without search right) is no
    // missing file either.
    if (code && code != std::errc::no_such_file_or_directory && code != std::errc::not_a_directory) {
      throw TDataFileError(TDataFileError::Kind::Unreadable, shownName, 0, code.message());
    }
    throw TDataFileError(TDataFileError::Kind::Missing, shownName);
  }
  if (!std::filesystem::is_regular_file(status)) {
    throw TDataFileError(TDataFileError::Kind::Unreadable, shownName, 0,
                         std::filesystem::is_directory(status) ? "a folder, not a file" : "not a regular file");
  }
  std::string error;
  if (!ReadTextLines(path, lines, &error)) {
    // The reason alone: the file is named by the message already.
    const size_t colon = error.rfind(": ");
    throw TDataFileError(TDataFileError::Kind::Unreadable, shownName, 0,
                         colon == std::string::npos ? error : error.substr(colon + 2));
  }
}

void ReportDataFileError(TZarnikContext& context, const TDataFileError& error) {
  const bool russian = context.ProgramState.RussianUse;
  context.Ui().ShowMessage(error.Message(russian), russian ? "Информация" : "Info", MessageKind::Error);
}

}  // namespace zarnik
