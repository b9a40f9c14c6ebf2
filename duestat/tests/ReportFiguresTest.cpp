// Every report procedure's rows on the fixture book against figures counted by hand (see the
// book's table in report_book.cpp).
#include <gtest/gtest.h>
#include "clsColReport.h"
#include "due_schedule.h"
#include "report_book.h"

using namespace duestat_test;
using Rows = std::vector<std::string>;

namespace {

const QStringList PendingColumns = {"Loan_Sno@loan", "Rcpt_Amount", "Rcpt_Total",
                                    "Last_Rcpt@day", "PendDue", "State"};
const QStringList CollectionColumns = {"Loan_Sno@loan", "OpnBalance", "Rcpt_Date@day",
                                       "Rcpt_Amount", "Status"};

// On the last day of March L2 is still open (its pay-off comes on 3 April); L5's cancelled
// receipt counts as received; L7 adds the 1000 received at entry; L9 is past its nippu day
// (1 March); L10 has no due amount and so no dues pending.
const Rows PendingOnMarch31 = {
    "L10 0.00 0.00 0 0 2",
    "L2 350.00 350.00 2024-03-05 8 2",
    "L3 199.50 199.50 2024-02-05 11 2",
    "L4 100.00 100.00 2024-03-11 4 1",
    "L5 100.00 100.00 2024-03-18 4 1",
    "L6 600.00 600.00 2024-01-31 2 1",
    "L7 100.00 1100.00 2024-03-20 11 3",
    "L8 0.00 0.00 0 11 2",
    "L9 100.00 100.00 2023-10-01 5 3",
};

Rows sorted(Rows rows) {
  std::sort(rows.begin(), rows.end());
  return rows;
}

}  // namespace

TEST(LoanReportFigures, PendingDuesOnSeveralDaysAndTheirFilters) {
  ReportBook book;
  clsColReport report;
  const auto pending = [&](core::DayNumber asOn, int from, int to, int state) {
    auto rows = report.GetLoanPendingDetailsRs(book.cnn(), asOn, 0, 0, 0, 0, 0, 0, from, to,
                                               state, 0);
    EXPECT_TRUE(rows) << report.SQLError().toStdString();
    return rows ? sorted(book.render(*rows, PendingColumns)) : Rows{};
  };
  EXPECT_EQ(pending(MonthTo(), 0, 1000, 0), PendingOnMarch31);
  // On 1 March receipts after the day do not count, L8 is not issued yet, and L10's first due
  // lies ahead.
  const Rows march1 = {
      "L10 0.00 0.00 0 0 1",
      "L2 200.00 200.00 2024-02-25 8 1",
      "L3 199.50 199.50 2024-02-05 7 1",
      "L4 0.00 0.00 0 3 1",
      "L5 0.00 0.00 0 3 1",
      "L6 600.00 600.00 2024-01-31 2 1",
      "L7 0.00 1000.00 0 12 3",
      "L9 100.00 100.00 2023-10-01 5 3",
  };
  EXPECT_EQ(pending(MonthFrom(), 0, 1000, 0), march1);
  // After the pay-off L2 is gone.
  const Rows april5 = pending(D(2024, 4, 5), 0, 1000, 0);
  EXPECT_TRUE(std::none_of(april5.begin(), april5.end(),
                           [](const std::string& row) { return row.rfind("L2 ", 0) == 0; }));
  // No receipt is dated after 5 April, so each loan's receipts are all by then and what it has
  // received is its stored amount: the same as on 31 March for every other loan, L5's cancelled
  // receipt and L7's 1000 at entry included, and no receipt day for L8 and L10.
  const QStringList received = {"Loan_Sno@loan", "Rcpt_Amount", "Rcpt_Total", "Last_Rcpt@day"};
  auto onApril5 =
      report.GetLoanPendingDetailsRs(book.cnn(), D(2024, 4, 5), 0, 0, 0, 0, 0, 0, 0, 1000, 0, 0);
  ASSERT_TRUE(onApril5) << report.SQLError().toStdString();
  EXPECT_EQ(
      sorted(book.render(*onApril5, received)),
      (Rows{"L10 0.00 0.00 0", "L3 199.50 199.50 2024-02-05", "L4 100.00 100.00 2024-03-11",
            "L5 100.00 100.00 2024-03-18", "L6 600.00 600.00 2024-01-31",
            "L7 100.00 1100.00 2024-03-20", "L8 0.00 0.00 0", "L9 100.00 100.00 2023-10-01"}));

  EXPECT_EQ(pending(MonthTo(), 0, 0, 0), Rows{"L10 0.00 0.00 0 0 2"});
  EXPECT_EQ(pending(MonthTo(), 5, 11, 0),
            (Rows{"L2 350.00 350.00 2024-03-05 8 2", "L3 199.50 199.50 2024-02-05 11 2",
                  "L7 100.00 1100.00 2024-03-20 11 3", "L8 0.00 0.00 0 11 2",
                  "L9 100.00 100.00 2023-10-01 5 3"}));
  EXPECT_EQ(pending(MonthTo(), 0, 1000, 3),
            (Rows{"L7 100.00 1100.00 2024-03-20 11 3", "L9 100.00 100.00 2023-10-01 5 3"}));
  EXPECT_EQ(pending(MonthTo(), 0, 1000, 4), Rows{}) << "the pending list never holds a closed loan";
}

TEST(LoanReportFigures, PendingDuesAgreeWithTheProgramsOwnDueCount) {
  // The report's PendDue and the count every screen makes from the due schedule must never
  // differ, whatever the day: both read the same calendar of dues.
  ReportBook book;
  clsColReport report;
  int compared = 0;
  for (core::DayNumber asOn = D(2023, 10, 1); asOn <= D(2024, 6, 30); asOn += 9) {
    auto rows = report.GetLoanPendingDetailsRs(book.cnn(), asOn, 0, 0, 0, 0, 0, 0, 0, 32767, 0, 0);
    ASSERT_TRUE(rows) << report.SQLError().toStdString();
    for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) {
      const core::Money received = rows->Fields("Rcpt_Total").toMoney();
      const core::Money total = rows->Fields("Loan_Total").toMoney();
      const int fallen = GetDuesFallen(asOn, rows->Fields("Loan_DueStarts").toDay(),
                                       rows->Fields("Loan_DueMature").toDay(), rows->Fields("Loan_Type").toInt());
      const int expected = collection::pendingDues(fallen, received, rows->Fields("Loan_DueAmt").toMoney(),
                                                   rows->Fields("Loan_TotDues").toInt(), total - received);
      EXPECT_EQ(rows->Fields("PendDue").toInt(), expected)
          << "loan " << rows->Fields("Loan_Sno").toInt() << " on day " << asOn;
      ++compared;
    }
  }
  EXPECT_GT(compared, 100);  // the dates reach across the book's loans, not past them
}

TEST(LoanReportFigures, CollectionListOfTheMonth) {
  ReportBook book;
  clsColReport report;
  auto rows = report.GetCollectionListRs(book.cnn(), MonthFrom(), MonthTo(), 0);
  ASSERT_TRUE(rows) << report.SQLError().toStdString();
  // L1 was closed before the month; L2's two receipts of 5 March make one day; L5's cancelled
  // receipt gives no day; L2 reads closed (Status 1) by its April pay-off.
  const Rows expected = {
      "L2 900.00 2024-03-05 150.00 1",
      "L3 1000.50 0 0.00 2",
      "L4 600.00 2024-03-11 100.00 2",
      "L5 600.00 0 0.00 2",
      "L6 3000.00 0 0.00 2",
      "L7 1200.00 2024-03-20 100.00 2",
      "L8 1100.00 0 0.00 2",
      "L9 500.00 0 0.00 2",
      "L10 100.00 0 0.00 2",
  };
  EXPECT_EQ(book.render(*rows, CollectionColumns), expected) << "in loan order";
  EXPECT_EQ(report.RecordsAffected(), "9");

  // Branch 1: its loans only, and L4's receipt of branch 2 is no receipt day.
  rows = report.GetCollectionListRs(book.cnn(), MonthFrom(), MonthTo(), 0, 0, 0, 0, 0, 0, 1);
  ASSERT_TRUE(rows);
  EXPECT_EQ(book.render(*rows, CollectionColumns),
            (Rows{"L2 900.00 2024-03-05 150.00 1", "L3 1000.50 0 0.00 2", "L4 600.00 0 0.00 2",
                  "L5 600.00 0 0.00 2", "L6 3000.00 0 0.00 2", "L8 1100.00 0 0.00 2"}));

  // April: the cancelled March receipt lowers L5's opening all the same.
  rows = report.GetCollectionListRs(book.cnn(), D(2024, 4, 1), D(2024, 4, 30), 4);
  ASSERT_TRUE(rows);
  EXPECT_EQ(book.render(*rows, CollectionColumns),
            (Rows{"L4 500.00 0 0.00 2", "L5 500.00 0 0.00 2"}));
}

TEST(LoanReportFigures, BusinessStatusSets) {
  ReportBook book;
  const QStringList columns[] = {{"OpnBalance", "Rcpt_Amount", "Total", "Status"},
                                 {"LoanPaid", "Rcpt_Amount", "Total", "Status", "Loan_Amount",
                                  "Loan_Interest"},
                                 {"ToTerm_Amt", "Total"},
                                 {"ToNippu_Amt", "Total"}};
  const auto status = [&](int loanType, int branch) {
    clsColReport report;
    auto set = report.GetBusinessStatusRs(book.cnn(), MonthFrom(), MonthTo(), loanType, 0, branch);
    EXPECT_TRUE(set) << report.SQLError().toStdString();
    Rows all;
    for (const QStringList& names : columns) {
      if (!set) break;
      for (const std::string& row : book.render(*set, names)) all.push_back(row);
      all.push_back("|");
      set = set->NextRecordset();
    }
    EXPECT_FALSE(set) << "four sets";
    return all;
  };
  // Every type: L2, L3, L4, L5, L6 and L9 (maturing on the first day) open and live, L7 in
  // nippu; L8 and L10 issued in the month; L2, L3, L9 mature in it; L9 turns nippu on 1 March.
  EXPECT_EQ(status(0, 0), (Rows{"6600.50 350.00 6 1", "0.00 0.00 0 2", "1200.00 100.00 1 3", "|",
                                "1200.00 0.00 2 4 1100.00 100.00", "|", "2250.50 3", "|",
                                "500.00 1", "|"}));
  EXPECT_EQ(status(1, 0), (Rows{"900.00 150.00 1 1", "0.00 0.00 0 2", "1200.00 100.00 1 3", "|",
                                "1200.00 0.00 2 4 1100.00 100.00", "|", "750.00 1", "|",
                                "0.00 0", "|"}));
  // Branch 1: L4's receipt came through branch 2 and counts nowhere.
  EXPECT_EQ(status(0, 1), (Rows{"6100.50 250.00 5 1", "0.00 0.00 0 2", "0.00 0.00 0 3", "|",
                                "1100.00 0.00 1 4 1000.00 100.00", "|", "1750.50 2", "|",
                                "0.00 0", "|"}));
}

TEST(LoanReportFigures, LoanSummaryAndPartyHistory) {
  ReportBook book;
  clsColReport report;
  auto loan = report.GetLoanSummaryRs(book.cnn(), book.loan("L2"));
  ASSERT_TRUE(loan) << report.SQLError().toStdString();
  EXPECT_EQ(book.render(*loan, {"Loan_Sno@loan", "Party_Sno@party", "Area_Name", "Status"}),
            Rows{"L2 RAVI North 1"});
  auto lines = loan->NextRecordset();
  ASSERT_TRUE(lines);
  EXPECT_EQ(book.render(*lines, {"Type", "Date@day", "Receipts", "Payments"}),
            (Rows{"1 2024-02-20 0.00 1100.00", "2 2024-02-25 200.00 0.00",
                  "2 2024-03-05 100.00 0.00", "2 2024-03-05 50.00 0.00",
                  "2 2024-04-03 750.00 0.00"}))
      << "the loan line first, then receipts by day and by receipt";
  lines->MoveFirst();
  EXPECT_EQ(lines->Fields("Particulars").toText(), "1000.00+100.00");
  EXPECT_FALSE(lines->NextRecordset());

  // A cancelled receipt is no statement line.
  loan = report.GetLoanSummaryRs(book.cnn(), book.loan("L5"));
  ASSERT_TRUE(loan);
  lines = loan->NextRecordset();
  ASSERT_TRUE(lines);
  EXPECT_EQ(lines->RecordCount(), 1);

  // The party with two addresses: one row per loan, in the area of its type-1 address.
  auto history = report.GetPartyHistoryRs(book.cnn(), book.party("LAKSHMI"));
  ASSERT_TRUE(history);
  EXPECT_EQ(book.render(*history, {"Loan_Sno@loan", "Area_Name", "Led_Add1", "Status"}),
            (Rows{"L3 South 4 Lake Rd 2", "L4 South 4 Lake Rd 2"}));
}

TEST(LoanReportFigures, LoanAnalysisClosedListAndPartyAnalysis) {
  ReportBook book;
  clsColReport report;
  const QStringList analysis = {"Year", "Month", "closed", "Issued2New", "Issued2Old"};
  auto rows = report.GetLoanAnalysisRs(book.cnn(), D(2024, 1, 1), D(2024, 12, 31), 0);
  ASSERT_TRUE(rows) << report.SQLError().toStdString();
  // Selvi's first loan (L6) is of December 2023, so L5 is her further loan; L1 closed in
  // January, L2 in April (a month with closings only).
  EXPECT_EQ(book.render(*rows, analysis),
            (Rows{"2024 1 1 2 2", "2024 2 0 0 1", "2024 3 0 0 2", "2024 4 1 0 0"}));
  rows = report.GetLoanAnalysisRs(book.cnn(), D(2024, 1, 20), D(2024, 4, 2), 0);
  ASSERT_TRUE(rows);
  EXPECT_EQ(book.render(*rows, analysis), (Rows{"2024 1 1 0 0", "2024 2 0 0 1", "2024 3 0 0 2"}))
      << "L1's last receipt on the period's first day counts, L2's the day after it ends does not";
  rows = report.GetLoanAnalysisRs(book.cnn(), 0, 99999, book.secondBranch());
  ASSERT_TRUE(rows);
  EXPECT_EQ(book.render(*rows, analysis),
            (Rows{"2023 9 0 1 0", "2023 11 0 0 1", "2024 3 0 0 1"}))
      << "the first loan of the branch";

  rows = report.GetClosedLoanList(book.cnn(), D(2024, 1, 1), D(2024, 12, 31), 0);
  ASSERT_TRUE(rows);
  EXPECT_EQ(book.render(*rows, {"Vch_Date@day", "Loan_Sno@loan", "Party_Name", "Area_Name"}),
            (Rows{"2024-01-20 L1 Ravi North", "2024-04-03 L2 Ravi North"}));

  const QStringList parties = {"Party_Sno@party", "Area_Name", "Live", "Closed", "Led_PrintName"};
  rows = report.GetPartyAnalysisRs(book.cnn(), 0, 0, 0);
  ASSERT_TRUE(rows);
  EXPECT_EQ(book.render(*rows, parties),
            (Rows{"RAVI North 0 2 Ravi", "LAKSHMI South 2 0 Lakshmi",
                  QString::fromUtf8("SELVI East 3 0 செல்வி").toStdString(),
                  "KUMAR North 3 0 Kumar", "MURUGAN East 0 0 Murugan"}));
}

TEST(LoanReportFigures, LiveReceiptListAndExport) {
  ReportBook book;
  clsColReport report;
  auto rows = report.GetLiveLoanReceiptListRs(book.cnn(), 0, 0, 0, 0, 0);
  ASSERT_TRUE(rows) << report.SQLError().toStdString();
  EXPECT_EQ(book.render(*rows, {"Loan_Sno@loan", "Rcpt_Date@day", "Rcpt_Total"}),
            (Rows{"L3 2024-02-05 199.50", "L4 2024-03-11 100.00", "L5 2024-03-18 100.00",
                  "L6 2024-01-31 600.00", "L7 2024-03-20 100.00", "L9 2023-10-01 100.00"}))
      << "closed loans give no rows; the cancelled receipt's line is listed";

  rows = report.GetExportLoansRs(book.cnn());
  ASSERT_TRUE(rows) << report.SQLError().toStdString();
  EXPECT_EQ(book.render(*rows, {"Area_Name", "Party_ID", "Loan_Sno@loan", "Loan_Date",
                                "Loan_DueStart", "Loan_DueEnd", "Loan_Balance", "Led_Add1"}),
            (Rows{"North KUMAR L9 2023-09-01 2023-10-01 2024-03-01 500.00 2 Mill Rd",
                  "North KUMAR L7 2023-11-01 2023-11-02 2023-11-23 1100.00 2 Mill Rd",
                  "North KUMAR L10 2024-03-01 2024-03-02 2024-03-02 100.00 2 Mill Rd",
                  "South LAKSHMI L3 2024-01-01 2024-01-08 2024-03-25 1000.50 4 Lake Rd",
                  "South LAKSHMI L4 2024-01-08 2024-01-22 2024-04-01 500.00 4 Lake Rd",
                  "East SELVI L6 2023-12-31 2024-01-31 2024-06-30 3000.00 7 Temple St",
                  "East SELVI L5 2024-01-15 2024-01-29 2024-04-08 500.00 7 Temple St",
                  "East SELVI L8 2024-03-10 2024-03-11 2024-03-21 1100.00 7 Temple St"}))
      << "by area key, party, loan date";
}

// One filter at a time, so a swapped argument fails.
TEST(LoanReportFigures, EachFilterReachesItsOwnParameter) {
  ReportBook book;
  const int south = book.area("South");
  const int selvi = book.party("SELVI");
  const int ga = book.group("GA");
  const int agentTwo = book.agent("Agent Two");
  const int b2 = book.secondBranch();
  struct Case {
    const char* filter;
    int area, party, group, agent, branch, type, weekday;
    Rows collection;  // loans of the March collection list
    Rows pending;     // loans pending on 31 March
  };
  const Case cases[] = {
      {"area", south, 0, 0, 0, 0, 0, 0, {"L3", "L4"}, {"L3", "L4"}},
      {"party", 0, selvi, 0, 0, 0, 0, 0, {"L5", "L6", "L8"}, {"L5", "L6", "L8"}},
      {"group", 0, 0, ga, 0, 0, 0, 0, {"L2", "L7", "L9", "L10"}, {"L10", "L2", "L7", "L9"}},
      {"agent", 0, 0, 0, agentTwo, 0, 0, 0, {"L7", "L9", "L10"}, {"L10", "L7", "L9"}},
      {"branch", 0, 0, 0, 0, b2, 0, 0, {"L7", "L9", "L10"}, {"L10", "L7", "L9"}},
      {"type", 0, 0, 0, 0, 0, 4, 0, {"L4", "L5"}, {"L4", "L5"}},
      {"weekday", 0, 0, 0, 0, 0, 0, 2, {"L3", "L4", "L5"}, {"L3", "L4", "L5"}},
  };
  for (const Case& c : cases) {
    clsColReport report;
    auto rows = report.GetCollectionListRs(
        book.cnn(), MonthFrom(), MonthTo(), static_cast<std::uint8_t>(c.type),
        static_cast<std::uint8_t>(c.weekday), c.area, c.party, c.group, c.agent, c.branch);
    ASSERT_TRUE(rows) << c.filter << ": " << report.SQLError().toStdString();
    EXPECT_EQ(book.render(*rows, {"Loan_Sno@loan"}), c.collection) << c.filter;
    rows = report.GetLoanPendingDetailsRs(book.cnn(), MonthTo(), c.type,
                                          static_cast<std::uint8_t>(c.weekday), c.area, c.party,
                                          c.group, c.agent, 0, 1000, 0, c.branch);
    ASSERT_TRUE(rows) << c.filter << ": " << report.SQLError().toStdString();
    const Rows pending = sorted(book.render(*rows, PendingColumns));
    Rows loans;
    for (const std::string& row : pending) {
      loans.push_back(row.substr(0, row.find(' ')));
      EXPECT_TRUE(std::count(PendingOnMarch31.begin(), PendingOnMarch31.end(), row))
          << c.filter << ": a filtered row's figures differ from the whole book's: " << row;
    }
    EXPECT_EQ(loans, c.pending) << c.filter;
  }

  clsColReport report;
  const auto liveLoans = [&](int loan, int area, int type, int weekday, int branch) {
    auto rows = report.GetLiveLoanReceiptListRs(book.cnn(), loan, area,
                                                static_cast<std::uint8_t>(type),
                                                static_cast<std::uint8_t>(weekday), branch);
    return rows ? book.render(*rows, {"Loan_Sno@loan"}) : Rows{"failed"};
  };
  EXPECT_EQ(liveLoans(book.loan("L4"), 0, 0, 0, 0), Rows{"L4"});
  EXPECT_EQ(liveLoans(0, book.area("East"), 0, 0, 0), (Rows{"L5", "L6"}));
  EXPECT_EQ(liveLoans(0, 0, 4, 0, 0), (Rows{"L4", "L5"}));
  EXPECT_EQ(liveLoans(0, 0, 0, 2, 0), (Rows{"L3", "L4", "L5"}));
  EXPECT_EQ(liveLoans(0, 0, 0, 0, b2), (Rows{"L7", "L9"}));

  const auto partyRows = [&](int area, int party, int branch) {
    auto rows = report.GetPartyAnalysisRs(book.cnn(), area, party, branch);
    return rows ? book.render(*rows, {"Party_Sno@party"}) : Rows{"failed"};
  };
  EXPECT_EQ(partyRows(book.area("North"), 0, 0), (Rows{"RAVI", "KUMAR"}));
  EXPECT_EQ(partyRows(0, selvi, 0), Rows{"SELVI"});
  EXPECT_EQ(partyRows(0, 0, 1), (Rows{"RAVI", "LAKSHMI", "SELVI", "MURUGAN"}));
}
