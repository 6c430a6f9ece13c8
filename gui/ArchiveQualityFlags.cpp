#include "gui/ArchiveQualityFlags.h"

#include <cmath>

#include "archive/ArchiveSession.h"
#include "archive/BankSession.h"
#include "model/ZarnikContext.h"

namespace zarnik {

namespace {

bool Present(double value) { return value > ArchiveAbsence; }

int FlagNumber(double value) { return static_cast<int>(std::lround(value)); }

}  // namespace

TArchiveQualityFlags::TArchiveQualityFlags(const TZarnikContext& context, std::function<TArchiveSession*()> archive,
                                           std::function<TBankSession*()> bank)
    : context_(context), archive_(std::move(archive)), bank_(std::move(bank)) {}

std::vector<TFlaggedLevel> TArchiveQualityFlags::FlaggedLevels(int castId, const std::string& parameterName) {
  std::vector<TFlaggedLevel> levels;
  const auto source = context_.ProgramState.FDataSource;
  if (source == dsArchive) {
    TArchiveSession* session = archive_ ? archive_() : nullptr;
    if (!session || !session->Module.Connected()) return levels;
    TDataModule1& module = session->Module;
    const bool levelTable = parameterName == "Temperature" || parameterName == "Salinity";
    const std::string code = parameterName == "Temperature" ? "Temp" : parameterName == "Salinity" ? "PSal" : parameterName;
    if (!(levelTable ? module.QueryTSFlags(castId, code) : module.QueryParamFlags(castId, code))) return levels;
    for (module.DataQry.First(); !module.DataQry.Eof(); module.DataQry.Next()) {
      const double value = module.FieldValue(code);
      if (Present(value)) levels.push_back({value, module.PresValue(), FlagNumber(module.FieldValue("F" + code))});
    }
  } else if (source == dsInstituteBank || source == dsTimeSeriesBank) {
    TBankSession* session = bank_ ? bank_() : nullptr;
    if (!session || !session->Tesk.IsOpen()) return levels;
    TTeskBODDataModule& module = session->Tesk;
    if (!module.QueryFlags(castId, parameterName)) return levels;
    for (module.DataQry.First(); !module.DataQry.Eof(); module.DataQry.Next()) {
      const double value = module.FieldValue(parameterName);
      if (Present(value)) levels.push_back({value, module.DepthValue(), FlagNumber(module.FieldValue("FLAG" + parameterName))});
    }
  }
  return levels;
}

}  // namespace zarnik
