/*
 * Stores a company's schema, masters, loans and receipts through the business objects and turns a
 * refused save into a BookError that names the record. Keys returned by one call feed the next:
 * branch, area and group keys go into parties, and a party key into the issueLoan that takes
 * LoanTerms, which looks up the series and the party's ledger itself. A receipt needs the loan key
 * and the party's ledger key, and passes from newReceipt through addReceiptLine to saveReceipt.
 * The fixed ledger, area and group keys exist only after the schema build, so that runs first.
 */
#include "company_book.h"
#include "due_schedule.h"

#include "Command.h"
#include "TransactionScope.h"
#include "basekit_error.h"
#include "clsAccArea.h"
#include "clsGroupMaster.h"
#include "clsLoanLedger.h"
#include "clsLoanReceipt.h"
#include "clsLoanSetup.h"
#include "clsReceiptDetails.h"
#include "clsUtility.h"
#include "clsVchSeries.h"
#include "company_build.h"

namespace devtools {

namespace {

// An empty error text still gives a readable message, such as "loan series: failed". The texts are
// built on success too, so an argument must be valid to evaluate even when ok is true.
void require(bool ok, const QString& what, const QString& error) {
  if (!ok) throw BookError(what + QStringLiteral(": ") + (error.isEmpty() ? QStringLiteral("failed") : error));
}

// The settings are loaded before the save so that the object written back carries the stored
// values with just these two flags changed.
void allowOpeningLoans(const QString& cnn) {
  clsLoanSetup setup;
  require(setup.Load(cnn, MainBranch), QStringLiteral("loan settings"), setup.SQLError());
  setup.setAllowOpening(true);
  setup.setUseMultipleLoan(true);  // agents in loan entry
  require(setup.Save(cnn, 1) != 0, QStringLiteral("loan settings"), setup.SQLError());
}

// Rewrites a stored series under its own key. Both out-parameters start at the failing value, so a
// call that leaves them untouched counts as a refusal.
void prefixLoanSerials(const QString& cnn, int seriesSno, const QString& prefix) {
  clsVchSeries series;
  bool found = false;
  series.Load(cnn, seriesSno, 0, found);
  require(found, QStringLiteral("loan series"), series.ErrorText());
  series.setBillPrefix(prefix);
  int saved = 0;
  series.Save(cnn, seriesSno, saved);
  require(saved != 0, QStringLiteral("loan series"), series.ErrorText());
}

// The ledger carries its key and nothing is loaded for it, which suits fields that refer to a
// ledger. Each call makes a new object, so two roles never share one.
std::shared_ptr<clsLedger> ledger(int sno) {
  auto made = std::make_shared<clsLedger>();
  made->setLedSno(sno);
  return made;
}

}  // namespace

void buildCompanySchema(const QString& cnn) {
  // Opened before the build so that the tables and the changed loan settings are committed
  // together; a throw from either step leaves before commit is reached.
  db::TransactionScope scope(cnn);
  try {
    company::buildCompanyDatabase(cnn);
  } catch (const basekit::Error& error) {
    throw BookError(error.text());
  }
  // Has to follow the build, since it loads the main branch's settings row and refuses when there
  // is none.
  allowOpeningLoans(cnn);
  // The scope can hold a failed statement even though no step threw, so it is asked before the
  // commit.
  if (scope.failed()) throw BookError(QStringLiteral("loan settings: ") + scope.firstError()->message());
  // The error is tested for null because this text is built even when the commit succeeds.
  require(scope.commit(), QStringLiteral("company build"),
          scope.firstError() ? scope.firstError()->message() : QString());
}

int CompanyBook::addBranch(const QString& code, const QString& name) {
  clsBranch branch = company::newBranch(code, name, CashLedger);
  branch.setBranchAddress1(name + QStringLiteral(" Main Road"));
  int sno = 0;
  try {
    sno = company::addBranch(cnn_, branch);
  } catch (const basekit::Error& error) {
    throw BookError(error.text());
  }
  // The loan series is looked up by the new branch's key, so the branch must be stored first. Code
  // "B2" gives the prefix "B2-".
  prefixLoanSerials(cnn_, series(12, sno), code + QStringLiteral("-"));
  return sno;
}

// Every area made here hangs directly under the primary area, so they form a single level. A key
// still 0 after the save means it was refused.
int CompanyBook::addArea(int branch, const QString& name, qint16 position, int weekday) {
  clsAccArea area;
  area.setAreaName(name);
  area.setAreaMName(clsUtility::KeyText(name));
  area.setUnderSno(PrimaryArea);
  area.setAreaSlno(position);
  area.setColnWDay(weekday);
  area.setAreaBranchSno(branch);
  int sno = 0;
  area.Save(cnn_, 0, sno);
  require(sno != 0, QStringLiteral("area ") + name, area.ErrorText());
  return sno;
}

int CompanyBook::addGroup(const QString& code, const QString& name) {
  clsGroupMaster group;
  group.setCode(code);
  group.setmCode(clsUtility::KeyText(code));
  group.setName(name);
  group.setmName(clsUtility::KeyText(name));
  group.setPrintName(name);
  group.setStatus(ActiveStatusEnum::eStatusActive);
  const int sno = group.Save(cnn_);
  require(sno != 0, QStringLiteral("group ") + name, group.SQLError());
  return sno;
}

// An agent is a plain ledger in the agents group, so the key returned is a ledger key. It fits
// LoanTerms::agentSno and newReceipt as it is, unlike the key from addParty.
int CompanyBook::addAgent(int branch, const QString& name) {
  clsLedger agent;
  agent.setLedName(name);
  agent.setLedMName(clsUtility::KeyText(name));
  agent.setLedPrintName(name);
  agent.LedGroup()->setGrpSno(AgentsLedgerGroup);
  agent.setBranchSno(branch);
  agent.setUserSno(BuiltInUser);
  int alter = 0;
  int sno = 0;
  agent.Save(cnn_, alter, sno);
  require(sno != 0, QStringLiteral("agent ") + name, agent.ErrorText());
  return sno;
}

int CompanyBook::addParty(int branch, const QString& id, const QString& name, const QString& street,
                          int area, int group) {
  // The single address gets type 1, and the name serves as print name too.
  return addParty(branch, id, name, name, {{1, street, area}}, group);
}

int CompanyBook::addParty(int branch, const QString& id, const QString& name, const QString& printName,
                          const std::vector<Address>& addresses, int group) {
  clsPartyMaster party;
  party.setID(id);
  party.setmID(clsUtility::KeyText(id));
  party.setBranchSno(branch);
  party.setUserSno(BuiltInUser);
  party.Group()->setSno(group);
  // A reference into the party, not a copy: what is set here, contacts included, belongs to the
  // party and goes with its one save below.
  clsLedger& ledger = *party.Ledger();
  ledger.setLedName(name);
  ledger.setLedMName(clsUtility::KeyText(name));
  ledger.setLedPrintName(printName);
  ledger.LedGroup()->setGrpSno(LoanPartyLedgerGroup);
  ledger.setBranchSno(branch);
  // Each address gets its own area object holding only the key, and the party's name as contact
  // name. An empty list adds no contact.
  for (const Address& address : addresses) {
    auto place = std::make_shared<clsAccArea>();
    place->setAreaSno(address.area);
    ledger.Contacts()->Add(0, address.type, name, QString(), address.street, QString(), QString(),
                           QString(), QString(), QString(), QString(), 0, place, QString(), QString(),
                           QString(), QString(), QString(), QString(), QString(), QString(), QString());
  }
  const int sno = party.Save(cnn_, 0);
  require(sno != 0, QStringLiteral("party ") + name, party.SQLError());
  return sno;
}

// Exactly one row must come back; an unknown party key or a failed query throws instead of
// returning 0, which would otherwise end up in a loan.
int CompanyBook::partyLedger(int partySno) const {
  db::Command command(cnn_);
  auto rows = command.executeStatement(
      QStringLiteral("SELECT Party_LedSno FROM ColPartyMaster WHERE Party_Sno = $1"),
      {db::Value::integer(partySno)});
  require(rows && rows->RecordCount() == 1, QStringLiteral("party ledger"), command.SQLError());
  rows->MoveFirst();
  return rows->Fields(QStringLiteral("Party_LedSno")).toInt();
}

// Success alone is not enough: a key of 0 also throws, so callers can use the result unchecked.
int CompanyBook::series(int voucherType, int branch) const {
  clsVchSeries finder;
  int sno = 0;
  QString typeName, seriesName;
  require(finder.DefaultSeries(cnn_, voucherType, sno, branch, 1, typeName, seriesName) && sno != 0,
          QStringLiteral("series of type %1 in branch %2").arg(voucherType).arg(branch), finder.ErrorText());
  return sno;
}

// Stricter than the other saves here: a negative result counts as refused, not only 0.
int CompanyBook::issueLoan(clsLoanLedger& loan) {
  const int sno = loan.Save(cnn_, 0);
  require(sno > 0, QStringLiteral("loan of party %1").arg(loan.Party()->Sno()), loan.SQLError());
  return sno;
}

int CompanyBook::issueLoan(const LoanTerms& terms) {
  constexpr int Dues = 10;
  constexpr int Tuesday = 3;
  // With the default terms, 10,000 plus 2,000 interest gives a total of 12,000 and ten dues of
  // 1,200.
  const core::Money total = terms.amount + terms.interest;
  clsLoanLedger loan;
  // Opening loans are numbered in the opening entry series of the branch, new ones in its loan
  // payment series.
  loan.setSeriesSno(series(terms.entryType == 2 ? 8 : 12, terms.branch));
  loan.setLoanDate(terms.date);
  loan.setEntryType(static_cast<EntryTypeEnum>(terms.entryType));
  loan.setLoanType(static_cast<LoanTypeEnum>(terms.loanType));
  loan.setColnDay(Tuesday);
  loan.setLoanAmt(terms.amount);
  loan.setIntAmt(terms.interest);
  loan.setTotalLoan(total);
  loan.setRcvdAmt(terms.received);
  loan.setTotalDues(Dues);
  loan.setDueAmt(total.dividedToCents(Dues));
  const collection::LoanDueDates dates = collection::loanDueDates(terms.date, terms.loanType, Tuesday, 1, Dues);
  loan.setDueStartsOn(dates.startsOn);
  loan.setDueMatureOn(dates.maturesOn);
  loan.setAgentSno(terms.agentSno);
  loan.setUserSno(BuiltInUser);
  // A new loan pays out the amount without interest. An opening loan carries what is still owed: a
  // total of 12,000 with 3,600 received leaves 8,400.
  loan.setNetPayable(terms.entryType == 2 ? total - terms.received : terms.amount);
  loan.PaidBy()->setLedSno(CashLedger);
  loan.IntLedger()->setLedSno(InterestLedger);
  loan.DocLedger()->setLedSno(DocChargeLedger);
  loan.Party()->setSno(terms.partySno);
  // The loan needs both keys of the borrower; the terms give only the party's, so the ledger's is
  // read from the database.
  loan.Party()->Ledger()->setLedSno(partyLedger(terms.partySno));
  return issueLoan(loan);
}

int CompanyBook::saveReceipt(clsLoanReceipt& receipt) {
  const int sno = receipt.Save(cnn_, 0);
  require(sno != 0, QStringLiteral("receipt of %1").arg(receipt.RcptDate()), receipt.SQLError());
  return sno;
}

// The caller owns the receipt, which has no lines yet. The agent is given by ledger key.
std::unique_ptr<clsLoanReceipt> newReceipt(int seriesSno, int date, int agentLedger) {
  auto receipt = std::make_unique<clsLoanReceipt>();
  receipt->setSeriesSno(seriesSno);
  receipt->setRcptDate(date);
  receipt->setAgentSno(agentLedger);
  receipt->setRemarks(QStringLiteral("Collection"));
  receipt->setUserSno(BuiltInUser);
  receipt->setDefLedger(ledger(DefaultLedger));
  receipt->setAddLessLedger(ledger(AddLessLedger));
  receipt->setExcessLedger(ledger(ExcessLedger));
  receipt->setRcvdBy(ledger(CashLedger));
  return receipt;
}

void addReceiptLine(clsLoanReceipt& receipt, int loanSno, int partyLedger, core::Money amount) {
  auto loan = std::make_shared<clsLoanLedger>();
  loan->setSno(loanSno);
  loan->Party()->Ledger()->setLedSno(partyLedger);
  receipt.ReceiptDetails()->Add(0, loan, QString(), amount, core::Money(), core::Money());
  // Keeps the total in step with the lines: adding 500 and then 700 raises it by 1,200. A line
  // added directly to ReceiptDetails would leave the total behind.
  receipt.setTotalAmt(receipt.TotalAmt() + amount);
}

}  // namespace devtools
