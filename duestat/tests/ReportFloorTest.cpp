// The report benchmark compares each member with a floor statement; on the fixture book both
// must return the same rows, so a floor cannot drift from its report.
#include <gtest/gtest.h>
#include "company_book.h"
#include "loan_report_cases.h"
#include "report_book.h"

TEST(LoanReportBenchmarkCases, EveryFloorReturnsItsReportsRowsOnTheFixtureBook) {
  duestat_test::ReportBook book;
  const devtools::ReportArguments arguments = devtools::reportArgumentsOf(book.cnn());
  EXPECT_EQ(arguments.monthFrom, duestat_test::D(2024, 4, 1)) << "the month of the last receipt";
  for (const devtools::ReportCase& c : devtools::reportCases()) {
    try {
      devtools::checkFloorAgrees(c, arguments);
    } catch (const devtools::BookError& error) {
      ADD_FAILURE() << error.what();
    }
  }
}

TEST(LoanReportBenchmarkCases, ABookWithoutLoansIsRefused) {
  duestat_test::ReportBook book;
  book.exec(QStringLiteral("DELETE FROM ColLoanReceipt_Detail; DELETE FROM ColLoanPayment;"));
  EXPECT_THROW(devtools::reportArgumentsOf(book.cnn()), devtools::BookError);
}
