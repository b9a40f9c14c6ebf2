#pragma once
// The grid of a two-sided statement as its builder lays it, without widgets: a left and a right
// half laid alike from row 3 down, each side with its next free row and running total, the side
// and sign the last primary row chose, a grid that grows when a side runs past its rows, the
// cell looks in the order they are given, and the two totals of the total line.
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <utility>
#include <vector>
#include "Money.h"
#include "report_rows.h"
#include "report_texts.h"

namespace db {
class Recordset;
}

namespace accountreports {

enum class Side { Left = 0, Right = 1 };

constexpr quint32 Red = 0x0000FF;

// One row of a statement query, read by name.
struct StatementRecord {
  int level = 0;
  int nature = 0;
  int sno = 0;
  bool isGrp = false;
  QString name;
  core::Money amount;
  core::Money debit;  // read only by the profit and loss statement
};

class TwoSidedLayout {
 public:
  static constexpr int FixedRows = 3;
  static constexpr int StartRows = 16;
  // Offsets of a side's columns from its first one.
  enum Offset {
    Serial = 0,
    GroupFlag = 1,
    Particulars = 2,
    AmountCol = 3,
    LevelMark = 4,
    NatureCol = 5
  };

  // sideCols: the columns of one half; the right half starts there.
  TwoSidedLayout(int sideCols, bool normalView, AmountLook look);

  int rows() const { return rows_; }
  int cols() const { return 2 * sideCols_; }
  bool normalView() const { return normalView_; }
  int col(Side side, int offset) const { return (side == Side::Right ? sideCols_ : 0) + offset; }
  QString amountText(core::Money amount) const { return accountreports::amountText(amount, look_); }

  int next(Side side) const { return next_[index(side)]; }
  void setNext(Side side, int row) { next_[index(side)] = row; }
  core::Money total(Side side) const { return total_[index(side)]; }
  void addToTotal(Side side, core::Money amount) { total_[index(side)] += amount; }
  void clearTotals() { total_[0] = total_[1] = core::Money(); }
  Side side() const { return side_; }
  int sign() const { return sign_; }
  void setCurrent(Side side, int sign) {
    side_ = side;
    sign_ = sign;
  }

  // The grid grows by `count` rows; growFor adds the one row a side needs to write at `row`.
  void grow(int count);
  void growFor(int row) {
    while (row >= rows_) grow(1);
  }

  // Writes the side's cells from its first column at its next row, growing first when that row
  // is past the grid; the side's next row goes up by one. Answers the row written.
  int lay(Side side, const QStringList& cells);
  // A result row: only the particulars and the amount, with its looks on both cells.
  int layResult(Side side, const QString& name, core::Money amount, const CellLook& nameLook,
                const CellLook& amountLook);
  // A statement row: serial, group flag as text, one blank per level and the name, the amount,
  // "1" on primary rows in the detailed view, then the further cells given.
  int layRecord(Side side, const StatementRecord& record, const QString& serial, core::Money shown,
                const QStringList& further = {});

  void put(int row, int col, const QString& text);
  void style(int row, CellLook look);
  // The looks of a side's name and amount cells on a row.
  void styleCells(int row, Side side, CellLook nameLook, CellLook amountLook);
  // The total line: the formatted totals under each side's amount column.
  void setTotals();
  // Both amount cells of the grid's last row plain, as after the totals are written.
  void plainLastRow();

  QString cell(int row, int col) const;
  // No cell holds a text.
  bool blank() const;
  const std::vector<std::pair<int, CellLook>>& looks() const { return looks_; }
  const std::map<int, QString>& totalLine() const { return totalLine_; }

  // The first failure of the load; the rows laid before it stay.
  QString fault;

 private:
  static int index(Side side) { return side == Side::Right ? 1 : 0; }

  int sideCols_;
  bool normalView_;
  AmountLook look_;
  int rows_ = StartRows;
  int next_[2] = {FixedRows, FixedRows};
  core::Money total_[2];
  Side side_ = Side::Right;
  int sign_ = 1;
  // Row after row, cols() cells each: a balance sheet lays 50,000 ledger rows, whose cells in a
  // tree by row and column took a third of its layout.
  std::vector<QString> cells_;
  std::vector<std::pair<int, CellLook>> looks_;
  std::map<int, QString> totalLine_;
};

// A look as the statements pass it: align 0, then the values given; a value left out stops the
// call there.
CellLook cellLook(std::optional<bool> bold, std::optional<bool> italic = {},
                  std::optional<bool> third = {}, std::optional<quint32> fore = {},
                  std::optional<quint32> back = {}, std::optional<bool> flag = {},
                  std::optional<int> number = {});

// The records of the recordset that pass the filter, in the query's order; a missing field
// throws as reading it does.
std::vector<StatementRecord> statementRecords(db::Recordset& rows, const QString& filter,
                                              bool withDebit);

}  // namespace accountreports
