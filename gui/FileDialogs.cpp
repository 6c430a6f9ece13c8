#include "FileDialogs.h"

#include <QFileDialog>

namespace zarnik {

std::string PortableFilter(const std::string& filter) {
  std::string out = filter;
  for (size_t at = out.find("*.*"); at != std::string::npos; at = out.find("*.*", at + 1))
    out.replace(at, 3, "*");
  return out;
}

std::string QtFileDialogs::AskOpenFile(const std::string& title, const std::string& filter,
                                       const std::string& directory) {
  return QFileDialog::getOpenFileName(parent_, QString::fromStdString(title),
                                      QString::fromStdString(directory),
                                      QString::fromStdString(PortableFilter(filter)))
      .toStdString();
}

std::string QtFileDialogs::AskSaveFile(const std::string& title, const std::string& filter,
                                       const std::string& directory,
                                       const std::string& defaultExtension) {
  QFileDialog dialog(parent_, QString::fromStdString(title), QString::fromStdString(directory),
                     QString::fromStdString(PortableFilter(filter)));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QString::fromStdString(defaultExtension));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front().toStdString();
}

std::string QtFileDialogs::AskDirectory(const std::string& title, const std::string& directory) {
  return QFileDialog::getExistingDirectory(parent_, QString::fromStdString(title),
                                           QString::fromStdString(directory))
      .toStdString();
}

std::vector<std::string> QtFileDialogs::AskOpenFiles(const std::string& title, const std::string& filter,
                                                    const std::string& directory) {
  std::vector<std::string> files;
  for (const QString& file : QFileDialog::getOpenFileNames(parent_, QString::fromStdString(title),
                                                           QString::fromStdString(directory),
                                                           QString::fromStdString(PortableFilter(filter))))
    files.push_back(file.toStdString());
  return files;
}

}  // namespace zarnik
