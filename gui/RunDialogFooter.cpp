#include "gui/RunDialogFooter.h"

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/DialogButtons.h"
#include "model/ZarnikContext.h"

namespace zarnik {

TRunDialogFooter::TRunDialogFooter(QDialog& dialog) : QWidget(&dialog) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  ProgressBar = new QProgressBar(this);
  ProgressBar->setObjectName("ProgressBar");
  ProgressBar->setVisible(false);
  ProgressPanel = new QLabel(this);
  ProgressPanel->setObjectName("ProgressPanel");
  layout->addWidget(ProgressBar);
  layout->addWidget(ProgressPanel);
  layout->addLayout(ApplyCloseButtons(dialog, this, ApplyButton, CancelButton));
  ApplyButton->setDefault(true);
}

void TRunDialogFooter::SetTexts(bool russian) {
  ApplyButton->setText(QString::fromUtf8(russian ? "Применить" : "Apply"));
  CancelButton->setText(QString::fromUtf8(russian ? "Закрыть" : "Close"));
}

TDialogRunPort::TDialogRunPort(TZarnikContext& context, TRunDialogFooter& footer)
    : context_(context), saved_(context.Port), outer_(context.Ui()), footer_(footer) {
  context_.Port = this;
}

TDialogRunPort::~TDialogRunPort() { context_.Port = saved_; }

bool TDialogRunPort::ShowMessage(const std::string& text, const std::string& caption, MessageKind kind) {
  return outer_.ShowMessage(text, caption, kind);
}

void TDialogRunPort::ShowStatus(const std::string& text) { footer_.ProgressPanel->setText(QString::fromStdString(text)); }

void TDialogRunPort::ShowProgress(int position, int maximum) {
  footer_.ProgressBar->setVisible(maximum > 0);
  if (maximum > 0) {
    footer_.ProgressBar->setMaximum(maximum);
    footer_.ProgressBar->setValue(position);
  }
}

std::string TDialogRunPort::AskOpenFile(const std::string& title, const std::string& filter,
                                        const std::string& directory) {
  return outer_.AskOpenFile(title, filter, directory);
}

void TDialogRunPort::ShowProcessedStations(const std::string& logPath) { outer_.ShowProcessedStations(logPath); }

// The program's port lets the window system repaint the bar; a test's port does not.
void TDialogRunPort::ProcessEvents() { outer_.ProcessEvents(); }

}  // namespace zarnik
