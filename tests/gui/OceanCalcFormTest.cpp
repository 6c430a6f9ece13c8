// The calculator and the interpolation-method dialog on the offscreen platform.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextEdit>

#include "common/UserInterfacePort.h"
#include "gui/GriddingReportForm.h"
#include "gui/InterMethodForm.h"
#include "gui/OceanCalcForm.h"
#include "model/ZarnikContext.h"

namespace zarnik {
namespace {

class OceanCalcFormTest : public ::testing::Test {
 protected:
  TZarnikContext context;
  RecordingPort port;
};

TEST_F(OceanCalcFormTest, StartValuesGiveSigmaTRightAligned) {
  TOceanCalcForm form(context, port);
  form.show();
  EXPECT_EQ(form.windowTitle(), "Oceanographic calculator");
  EXPECT_EQ(form.TermoRichEdit->document()->blockCount(), 12) << "the captions stand before the first run";
  form.ApplyButton->click();
  const QTextBlock first = form.TermoRichEdit->document()->firstBlock();
  EXPECT_TRUE(first.text().startsWith("Density anomaly /Sigma-t/"));
  EXPECT_TRUE(first.text().endsWith("28.1063")) << first.text().toStdString();
  EXPECT_EQ(first.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  EXPECT_EQ(form.TermoRichEdit->document()->blockCount(), 12);
}

TEST_F(OceanCalcFormTest, RussianTextsAndStabilityLines) {
  context.ProgramState.RussianUse = true;
  TOceanCalcForm form(context, port);
  form.show();
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Океанографический калькулятор"));
  EXPECT_EQ(form.ApplyButton->text(), QString::fromUtf8("Рассчитать"));
  EXPECT_EQ(form.CalcPageControl->tabText(1), QString::fromUtf8("Устойчивость"));
  form.CalcPageControl->setCurrentWidget(form.StabTabSheet);
  form.SEdit2->setText("35");
  form.ApplyButton->click();
  EXPECT_EQ(form.StabRichEdit->document()->findBlockByNumber(3).text(),
            QString::fromUtf8("Плотностное соотношение R      -"));
  const QString before = form.StabRichEdit->toPlainText();
  form.ZEdit2->setText("0");
  form.SEdit2->setText("36");
  form.ApplyButton->click();
  EXPECT_EQ(form.StabRichEdit->toPlainText(), before) << "Z2 = Z1 leaves the lines";
}

TEST_F(OceanCalcFormTest, TextThatIsNotANumberNamesTheFieldAndChangesNoLine) {
  TOceanCalcForm form(context, port);
  form.show();
  form.ApplyButton->click();
  const QString before = form.TermoRichEdit->toPlainText();
  form.ZEdit->setText("100");
  form.SEdit->setText("3,5");
  form.ApplyButton->click();
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_NE(port.messages[0].text.find("\"S\""), std::string::npos) << port.messages[0].text;
  EXPECT_EQ(form.TermoRichEdit->toPlainText(), before);
}

TEST_F(OceanCalcFormTest, InterpolationMethodOpensFromAndAppliesToTheSettings) {
  context.SurferState.SearchRadXMap = 1.5;
  context.SurferState.SmoothPassSect = 2;
  TInterMethodForm form(context, port);
  form.show();
  EXPECT_EQ(form.SearchRadXMapEdit->text(), "1.5");
  EXPECT_EQ(form.SmoothPassSectEdit->value(), 2);
  EXPECT_EQ(form.MethodMapComboBox->currentText(), "Kriging");
  form.SearchRadXMapEdit->setText("2");
  form.SearchRadYMapEdit->setText("0");
  form.SearchRadXSectEdit->setText("3");
  form.SearchRadYSectEdit->setText("4");
  form.MethodSectComboBox->setCurrentText("RadialBasis");
  form.ApplyButton->click();
  EXPECT_FALSE(form.isVisible());
  EXPECT_FALSE(context.SurferState.SearchEnableMap) << "radius Y 0 disables the map search";
  EXPECT_TRUE(context.SurferState.SearchEnableSect);
  EXPECT_EQ(context.SurferState.InterMethodSect, "RadialBasis");

  form.show();
  form.MethodMapComboBox->setCurrentText("Kriging\"\r\nShell \"rm");
  form.ApplyButton->click();
  EXPECT_TRUE(form.isVisible()) << "a text that is not a method keeps the dialog open";
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(context.SurferState.InterMethodMap, "Kriging");
}

TEST_F(OceanCalcFormTest, InterpolationOffersSixMethodsTheErrorLayerAndBlanking) {
  context.SurferState.InterMethodMap = "NaturalNeighbor";
  context.SurferState.BlankDistanceMap = 1.5;
  TInterMethodForm form(context, port);
  form.show();
  QStringList methods;
  for (int k = 0; k < form.MethodMapComboBox->count(); ++k) methods << form.MethodMapComboBox->itemText(k);
  EXPECT_EQ(methods, (QStringList{"Kriging", "InverseDistance", "RadialBasis", "Triangulation", "MinCurvature",
                                  "NaturalNeighbor"}));
  EXPECT_EQ(form.MethodSectComboBox->count(), 6);
  EXPECT_EQ(form.MethodMapComboBox->currentText(), "NaturalNeighbor") << "the settings' choice is shown";
  EXPECT_FALSE(form.KrigStdDevMapCheckBox->isChecked()) << "off by default";
  EXPECT_EQ(form.BlankDistanceMapEdit->text(), "1.5");

  form.MethodMapComboBox->setCurrentText("MinCurvature");
  form.KrigStdDevMapCheckBox->setChecked(true);
  form.BlankDistanceMapEdit->setText("0.4");
  form.ApplyButton->click();
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(context.SurferState.InterMethodMap, "MinCurvature");
  EXPECT_TRUE(context.SurferState.KrigStdDevMap);
  EXPECT_DOUBLE_EQ(context.SurferState.BlankDistanceMap, 0.4);

  form.show();
  form.BlankDistanceMapEdit->setText("-2");
  form.ApplyButton->click();
  EXPECT_TRUE(form.isVisible()) << "a negative distance keeps the dialog open";
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_DOUBLE_EQ(context.SurferState.BlankDistanceMap, 0.4);
}

TEST_F(OceanCalcFormTest, CompareMethodsWithoutAMapSaysSo) {
  QTemporaryDir empty;
  context.SurferState.DirName = empty.path().toStdString();
  TInterMethodForm form(context, port);
  form.show();
  form.CompareButton->click();
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_NE(port.messages[0].text.find("Make a map first"), std::string::npos) << port.messages[0].text;
  EXPECT_NE(port.messages[0].text.find("zarnik5.bas"), std::string::npos);
}

// The report of a map run's work directory: the script and working file of the executor's
// map fixture.
TEST_F(OceanCalcFormTest, CompareMethodsReportsEveryMethodWithItsPlot) {
  QTemporaryDir work;
  const QString fixture = QString(ZARNIK_TEST_DATA) + "/scripter/map/";
  for (const char* name : {"zarnik5.bas", "working.dat"})
    ASSERT_TRUE(QFile::copy(fixture + name, work.path() + "/" + name));
  std::string text, svg, error;
  ASSERT_TRUE(BuildGriddingReport(work.path().toStdString(), true, text, svg, error)) << error;
  for (const char* method :
       {"Kriging", "InverseDistance", "RadialBasis", "Triangulation", "MinCurvature", "NaturalNeighbor"})
    EXPECT_NE(text.find(method), std::string::npos) << method;
  EXPECT_NE(text.find("формула"), std::string::npos) << "kriging takes the closed form";
  EXPECT_EQ(text.find("не применим"), std::string::npos) << text;
  TGriddingReportForm report(text, svg, true);
  report.show();
  EXPECT_EQ(report.ReportMemo->toPlainText().toStdString(), text);
  ASSERT_FALSE(report.PlotView->pixmap().isNull());
  EXPECT_EQ(report.PlotView->pixmap().width(), 640);
  report.grab().save(QDir::temp().filePath("gridding-report.png"));
}

}  // namespace
}  // namespace zarnik
