#pragma once
// The T-S analysis dialog: a depth, temperature and salinity box whose water the map run
// measures at every station.
#include <QDialog>

#include <array>
#include <functional>

#include "surfer/MapRun.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zarnik {

struct TZarnikContext;

class TTSAnalysForm : public QDialog {
 public:
  using TStartRun = std::function<void(TZarnikContext&, const TMapRunOptions&)>;
  // `startRun` runs the map with the filled box; by default the map run itself.
  TTSAnalysForm(TZarnikContext& context, TMapRunOptions options, TStartRun startRun = {}, QWidget* parent = nullptr);

  QGroupBox* ParamRadioGroup = nullptr;
  std::array<QRadioButton*, 4> ParamItems{};
  QGroupBox* ZGroup = nullptr;
  QGroupBox* TGroup = nullptr;
  QGroupBox* SGroup = nullptr;
  QLineEdit* FromZEdit = nullptr;
  QLineEdit* ToZEdit = nullptr;
  QLineEdit* FromTEdit = nullptr;
  QLineEdit* ToTEdit = nullptr;
  QLineEdit* FromSEdit = nullptr;
  QLineEdit* ToSEdit = nullptr;
  QLineEdit* dTEdit = nullptr;
  QLineEdit* dSEdit = nullptr;
  QPushButton* ApplyButton = nullptr;
  QPushButton* CancelButton = nullptr;

  // False, with the conversion message and no map, when a field is not a number.
  bool ApplyButtonClick();
  const TMapRunOptions& Options() const { return options_; }
  // The dialog keeps its box between openings; the run options are those of each opening.
  void SetOptions(const TMapRunOptions& options) { options_ = options; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void SetCaptions();

  TZarnikContext& context_;
  TMapRunOptions options_;
  TStartRun startRun_;
  std::array<QLabel*, 8> labels_{};
};

}  // namespace zarnik
