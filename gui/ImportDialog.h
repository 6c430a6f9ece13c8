#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace zarnik {

// The institute bank's upload dialog: ship, cruise and stage. Uploading is not offered by
// this program, so its button does nothing.
class TImportBODForm : public QDialog {
  Q_OBJECT
 public:
  explicit TImportBODForm(QWidget* parent = nullptr);

  QLineEdit* ShipEdit;
  QLineEdit* CruiseEdit;
  QLineEdit* StageEdit;
  QPushButton* UploadButton;
};

}  // namespace zarnik
