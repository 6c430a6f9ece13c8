#include "stationmap/StationTooltip.h"

#include <gtest/gtest.h>

#include "model/CastCaption.h"
#include "model/ZarnikContext.h"

namespace zarnik {
namespace {

TEST(StationTooltipTest, NameCruiseDatePositionAndDepthInBothLanguages) {
  TZarnikContext context;
  TCruiseItem cruise;
  cruise.DirName = "A03 RUCT40_1";
  cruise.CoordView = cvDegDec;
  cruise.DateView = dvMMDDYYYY;
  context.Cruises.push_back(cruise);
  TCast cast;
  cast.Name = TCastName("18");
  cast.Lat = 36.5f;
  cast.Lon = -12.25f;
  cast.DateTime = 34240.5;  // 28 September 1993, 12:00
  cast.StationDepth = 1454.3f;
  struct Case {
    int kind;
    bool russian;
    std::string cruiseLine, depthLine;
  };
  const Case cases[] = {
      {dsArchive, false, "Cruise: A03 RUCT40_1", "Sea depth: 1454.3 m"},
      {dsArchive, true, "Рейс: A03 RUCT40_1", "Глубина места: 1454.3 м"},
      {dsInstituteBank, false, "Cruise: A03 RUCT40_1", "Sea depth: 1454.3 m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cruiseLine);
    context.ProgramState.FDataSource = static_cast<std::uint8_t>(c.kind);
    context.ProgramState.RussianUse = c.russian;
    const std::string expected = std::string(c.russian ? "Станция 18\n" : "Station 18\n") + c.cruiseLine + "\n" +
                                 (c.russian ? "Дата: " : "Date: ") + CastDateText(context, cast) + "\n" +
                                 (c.russian ? "Координаты: " : "Position: ") + CastCoordinateText(context, cast) +
                                 "\n" + c.depthLine;
    EXPECT_EQ(StationTooltipText(context, cast), expected);
  }
  EXPECT_NE(CastDateText(context, cast).find("1993"), std::string::npos);
}

TEST(StationTooltipTest, DirectoryDataSetsNameTheFolderAndMissingFieldsAreSaid) {
  TZarnikContext context;
  context.ProgramState.FDataSource = dsDirectory;
  TCruiseItem cruise;
  cruise.DirName = "/home/user/data/Demo/";
  cruise.DateView = dvNone;
  context.Cruises.push_back(cruise);
  TCast cast;
  const std::string text = StationTooltipText(context, cast);
  EXPECT_NE(text.find("Station -\nData set: Demo\nDate: not given\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Sea depth: not given"), std::string::npos) << text;
}

}  // namespace
}  // namespace zarnik
