#pragma once
// The lines of voucher entry's grid: each line on an odd row with its balance row below it.
// Columns: 0 ledger serial, 1 ledger balance before the voucher, 2 match key of the name,
// 3 amount last shown in the balance, 4 saved net amount (alteration), 5 group, 6 bill-by-bill
// flag, 7 side word, 8 ledger name or balance text, 9 debit, 10 credit, 11 remark, 12 bank date.
#include <functional>
#include <optional>
#include <QString>
#include "Money.h"
#include "cell_table.h"

namespace vouchers {

enum LineCol {
  ColLedger = 0, ColBalance = 1, ColKey = 2, ColShownAmount = 3, ColSaved = 4, ColGroup = 5, ColBillWise = 6,
  ColSide = 7, ColParticulars = 8, ColDebit = 9, ColCredit = 10, ColRemark = 11, ColBankDate = 12, LineCols = 13
};
constexpr int FirstRows = 11;

// The side words: "By"/"To" with the To/By option, else "Dr"/"Cr".
struct SideWords {
  QString dr;
  QString cr;
  static SideWords forOption(bool useToBy);
  bool isCredit(const QString& word) const;  // compared as normalised text
};

struct Totals {
  core::Money dr;
  core::Money cr;
};

// A cell's amount: empty or unreadable text counts 0.
core::Money amountOf(const QString& text);
// Debit (column 9) and credit (column 10) of rows 1 to lastRow.
Totals computeTotals(const CellTable& cells, int lastRow);
// "    (Bal : 250.00 Cr )", " Dr )" below zero, " )" at zero.
QString balanceText(core::Money balance);

// Space in the Type cell: the credit word becomes the debit word, anything else the credit word.
QString toggledSide(const QString& text, const SideWords& words);
// The word a Type cell's text completes to: a side word stays; else by its first letter; else
// by the totals (debit while credit reaches debit).
QString completedSide(const QString& text, const SideWords& words, const Totals& totals);
// The word proposed on entering an empty Type cell; "" when the totals agree.
QString proposedSide(const Totals& totals, const SideWords& words);
// The amount proposed on entering an empty amount cell; none when nothing balances.
std::optional<core::Money> proposedAmount(bool creditCell, bool sideBlank, const Totals& totals);

// An amount typed into a line.
struct AmountCheck {
  enum Outcome { Accepted, NotNumeric, Zero };
  Outcome outcome = NotNumeric;
  core::Money value;     // positive when accepted, to two places (half away from zero)
  bool rounded = false;  // the text had more places that were not 0: the cell says so
};
AmountCheck checkAmount(const QString& text);
// The cell's word when an amount was rounded; shown once, as the cell then holds two places.
void tellIfRounded(const AmountCheck& check);

// Opens the amount column of the row's side and moves an amount standing in the other column.
// Answers whether the credit column is the open one.
bool moveAmountToSide(CellTable& cells, int row, const SideWords& words);

// Rewrites the balance rows of every line of ledSno, running from `before` in grid order and
// taking the saved amount (column 4) out; the lines of oldLedSno (a ledger that just left a
// line) run from their own cached balance without saved amounts. A line on the last row first
// gets its balance row (addRow).
void showRunningBalances(CellTable& cells, int ledSno, int oldLedSno, core::Money before, const SideWords& words,
                         const std::function<void()>& addRow);

// A line is completed near the grid's end: the number of rows the grid must grow to.
int rowsAfterCompleting(int row, int rows);

// Payment: some credit line on groups 22, 23 or 12; receipt: some debit line; else true.
bool hasCashBankLine(const CellTable& cells, int vchType, const SideWords& words);

// "Ch. No. : " for an empty narration when a line (Contra: line 1 only) is on a bank ledger
// (group 23 or 12); "" otherwise.
QString chequeNarration(const CellTable& cells, int vchType);

}  // namespace vouchers
