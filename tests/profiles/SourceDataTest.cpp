// What the source-data command opens, and which stacked extra axis a click lands on.
#include <gtest/gtest.h>
#include <vector>

#include "model/ProgramState.h"
#include "profiles/ExtraAxisClick.h"
#include "profiles/SourceData.h"

namespace zarnik {
namespace {

TEST(SourceData, ActionByDataSourceAndWindow) {
  struct Case {
    int source;
    int code;
    TSourceDataAction action;
  } cases[] = {
      {dsDirectory, 5, TSourceDataAction::EditCastFile},
      {dsArchive, 5, TSourceDataAction::ArchiveQuery},
      {dsPersonalBank, 0, TSourceDataAction::PersonalBank},
      {dsPersonalBank, 1, TSourceDataAction::PersonalBank},
      {dsPersonalBank, 7, TSourceDataAction::PersonalBank},
      {dsPersonalBank, 8, TSourceDataAction::None},  // the bank holds T and S, not potential temperature
      {dsPersonalBank, 43, TSourceDataAction::None},
      {dsArchiveQC, 0, TSourceDataAction::None},
      {dsKelvoImport, 0, TSourceDataAction::None},
      {dsInstituteBank, 0, TSourceDataAction::None},
      {dsTimeSeriesBank, 0, TSourceDataAction::None},
  };
  for (const Case& c : cases) EXPECT_EQ(SourceDataAction(c.source, c.code), c.action) << c.source << " " << c.code;
}

TEST(ExtraAxisClick, LineOfEachStackedAxisWithinItsEnds) {
  // Two axes: lines at y = 370 and 340, from x = 50 to 450.
  const std::vector<double> lines{370, 340};
  struct Case {
    double x, y;
    int axis;
  } cases[] = {
      {200, 370, 1}, {200, 374.9, 1}, {200, 365.1, 1}, {200, 375, 0}, {200, 365, 0},
      {200, 340, 2}, {200, 310, 0},  // a third axis does not exist
      {50, 370, 0},  {450, 370, 0},  {51, 370, 1},   {449, 340, 2},
      {200, 400, 0},                 // the plot's own bottom edge
  };
  for (const Case& c : cases) EXPECT_EQ(ExtraAxisAt(lines, 50, 450, c.x, c.y), c.axis) << c.x << "," << c.y;
  EXPECT_EQ(ExtraAxisAt({}, 50, 450, 200, 370), 0);
}

}  // namespace
}  // namespace zarnik
