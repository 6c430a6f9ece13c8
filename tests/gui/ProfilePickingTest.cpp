// Picking profile points into the points file and opening a station's source data from a
// profile window, on the three-station demonstration data set.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <optional>
#include <utility>

#include "ProfileWindowFixture.h"
#include "chart/Annotation.h"
#include "chart/Chart.h"
#include "chart/ChartSeries.h"
#include "gui/EditForm.h"
#include "gui/ProfileForm.h"
#include "gui/ProfileWindowHook.h"

namespace zarnik::testing {
namespace {

// Station 3 at 36.8758 N, 8.5263 W; its second level is 47.9 m, 14.9273 degrees, 36.1172.
constexpr const char* kSecondLevelOfStation3 =
    "  -8.52630  36.87580       47.9000000000       14.9273000000              3\r\n";

class ProfilePickingTest : public ProfileWindowTest {
 protected:
  void StartOnDemo() {
    CopyDemo();
    TFrameHooks hooks;
    InstallProfileWindowHooks(hooks, [this] { return frame.get(); }, &dialogs);
    hooks.ShowPersonalBankWindow = [this](long long castID, std::optional<long long> depthTenths) {
      bankCalls.emplace_back(castID, depthTenths);
    };
    Start({"Zarnik"}, hooks);
    frame->show();
    frame->LastDataSetItemClick();
    Context().SurferState.DirName = dir;
    QApplication::processEvents();
  }
  TProfileForm& Open(int tag) { return OpenFromMenu(tag); }
  static QPoint PointOf(TProfileForm& form, int index) {
    const TLineSeries* series = form.CurrentSeries();
    return QPointF(series->CalcXPos(index), series->CalcYPos(index)).toPoint();
  }
  static void SetPointTool(TProfileForm& form, bool on) {
    QToolButton* button = form.ToolButton("AnnoToolButton");
    if (button->isChecked() != on) button->click();
  }
  std::string Points() const { return Exists("Points.dat") ? ReadFile("Points.dat") : std::string("<none>"); }

  std::vector<std::pair<long long, std::optional<long long>>> bankCalls;
};

std::string Times(const std::string& line, int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += line;
  return text;
}

TEST_F(ProfilePickingTest, OnlyARightDoubleClickWithThePointToolPicks) {
  StartOnDemo();
  TProfileForm& form = Open(0);
  TChart* chart = form.Chart();
  const QPoint second = PointOf(form, 1);

  QTest::mouseDClick(chart, Qt::RightButton, {}, second);
  EXPECT_EQ(Points(), "<none>") << "the point tool is off";

  SetPointTool(form, true);
  QTest::mouseClick(chart, Qt::RightButton, {}, second);
  QTest::mouseDClick(chart, Qt::LeftButton, {}, second);
  EXPECT_EQ(Points(), "<none>") << "single right and double left clicks never pick";

  QTest::mouseDClick(chart, Qt::RightButton, {}, second + QPoint(3, 2));
  QTest::mouseDClick(chart, Qt::RightButton, {}, second);
  EXPECT_EQ(Points(), Times(kSecondLevelOfStation3, 2)) << "two picks of one point give two identical lines";
  EXPECT_TRUE(Context().ProgramState.FPointsFileOpen);
  EXPECT_EQ(chart->Annotation(0)->FillColor(), QColor(Qt::red));
  EXPECT_EQ(form.PickedDepth().CastIndex, 0);
  EXPECT_FLOAT_EQ(form.PickedDepth().Depth, 47.9f);

  // Toggling the tool closes the file: the next pick starts it afresh.
  SetPointTool(form, false);
  EXPECT_FALSE(Context().ProgramState.FPointsFileOpen);
  SetPointTool(form, true);
  QTest::mouseDClick(chart, Qt::RightButton, {}, second);
  EXPECT_EQ(Points(), kSecondLevelOfStation3);

  // So does closing the window, and the map command for picked points.
  form.parentWidget()->close();
  EXPECT_FALSE(Context().ProgramState.FPointsFileOpen);
  Context().ProgramState.FPointsFileOpen = true;
  frame->Hooks().ClosePointsFile();
  EXPECT_FALSE(Context().ProgramState.FPointsFileOpen);
  EXPECT_TRUE(port.messages.empty());
}

TEST_F(ProfilePickingTest, TSDiagramPicksTemperatureThenSalinity) {
  StartOnDemo();
  TProfileForm& form = Open(7);
  SetPointTool(form, true);
  QTest::mouseDClick(form.Chart(), Qt::RightButton, {}, PointOf(form, 1));
  EXPECT_EQ(Points(), "  -8.52630  36.87580       14.9273000000       36.1172000000              3\r\n");
  // The depth behind the point is remembered for the personal bank's window.
  EXPECT_FLOAT_EQ(form.PickedDepth().Depth, 47.9f);
}

TEST_F(ProfilePickingTest, PointsFileThatCannotBeCreatedIsReportedAndNothingIsWritten) {
  StartOnDemo();
  TProfileForm& form = Open(0);
  Context().SurferState.DirName = Path("no such directory");
  SetPointTool(form, true);
  QTest::mouseDClick(form.Chart(), Qt::RightButton, {}, PointOf(form, 1));
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_FALSE(Context().ProgramState.FPointsFileOpen);
  EXPECT_FALSE(Exists("no such directory/Points.dat"));
}

TEST_F(ProfilePickingTest, SavingTheEditedCastFileRedrawsEveryProfileWindow) {
  StartOnDemo();
  TProfileForm& temperature = Open(0);
  TProfileForm& salinity = Open(1);
  onModal = [this](QDialog& dialog) {
    auto* editor = qobject_cast<TEditForm*>(&dialog);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle().toStdString(), Path("Demo/3.dat"));
    EXPECT_TRUE(editor->SaveToolButton->isEnabled());
    QString text = editor->RichEdit->toPlainText();
    text.replace("16.5035   36.1461", "21.0000   37.0000");
    editor->RichEdit->setPlainText(text);
    editor->SaveToolButton->click();
  };
  temperature.ToolButton("EditToolButton")->click();
  EXPECT_EQ(modals, std::vector<std::string>{"EditForm"});
  EXPECT_FALSE(Context().ProgramState.FEditingStations);
  EXPECT_NE(ReadFile("Demo/3.dat").find("     8.3   21.0000   37.0000   253.00"), std::string::npos);
  ASSERT_GT(temperature.CurrentSeries()->Count(), 0);
  EXPECT_DOUBLE_EQ(temperature.CurrentSeries()->XValue(0), 21.0);
  EXPECT_DOUBLE_EQ(salinity.CurrentSeries()->XValue(0), 37.0);
  EXPECT_TRUE(port.messages.empty());
}

TEST_F(ProfilePickingTest, MissingCastFileIsReportedWithoutTheEditor) {
  StartOnDemo();
  TProfileForm& form = Open(0);
  std::filesystem::remove(Path("Demo/3.dat"));
  form.DBeditActionExecute();
  EXPECT_TRUE(modals.empty());
  EXPECT_EQ(port.messages.size(), 1u);
}

TEST_F(ProfilePickingTest, SourceDataOfTheOtherKinds) {
  StartOnDemo();
  TProfileForm& form = Open(0);
  Context().CurrentCast.CastID = 4711;

  Context().ProgramState.FDataSource = dsArchive;
  form.DBeditActionExecute();
  EXPECT_EQ(modals, std::vector<std::string>{"MedQryForm"});

  Context().ProgramState.FDataSource = dsInstituteBank;
  form.DBeditActionExecute();
  EXPECT_EQ(modals.size(), 1u);
  EXPECT_TRUE(bankCalls.empty());

  // The personal bank: by station, and on the level last read out with the point tool.
  Context().ProgramState.FDataSource = dsPersonalBank;
  form.DBeditActionExecute();
  SetPointTool(form, true);
  form.ChartMouseMove(PointOf(form, 2));
  form.DBeditActionExecute();
  using Call = std::pair<long long, std::optional<long long>>;
  EXPECT_EQ(bankCalls, (std::vector<Call>{{4711, std::nullopt}, {4711, 971}}));
  EXPECT_TRUE(port.messages.empty());
}

}  // namespace
}  // namespace zarnik::testing
