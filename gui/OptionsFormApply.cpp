// Applying the visible page of the settings dialog.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTabWidget>

#include "common/UserInterfacePort.h"
#include "gui/OptionsForm.h"
#include "gui/RadioGroup.h"
#include "gui/RealUpDown.h"
#include "gui/SchemeForm.h"
#include "model/OptionsLogic.h"
#include "model/ZarnikContext.h"

namespace zarnik {

namespace {
std::string TextOf(const QLineEdit* edit) { return edit->text().toStdString(); }
std::string TextOf(const QAbstractSpinBox* edit) { return edit->text().toStdString(); }
}  // namespace

void TOptionsForm::ShowFieldError(const TFieldError& error) {
  port_.ShowMessage(FieldErrorMessage(error, context_.ProgramState.RussianUse), context_.Text("Информация", "Info"),
                    MessageKind::Error);
}

void TOptionsForm::ApplyButtonClick() {
  QWidget* page = OptionsPageControl->currentWidget();
  bool applied = false;
  if (page == DataTabSheet)
    applied = DataPageControl->currentWidget() == StationsTabSheet ? ApplyStationsSheet() : ApplyDataFileSheet();
  else if (page == CalcTabSheet)
    applied = ApplyCalcSheet();
  else if (page == SurferTabSheet)
    applied = ApplySurferSheet();
  else
    applied = ApplySchemeSheet();
  if (!applied) return;
  accept();
  if (links_.Scheme) links_.Scheme->Repaint();
}

void TOptionsForm::ApplyDataPage() {
  if (links_.UpdateCastSet) links_.UpdateCastSet();
  if (links_.Scheme) links_.Scheme->BuildBackground();
}

bool TOptionsForm::ApplyStationsSheet() {
  TStationsPage page;
  page.DataExt = TextOf(DataExtEdit);
  page.ZondSeparator = TextOf(ZondSeparatorEdit);
  page.CoordView = static_cast<TCoordView>(std::max(0, CoordRadioGroup->ItemIndex()));
  page.DateView = static_cast<TDateView>(std::max(0, DateRadioGroup->ItemIndex()));
  page.StationsDepth = StationsDepthCheckBox->isChecked();
  page.ZondDepth = ZondDepthCheckBox->isChecked();
  page.ZondDisabled = ZondDisabledCheckBox->isChecked();
  page.FirstZondDataName = FirstZondDataNameCheckBox->isChecked();
  const int k = CruiseListBox1->currentRow();
  const std::string line = k >= 0 ? CruiseListBox1->item(k)->text().toStdString() : std::string();
  ApplyStationsPage(context_, page, k, line);
  if (k >= 0) {
    // The normalized extension is what the data set now holds.
    DataExtEdit->setText(QString::fromStdString(NormalizeDataExt(page.DataExt)));
  }
  ApplyDataPage();
  return true;
}

bool TOptionsForm::ApplyDataFileSheet() {
  const int k = CruiseListBox2->currentRow();
  if (k < 0) return false;  // nothing to store the columns in; the dialog stays open
  TDataFilesPage page;
  page.ZColumn = TextOf(ZDataEdit);
  page.TColumn = TextOf(TDataEdit);
  page.SColumn = TextOf(SDataEdit);
  page.NRowOmitted = TextOf(NRowOmittedEdit);
  page.AbsenceCode = TextOf(AbsenceCodeEdit);
  page.TDisabled = TDataCheckBox->isChecked();
  page.SDisabled = SDataCheckBox->isChecked();
  for (int row = 0; row < AddParamValueListEditor->rowCount(); ++row) {
    auto cell = [this, row](int column) {
      const QTableWidgetItem* item = AddParamValueListEditor->item(row, column);
      return item ? item->text().toStdString() : std::string();
    };
    page.AddRows.emplace_back(cell(0), cell(1));
  }
  if (const auto error = ApplyDataFilesPage(context_, page, k)) {
    ShowFieldError(*error);
    return false;
  }
  ApplyDataPage();
  return true;
}

bool TOptionsForm::ApplyCalcSheet() {
  TCalcPage page;
  page.InterType = static_cast<TInterType>(std::max(0, InterTypeRadioGroup->ItemIndex()));
  page.InterStep = TextOf(InterStepEdit);
  page.SmoothPoints = TextOf(SmoothPointEdit);
  if (const auto error = ApplyCalcPage(context_.ProgramState, page)) {
    ShowFieldError(*error);
    return false;
  }
  return true;
}

bool TOptionsForm::ApplySurferSheet() {
  TSurferPage page;
  page.DirName = TextOf(DirNameEdit);
  page.XAutoMap = XAutoMapCheckBox->isChecked();
  page.YAutoMap = YAutoMapCheckBox->isChecked();
  page.XDistDegreeMap = TextOf(XDistDegreeMapEdit);
  page.YDistDegreeMap = TextOf(YDistDegreeMapEdit);
  page.XAutoSect = XAutoSectCheckBox->isChecked();
  page.ZAutoSect = ZAutoSectCheckBox->isChecked();
  page.XGridSect = TextOf(XGridSectEdit);
  page.ZDistSect = TextOf(ZDistSectEdit);
  page.MapAutoBorder = MapAutoBorderCheckBox->isChecked();
  page.MinLat = TextOf(SurferMinLatEdit);
  page.MaxLat = TextOf(SurferMaxLatEdit);
  page.MinLong = TextOf(SurferMinLongEdit);
  page.MaxLong = TextOf(SurferMaxLongEdit);
  page.BlankFile = TextOf(BlankFileNameEdit);
  page.BlankAuto = BlankCheckBox->isChecked();
  const TSurferApplyResult result = ApplySurferPage(context_.SurferState, page);
  if (result.MapAutoBorderRechecked) MapAutoBorderCheckBox->setChecked(true);
  if (result.Error) {
    ShowFieldError(*result.Error);
    return false;
  }
  return true;
}

bool TOptionsForm::ApplySchemeSheet() {
  TSchemePage page;
  page.Selected = SchemeListBox->currentRow();
  page.StationsView = CheckedSymbol();
  page.StationsColor = CruiseColorBox->currentData().toUInt();
  page.Size = TextOf(CruiseRazmerEdit);
  page.DrawSpeed = DrawSpeedCheckBox->isChecked();
  page.NumbersMarkedOnly = StaNameSelectedCheckBox->isChecked();
  page.AllNumbers = AllNumberRadioButton->isChecked();
  page.NumberShow = static_cast<TNumberShowType>(std::max(0, NumberRadioGroup->ItemIndex()));
  page.SeparateCruises = SeparateCruCheckBox->isChecked();
  page.MinLat = TextOf(SchemeMinLatEdit);
  page.MaxLat = TextOf(SchemeMaxLatEdit);
  page.MinLon = TextOf(SchemeMinLongEdit);
  page.MaxLon = TextOf(SchemeMaxLongEdit);
  page.DistType = DistRadioGroup->ItemIndex() == 0 ? dtKm : dtMile;
  const TSchemeApplyResult result = ApplySchemePage(context_, page);
  if (!result.Applied) return false;
  if (result.Error) {
    ShowFieldError(*result.Error);
    return false;
  }
  if (result.Limits && links_.Scheme) {
    links_.Scheme->SetLimits(result.Limits->MinLon, result.Limits->MaxLon, result.Limits->MinLat,
                             result.Limits->MaxLat);
    links_.Scheme->ResetView();
    links_.Scheme->BuildBackground();
  }
  return true;
}

}  // namespace zarnik
