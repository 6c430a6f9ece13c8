/*
 * Sets up a fresh context with the default cruise's stations file, two BLN maps sharing one world
 * window, month-name tables and the variable catalogue. Ui() then sends all interface output to
 * the attached port, or to a port that shows nothing when none is attached.
 */
#include "ZarnikContext.h"

#include "model/VarCatalog.h"

namespace zarnik {

TZarnikContext::TZarnikContext() {
  DefaultCruise.StationsName = "stations.dat";

  WorldMap.MapName = "Par\\World.bln";
  SecondMap.MapName = "Par\\Zapl.bln";
  // Both maps get the same file type and limits; only their file names differ.
  for (TGeoMapItem* map : {&WorldMap, &SecondMap}) {
    map->FileType = gfBLN;
    map->MinLong = -180;
    map->MaxLong = 180;
    map->MinLat = -78.570361;
    map->MaxLat = 85;
  }

  MonthNamesRu = {"",     "января",  "февраля",  "марта",  "апреля", "мая",    "июня",
                  "июля", "августа", "сентября", "октября", "ноября", "декабря"};
  MonthNamesEn = {"",     "Jan", "Feb", "March", "Apr", "May", "June",
                  "July", "Aug", "Sep", "Oct",   "Nov", "Dec"};

  VarInfo = MakeVarCatalog();
}

namespace {
class SilentPort final : public UserInterfacePort {
 public:
  bool ShowMessage(const std::string&, const std::string&, MessageKind) override { return false; }
  void ShowStatus(const std::string&) override {}
  void ShowProgress(int, int) override {}
  std::string AskOpenFile(const std::string&, const std::string&, const std::string&) override { return {}; }
  void ShowProcessedStations(const std::string&) override {}
};
}  // namespace

UserInterfacePort& TZarnikContext::Ui() {
  // Stateless, so one shared instance is no mutable global.
  static SilentPort silent;
  // Without a port, messages return false, file questions return an empty path, and status and
  // progress texts are dropped.
  return Port ? *Port : silent;
}

}  // namespace zarnik
