// A profile window opened from the frame's Profiles menu on the three-station demonstration
// data set.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QStatusBar>
#include <QToolButton>
#include <cmath>

#include "ProfileWindowFixture.h"
#include "chart/Chart.h"
#include "common/TextCodec.h"
#include "gui/ProfileForm.h"
#include "gui/ProfileWindowHook.h"
#include "gui/SchemeForm.h"

namespace zarnik::testing {
namespace {

// Each test starts the frame on the three-station demo and opens one profile window from the
// Profiles menu.
class ProfileFormTest : public ProfileWindowTest {
 protected:
  // Opens the demonstration data set and a profile window for the Profiles-menu tag.
  TProfileForm& OpenProfile(int tag = 0) {
    // The demo data set must be open before the menu tag can open a window on its current station.
    StartOnDemo();
    return OpenFromMenu(tag);
  }
  // Joins the series titles in drawing order, for example "Minimum,Maximum,Mean", so a single
  // comparison checks both which series exist and their order.
  static QString Titles(const TChart& chart) {
    QStringList titles;
    for (int s = 0; s < chart.SeriesCount(); ++s) titles << chart.Series(s)->Title();
    return titles.join(",");
  }
};

TEST_F(ProfileFormTest, TemperatureWindowOfTheFirstStationAgainstInvertedDepth) {
  TProfileForm& form = OpenProfile(0);
  EXPECT_TRUE(port.messages.empty());
  EXPECT_EQ(form.windowTitle(), "Temperature");
  TChart& chart = *form.Chart();
  ASSERT_EQ(chart.SeriesCount(), 1);
  const TLineSeries& series = *chart.Series(0);
  // Station 3 is first in the demo, and its file has five levels.
  ASSERT_EQ(series.Count(), 5);  // station 3 has five levels
  EXPECT_DOUBLE_EQ(series.YValue(0), 8.3);
  EXPECT_NEAR(series.XValue(0), 16.5035, 1e-9);
  // A lone variable is drawn against the top axis, with depth increasing downwards on the left.
  EXPECT_EQ(series.HorizontalAxis(), &chart.TopAxis());
  EXPECT_TRUE(chart.LeftAxis().Inverted());
  EXPECT_EQ(chart.LeftAxis().Title(), "Depth,m");
  EXPECT_TRUE(chart.TopAxis().Title().startsWith("Temperature"));
  // Temperatures 12.95 ... 16.50 span less than the 10 degrees a temperature axis shows.
  EXPECT_NEAR(chart.TopAxis().Maximum() - chart.TopAxis().Minimum(), 10, 1e-9);
  EXPECT_FALSE(chart.Legend().Visible());
  EXPECT_TRUE(chart.Title().startsWith(QString::fromUtf8("№ 3")) || chart.Title().contains("3")) << chart.Title().toStdString();
  // The frame gives it 95 % of its height at the top.
  auto* sub = qobject_cast<QMdiSubWindow*>(form.parentWidget());
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->y(), 0);
  EXPECT_EQ(sub->height(), qRound(frame->MdiArea()->viewport()->height() * 0.95));
  // Worked widths for the test to pin: variable code 0 with height 480 gives 514, code 7 (the T-S
  // diagram) with 480 gives 640, and code 0 with 300 gives 370.
  EXPECT_EQ(TProfileForm::InitialWidth(0, 480), 514);
  EXPECT_EQ(TProfileForm::InitialWidth(7, 480), 640);
  EXPECT_EQ(TProfileForm::InitialWidth(0, 300), 370);
}

TEST_F(ProfileFormTest, SalinityAddedGoesOnTheBottomAxisAndTheStatusLineReadsBothAxes) {
  TProfileForm& form = OpenProfile(0);
  // Salinity (code 1) is added as a second variable; the chart shows it only after Redraw.
  form.AddVariable(1, 0);
  form.Redraw();
  TChart& chart = *form.Chart();
  ASSERT_EQ(chart.SeriesCount(), 2);
  EXPECT_EQ(chart.Series(1)->HorizontalAxis(), &chart.BottomAxis());
  EXPECT_TRUE(chart.BottomAxis().Title().startsWith("Salinity"));
  EXPECT_TRUE(chart.Legend().Visible());
  EXPECT_NEAR(chart.BottomAxis().Maximum() - chart.BottomAxis().Minimum(), 3, 1e-9);
  form.resize(520, 600);
  // Rendering at the new size lays out the plot rectangle, so its centre and the axis pixel
  // conversions below refer to real positions.
  chart.RenderToImage();
  const QPoint mouse = chart.PlotRect().center().toPoint();
  form.ChartMouseMove(mouse);
  // The status line shows depth to one decimal and T and S to four, separated by two spaces. The
  // tolerances below are half a unit of each last digit.
  const QRegularExpression pattern("^Z=(\\d+\\.\\d)  T=(\\d+\\.\\d{4})  S=(\\d+\\.\\d{4})$");
  const auto match = pattern.match(form.StatusText());
  ASSERT_TRUE(match.hasMatch()) << form.StatusText().toStdString();
  EXPECT_NEAR(match.captured(1).toDouble(), chart.LeftAxis().CalcPosPoint(mouse.y()), 0.05);
  EXPECT_NEAR(match.captured(2).toDouble(), chart.TopAxis().CalcPosPoint(mouse.x()), 0.00005);
  EXPECT_EQ(form.ProfileStatusBar()->currentMessage(), form.StatusText());
}

TEST_F(ProfileFormTest, SteppingWrapsAndMarkedSteppingNeedsMarks) {
  TProfileForm& form = OpenProfile(0);
  // Stepping back from the first station wraps to the last, index 2, and forward from there wraps
  // to 0.
  form.BackToolButtonClick();
  EXPECT_EQ(Context().CurrentCastIndex, 2);
  EXPECT_EQ(form.Chart()->Series(0)->Count(), Context().CastSet.TProfile.size());
  form.ForwardToolButtonClick();
  EXPECT_EQ(Context().CurrentCastIndex, 0);
  // Marked stepping has no target while nothing is marked, so the current station stays.
  form.ForwardMarkToolButtonClick();
  EXPECT_EQ(Context().CurrentCastIndex, 0);  // nothing marked
  frame->SchemeForm()->ToggleMark(1);
  form.ForwardMarkToolButtonClick();
  EXPECT_EQ(Context().CurrentCastIndex, 1);
  form.ForwardMarkToolButtonClick();
  // Stepping from the only marked station finds itself again and replaces rather than overlays.
  EXPECT_EQ(Context().CurrentCastIndex, 1);  // the only marked station
  EXPECT_EQ(form.Chart()->SeriesCount(), 1);
  EXPECT_FALSE(form.State()[0].Overlay);
}

TEST_F(ProfileFormTest, AddingHighlightsTheNewStationAndAClickMakesAnEarlierOneCurrent) {
  TProfileForm& form = OpenProfile(0);
  // Each ForwardPlus adds the next station as an extra series, giving stations 0, 1 and 2 with 2
  // current.
  form.ForwardPlusToolButtonClick();
  form.ForwardPlusToolButtonClick();
  TChart& chart = *form.Chart();
  ASSERT_EQ(chart.SeriesCount(), 3);
  EXPECT_EQ(Context().CurrentCastIndex, 2);
  // Temperature is red in the catalogue, so the highlight is black.
  const QColor own(Qt::red);
  const QColor highlight(Qt::black);
  EXPECT_EQ(chart.Series(2)->Color(), highlight);
  EXPECT_EQ(chart.Series(0)->Color(), own);
  EXPECT_EQ(chart.Series(1)->Color(), own);
  EXPECT_FALSE(chart.Legend().Visible());

  TChartClick click;
  // Clicking a series moves the highlight to it and makes its station current, without adding a
  // series.
  form.ChartClickSeries(chart.Series(0), 0, click);
  EXPECT_EQ(chart.Series(0)->Color(), highlight);
  EXPECT_EQ(chart.Series(2)->Color(), own);
  EXPECT_EQ(Context().CurrentCastIndex, 0);
  EXPECT_EQ(form.CurrentSeries(), chart.Series(0));
  // The frame's refresh of profile windows must not draw the clicked station again.
  EXPECT_EQ(chart.SeriesCount(), 3);
  // The clicked station 0 is not marked, so there is nothing to unmark.
  EXPECT_FALSE(form.ToolButton("NoMarkToolButton")->isEnabled());
}

TEST_F(ProfileFormTest, UnmarkRemovesTheClickedSeriesOfAMarkedStation) {
  TProfileForm& form = OpenProfile(0);
  // Station 1 is marked and then added, so clicking its series enables unmarking.
  frame->SchemeForm()->ToggleMark(1);
  form.ForwardPlusToolButtonClick();
  TChart& chart = *form.Chart();
  ASSERT_EQ(chart.SeriesCount(), 2);
  form.ChartClickSeries(chart.Series(1), 0, TChartClick{});
  ASSERT_TRUE(form.ToolButton("NoMarkToolButton")->isEnabled());
  form.NoMarkToolButtonClick();
  // Unmarking removes the clicked series and clears the station's mark, which takes the marked
  // count back to zero.
  EXPECT_EQ(chart.SeriesCount(), 1);
  EXPECT_FALSE(Context().CastSet.Casts[1].Marked);
  EXPECT_EQ(Context().CastSet.MarkedCount, 0);
  EXPECT_FALSE(form.ToolButton("NoMarkToolButton")->isEnabled());
}

TEST_F(ProfileFormTest, AllProfilesThenTheMeanWithMinimumMaximumButNoRmsForThreeStations) {
  TProfileForm& form = OpenProfile(0);
  // Both statistics are switched on, yet with three stations the mean brings only Minimum and
  // Maximum, with no RMS series.
  Context().ProgramState.RMSshow = true;
  Context().ProgramState.MinMaxShow = true;
  form.AllToolButtonClick();
  TChart& chart = *form.Chart();
  EXPECT_EQ(chart.SeriesCount(), 3);
  EXPECT_TRUE(chart.Title().startsWith("Profiles of 3 stations")) << chart.Title().toStdString();
  EXPECT_TRUE(form.State()[0].Overlay);
  EXPECT_FALSE(form.AllMode());
  // Loading all profiles steps through the stations but leaves the one that was current before.
  EXPECT_EQ(Context().CurrentCastIndex, 0);  // the current station comes back
  EXPECT_FALSE(chart.Legend().Visible());
  ASSERT_FALSE(port.statuses.empty());
  EXPECT_EQ(port.statuses.back(), "3 profiles from 3 are loaded");

  form.MeanToolButtonClick();
  EXPECT_TRUE(form.State()[0].MeanMode);
  EXPECT_FALSE(form.State()[0].Overlay);
  EXPECT_EQ(form.MeanStations(), 3);
  // The mean is drawn last, after the minimum and maximum, and becomes the current series.
  EXPECT_EQ(Titles(chart), "Minimum,Maximum,Mean");
  EXPECT_TRUE(chart.Title().startsWith("Mean profile of 3 stations")) << chart.Title().toStdString();
  EXPECT_EQ(form.CurrentSeries(), chart.Series(2));
  // The demo's levels are about 50 m apart: the grid follows the median spacing.
  const auto& mean = form.MeanStatistics();
  ASSERT_GT(mean.NodeCount(), 2);
  EXPECT_GE(mean.Step, 30);
  EXPECT_LE(mean.Step, 100);
  // The mean starts at the shallowest first level (station 3 at 8.3 m), not at the first
  // multiple of the step below it.
  EXPECT_DOUBLE_EQ(mean.MeanGrid.front(), 8.3);
  EXPECT_EQ(mean.MeanCount.front(), 1);
  // A second mean click changes nothing.
  form.MeanToolButtonClick();
  EXPECT_EQ(chart.SeriesCount(), 3);
  // A station chosen on the map replaces the mean by that station's profile.
  frame->SchemeForm()->SelectStationByIndex(1);
  EXPECT_FALSE(form.State()[0].MeanMode);
  ASSERT_EQ(chart.SeriesCount(), 1);
  // A series tag indexes the window's attribute set, which records the station each series shows.
  EXPECT_EQ(form.AttrSet()[chart.Series(0)->Tag()].CastIndex, 1);
  form.MeanToolButtonClick();  // one station: its profile alone is the mean
  EXPECT_EQ(form.MeanStations(), 1);
  // Adding leaves the mean.
  form.ForwardPlusToolButtonClick();
  EXPECT_FALSE(form.State()[0].MeanMode);
  EXPECT_EQ(chart.SeriesCount(), 1);
  EXPECT_EQ(Context().CurrentCastIndex, 2);
}

TEST_F(ProfileFormTest, MeanOfASingleLevelProfileEndsWithAMessage) {
  TProfileForm& form = OpenProfile(0);
  // Replace the current station's levels with one level through a one-line cast file.
  WriteFile("Demo/3.dat", "    10.0   16.5035   36.1461\r\n");
  form.Redraw();
  ASSERT_EQ(form.Chart()->SeriesCount(), 1);
  EXPECT_EQ(form.Chart()->Series(0)->Count(), 1);
  // A one-level profile cannot form a line, so it is drawn as a symbol.
  EXPECT_FALSE(form.Chart()->Series(0)->LineVisible());
  EXPECT_TRUE(form.Chart()->Series(0)->SymbolVisible());
  form.MeanToolButtonClick();
  // The mean of one level is refused with a single message, and the window stays out of mean mode.
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_FALSE(form.State()[0].MeanMode);
  EXPECT_EQ(form.Chart()->SeriesCount(), 1);
}

TEST_F(ProfileFormTest, SavingTheMeanAndTheProfilesAndAFileThatCannotBeWritten) {
  TProfileForm& form = OpenProfile(0);
  form.AllToolButtonClick();
  dialogs.answers = {Path("Profile.txt")};
  form.SaveToolButtonClick();
  ASSERT_TRUE(Exists("Profile.txt"));
  const std::string profile = ReadFile("Profile.txt");
  // Every level of the three stations, depth then temperature, 20 characters each.
  size_t levels = 0;
  // Each cast file line ends in a newline, so counting them gives the level count of the three
  // stations.
  for (const char* cast : {"Demo/3.dat", "Demo/4.dat", "Demo/6.dat"}) {
    const std::string text = ReadFile(cast);
    levels += std::count(text.begin(), text.end(), '\n');
  }
  // Each line is two 20-character fields plus CR LF, 42 bytes.
  EXPECT_EQ(profile.size(), levels * 42);
  EXPECT_EQ(profile.substr(0, 42), "        8.3000000000       16.5035000000\r\n");

  form.MeanToolButtonClick();
  dialogs.answers = {Path("Mean.txt")};
  form.SaveToolButtonClick();
  ASSERT_TRUE(Exists("Mean.txt"));
  // The mean file is written in code page 1251 and converted to UTF-8 so its Russian header can be
  // compared.
  const std::string meanFile = Cp1251ToUtf8(ReadFile("Mean.txt"));
  const auto lines = QString::fromStdString(meanFile).split("\r\n", Qt::SkipEmptyParts);
  EXPECT_EQ(lines[0].toStdString(), "         Z     Среднее       Мин        Макс        с.к.о.        N");
  // The file contains an empty line, which the split drops, so every remaining line after the
  // header must be a row of six fields.
  EXPECT_NE(meanFile.find("\r\n\r\n"), std::string::npos);
  ASSERT_GT(lines.size(), 2);
  for (int i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i].split(' ', Qt::SkipEmptyParts).size(), 6) << i;
  EXPECT_TRUE(dialogs.asked.back().find("txt") != std::string::npos);

  const int meanSeries = form.Chart()->SeriesCount();
  // A path in a directory that does not exist cannot be written. The message names the path, and
  // the window stays in mean mode with its series kept.
  dialogs.answers = {Path("missing/dir/Mean.txt")};
  form.SaveToolButtonClick();
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_NE(port.messages[0].text.find("missing/dir/Mean.txt"), std::string::npos);
  EXPECT_TRUE(form.State()[0].MeanMode);
  EXPECT_EQ(form.Chart()->SeriesCount(), meanSeries);
}

TEST_F(ProfileFormTest, ToolButtonHintsFollowTheInterfaceLanguage) {
  TProfileForm& form = OpenProfile(0);
  EXPECT_EQ(form.ToolButton("MeanToolButton")->toolTip(), "Mean profile");
  EXPECT_EQ(form.ToolButton("ForwardMarkPlusToolButton")->toolTip(), "Add next marked station");
  // With nothing marked yet, the button for all marked stations is disabled.
  EXPECT_FALSE(form.ToolButton("AllMarkToolButton")->isEnabled());
  Context().ProgramState.RussianUse = true;
  // The language switch retitles the window with the variable's Russian name and renames the depth
  // axis.
  form.LanguageChanged();
  EXPECT_EQ(form.ToolButton("MeanToolButton")->toolTip().toStdString(), "Средний профиль");
  EXPECT_EQ(form.ToolButton("NoMarkToolButton")->toolTip().toStdString(), "Снять отметку со станции");
  EXPECT_EQ(form.windowTitle().toStdString(), Context().VarInfo[0].RusName);
  EXPECT_EQ(form.Chart()->LeftAxis().Title().toStdString(), "Глубина,м");
}

}  // namespace
}  // namespace zarnik::testing
