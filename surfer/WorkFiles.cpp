#include "surfer/WorkFiles.h"

#include "common/NumberFormat.h"
#include "common/Paths.h"

namespace zarnik {

std::string WorkFilePath(const TSurferState& surfer, const std::string& name) {
  return JoinPath(surfer.DirName, name);
}

std::string WorkDatPath(const TSurferState& surfer) { return JoinPath(surfer.DirName, surfer.WorkDatName); }

std::string RunTotalLine(bool russian, long long examined, long long accepted) {
  if (russian) {
    return "Всего:   из " + FormatInteger(examined) + " станций принято в расчет " + FormatInteger(accepted);
  }
  return FormatInteger(accepted) + " stations processed from " + FormatInteger(examined);
}

std::string RunStatusText(bool russian, long long accepted) {
  if (russian) return "Обработано " + FormatInteger(accepted) + " станций";
  return FormatInteger(accepted) + " stations processed";
}

}  // namespace zarnik
