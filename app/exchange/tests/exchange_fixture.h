#pragma once
// The loan issue company logged in to branch Main, with what the exchange tests ask of it: loans
// of a chosen total, their serials, the receipts stored and the error log.
#include <QStringList>
#include "loan_issue_fixture.h"

namespace exchangetest {

// Thrown out of an import just after its commit, as a program killed there stops: nothing after
// the commit runs (no archive, no erase). Not a std::exception, so no screen's handler takes it.
struct StoppedAfterCommit {};

// While it lives, every receipt import stops just after its commit.
class StopAfterCommit {
public:
  StopAfterCommit();
  ~StopAfterCommit();
  StopAfterCommit(const StopAfterCommit&) = delete;
  StopAfterCommit& operator=(const StopAfterCommit&) = delete;
};

class ExchangeFixture : public loanstest::LoanIssueFixture {
protected:
  void SetUp() override;

  // A new weekly loan of a new borrower whose total (amount + interest) is `total`; the loan key.
  int loanOf(core::Money total, int entryType = 1);
  // An opening loan (the opening series numbers by hand) carrying the serial given.
  int openingLoanOf(core::Money total, const QString& serial);
  QString serialOf(int loanSno);
  int agent() const { return agent_; }
  core::Money money(const QString& sql, const db::Params& params = {});
  int receiptCount() { return count(QStringLiteral("SELECT count(*) FROM ColLoanReceipt_Master")); }
  int lineCount() { return count(QStringLiteral("SELECT count(*) FROM ColLoanReceipt_Detail")); }
  // The error log's lines written during the test.
  QStringList errorLog() const;
  // Makes the branch's loan receipt series numbered by hand.
  void receiptSeriesByHand();

  static core::Money units(int value) { return core::Money::fromUnits(value); }
  static core::DayNumber day(int y, int m, int d);

private:
  int borrowers_ = 0;
};

}  // namespace exchangetest
