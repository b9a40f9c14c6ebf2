#pragma once
// The cell texts receipt entry's rows live in: the screen's grid, or a plain table in tests.
#include <QString>
#include <vector>

namespace vorn {
class EditGrid;
}

namespace receipt {

class ReceiptCells {
public:
  virtual ~ReceiptCells() = default;
  // Rows including the heading row 0.
  virtual int Rows() const = 0;
  virtual void setRows(int rows) = 0;
  virtual QString TextMatrix(int row, int col) const = 0;
  virtual void setTextMatrix(int row, int col, const QString& text) = 0;
  virtual void RemoveRow(int row) = 0;
};

// The screen's grid.
class GridCells : public ReceiptCells {
public:
  explicit GridCells(vorn::EditGrid& grid) : grid_(grid) {}
  int Rows() const override;
  void setRows(int rows) override;
  QString TextMatrix(int row, int col) const override;
  void setTextMatrix(int row, int col, const QString& text) override;
  void RemoveRow(int row) override;

private:
  vorn::EditGrid& grid_;
};

// Rows of texts in memory; new rows are empty, and removing the only data row empties it.
class TableCells : public ReceiptCells {
public:
  explicit TableCells(int rows = 2);
  int Rows() const override { return static_cast<int>(rows_.size()); }
  void setRows(int rows) override;
  QString TextMatrix(int row, int col) const override;
  void setTextMatrix(int row, int col, const QString& text) override;
  void RemoveRow(int row) override;

private:
  std::vector<std::vector<QString>> rows_;
};

}  // namespace receipt
