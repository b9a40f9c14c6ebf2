#pragma once
// The cell texts of one grid row in a single block: the number of cells and the end of every
// cell, then the texts back to back. A large list holds one allocation a row rather than one
// string a cell. Cells past the stored ones are empty; a row of empty cells holds nothing.
#include <QString>
#include <QList>
#include <QStringView>

namespace vorn {

class RowTexts {
public:
  RowTexts() = default;
  // The first `cols` cells (the rest empty).
  RowTexts(const QList<QStringView>& cells, int cols);

  int count() const;
  QStringView cell(int col) const;
  void setCell(int col, QStringView text);
  // Drops the cells from `cols` on.
  void truncate(int cols);

private:
  template <typename CellAt>
  void build(int cols, CellAt cellAt);
  qsizetype end(int col) const;

  QString block_;
};

}  // namespace vorn
