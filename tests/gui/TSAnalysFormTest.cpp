// The T-S analysis dialog and the X-Y diagram dialog.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <optional>

#include "common/UserInterfacePort.h"
#include "gui/TSAnalysForm.h"
#include "gui/XYscatterForm.h"
#include "model/VarCatalog.h"
#include "model/VarInfo.h"
#include "model/VariableLabels.h"
#include "model/ZarnikContext.h"

namespace zarnik {
namespace {

class TSAnalysFormTest : public ::testing::Test {
 protected:
  RecordingPort port;
  TZarnikContext context;
  std::optional<TMapRunOptions> started;
  void SetUp() override { context.Port = &port; }
  TTSAnalysForm::TStartRun Recorder() {
    return [this](TZarnikContext&, const TMapRunOptions& options) { started = options; };
  }
};

TEST_F(TSAnalysFormTest, DefaultBoxGoesToTheMapRun) {
  TTSAnalysForm form(context, {}, Recorder());
  form.ParamItems[3]->setChecked(true);
  ASSERT_TRUE(form.ApplyButtonClick());
  ASSERT_TRUE(started);
  const TTSBox& box = started->TSBox;
  EXPECT_EQ(box.ZFrom, 0);
  EXPECT_EQ(box.ZTo, 12000);
  EXPECT_EQ(box.TFrom, -2);
  EXPECT_EQ(box.TTo, 40);
  EXPECT_EQ(box.SFrom, 0);
  EXPECT_EQ(box.STo, 40);
  EXPECT_EQ(box.dT, 0.1);
  EXPECT_EQ(box.dS, 0.1);
  EXPECT_EQ(box.Mode, 3);
  EXPECT_EQ(context.ProgramState.FMapSurface, 6);
  EXPECT_TRUE(port.messages.empty());
}

TEST_F(TSAnalysFormTest, FieldThatIsNotANumberBuildsNoMap) {
  TTSAnalysForm form(context, {}, Recorder());
  form.ToTEdit->setText("4o");
  EXPECT_FALSE(form.ApplyButtonClick());
  EXPECT_FALSE(started);
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text, "'4o' is not a valid floating point value");
  EXPECT_NE(context.ProgramState.FMapSurface, 6);
}

TEST_F(TSAnalysFormTest, CaptionsFollowTheInterfaceLanguage) {
  context.ProgramState.RussianUse = true;
  EXPECT_EQ(TTSAnalysForm(context, {}, Recorder()).windowTitle(), "TS анализ");
  context.ProgramState.RussianUse = false;
  EXPECT_EQ(TTSAnalysForm(context, {}, Recorder()).windowTitle(), "TS analysis");
}

TEST_F(TSAnalysFormTest, XYDialogStoresBothVariablesOnlyWhenBothAreChosen) {
  context.ProgramState.RussianUse = false;
  int opened = 0;
  TXYscatterForm form(context, [&] { ++opened; });
  ASSERT_GT(form.XscatterComboBox->count(), 2);
  EXPECT_FALSE(form.ApplyButtonClick());
  form.XscatterComboBox->setCurrentIndex(0);
  EXPECT_FALSE(form.ApplyButtonClick());
  EXPECT_EQ(opened, 0);

  const int y = form.YscatterComboBox->findText(QString::fromStdString(VariableName(context.VarInfo[1], false)));
  ASSERT_GE(y, 0);
  form.YscatterComboBox->setCurrentIndex(y);
  ASSERT_TRUE(form.ApplyButtonClick());
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(context.ProgramState.FXVarCode,
            CodeByCaption(context, form.XscatterComboBox->currentText().toStdString()));
  EXPECT_EQ(context.ProgramState.FYVarCode, 1);
  EXPECT_EQ(context.ProgramState.FVarCode, 47);
}

// The gradient lines carry a twelve-character prefix; in Russian its letters take two bytes each,
// so cutting it by bytes found no variable.
TEST_F(TSAnalysFormTest, XYDialogFindsTheGradientOfAnAdditionalVariableInBothLanguages) {
  for (const bool russian : {false, true}) {
    SCOPED_TRACE(russian ? "Russian" : "English");
    context.ProgramState.RussianUse = russian;
    context.ProgramState.FAddVarInfo.assign(2, TVarInfo{});
    context.ProgramState.FAddVarInfo[0].RusName = context.ProgramState.FAddVarInfo[0].EngName = "O2";
    context.ProgramState.FAddVarInfo[1].RusName = context.ProgramState.FAddVarInfo[1].EngName = "NO3";
    TXYscatterForm form(context, [] {});
    const QString gradient = QString::fromStdString(VariableName(context.VarInfo[VarAdditionalVertGrad], russian)) + "NO3";
    const int x = form.XscatterComboBox->findText(gradient);
    ASSERT_GE(x, 0);
    form.XscatterComboBox->setCurrentIndex(x);
    form.YscatterComboBox->setCurrentIndex(0);
    ASSERT_TRUE(form.ApplyButtonClick());
    EXPECT_EQ(context.ProgramState.FXVarCode, VarAdditionalVertGrad);
    EXPECT_EQ(context.ProgramState.FXVarIndex, 1);
  }
}

}  // namespace
}  // namespace zarnik
