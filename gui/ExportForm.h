#pragma once
// File > Export: the format of the files for other tools and which stations go into them.
#include <QDialog>

namespace zarnik {

class TRadioGroup;

class TExportForm : public QDialog {
 public:
  // `marked` is the number of marked stations; with none, "marked stations" is closed.
  TExportForm(bool russian, int marked, QWidget* parent = nullptr);

  // 0 WHP-Exchange bottle file, 1 WHP-Exchange CTD files, 2 CF-netCDF.
  TRadioGroup* FormatGroup() const { return format_; }
  // 0 all stations, 1 the marked ones.
  TRadioGroup* StationsGroup() const { return stations_; }

 private:
  TRadioGroup* format_;
  TRadioGroup* stations_;
};

}  // namespace zarnik
