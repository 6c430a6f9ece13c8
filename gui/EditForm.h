#pragma once
#include <QDialog>
#include <functional>
#include <string>

class QPlainTextEdit;
class QToolButton;

namespace zarnik {

class UserInterfacePort;

// The plain-text editor for a stations file, a cast data file or the processing log.
class TEditForm : public QDialog {
  Q_OBJECT
 public:
  TEditForm(UserInterfacePort& port, QWidget* parent = nullptr);

  // Loads the file's text and takes its full path as caption. Returns false (and leaves the
  // editor as it was) when the file cannot be read.
  bool LoadFile(const std::string& path, std::string* error = nullptr);
  const std::string& FilePath() const { return filePath_; }
  void SetSaveEnabled(bool enabled);

  // Writes the text whole to the file (temporary file renamed into place), then runs
  // AfterSave. A failed write is reported and the text stays in the editor.
  void SaveToolButtonClick();
  void CopyToolButtonClick();

  // What the owner does once the file is written: reopen a data set, redraw profiles.
  std::function<void(const std::string& path)> AfterSave;

  QPlainTextEdit* RichEdit;
  QToolButton* SaveToolButton;
  QToolButton* CopyToolButton;

 private:
  UserInterfacePort& port_;
  std::string filePath_;
};

}  // namespace zarnik
