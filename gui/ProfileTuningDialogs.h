#pragma once
// The three tuning dialogs of profile windows, created once and reused by every window; each
// acts on the window that opened it.
#include <QDialog>
#include <functional>

namespace zarnik {

class TChartAxis;
class TLineSeries;
class TProfileForm;
class TProfileTuneForm;
class TTitleTuneForm;
class TfmAxisTune;
struct TZarnikContext;

class TProfileTuningDialogs {
 public:
  // `execModal` shows a dialog modally (the frame's way of doing it).
  TProfileTuningDialogs(TZarnikContext& context, QWidget* parent, std::function<int(QDialog&)> execModal);

  void OpenAxis(TProfileForm* form, TChartAxis* axis);
  // For one series, or for all the window's variables when `series` is null.
  void OpenProfiles(TProfileForm* form, TLineSeries* series);
  void OpenChart(TProfileForm* form);

  TfmAxisTune* AxisDialog() const { return axis_; }
  TProfileTuneForm* ProfileDialog() const { return profile_; }
  TTitleTuneForm* ChartDialog() const { return title_; }

 private:
  std::function<int(QDialog&)> execModal_;
  TfmAxisTune* axis_;
  TProfileTuneForm* profile_;
  TTitleTuneForm* title_;
};

}  // namespace zarnik
