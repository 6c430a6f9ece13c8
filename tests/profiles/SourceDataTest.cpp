// What the source-data command opens.
#include <gtest/gtest.h>

#include "model/ProgramState.h"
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

}  // namespace
}  // namespace zarnik
