#pragma once
// "OSKOR query": hands the current station to a query macro of the archive's own database
// application through "Query.txt" next to the archive, then starts that application.
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

class QLineEdit;
class QPushButton;

namespace zarnik {

struct TZarnikContext;
class FileDialogs;

class TMedQryForm : public QDialog {
  Q_OBJECT

 public:
  // Starts a program with its arguments without a shell and without waiting for it.
  using Launcher = std::function<bool(const std::string& program, const std::vector<std::string>& arguments)>;

  TMedQryForm(TZarnikContext& context, FileDialogs& dialogs, Launcher launcher = {}, QWidget* parent = nullptr);

  void ApplyButtonClick();

  QLineEdit* QueryNameEdit = nullptr;
  QPushButton* ApplyButton = nullptr;

 private:
  TZarnikContext& context_;
  FileDialogs& dialogs_;
  Launcher launcher_;
};

}  // namespace zarnik
