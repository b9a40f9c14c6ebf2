#pragma once
// The masters company with what loans need: an area collected on Tuesdays, a group, an agent,
// borrowers, and loans saved through the loan object, all in branch Main.
#include <memory>
#include <QStringList>
#include "company_book.h"
#include "masters_fixture.h"

namespace loanstest {

using devtools::LoanTerms;

class LoanIssueFixture : public MastersFixture {
protected:
  void SetUp() override;
  devtools::CompanyBook& book() { return *book_; }
  // A borrower of area "Market" in group "Weavers"; the party key.
  int addBorrower(const QString& id, const QString& name);
  // The loan of the fixture's agent, dated 10 April 2024 unless the terms say otherwise.
  int saveLoan(LoanTerms terms);
  int receive(int loanSno, core::Money amount, core::DayNumber date);
  int count(const QString& sql, const db::Params& params = {}) { return database_.intValue(sql, params); }
  // The lines of the program's error log, oldest first.
  static QStringList errorLog();

  int area_ = 0;
  int group_ = 0;
  int agent_ = 0;
  std::unique_ptr<devtools::CompanyBook> book_;
};

}  // namespace loanstest
