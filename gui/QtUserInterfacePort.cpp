#include "QtUserInterfacePort.h"

#include <QApplication>
#include <QEventLoop>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QProgressDialog>
#include <QStatusBar>
#include <QTimer>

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

std::optional<std::string> QtUserInterfacePort::AskPassword(const std::string& prompt) {
  bool ok = false;
  QString answer = QInputDialog::getText(parent_, "Zarnik 5", QString::fromStdString(prompt), QLineEdit::Password,
                                         QString(), &ok);
  if (!ok) return std::nullopt;
  std::string password = answer.toStdString();
  answer.fill(QChar(' '));
  return password;
}

bool QtUserInterfacePort::WaitForTask(TBackgroundTask& task, const std::string& text) {
  // A task that ends at once needs no dialog.
  if (task.Poll(200)) return true;
  const bool russian = russian_ && russian_();
  QProgressDialog dialog(QString::fromStdString(text), russian ? "Отмена" : "Cancel", 0, 1000, parent_);
  dialog.setObjectName("TaskProgressDialog");
  dialog.setWindowTitle("Zarnik 5");
  dialog.setWindowModality(Qt::WindowModal);
  dialog.setAutoClose(false);
  dialog.setAutoReset(false);
  dialog.setMinimumDuration(0);
  dialog.setMinimumWidth(420);
  auto showProgress = [&] {
    const double share = task.Progress();
    if (share < 0) {
      dialog.setRange(0, 0);  // a moving bar while the share cannot be told
    } else {
      dialog.setRange(0, 1000);
      dialog.setValue(static_cast<int>(share * 1000));
    }
  };
  showProgress();
  QEventLoop loop;
  bool cancelled = false;
  QTimer timer;
  timer.setInterval(50);
  QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
    if (task.Poll(0)) {
      loop.quit();
    } else {
      showProgress();
    }
  });
  QObject::connect(&dialog, &QProgressDialog::canceled, &loop, [&] {
    cancelled = true;
    task.Cancel();
    loop.quit();
  });
  dialog.show();
  timer.start();
  loop.exec();
  timer.stop();
  return !cancelled;
}

}  // namespace zarnik
