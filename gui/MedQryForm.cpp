#include "MedQryForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>

#include "common/NumberFormat.h"
#include "common/Paths.h"
#include "common/TextFile.h"
#include "gui/FileDialogs.h"
#include "model/ZarnikContext.h"

namespace zarnik {

namespace {
bool StartDetached(const std::string& program, const std::vector<std::string>& arguments) {
  QStringList list;
  for (const std::string& argument : arguments) list << QString::fromStdString(argument);
  return QProcess::startDetached(QString::fromStdString(program), list);
}
}  // namespace

TMedQryForm::TMedQryForm(TZarnikContext& context, FileDialogs& dialogs, Launcher launcher, QWidget* parent)
    : QDialog(parent), context_(context), dialogs_(dialogs), launcher_(launcher ? std::move(launcher) : StartDetached) {
  setObjectName("MedQryForm");
  setWindowTitle("OSKOR query");
  QueryNameEdit = new QLineEdit("Look_Cast");
  QueryNameEdit->setObjectName("QueryNameEdit");
  ApplyButton = new QPushButton("Apply");
  ApplyButton->setObjectName("ApplyButton");
  auto* closeButton = new QPushButton("Close");
  closeButton->setObjectName("CloseButton");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("Query name"));
  layout->addWidget(QueryNameEdit);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ApplyButton);
  buttons->addWidget(closeButton);
  layout->addLayout(buttons);
  ApplyButton->setDefault(true);
  connect(ApplyButton, &QPushButton::clicked, this, &TMedQryForm::ApplyButtonClick);
  connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
}

void TMedQryForm::ApplyButtonClick() {
  UserInterfacePort& port = context_.Ui();
  const std::string directory = std::filesystem::path(context_.ArchiveFileName).parent_path().string();
  std::string error;
  if (!WriteTextFileAtomic(JoinPath(directory, "\\Query.txt"),
                           {QueryNameEdit->text().toStdString(), FormatInteger(context_.CurrentCast.CastID)}, &error)) {
    port.ShowMessage(error, "Error", MessageKind::Error);
    return;
  }
  // Closing the database application's earlier query windows is left to that application:
  // this platform gives no handle on another program's windows.
  const std::string& program = context_.AccessProgramPath;
  if (!program.empty() && std::filesystem::is_regular_file(program)) {
    // The archive path is one argument however it is spelt.
    if (!launcher_(program, {context_.ArchiveFileName, "/x", "MacroZarnik"})) {
      port.ShowMessage("Microsoft Access file " + program + " not found", "Info", MessageKind::Information);
    }
    return;
  }
  port.ShowMessage("Microsoft Access file " + program + " not found", "Info", MessageKind::Information);
  const std::string chosen = dialogs_.AskOpenFile("Select Microsoft Access file", "All files (*.*)", "");
  if (!chosen.empty()) context_.AccessProgramPath = chosen;
}

}  // namespace zarnik
