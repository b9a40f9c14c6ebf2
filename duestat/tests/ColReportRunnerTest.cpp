// The runner itself: its two fields, failures, empty answers, the range check of the business
// status loan type, and result sets that outlive it.
#include <gtest/gtest.h>
#include "DbValue.h"
#include "clsColReport.h"
#include "report_book.h"

using namespace duestat_test;

namespace {

// libpq takes a host that begins with a slash as a socket directory, so the connection fails
// locally, with no name lookup or network wait.
const QString Unreachable = QStringLiteral("host=/nonexistent/zavcol dbname=none");

}  // namespace

TEST(ColReportRunner, FailureSaysWhyAndTheNextSuccessClearsIt) {
  ReportBook book;
  clsColReport report;
  EXPECT_EQ(report.RecordsAffected(), "0");
  EXPECT_EQ(report.SQLError(), "");

  // The party number is arbitrary: the connection fails before any query could use it.
  EXPECT_EQ(report.GetPartyHistoryRs(Unreachable, 1), nullptr);
  EXPECT_EQ(report.SQLError(), QStringLiteral("The Server cannot be reached.."))
      << "the cause in plain words, the client library's text only in the log";

  // A party without loans: an empty set, not null, and no error.
  auto rows = report.GetPartyHistoryRs(book.cnn(), book.party("MURUGAN"));
  ASSERT_TRUE(rows);
  EXPECT_EQ(rows->RecordCount(), 0);
  EXPECT_TRUE(rows->Eof());
  EXPECT_EQ(report.SQLError(), "");
  EXPECT_EQ(report.RecordsAffected(), "0");

  // SELVI holds L5, L6 and L8, so the count moves from 0 to 3; the failure below must leave that
  // value standing.
  rows = report.GetPartyHistoryRs(book.cnn(), book.party("SELVI"));
  ASSERT_TRUE(rows);
  EXPECT_EQ(report.RecordsAffected(), "3");

  // A missing procedure is a failure like any other.
  book.exec(QStringLiteral("DROP FUNCTION Stp_ColPartyAnalysis"));
  EXPECT_EQ(report.GetPartyAnalysisRs(book.cnn(), 0, 0, 0), nullptr);
  // PostgreSQL folds the unquoted name to lower case, so the match ignores case.
  EXPECT_TRUE(report.SQLError().contains(QStringLiteral("stp_colpartyanalysis"), Qt::CaseInsensitive))
      << report.SQLError().toStdString();
  EXPECT_EQ(report.RecordsAffected(), "3") << "a failure keeps the last count";
}

TEST(ColReportRunner, BusinessStatusLoanTypeIsRangeCheckedAndStatusKeepsItsSign) {
  ReportBook book;
  clsColReport report;
  // A failed call first plants a message, so the refused calls below can be seen to leave SQLError
  // alone; on a fresh runner an untouched field and a cleared one would look the same.
  ASSERT_EQ(report.GetPartyHistoryRs(Unreachable, 1), nullptr);
  const QString failure = report.SQLError();
  // 256 and -1 lie just outside 0 to 255, one on either side. The refusal is an exception, not a
  // null result with a message.
  EXPECT_THROW(report.GetBusinessStatusRs(book.cnn(), MonthFrom(), MonthTo(), 256, 0, 0),
               db::ValueOverflow);
  EXPECT_THROW(report.GetBusinessStatusRs(book.cnn(), MonthFrom(), MonthTo(), -1, 0, 0),
               db::ValueOverflow);
  EXPECT_EQ(report.SQLError(), failure) << "both fields as they were";
  EXPECT_EQ(report.RecordsAffected(), "0");

  // The procedure sees the status as sent.
  book.exec(QStringLiteral(
      "DROP FUNCTION Stp_ColBusinessStatus;"
      "CREATE FUNCTION Stp_ColBusinessStatus(p_FromDt integer, p_ToDt integer, "
      "p_LoanType integer, p_Status integer, p_BranchSno integer) "
      "RETURNS TABLE (LoanType integer, Status integer) LANGUAGE sql "
      "AS $$ SELECT p_LoanType, p_Status $$;"));
  // 255 is the highest loan type let through. The replaced procedure echoes its arguments, so a
  // status squeezed into an unsigned byte would come back as 255 instead of -1.
  auto rows = report.GetBusinessStatusRs(book.cnn(), MonthFrom(), MonthTo(), 255, -1, 0);
  ASSERT_TRUE(rows) << report.SQLError().toStdString();
  EXPECT_EQ(rows->Fields("LoanType").toInt(), 255);
  EXPECT_EQ(rows->Fields("Status").toInt(), -1);
}

TEST(ColReportRunner, ResultSetsOutliveTheRunner) {
  ReportBook book;
  std::unique_ptr<db::Recordset> status;
  std::unique_ptr<db::Recordset> summary;
  {
    clsColReport report;
    status = report.GetBusinessStatusRs(book.cnn(), MonthFrom(), MonthTo(), 1, 0, 0);
    summary = report.GetLoanSummaryRs(book.cnn(), book.loan("L3"));
    // The count belongs to the latest call: the summary's one loan row, not the three rows of the
    // first business status set.
    EXPECT_EQ(report.RecordsAffected(), "1") << "the first set's rows";
  }
  int sets = 0;
  // The runner is destroyed by now, yet each set must still hand over its successor. The old set
  // is released only after NextRecordset has returned.
  for (auto set = std::move(status); set; set = set->NextRecordset()) ++sets;
  EXPECT_EQ(sets, 4);
  sets = 0;
  for (auto set = std::move(summary); set; set = set->NextRecordset()) ++sets;
  EXPECT_EQ(sets, 2);

  // A loan number that does not exist: two empty sets.
  clsColReport report;
  auto none = report.GetLoanSummaryRs(book.cnn(), 999999);
  ASSERT_TRUE(none);
  EXPECT_EQ(none->RecordCount(), 0);
  auto lines = none->NextRecordset();
  ASSERT_TRUE(lines);
  EXPECT_EQ(lines->RecordCount(), 0);
}

TEST(ColReportRunner, ExportMembersAgree) {
  ReportBook book;
  clsColReport report;
  auto viaGet = report.GetExportLoansRs(book.cnn());
  auto direct = report.Stp_ExportLoans(book.cnn());
  ASSERT_TRUE(viaGet && direct) << report.SQLError().toStdString();
  const QStringList columns = {"Loan_Sno", "Area_Sno", "Party_Sno", "Loan_Date", "Loan_Balance"};
  EXPECT_EQ(book.render(*viaGet, columns), book.render(*direct, columns));
  // The book's ten loans less L1 and L2, which are paid off.
  EXPECT_EQ(viaGet->RecordCount(), 8);
}
