// The language pass of the frame: every caption and hint in Russian or English.
#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolButton>

#include "common/Paths.h"
#include "gui/MainForm.h"
#include "gui/SchemeForm.h"

namespace zarnik {

namespace {

struct CaptionPair {
  const char* name;
  const char* russian;
  const char* english;
};

// The word for the temperature-and-salinity category, also the start of the combined ones.
// Captions carry the Alt+letter mnemonics ("&"), one letter per menu level in each language.
const char kHydroRu[] = "Гидрология";
const char kHydroEn[] = "Hydrology";

const CaptionPair kMenuCaptions[] = {
    {"FileMenuItem", "&Файл", "&File"},
    {"SchemeMenuItem", "&Схема", "&Stations"},
    {"ProfileMenuItem", "&Профили", "&Profiles"},
    {"SectionMenuItem", "&Разрезы", "S&ections"},
    {"MapMenuItem", "&Карты", "&Maps"},
    {"WindowMenuItem", "&Окна", "&Windows"},
    {"HelpMenuItem", "Спр&авка", "&Help"},
};

const CaptionPair kItemCaptions[] = {
    // File.
    {"FileOpenItem", "Открыть &файл станций", "&Open stations file"},
    {"StationsOnlyItem", "Открыть файл станций &без данных", "Open stations file &without data"},
    {"AddDirectoryItem", "Добавить ди&ректорию с данными", "&Add folder with data"},
    {"AddFileItem", "Добавить файл с&танций", "Add s&tations file"},
    {"ImportItem", "И&мпорт…", "&Import…"},
    {"LoadFileItem", "Загрузить файл с настро&йками", "Open settings &file"},
    {"FileSaveItem", "&Сохранить настройки как ...", "Sa&ve settings as ..."},
    {"ExportItem", "&Экспорт…", "&Export…"},
    {"OptionsItem", "Н&астройки", "&Settings"},
    {"ChemChoiceItem", "Гидрох&имия", "Che&mistry"},
    {"BioChoiceItem", "Гидробиологи&я", "Biolo&gy"},
    {"EcoChoiceItem", "Биофизи&ка", "Bio&physics"},
    {"StreamChoiceItem", "Т&ечения", "Curre&nts"},
    {"OtherChoiceItem", "Раз&ное", "Othe&r"},
    {"FileExitItem", "&Выход", "E&xit"},
    // Scheme.
    {"AllItem", "Отметить &все станции", "Mark &all stations"},
    {"NoAllItem", "&Снять отметку со всех станций", "&Unmark all stations"},
    {"ForwardItem", "С&ледующая станция", "&Next station"},
    {"BackItem", "&Предыдущая станция", "&Previous station"},
    {"MarkItem", "&Отметка станции", "&Mark station"},
    {"ForwardMarkItem", "Следующая о&тмеченная станция", "Ne&xt marked station"},
    {"BackMarkItem", "Предыдущая отм&еченная станция", "Pre&vious marked station"},
    {"SchemeOptionsItem", "&Настройки схемы станций", "Stations map &options"},
    {"MeasureItem", "&Измерение расстояний", "Measure &distance"},
    {"CastNumberItem", "Номера ст&анций", "Display station num&bers"},
    {"LastDepthShowItem", "Последний &горизонт", "&Last level measured"},
    {"CoordItem", "&Координатные оси", "&Geographic coordinates"},
    {"CruisePathItem", "Ма&ршрут", "Cruise &track"},
    {"EditSchemeItem", "Ре&дактирование", "&Edit"},
    {"ZoomOutItem", "&Уменьшить масштаб", "Decrease s&cale"},
    {"ZoomInItem", "Увели&чить масштаб", "&Increase scale"},
    {"InitialScaleItem", "Первоначальный мас&штаб", "Initial &scale"},
    {"CustomGridItem", "Сетка рассто&яний", "Custom g&rid"},
    // Windows and Help.
    {"WindowCascadeItem", "&Каскад", "&Cascade"},
    {"WindowTileItem", "&Горизонтально", "Tile &horisontally"},
    {"WindowTileItem2", "&Вертикально", "Tile &vertically"},
    {"CopyWindowItem", "Копировать &изображение", "Cop&y image"},
    {"ExportPictureItem", "&Экспорт рисунка (PNG, SVG, PDF)...", "&Export picture (PNG, SVG, PDF)..."},
    {"CloseAllItem", "&Закрыть все", "C&lose all"},
    {"FaultStaItem", "&Обработанные станции", "Stations &processed"},
    {"CalcItem", "Океанографический ка&лькулятор", "&Oceanographic calculator"},
    {"ManualItem", "&Руководство пользователя", "&User manual"},
    {"AboutItem", "&О программе", "&About"},
};

// Hints, keyed by the tool button; each lives on the item the button runs.
const CaptionPair kButtonHints[] = {
    {"OpenFileToolButton", "Открыть файл станций", "Open stations file"},
    {"LoadToolButton", "Загрузить файл c настройками", "Open settings file"},
    {"SaveToolButton", "Сохранить настройки как ...", "Save settings as ..."},
    {"CopyToolButton", "Копировать изображение из активного окна в буфер обмена",
     "Copy image from active window to clipboard"},
    {"OptionsToolButton", "Настройки программы", "Settings"},
    {"MeasureSpeedButton", "Измерение расстояний", "Measuring distance"},
    {"CastNumberSpeedButton", "Номера станций", "Station numbers"},
    {"CoordSpeedButton", "Сетка координат", "Coordinates grid"},
    {"CruisePathSpeedButton", "Маршрут судна", "Cruise path"},
    {"EditSpeedButton", "Редактирование файла станций", "Edit stations file"},
    {"ZoomOutSpeedButton", "Расширить границы карты", "Extend map limits"},
    {"InitScaleSpeedButton", "Первоначальные границы карты", "Initial map limits"},
    {"AllToolButton", "Отметить все станции", "Mark all stations"},
    {"NoAllToolButton", "Снять отметку со всех станций", "Unmark all stations"},
    {"BackToolButton", "Предыдущая станция", "Previous station"},
    {"ForwardToolButton", "Следующая станция", "Next station"},
    {"MarkToolButton", "Отметить станцию / Снять отметку", "Mark/Unmark station"},
    {"BackMarkToolButton", "Предыдущая отмеченная станция", "Previous marked station"},
    {"ForwardMarkToolButton", "Следующая отмеченная станция", "Next marked station"},
};

QString Pick(bool russian, const char* ru, const char* en) {
  return QString::fromUtf8(russian ? ru : en);
}

}  // namespace

void TMainForm::EnglishItemClick() { LanguagePass(false); }

void TMainForm::RussianItemClick() { LanguagePass(true); }

void TMainForm::LanguagePass(bool russian) {
  TProgramState& state = context_.ProgramState;
  const std::uint8_t kind = state.FDataSource;
  // 1. The language and its item.
  state.RussianUse = russian;
  Item(russian ? "RussianItem" : "EnglishItem")->setChecked(true);
  // 2. The frame caption by data-source kind; the personal-bank view of added files keeps it.
  switch (kind) {
    case dsDirectory: setWindowTitle(Pick(russian, "Зарник 5", "Zarnik 5")); break;
    case dsArchive:
    case dsArchiveQC: setWindowTitle("Oskor Zarnik"); break;
    case dsPersonalBank: setWindowTitle("Kelvo Zarnik"); break;
    case dsInstituteBank: setWindowTitle("Tesk BOD Zarnik"); break;
    case dsTimeSeriesBank: setWindowTitle("Morvath Zarnik"); break;
    default: break;
  }
  // 3. The station map, once it exists.
  if (schemeForm_) {
    schemeForm_->setWindowTitle(Pick(russian, "Схема станций", "Stations map"));
    schemeWindow_->setWindowTitle(schemeForm_->windowTitle());
  }
  // 4. Menus and the File items.
  for (const CaptionPair& caption : kMenuCaptions)
    menus_[caption.name]->setTitle(Pick(russian, caption.russian, caption.english));
  const bool sessionSaved = FileExists(InCurrentDir("Zarnik.rce"));
  Item("LastDataSetItem")->setText(sessionSaved ? Pick(russian, "Данные &последнего сеанса работы", "Last session &dataset")
                                                : Pick(russian, "&Демонстрационный набор данных", "&Demo dataset"));
  QString openItem;
  QString openHint;
  switch (kind) {
    case dsDirectory:
      openItem = Pick(russian, "&Открыть директорию с данными", "Open fo&lder with data");
      openHint = Pick(russian, "Открыть  директорию с данными и stations.dat",
                      "Open directory with data and stations.dat");
      break;
    case dsArchiveQC:
      openItem = Pick(russian, "Загрузить последнюю в&ыборку", "&Load last selection");
      openHint = Pick(russian, "Загрузить последнюю выборку", "Load last selection");
      break;
    case dsKelvoImport:
      break;
    default:
      openItem = Pick(russian, "&Загрузить данные", "Se&lect data");
      openHint = Pick(russian, "Загрузить данные", "Select data");
      break;
  }
  if (!openItem.isEmpty()) Item("OpenDirectoryItem")->setText(openItem);
  // 5. The other items.
  for (const CaptionPair& caption : kItemCaptions)
    Item(caption.name)->setText(Pick(russian, caption.russian, caption.english));
  // The mnemonic of each combined category sits where no other File item has its letter.
  const QString hydro = Pick(russian, kHydroRu, kHydroEn);
  Item("HydroChoiceItem")->setText("&" + hydro);
  Item("HydroChemChoiceItem")->setText(hydro + " + " + Pick(russian, "гидро&химия", "&Chemistry"));
  Item("HydroStreamOtherChoiceItem")->setText(hydro + Pick(russian, " + Те&чения + Разное", " + C&urrents + Other"));
  Item("HydroOtherChoiceItem")->setText(russian ? QString::fromUtf8("Гидро&логия + Разное") : QString("H&ydrology + Other"));
  Item("WorldScaleItem")->setText(kind != dsDirectory ? Pick(russian, "Масштаб всего &бассейна", "&World scale")
                                                      : Pick(russian, "Масштаб &Мирового океана", "&World scale"));
  // 6. Hints of the tool buttons (tool tips, and the status line while the pointer rests).
  auto hint = [this](const QString& button, const QString& text) {
    QToolButton* tool = ToolButton(button);
    QAction* item = tool->defaultAction();
    item->setToolTip(text);
    item->setStatusTip(text);
  };
  for (const CaptionPair& caption : kButtonHints)
    hint(caption.name, Pick(russian, caption.russian, caption.english));
  hint("WorldScaleSpeedButton", russian ? QString("Масштаб Мирового океана")
                                        : (kind != dsDirectory ? QString("Basin scale") : QString("World Ocean scale")));
  if (!openHint.isEmpty()) hint("OpenDirToolButton", openHint);
  // 7. The analysis menus take the catalogue names of the new language, even while disabled.
  BuildAnalysisMenus();
  ShowHint(hint_);
  // 8., 9. Dialogs with variable lists and the profile windows follow.
  for (QMdiSubWindow* window : ProfileWindows())
    if (auto* link = dynamic_cast<TProfileWindowLink*>(window->widget())) link->LanguageChanged();
  emit LanguageChanged(russian);
}

}  // namespace zarnik
