#include "gui/ProfileTuningDialogs.h"

#include "gui/ProfileTuneForm.h"
#include "gui/TitleTuneForm.h"
#include "gui/fmAxisTune.h"

namespace zarnik {

TProfileTuningDialogs::TProfileTuningDialogs(TZarnikContext& context, QWidget* parent,
                                             std::function<int(QDialog&)> execModal)
    : execModal_(std::move(execModal)),
      axis_(new TfmAxisTune(context, parent)),
      profile_(new TProfileTuneForm(context, parent)),
      title_(new TTitleTuneForm(context, parent)) {
  if (!execModal_) execModal_ = [](QDialog& dialog) { return dialog.exec(); };
}

void TProfileTuningDialogs::OpenAxis(TProfileForm* form, TChartAxis* axis) {
  axis_->ShowForAxis(form, axis);
  execModal_(*axis_);
}

void TProfileTuningDialogs::OpenProfiles(TProfileForm* form, TLineSeries* series) {
  profile_->ShowForProfiles(form, series);
  execModal_(*profile_);
}

void TProfileTuningDialogs::OpenChart(TProfileForm* form) {
  title_->ShowTune(form);
  execModal_(*title_);
}

}  // namespace zarnik
