/*
 * Turns the trial balance query's records into grid rows, totals and footer texts. Each record is
 * formatted first, and balances and sums are then taken from the formatted texts, so the totals
 * agree with the figures on show. trialBalanceRows drops rows without figures, sums the others
 * and, for the whole book, adds a row that balances the opening difference; trialBalanceChildren
 * lays out rows alone, without totals. Balances are credit less debit, so a negative one is a
 * debit.
 */
#include "trial_balance_rows.h"
#include "Recordset.h"
#include "field_columns.h"

namespace accountreports {
namespace {

// These values index the columns that fieldsOf binds, so both lists must keep the same order.
enum Field { Level, Sno, Name, IsGrp, GrpNature, OpnDr, OpnCr, TrnDr, TrnCr, ClsDr, ClsCr };

struct Record {
  int level = 0;
  int sno = 0;
  QString name;
  bool isGrp = false;
  int nature = 0;
  core::Money opnDr, opnCr, trnDr, trnCr, clsDr, clsCr;
};

Record readRecord(const FieldColumns& f) {
  return {f[Level].toInt(),     f[Sno].toInt(),     f[Name].toText(),   f[IsGrp].toBool(),
          f[GrpNature].toInt(), f[OpnDr].toMoney(), f[OpnCr].toMoney(), f[TrnDr].toMoney(),
          f[TrnCr].toMoney(),   f[ClsDr].toMoney(), f[ClsCr].toMoney()};
}

FieldColumns fieldsOf(const db::Recordset& records) {
  return FieldColumns(records, {"Level", "Sno", "Name", "IsGrp", "GrpNature", "OpnDr", "OpnCr",
                                "TrnDr", "TrnCr", "ClsDr", "ClsCr"});
}

// A shown amount read back as a number: grouping ignored, an empty text 0.
core::Money readBack(const QString& text) {
  if (text.isEmpty()) return {};
  QString plain = text;
  plain.remove(u',');
  // With the commas gone "1,234.50" reads as 1234.50. A text that still does not parse counts as
  // zero instead of stopping the report.
  return core::Money::parse(plain).value_or(core::Money());
}

QString amountOrEmpty(core::Money amount, const AmountLook& look) {
  return amount.isZero() ? QString() : amountText(amount, look);
}

// The texts of one row and the figures read back from them.
struct RowTexts {
  QString opnDr, opnCr, trnDr, trnCr, clsDr, clsCr;
  core::Money opnBal, trnBal, clsBal;
};

// closingByNature: a row of nature 0 closes on its opening and transaction balances, whatever
// closing the engine gave it.
RowTexts textsOf(const Record& r, const AmountLook& look, bool closingByNature) {
  RowTexts t;
  t.opnCr = amountOrEmpty(r.opnCr, look);
  t.opnDr = amountOrEmpty(r.opnDr, look);
  // Taken from the texts and not from the record, so any rounding done by the look carries into
  // the balance.
  t.opnBal = readBack(t.opnCr) - readBack(t.opnDr);
  t.trnCr = amountOrEmpty(r.trnCr, look);
  t.trnDr = amountOrEmpty(r.trnDr, look);
  t.trnBal = readBack(t.trnCr) - readBack(t.trnDr);
  if (closingByNature && r.nature == 0) {
    // An opening credit of 100 and a transaction debit of 130 give 100 - 130 = -30, shown as 30 in
    // the closing debit. A sum of zero goes to the credit side.
    const core::Money s = t.opnBal + t.trnBal;
    (s.isNegative() ? t.clsDr : t.clsCr) = amountText(s.abs(), look);
  } else {
    t.clsCr = amountOrEmpty(r.clsCr, look);
    t.clsDr = amountOrEmpty(r.clsDr, look);
  }
  t.clsBal = readBack(t.clsCr) - readBack(t.clsDr);
  return t;
}

// Without transactions the opening counts by its balance: 50 on both opening sides and no closing
// drops the row, while withTransactions keeps it.
bool kept(const RowTexts& t, bool withTransactions) {
  const auto moved = [](const QString& text) { return !readBack(text).isZero(); };
  if (withTransactions)
    return moved(t.opnCr) || moved(t.opnDr) || moved(t.trnCr) || moved(t.trnDr) || moved(t.clsCr) ||
           moved(t.clsDr) || !t.clsBal.isZero();
  return !t.clsBal.isZero() || !t.opnBal.isZero() || moved(t.clsCr) || moved(t.clsDr);
}

void addTo(TrialBalanceTotals& sums, const RowTexts& t) {
  sums.opnDr += readBack(t.opnDr);
  sums.opnCr += readBack(t.opnCr);
  sums.opnBal += t.opnBal;
  sums.trnDr += readBack(t.trnDr);
  sums.trnCr += readBack(t.trnCr);
  sums.trnBal += t.trnBal;
  sums.clsDr += readBack(t.clsDr);
  sums.clsCr += readBack(t.clsCr);
  sums.clsBal += t.clsBal;
}

ReportRow rowOf(const Record& r, const RowTexts& t, const QString& particulars,
                const AmountLook& look) {
  ReportRow row(TrialBalanceCols);
  // The position in this list is the column number used by differenceRow, the footer and the
  // looks: 3 to 5 opening, 6 to 8 transactions, 9 to 11 closing, each as debit, credit, balance.
  row.cells = QStringList{QString::number(r.sno),
                          r.isGrp ? QStringLiteral("True") : QStringLiteral("False"),
                          particulars,
                          t.opnDr,
                          t.opnCr,
                          balanceText(t.opnBal, look),
                          t.trnDr,
                          t.trnCr,
                          balanceText(t.trnBal, look),
                          t.clsDr,
                          t.clsCr,
                          balanceText(t.clsBal, look),
                          QString()};
  return row;
}

QString indented(const Record& r, int grpLevel) {
  // Three spaces for each level below grpLevel: level 3 under 1 gets six. The max keeps a record
  // above that level from asking for a negative length.
  return QString(std::max(r.level - grpLevel, 0) * 3, u' ') + r.name;
}

CellLook boldLook(int col) {
  CellLook look;
  look.col = col;
  look.align = 0;
  look.bold = true;
  return look;
}

// The opening difference d (credit less debit) balanced on the other side.
ReportRow differenceRow(core::Money d, TrialBalanceTotals& totals, const AmountLook& look) {
  ReportRow row(TrialBalanceCols);
  row.cells[TrialNameCol] = QStringLiteral(" Diff.in Opening Balances");
  const QString amount = amountText(d.abs(), look);
  // A d of 250 means the credits lead, so 250 goes to debit cells 3 and 9, marked Dr; a d of -250
  // goes to credit cells 4 and 10, marked Cr. Adding it to the totals as well evens out the
  // opening sides.
  const bool onCredit = d.isNegative();
  row.cells[onCredit ? 4 : 3] = amount;
  row.cells[onCredit ? 10 : 9] = amount;
  row.cells[5] = row.cells[11] =
      amount + (onCredit ? QStringLiteral(" Cr") : QStringLiteral(" Dr"));
  (onCredit ? totals.opnCr : totals.opnDr) += d.abs();
  (onCredit ? totals.clsCr : totals.clsDr) += d.abs();
  CellLook name;
  name.col = TrialNameCol;
  name.align = 0;
  name.bold = false;
  name.italic = true;
  name.third = true;
  name.color = Blue;
  row.looks.push_back(name);
  return row;
}

}  // namespace

TrialBalanceRows trialBalanceRows(db::Recordset& records, const TrialBalanceSelection& selection) {
  TrialBalanceRows out;
  out.grpLevel = selection.grpLevel;
  const bool detail = selection.view == TrialView::Detail;
  int blockHead = -1;  // the last level-1 group row of the detail view
  int blockCount = 0;
  // Writes the finished count into the block's head row. The head is held as an index because a
  // pointer would go stale when out.rows grows.
  const auto closeBlock = [&] {
    if (blockHead >= 0)
      out.rows[static_cast<size_t>(blockHead)].cells[TrialCountCol] = QString::number(blockCount);
  };
  if (records.RecordCount() > 0) {
    const FieldColumns fields = fieldsOf(records);
    bool first = true;
    for (records.MoveFirst(); !records.Eof(); records.MoveNext()) {
      Record r;
      try {
        r = readRecord(fields);
      } catch (const std::exception& error) {
        // An unreadable record ends the run: the rows and totals gathered so far are returned with
        // the fault text, the open block gets its count, and no difference row is made.
        out.fault = QString::fromUtf8(error.what());
        closeBlock();
        return out;
      }
      // The first record sets the indent base even if its own row is then dropped; the selection's
      // level stands only when there are no records.
      if (first) out.grpLevel = r.level;
      first = false;
      const RowTexts t = textsOf(r, selection.look, true);
      if (!kept(t, selection.withTransactions)) continue;
      // In the detail view a level-1 row of nature above 0 is shown but not summed, since the rows
      // beneath it are added themselves.
      if (!(detail && r.level == 1 && r.nature > 0)) addTo(out.totals, t);
      ReportRow row =
          rowOf(r, t, selection.view == TrialView::LedgerWise ? r.name : indented(r, out.grpLevel),
                selection.look);
      if (!detail) {
        if (r.isGrp)
          for (int col = TrialNameCol; col <= 11; ++col) row.looks.push_back(boldLook(col));
      } else if (r.level == 1 && r.isGrp) {
        closeBlock();
        row.looks.push_back(boldLook(TrialNameCol));
        for (const CellLook& look : amountCellLooks(true, true)) row.looks.push_back(look);
        // Taken before the push below, so the present size is the index the head row is about to
        // get.
        blockHead = static_cast<int>(out.rows.size());
        blockCount = 0;
      } else {
        // Dropped rows never reach this point, so the count covers shown rows only.
        ++blockCount;
      }
      out.rows.push_back(std::move(row));
    }
  }
  // The last block has no following head to close it.
  closeBlock();
  // Only the whole book is expected to balance; for a single group the summed balances stay as
  // they are and reach the footer.
  if (selection.grpSno == WholeBook) {
    const core::Money d = out.totals.opnBal;
    if (!d.isZero()) {
      out.difference = differenceRow(d, out.totals, selection.look);
      out.hasDifference = true;
    }
    out.totals.opnBal = core::Money();
    out.totals.clsBal = core::Money();
  }
  return out;
}

TrialBalanceChildren trialBalanceChildren(db::Recordset& records, int grpLevel,
                                          const AmountLook& look) {
  TrialBalanceChildren out;
  if (records.RecordCount() == 0) return out;
  const FieldColumns fields = fieldsOf(records);
  for (records.MoveFirst(); !records.Eof(); records.MoveNext()) {
    Record r;
    try {
      r = readRecord(fields);
    } catch (const std::exception& error) {
      out.fault = QString::fromUtf8(error.what());
      return out;
    }
    // Passing false keeps the engine's closing figures even for nature 0.
    const RowTexts t = textsOf(r, look, false);
    // Only the closing balance decides here, so a row with transactions that closes at zero is
    // left out.
    if (t.clsBal.isZero()) continue;
    out.rows.push_back(rowOf(r, t, indented(r, grpLevel), look));
  }
  return out;
}

std::array<QString, TrialBalanceCols> trialBalanceFooter(const TrialBalanceTotals& totals,
                                                         const AmountLook& look) {
  // Columns 0 to 2 and those after 11 stay empty. Zero totals are passed to amountText too, not
  // blanked as in the rows.
  std::array<QString, TrialBalanceCols> footer;
  footer[4] = amountText(totals.opnCr, look);
  footer[3] = amountText(totals.opnDr, look);
  footer[7] = amountText(totals.trnCr, look);
  footer[6] = amountText(totals.trnDr, look);
  footer[10] = amountText(totals.clsCr, look);
  footer[9] = amountText(totals.clsDr, look);
  footer[5] = balanceText(totals.opnBal, look);
  footer[8] = balanceText(totals.trnBal, look);
  footer[11] = balanceText(totals.clsBal, look);
  return footer;
}

std::vector<CellLook> amountCellLooks(bool bold, bool flag) {
  return amountBlockLooks({4, 3, 5, 7, 6, 8, 10, 9, 11}, bold, flag);
}

QString trialBalanceTitle(const QString& ledName, bool multiBranch, int branchSno,
                          const QString& branchName) {
  // The branch is named only when there are several and one is chosen; number 0 adds nothing. With
  // ledName "Sales" and branch "North" the title reads "Group Summary ( Sales ) - North" after two
  // leading spaces.
  const QString branch =
      multiBranch && branchSno != 0 ? QStringLiteral(" - ") + branchName : QString();
  if (ledName.isEmpty()) return QStringLiteral("  Trial Balance") + branch;
  return QStringLiteral("  Group Summary ( ") + ledName + QStringLiteral(" )") + branch;
}

}  // namespace accountreports
