// The section dialog on the offscreen platform: opening state, refusals, and a demo section
// requested through it matching the command-line companion file for file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/Paths.h"
#include "common/UserInterfacePort.h"
#include "gui/AskSectForm.h"
#include "model/CastSetLoader.h"
#include "model/DataSetDefaults.h"
#include "model/ZarnikContext.h"
#include "surfer/DataExtents.h"

namespace zarnik {
namespace {

void EnsureSectionDialogApplication() {
  if (QApplication::instance()) return;
  static int argc = 1;
  static char name[] = "test_gui";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

class AskSectFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureSectionDialogApplication();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = std::filesystem::temp_directory_path() / (std::string("zarnik_asksect_") + info->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "Surfer");
    context.Port = &port;
    context.StartDir = root_.string();
    context.SurferState.DirName = (root_ / "Surfer").string();
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  // The demo cruise as the command-line companion loads it, every station marked.
  void LoadDemo() {
    auto& state = context.ProgramState;
    state.FDataSource = dsDirectory;
    ResetModelForDataSet(context, std::string(ZARNIK_SOURCE_DIR) + "/data/Demo/stations.dat", true);
    context.Cruises.assign(1, TCruiseItem{});
    DefaultCruiseOptions(context);
    ASSERT_TRUE(LoadCastSet(context));
    for (auto& cast : context.CastSet.Casts) cast.Marked = true;
    context.CastSet.MarkedCount = static_cast<int>(context.CastSet.Casts.size());
  }

  TSectionRunOptions RunOptions() {
    TSectionRunOptions options;
    options.Cosine = CentralLatitudeCosine(context);
    options.StartScripter = false;
    return options;
  }

  std::filesystem::path root_;
  TZarnikContext context;
  RecordingPort port;
};

std::string Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST_F(AskSectFormTest, OpeningShowsTheStoredRequestAndClicksFollowTheRules) {
  auto& state = context.ProgramState;
  TAnalysisRequest request;
  request.ReferenceDepthPanel = true;
  state.FVarCode = 28;
  state.FCurrentType = 2;
  state.FLayerType = 2;
  state.FSectionKindManual = false;
  state.FSectionKind = 1;
  TAskSectForm form(context, request, RunOptions());
  form.FormActivate();
  EXPECT_FALSE(form.ZeroSufPanel->isHidden());
  EXPECT_EQ(form.windowTitle().toStdString(), context.VarInfo[28].EngName + ". Vertical section creating");
  EXPECT_EQ(form.SectionTypeButtons->checkedId(), -1) << "an automatic kind shows no item";
  EXPECT_TRUE(form.AutoSectTypeCheckBox->isChecked());
  EXPECT_EQ(form.CurrentButtons->checkedId(), 2);
  EXPECT_TRUE(form.IsopycnalLayerItem->isChecked());
  EXPECT_TRUE(form.SigmaPotCheckBox->isEnabled());

  form.SectionTypeItems[3]->click();
  EXPECT_FALSE(form.AutoSectTypeCheckBox->isChecked());
  form.DepthLayerItem->click();
  EXPECT_FALSE(form.SigmaPotCheckBox->isEnabled());

  state.FSectionKindManual = true;
  state.FLayerType = 1;
  state.RussianUse = true;
  TAskSectForm manual(context, TAnalysisRequest{}, RunOptions());
  manual.FormActivate();
  EXPECT_TRUE(manual.ZeroSufPanel->isHidden());
  EXPECT_EQ(manual.SectionTypeButtons->checkedId(), 1);
  EXPECT_FALSE(manual.AutoSectTypeCheckBox->isChecked());
  EXPECT_EQ(manual.ApplyButton->text().toStdString(), "Применить");
}

TEST_F(AskSectFormTest, RefusalsKeepTheDialogOpenAndNoMarksCloseIt) {
  struct Case {
    std::string name;
    int code;
    int kind;
    bool isopycnal;
    std::string from, to;
    bool marked;
    std::string message;  // empty: no message at all
    bool closes;
  };
  const std::vector<Case> cases = {
      {"time series of a current", 28, 4, false, "0", "100", true, "Time-series for this parameter is not provided", false},
      {"isopycnal current", 28, 0, true, "26", "27", true, "Isopycnal vertical sections of this parameter is not provided",
       false},
      {"equal bounds", 0, 0, false, "100", "100", true, "", false},
      {"not a number", 0, 0, false, "1,5", "100", true, "'1,5' is not a valid floating point value", false},
      {"no marked stations", 0, 0, false, "0", "100", false, "No marked stations ", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    port = RecordingPort();
    context.ProgramState.FVarCode = static_cast<std::uint8_t>(c.code);
    context.CastSet.MarkedCount = c.marked ? 3 : 0;
    TAskSectForm form(context, TAnalysisRequest{}, RunOptions());
    form.FormActivate();
    form.SectionTypeItems[c.kind]->click();
    (c.isopycnal ? form.IsopycnalLayerItem : form.DepthLayerItem)->click();
    form.FromValueEdit3->setText(QString::fromStdString(c.from));
    form.ToValueEdit3->setText(QString::fromStdString(c.to));
    form.ApplyButtonClick();
    if (c.message.empty()) {
      EXPECT_TRUE(port.messages.empty());
    } else {
      ASSERT_EQ(port.messages.size(), 1u);
      EXPECT_EQ(port.messages[0].text, c.message);
    }
    EXPECT_EQ(form.result() == QDialog::Accepted, c.closes);
    EXPECT_FALSE(form.RunStarted());
  }

  port = RecordingPort();
  context.SurferState.DirName = (root_ / "absent").string();
  TAskSectForm form(context, TAnalysisRequest{}, RunOptions());
  form.ApplyButtonClick();
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text, "Directory " + context.SurferState.DirName + " not found");
}

TEST_F(AskSectFormTest, DemoTemperatureSectionMatchesTheCommandLineFileForFile) {
  LoadDemo();
  context.ProgramState.FVarCode = 0;
  TAskSectForm form(context, TAnalysisRequest{}, RunOptions());
  form.FormActivate();
  form.FromValueEdit3->setText("500");
  form.ToValueEdit3->setText("0");
  form.ApplyButtonClick();
  ASSERT_TRUE(form.RunStarted());
  ASSERT_EQ(form.LastRunResult(), TSectionRunResult::ScriptWritten)
      << (port.messages.empty() ? "" : port.messages[0].text);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(form.ProgressPanel->text().toStdString(), "");
  EXPECT_TRUE(form.ProgressBar->isHidden());
  // Bounds given upside down are exchanged.
  EXPECT_DOUBLE_EQ(context.ProgramState.FLayerTop, 0);
  EXPECT_DOUBLE_EQ(context.ProgramState.FLayerBottom, 500);

  const auto surfer = root_ / "Surfer";
  const auto dialogCopy = root_ / "dialog";
  std::filesystem::create_directories(dialogCopy);
  const std::vector<std::string> files = {"working.dat", "WorkingP.dat", "SectN.txt", "FirstZ.bln", "LastZ.bln",
                                          "zarnik5.bas"};
  for (const auto& file : files) std::filesystem::copy_file(surfer / file, dialogCopy / file);
  std::filesystem::copy_file(root_ / "Missed.txt", dialogCopy / "Missed.txt");
  for (const auto& file : files) std::filesystem::remove(surfer / file);

  const std::string command = std::string("\"") + ZARNIK_BATCH_PROGRAM + "\" section \"" + ZARNIK_SOURCE_DIR +
                              "/data/Demo/stations.dat\" --code 0 --layer 0:500 --dir \"" + surfer.string() +
                              "\" --start-dir \"" + root_.string() + "\" > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  for (const auto& file : files) EXPECT_EQ(Bytes(surfer / file), Bytes(dialogCopy / file)) << file;
  EXPECT_EQ(Bytes(root_ / "Missed.txt"), Bytes(dialogCopy / "Missed.txt"));
}

}  // namespace
}  // namespace zarnik
