#pragma once
// What an import read, left out and wrote, shown after it.
#include <QDialog>
#include <string>

class QPlainTextEdit;

namespace zarnik {

class TImportReportForm : public QDialog {
  Q_OBJECT

 public:
  TImportReportForm(const std::string& text, bool written, bool russian, QWidget* parent = nullptr);

  QPlainTextEdit* ReportMemo = nullptr;
};

}  // namespace zarnik
