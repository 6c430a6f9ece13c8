#pragma once
// Connects profile windows to the frame: what the frame's Profiles menu opens.
#include <functional>

class QWidget;

namespace zarnik {

class FileDialogs;
class TMainForm;
class TQualityFlagSource;
struct TFrameHooks;

// A CreateProfileWindow hook for the frame that `frame` returns once it exists. Saving asks
// through `dialogs`; quality flags come from `flags`, or, when none is given, from the
// archive or bank the frame has open.
std::function<QWidget*()> ProfileWindowFactory(std::function<TMainForm*()> frame, FileDialogs* dialogs,
                                               TQualityFlagSource* flags = nullptr);

// The factory, and the map command's closing of the points file the windows pick into.
void InstallProfileWindowHooks(TFrameHooks& hooks, std::function<TMainForm*()> frame, FileDialogs* dialogs);

// Redraws every profile window of the frame from the source (after a cast data file was
// saved) and gives the focus back to the profile window that had it.
void RedrawProfileWindows(TMainForm& frame);

}  // namespace zarnik
