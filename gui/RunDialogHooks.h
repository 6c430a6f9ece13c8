#pragma once
// Connects the frame's Maps and Sections menus to the map and section dialogs.
#include <functional>

#include "gui/FrameHooks.h"

namespace zarnik {

class TMainForm;

void InstallRunDialogHooks(TFrameHooks& hooks, std::function<TMainForm*()> frame);

}  // namespace zarnik
