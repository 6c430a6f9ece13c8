#include "DataFileError.h"

#include "common/NumberFormat.h"
#include "model/ZarnikContext.h"

namespace zarnik {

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
    default:
      return russian ? "Не удалось прочитать файл " + file_ : "Cannot read file " + file_;
  }
}

void ReportDataFileError(TZarnikContext& context, const TDataFileError& error) {
  const bool russian = context.ProgramState.RussianUse;
  context.Ui().ShowMessage(error.Message(russian), russian ? "Информация" : "Info", MessageKind::Error);
}

}  // namespace zarnik
