// Cast data files read with the column layout and options of a data set.
#include <cstdint>

#include "FuzzFiles.h"
#include "common/UserInterfacePort.h"
#include "model/CastFile.h"
#include "model/ProfilePreparation.h"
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
  cruise.TDisabled = flags & 1;
  cruise.SDisabled = flags & 2;
  cruise.ZondDepth = flags & 4;
  // Columns 0..20: zero and columns past the line's end are both possible in a settings file.
  context.ProgramState.Zcol = options.Next() % 21;
  context.ProgramState.Tcol = options.Next() % 21;
  context.ProgramState.Scol = options.Next() % 21;
  cruise.NRowOmitted = options.Next();
  cruise.AbsenceCode = static_cast<std::int8_t>(options.Next());
  const int additional = options.Next() % 4;
  for (int i = 0; i < additional; ++i) cruise.FAddData.push_back({"V" + std::to_string(i), options.Next() % 21});
  cruise.DirName = fuzz::ScratchDirectory();
  cruise.StationsName = fuzz::ScratchDirectory() + "/stations.dat";
  TCast cast;
  cast.Name = "7";
  const std::uint8_t preparation = options.Next();
  fuzz::WriteScratchFile("7.dat", options.Rest());
  if (LoadCast(context, cast)) {
    static const double steps[] = {1, 5, 10, 50};
    context.ProgramState.SmoothPoints = preparation % 5;
    PrepareProfiles(context, static_cast<TInterType>((preparation >> 3) % 3), steps[(preparation >> 5) % 4]);
  }
  return 0;
}
