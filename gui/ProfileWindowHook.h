#pragma once
// Connects profile windows to the frame: what the frame's Profiles menu opens.
#include <functional>

class QWidget;

namespace zarnik {

class FileDialogs;
class TMainForm;
class TQualityFlagSource;

// A CreateProfileWindow hook for the frame that `frame` returns once it exists. Saving asks
// through `dialogs`; quality flags come from `flags` (none for directory data sets).
std::function<QWidget*()> ProfileWindowFactory(std::function<TMainForm*()> frame, FileDialogs* dialogs,
                                               TQualityFlagSource* flags = nullptr);

}  // namespace zarnik
