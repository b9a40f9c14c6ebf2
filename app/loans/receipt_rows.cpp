/*
 * Moves loan figures between records and the text cells of a receipt's rows, which hold the state
 * between calls: amounts and keys go in as text and are parsed back by value() and whole(). Row 0
 * is the heading, so row loops start at 1, and a row whose LoanSno reads 0 holds no loan. Loans
 * come in through LoanFigures or a stored line; the totals, save checks and built receipt then
 * work from the cells. Balances leave out what the receipt under alteration already stores, so its
 * amounts can be tested against them.
 */
#include "receipt_rows.h"
#include "Recordset.h"
#include "cents.h"
#include "clsAccArea.h"
#include "clsLedContact.h"
#include "clsLedger.h"
#include "clsLoanLedger.h"
#include "clsLoanReceipt.h"
#include "clsPartyMaster.h"
#include "clsReceiptDetail.h"
#include "clsUtility.h"
#include "due_schedule.h"
#include "loan_type_words.h"
#include "numeric_text.h"

namespace receipt {

namespace {
QString plain(core::Money amount) { return amount.toShortText(); }
QString dayText(int day) { return QString::number(day); }
// Two-decimal form, or empty for 0.
QString text2OrEmpty(core::Money amount) { return amount.isZero() ? QString() : amount.toText2(); }
core::Money moneyOf(const QString& text) { return basekit::numericMoney(text); }
}  // namespace

// Reads the set's current row and does not move it, so the caller positions the set first. The
// loan lists differ in their columns: Party_Sno and the three received figures may be absent and
// then count as 0, while the other columns are read without a test.
LoanFigures LoanFigures::fromRow(const db::Recordset& rows) {
  const auto field = [&](const char* name) { return rows.Fields(QLatin1String(name)); };
  const auto moneyField = [&](const char* name) {
    return rows.hasField(QLatin1String(name)) ? field(name).toMoney() : core::Money();
  };
  LoanFigures loan;
  loan.loanSno = field("Loan_Sno").toInt();
  loan.serial = field("Loan_Serial").toText();
  loan.partyId = field("Party_ID").toText();
  loan.partySno = rows.hasField(QStringLiteral("Party_Sno")) ? field("Party_Sno").toInt() : 0;
  loan.ledName = field("Led_Name").toText();
  loan.ledMName = field("Led_mName").toText();
  loan.printName = field("Led_PrintName").toText();
  loan.areaName = field("Area_Name").toText();
  loan.loanType = field("Loan_Type").toInt();
  loan.loanDate = field("Loan_Date").toDay();
  loan.total = field("Loan_Total").toMoney();
  // With Loan_RcvdAmt 1000, Loan_RcptAmt 500 and Rcpt_Cur 200 this gives 1300. A set without
  // Rcpt_Cur gives 1500, and the caller then takes out this receipt's share through heldHere.
  loan.received = moneyField("Loan_RcvdAmt") + moneyField("Loan_RcptAmt") - moneyField("Rcpt_Cur");
  loan.totDues = field("Loan_TotDues").toInt();
  loan.dueAmt = field("Loan_DueAmt").toMoney();
  loan.dueStarts = field("Loan_DueStarts").toDay();
  loan.dueMature = field("Loan_DueMature").toDay();
  loan.nippuOn = field("Loan_NippuOn").toDay();
  loan.ledSno = field("Led_Sno").toInt();
  loan.photoFile = field("Party_ImgFile").toText();
  return loan;
}

// Due 500 with a balance of 300 proposes 300, so the last due cannot ask for more than the loan
// has left.
core::Money LoanFigures::proposedAmount() const { return dueAmt > balance() ? balance() : dueAmt; }

core::Money LoanFigures::amountDueOn(core::DayNumber day) const {
  return collection::dueFallsOn(day, dueStarts, dueMature, loanType) ? proposedAmount() : core::Money();
}

core::Money ReceiptRows::value(int row, int col) const { return moneyOf(cells_.TextMatrix(row, col)); }

// Goes through Money because cells hold text. A fraction rounds half to even, so "2.5" reads 2 and
// "3.5" reads 4; raw() counts in units of 1/Scale, hence the division.
int ReceiptRows::whole(int row, int col) const {
  return static_cast<int>(value(row, col).roundHalfEven(0).raw() / core::Money::Scale);
}

// Leaves Ref No, Amount, Default, Add/Less and Total alone, so writeLoan can replace the loan in a
// row without losing what was typed beside it. Callers that need a fresh row run emptyRow first.
void ReceiptRows::writeLoanColumns(int row, const LoanFigures& loan, core::Money heldHere) {
  // A loan of 1000 with 600 received, 200 of it by this receipt, shows 400 received and a balance
  // of 600.
  const core::Money received = loan.received - heldHere;
  set(row, LoanSno, QString::number(loan.loanSno));
  set(row, Serial, loan.serial);
  set(row, LoanSerial, loan.serial);
  set(row, SerialKey, clsUtility::KeyText(loan.serial));
  // A 0, which fromRow also gives when the set has no Party_Sno column, leaves the cell as it was.
  if (loan.partySno != 0) set(row, PartySno, QString::number(loan.partySno));
  set(row, PartyId, loan.partyId);
  set(row, LoanPartyId, loan.partyId);
  set(row, PartyIdKey, clsUtility::KeyText(loan.partyId));
  set(row, PartyName, loan.ledName);
  set(row, LoanPartyName, loan.ledName);
  set(row, PartyNameKey, loan.ledMName);
  set(row, PrintName, loan.printName);
  set(row, AreaName, loan.areaName);
  const QString letter = loanTypeLetter(loan.loanType);
  // A type without a letter keeps the cell's earlier text; LoanTypeCode is written in either case,
  // and duesPanel reads the type from there.
  if (!letter.isEmpty()) set(row, TypeLetter, letter);
  set(row, LoanTypeCode, QString::number(loan.loanType));
  set(row, LoanDate, dayText(loan.loanDate));
  set(row, LoanTotal, plain(loan.total));
  set(row, Received, plain(received));
  set(row, Balance, plain(loan.total - received));
  set(row, TotDues, QString::number(loan.totDues));
  set(row, DueAmt, plain(loan.dueAmt));
  set(row, DueStarts, dayText(loan.dueStarts));
  set(row, DueMature, dayText(loan.dueMature));
  set(row, NippuOn, dayText(loan.nippuOn));
  set(row, LedSno, QString::number(loan.ledSno));
  set(row, PhotoFile, loan.photoFile);
}

// Writes the amount twice, in two-decimal form to its own column and in short form to the column
// rememberedOf pairs with it, so the two start out equal. Writing the cell alone would leave the
// remembered value behind.
void ReceiptRows::writeAmount(int row, int col, core::Money amount) {
  set(row, col, amount.toText2());
  set(row, rememberedOf(col), plain(amount));
}

void ReceiptRows::writeLoan(int row, const LoanFigures& loan, core::Money heldHere) {
  writeLoanColumns(row, loan, heldHere);
  // The cap must use the balance with heldHere given back. With a total of 1000, 900 received, 200
  // of it held here and a due of 250, the balance is 300 and 250 is proposed; the unadjusted loan
  // would propose 100.
  LoanFigures held = loan;
  held.received = loan.received - heldHere;
  writeAmount(row, Amount, held.proposedAmount());
}

int ReceiptRows::writeAll(db::Recordset& loans, std::optional<core::DayNumber> dueDay) {
  // Shrinks to the heading and one blank row before the count is known, so an empty set does not
  // leave the previous loans on view.
  cells_.setRows(2);
  emptyRow(1);
  const int count = loans.RecordCount();
  if (count == 0) return 0;
  // One row more than the loans, for the heading; the loop below relies on RecordCount matching
  // the rows it walks.
  cells_.setRows(count + 1);
  int row = 1;
  for (loans.MoveFirst(); !loans.Eof(); loans.MoveNext(), ++row) {
    // Needed because writeLoanColumns skips some cells, and Ref No, Default or Add/Less of an
    // earlier load would otherwise stay beside the new loan.
    emptyRow(row);
    const LoanFigures loan = LoanFigures::fromRow(loans);
    writeLoanColumns(row, loan, {});
    writeAmount(row, Amount, dueDay ? loan.amountDueOn(*dueDay) : loan.proposedAmount());
  }
  return count;
}

// Needs a line whose loan, party and ledger are present, since they are dereferenced at once.
// PartySno is not written, so that cell keeps what the row held.
void ReceiptRows::writeStoredLine(int row, clsReceiptDetail& line) {
  clsLoanLedger& loan = *line.LoanLedger();
  clsPartyMaster& party = *loan.Party();
  clsLedger& ledger = *party.Ledger();
  // A ledger may have no contact; the area name is then left empty.
  const auto contact = ledger.Contacts()->Count() > 0 ? ledger.Contacts()->Item(1) : nullptr;
  // The loan's receipts already contain this line, so its amount comes out again. With 300 + 500
  // received and a line of 200, received is 600; a loan of 1000 then shows a balance of 400, and
  // the stored 200 passes checkForSave. Default and Less do not enter into it.
  const core::Money received = loan.RcvdAmt() + loan.RcptAmt() - line.Amount();
  // The loan's key follows the name after 100 spaces, so two loans of one party give different
  // texts here and in PartyNameKey.
  const QString name = ledger.LedName() + QString(100, QLatin1Char(' ')) + QString::number(loan.Sno());
  set(row, LoanSno, QString::number(loan.Sno()));
  set(row, Serial, loan.SerialNo());
  set(row, LoanSerial, loan.SerialNo());
  set(row, PartyId, party.ID());
  set(row, LoanPartyId, party.ID());
  set(row, PartyIdKey, party.mID());
  set(row, PartyName, name);
  set(row, LoanPartyName, name);
  set(row, PrintName, ledger.LedPrintName());
  set(row, AreaName, contact ? contact->Area()->AreaName() : QString());
  const int type = static_cast<int>(loan.LoanType());
  const QString letter = loanTypeLetter(type);
  if (!letter.isEmpty()) set(row, TypeLetter, letter);
  set(row, RefNo, line.RefNo());
  set(row, Amount, text2OrEmpty(line.Amount()));
  set(row, Default, text2OrEmpty(line.Default()));
  set(row, AddLess, text2OrEmpty(line.Less()));
  set(row, Total, (line.Amount() + line.Default() + line.Less()).toText2());
  set(row, LoanDate, dayText(loan.LoanDate()));
  set(row, LoanTotal, plain(loan.TotalLoan()));
  set(row, Received, plain(received));
  set(row, Balance, plain(loan.TotalLoan() - received));
  set(row, TotDues, QString::number(loan.TotalDues()));
  set(row, DueAmt, plain(loan.DueAmt()));
  set(row, DueStarts, dayText(loan.DueStartsOn()));
  set(row, DueMature, dayText(loan.DueMatureOn()));
  set(row, NippuOn, dayText(loan.DueNippuOn()));
  set(row, SerialKey, clsUtility::KeyText(loan.SerialNo()));
  set(row, PartyNameKey, clsUtility::KeyText(name));
  set(row, LoanTypeCode, QString::number(type));
  set(row, LastAmount, plain(line.Amount()));
  set(row, LastDefault, plain(line.Default()));
  set(row, LastAddLess, plain(line.Less()));
  set(row, LedSno, QString::number(ledger.LedSno()));
  set(row, PhotoFile, party.ImageFile());
}

void ReceiptRows::writeCollection(int row, const LoanFigures& loan, const CollectedAmounts& amounts) {
  emptyRow(row);
  writeLoanColumns(row, loan, {});
  const core::Money balance = loan.balance();
  core::Money excess;
  // Keeps Amount within the balance that checkForSave tests while the row's total stays what was
  // collected. Balance 300, collected 350 and Add/Less 10 give Amount 300 and Add/Less 60.
  if (amounts.collected > balance) {
    writeAmount(row, Amount, balance);
    excess = amounts.collected - balance;
  } else {
    writeAmount(row, Amount, amounts.collected);
  }
  if (!amounts.defaultAmt.isZero()) writeAmount(row, Default, amounts.defaultAmt);
  if (!amounts.addLess.isZero() || !excess.isZero()) writeAmount(row, AddLess, amounts.addLess + excess);
}

// Stops at the first match from the top, so one call settles one duplicate. The loan key must not
// be 0: blank rows read as 0 and would match.
ReceiptRows::Entered ReceiptRows::IsLoanEntered(int row, int loanSno) {
  for (int other = 1; other < cells_.Rows(); ++other) {
    if (other == row || loanOf(other) != loanSno) continue;
    if (other < row) {
      ClearLoanRow(row);
      return Entered::Earlier;
    }
    // The removed row lies below, so the caller's row index still points at the same row. After
    // Earlier the row also stays, but emptied.
    cells_.RemoveRow(other);
    return Entered::LaterRemoved;
  }
  return Entered::No;
}

// With LoanSno emptied, holdsLoan turns false and the save checks, buildReceipt and
// refreshBalances pass the row by.
void ReceiptRows::ClearLoanRow(int row) {
  for (int col = 0; col < ColumnCount; ++col)
    if (col != LoanTypeCode && col != PhotoFile) set(row, col, QString());
}

void ReceiptRows::emptyRow(int row) {
  for (int col = 0; col < ColumnCount; ++col) set(row, col, QString());
}

// Sums the three amount columns over the rows below the heading, whether or not they hold a loan,
// and adds up the grand total from those sums instead of reading the Total column back.
Totals ReceiptRows::CalcTotals(const QString& excessText) {
  core::Money amount, defaults, addLess;
  for (int row = 1; row < cells_.Rows(); ++row) {
    const core::Money rowAmount = value(row, Amount);
    const core::Money rowDefault = value(row, Default);
    const core::Money rowAddLess = value(row, AddLess);
    amount += rowAmount;
    defaults += rowDefault;
    addLess += rowAddLess;
    set(row, Total, text2OrEmpty(rowDefault + rowAmount + rowAddLess));
  }
  const core::Money total = amount + defaults + addLess;
  Totals totals;
  totals.amount = amount.toText2();
  totals.defaults = text2OrEmpty(defaults);
  totals.addLess = text2OrEmpty(addLess);
  totals.total = total.toText2();
  totals.rowCount = QStringLiteral("Total : ") + QString::number(cells_.Rows() - 1);
  // The excess carries its own sign: a total of 1500 with an excess of -20 gives 1480.00.
  totals.totalAmt = (total + moneyOf(excessText)).toText2();
  return totals;
}

DuesPanel ReceiptRows::duesPanel(int row, core::DayNumber receiptDate) const {
  const core::Money total = value(row, LoanTotal);
  const core::Money received = value(row, Received);
  // Taken from LoanTotal and Received, not from the Balance cell, so the panel's three figures
  // agree with each other.
  const core::Money balance = total - received;
  const core::Money due = value(row, DueAmt);
  const int totalDues = whole(row, TotDues);
  DuesPanel panel;
  panel.loanTotal = core::keptText(total);
  panel.received = core::keptText(received);
  panel.balance = core::keptText(balance);
  panel.dueAmt = due.toText2();
  panel.dueStarts = clsUtility::DateToText(whole(row, DueStarts));
  panel.totalDues = cells_.TextMatrix(row, TotDues);
  const int fallen = GetDuesFallen(receiptDate, whole(row, DueStarts), whole(row, DueMature), whole(row, LoanTypeCode));
  panel.paid = QString::number(collection::duesPaid(received, due, totalDues, balance));
  panel.pending = QString::number(collection::pendingDues(fallen, received, due, totalDues, balance));
  // A day equal to the receipt date counts as reached. With DueMature 100 and NippuOn 130, a
  // receipt on day 90 shows black, on day 100 blue and on day 130 red.
  if (whole(row, NippuOn) > receiptDate)
    panel.balanceColor = whole(row, DueMature) > receiptDate ? Black : Blue;
  else
    panel.balanceColor = Red;
  return panel;
}

// Stops at the first row that fails, so hasAmounts covers the rows up to there and is complete
// when the check passed.
SaveCheck ReceiptRows::checkForSave(core::DayNumber receiptDate) const {
  SaveCheck check;
  for (int row = 1; row < cells_.Rows(); ++row) {
    if (!holdsLoan(row)) continue;
    const core::Money amount = value(row, Amount);
    const core::Money rowTotal = amount + value(row, Default) + value(row, AddLess);
    if (!amount.isZero() || !value(row, Default).isZero() || !value(row, AddLess).isZero()) check.hasAmounts = true;
    QString message;
    int col = Amount;
    if (value(row, Balance) < amount)
      message = QStringLiteral("Amount exceed than balance..");
    else if (whole(row, LoanDate) > receiptDate)
      message = QStringLiteral("Below Than Loan Date..");
    else if (rowTotal.isNegative()) {
      // Amount 100 with Add/Less -150 totals -50 and is refused. The cursor goes to Add/Less
      // instead of the Amount column set as the default above.
      message = QStringLiteral("Less Amount Exceed..");
      col = AddLess;
    }
    if (!message.isEmpty()) {
      check.passed = false;
      check.row = row;
      check.col = col;
      check.message = message;
      return check;
    }
  }
  return check;
}

std::unique_ptr<clsLoanReceipt> ReceiptRows::buildReceipt(const ReceiptHeader& header) const {
  auto receipt = std::make_unique<clsLoanReceipt>();
  receipt->setSno(header.alterSno);
  receipt->setVchSno(header.vchSno);
  receipt->setSeriesSno(header.seriesSno);
  receipt->setVchNo(header.vchNo.trimmed());
  receipt->setRcptDate(header.date);
  receipt->setAgentName(header.agentName);
  receipt->setAgentSno(header.agentSno);
  receipt->setAreaName(header.areaName);
  receipt->setAreaSno(header.areaSno);
  const auto lines = receipt->ReceiptDetails();
  for (int row = 1; row < cells_.Rows(); ++row) {
    if (!holdsLoan(row)) continue;
    const core::Money amount = value(row, Amount);
    const core::Money defaultAmt = value(row, Default);
    const core::Money addLess = value(row, AddLess);
    // A row with nothing but a default or an Add/Less is still stored; the row is left out when
    // the three are 0.
    if (amount.isZero() && defaultAmt.isZero() && addLess.isZero()) continue;
    auto loan = std::make_shared<clsLoanLedger>();
    loan->setSno(loanOf(row));
    const auto ledger = loan->Party()->Ledger();
    ledger->setLedName(cells_.TextMatrix(row, PartyName));
    ledger->setLedSno(whole(row, LedSno));
    lines->Add(0, loan, cells_.TextMatrix(row, RefNo).trimmed(), amount, defaultAmt, addLess);
  }
  receipt->DefLedger()->setLedSno(header.defaultLedSno);
  receipt->DefLedger()->setLedName(header.defaultLedName);
  receipt->AddLessLedger()->setLedSno(header.addLessLedSno);
  receipt->AddLessLedger()->setLedName(header.addLessLedName);
  receipt->setExcessAmt(moneyOf(header.excessText));
  receipt->ExcessLedger()->setLedName(header.excessLedName);
  receipt->ExcessLedger()->setLedSno(header.excessLedSno);
  // Taken from the header's text, not summed from the lines, so CalcTotals must have run since the
  // last change to an amount.
  receipt->setTotalAmt(moneyOf(header.totalAmtText));
  receipt->RcvdBy()->setLedSno(header.cashLedSno);
  receipt->setUserSno(header.userSno);
  return receipt;
}

void ReceiptRows::refreshBalances(const std::function<std::optional<LoanFigures>(int loanSno)>& fetch) {
  for (int row = 1; row < cells_.Rows(); ++row) {
    if (!holdsLoan(row)) continue;
    const auto loan = fetch(loanOf(row));
    const core::Money total = loan ? loan->total : value(row, LoanTotal);
    // A loan that is not returned counts as fully received: a total of 1000 gives received 1000
    // and balance 0, and checkForSave then refuses a positive amount on that row. The typed
    // amounts themselves stay.
    const core::Money received = loan ? loan->received : total;
    set(row, LoanTotal, plain(total));
    set(row, Received, plain(received));
    set(row, Balance, plain(total - received));
  }
}

}  // namespace receipt
