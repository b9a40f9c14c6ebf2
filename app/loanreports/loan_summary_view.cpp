/*
 * Converts the loan record and its ledger lines into the texts, colour and keys that a screen can
 * show without further reckoning. The two functions are independent, except that the entry type
 * found with the loan is handed to the ledger, which repeats it in each row. Both read fields by
 * name from records that the caller owns.
 */
#include "loan_summary_view.h"
#include "clsUtility.h"
#include "due_schedule.h"
#include "enquiry_words.h"

namespace enquiry {
namespace {

QString text(const db::Recordset& rows, const char* name) {
  return rows.Fields(name).toText();
}
core::Money money(const db::Recordset& rows, const char* name) {
  return rows.Fields(name).toMoney();
}
int number(const db::Recordset& rows, const char* name) { return rows.Fields(name).toInt(); }
QString date(const db::Recordset& rows, const char* name) { return clsUtility::DateToText(number(rows, name)); }

}  // namespace

// The day asOn affects only the pending dues and the colour; balance and paid dues come from the
// amounts stored with the loan.
LoanParticulars loanParticulars(const db::Recordset& loan, core::DayNumber asOn) {
  LoanParticulars p;
  auto& v = p.values;
  v[SerialNo] = text(loan, "Loan_Serial");
  v[LoanDate] = date(loan, "Loan_Date");
  v[PartyId] = text(loan, "Party_Id");
  v[PartyName] = text(loan, "Led_PrintName");
  v[Address] = text(loan, "Led_Add1");
  v[Area] = text(loan, "Area_Name");
  v[Phone] = text(loan, "Ph_Mobile");
  v[Guarantor] = text(loan, "Party_Grnt");
  v[GroupName] = text(loan, "Group_Name");
  const int loanType = number(loan, "Loan_Type");
  v[LoanTypeText] = loanTypeText(loanType, number(loan, "Loan_ColnDay"));
  const core::Money amount = money(loan, "Loan_Amount");
  const core::Money interest = money(loan, "Loan_Interest");
  const core::Money received = money(loan, "Loan_RcvdAmt") + money(loan, "Loan_RcptAmt");
  // Interest counts as owed from the start: 10000 lent at 1000 interest, with 400 and 600
  // received, leaves 10000.
  const core::Money balance = amount + interest - received;
  const core::Money due = money(loan, "Loan_DueAmt");
  const int totalDues = number(loan, "Loan_TotDues");
  const core::DayNumber starts = number(loan, "Loan_DueStarts");
  const core::DayNumber mature = number(loan, "Loan_DueMature");
  v[LoanAmt] = QStringLiteral("%1 (%2 + %3)").arg((amount + interest).toShortText(), amount.toShortText(),
                                                   interest.toShortText());
  v[Balance] = balance.toShortText();
  v[DueAmt] = due.toShortText();
  v[DueStarts] = clsUtility::DateToText(starts);
  v[DueMature] = clsUtility::DateToText(mature);
  v[TotDues] = QString::number(totalDues);
  v[PaidDues] = QString::number(collection::duesPaid(received, due, totalDues, balance));
  const int fallen = GetDuesFallen(asOn, starts, mature, loanType);
  v[PendDues] = QString::number(collection::pendingDues(fallen, received, due, totalDues, balance));
  p.pendingColour = loanStateColour(asOn, mature, number(loan, "Loan_NippuOn"));
  p.partySno = number(loan, "Party_Sno");
  p.entryType = number(loan, "Loan_EntryType");
  return p;
}

// A null result set gives no rows and zero totals.
LedgerLines ledgerLines(db::Recordset* lines, int entryType) {
  LedgerLines ledger;
  core::Money balance, receipts, payments;
  if (lines) {
    for (lines->MoveFirst(); !lines->Eof(); lines->MoveNext()) {
      const core::Money receipt = money(*lines, "Receipts");
      const core::Money payment = money(*lines, "Payments");
      // Payments raise the balance and receipts lower it: 11000 paid out and then 500 received
      // leaves 10500.
      balance += payment - receipt;
      receipts += receipt;
      payments += payment;
      // The order of the cells is that of the grid's ten columns, the first four being keys with
      // no width.
      ledger.rows << QStringList{text(*lines, "Type"),        text(*lines, "Sno"),
                                 text(*lines, "Loan_LedType"), QString::number(entryType),
                                 date(*lines, "Date"),        text(*lines, "Particulars"),
                                 amountCell(receipt),         amountCell(payment),
                                 amountCell(balance),         text(*lines, "Remarks")}
                         .join(u'\t');
    }
  }
  ledger.receipts = receipts.toText2();
  ledger.payments = payments.toText2();
  // Equals the running balance of the last row, as both add up the same differences.
  ledger.balance = (payments - receipts).toText2();
  return ledger;
}

}  // namespace enquiry
