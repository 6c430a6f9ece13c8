#include "gui/DialogButtons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace zarnik {

QHBoxLayout* ApplyCloseButtons(QDialog& dialog, QWidget* parent, QPushButton*& apply, QPushButton*& cancel) {
  auto* buttons = new QHBoxLayout;
  apply = new QPushButton(parent);
  apply->setObjectName("ApplyButton");
  cancel = new QPushButton(parent);
  cancel->setObjectName("CancelButton");
  // Enter applies from any field; Escape closes, as the dialog itself does.
  apply->setDefault(true);
  buttons->addStretch();
  buttons->addWidget(apply);
  buttons->addWidget(cancel);
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  return buttons;
}

}  // namespace zarnik
