#include "BaseSelectForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "archive/ArchiveSession.h"
#include "archive/BankSession.h"
#include "archive/SelectionLogic.h"
#include "common/NumberFormat.h"
#include "model/ZarnikContext.h"

namespace zarnik {

namespace {
const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

// Catalogue positions of temperature and salinity.
constexpr int kTemperature = 0;
constexpr int kSalinity = 1;

QString Q(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

TBaseSelectForm::TBaseSelectForm(TZarnikContext& context, TArchiveSession& session, std::function<void()> load,
                                 QWidget* parent)
    : QDialog(parent), context_(context), archive_(&session), selection_(session.Selection), load_(std::move(load)) {
  Build();
}

TBaseSelectForm::TBaseSelectForm(TZarnikContext& context, TBankSession& session, std::function<void()> load,
                                 QWidget* parent)
    : QDialog(parent), context_(context), bank_(&session), selection_(session.Selection), load_(std::move(load)) {
  Build();
  // The banks have no name pattern query; their name page lists every cruise.
  WildCardEdit->setVisible(false);
  WildCardButton->setVisible(false);
  AllCruiseInfo->setVisible(true);
  if (context.ProgramState.FDataSource == dsTimeSeriesBank) SelectPageControl->setTabText(2, "Cruise by country");
}

void TBaseSelectForm::Build() {
  setObjectName("BaseSelectForm");
  setWindowTitle("Select data");
  TSelectionState& selection = selection_;
  selection.ParamFilterTS = InitialParamFilter(context_.ProgramState.FDataSource);
  selection.ParamFilter = selection.ParamFilterTS;

  SelectPageControl = new QTabWidget(this);
  SelectPageControl->setObjectName("SelectPageControl");

  auto* byName = new QWidget;
  byName->setObjectName("CruiseByNameTabSheet");
  auto* byNameLayout = new QVBoxLayout(byName);
  CruiseByNameCheckListBox = MakeList("CruiseByNameCheckListBox");
  WildCardEdit = new QLineEdit("*");
  WildCardEdit->setObjectName("WildCardEdit");
  WildCardButton = new QPushButton("Cruise name wildcard");
  WildCardButton->setObjectName("WildCardButton");
  AllCruisesByNameCheckBox = new QCheckBox("All cruises");
  AllCruisesByNameCheckBox->setObjectName("AllCruisesByNameCheckBox");
  auto* wildRow = new QHBoxLayout;
  wildRow->addWidget(WildCardEdit);
  wildRow->addWidget(WildCardButton);
  byNameLayout->addWidget(CruiseByNameCheckListBox);
  byNameLayout->addLayout(wildRow);
  byNameLayout->addWidget(AllCruisesByNameCheckBox);
  SelectPageControl->addTab(byName, "Cruise by name");

  YearCheckListBox = MakeList("YearCheckListBox");
  YearCheckListBox->setProperty("page", "CruiseChronoTabSheet");
  SelectPageControl->addTab(YearCheckListBox, "Cruise by year");
  ShipCheckListBox = MakeList("ShipCheckListBox");
  SelectPageControl->addTab(ShipCheckListBox, "Cruise by ship");

  auto* spaceTime = new QWidget;
  spaceTime->setObjectName("SpaceTimeTabSheet");
  auto* spaceLayout = new QGridLayout(spaceTime);
  auto* radioGroup = new QGroupBox("Space selection");
  radioGroup->setObjectName("SpaceSelectRadioGroup");
  auto* radioLayout = new QVBoxLayout(radioGroup);
  ByCoordinatesRadio = new QRadioButton("By coordinates");
  ByRegionRadio = new QRadioButton("By region list");
  ByCoordinatesRadio->setChecked(true);
  radioLayout->addWidget(ByCoordinatesRadio);
  radioLayout->addWidget(ByRegionRadio);
  CoordinatePanel = new QWidget;
  CoordinatePanel->setObjectName("CoordinatePanel");
  auto* coordinates = new QGridLayout(CoordinatePanel);
  LatToEdit = new QLineEdit;
  LatFromEdit = new QLineEdit;
  LongFromEdit = new QLineEdit;
  LongToEdit = new QLineEdit;
  LatToEdit->setObjectName("LatToEdit");
  LatFromEdit->setObjectName("LatFromEdit");
  LongFromEdit->setObjectName("LongFromEdit");
  LongToEdit->setObjectName("LongToEdit");
  coordinates->addWidget(new QLabel("N"), 0, 1);
  coordinates->addWidget(LatToEdit, 1, 1);
  coordinates->addWidget(new QLabel("W"), 2, 0);
  coordinates->addWidget(LongFromEdit, 3, 0);
  coordinates->addWidget(new QLabel("E"), 2, 2);
  coordinates->addWidget(LongToEdit, 3, 2);
  coordinates->addWidget(new QLabel("S"), 4, 1);
  coordinates->addWidget(LatFromEdit, 5, 1);
  coordinates->addWidget(new QLabel("To select area on map use Alt + Right Mouse Button"), 6, 0, 1, 3);
  RegionCheckListBox = MakeList("RegionCheckListBox");
  RegionCheckListBox->setVisible(false);
  YearFromMaskEdit = new QLineEdit("1900");
  YearToMaskEdit = new QLineEdit("1900");
  YearFromMaskEdit->setObjectName("YearFromMaskEdit");
  YearToMaskEdit->setObjectName("YearToMaskEdit");
  for (QLineEdit* edit : {YearFromMaskEdit, YearToMaskEdit}) edit->setInputMask("9999");
  MonthCheckListBox = MakeList("MonthCheckListBox");
  MonthAllCheckBox = new QCheckBox("All months");
  MonthAllCheckBox->setObjectName("MonthAllCheckBox");
  MonthAllCheckBox->setChecked(true);
  auto* years = new QHBoxLayout;
  years->addWidget(YearFromMaskEdit);
  years->addWidget(YearToMaskEdit);
  spaceLayout->addWidget(radioGroup, 0, 0);
  spaceLayout->addWidget(CoordinatePanel, 1, 0);
  spaceLayout->addWidget(RegionCheckListBox, 2, 0);
  spaceLayout->addLayout(years, 0, 1);
  spaceLayout->addWidget(MonthCheckListBox, 1, 1, 2, 1);
  spaceLayout->addWidget(MonthAllCheckBox, 3, 1);
  SelectPageControl->addTab(spaceTime, "Space-time ");

  ParamsCheckListBox = MakeList("ParamsCheckListBox");
  SelectPageControl->addTab(ParamsCheckListBox, "Parameters");

  SelectedPanel = new QWidget;
  SelectedPanel->setObjectName("SelectedPanel");
  auto* selectedLayout = new QVBoxLayout(SelectedPanel);
  SelectedCruiseCheckListBox = MakeList("SelectedCruiseCheckListBox");
  AllCruisesCheckBox = new QCheckBox("All cruises");
  AllCruisesCheckBox->setObjectName("AllCruisesCheckBox");
  selectedLayout->addWidget(new QLabel("Selected cruises"));
  selectedLayout->addWidget(SelectedCruiseCheckListBox);
  selectedLayout->addWidget(AllCruisesCheckBox);
  AllCruiseInfo = new QPushButton("All cruises info");
  AllCruiseInfo->setObjectName("AllCruiseInfo");
  AllCruiseInfo->setVisible(false);
  selectedLayout->addWidget(AllCruiseInfo);
  TreeRebuildButton = new QPushButton("Cruise list rebuild");
  TreeRebuildButton->setObjectName("TreeRebuildButton");
  TreeRebuildButton->setVisible(false);
  selectedLayout->addWidget(TreeRebuildButton);
  SelectedPanel->setVisible(false);

  InfoPanel = new QWidget;
  InfoPanel->setObjectName("InfoPanel");
  auto* infoLayout = new QVBoxLayout(InfoPanel);
  InfoRichEdit = new QTextEdit;
  InfoRichEdit->setObjectName("InfoRichEdit");
  InfoRichEdit->setReadOnly(true);
  QFont infoFont("Arial");
  infoFont.setPixelSize(13);
  infoFont.setBold(true);
  infoFont.setItalic(true);
  InfoRichEdit->setFont(infoFont);
  infoLayout->addWidget(new QLabel("Cruise info"));
  infoLayout->addWidget(InfoRichEdit);
  InfoPanel->setVisible(false);

  auto* bottom = new QWidget;
  bottom->setObjectName("Panel0");
  auto* bottomLayout = new QHBoxLayout(bottom);
  SeparateCruisesCheckBox = new QCheckBox("Separate cruises on map");
  SeparateCruisesCheckBox->setObjectName("SeparateCruisesCheckBox");
  Panel0 = new QLabel;
  ApplyButton = new QPushButton("Run query");
  ApplyButton->setObjectName("ApplyButton");
  ApplyButton->setDefault(true);
  bottomLayout->addWidget(SeparateCruisesCheckBox);
  bottomLayout->addWidget(Panel0, 1);
  bottomLayout->addWidget(ApplyButton);

  // With both side panels shown the pages must still show every tab.
  SelectPageControl->setMinimumWidth(SelectPageControl->tabBar()->sizeHint().width() + 8);
  auto* top = new QHBoxLayout;
  top->addWidget(SelectPageControl, 2);
  top->addWidget(InfoPanel, 1);
  top->addWidget(SelectedPanel, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(bottom);
  resize(900, 520);

  connect(SelectPageControl, &QTabWidget::currentChanged, this, [this](int page) {
    ReadEdits();
    SelectPageChange(selection_, static_cast<TSelectPage>(page));
    ShowState();
  });
  connect(WildCardButton, &QPushButton::clicked, this, [this] {
    selection_.WildCard = WildCardEdit->text().toStdString();
    if (archive_) ArchiveWildCardClick(archive_->Module, selection_);
    ShowState();
  });
  connect(ByCoordinatesRadio, &QRadioButton::toggled, this, [this](bool byCoordinates) {
    selection_.SpaceSelect = byCoordinates ? 0 : 1;
    CoordinatePanel->setVisible(byCoordinates);
    RegionCheckListBox->setVisible(!byCoordinates);
  });
  connect(MonthAllCheckBox, &QCheckBox::clicked, this, [this](bool all) {
    selection_.MonthAll = all;
    selection_.Months.fill(all);
    ShowState();
  });
  connect(AllCruisesCheckBox, &QCheckBox::clicked, this, [this](bool all) {
    selection_.AllCruises = all;
    selection_.SelectedCruises.SetAllChecked(all);
    selection_.SelectedListUsed = true;
    ShowState();
  });
  connect(AllCruisesByNameCheckBox, &QCheckBox::clicked, this, [this](bool all) {
    selection_.AllCruisesByName = all;
    selection_.CruiseByName.SetAllChecked(all);
    selection_.SelectedListUsed = true;
    ShowState();
  });
  connect(AllCruiseInfo, &QPushButton::clicked, this, [this] {
    if (!bank_) return;
    ReadList(SelectedCruiseCheckListBox, selection_.SelectedCruises);
    selection_.Info = BankAllCruiseInfo(context_, *bank_);
    selection_.InfoPanelVisible = true;
    ShowState();
  });
  connect(TreeRebuildButton, &QPushButton::clicked, this, [this] {
    if (!archive_) return;
    ArchiveTreeRebuildClick(archive_->Module, selection_);
    ShowState();
  });
  connect(SeparateCruisesCheckBox, &QCheckBox::clicked, this, [this](bool separate) {
    selection_.SeparateCruises = separate;
    context_.ProgramState.FCruisesMerged = !separate;
  });
  connect(ApplyButton, &QPushButton::clicked, this, &TBaseSelectForm::ApplyButtonClick);
  ShowState();
}

QListWidget* TBaseSelectForm::MakeList(const char* name) {
  auto* list = new QListWidget;
  list->setObjectName(name);
  connect(list, &QListWidget::itemClicked, this, [this, list](QListWidgetItem*) { ListClicked(list); });
  connect(list, &QListWidget::itemChanged, this, [this, list](QListWidgetItem* item) {
    if (showing_) return;
    // A click on an item's box toggles it without making it current (the view takes the
    // press for the box), yet a ticked item is the one the user means.
    list->setCurrentItem(item);
    ListClicked(list);
  });
  return list;
}

void TBaseSelectForm::ReadList(QListWidget* widget, TCheckList& list) {
  for (int i = 0; i < widget->count() && i < static_cast<int>(list.Items.size()); ++i) {
    list.Items[static_cast<size_t>(i)].Checked = widget->item(i)->checkState() == Qt::Checked;
  }
  list.ItemIndex = widget->currentRow();
}

void TBaseSelectForm::ShowList(QListWidget* widget, const TCheckList& list) {
  widget->clear();
  for (const TCheckListItem& item : list.Items) {
    auto* row = new QListWidgetItem(Q(item.Text), widget);
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setCheckState(item.Checked ? Qt::Checked : Qt::Unchecked);
  }
  if (list.ItemIndex >= 0 && list.ItemIndex < widget->count()) widget->setCurrentRow(list.ItemIndex);
}

void TBaseSelectForm::ListClicked(QListWidget* widget) {
  if (showing_) return;
  TSelectionState& selection = selection_;
  if (widget == MonthCheckListBox) {
    for (int i = 0; i < 12 && i < widget->count(); ++i) selection.Months[static_cast<size_t>(i)] = widget->item(i)->checkState() == Qt::Checked;
    return;
  }
  if (widget == RegionCheckListBox) {
    ReadList(widget, selection.Regions);
    return;
  }
  if (widget == CruiseByNameCheckListBox || widget == SelectedCruiseCheckListBox) {
    TCheckList& list = widget == CruiseByNameCheckListBox ? selection.CruiseByName : selection.SelectedCruises;
    ReadList(widget, list);
    if (widget == SelectedCruiseCheckListBox) selection.SelectedListUsed = true;
    if (const std::string* focused = list.Focused()) {
      selection.Info = archive_ ? ArchiveCruiseInfo(archive_->Module, *focused)
                                : BankCruiseInfo(context_, *bank_, *focused);
      selection.InfoPanelVisible = true;
    }
  } else if (widget == YearCheckListBox) {
    ReadList(widget, selection.Years);
    if (archive_) ArchiveYearsClick(archive_->Module, selection);
    else BankYearsClick(context_, *bank_);
  } else if (widget == ShipCheckListBox) {
    ReadList(widget, selection.Ships);
    if (archive_) ArchiveShipsClick(archive_->Module, selection);
    else BankShipsClick(context_, *bank_);
  } else if (widget == ParamsCheckListBox) {
    ReadList(widget, selection.Params);
    if (archive_) ArchiveParamsClick(context_, archive_->Module, selection);
    else BankParamsClick();
  }
  ShowState();
}

void TBaseSelectForm::ReadEdits() {
  TSelectionState& selection = selection_;
  selection.LatFromEdit = LatFromEdit->text().toStdString();
  selection.LatToEdit = LatToEdit->text().toStdString();
  selection.LongFromEdit = LongFromEdit->text().toStdString();
  selection.LongToEdit = LongToEdit->text().toStdString();
  selection.YearFromEdit = YearFromMaskEdit->text().toStdString();
  selection.YearToEdit = YearToMaskEdit->text().toStdString();
  selection.WildCard = WildCardEdit->text().toStdString();
}

void TBaseSelectForm::ShowState() {
  showing_ = true;
  const TSelectionState& selection = selection_;
  ShowList(CruiseByNameCheckListBox, selection.CruiseByName);
  ShowList(YearCheckListBox, selection.Years);
  ShowList(ShipCheckListBox, selection.Ships);
  ShowList(RegionCheckListBox, selection.Regions);
  ShowList(ParamsCheckListBox, selection.Params);
  ShowList(SelectedCruiseCheckListBox, selection.SelectedCruises);
  MonthCheckListBox->clear();
  for (int m = 0; m < 12; ++m) {
    auto* row = new QListWidgetItem(kMonths[m], MonthCheckListBox);
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setCheckState(selection.Months[static_cast<size_t>(m)] ? Qt::Checked : Qt::Unchecked);
  }
  MonthAllCheckBox->setChecked(selection.MonthAll);
  AllCruisesCheckBox->setChecked(selection.AllCruises);
  LatFromEdit->setText(Q(selection.LatFromEdit));
  LatToEdit->setText(Q(selection.LatToEdit));
  LongFromEdit->setText(Q(selection.LongFromEdit));
  LongToEdit->setText(Q(selection.LongToEdit));
  YearFromMaskEdit->setText(Q(selection.YearFromEdit));
  YearToMaskEdit->setText(Q(selection.YearToEdit));
  SelectedPanel->setVisible(selection.SelectedPanelVisible);
  InfoPanel->setVisible(selection.InfoPanelVisible);
  QString info;
  for (const std::string& line : selection.Info) info += Q(line) + "\n";
  InfoRichEdit->setPlainText(info);
  Panel0->setText(Q(selection.Panel0Caption));
  SeparateCruisesCheckBox->setChecked(!context_.ProgramState.FCruisesMerged);
  showing_ = false;
}

void TBaseSelectForm::SetArea(const QString& latFrom, const QString& latTo, const QString& lonFrom,
                              const QString& lonTo) {
  selection_.LatFromEdit = latFrom.toStdString();
  selection_.LatToEdit = latTo.toStdString();
  selection_.LongFromEdit = lonFrom.toStdString();
  selection_.LongToEdit = lonTo.toStdString();
  LatFromEdit->setText(latFrom);
  LatToEdit->setText(latTo);
  LongFromEdit->setText(lonFrom);
  LongToEdit->setText(lonTo);
}

void TBaseSelectForm::PopulateLists() {
  if (archive_) PopulateArchiveLists(context_, archive_->Module, selection_);
  else PopulateBankLists(context_, *bank_);
  ShowState();
}

void TBaseSelectForm::ApplyButtonClick() {
  ReadEdits();
  TSelectionState& selection = selection_;
  selection.ActivePage = static_cast<TSelectPage>(SelectPageControl->currentIndex());
  selection.SeparateCruises = SeparateCruisesCheckBox->isChecked();
  setCursor(Qt::WaitCursor);
  const bool loaded = archive_ ? RunArchiveQuery(context_, *archive_, load_) : RunBankQuery();
  if (loaded && QueryFinished) QueryFinished();
  unsetCursor();
  ShowState();
}

bool TBaseSelectForm::LoadSingleCruise() {
  TCheckList& cruises = selection_.CruiseByName;
  if (!archive_ || cruises.Items.size() != 1) return false;
  cruises.Items.front().Checked = true;
  cruises.ItemIndex = 0;
  ShowState();
  SelectPageControl->setCurrentIndex(spCruiseByName);
  ApplyButtonClick();
  return !context_.CastSet.Casts.empty();
}

void TBaseSelectForm::BankParamsClick() {
  // Only the institute and time-series banks have parameter columns to choose from.
  const int kind = context_.ProgramState.FDataSource;
  if (kind == dsPersonalBank) return;
  TSelectionState& selection = selection_;
  UpdateParamFilters(selection, kind, !context_.VarInfo[kTemperature].Absent, !context_.VarInfo[kSalinity].Absent);
  selection.SelectedPanelVisible = true;
  selection.SelectedCruises.Clear();
  TTeskBODDataModule& bank = bank_->Tesk;
  if (bank.QueryCruisesByParams(selection.ParamFilter)) {
    TArchiveQuery& q = bank.DataQry;
    for (q.First(); !q.Eof(); q.Next()) {
      selection.SelectedCruises.AddDistinct(kind == dsTimeSeriesBank ? bank.CruiseKeyReversed() : bank.CruiseKey());
    }
  }
  const std::vector<std::string> ticked = selection.Params.CheckedTexts();
  const std::string* code = ticked.empty() ? selection.Params.Focused() : &ticked.back();
  selection.Panel0Caption = code ? bank.ParamFullName(*code) : std::string();
  selection.Info.clear();
  selection.Info.push_back("Cruises:  " + FormatInteger(static_cast<long long>(selection.SelectedCruises.Items.size())));
  selection.AllCruises = false;
}

bool TBaseSelectForm::RunBankQuery() {
  std::string badNumber;
  const auto mode = DecideSelectMode(selection_, &badNumber);
  if (!mode) {
    if (!badNumber.empty()) {
      context_.Ui().ShowMessage("'" + badNumber + "' is not a valid floating point value", "Error", MessageKind::Error);
    }
    return false;
  }
  context_.ProgramState.FSelectMode = static_cast<std::uint8_t>(*mode);
  ResetBeforeArchiveLoad(context_, selection_);
  if (load_) load_();
  FinishArchiveLoad(context_, selection_);
  return true;
}

}  // namespace zarnik
