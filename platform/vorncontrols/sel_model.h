#pragma once
// Rows of a pick list kept as text; field 0 is the match key and is never shown.
#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

namespace vorn {

class SelModel : public QAbstractTableModel {
  Q_OBJECT

public:
  struct Column {
    QString caption;
    int align = 1;  // 1 left, 4 centre, 7 right
  };

  using QAbstractTableModel::QAbstractTableModel;

  void setRows(std::vector<QStringList> rows);
  const std::vector<QStringList>& rows() const { return rows_; }
  void setColumnCount(int count);
  void setColumn(int n, const QString& caption, int align);
  void setCurrent(int row);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
  std::vector<QStringList> rows_;
  std::vector<Column> columns_{Column{}};
  int current_ = -1;
};

}  // namespace vorn
