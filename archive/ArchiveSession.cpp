#include "ArchiveSession.h"

#include "archive/ArchiveLoader.h"
#include "archive/SelectionLogic.h"
#include "model/ZarnikContext.h"

namespace zarnik {

void InstallArchiveLoaders(TZarnikContext& context, TArchiveSession& session) {
  TArchiveSession* archive = &session;
  context.ArchiveLoaders.LoadCastSet = [archive](TZarnikContext& ctx) {
    if (ctx.ProgramState.FDataSource == dsArchive) LoadArchiveCastSet(ctx, archive->Module, archive->Selection);
  };
  context.ArchiveLoaders.LoadCast = [archive](TZarnikContext& ctx, TCast& cast) {
    const auto kind = ctx.ProgramState.FDataSource;
    if (kind == dsArchive || kind == dsArchiveQC) LoadArchiveLevels(ctx, archive->Module, cast);
  };
}

bool OpenArchiveSession(TZarnikContext& context, TArchiveSession& session, const std::string& path) {
  if (!session.Module.Connect(path, context.ProgramState.RussianUse)) return false;
  context.ArchiveFileName = path;
  PopulateArchiveLists(context, session.Module, session.Selection);
  return true;
}

bool RunArchiveQuery(TZarnikContext& context, TArchiveSession& session, const std::function<void()>& load) {
  std::string badNumber;
  const auto mode = DecideSelectMode(session.Selection, &badNumber);
  if (!mode) {
    if (!badNumber.empty()) {
      context.Ui().ShowMessage("'" + badNumber + "' is not a valid floating point value", "Error", MessageKind::Error);
    }
    return false;
  }
  context.ProgramState.FSelectMode = static_cast<std::uint8_t>(*mode);
  ResetBeforeArchiveLoad(context, session.Selection);
  if (load) load();
  FinishArchiveLoad(context, session.Selection);
  return true;
}

}  // namespace zarnik
