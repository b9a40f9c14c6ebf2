#pragma once
// A small loan book on a scratch company database: the loan settings, borrower group 1, and
// helpers that save parties, loans and receipts through the loan procedures the way the loan
// objects call them, so each test states its book in a few lines.
#include <cstdint>
#include <QString>
#include <utility>
#include <vector>
#include "Money.h"
#include "loan_fixture.h"

namespace collection_test {

// Whole rupees as money.
inline core::Money units(std::int64_t whole) { return core::Money::fromUnits(whole); }

struct ReceiptLine {
  int loanSno;
  core::Money amount;
  QString refNo = QStringLiteral("R");
};

struct LoanTerms {
  int partySno = 0;
  core::Money amount = core::Money::fromUnits(1000);
  core::Money interest = core::Money::fromUnits(100);
  core::Money received = core::Money();  // before an opening loan was entered
  int date = 45306;                      // 15 January 2024
  int loanType = 1;
  int dueStarts = 45307;
  int dueMature = 45316;
  core::Money dueAmount = core::Money::fromUnits(110);
  int entryType = 1;
  int seriesSno = 0;  // 0: the book's loan series of branch 1
};

class LoanBook : public LoanDatabase {
public:
  LoanBook();
  // The payment and receipt series of a branch (type 2 and type 1 "Main").
  int loanSeries(int branch = 1) const;
  int receiptSeries(int branch = 1) const;

  // A party with one address per area given; its serial, 0 on failure (text in lastError()).
  int party(const QString& name, int branch = 1, const std::vector<int>& areas = {1});
  int loan(const LoanTerms& terms, int alterSno = 0, int vchSno = 0);
  int receipt(const std::vector<ReceiptLine>& lines, int date = 45310, int alterSno = 0,
              int branch = 1);
  // The parameters of Stp_ColLoanReceiptInsert for such a receipt, for a call of one's own.
  db::Params receiptParams(const std::vector<ReceiptLine>& lines, int date = 45310, int alterSno = 0,
                           int branch = 1) const;
  int call(const QString& procedure, const db::Params& params);

  const QString& lastError() const { return lastError_; }
  core::Money money(const QString& sql, const db::Params& params = {}) const;
  core::Money receivedOn(int loanSno) const;  // Loan_RcptAmt

private:
  QString lastError_;
};

}  // namespace collection_test
