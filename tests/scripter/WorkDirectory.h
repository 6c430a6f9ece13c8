#pragma once
// A fresh copy of one of the test work directories, with the script's {DIR} and {START}
// place holders replaced by the copy's path and the fixture's program directory.
#include <QString>
#include <QTemporaryDir>
#include <string>

namespace zarnik::scripter::testing {

// The whole file, or nothing when it cannot be read.
std::string ReadAll(const QString& path);
void ReplaceAll(std::string& text, const std::string& find, const std::string& replacement);

class WorkDirectory {
 public:
  explicit WorkDirectory(const std::string& fixture);
  std::string Path() const { return directory_.path().toStdString(); }
  std::string File(const std::string& name) const { return Path() + "/" + name; }
  std::string Script() const { return File("zarnik5.bas"); }
  // Replaces the first line that contains `find` (or inserts before it when `insert`).
  void EditScript(const std::string& find, const std::string& replacement, bool insert = false);
  void WriteFile(const std::string& name, const std::string& bytes);

 private:
  QTemporaryDir directory_;
};

}  // namespace zarnik::scripter::testing
