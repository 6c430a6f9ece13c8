#include "EditForm.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "FrameIcons.h"
#include "common/TextFile.h"
#include "common/UserInterfacePort.h"

namespace zarnik {

TEditForm::TEditForm(UserInterfacePort& port, QWidget* parent) : QDialog(parent), port_(port) {
  setObjectName("EditForm");
  setWindowFlag(Qt::WindowMaximizeButtonHint);
  auto* toolBar = new QToolBar(this);
  toolBar->setIconSize(QSize(20, 20));
  SaveToolButton = new QToolButton(toolBar);
  SaveToolButton->setObjectName("SaveToolButton");
  SaveToolButton->setIcon(FrameIcon(FrameIconKind::Save));
  SaveToolButton->setToolTip("Сохранить файл");
  CopyToolButton = new QToolButton(toolBar);
  CopyToolButton->setObjectName("CopyToolButton");
  CopyToolButton->setIcon(FrameIcon(FrameIconKind::Copy));
  CopyToolButton->setToolTip("Копировать выделенный фрагмент в буфер обмена");
  toolBar->addWidget(SaveToolButton);
  toolBar->addWidget(CopyToolButton);

  RichEdit = new QPlainTextEdit(this);
  RichEdit->setObjectName("RichEdit");
  RichEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
  RichEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  RichEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QFont fixed("DejaVu Sans Mono");
  fixed.setStyleHint(QFont::Monospace);
  RichEdit->setFont(fixed);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(toolBar);
  layout->addWidget(RichEdit);
  resize(760, 520);

  connect(SaveToolButton, &QToolButton::clicked, this, [this] { SaveToolButtonClick(); });
  connect(CopyToolButton, &QToolButton::clicked, this, [this] { CopyToolButtonClick(); });
}

bool TEditForm::LoadFile(const std::string& path, std::string* error) {
  std::vector<std::string> lines;
  if (!ReadTextLines(path, lines, error)) return false;
  QStringList text;
  text.reserve(static_cast<qsizetype>(lines.size()));
  for (const auto& line : lines) text << QString::fromStdString(line);
  RichEdit->setPlainText(text.join('\n'));
  filePath_ = path;
  setWindowTitle(QString::fromStdString(path));
  return true;
}

void TEditForm::SetSaveEnabled(bool enabled) { SaveToolButton->setEnabled(enabled); }

void TEditForm::SaveToolButtonClick() {
  if (filePath_.empty() || !SaveToolButton->isEnabled()) return;
  std::string error;
  std::string text = RichEdit->toPlainText().toStdString();
  if (!WriteTextFileAtomic(filePath_, SplitLines(text), &error)) {
    port_.ShowMessage(error, "Error", MessageKind::Error);
    return;
  }
  if (AfterSave) AfterSave(filePath_);
}

void TEditForm::CopyToolButtonClick() {
  const QString selected = RichEdit->textCursor().selectedText();
  // A selection spanning lines holds paragraph separators instead of line ends.
  QString text = selected;
  text.replace(QChar::ParagraphSeparator, '\n');
  if (!text.isEmpty()) QApplication::clipboard()->setText(text);
}

}  // namespace zarnik
