#include "ParadoxTableModel.h"

#include <cmath>
#include <cstdio>
#include <variant>

#include "common/NumberFormat.h"
#include "model/DayCount.h"

namespace zarnik {

namespace {
std::string CellText(const TSqlValue& cell) {
  if (const auto* integer = std::get_if<long long>(&cell)) return FormatInteger(*integer);
  if (const auto* number = std::get_if<double>(&cell)) return FormatGeneral(*number);
  if (const auto* text = std::get_if<std::string>(&cell)) return *text;
  return {};
}

std::optional<double> CellNumber(const TSqlValue& cell) {
  if (const auto* integer = std::get_if<long long>(&cell)) return static_cast<double>(*integer);
  if (const auto* number = std::get_if<double>(&cell)) return *number;
  if (const auto* text = std::get_if<std::string>(&cell)) return ParseDouble(*text);
  return std::nullopt;
}

// Dates show and are typed as the bank's users write them, dd.mm.yyyy.
std::string DateText(double dayCount) {
  const TCalendarDate date = DecodeDate(dayCount);
  char text[16];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", date.Day, date.Month, date.Year);
  return text;
}

std::optional<double> ParseDateText(const std::string& text) {
  int day = 0, month = 0, year = 0;
  char tail = 0;
  if (std::sscanf(text.c_str(), "%d.%d.%d%c", &day, &month, &year, &tail) != 3) return std::nullopt;
  return EncodeDate(year, month, day);
}

bool IntegerType(TParadoxType type) {
  return type == TParadoxType::Short || type == TParadoxType::Long || type == TParadoxType::AutoInc ||
         type == TParadoxType::Logical;
}
}  // namespace

bool TParadoxTableModel::Load(const std::string& path, std::string* error) {
  TParadoxTable table;
  if (!ReadParadoxTable(path, table, error)) return false;
  beginResetModel();
  path_ = path;
  table_ = std::move(table);
  changed_ = false;
  endResetModel();
  return true;
}

bool TParadoxTableModel::Save(std::string* error) {
  if (!changed_) return true;
  if (!WriteParadoxTable(path_, table_, error)) return false;
  changed_ = false;
  return true;
}

int TParadoxTableModel::FieldIndex(const std::string& name) const {
  for (size_t f = 0; f < table_.Fields.size(); ++f) {
    if (table_.Fields[f].Name == name) return static_cast<int>(f);
  }
  return -1;
}

int TParadoxTableModel::FindRow(const std::vector<std::pair<std::string, double>>& keys) const {
  std::vector<int> columns;
  for (const auto& key : keys) {
    columns.push_back(FieldIndex(key.first));
    if (columns.back() < 0) return -1;
  }
  for (size_t r = 0; r < table_.Rows.size(); ++r) {
    bool match = true;
    for (size_t k = 0; k < keys.size() && match; ++k) {
      const auto number = CellNumber(table_.Rows[r][static_cast<size_t>(columns[k])]);
      match = number && *number == keys[k].second;
    }
    if (match) return static_cast<int>(r);
  }
  return -1;
}

int TParadoxTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(table_.Rows.size());
}

int TParadoxTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(table_.Fields.size());
}

QVariant TParadoxTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
  const TSqlValue& cell = table_.Rows[static_cast<size_t>(index.row())][static_cast<size_t>(index.column())];
  if (table_.Fields[static_cast<size_t>(index.column())].Type == TParadoxType::Date) {
    if (const auto days = CellNumber(cell)) return QString::fromStdString(DateText(*days));
  }
  return QString::fromStdString(CellText(cell));
}

bool TParadoxTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  const TParadoxField& field = table_.Fields[static_cast<size_t>(index.column())];
  const std::string text = value.toString().trimmed().toStdString();
  TSqlValue cell;
  if (field.Type == TParadoxType::Alpha) {
    cell = value.toString().toStdString();
  } else if (field.Type == TParadoxType::Date && !text.empty()) {
    const auto days = ParseDateText(text);
    if (!days) return false;
    cell = *days;
  } else if (!text.empty()) {
    // A text that is not a number is refused: the grid keeps the old value.
    const auto number = ParseDouble(text);
    if (!number || !std::isfinite(*number)) return false;
    if (IntegerType(field.Type)) {
      if (*number != std::trunc(*number)) return false;
      cell = static_cast<long long>(*number);
    } else {
      cell = *number;
    }
  }
  TSqlValue& target = table_.Rows[static_cast<size_t>(index.row())][static_cast<size_t>(index.column())];
  if (target == cell) return true;
  target = std::move(cell);
  changed_ = true;
  emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
  return true;
}

Qt::ItemFlags TParadoxTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
  // The counter field is the bank's own key.
  if (table_.Fields[static_cast<size_t>(index.column())].Type != TParadoxType::AutoInc) flags |= Qt::ItemIsEditable;
  return flags;
}

QVariant TParadoxTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) return section + 1;
  if (section < 0 || section >= static_cast<int>(table_.Fields.size())) return {};
  return QString::fromStdString(table_.Fields[static_cast<size_t>(section)].Name);
}

}  // namespace zarnik
