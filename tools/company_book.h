#pragma once
// A company book for the developer programs: the three parts of a company database built in
// the order company creation uses, and its masters, loans and receipts stored through the
// loan objects and Ledgerkit, each step failing loudly with the server's text.
#include <memory>
#include <stdexcept>
#include <vector>
#include <QString>
#include "Money.h"

class clsLoanLedger;
class clsLoanReceipt;

namespace devtools {

class BookError : public std::runtime_error {
public:
  explicit BookError(const QString& text) : std::runtime_error(text.toStdString()) {}
};

// Ledgers and settings every new company has.
constexpr int CashLedger = 2;
constexpr int InterestLedger = 4;
constexpr int DocChargeLedger = 5;
constexpr int DefaultLedger = 6;
constexpr int AddLessLedger = 7;
constexpr int ExcessLedger = 8;
constexpr int MainBranch = 1;
constexpr int PrimaryArea = 1;
constexpr int PrimaryGroup = 1;
constexpr int AgentsLedgerGroup = 30;
constexpr int LoanPartyLedgerGroup = 31;
constexpr int BuiltInUser = 1;

// General, accounts and loan parts with their default rows, in one transaction, into an empty
// database; opening loans allowed. Throws BookError.
void buildCompanySchema(const QString& cnn);

// A loan of one party as the tests and the screen gallery want it: ten dues from the week
// after the loan date, collected on Tuesdays when weekly or bi-weekly, paid out in cash.
struct LoanTerms {
  int partySno = 0;
  int entryType = 1;  // 2: an opening loan, dated before the books start
  int loanType = 2;
  int date = 0;
  core::Money amount = core::Money::fromUnits(10000);
  core::Money interest = core::Money::fromUnits(2000);
  core::Money received = core::Money();  // before an opening loan was taken over
  int agentSno = 0;
  int branch = MainBranch;
};

class CompanyBook {
public:
  explicit CompanyBook(QString cnn) : cnn_(std::move(cnn)) {}
  const QString& cnn() const { return cnn_; }

  // A branch with its accounts series and loan series; loan serials of a branch other than the
  // main one carry its code as prefix, so serials stay unique across branches.
  int addBranch(const QString& code, const QString& name);
  int addArea(int branch, const QString& name, qint16 position, int weekday);
  int addGroup(const QString& code, const QString& name);
  int addAgent(int branch, const QString& name);
  // A borrower ledger under the loan party group with one address in the area; the party key.
  int addParty(int branch, const QString& id, const QString& name, const QString& street,
               int area, int group);
  struct Address {
    int type = 1;
    QString street;
    int area = 0;
  };
  // The same with a print name of its own and every address given.
  int addParty(int branch, const QString& id, const QString& name, const QString& printName,
               const std::vector<Address>& addresses, int group);
  // The party's ledger key.
  int partyLedger(int partySno) const;

  // The standard series of a voucher type in a branch: 12 loan payment, 13 loan receipt,
  // 8 opening entry.
  int series(int voucherType, int branch) const;

  int issueLoan(clsLoanLedger& loan);
  int issueLoan(const LoanTerms& terms);
  int saveReceipt(clsLoanReceipt& receipt);

private:
  QString cnn_;
};

// A receipt ready for lines: series, date, agent, the settings' ledgers, received into cash.
std::unique_ptr<clsLoanReceipt> newReceipt(int seriesSno, int date, int agentLedger);
// Adds a line for the loan (only its key and its party's ledger are needed) and its amount to
// the receipt's total.
void addReceiptLine(clsLoanReceipt& receipt, int loanSno, int partyLedger, core::Money amount);

}  // namespace devtools
