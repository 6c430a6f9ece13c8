#include "gui/GriddingReportForm.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QVBoxLayout>
#include <cmath>

#include "grid/CrossValidationReport.h"
#include "grid/DataFile.h"
#include "surfer/MapGriddingCall.h"

namespace zarnik {

TGriddingReportForm::TGriddingReportForm(const std::string& text, const std::string& svg, bool russian,
                                         QWidget* parent)
    : QDialog(parent) {
  setObjectName("GriddingReportForm");
  setWindowTitle(russian ? "Сравнение методов интерполяции" : "Gridding methods compared");
  auto* layout = new QVBoxLayout(this);
  ReportMemo = new QPlainTextEdit(this);
  ReportMemo->setReadOnly(true);
  ReportMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
  ReportMemo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  ReportMemo->setPlainText(QString::fromStdString(text));
  PlotView = new QLabel(this);
  QSvgRenderer renderer(QByteArray::fromStdString(svg));
  QPixmap picture(renderer.defaultSize());
  picture.fill(Qt::white);
  QPainter painter(&picture);
  renderer.render(&painter);
  painter.end();
  PlotView->setPixmap(picture);
  layout->addWidget(ReportMemo);
  layout->addWidget(PlotView, 0, Qt::AlignHCenter);
  auto* close = new QPushButton(russian ? "Закрыть" : "Close", this);
  close->setObjectName("CloseButton");
  close->setDefault(true);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(close);
  layout->addLayout(buttons);
  const double scale = logicalDpiX() / 96.0;
  resize(static_cast<int>(std::lround(860 * scale)), static_cast<int>(std::lround(820 * scale)));
}

bool BuildGriddingReport(const std::string& workDir, bool russian, std::string& text, std::string& svg,
                         std::string& error) {
  const auto call = ReadMapGriddingCall(workDir, &error);
  if (!call) return false;
  std::vector<grid::DataPoint> points;
  if (!grid::ReadDataColumns(call->dataFile, 1, 2, call->zColumn, points, &error)) return false;
  grid::GriddingOptions options;
  options.searchEnable = call->searchEnable;
  options.searchRadius1 = call->searchRadius1;
  options.searchRadius2 = call->searchRadius2;
  options.xMin = call->xMin;
  options.xMax = call->xMax;
  options.yMin = call->yMin;
  options.yMax = call->yMax;
  options.nx = call->numCols;
  options.ny = call->numRows;
  const grid::CrossValidation cv = grid::CrossValidate(points, options, grid::ComparedMethods());
  text = grid::CrossValidationText(cv, russian);
  svg = grid::CrossValidationSvg(cv, russian);
  return true;
}

}  // namespace zarnik
