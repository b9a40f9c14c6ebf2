/*
 * Converts between the break-up rows of a grid and the engine's bills, and holds the decisions the
 * grid needs while a row is edited. resetForType, locksForType and takePending only answer what
 * should change and leave the writing to their caller. billTotal supplies the signed sum from
 * which the open balance follows, and collectBills and fillRows carry rows out of and into the
 * table. The grid loops start at row 1.
 */
#include "bill_breakup.h"
#include "clsBills.h"
#include "clsUtility.h"
#include "voucher_lines.h"

namespace vouchers {

using core::Money;

namespace {
const QString Cr = QStringLiteral("Cr");
const QString Dr = QStringLiteral("Dr");

QString typeWord(int code) {
  switch (code) {
    case OnAccount: return QStringLiteral("On Account");
    case NewRef: return QStringLiteral("New Ref");
    case AgstRef: return QStringLiteral("Agst Ref");
    default: return {};
  }
}
}  // namespace

Money billTotal(const CellTable& cells, int lastRow) {
  Money total;
  // lastRow may lie past the table, as the second bound stops the loop. Rows of 500 Cr and 200 Dr
  // give 300.
  for (int row = 1; row <= lastRow && row < cells.rows(); ++row) {
    const Money amount = amountOf(cells.text(row, BillAmount));
    if (cells.text(row, BillSide).trimmed() == Cr) {
      total += amount;
    } else {
      total -= amount;
    }
  }
  return total;
}

void addSingleAllocation(clsBills& bills, int ledSno, int lineNo, core::DayNumber vchDate, Money amount) {
  // The amount goes to the credit or the debit argument and the other stays zero; -250 is added as
  // a debit of 250.
  bills.Add(ledSno, lineNo, vchDate, OnAccount, QString(), QString(), 0, amount.isNegative() ? Money() : amount,
            amount.isNegative() ? amount.abs() : Money(), 1, QStringLiteral("1"));
}

RowReset resetForType(int code, Money balance, const QString& vchNo) {
  RowReset reset;
  switch (code) {
    case OnAccount:
      reset.reference = QString();
      reset.days = QString();
      reset.refNo = QStringLiteral("1");
      reset.amount = balance.abs().toText2();
      break;
    case NewRef:
      reset.reference = vchNo;
      reset.amount = balance.abs().toText2();
      break;
    case AgstRef:
      reset.reference = QString();
      break;
    default:
      break;
  }
  // A zero balance falls to Dr, since only a positive one is Cr.
  reset.side = balance > Money() ? Cr : Dr;
  return reset;
}

std::optional<TypeLocks> locksForType(int code) {
  switch (code) {
    case OnAccount: return TypeLocks{true, true, true};
    case NewRef: return TypeLocks{false, false, true};
    case AgstRef: return TypeLocks{false, true, true};
    default: return std::nullopt;
  }
}

PendingTake takePending(Money pending, Money balance) {
  PendingTake take;
  take.side = pending > Money() ? Dr : Cr;
  if (pending.isZero() || balance.isZero()) return take;
  // The side is opposite to the pending bill, so with equal signs it cannot close the line and the
  // whole bill is taken. With pending 500 and balance -300 the signs differ, and the smaller 300
  // is taken as Dr.
  if (pending.isNegative() == balance.isNegative()) {
    take.amount = pending.abs();
  } else {
    take.amount = pending.abs() < balance.abs() ? pending.abs() : balance.abs();
  }
  return take;
}

std::optional<int> daysOf(const QString& text) {
  if (text.trimmed().isEmpty()) return 0;
  const auto value = Money::parseNumeric(text.trimmed());
  if (!value) return std::nullopt;
  // Dividing the rounded raw value by Scale leaves whole days: "-2.5" becomes 2 and "3.5" becomes
  // 4.
  return static_cast<int>(value->abs().roundHalfEven(0).raw() / Money::Scale);
}

void collectBills(const CellTable& cells, clsBills& bills, int ledSno, int lineNo, core::DayNumber vchDate) {
  for (int row = 1; row < cells.rows(); ++row) {
    const Money amount = amountOf(cells.text(row, BillAmount)).abs();
    // Skipped rows are not renumbered: amounts in rows 1 and 3 pass "1" and "3" as the last
    // argument. An empty days or number cell reads as 0 through toInt.
    if (amount.isZero()) continue;
    const core::DayNumber date = clsUtility::TextToDate(cells.text(row, BillDate));
    const QString side = cells.text(row, BillSide).trimmed();
    bills.Add(ledSno, lineNo, date > 0 ? date : vchDate, cells.text(row, BillCode).trimmed().toInt(),
              cells.text(row, BillRef), clsUtility::KeyText(cells.text(row, BillRef)),
              cells.text(row, BillDays).trimmed().toInt(), side == Cr ? amount : Money(),
              side == Dr ? amount : Money(), cells.text(row, BillRefNo).trimmed().toInt(), QString::number(row));
  }
}

void fillRows(CellTable& cells, const clsBills& bills) {
  int row = 1;
  for (const auto& bill : bills) {
    if (row >= cells.rows()) break;
    cells.setText(row, BillCode, QString::number(bill->RefType()));
    cells.setText(row, BillType, typeWord(bill->RefType()));
    // The key is made from the type cell just written, so the word must be set first.
    cells.setText(row, BillTypeKey, clsUtility::KeyText(cells.text(row, BillType)));
    cells.setText(row, BillRefNo, QString::number(bill->BillRefNo()));
    cells.setText(row, BillDate, bill->BillDate() != 0 ? clsUtility::DateToText(bill->BillDate()) : QString());
    cells.setText(row, BillRef, bill->RefName());
    cells.setText(row, BillRefKey, bill->RefMName());
    if (bill->DueDays() != 0) {
      cells.setText(row, BillDays, QString::number(bill->DueDays()));
      cells.setText(row, BillDue, clsUtility::DateToText(bill->BillDate() + bill->DueDays()));
    } else {
      cells.setText(row, BillDays, QString());
    }
    const bool credit = !bill->CrAmount().isZero();
    cells.setText(row, BillAmount, (credit ? bill->CrAmount() : bill->DrAmount()).toText2());
    cells.setText(row, BillSide, credit ? Cr : Dr);
    ++row;
  }
}

}  // namespace vouchers
