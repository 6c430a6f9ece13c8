#pragma once
// A profile window: one or more variables of the current station against depth or density,
// several stations at once, or their mean profile, in one chart under a tool bar.
#include <QHash>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/FrameHooks.h"
#include "profiles/AxisFit.h"
#include "profiles/TSAspect.h"
#include "profiles/MeanProfile.h"
#include "profiles/PointsPicking.h"
#include "profiles/ProfileState.h"
#include "profiles/ProfileStyle.h"
#include "profiles/QualityFlags.h"

class QStatusBar;
class QToolBar;
class QToolButton;

namespace zarnik {

struct TProfileWindowDefaults;

class FileDialogs;
class TChart;
class TChartAxis;
class TLineSeries;
class TAnnotation;
struct TChartClick;
struct TZarnikContext;

// What a profile window needs from the frame and the station map.
struct TProfileFormServices {
  TZarnikContext* Context = nullptr;
  FileDialogs* Dialogs = nullptr;
  // Moves the map's current-station circle without announcing a station change.
  std::function<void(int index)> SelectStation;
  // Makes a station current everywhere (map, frame, other profile windows).
  std::function<void(int index)> SelectStationByIndex;
  std::function<void(int index)> ToggleMark;
  std::function<void()> RefreshStatusLine;
  std::function<void(const std::string& text)> ShowFrameStatus;
  // Archives and banks answer the quality-flag queries; none for directory data sets.
  TQualityFlagSource* FlagSource = nullptr;
  // The settings dialogs of the window: the chart, the profiles (one series, or all variables
  // for a null series), one axis.
  std::function<void()> OpenChartSettings;
  std::function<void(TLineSeries*)> OpenSeriesSettings;
  std::function<void(TChartAxis*)> OpenAxisSettings;
  // The source-data windows: the text editor on a cast data file (saving redraws every
  // profile window), the archive's query dialog, the personal bank's tables on a station and,
  // when given, its level in tenths of a metre.
  std::function<void(const std::string& path)> EditCastFile;
  std::function<void()> ShowArchiveQuery;
  std::function<void(long long castID, std::optional<long long> depthTenths)> ShowPersonalBankWindow;
  // The depth the last point read-out of any profile window remembered; a window keeps its
  // own when none is shared.
  std::shared_ptr<TPickedDepth> PickedDepth;
  // What new windows start with (isopycnals of T-S diagrams); the window writes the user's
  // choice back after tuning. None: the fixed start values.
  TProfileWindowDefaults* WindowDefaults = nullptr;
};

class TProfileForm : public QWidget, public TProfileWindowLink {
  Q_OBJECT

 public:
  // Opens a window for ProgramState.FVarCode / FAddVarIndex and draws the current station.
  TProfileForm(TProfileFormServices services, int frameClientHeight, QWidget* parent = nullptr);
  ~TProfileForm() override;

  // TProfileWindowLink.
  void ShowCurrentStation() override;
  void LanguageChanged() override;
  void UpdateStationButtons(bool anyStation, bool anyMarked) override;
  QImage ChartImage() const override;
  int VarCode() const override { return WindowCode(); }

  TChart* Chart() const { return chart_; }
  // The chart drawn anew for a picture of `area` (in the screen's units).
  void DrawPicture(QPainter& painter, const QRect& area);
  // "All profiles" colours each station along a ramp, by its order or by its date, and shows
  // the ramp with the first and last station or date beside it.
  bool ColourByDate() const { return colourByDate_; }
  void SetColourByDate(bool byDate);
  bool StationLegendShown() const { return stationLegend_.Shown; }
  // An X-Y diagram's points coloured by a third variable (code < 0: none), with a colour bar.
  void SetColourVariable(int code, int index);
  int ColourVariableCode() const { return colourCode_; }
  // The third variable's values of each point of a series, and the range the colours span.
  const std::vector<double>& ColourValues(const TLineSeries* series) const;
  const TAxisRange& ColourRange() const { return colourRange_; }
  QString StationLegendText() const { return stationLegend_.First + " - " + stationLegend_.Last; }
  QStatusBar* ProfileStatusBar() const { return statusBar_; }
  QToolButton* ToolButton(const QString& name) const { return buttons_.value(name); }
  const TLocalProfileState& State() const { return state_; }
  // The tuning dialog works on the window's state array itself.
  TLocalProfileState& TunedState() { return state_; }
  const TAttrSet& AttrSet() const { return attrSet_; }
  const TMeanStatistics& MeanStatistics() const { return mean_; }
  TLineSeries* CurrentSeries() const { return currentSeries_; }
  bool AllMode() const { return allMode_; }
  int MeanStations() const { return mean_.MeanStations; }
  // The quality-flag switches of the tuning dialog; the marks follow at once.
  void SetFlagSwitches(const TFlagSwitches& switches);
  const TFlagSwitches& FlagSwitches() const { return flagSwitches_; }
  const TPickedDepth& PickedDepth() const { return *pickedDepth_; }
  // The quality-flag marks the chart shows: each flagged level whose flag is switched on, on
  // the series of its station, at the vertical-axis value it is drawn at.
  struct TFlagMark {
    const TLineSeries* Series = nullptr;
    TFlaggedLevel Level;
    double Vertical = 0;
  };
  std::vector<TFlagMark> FlagMarks() const;
  // The width rule of a new window: wider for T-S diagrams, never narrower than 370 pixels.
  static int InitialWidth(int code, int height);

  // Composition.
  void AddVariable(int code, int index);
  void Redraw();
  void DrawCast();
  void DrawVariable(int element);
  void ClearCommonSeries(int element);
  // T-S and X-Y diagrams.
  void DrawTSVariable(int element);
  void DrawXYVariable(int element);
  void FitTSAspect();
  void BuildIsopycnals();

  // Tool bar.
  void BackToolButtonClick() { StepStation(-1, false); }
  void ForwardToolButtonClick() { StepStation(1, false); }
  void BackMarkToolButtonClick() { StepStation(-1, true); }
  void ForwardMarkToolButtonClick() { StepStation(1, true); }
  void ForwardPlusToolButtonClick() { AddNextStation(false); }
  void ForwardMarkPlusToolButtonClick() { AddNextStation(true); }
  void AllToolButtonClick() { DrawAllStations(false); }
  void AllMarkToolButtonClick() { DrawAllStations(true); }
  void MeanToolButtonClick();
  void SaveToolButtonClick();
  void NoMarkToolButtonClick();
  void AnnoToolButtonClick();

  // Chart events.
  void ChartMouseMove(QPoint position);
  void ChartClickSeries(TLineSeries* series, int pointIndex, const TChartClick& click);
  void ChartAfterDraw(QPainter& painter);
  void ChartMouseDown(const TChartClick& click);
  void ChartMouseUp(const TChartClick& click);
  // The source data of the current station (tool button Edit, Ctrl+E).
  void DBeditActionExecute();
  // Closes the points file before the window closes.
  bool FormCloseQuery();
  void ChartZoom() { zoomMemory_ = true; }

  // What the tuning dialogs change (bodies in ProfileFormTuning.cpp).
  int WindowCode() const { return state_.empty() ? 0 : state_[0].VarCode; }
  // A T-S diagram's running range of the axis takes limits set by hand.
  void SetRunningRange(const TChartAxis* axis, double minimum, double maximum);
  // Isopycnals drawn again for the running ranges, when the current curve has points.
  void RebuildIsopycnals();
  void RemoveIsopycnals();
  // After the profile dialog changed the state array: every variable takes its style again,
  // a shown mean is drawn again from its kept statistics.
  void ApplyTunedState(bool redraw);
  // One series styled by itself; restyling its variable leaves it alone afterwards.
  void TuneSeries(TLineSeries* series, const TSeriesStyle& style);
  // Appends a variable chosen in the profile dialog and names it in the caption.
  void AddTunedVariable(int code, int index, const QString& caption);
  // The look a series is drawn with now.
  static TSeriesStyle StyleOfSeries(const TLineSeries& series);
  void ForgetZoom() { zoomMemory_ = false; }
  void RefreshLegend() { UpdateLegend(); }

  // Texts shown by the last mouse read-out.
  QString StatusText() const;
  QString AnnotationText() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateToolBar();
  void FormCreate();
  void FormActivate();
  void SetCaption();
  TZarnikContext& Context() const { return *services_.Context; }
  bool Russian() const;
  QString Tr(const char* russian, const char* english) const;

  TChartAxis* AxisOfElement(int element);
  TLineSeries* AddSeries(int element);
  void ApplyStyle(TLineSeries* series, const TSeriesStyle& style);
  void FinishSeries(TLineSeries* series, int element, const std::vector<double>& values);
  void UpdateLegend();
  // Places the extra axes that carry data one above the other and reserves their room.
  void StackExtraAxes();
  void ResetRanges();
  void RemoveAllSeries();
  int SeriesLevelCount(const TLineSeries* series) const;
  const TAttrItem* AttrOf(const TLineSeries* series) const;
  void ShowPointReadout(TLineSeries* series, int index);
  bool LoadCurrentCast();
  TTSRanges TSRunningRanges() const;
  void FinishTSAllStations();
  void DrawTSLabels(QPainter& painter);
  void ColourAllStations();
  void ColourXYPoints();
  void DrawColourBar(QPainter& painter);
  void DrawStationLegend(QPainter& painter);
  void QueryFlagMarks();
  void DrawFlagMarks(QPainter& painter);
  void PickPoint(QPoint position);

  void StepStation(int direction, bool markedOnly);
  void AddNextStation(bool markedOnly);
  void DrawAllStations(bool markedOnly);
  void MoveToStation(int index);
  void BeginStationCommand();
  void AddStatisticsSeries();
  // The dates of the averaged casts make the mean's title.
  void WidenMeanDates(int castIndex);
  void ShowMean(TMeanStatistics statistics);
  void TSMeanToolButtonClick(const std::vector<TLineSeries*>& chosen);

  TProfileFormServices services_;
  TLocalProfileState state_;
  TAttrSet attrSet_;
  TChart* chart_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  QStatusBar* statusBar_ = nullptr;
  QHash<QString, QToolButton*> buttons_;
  TAnnotation* annotation_ = nullptr;
  TLineSeries* currentSeries_ = nullptr;
  bool allMode_ = false;
  bool zoomMemory_ = false;
  bool placed_ = false;
  // Set while this window itself makes a clicked station current, so the frame's refresh of
  // every profile window does not draw that station here a second time.
  bool selectingStation_ = false;
  int axisSpacing_ = 0;
  TAxisRange topRange_, bottomRange_, leftRange_;
  // The depth behind every point of each series, by the series' Tag.
  std::map<int, std::vector<double>> pointDepths_;
  TMeanStatistics mean_;
  double firstDate_ = 0;
  double lastDate_ = 0;
  TLineSeries* clickedSeries_ = nullptr;
  TFlagSwitches flagSwitches_{};
  bool colourByDate_ = false;
  int colourCode_ = -1;
  int colourIndex_ = 0;
  TAxisRange colourRange_;
  std::map<int, std::vector<double>> colourValues_;  // by the series' Tag
  struct TStationLegend {
    bool Shown = false;
    QString First;
    QString Last;
  } stationLegend_;
  // Every flagged level of each drawn series' station, by the series' Tag: asked once per
  // series while a switch is on, so painting never queries the archive.
  std::map<int, std::vector<TFlaggedLevel>> flagLevels_;
  std::shared_ptr<TPickedDepth> pickedDepth_;
  QString statusText_;
};

}  // namespace zarnik
