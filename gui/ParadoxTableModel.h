#pragma once
// One Paradox table held in memory for a grid: edits change the rows, and Save writes the
// whole table back through a temporary file, so a failed write leaves the .db as it was.
#include <QAbstractTableModel>
#include <string>
#include <utility>
#include <vector>

#include "archive/ParadoxTable.h"

namespace zarnik {

class TParadoxTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit TParadoxTableModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

  bool Load(const std::string& path, std::string* error = nullptr);
  // Writes the table when it was edited since it was loaded or last saved.
  bool Save(std::string* error = nullptr);
  bool Changed() const { return changed_; }
  const std::string& Path() const { return path_; }

  int FieldIndex(const std::string& name) const;
  // The first row whose fields equal the numbers given; -1 when none does.
  int FindRow(const std::vector<std::pair<std::string, double>>& keys) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  std::string path_;
  TParadoxTable table_;
  bool changed_ = false;
};

}  // namespace zarnik
