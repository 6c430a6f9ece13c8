// X-Y diagram windows opened from their dialog, and the demonstration cruise in T-S, theta-S,
// X-Y and flagged profile windows. With ZARNIK_SHOTS naming a directory, the windows' charts
// are saved there as pictures to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolButton>
#include <cstdlib>
#include <filesystem>

#include "ProfileWindowFixture.h"
#include "chart/Chart.h"
#include "chart/ChartSeries.h"
#include "chart/ContourSeries.h"
#include "gui/ProfileForm.h"
#include "gui/ProfileWindowHook.h"
#include "gui/SchemeForm.h"
#include "gui/XYscatterForm.h"
#include "model/ZarnikContext.h"

namespace zarnik::testing {
namespace {

class ProfileDiagramWindowsTest : public ProfileWindowTest {
 protected:
  void StartOnDirectory() {
    TFrameHooks hooks;
    InstallProfileWindowHooks(hooks, [this] { return frame.get(); }, &dialogs);
    Start({"Zarnik"}, hooks);
    frame->show();
    frame->LastDataSetItemClick();
    Context().SurferState.DirName = dir;
    QApplication::processEvents();
  }
  // The demonstration cruise as the program ships it.
  void CopyShippedDemo() {
    namespace fs = std::filesystem;
    fs::create_directories(Path("Demo"));
    for (const auto& entry : fs::directory_iterator(fs::path(ZARNIK_SOURCE_DIR) / "data" / "Demo"))
      if (entry.is_regular_file() && entry.path().extension() != ".sqlite")
        fs::copy_file(entry.path(), Path("Demo") / entry.path().filename(), fs::copy_options::overwrite_existing);
  }
  TProfileForm& OpenXY(const char* x, const char* y) {
    frame->CategoryItemClick(vmHydroChem);
    TXYscatterForm dialog(Context(), [this] { frame->OpenProfileWindow(); });
    dialog.XscatterComboBox->setCurrentIndex(dialog.XscatterComboBox->findText(x));
    dialog.YscatterComboBox->setCurrentIndex(dialog.YscatterComboBox->findText(y));
    EXPECT_TRUE(dialog.ApplyButtonClick());
    return NewestProfile();
  }
  TProfileForm& OpenProfile(int code) {
    Context().ProgramState.FVarCode = static_cast<std::uint8_t>(code);
    Context().ProgramState.FAddVarIndex = 0;
    frame->OpenProfileWindow();
    return NewestProfile();
  }
  static void SaveShot(TProfileForm& form, const char* name, QSize size = QSize(560, 620)) {
    if (const char* shots = std::getenv("ZARNIK_SHOTS"))
      form.Chart()->RenderToImage(size).save(QString(shots) + "/" + name);
  }
};

TEST_F(ProfileDiagramWindowsTest, XYWindowPairsTheLevelsWhereBothVariablesWereMeasured) {
  CopyDemo();
  StartOnDirectory();
  TProfileForm& form = OpenXY("PO4", "NO2_NO3");
  EXPECT_EQ(form.State()[0].VarCode, 47);
  TChart& chart = *form.Chart();
  ASSERT_EQ(chart.SeriesCount(), 1);
  const TLineSeries& series = *chart.Series(0);
  EXPECT_EQ(series.HorizontalAxis(), &chart.BottomAxis());
  EXPECT_FALSE(chart.LeftAxis().Inverted());
  EXPECT_EQ(chart.BottomAxis().Title(), "PO4");
  EXPECT_EQ(chart.LeftAxis().Title(), "NO2_NO3");
  // Station 3: phosphate (column 7) against nitrite and nitrate (column 13), level by level.
  const double x[] = {0.07, 0.35, 0.62, 0.60, 0.68};
  const double y[] = {0.37, 5.51, 9.47, 9.52, 11.07};
  ASSERT_EQ(series.Count(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_DOUBLE_EQ(series.XValue(i), x[i]) << i;
    EXPECT_DOUBLE_EQ(series.YValue(i), y[i]) << i;
  }

  const QPoint second = QPointF(series.CalcXPos(1), series.CalcYPos(1)).toPoint();
  form.ChartMouseMove(second);
  EXPECT_TRUE(form.StatusText().startsWith("X=0.3")) << form.StatusText().toStdString();
  EXPECT_TRUE(form.StatusText().contains("  Y=5.")) << form.StatusText().toStdString();
  form.ToolButton("AnnoToolButton")->click();
  form.ChartMouseMove(second);
  EXPECT_EQ(form.AnnotationText(), "Z=47.9\rPO4=0.3500\rNO2_NO3=5.5100");
  EXPECT_EQ(form.PickedDepth().CastIndex, -1) << "an X-Y read-out does not remember its depth";
  QTest::mouseDClick(form.Chart(), Qt::RightButton, {}, second);
  EXPECT_EQ(ReadFile("Points.dat"), "  -8.52630  36.87580        5.5100000000        0.3500000000              3\r\n");

  // Station 4 lacks phosphate at its fifth level of sixteen: that level has no pair.
  form.ForwardToolButtonClick();
  ASSERT_EQ(chart.SeriesCount(), 1);
  ASSERT_EQ(chart.Series(0)->Count(), 15);
  EXPECT_DOUBLE_EQ(chart.Series(0)->XValue(3), 0.48);
  EXPECT_DOUBLE_EQ(chart.Series(0)->YValue(3), 8.09);
  EXPECT_DOUBLE_EQ(chart.Series(0)->YValue(4), 11.1);
  EXPECT_TRUE(port.messages.empty());
}

TEST_F(ProfileDiagramWindowsTest, DemonstrationCruiseInTSAndXYWindows) {
  CopyShippedDemo();
  StartOnDirectory();
  const int stations = static_cast<int>(Context().CastSet.Casts.size());
  ASSERT_GT(stations, 100);

  TProfileForm& ts = OpenProfile(7);
  ts.TunedState()[0].IsoPycnShow = true;
  ts.TunedState()[0].IsoPycnLabelFreq = 2;
  ts.AllToolButtonClick();
  EXPECT_EQ(ts.Chart()->SeriesCount(), stations);
  ASSERT_EQ(ts.Chart()->ContourSeriesCount(), 1);
  EXPECT_GT(ts.Chart()->ContourSeries(0)->Levels().size(), 3u);
  SaveShot(ts, "ts-demo-all-stations.png", QSize(760, 600));

  // The mean T-S curve of every station with two levels or more, on the depth grid.
  int curves = 0;
  for (int s = 0; s < ts.Chart()->SeriesCount(); ++s) curves += ts.Chart()->Series(s)->Count() > 1;
  ts.MeanToolButtonClick();
  EXPECT_TRUE(ts.State()[0].MeanMode);
  EXPECT_EQ(ts.MeanStations(), curves);
  const TLineSeries* mean = ts.CurrentSeries();
  ASSERT_NE(mean, nullptr);
  EXPECT_EQ(mean->Title(), "Mean");
  EXPECT_GT(mean->Count(), 10);
  EXPECT_EQ(ts.Chart()->ContourSeriesCount(), 1);
  dialogs.answers.push_back(Path("TSMean.txt"));
  ts.SaveToolButtonClick();
  const std::string saved = ReadFile("TSMean.txt");
  EXPECT_EQ(saved.substr(0, 41), "         Z    Dens      MeanT     MeanS\r\n");
  // The mean starts where the data start: the shallowest bottles of the cruise are at 1.8 m
  // (stations 34 and 35), so the first node is there and holds their measured mean; a grid
  // from 0 m would read every station's first two bottles extended upwards instead, down to
  // the station whose first bottle is at 4085 m.
  const TMeanStatistics& statistics = ts.MeanStatistics();
  ASSERT_FALSE(statistics.MeanGrid.empty());
  EXPECT_NEAR(statistics.MeanGrid.front(), 1.8, 1e-9);
  EXPECT_EQ(statistics.MeanCount.front(), 2);
  EXPECT_NEAR(statistics.MeanSecond.front(), (22.3394 + 22.6009) / 2, 1e-9);
  EXPECT_NEAR(statistics.MeanValue.front(), (36.5560 + 36.6298) / 2, 1e-9);
  EXPECT_LT(statistics.MeanGrid[1], 100) << "the first spacing of the bottles, not their median spacing";
  EXPECT_EQ(saved.substr(41, 12), "         2  ");
  SaveShot(ts, "ts-demo-mean.png", QSize(760, 600));

  TProfileForm& theta = OpenProfile(8);
  theta.TunedState()[0].IsoPycnShow = true;
  theta.AllToolButtonClick();
  EXPECT_EQ(theta.Chart()->SeriesCount(), stations);
  EXPECT_EQ(theta.Chart()->ContourSeriesCount(), 1);
  SaveShot(theta, "theta-s-demo-all-stations.png", QSize(760, 600));

  TProfileForm& xy = OpenXY("PO4", "NO2_NO3");
  xy.AllToolButtonClick();
  EXPECT_EQ(xy.Chart()->SeriesCount(), stations);
  SaveShot(xy, "xy-demo-po4-no2no3.png", QSize(640, 600));
  EXPECT_TRUE(port.messages.empty());
}

TEST_F(ProfileDiagramWindowsTest, FlagMarksOnTheShippedArchive) {
  namespace fs = std::filesystem;
  fs::copy_file(fs::path(ZARNIK_SOURCE_DIR) / "data" / "Demo" / "archive.sqlite", Path("archive.sqlite"));
  TFrameHooks hooks;
  InstallProfileWindowHooks(hooks, [this] { return frame.get(); }, &dialogs);
  QListWidget* cruises = OpenArchiveSelection(Path("archive.sqlite"), hooks);
  ASSERT_NE(cruises, nullptr);
  ASSERT_GE(cruises->count(), 1);
  QueryFirstCruise(cruises);
  const auto& casts = Context().CastSet.Casts;
  const auto flagged = std::find_if(casts.begin(), casts.end(), [](const TCast& cast) { return cast.CastID == 7; });
  ASSERT_NE(flagged, casts.end());
  frame->SchemeForm()->SelectStationByIndex(static_cast<int>(flagged - casts.begin()));

  // Its station 10 has a temperature flag 3 at 10.5 m and salinity flags 3 and 4 at 98.6 and
  // 294.4 m.
  TFlagSwitches switches{};
  switches[2] = switches[3] = true;
  TProfileForm& temperature = OpenProfile(0);
  temperature.SetFlagSwitches(switches);
  ASSERT_EQ(temperature.FlagMarks().size(), 1u);
  EXPECT_DOUBLE_EQ(temperature.FlagMarks()[0].Vertical, 10.5);
  TProfileForm& form = OpenProfile(1);
  form.SetFlagSwitches(switches);
  const auto marks = form.FlagMarks();
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[0].Level.Flag, 3);
  EXPECT_DOUBLE_EQ(marks[0].Vertical, 98.6);
  EXPECT_EQ(marks[1].Level.Flag, 4);
  EXPECT_DOUBLE_EQ(marks[1].Vertical, 294.4);
  SaveShot(form, "flag-marks-demo-archive.png");
  EXPECT_TRUE(port.messages.empty());
}

}  // namespace
}  // namespace zarnik::testing
