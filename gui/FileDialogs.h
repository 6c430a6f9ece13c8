#pragma once
// The file and directory questions the frame asks. Windows ask through this interface so a
// test can answer them without a screen; an empty answer means the user cancelled.
#include <string>
#include <vector>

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
  // Several files at once; by default one question for one file. Empty when cancelled.
  virtual std::vector<std::string> AskOpenFiles(const std::string& title, const std::string& filter,
                                                const std::string& directory) {
    std::string file = AskOpenFile(title, filter, directory);
    if (file.empty()) return {};
    return {file};
  }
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
  std::vector<std::string> AskOpenFiles(const std::string& title, const std::string& filter,
                                        const std::string& directory) override;

 private:
  QWidget* parent_;
};

// "*.*" matches only names with a dot on this platform; the program means every file.
std::string PortableFilter(const std::string& filter);

}  // namespace zarnik
