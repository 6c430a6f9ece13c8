#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "common/TextFile.h"
#include "gui/AskMapForm.h"
#include "model/CastSetLoader.h"
#include "model/DataSetDefaults.h"
#include "model/ZarnikContext.h"
#include "surfer/DataExtents.h"

namespace zarnik {
namespace {

const std::string kFixtures = std::string(ZARNIK_TEST_DATA) + "/surfer";

void EnsureApplication() {
  if (QApplication::instance()) return;
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char name[] = "test_gui";
  static char* argv[] = {name, nullptr};
  static QApplication application(argc, argv);
}

std::vector<std::string> Lines(const std::string& path, const std::string& work) {
  std::vector<std::string> lines;
  ReadTextLines(path, lines);
  for (auto& line : lines)
    for (size_t at = line.find(work); at != std::string::npos; at = line.find(work, at)) line.replace(at, work.size(), "<work>");
  return lines;
}

class AskMapFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    work = (std::filesystem::temp_directory_path() / (std::string("zarnik_gui_map_") + info->name())).string();
    std::filesystem::remove_all(work);
    std::filesystem::create_directories(work);
    context.Port = &port;
    context.StartDir = work;
    context.SurferState.DirName = work;
    context.ProgramState.FDataSource = dsDirectory;
    ResetModelForDataSet(context, kFixtures + "/Small/stations.dat", true);
    context.Cruises.assign(1, TCruiseItem{});
    DefaultCruiseOptions(context);
    ASSERT_TRUE(LoadCastSet(context));
    options.StartScripter = false;
    options.Cosine = CentralLatitudeCosine(context);
  }
  void TearDown() override { std::filesystem::remove_all(work); }
  std::unique_ptr<TAskMapForm> Form(int code) {
    context.ProgramState.FVarCode = static_cast<std::uint8_t>(code);
    return std::make_unique<TAskMapForm>(context, AnalysisRequest(TAnalysisMenuKind::Maps, code), options);
  }

  std::string work;
  RecordingPort port;
  TZarnikContext context;
  TMapRunOptions options;
};

TEST_F(AskMapFormTest, TemperatureAt100mWritesWhatTheCommandLineWrites) {
  auto form = Form(0);
  form->show();
  EXPECT_EQ(form->windowTitle().toStdString(), context.VarInfo[0].EngName + ". Creating map");
  form->OnValueEdit1->setText("100");
  ASSERT_TRUE(form->ApplyButtonClick());
  EXPECT_FALSE(form->ProgressBar->isVisible());
  for (const std::string name : {"working.dat", "Missed.txt", "zarnik5.bas"}) {
    const auto expected = Lines(kFixtures + "/golden/temperature_100m/" + name, "<none>");
    const auto actual = Lines(work + "/" + name, work);
    ASSERT_EQ(actual.size(), expected.size()) << name;
    for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(actual[i], expected[i]) << name << " line " << i + 1;
  }
}

TEST_F(AskMapFormTest, ApplyRulesOfThePages) {
  auto form = Form(0);
  form->show();
  // A single blank in the depth edit: nothing happens, nothing is said.
  form->OnValueEdit1->setText(" ");
  EXPECT_FALSE(form->ApplyButtonClick());
  EXPECT_TRUE(port.messages.empty());
  EXPECT_FALSE(std::filesystem::exists(work + "/zarnik5.bas"));
  // On the last level the depth edit is not read.
  form->LastDepthUseCheckBox->setChecked(true);
  EXPECT_TRUE(form->ApplyButtonClick());
  EXPECT_TRUE(context.ProgramState.FLastLevel);

  // Minimum page with a layer given upside down.
  auto minimum = Form(0);
  minimum->show();
  minimum->AskMapPageControl->setCurrentIndex(3);
  minimum->LayerTypeDefined[0]->setChecked(true);
  minimum->FromValueEdit[0]->setText("500");
  minimum->ToValueEdit[0]->setText("100");
  EXPECT_TRUE(minimum->ApplyButtonClick());
  EXPECT_DOUBLE_EQ(context.ProgramState.FLayerTop, 100);
  EXPECT_DOUBLE_EQ(context.ProgramState.FLayerBottom, 500);

  // Mean of a geostrophic current: refused, the dialog stays.
  auto mean = Form(28);
  mean->show();
  EXPECT_FALSE(mean->LastDepthUseCheckBox->isVisible());
  EXPECT_TRUE(mean->ZeroSufPanel->isVisible());
  mean->AskMapPageControl->setCurrentIndex(5);
  port.messages.clear();
  EXPECT_FALSE(mean->ApplyButtonClick());
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text, "Calculation mean for this parameter is not provided");
  EXPECT_TRUE(mean->isVisible());

  // Not a number.
  auto depth = Form(0);
  depth->show();
  depth->OnValueEdit1->setText("abc");
  port.messages.clear();
  EXPECT_FALSE(depth->ApplyButtonClick());
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text, "'abc' is not a valid floating point value");
}

TEST_F(AskMapFormTest, OtherVariableIsTheChosenGradientInBothLanguages) {
  // Two additional variables: the gradient of the second must not be taken for the first.
  for (const char* name : {"O2", "NO3"}) {
    TVarInfo info;
    info.RusName = name;
    context.ProgramState.FAddVarInfo.push_back(info);
  }
  struct Case {
    bool russian;
    const char* line;
  };
  for (const Case& c : {Case{true, "Верт. град. NO3"}, Case{false, "Vert. grad. NO3"}}) {
    SCOPED_TRACE(c.line);
    context.ProgramState.RussianUse = c.russian;
    context.ProgramState.FIsoVarCode1 = 0;
    context.ProgramState.FIsoVarIndex1 = 0;
    auto form = Form(0);
    form->show();
    form->AskMapPageControl->setCurrentIndex(2);
    QComboBox* other = form->VarIsoComboBox[0];
    const int line = other->findText(QString::fromUtf8(c.line));
    ASSERT_GE(line, 0);
    other->setCurrentIndex(line);
    form->IsoValueEdit2->setText("10");
    form->ApplyButtonClick();
    EXPECT_EQ(context.ProgramState.FIsoVarCode1, 44);
    EXPECT_EQ(context.ProgramState.FIsoVarIndex1, 1);
  }
}

TEST_F(AskMapFormTest, ClimateButtonsStepThroughTheStandardDepths) {
  context.ProgramState.FDataSource = 3;
  auto form = Form(0);
  int position = 0;
  form->ClimatePosition = &position;
  form->show();
  EXPECT_TRUE(form->ClimSpeedButton1->isVisible());
  std::vector<std::string> names;
  for (int i = 0; i < 3; ++i) {
    form->ClimSpeedButton1->click();
    names.push_back(context.SurferState.WorkGridName);
  }
  form->ClimSpeedButton2->click();
  names.push_back(form->OnValueEdit1->text().toStdString());
  EXPECT_EQ(names, (std::vector<std::string>{"0", "5", "10", "5"}));
  EXPECT_TRUE(context.SurferState.FClimGrid);
  EXPECT_EQ(NextClimatePosition(0, -1), 22);
  EXPECT_EQ(ClimateDepth(22), 500);
}

}  // namespace
}  // namespace zarnik

namespace zarnik {
namespace {

TEST_F(AskMapFormTest, AllSixPagesAreNamedInOneRowInBothLanguages) {
  for (bool russian : {false, true}) {
    SCOPED_TRACE(russian);
    context.ProgramState.RussianUse = russian;
    auto form = Form(0);
    form->show();
    form->adjustSize();
    QApplication::processEvents();
    auto* pages = form->findChild<QTabWidget*>("AskMapPageControl");
    ASSERT_NE(pages, nullptr);
    QTabBar* tabs = pages->tabBar();
    ASSERT_EQ(tabs->count(), 6);
    // Each tab lies whole inside the bar, none behind scroll arrows.
    for (int i = 0; i < tabs->count(); ++i) {
      EXPECT_GE(tabs->tabRect(i).left(), 0) << i;
      EXPECT_LE(tabs->tabRect(i).right(), tabs->width()) << i;
      EXPECT_FALSE(tabs->tabText(i).isEmpty());
    }
    EXPECT_GE(tabs->width(), tabs->sizeHint().width());
    form->close();
  }
}

}  // namespace
}  // namespace zarnik
