#pragma once
// Rows of a pick list kept as text; field 0 is the match key and is never shown. A row's fields
// lie in one block of the list's own arena, as a grid's rows do: a list of every ledger of a
// large book (100,000 rows) takes a fifth of the memory it took as lists of strings.
#include <functional>
#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

#include "row_texts.h"
#include "text_arena.h"

namespace vorn {

class SelModel : public QAbstractTableModel {
  Q_OBJECT

public:
  struct Column {
    QString caption;
    int align = 1;  // 1 left, 4 centre, 7 right
  };

  using QAbstractTableModel::QAbstractTableModel;

  // The list's rows become `count` rows, the fields of row r given by fieldsOf(r).
  void setRows(int count, const std::function<QStringList(int)>& fieldsOf);
  // Field n of the row; empty past its fields.
  QString field(int row, int n) const { return rows_[row].cell(n); }
  void setColumnCount(int count);
  void setColumn(int n, const QString& caption, int align);
  void setCurrent(int row);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
  TextArena arena_;  // the rows' texts: it outlives the rows
  std::vector<RowTexts> rows_;
  std::vector<Column> columns_{Column{}};
  int current_ = -1;
};

}  // namespace vorn
