#pragma once
// The cells a voucher's logic reads and writes: a grid's texts by row and column. The screens
// hand their grid through GridCells; tests use a plain table.
#include <QString>
#include <vector>

namespace vorn {
class GridBase;
}

namespace vouchers {

class CellTable {
public:
  virtual ~CellTable() = default;
  virtual int rows() const = 0;
  virtual QString text(int row, int col) const = 0;
  virtual void setText(int row, int col, const QString& text) = 0;
};

// A grid's cells.
class GridCells : public CellTable {
public:
  explicit GridCells(vorn::GridBase& grid) : grid_(grid) {}
  int rows() const override;
  QString text(int row, int col) const override;
  void setText(int row, int col, const QString& text) override;

private:
  vorn::GridBase& grid_;
};

// Cells in memory, every row of `cols` columns.
class PlainCells : public CellTable {
public:
  PlainCells(int rows, int cols) : cells_(rows, std::vector<QString>(cols)) {}
  int rows() const override { return static_cast<int>(cells_.size()); }
  QString text(int row, int col) const override { return cells_.at(row).at(col); }
  void setText(int row, int col, const QString& text) override { cells_.at(row).at(col) = text; }
  void addRows(int count) { cells_.resize(cells_.size() + count, std::vector<QString>(cells_.front().size())); }

private:
  std::vector<std::vector<QString>> cells_;
};

}  // namespace vouchers
