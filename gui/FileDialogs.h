#pragma once
// The file and directory questions the frame asks. Windows ask through this interface so a
// test can answer them without a screen; an empty answer means the user cancelled.
#include <string>

class QWidget;

namespace zarnik {

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // `filter` is written "All files (*.*)" or "Settings files (*.rce)".
  virtual std::string AskOpenFile(const std::string& title, const std::string& filter,
                                  const std::string& directory) = 0;
  virtual std::string AskSaveFile(const std::string& title, const std::string& filter,
                                  const std::string& directory, const std::string& defaultExtension) = 0;
  virtual std::string AskDirectory(const std::string& title, const std::string& directory) = 0;
};

// The standard Qt dialogs, parented to the frame.
class QtFileDialogs : public FileDialogs {
 public:
  explicit QtFileDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  std::string AskOpenFile(const std::string& title, const std::string& filter,
                          const std::string& directory) override;
  std::string AskSaveFile(const std::string& title, const std::string& filter,
                          const std::string& directory, const std::string& defaultExtension) override;
  std::string AskDirectory(const std::string& title, const std::string& directory) override;

 private:
  QWidget* parent_;
};

// "*.*" matches only names with a dot on this platform; the program means every file.
std::string PortableFilter(const std::string& filter);

}  // namespace zarnik
