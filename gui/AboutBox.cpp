/*
 * Builds the About dialog: an icon beside three labels in a sunken panel, above an OK button that
 * accepts. FormActivate sets every text from the language callback. It runs once while the dialog
 * is built and again on each show, so a language switch between showings takes effect.
 */
#include "AboutBox.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "FrameIcons.h"

namespace zarnik {

TAboutBox::TAboutBox(std::function<bool()> russianUse, QWidget* parent)
    : QDialog(parent), russianUse_(std::move(russianUse)) {
  setObjectName("AboutBox");
  auto* panel = new QFrame(this);
  panel->setFrameShape(QFrame::StyledPanel);
  panel->setFrameShadow(QFrame::Sunken);
  auto* icon = new QLabel(panel);
  // The icon is drawn at 64 by 64 and pinned to the panel's top, beside the text column.
  icon->setPixmap(ProgramIcon().pixmap(64, 64));
  ProductName = new QLabel(panel);
  ProductName->setObjectName("ProductName");
  QFont bold = ProductName->font();
  bold.setBold(true);
  // The product name is bold and 1.2 times the label's default point size.
  bold.setPointSizeF(bold.pointSizeF() * 1.2);
  ProductName->setFont(bold);
  Comments = new QLabel(panel);
  Comments->setObjectName("Comments");
  Version = new QLabel(panel);
  Version->setObjectName("Version");

  auto* texts = new QVBoxLayout;
  texts->addWidget(ProductName);
  texts->addWidget(Comments);
  texts->addSpacing(8);
  texts->addWidget(Version);
  texts->addStretch();
  auto* panelLayout = new QHBoxLayout(panel);
  panelLayout->addWidget(icon, 0, Qt::AlignTop);
  panelLayout->addSpacing(12);
  panelLayout->addLayout(texts);

  // OK is the only button; its accepted signal ends the dialog through accept.
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(panel);
  layout->addWidget(buttons);
  // Qt lays out in device-independent pixels, so the box keeps its proportions at any
  // screen resolution without scaling itself.
  setSizeGripEnabled(false);
  FormActivate();
}

void TAboutBox::FormActivate() {
  // An empty callback means English. The callback is asked on every activation rather than once,
  // so the current setting always wins.
  const bool russian = russianUse_ && russianUse_();
  setWindowTitle(russian ? "О программе" : "About...");
  ProductName->setText(russian ? "ЗАРНИК - программа обработки" : "ZARNIK - tool for processing");
  Comments->setText(russian ? "океанографических данных" : "oceanographic data");
  Version->setText(russian ? "Версия  5.1" : "Version  5.1");
}

void TAboutBox::showEvent(QShowEvent* event) {
  FormActivate();
  // The texts are set before the base handler runs, so the dialog is not shown with the previous
  // language.
  QDialog::showEvent(event);
}

}  // namespace zarnik
