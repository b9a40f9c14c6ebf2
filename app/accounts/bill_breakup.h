#pragma once
// The bill-by-bill break-up of one amount beside its pop-up: the running total, the row reset by
// type, the locks by type, a pending bill taken against the line, the credit days, and the rows
// collected into the engine's clsBills. Amounts: credit positive, debit negative.
#include <optional>
#include <QString>
#include "DayNumber.h"
#include "Money.h"
#include "cell_table.h"

class clsBills;

namespace vouchers {

// Columns of the break-up grid: 0 type code, 1 key of the type word applied, 2 key of the
// reference applied, 3 reference number, 4 date, 5 type word, 6 reference, 7 days, 8 due date,
// 9 amount, 10 side "Cr"/"Dr".
enum BillCol {
  BillCode = 0, BillTypeKey = 1, BillRefKey = 2, BillRefNo = 3, BillDate = 4, BillType = 5, BillRef = 6,
  BillDays = 7, BillDue = 8, BillAmount = 9, BillSide = 10, BillCols = 11
};
enum RefType { OnAccount = 0, NewRef = 1, AgstRef = 2 };

// Cr rows count positive, every other row negative, over rows 1 to lastRow.
core::Money billTotal(const CellTable& cells, int lastRow);

// The one On Account allocation of a ledger without bills.
void addSingleAllocation(clsBills& bills, int ledSno, int lineNo, core::DayNumber vchDate, core::Money amount);

// What a row takes when its type changes; balance = line amount less the total.
struct RowReset {
  std::optional<QString> reference;  // none: unchanged
  std::optional<QString> days;
  std::optional<QString> refNo;
  std::optional<QString> amount;
  QString side;
};
RowReset resetForType(int code, core::Money balance, const QString& vchNo);

// The cells a type locks: reference, days, due date (none: unchanged).
struct TypeLocks {
  bool reference = false;
  bool days = false;
  bool due = true;
};
std::optional<TypeLocks> locksForType(int code);

// An Agst Ref row against a pending bill (credit positive) with `balance` left on the line;
// the amount is none when it stays as it was.
struct PendingTake {
  std::optional<core::Money> amount;
  QString side;
};
PendingTake takePending(core::Money pending, core::Money balance);

// Credit days typed: none for a text that is neither a number nor empty; 0 for empty or zero;
// else the absolute value rounded to whole days, halves to even.
std::optional<int> daysOf(const QString& text);

// The rows with an amount, in order, as bills of the line.
void collectBills(const CellTable& cells, clsBills& bills, int ledSno, int lineNo, core::DayNumber vchDate);

// An existing break-up into the grid rows 1.. (the grid must hold its bills).
void fillRows(CellTable& cells, const clsBills& bills);

}  // namespace vouchers
