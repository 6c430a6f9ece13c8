#pragma once
// The program-wide objects of the model. The frame creates one context at start-up and hands
// it to whoever needs it; tests build as many independent contexts as they like.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "common/UserInterfacePort.h"
#include "model/Cast.h"
#include "model/CastSet.h"
#include "model/CruiseItem.h"
#include "model/GeoMapItem.h"
#include "model/ProgramState.h"
#include "model/SurferState.h"
#include "model/VarInfo.h"

namespace zarnik {

struct TZarnikContext;

// How the archive and bank editions plug into the cast-set driver and the per-station loader.
// The driver calls LoadCastSet for kinds 1, 3, 5 and 6; the per-station loader calls LoadCast
// for kinds 1 and 2, and 3 (unless the data set was imported from files), 5 and 6. An empty
// function loads nothing.
struct TArchiveLoaders {
  std::function<void(TZarnikContext&)> LoadCastSet;
  std::function<void(TZarnikContext&, TCast&)> LoadCast;
};

inline constexpr int VarCount = 51;

struct TZarnikContext {
  TZarnikContext();

  TCruises Cruises;
  TCastSet CastSet;
  TProgramState ProgramState;
  TSurferState SurferState;
  TCruiseItem DefaultCruise;
  TCast CurrentCast;
  int CurrentCastIndex = -1;
  int CastSymbolSize = 9;
  TGeoMapItem WorldMap;
  TGeoMapItem SecondMap;
  TGeoMaps GeoMapList1;
  TGeoMaps GeoMapList2;
  TGeoMaps GeoMapList3;
  TGeoMaps GeoMapList4;
  TGeoMaps GeoMapList5;
  std::array<TVarInfo, VarCount> VarInfo;
  // Indexed by month 1..12; element 0 is empty.
  std::array<std::string, 13> MonthNamesRu;
  std::array<std::string, 13> MonthNamesEn;
  std::string StartDir;
  std::string ArchiveFileName;
  std::string AccessProgramPath;
  std::string MapListFileName = "Par\\charts.geo";
  // The script executor of this installation, found beside the program file at start-up;
  // never derived from the work directory a settings file names.
  std::string ScripterProgram;

  // Whether the last load offered the cruise track (fewer than 1000 stations were sorted).
  bool CruiseTrackOffered = false;
  // Cast data file stems of the loaded stations (TCast::FileStemIndex).
  std::vector<std::string> CastDataStems;
  // Stations files chosen for the data sets when they are opened or added, by index.
  std::vector<std::string> ChosenStationsFiles;

  TArchiveLoaders ArchiveLoaders;

  // Where messages, status texts and progress go; never owned. Ui() falls back to a port
  // that shows nothing.
  UserInterfacePort* Port = nullptr;
  UserInterfacePort& Ui();

  // The text of a message chosen by the interface language.
  std::string Text(const std::string& russian, const std::string& english) const {
    return ProgramState.RussianUse ? russian : english;
  }
};

}  // namespace zarnik
