/*
 * Test helper that makes a scratch copy of a scripter fixture for each test and lets tests edit
 * its zarnik5.bas script. The constructor copies the fixture's files into a QTemporaryDir. It then
 * fills the script's {DIR} and {START} placeholders through ReadAll, ReplaceAll and WriteFile.
 * EditScript later rewrites one CRLF-terminated line of that copy in place.
 */
#include "WorkDirectory.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace zarnik::scripter::testing {

std::string ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().toStdString();
}

void ReplaceAll(std::string& text, const std::string& find, const std::string& replacement) {
  // Searching resumes after the inserted text, so a replacement that itself contains find is not
  // replaced again.
  for (size_t at = text.find(find); at != std::string::npos; at = text.find(find, at + replacement.size())) {
    text.replace(at, find.size(), replacement);
  }
}

WorkDirectory::WorkDirectory(const std::string& fixture) {
  QDir source(QString::fromStdString(std::string(ZARNIK_TEST_DATA) + "/scripter/" + fixture));
  // Only plain files are copied; the fixture's subdirectories are not.
  for (const QString& name : source.entryList(QDir::Files)) {
    QFile::copy(source.filePath(name), directory_.filePath(name));
  }
  std::string script = ReadAll(directory_.filePath("zarnik5.bas"));
  ReplaceAll(script, "{DIR}", Path());
  ReplaceAll(script, "{START}", std::string(ZARNIK_TEST_DATA) + "/scripter");
  WriteFile("zarnik5.bas", script);
}

void WorkDirectory::WriteFile(const std::string& name, const std::string& bytes) {
  QFile file(QString::fromStdString(File(name)));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

void WorkDirectory::EditScript(const std::string& find, const std::string& replacement, bool insert) {
  std::string script = ReadAll(QString::fromStdString(Script()));
  size_t at = script.find(find);
  ASSERT_NE(at, std::string::npos) << find;
  // Widens the match to its whole line: for "A\r\nB x\r\nC" and find "x", at is 5, start becomes 3
  // and end 6, covering "B x".
  size_t start = script.rfind("\r\n", at);
  start = start == std::string::npos ? 0 : start + 2;
  size_t end = script.find("\r\n", at);
  if (insert) {
    script.insert(start, replacement + "\r\n");
  } else {
    // On a last line without CRLF, end is npos; the over-long count makes replace stop at the
    // string's end.
    script.replace(start, end - start, replacement);
  }
  WriteFile("zarnik5.bas", script);
}

}  // namespace zarnik::scripter::testing
