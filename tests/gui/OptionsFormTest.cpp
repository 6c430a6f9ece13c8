// The settings dialog on the offscreen platform: opening, language, applying pages, the
// converters and the symbol glyphs, alone and from the frame's menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <optional>
#include <vector>

#include "FrameFixture.h"
#include "gui/InterMethodForm.h"
#include "gui/OceanCalcForm.h"
#include "gui/OptionsForm.h"
#include "gui/RadioGroup.h"
#include "gui/RealUpDown.h"
#include "gui/SchemeForm.h"
#include "model/ZarnikContext.h"

namespace zarnik {
namespace {

class OptionsFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    context.ProgramState.FDataSource = dsDirectory;
    for (int i = 0; i < 3; ++i) {
      TCruiseItem item;
      item.StationsName = "/data/set" + std::to_string(i) + "/stations.txt";
      item.DirName = "/data/set" + std::to_string(i);
      item.StationsView = static_cast<TStationsView>(i % 4);
      context.Cruises.push_back(item);
    }
    context.Cruises[0].FAddData = {{"O2", 4}};
  }
  TOptionsForm& Form() {
    if (!form) {
      TOptionsFormLinks links;
      links.UpdateCastSet = [this] { ++updates; };
      links.Dialogs = &dialogs;
      links.AskFont = [this](const QFont& initial) {
        fontsOffered.push_back(initial);
        return fontAnswer;
      };
      form = std::make_unique<TOptionsForm>(context, port, links);
    }
    return *form;
  }
  TOptionsForm& Open() {
    Form().show();
    return *form;
  }

  TZarnikContext context;
  RecordingPort port;
  testing::ScriptedDialogs dialogs;
  std::vector<QFont> fontsOffered;
  std::optional<QFont> fontAnswer;  // nothing: the font dialog is cancelled
  int updates = 0;
  std::unique_ptr<TOptionsForm> form;
};

TEST_F(OptionsFormTest, CaptionsFollowTheInterfaceLanguage) {
  struct Case {
    bool russian;
    const char *title, *apply, *close, *scheme, *coordItem, *absent, *spacing, *bounds;
  };
  const Case cases[] = {
      {true, "Настройки", "Применить", "Закрыть", "Схема станций", "градусы.минуты.секунды", "Отсутствует",
       "Разрешение разрезов по X", "Макс. широта"},
      {false, "Settings", "Apply", "Close", "Stations map", "degrees.minutes.seconds", "Absent", "Section X spacing",
       "Max latitude"},
  };
  for (const Case& c : cases) {
    context.ProgramState.RussianUse = c.russian;
    TOptionsForm& dialog = Open();
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.title));
    EXPECT_EQ(dialog.ApplyButton->text(), QString::fromUtf8(c.apply));
    EXPECT_EQ(dialog.CancelButton->text(), QString::fromUtf8(c.close));
    EXPECT_EQ(dialog.OptionsPageControl->tabText(3), QString::fromUtf8(c.scheme));
    EXPECT_EQ(dialog.OptionsPageControl->tabText(2), "Surfer");
    EXPECT_EQ(dialog.CoordRadioGroup->Item(1)->text(), QString::fromUtf8(c.coordItem));
    EXPECT_EQ(dialog.TDataCheckBox->text(), QString::fromUtf8(c.absent));
    EXPECT_EQ(dialog.GroupBox3->title(), QString::fromUtf8(c.spacing));
    EXPECT_EQ(dialog.QCKelvoCheckBox->text(), "Blank QC only");
    const auto labels = dialog.SchemeTabSheet->findChildren<QLabel*>("SchemeLimitLabel0");
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0]->text(), QString::fromUtf8(c.bounds));
    dialog.hide();
  }
}

TEST_F(OptionsFormTest, OpeningShowsTheSettings) {
  context.ProgramState.DistType = dtMile;
  context.ProgramState.FCruisesMerged = true;
  context.ProgramState.FSchemeBoundsEdited = true;
  context.SurferState.XGridManualSect = true;
  context.SurferState.XGridSect = 25;
  context.SurferState.YGridManualMap = false;
  context.SurferState.YDistDegreeMap = 0.3;
  TOptionsForm& dialog = Open();
  EXPECT_EQ(dialog.DistRadioGroup->ItemIndex(), 1) << "miles open on the \"M\" item";
  EXPECT_FALSE(dialog.SeparateCruCheckBox->isChecked());
  EXPECT_FALSE(context.ProgramState.FSchemeBoundsEdited);
  EXPECT_EQ(dialog.XGridSectEdit->text(), "25");
  EXPECT_FALSE(dialog.XAutoSectCheckBox->isChecked());
  EXPECT_EQ(dialog.XGridSectEdit->palette().color(QPalette::Text), QColor(Qt::black));
  EXPECT_TRUE(dialog.YAutoMapCheckBox->isChecked());
  EXPECT_EQ(dialog.YDistDegreeMapEdit->text(), "") << "an automatic spacing is not shown";
  EXPECT_EQ(dialog.YDistDegreeMapEdit->palette().color(QPalette::Text), QColor(0xC0, 0xC0, 0xC0));
  EXPECT_EQ(dialog.CruiseListBox1->count(), 3);
  EXPECT_EQ(dialog.AddParamValueListEditor->rowCount(), 1);
  EXPECT_EQ(dialog.AddParamValueListEditor->item(0, 0)->text(), "O2");
  EXPECT_TRUE(dialog.QCKelvoCheckBox->isHidden());
  EXPECT_FALSE(dialog.DataPageControl->isHidden());
}

TEST_F(OptionsFormTest, ArchiveKindsOpenOnTheStationsMapWithoutTheDataPage) {
  context.ProgramState.FDataSource = dsPersonalBank;
  TOptionsForm& dialog = Open();
  EXPECT_TRUE(dialog.DataPageControl->isHidden());
  EXPECT_EQ(dialog.OptionsPageControl->currentWidget(), dialog.SchemeTabSheet);
  EXPECT_EQ(dialog.OptionsPageControl->tabText(0), "");
  EXPECT_FALSE(dialog.QCKelvoCheckBox->isHidden());
}

TEST_F(OptionsFormTest, ApplyingTheCalculationsPageClosesAndUpdates) {
  TOptionsForm& dialog = Open();
  dialog.OptionsPageControl->setCurrentWidget(dialog.CalcTabSheet);
  dialog.InterTypeRadioGroup->SetItemIndex(itSpline);
  dialog.InterStepEdit->setValue(5);
  dialog.SmoothPointEdit->setValue(4);
  dialog.ApplyButton->click();
  EXPECT_EQ(context.ProgramState.InterType, itSpline);
  EXPECT_DOUBLE_EQ(context.ProgramState.InterStep, 5);
  EXPECT_EQ(context.ProgramState.SmoothPoints, 5);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(updates, 1) << "closing runs UpdateCastSet";

  Open().CancelButton->click();
  EXPECT_EQ(updates, 2) << "closing without applying runs it too";
}

TEST_F(OptionsFormTest, FractionalInterpolationStepIsShownAndKeptOnApply) {
  // A settings file may hold a step of half a metre.
  context.ProgramState.InterType = itSpline;
  context.ProgramState.InterStep = 0.25;
  TOptionsForm& dialog = Open();
  dialog.OptionsPageControl->setCurrentWidget(dialog.CalcTabSheet);
  dialog.InterTypeRadioGroup->SetItemIndex(itSpline);
  EXPECT_EQ(dialog.InterStepEdit->text(), "0.25");
  dialog.ApplyButton->click();
  EXPECT_DOUBLE_EQ(context.ProgramState.InterStep, 0.25);

  TOptionsForm& again = Open();
  again.OptionsPageControl->setCurrentWidget(again.CalcTabSheet);
  again.InterStepEdit->selectAll();
  QTest::keyClicks(again.InterStepEdit, "2.5");
  again.ApplyButton->click();
  EXPECT_DOUBLE_EQ(context.ProgramState.InterStep, 2.5);
}

TEST_F(OptionsFormTest, LabelPlacementForTheSelectedStationIsThatStationsOwn) {
  context.CastSet.Casts.resize(3);
  context.CastSet.Casts[1].NumberShow = nsRight;
  context.CurrentCastIndex = 0;
  TOptionsForm& dialog = Open();
  dialog.OptionsPageControl->setCurrentWidget(dialog.SchemeTabSheet);
  dialog.SelNumberRadioButton->click();
  EXPECT_EQ(dialog.NumberRadioGroup->ItemIndex(), nsUp);
  dialog.NumberRadioGroup->SetItemIndex(nsLeft);
  dialog.ApplyButton->click();
  EXPECT_EQ(context.CastSet.Casts[0].NumberShow, nsLeft);

  // Another station is clicked on the map; the dialog opens on it and is applied unchanged.
  context.CurrentCastIndex = 1;
  Open();
  dialog.OptionsPageControl->setCurrentWidget(dialog.SchemeTabSheet);
  EXPECT_EQ(dialog.NumberRadioGroup->ItemIndex(), nsRight);
  dialog.ApplyButton->click();
  EXPECT_EQ(context.CastSet.Casts[1].NumberShow, nsRight);
  EXPECT_EQ(context.CastSet.Casts[0].NumberShow, nsLeft);
  EXPECT_EQ(context.CastSet.Casts[2].NumberShow, nsUp);
}

TEST_F(OptionsFormTest, BadNumberNamesTheFieldAndKeepsTheDialogOpen) {
  for (const bool russian : {false, true}) {
    context.ProgramState.RussianUse = russian;
    port.messages.clear();
    TOptionsForm& dialog = Open();
    dialog.OptionsPageControl->setCurrentWidget(dialog.DataTabSheet);
    dialog.DataPageControl->setCurrentWidget(dialog.DataFileTabSheet);
    dialog.CruiseListBox2->setCurrentRow(1);
    dialog.CruiseListBox2Click();
    dialog.ZDataEdit->setValue(7);
    dialog.AbsenceCodeEdit->setText("n/a");
    dialog.ApplyButton->click();
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_NE(port.messages[0].text.find(russian ? "Код отсутствия" : "Absence code"), std::string::npos)
        << port.messages[0].text;
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(context.Cruises[1].ZColumn, 7) << "the depth column before the bad field is applied";
    EXPECT_EQ(context.Cruises[1].AbsenceCode, -88);
    EXPECT_EQ(updates, 0);
    dialog.hide();
  }
}

TEST_F(OptionsFormTest, DataFilesPageStoresTheAdditionalColumns) {
  TOptionsForm& dialog = Open();
  dialog.OptionsPageControl->setCurrentWidget(dialog.DataTabSheet);
  dialog.DataPageControl->setCurrentWidget(dialog.DataFileTabSheet);
  dialog.CruiseListBox2->setCurrentRow(2);
  dialog.CruiseListBox2Click();
  QTableWidget* grid = dialog.AddParamValueListEditor;
  EXPECT_EQ(grid->rowCount(), 0) << "the grid shows the selected data set";
  const std::pair<const char*, const char*> rows[] = {{"O2", "4"}, {"", "5"}, {"NO3", "6"}};
  for (const auto& [name, column] : rows) {
    const int row = grid->rowCount();
    grid->insertRow(row);
    grid->setItem(row, 0, new QTableWidgetItem(name));
    grid->setItem(row, 1, new QTableWidgetItem(column));
  }
  dialog.ApplyButton->click();
  ASSERT_EQ(context.Cruises[2].FAddData.size(), 2u);
  EXPECT_EQ(context.Cruises[2].FAddData[1].Name, "NO3");
  EXPECT_EQ(context.Cruises[2].FAddData[1].Column, 6);
  ASSERT_EQ(context.ProgramState.FAddVarInfo.size(), 2u);
  EXPECT_EQ(context.ProgramState.FAddVarInfo[0].RusName, "O2");
}

TEST_F(OptionsFormTest, StationsPageReloadsOnlyAfterAChange) {
  context.ProgramState.FDataLoaded = true;
  TOptionsForm& dialog = Open();
  dialog.OptionsPageControl->setCurrentWidget(dialog.DataTabSheet);
  dialog.DataPageControl->setCurrentWidget(dialog.StationsTabSheet);
  dialog.ApplyButton->click();
  EXPECT_TRUE(context.ProgramState.FDataLoaded);

  Open();
  dialog.CoordRadioGroup->SetItemIndex(cvDegDec);
  dialog.DataExtEdit->setText("dat");
  dialog.ApplyButton->click();
  EXPECT_FALSE(context.ProgramState.FDataLoaded);
  EXPECT_EQ(context.Cruises[0].CoordView, cvDegDec);
  EXPECT_EQ(context.Cruises[0].DataExt, ".dat");
  EXPECT_EQ(context.DefaultCruise.DataExt, ".dat");
}

TEST_F(OptionsFormTest, SymbolGlyphsTakeTheChosenColour) {
  TOptionsForm& dialog = Open();
  dialog.OptionsPageControl->setCurrentWidget(dialog.SchemeTabSheet);
  dialog.CruiseColorBox->setCurrentIndex(dialog.CruiseColorBox->findText("clRed"));
  dialog.CruiseColorBoxClick();
  for (QRadioButton* button : {dialog.CruiseCircleRadioButton, dialog.CruiseTrianRadioButton,
                               dialog.CruiseSquareRadioButton, dialog.CruiseDiamRadioButton}) {
    const QImage glyph = button->icon().pixmap(15, 15).toImage();
    EXPECT_EQ(glyph.pixelColor(7, 8), QColor(Qt::red)) << button->objectName().toStdString();
    EXPECT_EQ(glyph.pixelColor(0, 0).alpha(), 0) << "the corner stays clear: the glyph is a shape";
  }
}

TEST_F(OptionsFormTest, StationsMapPageSetsSymbolsAndSeparation) {
  TOptionsForm& dialog = Open();
  dialog.OptionsPageControl->setCurrentWidget(dialog.SchemeTabSheet);
  dialog.SchemeListBox->setCurrentRow(1);
  dialog.SchemeListBoxClick();
  EXPECT_TRUE(dialog.CruiseTrianRadioButton->isChecked()) << "data set 1 has the triangle";
  EXPECT_TRUE(dialog.AllNumberRadioButton->isChecked()) << "the symbol does not uncheck \"for all\"";
  dialog.CruiseDiamRadioButton->setChecked(true);
  dialog.CruiseColorBox->setCurrentIndex(dialog.CruiseColorBox->findText("clGreen"));
  dialog.CruiseRazmerEdit->setValue(6);
  dialog.SeparateCruCheckBox->setChecked(false);
  dialog.ApplyButton->click();
  EXPECT_TRUE(context.ProgramState.FCruisesMerged);
  EXPECT_EQ(context.Cruises[2].StationsView, svCircle);
  EXPECT_EQ(context.Cruises[1].CastRazmer, 6);

  Open();
  dialog.OptionsPageControl->setCurrentWidget(dialog.SchemeTabSheet);
  EXPECT_FALSE(dialog.SeparateCruCheckBox->isChecked());
  dialog.SeparateCruCheckBox->setChecked(true);
  dialog.ApplyButton->click();
  EXPECT_EQ(context.Cruises[2].StationsView, svSquare);
  EXPECT_EQ(context.Cruises[2].StationsColor, clBlue);
}

TEST_F(OptionsFormTest, TypingSpacingsConvertsAndBoundButtonsMarkTheEdit) {
  context.ProgramState.FSectionKind = 0;
  context.ProgramState.FSelMinLon = 30;
  context.ProgramState.FSelMaxLon = 39;
  TOptionsForm& dialog = Open();
  dialog.OptionsPageControl->setCurrentWidget(dialog.SurferTabSheet);
  QTest::keyClicks(dialog.XGridSectEdit, "10");
  EXPECT_EQ(dialog.XDistDegreeSectEdit->text(), "1");
  EXPECT_EQ(dialog.XDistMileSectEdit->text(), "60") << "no map laid out: the cosine counts as 1";
  EXPECT_FALSE(dialog.XAutoSectCheckBox->isChecked());
  QTest::keyClick(dialog.XGridSectEdit, Qt::Key_Backspace);
  EXPECT_TRUE(dialog.XAutoSectCheckBox->isChecked()) << "1 node is automatic";
  EXPECT_EQ(dialog.XDistDegreeSectEdit->text(), "");
  QTest::keyClicks(dialog.SurferMinLatEdit, "5");
  EXPECT_FALSE(dialog.MapAutoBorderCheckBox->isChecked());

  dialog.OptionsPageControl->setCurrentWidget(dialog.SchemeTabSheet);
  dialog.SchemeMinLatEdit->setText("40");
  dialog.SchemeMaxLatEdit->setText("50");
  dialog.SchemeMinLongEdit->setText("0");
  dialog.SchemeMaxLongEdit->setText("100");
  EXPECT_FALSE(context.ProgramState.FSchemeBoundsEdited);
  dialog.ZoomInButtonClick();
  EXPECT_EQ(dialog.SchemeMinLatEdit->text(), "42");
  EXPECT_EQ(dialog.SchemeMaxLatEdit->text(), "48");
  EXPECT_TRUE(context.ProgramState.FSchemeBoundsEdited);
}

TEST_F(OptionsFormTest, BrowseButtonsFillTheirEditsUnlessCancelled) {
  context.SurferState.DirName = "/opt/Surfer";
  TOptionsForm& dialog = Open();
  dialog.OptionsPageControl->setCurrentWidget(dialog.SurferTabSheet);
  ASSERT_TRUE(dialog.BlankCheckBox->isChecked());

  dialogs.answers = {"", "", "/maps/Surfer8", "/maps/coast.bln"};
  dialog.SpeedButton1->click();
  dialog.SpeedButton2->click();
  EXPECT_EQ(dialog.DirNameEdit->text(), "/opt/Surfer") << "a cancelled choice keeps the directory";
  EXPECT_EQ(dialog.BlankFileNameEdit->text(), "");
  EXPECT_TRUE(dialog.BlankCheckBox->isChecked());

  dialog.SpeedButton1->click();
  dialog.SpeedButton2->click();
  EXPECT_EQ(dialog.DirNameEdit->text(), "/maps/Surfer8");
  EXPECT_EQ(dialog.BlankFileNameEdit->text(), "/maps/coast.bln");
  EXPECT_FALSE(dialog.BlankCheckBox->isChecked()) << "a chosen blanking file is the user's";
  EXPECT_EQ(dialog.BlankFileNameEdit->palette().color(QPalette::Text), QColor(Qt::black));
  ASSERT_EQ(dialogs.asked.size(), 4u);
  EXPECT_EQ(dialogs.asked[0], "directory");
  EXPECT_EQ(dialogs.asked[1], "open:Blank file|BLN files (*.bln)");

  dialog.ApplyButton->click();
  EXPECT_EQ(context.SurferState.DirName, "/maps/Surfer8");
  EXPECT_EQ(context.SurferState.BlankFile, "/maps/coast.bln");
  EXPECT_TRUE(context.SurferState.UserBlankFile);
}

TEST_F(OptionsFormTest, LabelFontStartsFromTheLastAndChangesOnlyWhenConfirmed) {
  TOptionsForm& dialog = Open();
  dialog.FontButton->click();
  EXPECT_FALSE(context.ProgramState.FLabelFont) << "a cancelled dialog sets no font";

  QFont chosen("Times New Roman", 12);
  chosen.setBold(true);
  fontAnswer = chosen;
  dialog.FontButton->click();
  ASSERT_TRUE(context.ProgramState.FLabelFont);
  EXPECT_EQ(context.ProgramState.FLabelFont->Name, "Times New Roman");
  EXPECT_EQ(context.ProgramState.FLabelFont->Size, 12);
  EXPECT_TRUE(context.ProgramState.FLabelFont->Bold);

  fontAnswer.reset();
  dialog.FontButton->click();
  ASSERT_EQ(fontsOffered.size(), 3u);
  EXPECT_EQ(fontsOffered[2].family(), "Times New Roman") << "the dialog starts from the label font";
  EXPECT_EQ(fontsOffered[2].pointSize(), 12);
  EXPECT_EQ(context.ProgramState.FLabelFont->Name, "Times New Roman");
}

class SettingsFrameTest : public testing::FrameTest {};

// Three stations between 59 and 61 N and 30 and 39 E: the map's mid-latitude is 60 degrees,
// so its cosine is 0.5 and the section runs along longitude over 9 degrees.
TEST_F(SettingsFrameTest, SectionSpacingConvertsWithTheLoadedStations) {
  std::filesystem::create_directories(Path("Line"));
  WriteFile("Line/stations.dat",
            "1        1   59.0000    30.0000 06.01.2000 10:00:00   300   250.0\r\n"
            "2        1   60.0000    34.3000 06.02.2000 10:00:00   300   250.0\r\n"
            "3        1   61.0000    39.0000 06.03.2000 10:00:00   300   250.0\r\n");
  for (const char* name : {"Line/1.dat", "Line/2.dat", "Line/3.dat"})
    WriteFile(name, "    10.0   5.0000   34.0000\r\n    50.0   4.0000   34.5000\r\n");
  Start();
  frame->show();
  dialogs.answers = {Path("Line")};
  frame->OpenDirectoryItemClick();
  ASSERT_EQ(Context().CastSet.Casts.size(), 3u);
  ASSERT_NEAR(frame->SchemeForm()->CosMidLat(), 0.5, 1e-12);

  struct Typed {
    QLineEdit* TOptionsForm::*edit;
    const char* text;
    const char *nodes, *degrees, *miles;
    bool automatic;
  };
  const Typed steps[] = {
      {&TOptionsForm::XGridSectEdit, "10", "10", "1", "30", false},
      {&TOptionsForm::XDistDegreeSectEdit, "0.5", "19", "0.5", "15", false},
      {&TOptionsForm::XDistMileSectEdit, "45", "7", "1.5", "45", false},
      {&TOptionsForm::XGridSectEdit, "1", "1", "", "", true},
  };
  bool checked = false;
  onModal = [&](QDialog& modal) {
    auto* options = qobject_cast<TOptionsForm*>(&modal);
    if (!options) return;
    options->show();
    options->OptionsPageControl->setCurrentWidget(options->SurferTabSheet);
    for (const Typed& step : steps) {
      QLineEdit* edit = options->*step.edit;
      edit->clear();
      QTest::keyClicks(edit, step.text);
      EXPECT_EQ(options->XGridSectEdit->text(), step.nodes) << step.text;
      EXPECT_EQ(options->XDistDegreeSectEdit->text(), step.degrees) << step.text;
      EXPECT_EQ(options->XDistMileSectEdit->text(), step.miles) << step.text;
      EXPECT_EQ(options->XAutoSectCheckBox->isChecked(), step.automatic) << step.text;
    }
    QTest::keyClicks(options->XDistDegreeMapEdit, "0.5");
    EXPECT_EQ(options->XDistMileMapEdit->text(), "15") << "map X miles take the map's cosine";
    checked = true;
    options->CancelButton->click();
  };
  frame->Item("OptionsItem")->trigger();
  EXPECT_TRUE(checked);
  EXPECT_EQ(Context().ProgramState.FSectionKind, 0);
  EXPECT_DOUBLE_EQ(Context().ProgramState.FSelMinLon, 30);
  EXPECT_DOUBLE_EQ(Context().ProgramState.FSelMaxLon, 39);
}

TEST_F(SettingsFrameTest, ChoosingADataCategoryEmptiesTheAdditionalVariableGrid) {
  CopyDemo();
  Start();
  frame->show();
  frame->LastDataSetItemClick();
  frame->Item("HydroChemChoiceItem")->trigger();
  int rowsShown = -1;
  onModal = [&](QDialog& dialog) {
    if (auto* options = qobject_cast<TOptionsForm*>(&dialog)) {
      options->show();
      rowsShown = options->AddParamValueListEditor->rowCount();
      options->CancelButton->click();
    }
  };
  frame->Item("OptionsItem")->trigger();
  EXPECT_EQ(rowsShown, 13) << "the chemical variables of the category";
  frame->Item("HydroChoiceItem")->trigger();
  EXPECT_EQ(frame->OptionsForm()->AddParamValueListEditor->rowCount(), 0);
}

TEST_F(SettingsFrameTest, MenuItemsOpenTheSettingsAndTheCalculator) {
  CopyDemo();
  Start();
  frame->show();
  frame->LastDataSetItemClick();
  std::string page;
  int listed = 0;
  onModal = [&](QDialog& dialog) {
    if (auto* options = qobject_cast<TOptionsForm*>(&dialog)) {
      options->show();
      page = options->OptionsPageControl->currentWidget() == options->SchemeTabSheet ? "scheme" : "other";
      listed = options->SchemeListBox->count();
      options->CancelButton->click();
    }
  };
  frame->Item("SchemeOptionsItem")->trigger();
  frame->Item("CalcItem")->trigger();
  EXPECT_EQ(modals, (std::vector<std::string>{"OptionsForm", "OceanCalcForm"}));
  EXPECT_EQ(page, "scheme");
  EXPECT_EQ(listed, static_cast<int>(Context().Cruises.size()));
  EXPECT_GT(listed, 0);
}

}  // namespace
}  // namespace zarnik
