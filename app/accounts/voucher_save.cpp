/*
 * Carries a voucher between the entry grid and its objects, both ways. For saving, checkLines
 * refuses a grid that does not balance or lacks a break-up, and buildVoucher turns each row with a
 * ledger into an entry. For loading, readFetched spreads chained record sets into lines and
 * break-ups, and putLoadedLine writes a line into a grid of the size rowsForLoadedLine gives. The
 * row number ties it together: a break-up is keyed by the row of its line, so the two must move
 * together.
 */
#include "voucher_save.h"
#include <stdexcept>
#include "Recordset.h"
#include "clsBills.h"
#include "clsLedger.h"
#include "clsUtility.h"
#include "clsVoucher.h"

namespace vouchers {

using core::Money;

std::optional<QString> checkLines(const CellTable& cells, int vchType, const SideWords& words,
                                  const BillBreakups& breakups) {
  const Totals totals = computeTotals(cells, cells.rows() - 1);
  if (totals.cr != totals.dr) return QStringLiteral("Credit Debit are not equal..");
  // The totals are equal by now, so this refuses a voucher where both are zero, such as a grid
  // left blank.
  if (totals.cr.isZero() || totals.dr.isZero()) return QStringLiteral("Invalid Voucher..");
  if (!hasCashBankLine(cells, vchType, words)) {
    return vchType == 2 ? QStringLiteral("No Cash/Bank Credited..") : QStringLiteral("No Cash/Bank Debited..");
  }
  for (int row = 1; row < cells.rows(); ++row) {
    const QString led = cells.text(row, ColLedger).trimmed();
    if (led.isEmpty()) continue;
    const auto found = breakups.find(row);
    // Only the break-up's first bill is compared, and as text, so the ledger cell must hold the
    // plain number: 12 matches "12" but not "012". A missing or null break-up is refused too.
    const auto first = found == breakups.end() || !found->second ? nullptr : found->second->Item(1);
    if (!first || QString::number(first->LedSno()) != led) return QStringLiteral("Invalid Bill Details..");
  }
  return std::nullopt;
}

std::unique_ptr<clsVoucher> buildVoucher(const VoucherHeader& header, const CellTable& cells,
                                         const BillBreakups& breakups) {
  auto voucher = std::make_unique<clsVoucher>();
  voucher->setVchType(header.vchType);
  voucher->setSeriesSno(header.seriesSno);
  voucher->setVchNo(header.vchNo);
  voucher->setVchDate(header.vchDate);
  voucher->setNarration(header.narration);
  voucher->setUserSno(header.userSno);
  for (int row = 1; row < cells.rows(); ++row) {
    const QString led = cells.text(row, ColLedger).trimmed();
    // Blank rows are skipped without closing the gap: ledgers on rows 1 and 3 give entries
    // numbered 1 and 3, which keeps the break-up lookup right.
    if (led.isEmpty()) continue;
    auto ledger = std::make_shared<clsLedger>();
    ledger->setLedSno(led.toInt());
    ledger->setLedName(cells.text(row, ColParticulars));
    const auto found = breakups.find(row);
    // A blank bank date cell reads as 0, and a row without a break-up passes null.
    voucher->Entries().Add(row, ledger, amountOf(cells.text(row, ColCredit)), amountOf(cells.text(row, ColDebit)),
                           cells.text(row, ColBankDate).trimmed().toInt(), cells.text(row, ColRemark),
                           found == breakups.end() ? nullptr : found->second, QString::number(row));
  }
  return voucher;
}

std::optional<LoadedVoucher> readFetched(db::Recordset& header) {
  if (header.RecordCount() == 0) return std::nullopt;
  // The sets are chained, the lines coming from the header and the bills from the lines, so they
  // are taken in this order.
  auto lines = header.NextRecordset();
  auto bills = lines ? lines->NextRecordset() : nullptr;
  if (!lines || !bills) throw std::runtime_error("The voucher's lines could not be read..");
  LoadedVoucher v;
  header.MoveFirst();
  v.vchType = header.Fields(QStringLiteral("VchType_Sno")).toInt();
  v.typeName = header.Fields(QStringLiteral("VchType_Name")).toText();
  v.seriesSno = header.Fields(QStringLiteral("Series_Sno")).toInt();
  v.seriesName = header.Fields(QStringLiteral("Series_Name")).toText();
  v.vchNo = header.Fields(QStringLiteral("Vch_No")).toText();
  v.vchDate = header.Fields(QStringLiteral("Vch_Date")).toDay();
  v.narration = header.Fields(QStringLiteral("Vch_Remarks")).toText();
  v.refNo = header.Fields(QStringLiteral("Ref_No")).toInt();
  lines->setSort(QStringLiteral("RowNo"));
  for (lines->MoveFirst(); !lines->Eof(); lines->MoveNext()) {
    LoadedLine line;
    line.row = lines->Fields(QStringLiteral("RowNo")).toInt();
    line.ledSno = lines->Fields(QStringLiteral("Led_Sno")).toInt();
    line.ledName = lines->Fields(QStringLiteral("Led_Name")).toText();
    line.groupSno = lines->Fields(QStringLiteral("Led_Grpsno")).toInt();
    line.billWise = lines->Fields(QStringLiteral("Led_ByBill")).toBool();
    line.credit = lines->Fields(QStringLiteral("Credit")).toMoney();
    line.debit = lines->Fields(QStringLiteral("Debit")).toMoney();
    line.remarks = lines->Fields(QStringLiteral("IndRemarks")).toText();
    line.bankDate = lines->Fields(QStringLiteral("Bank_Date")).toDay();
    v.lines.push_back(line);
  }
  // Zero means no group has begun, so rows count from 1. Bills on rows 1, 1, 3 make two break-ups,
  // under 1 and 3. A row's bills must come together, as a later run of the same row would replace
  // the earlier one.
  int previous = 0;
  std::shared_ptr<clsBills> filling;
  for (bills->MoveFirst(); !bills->Eof(); bills->MoveNext()) {
    const int row = bills->Fields(QStringLiteral("RowNo")).toInt();
    if (row != previous) {
      if (previous != 0) v.breakups[previous] = filling;
      filling = std::make_shared<clsBills>();
      previous = row;
    }
    const Money amount = bills->Fields(QStringLiteral("Amount")).toMoney();
    // The signed amount is split into two unsigned ones: 250 passes 250 and zero, -250 passes zero
    // and 250.
    filling->Add(bills->Fields(QStringLiteral("Led_Sno")).toInt(), row, bills->Fields(QStringLiteral("Vch_Date")).toDay(),
                 bills->Fields(QStringLiteral("AdjNo")).toInt(), bills->Fields(QStringLiteral("Ref_Name")).toText(),
                 bills->Fields(QStringLiteral("Ref_mName")).toText(), bills->Fields(QStringLiteral("DueDays")).toInt(),
                 amount.isNegative() ? Money() : amount, amount.isNegative() ? amount.abs() : Money(),
                 bills->Fields(QStringLiteral("Ref_Sno")).toInt(), QString());
  }
  // A group is stored when the row changes, so the last one has to be stored here.
  if (previous != 0) v.breakups[previous] = filling;
  return v;
}

// Leaves at least one row below the loaded line and never shrinks the grid: row 3 needs 5 rows, so
// 4 becomes 5 and 10 stays 10.
int rowsForLoadedLine(int row, int rows) { return rows > row + 2 ? rows : row + 2; }

void putLoadedLine(CellTable& cells, const LoadedLine& line, const SideWords& words) {
  const int r = line.row;
  cells.setText(r, ColLedger, QString::number(line.ledSno));
  cells.setText(r, ColKey, clsUtility::KeyText(line.ledName));
  cells.setText(r, ColGroup, QString::number(line.groupSno));
  cells.setText(r, ColBillWise, line.billWise ? QStringLiteral("True") : QStringLiteral("False"));
  // The side follows the credit alone, so a line with neither amount shows as a debit.
  cells.setText(r, ColSide, line.credit.isZero() ? words.dr : words.cr);
  cells.setText(r, ColParticulars, line.ledName);
  cells.setText(r, ColCredit, line.credit.isZero() ? QString() : line.credit.toText2());
  cells.setText(r, ColDebit, line.debit.isZero() ? QString() : line.debit.toText2());
  cells.setText(r, ColRemark, line.remarks);
  cells.setText(r, ColBankDate, QString::number(line.bankDate));
  // The net is signed, credit less debit: a debit of 250 is kept as -250.
  cells.setText(r, ColSaved, (line.credit - line.debit).toShortText());
}

}  // namespace vouchers
