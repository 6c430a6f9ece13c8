#pragma once
// "Select data": the dialog that chooses which cruises and stations of the relational
// archive or of a Paradox bank to load. It only shows the selection state and forwards clicks to the selection
// logic of the archive layer.
#include <QDialog>
#include <functional>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTextEdit;
class QWidget;
class QLabel;

namespace zarnik {

struct TArchiveSession;
struct TBankSession;
struct TZarnikContext;
struct TSelectionState;
class TCheckList;

class TBaseSelectForm : public QDialog {
  Q_OBJECT

 public:
  // `load` is the frame's load operation, run by "Run query" after the reset.
  TBaseSelectForm(TZarnikContext& context, TArchiveSession& session, std::function<void()> load,
                  QWidget* parent = nullptr);
  // The same dialog on the bank of the current kind (personal, institute or time-series).
  TBaseSelectForm(TZarnikContext& context, TBankSession& session, std::function<void()> load,
                  QWidget* parent = nullptr);

  // Fills the lists from the open archive.
  void PopulateLists();
  // Shows the selection state in the controls.
  void ShowState();

  void ApplyButtonClick();
  // With exactly one cruise in the archive: ticks it and runs the query. True when stations
  // were loaded.
  bool LoadSingleCruise();

  // The area dragged on the station map with the right button and Alt, into the four area
  // edits of the space-time page.
  void SetArea(const QString& latFrom, const QString& latTo, const QString& lonFrom, const QString& lonTo);

  // Run after "Run query" has loaded and rebuilt the additional variables: the frame
  // rebuilds its analysis menus from them.
  std::function<void()> QueryFinished;

 private:
  void Build();
  void BankParamsClick();
  bool RunBankQuery();
  QListWidget* MakeList(const char* name);
  void ReadList(QListWidget* widget, TCheckList& list);
  void ShowList(QListWidget* widget, const TCheckList& list);
  void ReadEdits();
  void ListClicked(QListWidget* widget);

  TZarnikContext& context_;
  TArchiveSession* archive_ = nullptr;
  TBankSession* bank_ = nullptr;
  TSelectionState& selection_;
  std::function<void()> load_;
  bool showing_ = false;

  QTabWidget* SelectPageControl = nullptr;
  QListWidget* CruiseByNameCheckListBox = nullptr;
  QLineEdit* WildCardEdit = nullptr;
  QPushButton* WildCardButton = nullptr;
  QCheckBox* AllCruisesByNameCheckBox = nullptr;
  QListWidget* YearCheckListBox = nullptr;
  QListWidget* ShipCheckListBox = nullptr;
  QRadioButton* ByCoordinatesRadio = nullptr;
  QRadioButton* ByRegionRadio = nullptr;
  QWidget* CoordinatePanel = nullptr;
  QLineEdit* LatToEdit = nullptr;
  QLineEdit* LatFromEdit = nullptr;
  QLineEdit* LongFromEdit = nullptr;
  QLineEdit* LongToEdit = nullptr;
  QListWidget* RegionCheckListBox = nullptr;
  QLineEdit* YearFromMaskEdit = nullptr;
  QLineEdit* YearToMaskEdit = nullptr;
  QListWidget* MonthCheckListBox = nullptr;
  QCheckBox* MonthAllCheckBox = nullptr;
  QListWidget* ParamsCheckListBox = nullptr;
  QCheckBox* SeparateCruisesCheckBox = nullptr;
  QPushButton* ApplyButton = nullptr;
  QLabel* Panel0 = nullptr;
  QWidget* SelectedPanel = nullptr;
  QListWidget* SelectedCruiseCheckListBox = nullptr;
  QCheckBox* AllCruisesCheckBox = nullptr;
  QPushButton* AllCruiseInfo = nullptr;
  QPushButton* TreeRebuildButton = nullptr;
  QWidget* InfoPanel = nullptr;
  QTextEdit* InfoRichEdit = nullptr;
};

}  // namespace zarnik
