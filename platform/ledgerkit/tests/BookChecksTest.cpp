// The report members agree with each other on the report book for every branch, book view and
// period: a year, a span inside it, one across 1 April and the second year.
#include <gtest/gtest.h>
#include "accounts_fixture.h"
#include "book_checks.h"
#include "random_book.h"

using namespace ledgerkit_test;

TEST(BookChecks, ReportBookAgreesAtEveryLevel) {
  ReportBookDatabase db;
  const QList<std::pair<int, int>> periods = {{Year1, Year1End}, {45040, 45100}, {45300, 45420}, {Year2, Year2End}};
  QStringList problems;
  for (const auto& [from, to] : periods) {
    for (int branch : {0, 1, 2})
      for (int view : {0, 1, 2}) problems << checkSelection(db.cnn(), {branch, view, from, to});
    problems << checkBranchesAndBooksAddUp(db.cnn(), from, to, {1, 2});
  }
  EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

TEST(BookChecks, RandomBooksAgreeAtEveryLevel) {
  const unsigned seeds[] = {1, 7, 42};
  for (unsigned seed : seeds) {
    AccountsDatabase db;
    QString error;
    ASSERT_TRUE(postRandomBook(db.cnn(), seed, error)) << "seed " << seed << ": " << error.toStdString();
    // The book holds settled bills, cleared bank lines and cancelled vouchers to check against.
    EXPECT_GT(db.intValue("SELECT count(*) FROM AccBillBreak_Detail WHERE AdjNo = 2"), 0) << seed;
    EXPECT_GT(db.intValue("SELECT count(*) FROM AccVoucher_Detail WHERE Bank_Date > 0"), 0) << seed;
    EXPECT_GT(db.intValue("SELECT count(*) FROM AccVoucher_Master WHERE Vch_Cancel"), 0) << seed;
    const QList<std::pair<int, int>> periods = {{Year1, Year1End}, {45100, 45250}, {45300, 45500}};
    QStringList problems;
    for (const auto& [from, to] : periods) {
      for (int branch : {0, 1, 2})
        for (int view : {0, 1, 2}) problems << checkSelection(db.cnn(), {branch, view, from, to});
      problems << checkBranchesAndBooksAddUp(db.cnn(), from, to, {1, 2});
    }
    EXPECT_TRUE(problems.isEmpty()) << "seed " << seed << ":\n" << problems.join(QLatin1Char('\n')).toStdString();
  }
}
