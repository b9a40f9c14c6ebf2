/*
 * Works out what the lines of a voucher grid add up to and what their cells should show: side
 * words, totals, proposed amounts and running balances. The functions keep no state; they read the
 * cells afresh on each call and return a result or write it back. Most amounts pass through
 * amountOf, which turns unreadable text into zero, while checkAmount tells the caller about it.
 * Credits raise a balance and debits lower it, so a negative balance is a debit one.
 */
#include "voucher_lines.h"
#include "clsUtility.h"
#include "entry_text.h"

namespace vouchers {

using core::Money;

SideWords SideWords::forOption(bool useToBy) {
  return useToBy ? SideWords{QStringLiteral("By"), QStringLiteral("To")}
                 : SideWords{QStringLiteral("Dr"), QStringLiteral("Cr")};
}

bool SideWords::isCredit(const QString& word) const { return clsUtility::NormText(word) == clsUtility::NormText(cr); }

Money amountOf(const QString& text) { return Money::parseNumeric(text.trimmed()).value_or(Money()); }

Totals computeTotals(const CellTable& cells, int lastRow) {
  Totals totals;
  for (int row = 1; row <= lastRow && row < cells.rows(); ++row) {
    totals.dr += amountOf(cells.text(row, ColDebit));
    totals.cr += amountOf(cells.text(row, ColCredit));
  }
  return totals;
}

QString balanceText(Money balance) {
  const QString suffix = balance.isZero() ? QStringLiteral(" )")
                         : balance.isNegative() ? QStringLiteral(" Dr )")
                                                : QStringLiteral(" Cr )");
  return QStringLiteral("    (Bal : ") + balance.abs().toText2() + suffix;
}

QString toggledSide(const QString& text, const SideWords& words) {
  return words.isCredit(text) ? words.dr : words.cr;
}

// A text matching neither word nor a first letter falls through to the totals: with By and To,
// debit 500 and credit 200, it becomes To. Equal totals give the debit word here, whereas
// proposedSide proposes nothing.
QString completedSide(const QString& text, const SideWords& words, const Totals& totals) {
  const QString norm = clsUtility::NormText(text);
  if (norm == clsUtility::NormText(words.dr)) return words.dr;
  if (norm == clsUtility::NormText(words.cr)) return words.cr;
  if (!norm.isEmpty()) {
    if (norm.front() == clsUtility::NormText(words.cr).front()) return words.cr;
    if (norm.front() == clsUtility::NormText(words.dr).front()) return words.dr;
  }
  return totals.cr >= totals.dr ? words.dr : words.cr;
}

QString proposedSide(const Totals& totals, const SideWords& words) {
  if (totals.cr > totals.dr) return words.dr;
  if (totals.cr < totals.dr) return words.cr;
  return {};
}

// With debit 500 and credit 200, a credit cell is offered 300 and a debit cell nothing. A blank
// side holds back only the credit proposal.
std::optional<Money> proposedAmount(bool creditCell, bool sideBlank, const Totals& totals) {
  if (creditCell) {
    if (!sideBlank && totals.cr < totals.dr) return totals.dr - totals.cr;
    return std::nullopt;
  }
  if (totals.dr < totals.cr) return totals.cr - totals.dr;
  return std::nullopt;
}

AmountCheck checkAmount(const QString& text) {
  const auto value = Money::parseNumeric(text.trimmed());
  if (!value) return {AmountCheck::NotNumeric, Money()};
  // The sign is dropped and the zero test follows the rounding, so 0.004 is refused as zero, while
  // 12.345 is accepted as 12.35 and marked as rounded. Dropping the sign alone does not mark it.
  const Money cents = value->abs().roundHalfAway(2);
  if (cents.isZero()) return {AmountCheck::Zero, Money()};
  return {AmountCheck::Accepted, cents, cents != value->abs()};
}

void tellIfRounded(const AmountCheck& check) {
  if (check.rounded) clsUtility::ShowMessage(vorn::amountRoundedNotice(check.value.toText2()), 1);
}

bool moveAmountToSide(CellTable& cells, int row, const SideWords& words) {
  const bool credit = words.isCredit(cells.text(row, ColSide));
  const int open = credit ? ColCredit : ColDebit;
  const int locked = credit ? ColDebit : ColCredit;
  const Money standing = amountOf(cells.text(row, locked));
  // A zero or unreadable amount leaves both cells alone, so it cannot wipe out what the open
  // column already holds.
  if (!standing.isZero()) {
    cells.setText(row, open, standing.toText2());
    cells.setText(row, locked, QString());
  }
  return credit;
}

// From a balance of 1000, a credit of 250 shows 1250 Cr below its line, and a later debit of 400
// on the same ledger shows 850 Cr. A serial of 0 switches off the pass for that ledger.
void showRunningBalances(CellTable& cells, int ledSno, int oldLedSno, Money before, const SideWords& words,
                         const std::function<void()>& addRow) {
  Money balance = before;
  Money oldBalance;
  const QString led = QString::number(ledSno);
  const QString oldLed = QString::number(oldLedSno);
  // Taken before addRow can lengthen the grid, so rows added on the way are not visited.
  const int last = cells.rows() - 1;
  for (int row = 1; row <= last; ++row) {
    const QString rowLed = cells.text(row, ColLedger);
    const bool credit = words.isCredit(cells.text(row, ColSide));
    if (ledSno != 0 && rowLed == led) {
      if (row == cells.rows() - 1) addRow();
      const Money saved = amountOf(cells.text(row, ColSaved));
      if (credit) {
        balance += amountOf(cells.text(row, ColCredit)) - saved;
      } else {
        // The saved amount carries its sign: a debit of 400 with -400 saved leaves the balance as
        // it was, because the balance before the voucher already counts it.
        balance -= amountOf(cells.text(row, ColDebit)) + saved;
      }
      cells.setText(row + 1, ColParticulars, balanceText(balance));
    } else if (oldLedSno != 0 && rowLed == oldLed) {
      if (oldBalance.isZero()) oldBalance = amountOf(cells.text(row, ColBalance));
      if (credit) {
        oldBalance += amountOf(cells.text(row, ColCredit));
      } else {
        oldBalance -= amountOf(cells.text(row, ColDebit));
      }
      // Unlike the current ledger, the old one never makes the grid grow; on the last row its text
      // is left out.
      if (row + 1 < cells.rows()) cells.setText(row + 1, ColParticulars, balanceText(oldBalance));
    }
  }
}

// Keeps room for the next line and its balance row. With 11 rows, completing row 9 gives 13, while
// completing row 7 leaves 11.
int rowsAfterCompleting(int row, int rows) { return row + 2 >= rows ? rows + 2 : rows; }

bool hasCashBankLine(const CellTable& cells, int vchType, const SideWords& words) {
  if (vchType != 1 && vchType != 2) return true;
  const QString word = vchType == 2 ? words.cr : words.dr;
  for (int row = 1; row < cells.rows(); ++row) {
    const int group = cells.text(row, ColGroup).trimmed().toInt();
    if (cells.text(row, ColSide).trimmed() == word && (group == 22 || group == 23 || group == 12)) return true;
  }
  return false;
}

QString chequeNarration(const CellTable& cells, int vchType) {
  // The min keeps the Contra case inside a grid that has no line rows. Steps of two then skip the
  // balance rows.
  const int last = vchType == 4 ? std::min(1, cells.rows() - 1) : cells.rows() - 1;
  for (int row = 1; row <= last; row += 2) {
    const int group = cells.text(row, ColGroup).trimmed().toInt();
    if (group == 23 || group == 12) return QStringLiteral("Ch. No. : ");
  }
  return {};
}

}  // namespace vouchers
