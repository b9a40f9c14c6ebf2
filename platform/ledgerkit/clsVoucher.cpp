/*
 * Stores, reads back, cancels and lists vouchers through stored functions, with lines and bills
 * sent to the database as row text. Fetching keeps the voucher row's version in versions_, and
 * Save and Delete pass it along so that a change made since then is refused. An edit therefore
 * fetches first and saves through the same object, or hands RowVersions to the new one. The whole
 * list and the list in pieces share their procedure choice and parameters, so both ask for the
 * same selection.
 */
#include "clsVoucher.h"

#include "clsBills.h"
#include "clsLedger.h"
#include "engine_call.h"
#include "xml_rows.h"

using ledgerkit::amountText;

QString clsVoucher::LinesData() const {
  ledgerkit::XmlRows rows;
  // Each entry must have a ledger, since its key is read without a check.
  for (const auto& entry : entries_) {
    rows.add({{QStringLiteral("RowNo"), QString::number(entry->RowNo())},
              {QStringLiteral("LedSno"), QString::number(entry->Ledger()->LedSno())},
              {QStringLiteral("Credit"), amountText(entry->CrAmount())},
              {QStringLiteral("Debit"), amountText(entry->DrAmount())},
              {QStringLiteral("BankDate"), QString::number(entry->BankDate())},
              {QStringLiteral("Remarks"), entry->Remarks()},
              {QStringLiteral("KeyText"), entry->KeyText()}});
  }
  return rows.text();
}

QString clsVoucher::BillsData() const {
  ledgerkit::XmlRows rows;
  for (const auto& entry : entries_) {
    // The line's RowNo goes with each bill and ties the two together, the same pairing Fetch uses
    // when it rebuilds a voucher.
    for (const auto& bill : *entry->Bills()) {
      rows.add(ledgerkit::billRow(entry->RowNo(), bill->LedSno(), *bill));
    }
  }
  return rows.text();
}

void clsVoucher::Save(const QString& cnn, int& alterSno, int& ok) {
  // versionsToCompare gets alterSno so that the version kept by a fetch is checked against the
  // voucher being replaced.
  auto stored = ledgerkit::storeRecordset(
      cnn, QStringLiteral("Stp_AccVoucherSave"),
      {db::Value::integer(alterSno), db::Value::integer(vchType_), db::Value::integer(seriesSno_),
       db::Value::text(vchNo_), db::Value::day(vchDate_), db::Value::text(narration_), db::Value::integer(userSno_),
       db::Value::text(LinesData()), db::Value::text(BillsData())},
      errorText_, db::versionsToCompare(versions_, alterSno));
  // Set before the early return, so a failed call or an empty answer reports 0 and leaves vchNo_
  // alone.
  ok = 0;
  if (!stored || stored->RecordCount() == 0) return;
  stored->MoveFirst();
  ok = stored->Fields(QStringLiteral("Mas_Sno")).toInt();
  // The database may have given the number itself, so the stored one replaces what was set before.
  vchNo_ = stored->Fields(QStringLiteral("Vch_No")).toText();
}

std::unique_ptr<db::Recordset> clsVoucher::FetchForEntry(const QString& cnn, int sno) {
  // The version before the rows: a save landing in between is refused later, not lost.
  db::RowVersions versions{{QStringLiteral("AccVoucher_Master"), QStringLiteral("Mas_Sno"), sno}};
  if (!db::readRowVersions(cnn, versions, errorText_)) return nullptr;
  auto rows = ledgerkit::callRecordset(cnn, QStringLiteral("Stp_AccVoucherFetchForEntry"),
                                       {db::Value::integer(sno)}, errorText_);
  // A failed read keeps the earlier versions; they are replaced only together with rows that were
  // really read.
  if (rows) versions_ = std::move(versions);
  return rows;
}

// Builds a new voucher from the three result sets of FetchForEntry. The voucher holds no key of
// its own and its UserSno stays 0, so the caller keeps sno for a later Save and sets the user.
// Error text is left in this object, not in the returned one.
std::unique_ptr<clsVoucher> clsVoucher::Fetch(const QString& cnn, int sno) {
  auto header = FetchForEntry(cnn, sno);
  if (!header || header->RecordCount() == 0) return nullptr;
  // The result sets come in a fixed order, header, lines, bills, and each is reached from the one
  // before.
  auto lines = header->NextRecordset();
  auto bills = lines ? lines->NextRecordset() : nullptr;
  if (!lines || !bills) return nullptr;

  auto voucher = std::make_unique<clsVoucher>();
  voucher->setRowVersions(versions_);
  header->MoveFirst();
  voucher->setVchType(header->Fields(QStringLiteral("VchType_Sno")).toInt());
  voucher->setSeriesSno(header->Fields(QStringLiteral("Series_Sno")).toInt());
  voucher->setVchNo(header->Fields(QStringLiteral("Vch_No")).toText());
  voucher->setVchDate(header->Fields(QStringLiteral("Vch_Date")).toDay());
  voucher->setNarration(header->Fields(QStringLiteral("Vch_Remarks")).toText());
  for (lines->MoveFirst(); !lines->Eof(); lines->MoveNext()) {
    auto ledger = std::make_shared<clsLedger>();
    ledger->setLedSno(lines->Fields(QStringLiteral("Led_Sno")).toInt());
    ledger->setLedName(lines->Fields(QStringLiteral("Led_Name")).toText());
    const int rowNo = lines->Fields(QStringLiteral("RowNo")).toInt();
    auto lineBills = std::make_shared<clsBills>();
    // Bills are rewound and scanned whole for each line, because one result set holds the bills of
    // all lines and RowNo alone tells them apart.
    for (bills->MoveFirst(); !bills->Eof(); bills->MoveNext()) {
      if (bills->Fields(QStringLiteral("RowNo")).toInt() != rowNo) continue;
      // One signed amount becomes two unsigned ones: 250 is passed as 250 and 0, -250 as 0 and
      // 250.
      const core::Money amount = bills->Fields(QStringLiteral("Amount")).toMoney();
      lineBills->Add(bills->Fields(QStringLiteral("Led_Sno")).toInt(), rowNo,
                     bills->Fields(QStringLiteral("Vch_Date")).toDay(),
                     bills->Fields(QStringLiteral("AdjNo")).toInt(),
                     bills->Fields(QStringLiteral("Ref_Name")).toText(),
                     bills->Fields(QStringLiteral("Ref_mName")).toText(),
                     bills->Fields(QStringLiteral("DueDays")).toInt(),
                     amount.isNegative() ? core::Money() : amount,
                     amount.isNegative() ? -amount : core::Money(),
                     bills->Fields(QStringLiteral("Ref_Sno")).toInt(), QString());
    }
    voucher->Entries().Add(rowNo, ledger, lines->Fields(QStringLiteral("Credit")).toMoney(),
                           lines->Fields(QStringLiteral("Debit")).toMoney(),
                           lines->Fields(QStringLiteral("Bank_Date")).toDay(),
                           lines->Fields(QStringLiteral("IndRemarks")).toText(), lineBills, QString());
  }
  return voucher;
}

void clsVoucher::Delete(const QString& cnn, int sno, int mode, bool& ok, const QString& cRemarks) {
  const auto result = ledgerkit::storeValue(
      cnn, QStringLiteral("Stp_VoucherCancel"),
      {db::Value::integer(sno), db::Value::integer(mode), db::Value::text(cRemarks)}, errorText_,
      db::versionsToCompare(versions_, sno));
  // A call can succeed and still return 0, which counts as not done.
  ok = result.ok && result.value != 0;
}

QString clsVoucher::LastNarration(const QString& cnn, int type) {
  auto rows = ledgerkit::callRecordset(cnn, QStringLiteral("Stp_AccVoucherLastNarration"),
                                       {db::Value::integer(type)}, errorText_);
  // A failed call and an answer without rows both give an empty text; ErrorText tells them apart.
  if (!rows || rows->RecordCount() == 0) return {};
  rows->MoveFirst();
  return rows->Fields(0).toText();
}

void clsVoucher::UpdateBankDates(const QString& cnn, const QString& text, bool& ok) {
  const auto result = ledgerkit::storeValue(cnn, QStringLiteral("Stp_AccVoucherUpdateBankDates"),
                                            {db::Value::text(text)}, errorText_);
  // Success means the call ran without an error; unlike in Delete, the returned value plays no
  // part.
  ok = result.ok;
}

namespace {

// The lines and the grouped list are two statements, so that a call plans only the one it reads.
QString voucherListProcedure(bool grouped) {
  return grouped ? QStringLiteral("Stp_AccVoucherGroupList") : QStringLiteral("Stp_AccVoucherList");
}

// The values go by position, and both list procedures get the same seven in the same order.
db::Params voucherListParams(core::DayNumber fromDt, core::DayNumber toDt, int branch, int vchType,
                             const QString& vchNo, int view, int origin) {
  return {db::Value::day(fromDt),      db::Value::day(toDt),   db::Value::integer(branch),
          db::Value::integer(vchType), db::Value::text(vchNo), db::Value::integer(view),
          db::Value::integer(origin)};
}

const QString OpeningTotalProcedure = QStringLiteral("Stp_AccVoucherOpeningTotal");

db::Params openingTotalParams(core::DayNumber day, int branch, int view) {
  return {db::Value::day(day), db::Value::integer(branch), db::Value::integer(view)};
}

// An answer with no row counts as zero cash, which also covers the empty recordset callInPieces
// supplies when there is no leading answer.
core::Money cashOf(db::Recordset& opening) {
  if (opening.RecordCount() == 0) return {};
  opening.MoveFirst();
  return opening.Fields(QStringLiteral("Amount")).toMoney();
}

}  // namespace

std::unique_ptr<db::Recordset> clsVoucher::List(const QString& cnn, core::DayNumber fromDt, core::DayNumber toDt,
                                                int branch, int vchType, const QString& vchNo, int view,
                                                bool grouped, int origin) {
  return ledgerkit::callRecordset(cnn, voucherListProcedure(grouped),
                                  voucherListParams(fromDt, toDt, branch, vchType, vchNo, view, origin), errorText_);
}

bool clsVoucher::ListInPieces(const QString& cnn, core::DayNumber fromDt, core::DayNumber toDt, int branch,
                              int vchType, const QString& vchNo, int view, bool grouped, int origin,
                              const std::function<void(db::Recordset&)>& piece, core::Money* cashBefore) {
  // Cash is asked for the day before, because the total is taken at a day's end: fromDt 45000 asks
  // for 44999. The pointer is written only in the callback, so if no piece is handed over it keeps
  // the caller's value.
  const ledgerkit::LeadingCall cash{OpeningTotalProcedure, openingTotalParams(fromDt - 1, branch, view),
                                    [cashBefore](db::Recordset& rows) { *cashBefore = cashOf(rows); }};
  // A null cashBefore turns the leading call off, so the callback never writes through a null
  // pointer.
  return ledgerkit::callInPieces(cnn, voucherListProcedure(grouped),
                                 voucherListParams(fromDt, toDt, branch, vchType, vchNo, view, origin), ListPieceRows,
                                 piece, errorText_, cashBefore ? &cash : nullptr);
}

std::unique_ptr<db::Recordset> clsVoucher::ExportBills(const QString& cnn, core::DayNumber fromDt,
                                                       core::DayNumber toDt, int branch, int view) {
  return ledgerkit::callRecordset(cnn, QStringLiteral("Stp_AccVoucherExportBills"),
                                  {db::Value::day(fromDt), db::Value::day(toDt), db::Value::integer(branch),
                                   db::Value::integer(view)},
                                  errorText_);
}

core::Money clsVoucher::OpeningTotal(const QString& cnn, core::DayNumber day, int branch, int view) {
  auto rows = ledgerkit::callRecordset(cnn, OpeningTotalProcedure, openingTotalParams(day, branch, view), errorText_);
  // A failed call also gives zero, so a caller that must know the difference looks at ErrorText.
  return rows ? cashOf(*rows) : core::Money();
}

std::unique_ptr<db::Recordset> clsVoucher::PageList(const QString& cnn, core::DayNumber date, int branch,
                                                    int view) {
  return ledgerkit::callRecordset(
      cnn, QStringLiteral("Stp_AccVoucherPageList"),
      {db::Value::day(date), db::Value::integer(branch), db::Value::integer(view)}, errorText_);
}
