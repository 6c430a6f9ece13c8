#include "gui/VariableComboBox.h"

namespace zarnik {

bool ShowVariableLines(QComboBox& box, const std::vector<TVariableListLine>& lines, bool blankFirst, int blankCode) {
  const int offset = blankFirst ? 1 : 0;
  bool same = box.count() == static_cast<int>(lines.size()) + offset;
  if (same && blankFirst) same = box.itemText(0).isEmpty() && box.itemData(0).toInt() == blankCode;
  for (size_t i = 0; same && i < lines.size(); ++i) {
    const int row = static_cast<int>(i) + offset;
    same = box.itemText(row) == QString::fromStdString(lines[i].Text) && box.itemData(row).toInt() == lines[i].Code;
  }
  if (same) return false;
  box.clear();
  if (blankFirst) box.addItem(QString(), blankCode);
  for (const TVariableListLine& line : lines) box.addItem(QString::fromStdString(line.Text), line.Code);
  box.setCurrentIndex(blankFirst ? 0 : -1);
  return true;
}

}  // namespace zarnik
