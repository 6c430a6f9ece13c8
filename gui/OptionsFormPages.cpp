// Building the pages of the settings dialog; texts are set by SetTexts.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "gui/OptionsForm.h"
#include "gui/RadioGroup.h"
#include "gui/RealUpDown.h"

namespace zarnik {

namespace {

QSpinBox* UpDown(int minimum, int maximum, int start, QWidget* parent) {
  auto* edit = new QSpinBox(parent);
  edit->setRange(minimum, maximum);
  edit->setValue(start);
  edit->setMinimumWidth(64);
  return edit;
}

QLineEdit* ShortEdit(QWidget* parent, int width = 80) {
  auto* edit = new QLineEdit(parent);
  edit->setMinimumWidth(width);
  return edit;
}

QListWidget* DataSetList(QWidget* parent) {
  auto* list = new QListWidget(parent);
  list->setMinimumHeight(70);
  return list;
}

}  // namespace

QWidget* TOptionsForm::CreateStationsSheet() {
  auto* sheet = new QWidget;
  auto* layout = new QGridLayout(sheet);
  CruiseListBox1 = DataSetList(sheet);
  layout->addWidget(CruiseListBox1, 0, 0, 1, 3);

  CoordRadioGroup = new TRadioGroup(3, sheet);
  DateRadioGroup = new TRadioGroup(3, sheet);
  layout->addWidget(CoordRadioGroup, 1, 0);
  layout->addWidget(DateRadioGroup, 1, 1);

  auto* files = new QGridLayout;
  DataExtLabel = new QLabel(sheet);
  DataExtEdit = ShortEdit(sheet, 60);
  DataExtEdit->setText(".tab");
  ZondSeparatorLabel = new QLabel(sheet);
  ZondSeparatorEdit = ShortEdit(sheet, 60);
  ZondSeparatorEdit->setText("-");
  files->addWidget(DataExtLabel, 0, 0);
  files->addWidget(DataExtEdit, 0, 1);
  files->addWidget(ZondSeparatorLabel, 1, 0);
  files->addWidget(ZondSeparatorEdit, 1, 1);
  files->setRowStretch(2, 1);
  layout->addLayout(files, 1, 2);

  StationsDepthCheckBox = new QCheckBox(sheet);
  ZondDepthCheckBox = new QCheckBox(sheet);
  ZondDisabledCheckBox = new QCheckBox(sheet);
  FirstZondDataNameCheckBox = new QCheckBox(sheet);
  layout->addWidget(StationsDepthCheckBox, 2, 0);
  layout->addWidget(ZondDepthCheckBox, 3, 0);
  layout->addWidget(ZondDisabledCheckBox, 2, 1);
  layout->addWidget(FirstZondDataNameCheckBox, 3, 1);
  DelCruiseButton = new QPushButton(sheet);
  layout->addWidget(DelCruiseButton, 3, 2, Qt::AlignRight);
  return sheet;
}

QWidget* TOptionsForm::CreateDataFileSheet() {
  auto* sheet = new QWidget;
  auto* layout = new QGridLayout(sheet);
  CruiseListBox2 = DataSetList(sheet);
  layout->addWidget(CruiseListBox2, 0, 0, 1, 2);

  auto* columns = new QGridLayout;
  Label13 = new QLabel(sheet);
  columns->addWidget(Label13, 0, 1);
  ZDataLabel = new QLabel(sheet);
  TDataLabel = new QLabel(sheet);
  SDataLabel = new QLabel(sheet);
  ZDataEdit = UpDown(1, 255, 1, sheet);
  TDataEdit = UpDown(1, 255, 2, sheet);
  SDataEdit = UpDown(1, 255, 3, sheet);
  TDataCheckBox = new QCheckBox(sheet);
  SDataCheckBox = new QCheckBox(sheet);
  columns->addWidget(ZDataLabel, 1, 0);
  columns->addWidget(ZDataEdit, 1, 1);
  columns->addWidget(TDataLabel, 2, 0);
  columns->addWidget(TDataEdit, 2, 1);
  columns->addWidget(TDataCheckBox, 2, 2);
  columns->addWidget(SDataLabel, 3, 0);
  columns->addWidget(SDataEdit, 3, 1);
  columns->addWidget(SDataCheckBox, 3, 2);
  NRowOmittedLabel = new QLabel(sheet);
  NRowOmittedEdit = UpDown(0, 255, 0, sheet);
  columns->addWidget(NRowOmittedLabel, 4, 0);
  columns->addWidget(NRowOmittedEdit, 4, 1);
  AbsenceCodeLabel = new QLabel(sheet);
  AbsenceCodeEdit = ShortEdit(sheet, 64);
  AbsenceCodeEdit->setText("-88");
  columns->addWidget(AbsenceCodeLabel, 5, 0);
  columns->addWidget(AbsenceCodeEdit, 5, 1);
  columns->setRowStretch(6, 1);
  layout->addLayout(columns, 1, 0);

  auto* additional = new QVBoxLayout;
  auto* heading = new QHBoxLayout;
  AddParamLabel = new QLabel(sheet);
  AddRowButton = new QToolButton(sheet);
  AddRowButton->setText("+");
  DeleteRowButton = new QToolButton(sheet);
  DeleteRowButton->setText("-");
  heading->addWidget(AddParamLabel);
  heading->addStretch();
  heading->addWidget(AddRowButton);
  heading->addWidget(DeleteRowButton);
  additional->addLayout(heading);
  AddParamValueListEditor = new QTableWidget(0, 2, sheet);
  AddParamValueListEditor->verticalHeader()->hide();
  // Tab leaves the grid for the next control (the arrow keys move between its cells), so the
  // dialog's buttons stay reachable from the keyboard.
  AddParamValueListEditor->setTabKeyNavigation(false);
  AddParamValueListEditor->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  AddParamValueListEditor->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  AddParamValueListEditor->setMinimumWidth(220);
  additional->addWidget(AddParamValueListEditor);
  layout->addLayout(additional, 1, 1);
  layout->setColumnStretch(1, 1);
  return sheet;
}

QWidget* TOptionsForm::CreateCalcSheet() {
  auto* sheet = new QWidget;
  auto* layout = new QVBoxLayout(sheet);
  InterGroupBox = new QGroupBox(sheet);
  auto* inter = new QHBoxLayout(InterGroupBox);
  InterTypeRadioGroup = new TRadioGroup(3, InterGroupBox);
  InterTypeRadioGroup->SetItemIndex(0);
  inter->addWidget(InterTypeRadioGroup);
  auto* step = new QVBoxLayout;
  InterStepLabel = new QLabel(InterGroupBox);
  // The step is a real number in metres: a settings file may hold 0.5.
  InterStepEdit = new TRealUpDown(0, 1000, 1, InterGroupBox);
  InterStepEdit->setMinimumWidth(64);
  step->addWidget(InterStepLabel);
  step->addWidget(InterStepEdit);
  step->addStretch();
  inter->addLayout(step);
  inter->addStretch();
  layout->addWidget(InterGroupBox);

  SmoothGroupBox = new QGroupBox(sheet);
  auto* smooth = new QHBoxLayout(SmoothGroupBox);
  SmoothPointLabel = new QLabel(SmoothGroupBox);
  SmoothPointEdit = UpDown(1, 1000, 1, SmoothGroupBox);
  smooth->addWidget(SmoothPointLabel);
  smooth->addWidget(SmoothPointEdit);
  smooth->addStretch();
  layout->addWidget(SmoothGroupBox);
  QCKelvoCheckBox = new QCheckBox("Blank QC only", sheet);
  layout->addWidget(QCKelvoCheckBox);
  layout->addStretch();
  return sheet;
}

QWidget* TOptionsForm::CreateSurferSheet() {
  auto* sheet = new QWidget;
  auto* layout = new QGridLayout(sheet);

  auto* files = new QGridLayout;
  DirNameLabel = new QLabel(sheet);
  DirNameEdit = ShortEdit(sheet, 220);
  SpeedButton1 = new QToolButton(sheet);
  SpeedButton1->setText("...");
  BlankFileLabel = new QLabel("Blank grid (BLN file)", sheet);
  BlankFileNameEdit = ShortEdit(sheet, 220);
  SpeedButton2 = new QToolButton(sheet);
  SpeedButton2->setText("...");
  BlankCheckBox = new QCheckBox(sheet);
  BlankCheckBox->setChecked(true);
  files->addWidget(DirNameLabel, 0, 0);
  files->addWidget(DirNameEdit, 0, 1);
  files->addWidget(SpeedButton1, 0, 2);
  files->addWidget(BlankFileLabel, 1, 0);
  files->addWidget(BlankFileNameEdit, 1, 1);
  files->addWidget(SpeedButton2, 1, 2);
  files->addWidget(BlankCheckBox, 1, 3);
  files->setColumnStretch(1, 1);
  layout->addLayout(files, 0, 0, 1, 3);

  auto spacingGroup = [sheet](QGroupBox*& group, QCheckBox*& automatic, std::initializer_list<QLineEdit**> edits,
                              std::initializer_list<QLabel**> labels) {
    group = new QGroupBox(sheet);
    auto* form = new QGridLayout(group);
    automatic = new QCheckBox(group);
    automatic->setChecked(true);
    form->addWidget(automatic, 0, 0, 1, 2);
    int row = 1;
    auto label = labels.begin();
    for (QLineEdit** edit : edits) {
      *edit = ShortEdit(group, 70);
      **label = new QLabel(group);
      form->addWidget(**label, row, 0);
      form->addWidget(*edit, row, 1);
      ++row;
      ++label;
    }
    form->setRowStretch(row, 1);
  };
  QLabel* ignored[3];
  spacingGroup(GroupBox1, XAutoMapCheckBox, {&XDistDegreeMapEdit, &XDistMileMapEdit}, {&ignored[0], &ignored[1]});
  spacingGroup(GroupBox2, YAutoMapCheckBox, {&YDistDegreeMapEdit, &YDistMileMapEdit}, {&ignored[0], &ignored[1]});
  spacingGroup(GroupBox3, XAutoSectCheckBox, {&XGridSectEdit, &XDistDegreeSectEdit, &XDistMileSectEdit},
               {&ignored[0], &ignored[1], &ignored[2]});
  spacingGroup(GroupBox4, ZAutoSectCheckBox, {&ZDistSectEdit}, {&ignored[0]});
  layout->addWidget(GroupBox1, 1, 0);
  layout->addWidget(GroupBox2, 1, 1);
  layout->addWidget(GroupBox3, 2, 0);
  layout->addWidget(GroupBox4, 2, 1);

  GroupBox5 = new QGroupBox(sheet);
  auto* border = new QGridLayout(GroupBox5);
  MapAutoBorderCheckBox = new QCheckBox(GroupBox5);
  MapAutoBorderCheckBox->setChecked(true);
  border->addWidget(MapAutoBorderCheckBox, 0, 0, 1, 2);
  SurferMaxLatEdit = ShortEdit(GroupBox5, 60);
  SurferMinLatEdit = ShortEdit(GroupBox5, 60);
  SurferMinLongEdit = ShortEdit(GroupBox5, 60);
  SurferMaxLongEdit = ShortEdit(GroupBox5, 60);
  QLineEdit* limitEdits[] = {SurferMaxLatEdit, SurferMinLatEdit, SurferMinLongEdit, SurferMaxLongEdit};
  for (int i = 0; i < 4; ++i) {
    auto* label = new QLabel(GroupBox5);
    label->setObjectName(QString("SurferLimitLabel%1").arg(i));
    border->addWidget(label, i + 1, 0);
    border->addWidget(limitEdits[i], i + 1, 1);
  }
  layout->addWidget(GroupBox5, 1, 2, 2, 1);

  InterMethodButton = new QPushButton(sheet);
  layout->addWidget(InterMethodButton, 3, 2);
  layout->setRowStretch(4, 1);
  return sheet;
}

QWidget* TOptionsForm::CreateSchemeSheet() {
  auto* sheet = new QWidget;
  auto* layout = new QGridLayout(sheet);
  SchemeListBox = DataSetList(sheet);
  layout->addWidget(SchemeListBox, 0, 0, 1, 3);

  auto* look = new QGridLayout;
  SymbolsLabel = new QLabel(sheet);
  look->addWidget(SymbolsLabel, 0, 0, 1, 4);
  CruiseCircleRadioButton = new QRadioButton(sheet);
  CruiseTrianRadioButton = new QRadioButton(sheet);
  CruiseSquareRadioButton = new QRadioButton(sheet);
  CruiseDiamRadioButton = new QRadioButton(sheet);
  QRadioButton* symbols[] = {CruiseCircleRadioButton, CruiseTrianRadioButton, CruiseSquareRadioButton,
                             CruiseDiamRadioButton};
  // Symbols and the "for all"/"for selected" pair share a parent but not their exclusivity.
  auto* symbolGroup = new QButtonGroup(sheet);
  for (int i = 0; i < 4; ++i) {
    symbolGroup->addButton(symbols[i], i);
    symbols[i]->setIconSize(QSize(15, 15));
    look->addWidget(symbols[i], 1, i);
  }
  CruiseCircleRadioButton->setChecked(true);
  CruiseColorBox = new QComboBox(sheet);
  look->addWidget(CruiseColorBox, 2, 0, 1, 4);
  CruiseRazmerLabel = new QLabel(sheet);
  CruiseRazmerEdit = UpDown(1, 9, 3, sheet);
  look->addWidget(CruiseRazmerLabel, 3, 0, 1, 2);
  look->addWidget(CruiseRazmerEdit, 3, 2, 1, 2);
  SeparateCruCheckBox = new QCheckBox(sheet);
  DrawSpeedCheckBox = new QCheckBox(sheet);
  look->addWidget(SeparateCruCheckBox, 4, 0, 1, 4);
  look->addWidget(DrawSpeedCheckBox, 5, 0, 1, 4);
  DistRadioGroup = new TRadioGroup(2, sheet);
  look->addWidget(DistRadioGroup, 6, 0, 1, 4);
  look->setRowStretch(7, 1);
  layout->addLayout(look, 1, 0);

  auto* bounds = new QGridLayout;
  Label10 = new QLabel(sheet);
  bounds->addWidget(Label10, 0, 0, 1, 2);
  SchemeMaxLatEdit = ShortEdit(sheet, 70);
  SchemeMinLatEdit = ShortEdit(sheet, 70);
  SchemeMinLongEdit = ShortEdit(sheet, 70);
  SchemeMaxLongEdit = ShortEdit(sheet, 70);
  QLineEdit* boundEdits[] = {SchemeMaxLatEdit, SchemeMinLatEdit, SchemeMinLongEdit, SchemeMaxLongEdit};
  for (int i = 0; i < 4; ++i) {
    auto* label = new QLabel(sheet);
    label->setObjectName(QString("SchemeLimitLabel%1").arg(i));
    bounds->addWidget(label, i + 1, 0);
    bounds->addWidget(boundEdits[i], i + 1, 1);
  }
  auto* zoom = new QHBoxLayout;
  ZoomOutButton = new QToolButton(sheet);
  ZoomOutButton->setText("<  >");
  ZoomInButton = new QToolButton(sheet);
  ZoomInButton->setText(">  <");
  zoom->addWidget(ZoomOutButton);
  zoom->addWidget(ZoomInButton);
  zoom->addStretch();
  bounds->addLayout(zoom, 5, 0, 1, 2);
  bounds->setRowStretch(6, 1);
  layout->addLayout(bounds, 1, 1);

  auto* labels = new QVBoxLayout;
  Label12 = new QLabel(sheet);
  StaNameSelectedCheckBox = new QCheckBox(sheet);
  labels->addWidget(Label12);
  labels->addWidget(StaNameSelectedCheckBox);
  NumberRadioGroup = new TRadioGroup(5, sheet);
  NumberRadioGroup->SetItemIndex(0);
  labels->addWidget(NumberRadioGroup);
  AllNumberRadioButton = new QRadioButton(sheet);
  SelNumberRadioButton = new QRadioButton(sheet);
  auto* numberTarget = new QButtonGroup(sheet);
  numberTarget->addButton(AllNumberRadioButton);
  numberTarget->addButton(SelNumberRadioButton);
  AllNumberRadioButton->setChecked(true);
  labels->addWidget(AllNumberRadioButton);
  labels->addWidget(SelNumberRadioButton);
  FontButton = new QPushButton(sheet);
  labels->addWidget(FontButton);
  labels->addStretch();
  layout->addLayout(labels, 1, 2);
  return sheet;
}

}  // namespace zarnik
