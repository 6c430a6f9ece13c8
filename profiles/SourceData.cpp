#include "profiles/SourceData.h"

#include "model/ProgramState.h"

namespace zarnik {

TSourceDataAction SourceDataAction(int dataSource, int windowCode) {
  switch (dataSource) {
    case dsDirectory:
      return TSourceDataAction::EditCastFile;
    case dsArchive:
      return TSourceDataAction::ArchiveQuery;
    case dsPersonalBank:
      return windowCode == 0 || windowCode == 1 || windowCode == 7 ? TSourceDataAction::PersonalBank
                                                                    : TSourceDataAction::None;
    default:
      return TSourceDataAction::None;
  }
}

}  // namespace zarnik
