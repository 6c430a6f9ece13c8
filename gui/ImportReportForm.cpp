#include "gui/ImportReportForm.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace zarnik {

TImportReportForm::TImportReportForm(const std::string& text, bool written, bool russian, QWidget* parent)
    : QDialog(parent) {
  setObjectName("ImportReportForm");
  setWindowTitle(written ? (russian ? "Импорт выполнен" : "Import done")
                         : (russian ? "Импорт не выполнен" : "Import failed"));
  auto* layout = new QVBoxLayout(this);
  ReportMemo = new QPlainTextEdit(this);
  ReportMemo->setReadOnly(true);
  ReportMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
  ReportMemo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  ReportMemo->setPlainText(QString::fromStdString(text));
  layout->addWidget(ReportMemo);
  auto* close = new QPushButton(russian ? "Закрыть" : "Close", this);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(close);
  layout->addLayout(buttons);
  const double scale = logicalDpiX() / 96.0;
  resize(static_cast<int>(std::lround(760 * scale)), static_cast<int>(std::lround(420 * scale)));
}

}  // namespace zarnik
