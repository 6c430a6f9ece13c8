#include "ImportDialog.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace zarnik {

TImportBODForm::TImportBODForm(QWidget* parent) : QDialog(parent) {
  setObjectName("ImportBODForm");
  ShipEdit = new QLineEdit(this);
  CruiseEdit = new QLineEdit(this);
  StageEdit = new QLineEdit(this);
  UploadButton = new QPushButton("Upload", this);
  UploadButton->setObjectName("UploadButton");
  UploadButton->setDefault(true);
  auto* layout = new QFormLayout(this);
  layout->addRow("Ship ID", ShipEdit);
  layout->addRow("Cruise", CruiseEdit);
  layout->addRow("Stage", StageEdit);
  layout->addRow(UploadButton);
}

}  // namespace zarnik
