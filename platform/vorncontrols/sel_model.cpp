/*
 * Serves a flat table of texts to item views, with one row marked as current in the palette's
 * highlight colours. Rows are filled in bulk into the arena and read back one cell at a time as a
 * view asks. Columns are kept apart from the rows, so captions and alignment may be set before or
 * after filling.
 */
#include "sel_model.h"

#include <QBrush>
#include <QPalette>

namespace vorn {

void SelModel::setRows(int count, const std::function<QStringList(int)>& fieldsOf) {
  beginResetModel();
  // Each row's destructor reads its block's flags to see who owns it, so the blocks must still be
  // there.
  rows_.clear();
  arena_.clear();  // after the rows whose texts it held
  rows_.reserve(std::size_t(qMax(0, count)));
  for (int r = 0; r < count; ++r) {
    const QStringList fields = fieldsOf(r);
    // The views point into fields, which lives until the row has copied the characters.
    const QList<QStringView> views(fields.begin(), fields.end());
    rows_.emplace_back(views, int(views.size()), &arena_);
  }
  current_ = -1;
  endResetModel();
}

void SelModel::setColumnCount(int count) {
  count = qMax(1, count);
  if (count == int(columns_.size())) return;
  beginResetModel();
  columns_.resize(count);
  endResetModel();
}

void SelModel::setColumn(int n, const QString& caption, int align) {
  if (n < 0) return;
  if (n >= int(columns_.size())) setColumnCount(n + 1);
  columns_[n] = Column{caption, align};
  emit headerDataChanged(Qt::Horizontal, n, n);
  if (!rows_.empty()) emit dataChanged(index(0, n), index(int(rows_.size()) - 1, n));
}

void SelModel::setCurrent(int row) {
  const int old = current_;
  current_ = row;
  // The row left and the row entered are both redrawn; -1 or a row past the end highlights
  // nothing.
  for (int r : {old, row})
    if (r >= 0 && r < rowCount()) emit dataChanged(index(r, 0), index(r, columnCount() - 1));
}

int SelModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int SelModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(columns_.size()); }

QVariant SelModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  switch (role) {
    case Qt::DisplayRole:
      // Column 0 shows field 1, stepping over the key.
      return field(index.row(), index.column() + 1);
    case Qt::TextAlignmentRole: {
      const int align = columns_[index.column()].align;
      const Qt::Alignment horizontal = align == 4 ? Qt::AlignHCenter : align == 7 ? Qt::AlignRight : Qt::AlignLeft;
      return QVariant::fromValue(horizontal | Qt::AlignVCenter);
    }
    case Qt::BackgroundRole:
      if (index.row() == current_) return QBrush(QPalette().color(QPalette::Highlight));
      return {};
    case Qt::ForegroundRole:
      if (index.row() == current_) return QBrush(QPalette().color(QPalette::HighlightedText));
      return {};
    default:
      return {};
  }
}

QVariant SelModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section >= int(columns_.size())) return {};
  return columns_[section].caption;
}

}  // namespace vorn
