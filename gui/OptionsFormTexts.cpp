// Every caption, item and hint of the settings dialog, in the interface language.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTabWidget>
#include <QToolButton>

#include "gui/OptionsForm.h"
#include "gui/RadioGroup.h"
#include "model/ZarnikContext.h"

namespace zarnik {

namespace {

// The labels of a group's edits, top to bottom.
QList<QLabel*> LabelsOf(QWidget* group) { return group->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly); }

void SetLabels(QWidget* group, const QStringList& texts) {
  const QList<QLabel*> labels = LabelsOf(group);
  for (int i = 0; i < labels.size() && i < texts.size(); ++i) labels[i]->setText(texts[i]);
}

}  // namespace

void TOptionsForm::SetTexts() {
  const bool ru = context_.ProgramState.RussianUse;
  auto t = [ru](const char* russian, const char* english) { return QString::fromUtf8(ru ? russian : english); };

  setWindowTitle(t("Настройки", "Settings"));
  ApplyButton->setText(t("Применить", "Apply"));
  CancelButton->setText(t("Закрыть", "Close"));
  OptionsPageControl->setTabText(0, context_.ProgramState.FDataSource == 0 ? t("Данные", "Data") : QString());
  OptionsPageControl->setTabText(1, t("Расчеты", "Calculations"));
  OptionsPageControl->setTabText(2, "Surfer");
  OptionsPageControl->setTabText(3, t("Схема станций", "Stations map"));

  // Stations sub-page.
  DataPageControl->setTabText(0, t("Файлы станций", "Stations file"));
  DataPageControl->setTabText(1, t("Файлы данных", "Data files"));
  CruiseListBox1->setToolTip(QString::fromUtf8("Список файлов станций"));
  CruiseListBox2->setToolTip(QString::fromUtf8("Список файлов станций"));
  CoordRadioGroup->setTitle(t("Представление координат", "Coordinate format"));
  CoordRadioGroup->SetItems({t("градусы.минуты.десятые доли", "degrees.minutes.decimals"),
                             t("градусы.минуты.секунды", "degrees.minutes.seconds"),
                             t("градусы.десятые доли", "degrees.decimals")});
  DateRadioGroup->setTitle(t("Представление дат", "Date format"));
  DateRadioGroup->SetItems({t("месяц-число-год", "month-day-year"), t("число-месяц-год", "day-month-year"),
                            t("нет дат и времени", "no date and time")});
  DataExtLabel->setText(t("Расш. файлов данных", "Data file extension"));
  ZondSeparatorLabel->setText(t("Разд. зондир.", "Cast separat."));
  const QString separatorHint = t("Разделитель между номером станции и номером зондирования в именах файлов данных",
                                  "Separator between station number and successive cast numbers in data file names");
  ZondSeparatorLabel->setToolTip(separatorHint);
  ZondSeparatorEdit->setToolTip(separatorHint);
  StationsDepthCheckBox->setText(t("Глубина места", "Sea depth"));
  StationsDepthCheckBox->setToolTip(t("Есть колонка с глубиной места", "There is a column with sea depth"));
  ZondDepthCheckBox->setText(t("Глубина зондир.", "Last depth"));
  ZondDepthCheckBox->setToolTip(
      t("Есть колонка с глубиной зондирования", "There is a column with last depth of measurements"));
  ZondDisabledCheckBox->setText(t("Нет номера зондир.", "No cast numbers"));
  FirstZondDataNameCheckBox->setText(t("1-е зондир. в имени файла", "1-th cast in file name"));
  FirstZondDataNameCheckBox->setToolTip(t("1-е зондирование  также указывается в именах файлов данных",
                                          "1-th cast is also included in data file names"));
  DelCruiseButton->setText(t("Удалить рейс", "Delete cruise"));

  // Data-files sub-page.
  Label13->setText(t("Колонка", "Column"));
  ZDataLabel->setText(t("Глубина", "Depth"));
  TDataLabel->setText(t("Температура", "Temperature"));
  SDataLabel->setText(t("Соленость", "Salinity"));
  TDataEdit->setToolTip(QString::fromUtf8("Колонка температуры"));
  SDataEdit->setToolTip(QString::fromUtf8("Колонка солености"));
  TDataCheckBox->setText(t("Отсутствует", "Absent"));
  SDataCheckBox->setText(t("Отсутствует", "Absent"));
  NRowOmittedLabel->setText(t("Пропустить N строк", "Pass N rows"));
  AbsenceCodeLabel->setText(t("Код отсутствия", "Absence code"));
  AddParamLabel->setText(t("Дополнительные переменные", "Additional parameters"));
  AddParamValueListEditor->setHorizontalHeaderLabels({t("Название", "Name"), t("Колонка", "Column")});

  // Calculations page.
  InterGroupBox->setTitle(t("Интерполяция профилей", "Profiles interpolation"));
  InterTypeRadioGroup->setTitle(t("Тип интерполяции", "Interpolation type"));
  InterTypeRadioGroup->SetItems({"None", "Reiniger-Ross", "Spline"});
  InterStepLabel->setText(t("Шаг интерполяции, м", "Interval, m"));
  SmoothGroupBox->setTitle(t("Сглаживание профилей", "Smoothing profiles"));
  SmoothPointLabel->setText(t("      К-во точек", "      Number of points"));

  // Surfer page.
  DirNameLabel->setText(t("Директория Surfer 7,8", "Surfer 7,8 directory"));
  const QString automatically = t("Автоматически", "Automatically");
  const QString degrees = t("в градусах", "in degrees");
  const QString miles = t("в милях", "in miles");
  BlankCheckBox->setText(automatically);
  GroupBox1->setTitle(t("Разрешение карт по X", "Map X spacing"));
  GroupBox2->setTitle(t("Разрешение карт по Y", "Map Y spacing"));
  GroupBox3->setTitle(t("Разрешение разрезов по X", "Section X spacing"));
  GroupBox4->setTitle(t("Разрешение разрезов по Z", "Section Z spacing"));
  GroupBox5->setTitle(t("Границы карты", "Map limits"));
  for (QCheckBox* box : {XAutoMapCheckBox, YAutoMapCheckBox, XAutoSectCheckBox, ZAutoSectCheckBox,
                         MapAutoBorderCheckBox})
    box->setText(automatically);
  SetLabels(GroupBox1, {degrees, miles});
  SetLabels(GroupBox2, {degrees, miles});
  SetLabels(GroupBox3, {t("Количество узлов", "Number of nodes"), degrees, miles});
  SetLabels(GroupBox4, {t("в метрах", "in meters")});
  SetLabels(GroupBox5, {t("Макс.Y", "Max Y"), t("Мин. Y", "Min Y"), t("Мин. X", "Min X"), t("Макс.X", "Max X")});
  InterMethodButton->setText(t("Метод интерполяции", "Interpolation method"));

  // Station-map page.
  SymbolsLabel->setText(t("Символы станций", "Station symbols"));
  CruiseRazmerLabel->setText(t("Размер ", "Size "));
  CruiseRazmerEdit->setToolTip(t("Размер символов", "Symbol size"));
  SeparateCruCheckBox->setText(t("Выдел. рейсы", "Separate cruises"));
  DrawSpeedCheckBox->setText(t("Скорость судна", "Ship speed"));
  DistRadioGroup->setTitle(t("Расстояние", "Distance"));
  DistRadioGroup->SetItems({t("км", "km"), t("М", "M")});
  DistRadioGroup->setToolTip(t("Измерение расстояний в км или милях", "Measuring distance in km or miles"));
  Label10->setText(t("Границы схемы", "Map limits"));
  const QList<QLabel*> boundLabels = SchemeTabSheet->findChildren<QLabel*>(QRegularExpression("^SchemeLimitLabel"));
  const QStringList boundTexts = {t("Макс. широта", "Max latitude"), t("Мин.  широта", "Min latitude"),
                                  t("Мин.  долгота", "Min longitude"), t("Макс. долгота", "Max longitude")};
  for (QLabel* label : boundLabels) label->setText(boundTexts[label->objectName().back().digitValue()]);
  ZoomOutButton->setToolTip(t("Расширить границы схемы на 30%", "Expand map limits by 30%"));
  ZoomInButton->setToolTip(t("Сузить границы схемы на 30%", "Shrink map limits by 30%"));
  Label12->setText(t("Номера станций", "Station numbers"));
  StaNameSelectedCheckBox->setText(t("для отмеченных", "for marked"));
  StaNameSelectedCheckBox->setToolTip(
      t("Показывать номера только для отмеченных станций", "Show numbers for marked staions only"));
  NumberRadioGroup->setTitle(t("Надписи", "Labels"));
  NumberRadioGroup->SetItems(
      {t("сверху", "above"), t("слева", "left"), t("справа", "right"), t("снизу", "below"), t("нет", "none")});
  AllNumberRadioButton->setText(t("для всех", "for all"));
  SelNumberRadioButton->setText(t("для выбранной", "for selected"));
  FontButton->setText(t("Шрифт", "Font"));
}

}  // namespace zarnik
