#pragma once
// Two company databases on the test server: the open company (the masters fixture's, with
// branches Main and Town, books from 1 April 2024) and a source company holding last year's
// loans, both built the way company creation builds them.
#include <QDate>
#include <QString>
#include "DayNumber.h"
#include "Money.h"
#include "TestDatabase.h"
#include "company_book.h"
#include "masters_fixture.h"

namespace exchangetest {

inline core::DayNumber day(int y, int m, int d) { return core::toDayNumber(QDate(y, m, d)); }
inline core::Money money(int units) { return core::Money::fromUnits(units); }

class LoanImportFixture : public loanstest::MastersFixture {
protected:
  void SetUp() override;

  QString sourceCnn() const { return source_.connectionString(); }
  devtools::CompanyBook& source() { return *sourceBook_; }
  devtools::CompanyBook& target() { return *targetBook_; }
  int openingSeries(int branch) const { return targetBook_->series(8, branch); }

  // A borrower of the source with its name as ID, one address in the area (the fixture's
  // "Market" for 0) and in the group ("Weavers" for 0); the party key.
  int sourceParty(const QString& name, int area = 0, int group = 0, int branch = loanstest::MainBranch);
  // A weekly loan of ten dues in the source, paid out on the date; the loan key.
  int sourceLoan(int party, core::DayNumber date, int amount, int interest, int branch = loanstest::MainBranch);
  // A collection on a source loan.
  void sourceReceipt(int loan, int amount, core::DayNumber date);
  QString sourceSerial(int loan);
  // A single number from the open company's database.
  int targetCount(const QString& sql, const db::Params& params = {}) { return database_.intValue(sql, params); }

  int sourceArea_ = 0;
  int sourceGroup_ = 0;

private:
  testsupport::ScratchDatabase source_{QStringLiteral("loan_masters"), loanstest::buildLoanCompany};
  std::unique_ptr<devtools::CompanyBook> sourceBook_;
  std::unique_ptr<devtools::CompanyBook> targetBook_;
};

}  // namespace exchangetest
