#include "KelvoForm.h"

#include <QApplication>
#include <QHeaderView>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <filesystem>

#include "archive/KelvoDataModule.h"
#include "common/UserInterfacePort.h"
#include "gui/ParadoxTableModel.h"

namespace zarnik {

namespace {
// Widths of the station grid's columns; -1 keeps the column's own width.
constexpr int kCastColumnWidths[] = {48, 58, 36, 50, 50, 30, 30, 30, 35, 35, 30, 10, 10, 10, -1, 15, 15, 15, 15, 15};

QTableView* MakeGrid(const char* name, TParadoxTableModel* model) {
  auto* grid = new QTableView;
  grid->setObjectName(name);
  grid->setModel(model);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->verticalHeader()->setDefaultSectionSize(18);
  // The station grid's columns are narrow; a cut value shows more of itself than an elided one.
  grid->setTextElideMode(Qt::ElideNone);
  return grid;
}

void MoveTo(QTableView* grid, int row) {
  if (row < 0) return;
  const QModelIndex index = grid->model()->index(row, 0);
  grid->setCurrentIndex(index);
  grid->selectRow(row);
  grid->scrollTo(index, QAbstractItemView::PositionAtCenter);
}
}  // namespace

TKelvoForm::TKelvoForm(TKelvoDataModule& module, UserInterfacePort& port, QWidget* parent, bool russian)
    : QDialog(parent), module_(module), port_(port), russian_(russian) {
  setObjectName("KelvoForm");
  setWindowTitle("Kelvo");
  CastTbl = new TParadoxTableModel(this);
  TSTbl = new TParadoxTableModel(this);
  CastDBGrid = MakeGrid("CastDBGrid", CastTbl);
  TSDBGrid = MakeGrid("TSDBGrid", TSTbl);
  auto* splitter = new QSplitter(Qt::Vertical);
  splitter->addWidget(CastDBGrid);
  splitter->addWidget(TSDBGrid);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(splitter);
  resize(760, 560);
}

bool TKelvoForm::LoadTables() {
  for (auto [model, path] : {std::pair{CastTbl, module_.CastFile()}, std::pair{TSTbl, module_.TSFile()}}) {
    std::string error;
    if (!model->Load(path, &error)) {
      port_.ShowMessage(error.empty() ? "Cannot read " + path : error, "Error", MessageKind::Error);
      return false;
    }
  }
  FormActivate();
  return true;
}

void TKelvoForm::Locate(long long castNo, std::optional<long long> depthTenths) {
  MoveTo(CastDBGrid, CastTbl->FindRow({{"CastNo", static_cast<double>(castNo)}}));
  int level = -1;
  if (depthTenths) {
    level = TSTbl->FindRow({{"CastNo", static_cast<double>(castNo)}, {"Depth", static_cast<double>(*depthTenths)}});
  } else {
    level = TSTbl->FindRow({{"CastNo", static_cast<double>(castNo)}});
  }
  MoveTo(TSDBGrid, level);
}

void TKelvoForm::FormActivate() {
  // The narrowest columns are narrower than the header's default minimum.
  CastDBGrid->horizontalHeader()->setMinimumSectionSize(8);
  for (int column = 0; column < static_cast<int>(std::size(kCastColumnWidths)); ++column) {
    if (kCastColumnWidths[column] >= 0 && column < CastTbl->columnCount())
      CastDBGrid->setColumnWidth(column, kCastColumnWidths[column]);
  }
}

bool TKelvoForm::FormCloseQuery() {
  // An edit still open in a grid is taken into its table first.
  if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused)) focused->clearFocus();
  bool written = true;
  bool wroteAny = false;
  for (TParadoxTableModel* model : {CastTbl, TSTbl}) {
    if (!model->Changed()) continue;
    std::string error;
    if (model->Save(&error)) {
      wroteAny = true;
    } else {
      written = false;
      port_.ShowMessage((russian_ ? "Изменения не записаны в " : "The edits were not written to ") + model->Path() + ": " +
                            error,
                        russian_ ? "Ошибка" : "Error", MessageKind::Error);
    }
  }
  if (wroteAny && module_.IsOpen()) {
    // The bank's copy notices the changed tables and reads them again.
    const std::string directory = std::filesystem::path(module_.CastFile()).parent_path().string();
    module_.Open(directory);
  }
  return written;
}

void TKelvoForm::showEvent(QShowEvent* event) {
  FormActivate();
  QDialog::showEvent(event);
}

void TKelvoForm::done(int result) {
  // Every way of closing the window (its close button, Escape) ends here. Edits that could
  // not be written are dropped only when the user says so.
  if (isVisible() && !FormCloseQuery() &&
      !port_.ShowMessage(russian_ ? "Закрыть окно без записи изменений?" : "Close the window without saving the edits?",
                         "Kelvo", MessageKind::Confirmation))
    return;
  QDialog::done(result);
}

}  // namespace zarnik
