/*
 * Lays the left and right halves of a statement into one row-major store of texts, with no widget
 * involved. Each side keeps its own next free row, so the halves fill independently and the shared
 * grid grows when either runs past its end. Record and result rows pass through lay, while looks
 * gather in a separate list and totals in a map by column. statementRecords turns a filtered
 * recordset into the records that layRecord takes.
 */
#include "two_sided_layout.h"
#include <algorithm>
#include "Recordset.h"
#include "field_columns.h"

namespace accountreports {

TwoSidedLayout::TwoSidedLayout(int sideCols, bool normalView, AmountLook look)
    : sideCols_(sideCols), normalView_(normalView), look_(std::move(look)),
      cells_(static_cast<size_t>(rows_ * cols())) {}

// Rows are added at the end of a row-major store whose column count is fixed, so the index row *
// cols() + col of existing cells stays valid.
void TwoSidedLayout::grow(int count) {
  rows_ += count;
  cells_.resize(static_cast<size_t>(rows_ * cols()));
}

// The list must fit the side's half: with sideCols_ 6, a seventh left text would land at column 6,
// the first of the right half.
int TwoSidedLayout::lay(Side side, const QStringList& cells) {
  const int row = next(side);
  growFor(row);
  for (int i = 0; i < cells.size(); ++i) put(row, col(side, i), cells[i]);
  setNext(side, row + 1);
  return row;
}

int TwoSidedLayout::layResult(Side side, const QString& name, core::Money amount,
                              const CellLook& nameLook, const CellLook& amountLook) {
  const int row = lay(side, {QString(), QString(), name, amountText(amount)});
  styleCells(row, side, nameLook, amountLook);
  return row;
}

int TwoSidedLayout::layRecord(Side side, const StatementRecord& record, const QString& serial,
                              core::Money shown, const QStringList& further) {
  const bool marked = !normalView_ && record.level == 1;
  // The mark cell is present even when empty, so that further texts start at offset 5. A level 2
  // name gets two leading blanks.
  QStringList cells{serial, record.isGrp ? QStringLiteral("True") : QStringLiteral("False"),
                    QString(qMax(0, record.level), u' ') + record.name, amountText(shown),
                    marked ? QStringLiteral("1") : QString()};
  cells << further;
  return lay(side, cells);
}

void TwoSidedLayout::put(int row, int col, const QString& text) { cells_.at(static_cast<size_t>(row * cols() + col)) = text; }

void TwoSidedLayout::style(int row, CellLook look) { looks_.emplace_back(row, look); }

void TwoSidedLayout::styleCells(int row, Side side, CellLook nameLook, CellLook amountLook) {
  nameLook.col = col(side, Particulars);
  amountLook.col = col(side, AmountCol);
  style(row, nameLook);
  style(row, amountLook);
}

void TwoSidedLayout::setTotals() {
  for (Side side : {Side::Left, Side::Right})
    totalLine_[col(side, AmountCol)] = amountText(total(side));
}

void TwoSidedLayout::plainLastRow() {
  for (Side side : {Side::Left, Side::Right}) {
    CellLook plain = cellLook(false, false, false, 0, 0, false, 4);
    plain.col = col(side, AmountCol);
    // rows_ - 1 is taken now, so a later grow would leave this look on an inner row.
    style(rows_ - 1, plain);
  }
}

QString TwoSidedLayout::cell(int row, int col) const {
  if (row < 0 || row >= rows_ || col < 0 || col >= cols()) return QString();
  return cells_[static_cast<size_t>(row * cols() + col)];
}

bool TwoSidedLayout::blank() const {
  return std::all_of(cells_.begin(), cells_.end(), [](const QString& text) { return text.isEmpty(); });
}

CellLook cellLook(std::optional<bool> bold, std::optional<bool> italic, std::optional<bool> third,
                  std::optional<quint32> fore, std::optional<quint32> back,
                  std::optional<bool> flag, std::optional<int> number) {
  CellLook look;
  look.align = 0;
  look.bold = bold;
  look.italic = italic;
  look.third = third;
  look.color = fore;
  look.back = back;
  look.flag = flag;
  look.number = number;
  return look;
}

std::vector<StatementRecord> statementRecords(db::Recordset& rows, const QString& filter,
                                              bool withDebit) {
  // The filter stays set on the caller's recordset after the return. With no record left, no
  // column is looked up.
  rows.setFilter(filter);
  std::vector<StatementRecord> records;
  if (rows.RecordCount() == 0) return records;
  records.reserve(static_cast<size_t>(rows.RecordCount()));
  // These values index the name list below, so both must keep the same order.
  enum { Level, GrpNature, Sno, IsGrp, Name, Amount, Debit };
  const FieldColumns field(rows, {"Level", "GrpNature", "Sno", "IsGrp", "Name", "Amount", "Debit"});
  for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext()) {
    StatementRecord r;
    r.level = field[Level].toInt();
    r.nature = field[GrpNature].toInt();
    r.sno = field[Sno].toInt();
    r.isGrp = field[IsGrp].toBool();
    r.name = field[Name].toText();
    r.amount = field[Amount].toMoney();
    if (withDebit) r.debit = field[Debit].toMoney();
    records.push_back(r);
  }
  return records;
}

}  // namespace accountreports
