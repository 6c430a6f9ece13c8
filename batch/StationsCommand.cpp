#include "StationsCommand.h"

#include "common/UserInterfacePort.h"
#include "model/CastCaption.h"
#include "model/CastSetLoader.h"
#include "model/DataSetDefaults.h"
#include "model/Settings.h"
#include "model/ZarnikContext.h"

namespace zarnik::batch {

namespace {

// Messages go to the error stream; status texts and progress are of no use here.
class StreamPort final : public UserInterfacePort {
 public:
  explicit StreamPort(std::FILE* err) : err_(err) {}
  bool ShowMessage(const std::string& text, const std::string&, MessageKind) override {
    std::fprintf(err_, "%s\n", text.c_str());
    ++messages;
    return false;
  }
  void ShowStatus(const std::string&) override {}
  void ShowProgress(int, int) override {}
  std::string AskOpenFile(const std::string&, const std::string&, const std::string&) override { return {}; }
  void ShowProcessedStations(const std::string&) override {}
  int messages = 0;

 private:
  std::FILE* err_;
};

int Usage(std::FILE* err, const std::string& problem) {
  std::fprintf(err, "zarnik5-batch stations: %s\nUsage: zarnik5-batch stations FILE [--settings FILE.rce] [--ru]\n",
               problem.c_str());
  return 2;
}

}  // namespace

int RunStationsCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
  std::string stationsFile;
  std::string settingsFile;
  bool russian = false;
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--ru") {
      russian = true;
    } else if (args[i] == "--settings") {
      if (i + 1 >= args.size()) return Usage(err, "--settings needs a file name");
      settingsFile = args[++i];
    } else if (!args[i].empty() && args[i][0] == '-') {
      return Usage(err, "unknown option \"" + args[i] + "\"");
    } else if (stationsFile.empty()) {
      stationsFile = args[i];
    } else {
      return Usage(err, "more than one stations file");
    }
  }
  if (stationsFile.empty() && settingsFile.empty()) return Usage(err, "no stations file");

  TZarnikContext context;
  StreamPort port(err);
  context.Port = &port;
  context.ProgramState.FDataSource = dsDirectory;

  if (!settingsFile.empty()) {
    if (!LoadSettings(context, settingsFile)) {
      if (port.messages == 0) std::fprintf(err, "zarnik5-batch stations: settings file %s not found\n", settingsFile.c_str());
      return 1;
    }
    // A stations file given as well is read with the options of the settings' first data set.
    if (!stationsFile.empty() && !context.Cruises.empty()) context.DefaultCruise = context.Cruises.front();
  }
  if (!stationsFile.empty()) {
    context.Cruises.clear();
    ResetModelForDataSet(context, stationsFile, true);
    context.Cruises.emplace_back();
    DefaultCruiseOptions(context);
  }
  if (russian) context.ProgramState.RussianUse = true;

  const bool loaded = LoadCastSet(context);
  for (const TCast& cast : context.CastSet.Casts) std::fprintf(out, "%s\n", CastCaption(context, cast).c_str());
  if (context.CastSet.Casts.empty()) {
    if (loaded) {
      std::fprintf(err, "%s\n",
                   context.ProgramState.RussianUse
                       ? "Сформировать массив станций не удалось. Проверьте настройки в разделе \"Данные\" и файл станций."
                       : "Dataset has not been created. Check settings in section \"Data\" and stations file.");
    }
    return 1;
  }
  return loaded ? 0 : 1;
}

}  // namespace zarnik::batch
