#pragma once
// Connects the frame's Maps and Sections menus to the map and section dialogs, and the
// X-Y and T-S analysis items to their dialogs.
#include <functional>

#include "gui/FrameHooks.h"

namespace zarnik {

class TMainForm;

void InstallRunDialogHooks(TFrameHooks& hooks, std::function<TMainForm*()> frame);

}  // namespace zarnik
