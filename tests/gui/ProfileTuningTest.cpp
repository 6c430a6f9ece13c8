// The axis, profile and chart dialogs of a profile window on the three-station demonstration
// data set: how they open, what Apply changes, and their captions in both languages.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <cstdlib>

#include "ProfileWindowFixture.h"
#include "chart/Chart.h"
#include "common/NumberFormat.h"
#include "gui/ColorBox.h"
#include "gui/ProfileForm.h"
#include "gui/ProfileTuneForm.h"
#include "gui/ProfileWindowHook.h"
#include "gui/RadioGroup.h"
#include "gui/TitleTuneForm.h"
#include "gui/fmAxisTune.h"

namespace zarnik::testing {
namespace {

class ProfileTuningTest : public ProfileWindowTest {
 protected:
  TProfileForm& OpenProfile(int tag, int dataSource = -1) {
    StartOnDemo();
    // Archives keep quality flags; the window only asks which kind of source it has.
    if (dataSource >= 0) Context().ProgramState.FDataSource = static_cast<std::uint8_t>(dataSource);
    return OpenFromMenu(tag);
  }
  TfmAxisTune& AxisDialog() { return *frame->findChild<TfmAxisTune*>(); }
  TProfileTuneForm& ProfileDialog() { return *frame->findChild<TProfileTuneForm*>(); }
  TTitleTuneForm& ChartDialog() { return *frame->findChild<TTitleTuneForm*>(); }

  static void DoubleClick(TChart& chart, QPointF at) {
    QTest::mouseDClick(&chart, Qt::LeftButton, Qt::NoModifier, at.toPoint());
    QApplication::processEvents();
  }
  static QPointF OnAxis(const TChartAxis& axis, double offset) {
    const double middle = (axis.StartPixel() + axis.EndPixel()) / 2;
    return axis.Horizontal() ? QPointF(middle, axis.LinePosition() + offset) : QPointF(axis.LinePosition() + offset, middle);
  }
  void AddVariable(const QString& caption) {
    QComboBox* box = ProfileDialog().AddVarComboBox;
    box->setCurrentIndex(box->findText(caption));
    ASSERT_GE(box->currentIndex(), 0) << caption.toStdString();
    ProfileDialog().AddVarComboBoxChange();
  }
  // Saves a picture of `widget` when ZARNIK_SHOT_DIR names a directory, for looking at.
  static void Shot(QWidget& widget, const char* name) {
    if (const char* directory = std::getenv("ZARNIK_SHOT_DIR")) widget.grab().save(QString(directory) + "/" + name + ".png");
  }
};

TEST_F(ProfileTuningTest, ClicksOpenTheDialogForWhatWasClicked) {
  TProfileForm& form = OpenProfile(0);
  TChart& chart = *form.Chart();
  DoubleClick(chart, OnAxis(chart.LeftAxis(), -12));
  ASSERT_FALSE(modals.empty());
  EXPECT_EQ(modals.back(), "fmAxisTune");
  EXPECT_EQ(AxisDialog().Axis(), &chart.LeftAxis());
  EXPECT_EQ(AxisDialog().Edit4->text(), QString::number(chart.LeftAxis().MinorTickCount()));

  DoubleClick(chart, OnAxis(chart.TopAxis(), -12));
  EXPECT_EQ(AxisDialog().Axis(), &chart.TopAxis());
  EXPECT_EQ(AxisDialog().TitleEdit->text(), chart.TopAxis().Title());

  DoubleClick(chart, chart.TitleRect().center());
  EXPECT_EQ(modals.back(), "TitleTuneForm");
  EXPECT_EQ(ChartDialog().TitleEdit->text(), chart.Title());

  TLineSeries* series = chart.Series(0);
  DoubleClick(chart, QPointF(series->CalcXPos(1), series->CalcYPos(1)));
  EXPECT_EQ(modals.back(), "ProfileTuneForm");
  EXPECT_FALSE(ProfileDialog().VarListBox->isVisibleTo(&ProfileDialog()));
  EXPECT_FALSE(ProfileDialog().IsoPycnCheckBox->isEnabled());

  form.ToolButton("OptionsToolButton")->click();
  EXPECT_EQ(modals.back(), "ProfileTuneForm");
  EXPECT_TRUE(ProfileDialog().VarListBox->isVisibleTo(&ProfileDialog()));
  EXPECT_EQ(ProfileDialog().VarListBox->count(), 1);
  EXPECT_EQ(modals.size(), 5u);
}

TEST_F(ProfileTuningTest, ClickOnAStackedExtraAxisOpensItsDialog) {
  TProfileForm& form = OpenProfile(0);
  form.ToolButton("OptionsToolButton")->click();
  AddVariable("Salinity");
  AddVariable("Density anomaly /sigma-t/");
  TChart& chart = *form.Chart();
  ASSERT_EQ(chart.ExtraAxisCount(), 1);
  chart.EnsureLayout();
  const TChartAxis& extra = *chart.ExtraAxis(0);
  const size_t before = modals.size();
  QTest::mouseClick(&chart, Qt::LeftButton, Qt::NoModifier, OnAxis(extra, 3).toPoint());
  ASSERT_EQ(modals.size(), before + 1);
  EXPECT_EQ(AxisDialog().Axis(), &extra);
  // Farther from the line than the five pixels a click may miss by.
  QTest::mouseClick(&chart, Qt::LeftButton, Qt::NoModifier, OnAxis(extra, -8).toPoint());
  EXPECT_EQ(modals.size(), before + 1);
}

TEST_F(ProfileTuningTest, ProposedLimitsHaveTheDigitsOfTheAxisLabels) {
  TProfileForm& form = OpenProfile(0);
  TChartAxis& top = form.Chart()->TopAxis();
  struct Case {
    const char* format;
    const char *minimum, *maximum;
  };
  const Case cases[] = {
      {"###0.######", "2.292287", "22.771943"},
      {"###0.00", "2.29", "22.77"},
      {"###0.0", "2.3", "22.8"},
  };
  for (const Case& c : cases) {
    top.SetMinMax(2.29228724021846, 22.7719431);
    top.SetLabelFormat(c.format);
    TfmAxisTune& dialog = AxisDialog();
    dialog.ShowForAxis(&form, &top);
    EXPECT_EQ(dialog.Edit1->text(), c.minimum) << c.format;
    EXPECT_EQ(dialog.Edit2->text(), c.maximum) << c.format;
  }
}

TEST_F(ProfileTuningTest, HandSetLimitsStayOverRedrawsUntilLimitsAutoAgain) {
  TProfileForm& form = OpenProfile(0);
  TChart& chart = *form.Chart();
  Shot(form, "profile_before");
  TfmAxisTune& dialog = AxisDialog();
  dialog.ShowForAxis(&form, &chart.TopAxis());
  EXPECT_TRUE(dialog.AutoCheckBox->isChecked());
  QTest::keyClicks(dialog.Edit1, "0");  // typing into a limit unchecks "Limits auto"
  EXPECT_FALSE(dialog.AutoCheckBox->isChecked());
  dialog.Edit1->setText("2");
  dialog.Edit2->setText("22");
  dialog.Edit3->setText("5");
  dialog.Edit4->setText("4");
  dialog.Edit5->setText("2");
  dialog.TitleEdit->setText("T, deg");
  dialog.GridCheckBox->setChecked(true);
  dialog.LineWidthEdit->setValue(3);
  ASSERT_TRUE(dialog.ApplyButtonClick());
  EXPECT_TRUE(port.messages.empty());
  const TChartAxis& top = chart.TopAxis();
  EXPECT_TRUE(form.State()[1].ManualLimits);
  EXPECT_DOUBLE_EQ(top.Increment(), 5);
  EXPECT_EQ(top.MinorTickCount(), 4);
  EXPECT_EQ(top.LabelFormat(), "###0.00");
  EXPECT_EQ(top.Title(), "T, deg");
  EXPECT_TRUE(top.GridVisible());
  EXPECT_EQ(top.PenWidth(), 3);

  form.ForwardToolButtonClick();
  chart.EnsureLayout();
  EXPECT_DOUBLE_EQ(top.Minimum(), 2);
  EXPECT_DOUBLE_EQ(top.Maximum(), 22);
  Shot(form, "profile_tuned_axis");

  dialog.ShowForAxis(&form, &chart.TopAxis());
  EXPECT_FALSE(dialog.AutoCheckBox->isChecked());
  EXPECT_EQ(dialog.Edit5->text(), "2");
  dialog.AutoCheckBox->setChecked(true);
  ASSERT_TRUE(dialog.ApplyButtonClick());
  EXPECT_FALSE(form.State()[1].ManualLimits);
  EXPECT_TRUE(top.Automatic());
  form.BackToolButtonClick();
  chart.EnsureLayout();
  EXPECT_FALSE(top.Minimum() == 2 && top.Maximum() == 22);
}

TEST_F(ProfileTuningTest, DepthAxisThatScalesItselfKeepsDoingSoWhenOnlyTheGridChanges) {
  TProfileForm& form = OpenProfile(0);
  TChart& chart = *form.Chart();
  TfmAxisTune& dialog = AxisDialog();
  dialog.ShowForAxis(&form, &chart.LeftAxis());
  dialog.GridCheckBox->setChecked(true);
  dialog.LineWidthEdit->setValue(2);
  ASSERT_TRUE(dialog.ApplyButtonClick());
  EXPECT_TRUE(chart.LeftAxis().Automatic());
  EXPECT_TRUE(chart.LeftAxis().GridVisible());
  EXPECT_EQ(chart.FramePenWidth(), 2);  // the left axis' width goes to the plot's border
  EXPECT_FALSE(form.State()[0].ManualLimits);
}

TEST_F(ProfileTuningTest, AxisWithoutAnElementOfItsOwnIsTunedAllTheSame) {
  // A window of one variable has elements 0 and 1; its bottom axis would be element 2's.
  TProfileForm& form = OpenProfile(0);
  ASSERT_EQ(form.State().size(), 2u);
  TChart& chart = *form.Chart();
  TfmAxisTune& dialog = AxisDialog();
  dialog.ShowForAxis(&form, &chart.BottomAxis());
  EXPECT_TRUE(dialog.AutoCheckBox->isChecked());
  dialog.TitleEdit->setText("spare");
  dialog.AutoCheckBox->setChecked(false);
  EXPECT_TRUE(dialog.ApplyButtonClick());
  EXPECT_EQ(chart.BottomAxis().Title(), "spare");
  EXPECT_EQ(form.State().size(), 2u);
}

TEST_F(ProfileTuningTest, BadNumberStopsApplyNamingTheFieldInTheInterfaceLanguage) {
  struct Case {
    bool russian;
    const char* named;
  };
  for (const Case& c : {Case{false, "Interval"}, Case{true, "Интервал"}}) {
    SCOPED_TRACE(c.named);
    TProfileForm& form = OpenProfile(0);
    Context().ProgramState.RussianUse = c.russian;
    TChart& chart = *form.Chart();
    const QString title = chart.TopAxis().Title();
    const int ticks = chart.TopAxis().MinorTickCount();
    TfmAxisTune& dialog = AxisDialog();
    dialog.ShowForAxis(&form, &chart.TopAxis());
    dialog.Edit1->setText("0");
    dialog.Edit3->setText("abc");
    dialog.Edit4->setText(QString::number(ticks + 2));
    dialog.TitleEdit->setText("changed");
    port.messages.clear();
    EXPECT_FALSE(dialog.ApplyButtonClick());
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_NE(port.messages[0].text.find(c.named), std::string::npos) << port.messages[0].text;
    EXPECT_EQ(chart.TopAxis().Title(), title);
    EXPECT_EQ(chart.TopAxis().MinorTickCount(), ticks);
    EXPECT_FALSE(form.State()[1].ManualLimits);
    // An emptied edit is no error: Apply is ignored.
    dialog.Edit3->setText("");
    EXPECT_FALSE(dialog.ApplyButtonClick());
    EXPECT_EQ(port.messages.size(), 1u);
    frame.reset();
  }
}

TEST_F(ProfileTuningTest, AddingSalinityPutsItOnTheBottomAxisAndInTheCaption) {
  TProfileForm& form = OpenProfile(0);
  form.ToolButton("OptionsToolButton")->click();
  AddVariable("Salinity");
  TChart& chart = *form.Chart();
  ASSERT_EQ(form.State().size(), 3u);
  EXPECT_EQ(form.State()[2].VarCode, 1);
  ASSERT_EQ(chart.SeriesCount(), 2);
  EXPECT_EQ(chart.Series(1)->HorizontalAxis(), &chart.BottomAxis());
  EXPECT_EQ(form.windowTitle(), "Temperature+Salinity");
  EXPECT_EQ(ProfileDialog().VarListBox->count(), 2);
  EXPECT_EQ(ProfileDialog().VarListBox->currentRow(), 1);
  EXPECT_EQ(ProfileDialog().ProfileColorBox->Selected(), form.State()[2].Color);
}

TEST_F(ProfileTuningTest, SwitchingToDensityRedrawsOnceAndStylesTheSelectedVariable) {
  TProfileForm& form = OpenProfile(0);
  TChart& chart = *form.Chart();
  TProfileTuneForm& dialog = ProfileDialog();
  form.ToolButton("OptionsToolButton")->click();
  EXPECT_FALSE(dialog.SigmaPotCheckBox->isEnabled());
  dialog.LeftAxisRadioGroup->Item(1)->click();
  EXPECT_TRUE(dialog.SigmaPotCheckBox->isEnabled());
  dialog.TypeRadioGroup->Item(1)->click();
  dialog.RadioButton3->click();
  dialog.ProfileColorBox->SetSelected(clNavy);
  chart.SetTitle("before");  // a redraw writes the station's caption again
  ASSERT_TRUE(dialog.ApplyButtonClick());
  EXPECT_NE(chart.Title(), "before");
  EXPECT_EQ(chart.LeftAxis().Title(), "Sigma-t (kg/m3)");
  const TLineSeries& series = *chart.Series(0);
  EXPECT_TRUE(series.LineVisible());
  EXPECT_TRUE(series.SymbolVisible());
  EXPECT_EQ(series.SymbolKind(), TSymbolKind::Square);
  EXPECT_EQ(series.Color(), QColor(0, 0, 128));

  chart.SetTitle("before");
  ASSERT_TRUE(dialog.ApplyButtonClick());
  EXPECT_EQ(chart.Title(), "before");
}

TEST_F(ProfileTuningTest, ShownMeanTakesTheStatisticsSwitchedOnAtOnce) {
  TProfileForm& form = OpenProfile(0);
  TChart& chart = *form.Chart();
  form.AllToolButtonClick();
  form.MeanToolButtonClick();
  ASSERT_TRUE(form.State()[0].MeanMode);
  ASSERT_EQ(chart.SeriesCount(), 1);  // the mean alone
  form.ToolButton("OptionsToolButton")->click();
  ProfileDialog().MinMaxCheckBox->setChecked(true);
  ASSERT_TRUE(ProfileDialog().ApplyButtonClick());
  EXPECT_TRUE(form.State()[0].MeanMode);
  QStringList titles;
  for (int s = 0; s < chart.SeriesCount(); ++s) titles << chart.Series(s)->Title();
  EXPECT_EQ(titles.join(","), "Minimum,Maximum,Mean");
}

TEST_F(ProfileTuningTest, SeriesTunedByItselfKeepsItsLookWhenItsVariableIsRestyled) {
  TProfileForm& form = OpenProfile(0);
  TChart& chart = *form.Chart();
  form.AllToolButtonClick();
  ASSERT_GE(chart.SeriesCount(), 2);
  TLineSeries* own = chart.Series(0);
  TProfileTuneForm& dialog = ProfileDialog();
  dialog.ShowForProfiles(&form, own);
  Shot(dialog, "ProfileTuneForm_series_en");
  dialog.TypeRadioGroup->Item(2)->click();
  dialog.ProfileColorBox->SetSelected(clFuchsia);
  dialog.RazmerEdit->setValue(5);
  ASSERT_TRUE(dialog.ApplyButtonClick());
  EXPECT_FALSE(own->LineVisible());
  EXPECT_TRUE(own->SymbolVisible());
  EXPECT_EQ(own->SymbolSize(), 5);
  EXPECT_EQ(own->SymbolFillColor(), QColor(255, 0, 255));
  EXPECT_TRUE(form.AttrSet()[own->Tag()].OwnStyle);

  dialog.ShowForProfiles(&form, nullptr);
  dialog.ProfileColorBox->SetSelected(clTeal);
  ASSERT_TRUE(dialog.ApplyButtonClick());
  EXPECT_EQ(own->Color(), QColor(255, 0, 255));
  EXPECT_EQ(chart.Series(1)->Color(), QColor(0, 128, 128));
}

TEST_F(ProfileTuningTest, QualityFlagSwitchesShowOnlyForArchiveKindsAndSetTheWindowsSwitches) {
  struct Case {
    int dataSource;
    int tag;
    bool shown;
  };
  for (const Case& c : {Case{-1, 0, false}, Case{1, 0, true}, Case{5, 1, true}, Case{1, 2, false}}) {
    SCOPED_TRACE(c.dataSource * 100 + c.tag);
    TProfileForm& form = OpenProfile(c.tag, c.dataSource);
    form.ToolButton("OptionsToolButton")->click();
    EXPECT_EQ(ProfileDialog().QCPanel->isVisibleTo(&ProfileDialog()), c.shown);
    frame.reset();
  }
  TProfileForm& form = OpenProfile(0, 1);
  form.ToolButton("OptionsToolButton")->click();
  ProfileDialog().QCShowCheckListBox->item(2)->setCheckState(Qt::Checked);
  ProfileDialog().QCShowCheckListBox->item(8)->setCheckState(Qt::Checked);
  const TFlagSwitches expected = {false, false, true, false, false, false, false, false, true};
  EXPECT_EQ(form.FlagSwitches(), expected);
  EXPECT_EQ(ProfileDialog().FlagSwitches(), expected);
}

TEST_F(ProfileTuningTest, IsopycnalsOfATSDiagram) {
  // A new T-S window draws isopycnals; switched off there, the next one starts without them.
  TProfileForm& first = OpenProfile(7);
  EXPECT_EQ(first.Chart()->ContourSeriesCount(), 1);
  first.ToolButton("OptionsToolButton")->click();
  TProfileTuneForm& dialog = ProfileDialog();
  EXPECT_TRUE(dialog.IsoPycnCheckBox->isChecked());
  dialog.IsoPycnCheckBox->click();
  ASSERT_TRUE(dialog.ApplyButtonClick());
  EXPECT_EQ(first.Chart()->ContourSeriesCount(), 0);
  EXPECT_FALSE(frame->ProfileDefaults().TSIsopycnals);

  TProfileForm& form = OpenFromMenu(7);
  ASSERT_NE(&form, &first);
  TChart& chart = *form.Chart();
  EXPECT_EQ(chart.ContourSeriesCount(), 0);
  form.ToolButton("OptionsToolButton")->click();
  EXPECT_FALSE(dialog.AddVarComboBox->isVisibleTo(&dialog));
  EXPECT_FALSE(dialog.LeftAxisRadioGroup->isVisibleTo(&dialog));
  EXPECT_TRUE(dialog.IsoPycnCheckBox->isEnabled());
  EXPECT_FALSE(dialog.IsoPycnPanel->isVisibleTo(&dialog));
  dialog.IsoPycnCheckBox->click();
  EXPECT_TRUE(dialog.IsoPycnPanel->isVisibleTo(&dialog));
  Shot(dialog, "ProfileTuneForm_ts_en");
  ASSERT_TRUE(dialog.ApplyButtonClick());
  ASSERT_EQ(chart.ContourSeriesCount(), 1);
  EXPECT_FALSE(form.State()[0].IsoPycnStepManual);

  form.ToolButton("OptionsToolButton")->click();
  dialog.IsoPycnStepEdit->clear();
  QTest::keyClicks(dialog.IsoPycnStepEdit, "x");
  EXPECT_FALSE(dialog.ApplyButtonClick());
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_NE(port.messages[0].text.find("Step"), std::string::npos);
  EXPECT_FALSE(form.State()[0].IsoPycnStepManual);

  dialog.IsoPycnStepEdit->clear();
  QTest::keyClicks(dialog.IsoPycnStepEdit, "0.5");
  dialog.IsoPycnTypeRadioGroup->Item(1)->click();
  dialog.IsoPycnFreqEdit->setValue(2);
  ASSERT_TRUE(dialog.ApplyButtonClick());
  EXPECT_TRUE(form.State()[0].IsoPycnStepManual);
  EXPECT_DOUBLE_EQ(form.State()[0].IsoPycnStep, 0.5);
  EXPECT_TRUE(form.State()[0].IsoPycnSolid);
  EXPECT_EQ(form.State()[0].IsoPycnLabelFreq, 2);
  EXPECT_EQ(chart.ContourSeriesCount(), 1);
  Shot(form, "ts_tuned_isopycnals");

  form.ToolButton("OptionsToolButton")->click();
  dialog.IsoPycnCheckBox->click();
  ASSERT_TRUE(dialog.ApplyButtonClick());
  EXPECT_EQ(chart.ContourSeriesCount(), 0);
}

TEST_F(ProfileTuningTest, TSAxisLimitsBecomeTheRunningRangeOfTheIsopycnals) {
  TProfileForm& form = OpenProfile(7);
  TChart& chart = *form.Chart();
  form.TunedState()[0].IsoPycnShow = true;
  form.Redraw();
  TfmAxisTune& dialog = AxisDialog();
  dialog.ShowForAxis(&form, &chart.BottomAxis());
  dialog.AutoCheckBox->setChecked(false);
  dialog.Edit1->setText("30");
  dialog.Edit2->setText("40");
  ASSERT_TRUE(dialog.ApplyButtonClick());
  EXPECT_TRUE(form.State()[1].ManualLimits);  // the bottom axis of a T-S diagram is element 1's
  ASSERT_EQ(chart.ContourSeriesCount(), 1);
  form.ForwardToolButtonClick();
  chart.EnsureLayout();
  EXPECT_DOUBLE_EQ(chart.BottomAxis().Minimum(), 30);
  EXPECT_DOUBLE_EQ(chart.BottomAxis().Maximum(), 40);
}

TEST_F(ProfileTuningTest, ChartDialogSetsTheTitleAndHidesTheLegend) {
  TProfileForm& form = OpenProfile(0);
  form.ToolButton("OptionsToolButton")->click();
  AddVariable("Salinity");
  TChart& chart = *form.Chart();
  ASSERT_TRUE(chart.Legend().Visible());
  DoubleClick(chart, chart.Legend().Rect().center());
  EXPECT_EQ(modals.back(), "TitleTuneForm");
  TTitleTuneForm& dialog = ChartDialog();
  EXPECT_TRUE(dialog.LegendCheckBox->isChecked());
  dialog.TitleEdit->setText("Station 4");
  dialog.LegendCheckBox->setChecked(false);
  dialog.BitBtn1->click();
  EXPECT_EQ(chart.Title(), "Station 4");
  EXPECT_TRUE(form.State()[0].LegendHidden);
  EXPECT_FALSE(chart.Legend().Visible());
  form.ForwardToolButtonClick();
  EXPECT_FALSE(chart.Legend().Visible());

  dialog.ShowTune(&form);
  dialog.LegendCheckBox->setChecked(true);
  dialog.BitBtn1->click();
  EXPECT_FALSE(form.State()[0].LegendHidden);
  EXPECT_TRUE(chart.Legend().Visible());
}

TEST_F(ProfileTuningTest, CaptionsFollowTheInterfaceLanguage) {
  TProfileForm& form = OpenProfile(0);
  struct Case {
    bool russian;
    const char* axisTitle;
    const char* autoBox;
    const char* profileTitle;
    const char* density;
    const char* chartTitle;
    const char* legend;
  };
  const Case cases[] = {
      {true, "Настройка оси", "Пределы автоматически", "Настройка профилей", "Плотность", "Настройка графика", "Легенда"},
      {false, "Axis settings", "Limits auto", "Profile options", "Density", "Graph options", "Legend"},
  };
  for (const Case& c : cases) {
    if (c.russian)
      frame->RussianItemClick();
    else
      frame->EnglishItemClick();
    const char* language = c.russian ? "ru" : "en";
    TfmAxisTune& axis = AxisDialog();
    axis.ShowForAxis(&form, &form.Chart()->TopAxis());
    EXPECT_EQ(axis.windowTitle(), QString::fromUtf8(c.axisTitle));
    EXPECT_EQ(axis.AutoCheckBox->text(), QString::fromUtf8(c.autoBox));
    EXPECT_EQ(axis.Edit2->text().toStdString(), FormatGeneral(form.Chart()->TopAxis().Maximum()));
    TProfileTuneForm& profile = ProfileDialog();
    // The quality-flag switches show for the relational archive.
    Context().ProgramState.FDataSource = dsArchive;
    profile.ShowForProfiles(&form, nullptr);
    Context().ProgramState.FDataSource = dsDirectory;
    EXPECT_EQ(profile.windowTitle(), QString::fromUtf8(c.profileTitle));
    EXPECT_EQ(profile.LeftAxisRadioGroup->Item(1)->text(), QString::fromUtf8(c.density));
    EXPECT_EQ(profile.Label3->text(), "Show QC");
    EXPECT_EQ(profile.VarListBox->item(0)->text(), c.russian ? QString::fromUtf8("Температура") : "Temperature");
    TTitleTuneForm& chart = ChartDialog();
    chart.ShowTune(&form);
    EXPECT_EQ(chart.windowTitle(), QString::fromUtf8(c.chartTitle));
    EXPECT_EQ(chart.LegendCheckBox->text(), QString::fromUtf8(c.legend));
    for (QDialog* dialog : {static_cast<QDialog*>(&axis), static_cast<QDialog*>(&profile), static_cast<QDialog*>(&chart)}) {
      dialog->show();
      QApplication::processEvents();
      Shot(*dialog, (dialog->objectName() + "_" + language).toUtf8().constData());
      dialog->hide();
    }
  }
}

}  // namespace
}  // namespace zarnik::testing
