#pragma once
// Settings files (".rce") with their additional-columns companion ("_add.txt").
#include <functional>
#include <string>

#include "model/Enumerations.h"

namespace zarnik {

struct TZarnikContext;

// The companion file: the settings file's name without its last four characters + "_add.txt".
std::string AdditionalColumnsFileName(const std::string& settingsFileName);

// Writes the settings file and its companion, each whole or not at all. A file that cannot
// be written is reported through the port; returns false then.
bool SaveSettings(TZarnikContext& context, const std::string& fileName);

// What loading settings asks of the windows. Empty functions fall back to the model's own
// part (ResetModelForDataSet) or to nothing.
struct TSettingsLoadSteps {
  // After each data set's section: the frame's reset for that data set's stations file.
  std::function<void(const std::string& stationsName, bool fresh)> ResetForDataSet;
  // Selects the data category named by VarMode, as clicking its menu item does.
  std::function<void(TVarMode)> SelectCategory;
  // Loads and shows the data sets.
  std::function<void()> UpdateCastSet;
};

// Reads a settings file and its companion into the model. A missing settings file does
// nothing (returns false); a missing or broken companion is reported through the port and
// ends the load with what was read so far (returns false).
bool LoadSettings(TZarnikContext& context, const std::string& fileName, const TSettingsLoadSteps& steps = {});

}  // namespace zarnik
