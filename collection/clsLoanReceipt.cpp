/*
 * Carries a collection receipt between the object and its stored procedures. Save turns the lines
 * and the voucher into texts and sends them with the header fields in a single call. Load takes
 * the reverse path: it gets rows that repeat the header on each line, fills the header from the
 * first row and passes each row to addLoadedLine. The row version that Load keeps is what a later
 * Save or Delete hands over for comparison, so it must stay paired with the fields loaded beside
 * it.
 */
#include "clsLoanReceipt.h"

#include "DbError.h"
#include "DbValue.h"
#include "clsAccArea.h"
#include "clsLoanLedger.h"
#include "receipt_lines_text.h"
#include "read_ahead.h"
#include "receipt_voucher.h"

namespace {

// The insert posts a voucher and many lines; it may wait on locks longer than other calls.
constexpr int SaveTimeoutSeconds = 60;

// Names the header row by table, key column and key. Load and readLoadAhead both build their
// version request here, so the two ask for the same row.
db::RowVersions receiptRow(int masSno) {
  return {{QStringLiteral("ColLoanReceipt_Master"), QStringLiteral("Mas_Sno"), masSno}};
}

// Takes the member by reference, so a ledger made here is stored in the object. Later reads return
// that same ledger, and what a caller sets on it is kept.
std::shared_ptr<clsLedger>& madeOnFirstRead(std::shared_ptr<clsLedger>& ledger) {
  if (!ledger) ledger = std::make_shared<clsLedger>();
  return ledger;
}

}  // namespace

std::shared_ptr<clsLedger> clsLoanReceipt::DefLedger() { return madeOnFirstRead(defLedger_); }
std::shared_ptr<clsLedger> clsLoanReceipt::AddLessLedger() {
  return madeOnFirstRead(addLessLedger_);
}
std::shared_ptr<clsLedger> clsLoanReceipt::ExcessLedger() { return madeOnFirstRead(excessLedger_); }
std::shared_ptr<clsLedger> clsLoanReceipt::RcvdBy() { return madeOnFirstRead(rcvdBy_); }

std::shared_ptr<clsReceiptDetails> clsLoanReceipt::ReceiptDetails() {
  if (!receiptDetails_) receiptDetails_ = std::make_shared<clsReceiptDetails>();
  return receiptDetails_;
}

QString clsLoanReceipt::RcptData() { return collection::receiptLinesText(*ReceiptDetails()); }

// Lines and bills come from one voucher object, so the two texts agree with each other. The
// voucher is built from the receipt's state at this moment; a field changed afterwards needs
// another call before BrkData matches it.
QString clsLoanReceipt::VchData() {
  const auto voucher = collection::buildReceiptVoucher(*this);
  const QString lines = voucher->LinesData();
  brkData_ = voucher->BillsData();
  return lines;
}

int clsLoanReceipt::Save(const QString& Cnnstr, int AlterSno) {
  const QString rcptData = RcptData();
  const QString vchData = VchData();  // before BrkData, which belongs to this voucher
  // Values go by position, so their order has to follow the procedure's parameters. The agent goes
  // through AgentSno() and not the field: an unset agentSno_ of 0 is sent as 1.
  return call_.transactional(
      Cnnstr, QStringLiteral("Stp_ColLoanReceiptInsert"),
      {db::Value::integer(AlterSno), db::Value::integer(seriesSno_), db::Value::text(vchNo_),
       db::Value::day(rcptDate_), db::Value::integer(AgentSno()), db::Value::integer(areaSno_),
       db::Value::money(excessAmt_), db::Value::money(totalAmt_), db::Value::text(remarks_),
       db::Value::integer(vchSno_), db::Value::boolean(cancel_), db::Value::text(cRemarks_),
       db::Value::integer(userSno_), db::Value::text(rcptData), db::Value::text(vchData),
       db::Value::text(brkData_)},
      db::versionsToCompare(versions_, AlterSno), SaveTimeoutSeconds);
}

// Keep these two reads, their arguments and their order in step with the ones in Load.
void clsLoanReceipt::readLoadAhead(db::ReadsAhead& reads, const QString& Cnnstr, int AlterSno) {
  db::readVersionsAhead(reads, Cnnstr, receiptRow(AlterSno));
  reads.call(Cnnstr, QStringLiteral("Stp_ColLoanReceiptAlter"), {db::Value::integer(AlterSno)});
}

void clsLoanReceipt::Load(const QString& Cnnstr, int AlterSno) {
  // The receipt's version before its rows: a save landing in between is refused later, not lost.
  db::RowVersions versions = receiptRow(AlterSno);
  // A failed query is no missing record: it throws and leaves the object as it was.
  if (!call_.readVersions(Cnnstr, versions)) throw db::DbError(call_.SQLError());
  auto rows = call_.rows(Cnnstr, QStringLiteral("Stp_ColLoanReceiptAlter"),
                         {db::Value::integer(AlterSno)});
  if (!rows) throw db::DbError(call_.SQLError());
  // Leaves before the first assignment, so the old fields and the old version stay together.
  if (rows->RecordCount() == 0) return;
  versions_ = std::move(versions);
  // Sorting comes before MoveFirst, so the header is read from the row with the lowest Det_Sno and
  // the lines are added in that order.
  rows->setSort(QStringLiteral("Det_Sno"));
  rows->MoveFirst();
  const auto field = [&](const char* name) { return rows->Fields(QLatin1String(name)); };
  sno_ = field("Mas_Sno").toInt();
  seriesSno_ = field("Series_Sno").toInt();
  vchNo_ = field("Vch_No").toText();
  rcptDate_ = field("Vch_Date").toDay();
  agentSno_ = field("Agent_Sno").toInt();
  agentName_ = field("Agent_Name").toText();
  areaSno_ = field("Rcpt_AreaSno").toInt();
  areaName_ = field("Rcpt_AreaName").toText();
  excessAmt_ = field("Rcpt_ExcessAmt").toMoney();
  totalAmt_ = field("Rcpt_Total").toMoney();
  remarks_ = field("Vch_Remarks").toText();
  vchSno_ = field("Rcpt_VchSno").toInt();
  cancel_ = field("Vch_Cancel").toBool();
  cRemarks_ = field("Vch_CRemarks").toText();
  userSno_ = field("User_Sno").toInt();
  // The cursor still stands on the first row, which gives a line as well as the header. Lines
  // already held are not cleared, so a caller who wants only the stored ones starts from a fresh
  // object. The four ledgers of the receipt are not read here and stay as they were.
  for (; !rows->Eof(); rows->MoveNext()) addLoadedLine(*rows);
}

// Builds a loan, its party, ledger and area from the current row and adds them as one receipt
// line. The loan holds only what the row carries, so it is no substitute for a loan read by
// clsLoanLedger::Load. Moving the cursor is left to Load.
void clsLoanReceipt::addLoadedLine(const db::Recordset& rows) {
  const auto field = [&](const char* name) { return rows.Fields(QLatin1String(name)); };
  auto loan = std::make_shared<clsLoanLedger>();
  loan->setSno(field("Loan_Sno").toInt());
  loan->setLoanDate(field("Loan_Date").toDay());
  loan->setSerialNo(field("Loan_Serial").toText());
  // Relies on a new clsLoanLedger already having a party, and on that party having a ledger; both
  // are filled in place.
  clsPartyMaster& party = *loan->Party();
  party.setID(field("Party_ID").toText());
  party.setmID(field("Party_mID").toText());
  party.setImageFile(field("Party_ImgFile").toText());
  clsLedger& ledger = *party.Ledger();
  ledger.setLedSno(field("Led_Sno").toInt());
  ledger.setLedName(field("Party_Name").toText());
  ledger.setLedPrintName(field("Party_PrintName").toText());
  loan->setLoanType(static_cast<LoanTypeEnum>(field("Loan_Type").toInt()));
  loan->setTotalLoan(field("Loan_Total").toMoney());
  loan->setRcvdAmt(field("Loan_RcvdAmt").toMoney());
  loan->setRcptAmt(field("Loan_RcptAmt").toMoney());
  loan->setTotalDues(static_cast<qint16>(field("Loan_TotDues").toInt()));
  loan->setDueAmt(field("Loan_DueAmt").toMoney());
  loan->setDueStartsOn(field("Loan_DueStarts").toDay());
  loan->setDueMatureOn(field("Loan_DueMature").toDay());
  loan->setDueNippuOn(field("Loan_NippuOn").toDay());

  auto area = std::make_shared<clsAccArea>();
  // The key is read as text first; text that is no number, or is empty, gives area 0.
  area->setAreaSno(field("Area_Sno").toText().toInt());
  area->setAreaName(field("Area_Name").toText());
  const QString none;
  // The area hangs on the ledger's contact, not on the loan. LedSno must be set by now, because it
  // is passed on as the contact's ledger key.
  ledger.Contacts()->Add(ledger.LedSno(), 1, field("Party_PrintName").toText(), none, none, none,
                         none, none, none, none, none, 0, area, none, none, none, none, none,
                         none, none, none, none);

  ReceiptDetails()->Add(field("Det_Sno").toInt(), loan, field("Rcpt_RefNo").toText(),
                        field("Rcpt_Amount").toMoney(), field("Rcpt_Default").toMoney(),
                        field("Rcpt_Less").toMoney());
}

// Both procedures take the same four values, so Detail changes only which one is called.
std::unique_ptr<db::Recordset> clsLoanReceipt::Display(const QString& Cnnstr,
                                                       core::DayNumber FromDt,
                                                       core::DayNumber ToDt, int BranchSno,
                                                       AccTypeEnum AccType, bool Detail) {
  return call_.rows(Cnnstr,
                    Detail ? QStringLiteral("Stp_ColLoanReceiptDisplayDetail")
                           : QStringLiteral("Stp_ColLoanReceiptDisplayNormal"),
                    {db::Value::day(FromDt), db::Value::day(ToDt), db::Value::integer(BranchSno),
                     db::Value::tinyInt(AccType)});
}

// The call answers a number as in Save; 0 is failure and becomes false, with the reason in
// SQLError.
bool clsLoanReceipt::Delete(const QString& Cnnstr, int MasSno) {
  return call_.transactional(Cnnstr, QStringLiteral("Stp_ColLoanReceiptCancel"),
                             {db::Value::integer(MasSno), db::Value::boolean(true)},
                             db::versionsToCompare(versions_, MasSno)) != 0;
}
