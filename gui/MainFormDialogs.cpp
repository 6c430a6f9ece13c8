// The frame's settings dialog and calculator.
#include "gui/MainForm.h"
#include "gui/OceanCalcForm.h"
#include "gui/OptionsForm.h"

namespace zarnik {

void TMainForm::CreateSettingsDialogs() {
  TOptionsFormLinks links;
  links.Scheme = schemeForm_;
  links.UpdateCastSet = [this] { UpdateCastSet(); };
  links.Dialogs = dialogs_;
  links.ExecModal = [this](QDialog& dialog) { return ExecModal(dialog); };
  optionsForm_ = new TOptionsForm(context_, *port_, std::move(links), this);
  oceanCalcForm_ = new TOceanCalcForm(context_, *port_, this);

  TFrameHooks& hooks = options_.Hooks;
  if (!hooks.ShowSettingsDialog)
    hooks.ShowSettingsDialog = [this](bool stationsMapPage) {
      if (stationsMapPage) optionsForm_->ShowStationsMapPage();
      ExecModal(*optionsForm_);
    };
  if (!hooks.DataSetListChanged)
    hooks.DataSetListChanged = [this](const std::string& fileName, bool fresh) {
      optionsForm_->DataSetListChanged(fileName, fresh);
    };
  if (!hooks.ShowCalculator) hooks.ShowCalculator = [this] { ExecModal(*oceanCalcForm_); };
}

}  // namespace zarnik
