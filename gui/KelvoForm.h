#pragma once
// "Kelvo": the personal bank's station and level tables in two grids. Edits stay in the
// window until it closes; then both tables are written back to their .db files and the
// bank's copy is read again, so the next load sees them.
#include <QDialog>
#include <optional>
#include <string>

class QTableView;

namespace zarnik {

class TKelvoDataModule;
class TParadoxTableModel;
class UserInterfacePort;

class TKelvoForm : public QDialog {
  Q_OBJECT

 public:
  // `russian` chooses the language of the window's messages.
  TKelvoForm(TKelvoDataModule& module, UserInterfacePort& port, QWidget* parent = nullptr, bool russian = false);

  // Reads the station and level tables of the open bank; false (with the file named) when
  // one cannot be read.
  bool LoadTables();
  // Puts the station grid on the station `castNo`, and the level grid on its level at
  // `depthTenths` (tenths of a metre) when given, otherwise on its first level.
  void Locate(long long castNo, std::optional<long long> depthTenths);
  // Writes the edited tables and refreshes the bank's copy; false when a table could not be
  // written (that .db file is left as it was, the edits stay in the window). Closing then
  // asks whether to drop the edits; without that consent the window stays open.
  bool FormCloseQuery();

  QTableView* CastDBGrid = nullptr;
  QTableView* TSDBGrid = nullptr;
  TParadoxTableModel* CastTbl = nullptr;
  TParadoxTableModel* TSTbl = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  void FormActivate();

  TKelvoDataModule& module_;
  UserInterfacePort& port_;
  bool russian_ = false;
};

}  // namespace zarnik
