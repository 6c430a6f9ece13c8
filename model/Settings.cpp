#include "Settings.h"

#include <algorithm>
#include <filesystem>

#include "common/NumberFormat.h"
#include "common/Paths.h"
#include "common/TextFile.h"
#include "model/DataFileError.h"
#include "model/DataSetDefaults.h"
#include "model/PropertyFile.h"
#include "model/PropertyTables.h"
#include "model/VarCategory.h"
#include "model/ZarnikContext.h"

namespace zarnik {

namespace {

constexpr std::string_view kProgramSection = "Program state";
constexpr std::string_view kSurferSection = "Surfer state";

void ReportWriteFailure(TZarnikContext& context, const std::string& fileName) {
  const bool russian = context.ProgramState.RussianUse;
  context.Ui().ShowMessage(russian ? "Не удалось записать файл " + fileName : "Cannot write file " + fileName,
                           russian ? "Информация" : "Info", MessageKind::Error);
}

// Reads the companion file into the data sets' additional columns.
void ReadAdditionalColumns(TZarnikContext& context, const std::string& fileName) {
  std::vector<std::string> lines;
  ReadDataFileLines(fileName, fileName, lines);
  size_t next = 0;
  auto line = [&]() -> const std::string& {
    if (next >= lines.size()) throw TDataFileError(TDataFileError::Kind::EndsEarly, fileName, static_cast<int>(next) + 1);
    return lines[next++];
  };
  // A count or a column beyond the columns a cast data file can have would only make the
  // cast reader allocate and walk columns that cannot exist.
  auto integer = [&](long long minimum, long long maximum) {
    const std::string& text = line();
    const auto value = ParseInteger(text);
    if (!value) throw TDataFileError(TDataFileError::Kind::NotANumber, fileName, static_cast<int>(next), text);
    if (*value < minimum || *value > maximum) {
      throw TDataFileError(TDataFileError::Kind::OutOfRange, fileName, static_cast<int>(next), text);
    }
    return static_cast<int>(*value);
  };
  for (TCruiseItem& cruise : context.Cruises) {
    const int count = std::max(0, integer(INT32_MIN, kMostColumns));
    cruise.FAddData.clear();
    for (int i = 0; i < count; ++i) {
      TAddDataItem item;
      item.Name = line();
      item.Column = integer(1, kMostColumns);
      cruise.FAddData.push_back(item);
    }
  }
}

}  // namespace

std::string AdditionalColumnsFileName(const std::string& settingsFileName) {
  const size_t keep = settingsFileName.size() >= 4 ? settingsFileName.size() - 4 : 0;
  return settingsFileName.substr(0, keep) + "_add.txt";
}

bool SaveSettings(TZarnikContext& context, const std::string& fileName) {
  context.ProgramState.NumberOfCruises = static_cast<int>(context.Cruises.size());
  TPropertyFile file;
  file.Load(fileName);  // keys of other sections stay; an unreadable old file is replaced
  WriteProperties(file, kProgramSection, "", context.ProgramState, ProgramStateProperties(), ProgramStateKeys());
  WriteProperties(file, kSurferSection, "", context.SurferState, SurferStateProperties(), SurferStateKeys());
  for (size_t i = 0; i < context.Cruises.size(); ++i) {
    WriteProperties(file, FormatInteger(static_cast<long long>(i) + 1), "", context.Cruises[i], CruiseItemProperties(),
                    CruiseItemKeys());
  }
  TextFileWriter companion;
  for (const TCruiseItem& cruise : context.Cruises) {
    companion.Line(FormatInteger(static_cast<long long>(cruise.FAddData.size())));
    for (const TAddDataItem& item : cruise.FAddData) {
      companion.Line(item.Name);
      companion.Line(FormatInteger(item.Column));
    }
  }
  // The two files describe the same data sets, so neither is replaced unless both are written:
  // the companion goes to a file of its own first and takes its name after the settings file.
  const std::string companionName = AdditionalColumnsFileName(fileName);
  const std::string companionPending = companionName + ".new";
  if (!companion.Commit(companionPending)) {
    ReportWriteFailure(context, fileName);  // the user saved this file; it stays as it was
    return false;
  }
  std::error_code ignored;
  if (!file.Save(fileName)) {
    std::filesystem::remove(companionPending, ignored);
    ReportWriteFailure(context, fileName);
    return false;
  }
  std::error_code renameError;
  std::filesystem::rename(companionPending, companionName, renameError);
  if (renameError) {
    std::filesystem::remove(companionPending, ignored);
    ReportWriteFailure(context, companionName);
    return false;
  }
  return true;
}

bool LoadSettings(TZarnikContext& context, const std::string& fileName, const TSettingsLoadSteps& steps) {
  if (!FileExists(fileName)) return false;
  TPropertyFile file;
  if (!file.Load(fileName)) {
    ReportDataFileError(context, TDataFileError(TDataFileError::Kind::Unreadable, fileName));
    return false;
  }
  const TDataErrorSink sink{&context.Ui(), fileName, context.ProgramState.RussianUse};
  // The interface language is the user's, kept in the start-up file; a settings file describes
  // data sets and how they are shown, and one received from a colleague who works in the
  // other language must not switch half of the interface to it.
  const bool russianUse = context.ProgramState.RussianUse;
  ReadProperties(file, kProgramSection, "", context.ProgramState, ProgramStateProperties(), ProgramStateKeys(), sink);
  context.ProgramState.RussianUse = russianUse;
  // A file that names no work directory (one written by an import, which knows none) leaves the
  // program's own: without it no map or section of the opened data sets could be drawn.
  const std::string workDirectory = context.SurferState.DirName;
  ReadProperties(file, kSurferSection, "", context.SurferState, SurferStateProperties(), SurferStateKeys(), sink);
  if (context.SurferState.DirName.empty()) context.SurferState.DirName = workDirectory;

  const int count = std::clamp(context.ProgramState.NumberOfCruises, 0, kMostDataSets);
  context.ProgramState.NumberOfCruises = count;
  context.Cruises.clear();
  for (int i = 0; i < count; ++i) {
    context.Cruises.emplace_back();
    TCruiseItem& cruise = context.Cruises.back();
    ReadProperties(file, FormatInteger(i + 1), "", cruise, CruiseItemProperties(), CruiseItemKeys(), sink);
    const std::string stationsName = cruise.StationsName;
    if (steps.ResetForDataSet) {
      steps.ResetForDataSet(stationsName, i == 0);
    } else {
      ResetModelForDataSet(context, stationsName, i == 0);
    }
  }
  if (steps.SelectCategory) {
    steps.SelectCategory(context.ProgramState.VarMode);
  } else {
    ApplyCategory(context, context.ProgramState.VarMode);
  }

  try {
    ReadAdditionalColumns(context, AdditionalColumnsFileName(fileName));
  } catch (const TDataFileError& error) {
    ReportDataFileError(context, error);
    return false;
  }
  if (steps.UpdateCastSet) steps.UpdateCastSet();
  return true;
}

}  // namespace zarnik
