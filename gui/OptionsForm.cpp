/*
 * Runs the settings dialog. The constructor builds four tabbed pages, with the data page nesting a
 * stations sheet and a data-file sheet, then fills the colour box and wires every control through
 * ConnectHandlers. Each showing runs FormActivate, which copies TZarnikContext's ProgramState,
 * SurferState and Cruises into the controls. The three data-set lists keep the same row order as
 * context_.Cruises, so a list row k is used directly as an index into Cruises. Spacing edits go
 * through the model's converters, and ApplySpacing writes their results back. Every closing passes
 * through done, which then calls the UpdateCastSet link when one is given.
 */
#include "gui/OptionsForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "common/NumberFormat.h"
#include "common/UserInterfacePort.h"
#include "gui/DialogButtons.h"
#include "gui/FileDialogs.h"
#include "gui/InterMethodForm.h"
#include "gui/RadioGroup.h"
#include "gui/RealUpDown.h"
#include "gui/SchemeDrawing.h"
#include "gui/SchemeForm.h"
#include "model/CastSetLoader.h"
#include "model/OptionsLogic.h"
#include "model/ZarnikContext.h"
#include "stationmap/SchemeView.h"
#include "surfer/DataExtents.h"

namespace zarnik {

namespace {

// Text and Number are the two conversions the dialog uses to put model strings and doubles into Qt
// controls; every double shown passes through FormatGeneral, so all edits use the same formatting.
QString Text(const std::string& text) { return QString::fromStdString(text); }
QString Number(double value) { return Text(FormatGeneral(value)); }

// Pairs a colour with the name the colour box shows for it; the name is shown exactly as written.
struct TNamedColor {
  TColor Color;
  const char* Name;
};
// The sixteen entries the constructor adds to CruiseColorBox, in this order. Each item's data is
// the colour as uint, which SchemeListBoxClick searches with findData.
constexpr TNamedColor kStandardColors[] = {
    {clBlack, "clBlack"},   {clMaroon, "clMaroon"}, {clGreen, "clGreen"},     {clOlive, "clOlive"},
    {clNavy, "clNavy"},     {clPurple, "clPurple"}, {clTeal, "clTeal"},       {clGray, "clGray"},
    {clSilver, "clSilver"}, {clRed, "clRed"},       {clLime, "clLime"},       {clYellow, "clYellow"},
    {clBlue, "clBlue"},     {clFuchsia, "clFuchsia"}, {clAqua, "clAqua"},     {clWhite, "clWhite"},
};

// Makes a 14 by 14 icon filled with the colour and outlined in black; drawRect(0, 0, 13, 13) with
// the default one-pixel pen covers pixels 0 to 13, so the outline lies on the pixmap's edge.
QIcon ColorSwatch(TColor color) {
  QPixmap pixmap(14, 14);
  pixmap.fill(SchemeColor(color));
  QPainter painter(&pixmap);
  painter.setPen(Qt::black);
  painter.drawRect(0, 0, 13, 13);
  return QIcon(pixmap);
}

// The station symbols as the map draws them, 15 pixels high, filled in `color`.
QIcon SymbolGlyph(TStationsView view, TColor color) {
  // Starts transparent so that only the symbol's shape shows on the radio button.
  QPixmap pixmap(15, 15);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // White is outlined in black so a white symbol still has a visible edge; every other colour is
  // outlined in itself.
  painter.setPen(QPen(color == clWhite ? QColor(Qt::black) : SchemeColor(color), 1));
  painter.setBrush(SchemeColor(color));
  QPolygonF shape;
  // Each shape fits the 15 pixel square, and half-pixel coordinates place the one-pixel
  // antialiased edges on pixel centres. A view outside these four cases draws nothing and returns
  // an empty icon.
  switch (view) {
    case svCircle:
      painter.drawEllipse(QRectF(1.5, 1.5, 12, 12));
      break;
    case svTriangle:
      shape << QPointF(7.5, 1.5) << QPointF(13.5, 13) << QPointF(1.5, 13);
      painter.drawPolygon(shape);
      break;
    case svSquare:
      painter.drawRect(QRectF(2.5, 2.5, 10, 10));
      break;
    case svDiamond:
      shape << QPointF(7.5, 0.5) << QPointF(14.5, 7.5) << QPointF(7.5, 14.5) << QPointF(0.5, 7.5);
      painter.drawPolygon(shape);
      break;
  }
  return QIcon(pixmap);
}

}  // namespace

// Copies the edit's palette so other roles keep their values and only the Text role changes; the
// edit stays editable in both states.
void SetAutomaticType(QLineEdit* edit, bool automatic) {
  QPalette palette = edit->palette();
  palette.setColor(QPalette::Text, automatic ? QColor(0xC0, 0xC0, 0xC0) : QColor(Qt::black));
  edit->setPalette(palette);
}

// Order matters here: the Create*Sheet calls build the controls that ConnectHandlers, SetTexts and
// SetSymbolIcons use, so those three run last. Tab captions are added empty here, for SetTexts to
// fill.
TOptionsForm::TOptionsForm(TZarnikContext& context, UserInterfacePort& port, TOptionsFormLinks links, QWidget* parent)
    : QDialog(parent), context_(context), port_(port), links_(std::move(links)) {
  setObjectName("OptionsForm");
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  OptionsPageControl = new QTabWidget(this);
  layout->addWidget(OptionsPageControl);

  DataTabSheet = new QWidget;
  auto* data = new QVBoxLayout(DataTabSheet);
  DataPageControl = new QTabWidget(DataTabSheet);
  DataPageControl->setTabPosition(QTabWidget::South);
  StationsTabSheet = CreateStationsSheet();
  DataFileTabSheet = CreateDataFileSheet();
  DataPageControl->addTab(StationsTabSheet, QString());
  DataPageControl->addTab(DataFileTabSheet, QString());
  data->addWidget(DataPageControl);
  CalcTabSheet = CreateCalcSheet();
  SurferTabSheet = CreateSurferSheet();
  SchemeTabSheet = CreateSchemeSheet();
  OptionsPageControl->addTab(DataTabSheet, QString());
  OptionsPageControl->addTab(CalcTabSheet, QString());
  OptionsPageControl->addTab(SurferTabSheet, QString());
  OptionsPageControl->addTab(SchemeTabSheet, QString());

  // Adds the standard colours once CreateSchemeSheet has made CruiseColorBox; colours that
  // SchemeListBoxClick adds later are appended after these sixteen.
  for (const TNamedColor& named : kStandardColors)
    CruiseColorBox->addItem(ColorSwatch(named.Color), named.Name, QVariant::fromValue<uint>(named.Color));

  // ApplyButton is null until ApplyCloseButtons fills it, so setDefault must follow this call.
  layout->addLayout(ApplyCloseButtons(*this, this, ApplyButton, CancelButton));
  ApplyButton->setDefault(true);

  // Created once with this dialog as parent, and reused by every InterMethodButtonClick.
  interMethodForm_ = new TInterMethodForm(context_, port_, this);
  ConnectHandlers();
  SetTexts();
  SetSymbolIcons();
}

TOptionsForm::~TOptionsForm() = default;

// The link lets the caller take over modal showing; without it, the dialog's own exec loop runs.
int TOptionsForm::ExecModal(QDialog& dialog) { return links_.ExecModal ? links_.ExecModal(dialog) : dialog.exec(); }

// An injected FileDialogs takes precedence. Otherwise a QtFileDialogs is created on first use and
// kept in ownDialogs_ for the rest of the dialog's life.
FileDialogs& TOptionsForm::Dialogs() {
  if (links_.Dialogs) return *links_.Dialogs;
  if (!ownDialogs_) ownDialogs_ = std::make_unique<QtFileDialogs>(this);
  return *ownDialogs_;
}

// Called once, from the constructor; a second call would connect every handler again, and each
// click would then run its handler twice.
void TOptionsForm::ConnectHandlers() {
  connect(ApplyButton, &QPushButton::clicked, this, [this] { ApplyButtonClick(); });
  connect(CruiseListBox1, &QListWidget::itemClicked, this, [this] { CruiseListBox1Click(); });
  connect(CruiseListBox2, &QListWidget::itemClicked, this, [this] { CruiseListBox2Click(); });
  connect(SchemeListBox, &QListWidget::itemClicked, this, [this] { SchemeListBoxClick(); });
  connect(DelCruiseButton, &QPushButton::clicked, this, [this] { DelCruiseButtonClick(); });
  connect(CruiseColorBox, &QComboBox::activated, this, [this] { CruiseColorBoxClick(); });
  // Both number radio buttons run one handler, which reads AllNumberRadioButton's state to tell
  // which of the two is now checked.
  connect(AllNumberRadioButton, &QRadioButton::clicked, this, [this] { AllNumberRadioButtonClick(); });
  connect(SelNumberRadioButton, &QRadioButton::clicked, this, [this] { AllNumberRadioButtonClick(); });
  connect(FontButton, &QPushButton::clicked, this, [this] { FontButtonClick(); });
  connect(ZoomOutButton, &QToolButton::clicked, this, [this] { ZoomOutButtonClick(); });
  connect(ZoomInButton, &QToolButton::clicked, this, [this] { ZoomInButtonClick(); });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
  connect(InterMethodButton, &QPushButton::clicked, this, [this] { InterMethodButtonClick(); });
  // Unlike most controls, this box writes straight into ProgramState on each click instead of
  // waiting for Apply.
  connect(QCKelvoCheckBox, &QCheckBox::clicked, this,
          [this](bool checked) { context_.ProgramState.FBlankQCOnly = checked; });
  // Only entering the Surfer page needs work, namely recomputing the data extents; switching to
  // any other page does nothing.
  connect(OptionsPageControl, &QTabWidget::currentChanged, this, [this] {
    if (OptionsPageControl->currentWidget() == SurferTabSheet) SurferTabSheetEnter();
  });
  // The new row gets empty items in both columns so the cells exist to edit and to read back
  // later; editing starts on the name cell.
  connect(AddRowButton, &QToolButton::clicked, this, [this] {
    const int row = AddParamValueListEditor->rowCount();
    AddParamValueListEditor->insertRow(row);
    AddParamValueListEditor->setItem(row, 0, new QTableWidgetItem);
    AddParamValueListEditor->setItem(row, 1, new QTableWidgetItem);
    AddParamValueListEditor->editItem(AddParamValueListEditor->item(row, 0));
  });
  // currentRow is -1 when no row is current, and then nothing is removed.
  connect(DeleteRowButton, &QToolButton::clicked, this, [this] {
    const int row = AddParamValueListEditor->currentRow();
    if (row >= 0) AddParamValueListEditor->removeRow(row);
  });

  // The automatic boxes give their edits silver type when checked, black when clear.
  connect(XAutoMapCheckBox, &QCheckBox::toggled, this, [this] { SetSurferEditColors(); });
  connect(YAutoMapCheckBox, &QCheckBox::toggled, this, [this] { SetSurferEditColors(); });
  connect(XAutoSectCheckBox, &QCheckBox::toggled, this, [this] { SetSurferEditColors(); });
  connect(ZAutoSectCheckBox, &QCheckBox::toggled, this, [this] { SetSurferEditColors(); });
  connect(MapAutoBorderCheckBox, &QCheckBox::toggled, this, [this] { SetSurferEditColors(); });
  connect(BlankCheckBox, &QCheckBox::toggled, this, [this] { SetSurferEditColors(); });

  // Spacing converters, on every change the user types.
  connect(XDistDegreeMapEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
    // X spacing passes MapCosine to the converter and Y passes 1, because a degree of longitude
    // shrinks with latitude while a degree of latitude does not. The map groups have no node edit,
    // hence the null nodes argument.
    ApplySpacing(MapDegreesTyped(text.toStdString(), MapCosine()), XAutoMapCheckBox, nullptr, XDistDegreeMapEdit,
                 XDistMileMapEdit);
  });
  connect(XDistMileMapEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
    ApplySpacing(MapMilesTyped(text.toStdString(), MapCosine()), XAutoMapCheckBox, nullptr, XDistDegreeMapEdit,
                 XDistMileMapEdit);
  });
  connect(YDistDegreeMapEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
    ApplySpacing(MapDegreesTyped(text.toStdString(), 1), YAutoMapCheckBox, nullptr, YDistDegreeMapEdit,
                 YDistMileMapEdit);
  });
  connect(YDistMileMapEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
    ApplySpacing(MapMilesTyped(text.toStdString(), 1), YAutoMapCheckBox, nullptr, YDistDegreeMapEdit,
                 YDistMileMapEdit);
  });
  connect(XGridSectEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
    // Section X has three linked edits (node count, degrees and miles). Each keystroke recomputes
    // the span from ProgramState, so conversions follow the extents current at that moment.
    ApplySpacing(SectionNodesTyped(text.toStdString(), SectionSpanOf(context_.ProgramState, MapCosine())),
                 XAutoSectCheckBox, XGridSectEdit, XDistDegreeSectEdit, XDistMileSectEdit);
  });
  connect(XDistDegreeSectEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
    ApplySpacing(SectionDegreesTyped(text.toStdString(), SectionSpanOf(context_.ProgramState, MapCosine())),
                 XAutoSectCheckBox, XGridSectEdit, XDistDegreeSectEdit, XDistMileSectEdit);
  });
  connect(XDistMileSectEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
    ApplySpacing(SectionMilesTyped(text.toStdString(), SectionSpanOf(context_.ProgramState, MapCosine())),
                 XAutoSectCheckBox, XGridSectEdit, XDistDegreeSectEdit, XDistMileSectEdit);
  });
  connect(ZDistSectEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
    // Depth spacing has only a single edit, with no node or miles counterpart.
    ApplySpacing(SectionZTyped(text.toStdString()), ZAutoSectCheckBox, nullptr, ZDistSectEdit, nullptr);
  });
  for (QLineEdit* edit : {SurferMaxLatEdit, SurferMinLatEdit, SurferMinLongEdit, SurferMaxLongEdit})
    connect(edit, &QLineEdit::textEdited, this, [this] {
      // Typing any Surfer border turns the automatic border off so the typed value is used, then
      // recolours the edits to show manual values.
      MapAutoBorderCheckBox->setChecked(false);
      SetSurferEditColors();
    });
  for (QLineEdit* edit : {SchemeMaxLatEdit, SchemeMinLatEdit, SchemeMinLongEdit, SchemeMaxLongEdit})
    connect(edit, &QLineEdit::textEdited, this, [this] { context_.ProgramState.FSchemeBoundsEdited = true; });
}

// Fills the controls before Qt shows the dialog, so the first paint already shows current values.
void TOptionsForm::showEvent(QShowEvent* event) {
  FormActivate();
  QDialog::showEvent(event);
}

// QDialog::done hides the dialog first, so UpdateCastSet runs after the window has closed, both
// for Apply and for Close.
void TOptionsForm::done(int result) {
  // Every closing, by Apply or by Close, shows the data sets as the settings now describe them.
  QDialog::done(result);
  if (links_.UpdateCastSet) links_.UpdateCastSet();
}

// Only picks the page; the caller still has to show the dialog.
void TOptionsForm::ShowStationsMapPage() { OptionsPageControl->setCurrentWidget(SchemeTabSheet); }

void TOptionsForm::RefillListsIfStale() {
  // The opening commands keep the lists; archive selections and tests may fill Cruises alone.
  const int count = static_cast<int>(context_.Cruises.size());
  // Matching counts are the only test of staleness: lists with the right number of rows but other
  // names are kept. For example, with 3 cruises and 3 rows in both CruiseListBox1 and
  // SchemeListBox, nothing changes. CruiseListBox2 is not counted.
  if (CruiseListBox1->count() == count && SchemeListBox->count() == count) return;
  // All three lists are rebuilt in Cruises order, so row k in each names Cruises[k]. StationsName
  // is shown when present, and CruiseName otherwise.
  for (QListWidget* list : {CruiseListBox1, CruiseListBox2, SchemeListBox}) {
    list->clear();
    for (const TCruiseItem& cruise : context_.Cruises)
      list->addItem(Text(cruise.StationsName.empty() ? cruise.CruiseName() : cruise.StationsName));
  }
}

// With fresh false the name is appended, so the lists keep the order in which data sets were
// opened; that order has to match Cruises for row indexes to stay valid.
void TOptionsForm::DataSetListChanged(const std::string& fileName, bool fresh) {
  for (QListWidget* list : {CruiseListBox1, CruiseListBox2, SchemeListBox}) {
    if (fresh) list->clear();
    list->addItem(Text(fileName));
  }
}

void TOptionsForm::FormActivate() {
  // SetTexts runs on every opening, so a language change made since the last opening is shown.
  SetTexts();
  RefillListsIfStale();
  const TSurferState& surfer = context_.SurferState;
  TProgramState& state = context_.ProgramState;

  DirNameEdit->setText(Text(surfer.DirName));
  // The check boxes mean automatic, so each one shows the negation of the stored Manual flag.
  XAutoMapCheckBox->setChecked(!surfer.XGridManualMap);
  YAutoMapCheckBox->setChecked(!surfer.YGridManualMap);
  XAutoSectCheckBox->setChecked(!surfer.XGridManualSect);
  ZAutoSectCheckBox->setChecked(!surfer.ZGridManualSect);
  MapAutoBorderCheckBox->setChecked(!surfer.MapBorderManual);
  // Manual spacing shows its stored value and automatic spacing leaves the edit empty; the miles
  // edits are not filled here.
  XDistDegreeMapEdit->setText(surfer.XGridManualMap ? Number(surfer.XDistDegreeMap) : QString());
  YDistDegreeMapEdit->setText(surfer.YGridManualMap ? Number(surfer.YDistDegreeMap) : QString());
  XGridSectEdit->setText(surfer.XGridManualSect ? Text(FormatInteger(surfer.XGridSect)) : QString());
  ZDistSectEdit->setText(surfer.ZGridManualSect ? Number(surfer.ZDistSect) : QString());
  SurferMinLatEdit->setText(Number(surfer.MinLat));
  SurferMaxLatEdit->setText(Number(surfer.MaxLat));
  SurferMinLongEdit->setText(Number(surfer.MinLong));
  SurferMaxLongEdit->setText(Number(surfer.MaxLong));
  // A checked BlankCheckBox means no user blanking file, the inverse of UserBlankFile.
  BlankCheckBox->setChecked(!surfer.UserBlankFile);
  // Called explicitly because setChecked emits toggled only when the state actually changes; an
  // unchanged box would otherwise leave stale colours.
  SetSurferEditColors();

  // Without a linked map, the scheme bound edits keep whatever they held last.
  if (links_.Scheme)
    WriteSchemeBounds(links_.Scheme->MinLat(), links_.Scheme->MaxLat(), links_.Scheme->MinLon(),
                      links_.Scheme->MaxLon());
  DrawSpeedCheckBox->setChecked(state.DrawSpeed);
  StaNameSelectedCheckBox->setChecked(state.FNumbersMarkedOnly);
  // "For selected" writes the shown placement onto the current station, which may have
  // changed since the dialog was last shown (a click on the map, stepping in any window):
  // the dialog shows that station's own placement, not the one of the station before.
  if (SelNumberRadioButton->isChecked()) AllNumberRadioButtonClick();
  // Index 0 means kilometres; every other distance type shows as index 1.
  DistRadioGroup->SetItemIndex(state.DistType == dtKm ? 0 : 1);
  // The box means separate cruises, so it shows the inverse of FCruisesMerged.
  SeparateCruCheckBox->setChecked(!state.FCruisesMerged);

  InterStepEdit->setValue(state.InterStep);
  SmoothPointEdit->setValue(state.SmoothPoints);

  // The grid starts with the first data set's extra variables; a click in CruiseListBox2 replaces
  // them with those of the clicked set.
  if (!context_.Cruises.empty()) FillAddParamGrid(0);

  if (SchemeListBox->count() > 0) SchemeListBox->setCurrentRow(0);
  // Only for directory data are the data-page lists moved to their first row and the stations
  // fields refreshed; the T and S boxes are then taken from CruiseListBox2's selected set.
  if (state.FDataSource == dsDirectory) {
    if (CruiseListBox1->count() > 0) CruiseListBox1->setCurrentRow(0);
    if (CruiseListBox2->count() > 0) CruiseListBox2->setCurrentRow(0);
    CruiseListBox1Click();
    const int k = CruiseListBox2->currentRow();
    if (k >= 0 && k < static_cast<int>(context_.Cruises.size())) {
      TDataCheckBox->setChecked(context_.Cruises[static_cast<size_t>(k)].TDisabled);
      SDataCheckBox->setChecked(context_.Cruises[static_cast<size_t>(k)].SDisabled);
    }
  }
  // Cleared on each opening so that only edits made during this showing count; typing a bound or
  // zooming sets it again.
  state.FSchemeBoundsEdited = false;
  const auto kind = state.FDataSource;
  // Archive and bank sources hide the data page's inner tabs and open on the station-map page.
  if (kind == dsArchive || kind == dsPersonalBank || kind == dsInstituteBank || kind == dsTimeSeriesBank) {
    DataPageControl->hide();
    OptionsPageControl->setCurrentWidget(SchemeTabSheet);
  }
  QCKelvoCheckBox->setVisible(kind == dsPersonalBank);
  // Refreshes the symbol, colour and size controls for SchemeListBox's current row, which is row 0
  // as set above.
  if (!context_.Cruises.empty()) SchemeListBoxClick();
  // Reopening on the Surfer page enters it as switching to it does.
  if (OptionsPageControl->currentWidget() == SurferTabSheet) SurferTabSheetEnter();
}

void TOptionsForm::ClearAddParamGrid() { AddParamValueListEditor->setRowCount(0); }

// Clears the grid first, so an out-of-range index leaves it empty. Column 0 holds the variable
// name and column 1 its column number.
void TOptionsForm::FillAddParamGrid(int dataSet) {
  AddParamValueListEditor->setRowCount(0);
  if (dataSet < 0 || dataSet >= static_cast<int>(context_.Cruises.size())) return;
  for (const TAddDataItem& item : context_.Cruises[static_cast<size_t>(dataSet)].FAddData) {
    const int row = AddParamValueListEditor->rowCount();
    AddParamValueListEditor->insertRow(row);
    AddParamValueListEditor->setItem(row, 0, new QTableWidgetItem(Text(item.Name)));
    AddParamValueListEditor->setItem(row, 1, new QTableWidgetItem(Text(FormatInteger(item.Column))));
  }
}

void TOptionsForm::CruiseListBox1Click() {
  const int k = CruiseListBox1->currentRow();
  // With no data sets, or no valid row (k is -1 when nothing is selected), the fields show
  // DefaultCruise instead of a data set.
  const TCruiseItem& item = context_.Cruises.empty()                                     ? context_.DefaultCruise
                            : k >= 0 && k < static_cast<int>(context_.Cruises.size()) ? context_.Cruises[size_t(k)]
                                                                                       : context_.DefaultCruise;
  DataExtEdit->setText(Text(item.DataExt));
  CoordRadioGroup->SetItemIndex(item.CoordView);
  DateRadioGroup->SetItemIndex(item.DateView);
  StationsDepthCheckBox->setChecked(item.StationsDepth);
  ZondDepthCheckBox->setChecked(item.ZondDepth);
  ZondDisabledCheckBox->setChecked(item.ZondDisabled);
  FirstZondDataNameCheckBox->setChecked(item.FirstZondDataName);
}

void TOptionsForm::CruiseListBox2Click() {
  const int k = CruiseListBox2->currentRow();
  // Without a valid row the edits keep what they held.
  if (k < 0 || k >= static_cast<int>(context_.Cruises.size())) return;
  const TCruiseItem& item = context_.Cruises[static_cast<size_t>(k)];
  ZDataEdit->setValue(item.ZColumn);
  TDataEdit->setValue(item.TColumn);
  SDataEdit->setValue(item.SColumn);
  NRowOmittedEdit->setValue(item.NRowOmitted);
  AbsenceCodeEdit->setText(Text(FormatInteger(item.AbsenceCode)));
  TDataCheckBox->setChecked(item.TDisabled);
  SDataCheckBox->setChecked(item.SDisabled);
  FillAddParamGrid(k);
}

void TOptionsForm::SchemeListBoxClick() {
  const int k = SchemeListBox->currentRow();
  if (k < 0 || k >= static_cast<int>(context_.Cruises.size())) return;
  const TCruiseItem& item = context_.Cruises[static_cast<size_t>(k)];
  QRadioButton* symbols[] = {CruiseCircleRadioButton, CruiseTrianRadioButton, CruiseSquareRadioButton,
                             CruiseDiamRadioButton};
  // Masking with 3 keeps the index inside the four-entry array, whose order is circle, triangle,
  // square, diamond; for example, 6 & 3 = 2 picks the square button.
  symbols[item.StationsView & 3]->setChecked(true);
  int index = CruiseColorBox->findData(QVariant::fromValue<uint>(item.StationsColor));
  if (index < 0) {
    // A colour outside the standard list is shown by its value.
    CruiseColorBox->addItem(ColorSwatch(item.StationsColor),
                            QString("$%1").arg(item.StationsColor, 8, 16, QChar('0')).toUpper(),
                            QVariant::fromValue<uint>(item.StationsColor));
    index = CruiseColorBox->count() - 1;
  }
  CruiseColorBox->setCurrentIndex(index);
  CruiseRazmerEdit->setValue(item.CastRazmer);
  // Redraws the four symbol icons in the newly selected colour.
  CruiseColorBoxClick();
}

void TOptionsForm::CruiseColorBoxClick() { SetSymbolIcons(); }

void TOptionsForm::SetSymbolIcons() {
  // The data is invalid when there is no current item; the icons are then drawn in black.
  const TColor color = CruiseColorBox->currentData().isValid() ? CruiseColorBox->currentData().toUInt() : clBlack;
  CruiseCircleRadioButton->setIcon(SymbolGlyph(svCircle, color));
  CruiseTrianRadioButton->setIcon(SymbolGlyph(svTriangle, color));
  CruiseSquareRadioButton->setIcon(SymbolGlyph(svSquare, color));
  CruiseDiamRadioButton->setIcon(SymbolGlyph(svDiamond, color));
}

TStationsView TOptionsForm::CheckedSymbol() const {
  if (CruiseTrianRadioButton->isChecked()) return svTriangle;
  if (CruiseSquareRadioButton->isChecked()) return svSquare;
  if (CruiseDiamRadioButton->isChecked()) return svDiamond;
  // Circle is the fallback whenever none of the other three is checked, including when no button
  // is checked at all.
  return svCircle;
}

void TOptionsForm::AllNumberRadioButtonClick() {
  // When NumberShowShown returns nothing, the radio group is left as it is.
  if (const auto shown = NumberShowShown(context_, AllNumberRadioButton->isChecked()))
    NumberRadioGroup->SetItemIndex(*shown);
}

void TOptionsForm::DelCruiseButtonClick() {
  const int k = CruiseListBox1->currentRow();
  // The model decides and deletes first. Only on success is row k taken from all three lists,
  // keeping them aligned with Cruises; takeItem hands the item back to the caller, hence the
  // delete.
  if (!DeleteDataSet(context_, k)) return;
  for (QListWidget* list : {CruiseListBox1, CruiseListBox2, SchemeListBox}) delete list->takeItem(k);
  // When data is loaded, the cast set is rebuilt without the removed data set.
  if (context_.ProgramState.FDataLoaded) LoadCastSet(context_);
}

void TOptionsForm::FontButtonClick() {
  // Arial 8 is the starting font when no label font has been set.
  QFont initial("Arial", 8);
  if (const auto& spec = context_.ProgramState.FLabelFont) {
    initial = QFont(Text(spec->Name), spec->Size);
    initial.setBold(spec->Bold);
    initial.setItalic(spec->Italic);
    initial.setUnderline(spec->Underline);
    initial.setStrikeOut(spec->StrikeOut);
  }
  std::optional<QFont> answer;
  if (links_.AskFont) {
    answer = links_.AskFont(initial);
  } else {
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, this);
    if (ok) answer = font;
  }
  if (!answer) return;
  const QFont& chosen = *answer;
  // A new spec starts from TFontSpec's defaults; an existing one keeps any fields not overwritten
  // below.
  TFontSpec spec = context_.ProgramState.FLabelFont.value_or(TFontSpec{});
  spec.Name = chosen.family().toStdString();
  // pointSize is -1 for a font sized in pixels, and then the previous size is kept.
  spec.Size = chosen.pointSize() > 0 ? chosen.pointSize() : spec.Size;
  spec.Bold = chosen.bold();
  spec.Italic = chosen.italic();
  spec.Underline = chosen.underline();
  spec.StrikeOut = chosen.strikeOut();
  context_.ProgramState.FLabelFont = spec;
}

// Returns 0 when no map is linked, so the converters then receive a cosine of zero.
double TOptionsForm::MapCosine() const { return links_.Scheme ? links_.Scheme->CosMidLat() : 0; }

// Parses the four edits in order and stops at the first bad one: it reports that field by name and
// text, moves focus to it and returns false. Values parsed before it are already written to their
// outputs.
bool TOptionsForm::ReadSchemeBounds(double& minLat, double& maxLat, double& minLon, double& maxLon) {
  struct Field {
    QLineEdit* edit;
    const char* ru;
    const char* en;
    double* value;
  };
  const Field fields[] = {{SchemeMinLatEdit, "Мин. широта", "Min latitude", &minLat},
                          {SchemeMaxLatEdit, "Макс. широта", "Max latitude", &maxLat},
                          {SchemeMinLongEdit, "Мин. долгота", "Min longitude", &minLon},
                          {SchemeMaxLongEdit, "Макс. долгота", "Max longitude", &maxLon}};
  for (const Field& field : fields) {
    const auto value = ParseDouble(field.edit->text().toStdString());
    if (!value) {
      ShowFieldError({field.ru, field.en, field.edit->text().toStdString()});
      field.edit->setFocus();
      return false;
    }
    *field.value = *value;
  }
  return true;
}

void TOptionsForm::WriteSchemeBounds(double minLat, double maxLat, double minLon, double maxLon) {
  SchemeMinLatEdit->setText(Number(minLat));
  SchemeMaxLatEdit->setText(Number(maxLat));
  SchemeMinLongEdit->setText(Number(minLon));
  SchemeMaxLongEdit->setText(Number(maxLon));
}

void TOptionsForm::ZoomOutButtonClick() {
  TLimits limits;
  if (!ReadSchemeBounds(limits.MinLat, limits.MaxLat, limits.MinLon, limits.MaxLon)) return;
  // Without a map, the view is taken as 1 by 1 pixel.
  const int width = links_.Scheme ? links_.Scheme->View().Width : 1;
  const int height = links_.Scheme ? links_.Scheme->View().Height : 1;
  const TLimits wide = WidenLimits(limits, width, height);
  WriteSchemeBounds(wide.MinLat, wide.MaxLat, wide.MinLon, wide.MaxLon);
  context_.ProgramState.FSchemeBoundsEdited = true;
}

void TOptionsForm::ZoomInButtonClick() {
  TLimits limits;
  if (!ReadSchemeBounds(limits.MinLat, limits.MaxLat, limits.MinLon, limits.MaxLon)) return;
  const int width = links_.Scheme ? links_.Scheme->View().Width : 1;
  const int height = links_.Scheme ? links_.Scheme->View().Height : 1;
  const auto narrow = NarrowLimits(limits, width, height);
  // NarrowLimits can refuse, and then the edits and the edited flag stay unchanged.
  if (!narrow) return;
  WriteSchemeBounds(narrow->MinLat, narrow->MaxLat, narrow->MinLon, narrow->MaxLon);
  context_.ProgramState.FSchemeBoundsEdited = true;
}

void TOptionsForm::SpeedButton1Click() {
  const std::string directory = Dialogs().AskDirectory(std::string(), DirNameEdit->text().toStdString());
  // An empty answer means cancelled, and the edit keeps its previous path.
  if (!directory.empty()) DirNameEdit->setText(Text(directory));
}

void TOptionsForm::SpeedButton2Click() {
  // Only the first filter is offered, as the blanking file must be a BLN file.
  const std::string file = Dialogs().AskOpenFile(context_.Text("Файл бланкования", "Blank file"),
                                                 "BLN files (*.bln)", BlankFileNameEdit->text().toStdString());
  if (file.empty()) return;
  BlankFileNameEdit->setText(Text(file));
  // A chosen file means a user blanking file, so the automatic blanking box is cleared.
  BlankCheckBox->setChecked(false);
}

// The result of the method dialog is not used here.
void TOptionsForm::InterMethodButtonClick() { ExecModal(*interMethodForm_); }

void TOptionsForm::SurferTabSheetEnter() {
  // The section converters work on the extent and kind of the stations loaded now. Maps of
  // picked points read the extent from their file; when it cannot be read the last one stays.
  if (context_.CastSet.Casts.empty()) return;
  // Only the effect on context_ matters; the returned value range is discarded.
  TValueRange unused;
  ComputeDataExtents(context_, unused, MapCosine());
}

// Checked means automatic and silver. Each spacing group follows its own box, the four borders
// follow MapAutoBorderCheckBox, and the blank file follows BlankCheckBox.
void TOptionsForm::SetSurferEditColors() {
  const bool xMap = XAutoMapCheckBox->isChecked(), yMap = YAutoMapCheckBox->isChecked();
  const bool xSect = XAutoSectCheckBox->isChecked(), zSect = ZAutoSectCheckBox->isChecked();
  for (QLineEdit* edit : {XDistDegreeMapEdit, XDistMileMapEdit}) SetAutomaticType(edit, xMap);
  for (QLineEdit* edit : {YDistDegreeMapEdit, YDistMileMapEdit}) SetAutomaticType(edit, yMap);
  for (QLineEdit* edit : {XGridSectEdit, XDistDegreeSectEdit, XDistMileSectEdit}) SetAutomaticType(edit, xSect);
  SetAutomaticType(ZDistSectEdit, zSect);
  for (QLineEdit* edit : {SurferMaxLatEdit, SurferMinLatEdit, SurferMinLongEdit, SurferMaxLongEdit})
    SetAutomaticType(edit, MapAutoBorderCheckBox->isChecked());
  SetAutomaticType(BlankFileNameEdit, BlankCheckBox->isChecked());
}

void TOptionsForm::ApplySpacing(const TSpacingUpdate& update, QCheckBox* automatic, QLineEdit* nodes,
                                QLineEdit* degrees, QLineEdit* miles) {
  // Writes only the values the converter produced, and only into edits that exist; nodes or miles
  // are null for groups without them.
  if (update.Nodes && nodes) nodes->setText(Text(*update.Nodes));
  if (update.Degrees && degrees) degrees->setText(Text(*update.Degrees));
  if (update.Miles && miles) miles->setText(Text(*update.Miles));
  if (update.AutoChecked) {
    // The blocker keeps setChecked from emitting toggled, so the recolouring below happens once,
    // here, instead of through the toggled handler as well.
    const QSignalBlocker blocker(automatic);
    automatic->setChecked(*update.AutoChecked);
  }
  // Black forces this group's edits to the manual colour whatever its box shows; otherwise a
  // changed box recolours every group.
  if (update.Black) {
    for (QLineEdit* edit : {nodes, degrees, miles})
      if (edit) SetAutomaticType(edit, false);
  } else if (update.AutoChecked) {
    SetSurferEditColors();
  }
}

}  // namespace zarnik
