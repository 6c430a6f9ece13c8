// Stations files with the data-set options a settings file can give them.
#include <cstdint>

#include "FuzzFiles.h"
#include "common/UserInterfacePort.h"
#include "model/CastSetLoader.h"
#include "model/ZarnikContext.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zarnik;
  fuzz::OptionBytes options(data, size);
  RecordingPort port;
  TZarnikContext context;
  context.Port = &port;
  context.ProgramState.FDataSource = dsDirectory;
  context.Cruises.resize(1);
  TCruiseItem& cruise = context.Cruises[0];
  const std::uint8_t flags = options.Next();
  cruise.StationsDepth = flags & 1;
  cruise.ZondDepth = flags & 2;
  cruise.FirstZondDataName = flags & 4;
  cruise.ZondDisabled = flags & 8;
  context.ProgramState.StationsOnly = flags & 16;
  cruise.DataExt = (flags & 32) ? ".tab" : ".dat";
  cruise.ZondSeparator = (flags & 64) ? "" : "-";
  cruise.CoordView = static_cast<TCoordView>(options.Next() % 3);
  cruise.DateView = static_cast<TDateView>(options.Next() % 3);
  cruise.NRowOmitted = options.Next();
  cruise.DirName = fuzz::ScratchDirectory();
  cruise.StationsName = fuzz::WriteScratchFile("stations.dat", options.Rest());
  // A few cast data files so that stations are kept without the stations-only switch.
  static const bool castFiles = [] {
    for (const char* name : {"1.dat", "2.dat", "3.dat", "1-1.dat", "A.dat"}) fuzz::WriteScratchFile(name, "0 10 35\r\n");
    return true;
  }();
  (void)castFiles;
  LoadCastSet(context);
  return 0;
}
