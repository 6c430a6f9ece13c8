#pragma once
// The relational archive as the archive editions hold it: the data module and the state of
// the selection dialog, plugged into the cast-set driver and the per-station loader.
#include <functional>

#include "archive/DataModule1.h"
#include "archive/SelectionState.h"

namespace zarnik {

struct TZarnikContext;

struct TArchiveSession {
  explicit TArchiveSession(UserInterfacePort& port) : Module(port) {}
  TDataModule1 Module;
  TSelectionState Selection;
};

// Makes the context's driver and per-station loader read the session's archive for the
// archive kinds. The session must outlive the context's use of it.
void InstallArchiveLoaders(TZarnikContext& context, TArchiveSession& session);

// Opens the archive and fills the selection lists; false (with the connection message
// shown) when the file is not an archive.
bool OpenArchiveSession(TZarnikContext& context, TArchiveSession& session, const std::string& path);

// "Run query": decides the mode from the active page, resets the loaded data, runs `load`
// (the frame's load operation, which calls the cast-set driver and shows the stations) and
// rebuilds the additional variables. False when the page gives nothing to load.
bool RunArchiveQuery(TZarnikContext& context, TArchiveSession& session, const std::function<void()>& load);

}  // namespace zarnik
