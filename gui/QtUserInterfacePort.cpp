#include "QtUserInterfacePort.h"

#include <QApplication>
#include <QMessageBox>
#include <QProgressBar>
#include <QStatusBar>

#include "FileDialogs.h"

namespace zarnik {

bool QtUserInterfacePort::ShowMessage(const std::string& text, const std::string& caption,
                                      MessageKind kind) {
  const QString body = QString::fromStdString(text);
  const QString title = QString::fromStdString(caption);
  switch (kind) {
    case MessageKind::Information:
      QMessageBox::information(parent_, title, body);
      return true;
    case MessageKind::Warning:
      QMessageBox::warning(parent_, title, body);
      return true;
    case MessageKind::Error:
      QMessageBox::critical(parent_, title, body);
      return true;
    case MessageKind::Confirmation:
      return QMessageBox::question(parent_, title, body) == QMessageBox::Yes;
  }
  return true;
}

void QtUserInterfacePort::ShowStatus(const std::string& text) {
  if (statusBar_) statusBar_->showMessage(QString::fromStdString(text));
}

void QtUserInterfacePort::ShowProgress(int position, int maximum) {
  if (!progressBar_) return;
  progressBar_->setMaximum(maximum);
  progressBar_->setValue(position);
  progressBar_->repaint();
}

std::string QtUserInterfacePort::AskOpenFile(const std::string& title, const std::string& filter,
                                             const std::string& directory) {
  return QtFileDialogs(parent_).AskOpenFile(title, filter, directory);
}

void QtUserInterfacePort::ShowProcessedStations(const std::string& logPath) {
  if (logViewer_) logViewer_(logPath);
}

void QtUserInterfacePort::ProcessEvents() { QApplication::processEvents(); }

}  // namespace zarnik
