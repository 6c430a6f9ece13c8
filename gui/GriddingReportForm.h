#pragma once
// The comparison of gridding methods for the last map: the cross-validation figures and the
// scatter plot of estimate against observation.
#include <QDialog>
#include <string>

class QPlainTextEdit;
class QLabel;

namespace zarnik {

class TGriddingReportForm : public QDialog {
  Q_OBJECT

 public:
  TGriddingReportForm(const std::string& text, const std::string& svg, bool russian, QWidget* parent = nullptr);

  QPlainTextEdit* ReportMemo = nullptr;
  QLabel* PlotView = nullptr;
};

// Cross-validates the methods on the points and grid of the map script in `workDir`. False
// with `error` set when there is no map script there or its data cannot be read.
bool BuildGriddingReport(const std::string& workDir, bool russian, std::string& text, std::string& svg,
                         std::string& error);

}  // namespace zarnik
