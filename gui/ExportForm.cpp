#include "gui/ExportForm.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/RadioGroup.h"

namespace zarnik {

TExportForm::TExportForm(bool russian, int marked, QWidget* parent) : QDialog(parent) {
  setObjectName("ExportForm");
  auto text = [russian](const char* ru, const char* en) { return QString::fromUtf8(russian ? ru : en); };
  setWindowTitle(text("Экспорт станций", "Export stations"));
  auto* layout = new QVBoxLayout(this);
  format_ = new TRadioGroup(3, this);
  format_->setObjectName("FormatGroup");
  format_->setTitle(text("Формат", "Format"));
  format_->SetItems({text("WHP-Exchange, файл батометрических данных (*_hy1.csv)", "WHP-Exchange bottle file (*_hy1.csv)"),
                     text("WHP-Exchange, файлы CTD по станциям (папка *_ct1.csv)", "WHP-Exchange CTD files, one per station (folder of *_ct1.csv)"),
                     text("CF-netCDF, профили (*.nc)", "CF-netCDF profiles (*.nc)")});
  format_->SetItemIndex(0);
  layout->addWidget(format_);
  stations_ = new TRadioGroup(2, this);
  stations_->setObjectName("StationsGroup");
  stations_->setTitle(text("Станции", "Stations"));
  stations_->SetItems({text("Все загруженные", "All loaded stations"),
                       text("Отмеченные (%1)", "Marked stations (%1)").arg(marked)});
  stations_->SetItemIndex(0);
  stations_->Item(1)->setEnabled(marked > 0);
  layout->addWidget(stations_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(text("Экспорт…", "Export…"));
  buttons->button(QDialogButtonBox::Cancel)->setText(text("Отмена", "Cancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

}  // namespace zarnik
