// What the enquiry screens work out from their result sets, without the screens: the loan
// summary's particulars and dues, its ledger, the party history's rows and colours, the
// business statement and its drill filters, the loan analysis months and the party analysis
// terms. Sets come from the report book or are built in memory.
#include <gtest/gtest.h>
#include <QStringList>
#include "business_statement.h"
#include "clsColReport.h"
#include "closed_loan_rows.h"
#include "enquiry_words.h"
#include "loan_analysis_rows.h"
#include "loan_summary_view.h"
#include "memory_rows.h"
#include "party_analysis_terms.h"
#include "party_history_view.h"
#include "report_book.h"

namespace {

using duestat_test::D;
using enquirytest::MemoryRow;
using enquirytest::memoryRows;
using enquirytest::money;
using namespace enquiry;

// A daily loan of 1000 + 150 in 11 dues of 100 from 2 January 2024 to 12 January, bad debt
// from 11 February; nothing received.
MemoryRow dailyLoan() {
  // Tests copy this row and override or erase just the fields their case turns on, so the dates
  // and names they leave alone still come from here.
  return {{"Loan_Serial", "12"},        {"Loan_Date", D(2024, 1, 1)},      {"Loan_Type", 1},
          {"Loan_ColnDay", 0},          {"Loan_EntryType", 1},             {"Loan_Amount", money("1000")},
          {"Loan_Interest", money("150")}, {"Loan_RcvdAmt", money("0")},   {"Loan_RcptAmt", money("0")},
          {"Loan_DueAmt", money("100")}, {"Loan_DueStarts", D(2024, 1, 2)}, {"Loan_DueMature", D(2024, 1, 12)},
          {"Loan_TotDues", 11},         {"Loan_NippuOn", D(2024, 2, 11)},  {"Party_Sno", 7},
          {"Party_Id", "P7"},           {"Led_PrintName", "Ravi"},         {"Led_Add1", "1 Hill St"},
          {"Area_Name", "North"},       {"Ph_Mobile", "98400"},            {"Party_Grnt", "Mani"},
          {"Group_Name", "Group A"}};
}

// Takes the row by value, so a caller can go on changing its own copy. The set is moved to its
// first record before loanParticulars reads the fields.
LoanParticulars particularsOf(MemoryRow row, core::DayNumber asOn) {
  auto set = memoryRows({row});
  set->MoveFirst();
  return loanParticulars(*set, asOn);
}

TEST(LoanSummaryParticulars, ShowTheLoanItsPartyAndItsAmountsInShortestForm) {
  const LoanParticulars p = particularsOf(dailyLoan(), D(2024, 1, 1));
  // Copied into a list so that one comparison covers the values and their order. The last two, the
  // dues paid and pending, are 0 because 1 January is the day before the first due.
  const QStringList values(p.values.begin(), p.values.end());
  EXPECT_EQ(values, (QStringList{"12", "01/01/2024", "P7", "Ravi", "1 Hill St", "North", "98400", "Mani", "Group A",
                                 "Daily", "1150 (1000 + 150)", "1150", "100", "02/01/2024", "12/01/2024", "11", "0",
                                 "0"}));
  EXPECT_EQ(p.partySno, 7);
  EXPECT_EQ(p.entryType, 1);
  MemoryRow odd = dailyLoan();
  odd["Loan_Amount"] = money("1000.5");
  odd["Loan_Interest"] = money("0");
  // Both received amounts come off the loan: 1000.5 + 0 - 12.5 - 1000.5 = -12.5. An overpaid
  // balance keeps its minus sign, and a due amount keeps its four decimals instead of being
  // rounded to 366.67.
  odd["Loan_RcvdAmt"] = money("12.5");
  odd["Loan_RcptAmt"] = money("1000.5");
  odd["Loan_DueAmt"] = money("366.6667");
  const LoanParticulars q = particularsOf(odd, D(2024, 1, 1));
  EXPECT_EQ(q.values[LoanAmt], "1000.5 (1000.5 + 0)");
  EXPECT_EQ(q.values[Balance], "-12.5");
  EXPECT_EQ(q.values[DueAmt], "366.6667");
}

TEST(LoanSummaryParticulars, LoanTypeTextsCarryTheWeekdayOfWeeklyLoansOnly) {
  // Weekday 3 gives Tuesday, which fits a week counted from Sunday as 1. A weekly loan with
  // weekday 0 keeps the hyphen with nothing after it, a bi-weekly loan ignores its weekday, and
  // the unknown types 0 and 9 read as monthly.
  const struct {
    int type, colnDay;
    const char* text;
  } cases[] = {{1, 0, "Daily"},     {2, 3, "Weekly-Tuesday"}, {2, 0, "Weekly-"}, {4, 2, "Bi Weekly"},
               {3, 0, "Monthly"},   {9, 5, "Monthly"},        {0, 0, "Monthly"}};
  for (const auto& c : cases) EXPECT_EQ(loanTypeText(c.type, c.colnDay), c.text) << c.type << " " << c.colnDay;
}

TEST(LoanSummaryParticulars, PaidAndPendingDuesAndTheirColourFollowTheOneRuleOfDues) {
  // Paid dues are the amount received over the due amount; pending dues are those fallen due by
  // the day less those paid, but not below 0. On 12 January 11 dues have fallen due and 300 / 100
  // = 3 are paid, which leaves 8. On 3 January only 2 have fallen due, so 5 paid leaves 0. In the
  // 30-due loan 11000 / 366.6667 is just under 30 and must still count as 30, so plain truncation
  // would fail. A zero due amount gives 0 and 0 without a division.
  const struct {
    const char* what;
    core::DayNumber asOn;
    const char *amount, *received, *due;
    int dues;
    core::DayNumber mature;
    const char *paid, *pending;
    quint32 colour;
  } cases[] = {
      {"before the first due", D(2024, 1, 1), "1000", "0", "100", 11, D(2024, 1, 12), "0", "0", Black},
      {"on maturity", D(2024, 1, 12), "1000", "300", "100", 11, D(2024, 1, 12), "3", "8", Blue},
      {"on the bad-debt day", D(2024, 2, 11), "1000", "300", "100", 11, D(2024, 1, 12), "3", "8", Red},
      {"paid ahead", D(2024, 1, 3), "1000", "500", "100", 11, D(2024, 1, 12), "5", "0", Black},
      {"11,000 over 30 after ten dues of 366.67", D(2024, 1, 31), "11000", "3666.7", "366.6667", 30, D(2024, 1, 31),
       "10", "20", Blue},
      {"the same loan paid in full", D(2024, 1, 31), "11000", "11000", "366.6667", 30, D(2024, 1, 31), "30", "0",
       Blue},
      {"no due amount", D(2024, 1, 12), "1000", "300", "0", 11, D(2024, 1, 12), "0", "0", Blue},
  };
  // Interest is set to zero so that the loan amount alone is the total. The first due on 2 January
  // and the bad-debt day of 11 February stay as dailyLoan() has them, and they decide the dues
  // fallen due and the colour: black before maturity, blue from that day, red from the bad-debt
  // day.
  for (const auto& c : cases) {
    MemoryRow row = dailyLoan();
    row["Loan_Amount"] = money(c.amount);
    row["Loan_Interest"] = money("0");
    row["Loan_RcptAmt"] = money(c.received);
    row["Loan_DueAmt"] = money(c.due);
    row["Loan_TotDues"] = c.dues;
    row["Loan_DueMature"] = c.mature;
    const LoanParticulars p = particularsOf(row, c.asOn);
    EXPECT_EQ(p.values[PaidDues], c.paid) << c.what;
    EXPECT_EQ(p.values[PendDues], c.pending) << c.what;
    EXPECT_EQ(p.pendingColour, c.colour) << c.what;
  }
}

TEST(LoanSummaryParticulars, AMissingFieldIsAnErrorNamingIt) {
  MemoryRow row = dailyLoan();
  row.erase("Loan_NippuOn");
  auto set = memoryRows({row});
  set->MoveFirst();
  try {
    loanParticulars(*set, D(2024, 1, 1));
    // FAIL leaves the test when nothing was thrown, so the message is checked only on a real
    // exception. The message must name the field so that a query lacking a column can be traced.
    FAIL() << "no error";
  } catch (const std::exception& error) {
    EXPECT_TRUE(QString::fromUtf8(error.what()).contains("Loan_NippuOn")) << error.what();
  }
}

TEST(LoanSummaryLedger, AnEmptyLedgerStillTotalsToZero) {
  // A null set is accepted and counts as a ledger without entries; its totals print as 0.00, not
  // as blanks.
  const LedgerLines none = ledgerLines(nullptr, 1);
  EXPECT_TRUE(none.rows.isEmpty());
  EXPECT_EQ(QStringList({none.receipts, none.payments, none.balance}), QStringList({"0.00", "0.00", "0.00"}));
}

class ReportBookRows : public ::testing::Test {
protected:
  // GoogleTest builds the fixture anew for each test, so every test has its own book. Loans and
  // parties are looked up by label, which keeps their record numbers out of the expected values.
  duestat_test::ReportBook book_;
};

TEST_F(ReportBookRows, TheLedgerRunsItsBalanceDownToABlankOnAPaidOffLoan) {
  clsColReport report;
  auto loan = report.GetLoanSummaryRs(book_.cnn(), book_.loan("L2"));
  ASSERT_TRUE(loan) << report.SQLError().toStdString();
  // The ledger is the result set after the loan's own, so it is reached by stepping on from the
  // first one.
  auto lines = loan->NextRecordset();
  const LedgerLines ledger = ledgerLines(lines.get(), 1);
  ASSERT_EQ(ledger.rows.size(), 5);
  // Cell 6 holds the receipt, cell 7 the payment and cell 8 the running balance. The balance runs
  // 1100, then 900 after 200 received, 750 after 100 and 50 more, and nothing after the final 750.
  const auto cells = [&](int row) { return ledger.rows[row].split('\t'); };
  EXPECT_EQ(cells(0).mid(0, 5), (QStringList{"1", QString::number(book_.loan("L2")), "2", "1", "20/02/2024"}));
  EXPECT_EQ(cells(0).mid(6), (QStringList{"", "1100.00", "1100.00", "L2"}));
  // Cells 5 and 9 are filled in from the row itself, so this line settles only the date, the
  // amounts and the balance.
  EXPECT_EQ(cells(1).mid(4), (QStringList{"25/02/2024", cells(1)[5], "200.00", "", "900.00", cells(1)[9]}));
  EXPECT_EQ(cells(1)[0], "2");
  EXPECT_EQ(cells(1)[2], "0");
  // Compared as a set because the two receipts may come in either order; the balance after both is
  // 750.00 either way.
  EXPECT_EQ((QSet<QString>{cells(2)[6], cells(3)[6]}), (QSet<QString>{"100.00", "50.00"}));
  EXPECT_EQ(cells(3)[8], "750.00");
  EXPECT_EQ(cells(4).mid(4, 1), QStringList{"03/04/2024"});
  EXPECT_EQ(cells(4)[6], "750.00");
  EXPECT_EQ(cells(4)[8], "") << "a paid-off loan's balance is blank on its last line";
  // The totals line prints a settled balance as 0.00, unlike the blank on the last ledger line.
  EXPECT_EQ(QStringList({ledger.receipts, ledger.payments, ledger.balance}),
            QStringList({"1100.00", "1100.00", "0.00"}));
}

TEST_F(ReportBookRows, ThePartyHistoryHasOneRowPerLoanAlsoForAPartyWithTwoAddresses) {
  clsColReport report;
  auto loans = report.GetPartyHistoryRs(book_.cnn(), book_.party("LAKSHMI"));
  ASSERT_TRUE(loans) << report.SQLError().toStdString();
  const PartyHistoryView view = partyHistoryView(*loans, D(2024, 3, 31));
  EXPECT_EQ(view.particulars[0], "LAKSHMI");
  // Two loans must give two rows; a join that repeated each loan for every address of the party
  // would give more.
  ASSERT_EQ(view.rows.size(), 2u);
  QStringList serials;
  // Cell 17 is the loan's remark, where the book keeps its label. The labels are sorted because
  // the order of the rows is not under test here.
  for (const PartyHistoryRow& row : view.rows) serials << row.text.split('\t')[17];
  serials.sort();
  EXPECT_EQ(serials, (QStringList{"L3", "L4"}));
}

TEST_F(ReportBookRows, TheClosedListRowsOfAMonth) {
  clsColReport report;
  auto loans = report.GetClosedLoanList(book_.cnn(), D(2024, 1, 1), D(2024, 1, 31), 1);
  ASSERT_TRUE(loans) << report.SQLError().toStdString();
  const QStringList rows = closedLoanRows(*loans);
  ASSERT_EQ(rows.size(), 1);
  const QStringList cells = rows[0].split('\t');
  EXPECT_EQ(cells[0], QString::number(book_.loan("L1")));
  EXPECT_EQ(cells[1], QString::number(book_.party("RAVI")));
  // Cell 3 is compared with itself and so left open; the loan's and the party's record numbers are
  // checked separately above.
  EXPECT_EQ(cells.mid(2), (QStringList{"20/01/2024", cells[3], "RAVI", "Ravi", "Ravi", "Daily", "North", "1"}));
}

// The three arguments are what decides a row's state and colour: status 1 shows as Closed and 2 as
// Live, then come the maturity day and the bad-debt day. The other fields stay the same in every
// row.
MemoryRow historyLoan(int status, core::DayNumber mature, core::DayNumber nippu) {
  return {{"Party_ID", "P1"},         {"Led_PrintName", "Ravi"},      {"Led_Add1", "1 Hill St"},
          {"Area_Name", "North"},     {"Ph_Resi", "044"},             {"Party_Grnt", "Mani"},
          {"Group_Name", "GA"},       {"Party_ImgFile", "P1.jpg"},    {"Loan_Sno", 5},
          {"Loan_Serial", "7"},       {"Loan_Date", D(2024, 1, 1)},   {"Loan_Type", 2},
          {"Loan_ColnDay", 0},        {"Loan_Amount", money("1000")}, {"Loan_Interest", money("200")},
          {"Loan_Total", money("1200")}, {"Loan_RcvdAmt", money("100")}, {"Loan_RcptAmt", money("250.5")},
          {"Loan_TotDues", 12},       {"Loan_DueAmt", money("100")},  {"Loan_DueStarts", D(2024, 1, 8)},
          {"Loan_DueMature", mature}, {"Loan_NippuOn", nippu},        {"Status", status},
          {"Loan_Remarks", "note"}};
}

TEST(PartyHistoryRows, RowsShowTheLoanAndTheColourOfItsStateOnTheDay) {
  const core::DayNumber asOn = D(2024, 3, 31);
  auto loans = memoryRows({historyLoan(1, D(2024, 1, 31), D(2024, 2, 29)),   // closed, past bad debt
                           historyLoan(2, D(2024, 3, 1), asOn),               // bad debt from today
                           historyLoan(2, asOn, D(2024, 5, 5)),               // matures today
                           historyLoan(2, asOn + 1, D(2024, 5, 5))});         // runs on
  const PartyHistoryView view = partyHistoryView(*loans, asOn);
  EXPECT_EQ(QStringList(view.particulars.begin(), view.particulars.end()),
            (QStringList{"P1", "Ravi", "1 Hill St", "North", "044", "Mani", "GA"}));
  EXPECT_EQ(view.imgFile, "P1.jpg");
  ASSERT_EQ(view.rows.size(), 4u);
  // The eleventh cell is the sum of both received amounts, 100.00 + 250.50 = 350.50. Collection
  // day 0 leaves the cell after the loan type empty.
  EXPECT_EQ(view.rows[0].text.split('\t'),
            (QStringList{"5", "7", "01/01/2024", "Weekly", "", "1000.00", "200.00", "1200.00", "100.00", "250.50",
                         "350.50", "12", "100.00", "08/01/2024", "31/01/2024", "Closed", "", "note"}));
  // The order of the rules shows here. The closed loan is past its bad-debt day yet dark red, so
  // closing goes first; the second loan is past maturity too but red, so bad debt goes before
  // maturity. Both days count from the day itself, and a loan maturing tomorrow has no colour at
  // all.
  EXPECT_EQ(view.rows[0].colour, DarkRed);
  EXPECT_EQ(view.rows[1].colour, Red);
  EXPECT_EQ(view.rows[2].colour, Blue);
  EXPECT_FALSE(view.rows[3].colour.has_value());
  EXPECT_EQ(view.rows[3].text.split('\t')[15], "Live");
}

// The four sets of the business status, in memory.
std::unique_ptr<db::Recordset> statusSets(const std::vector<std::array<const char*, 3>>& states,
                                          std::array<const char*, 5> paid, std::array<const char*, 2> toTerm,
                                          std::array<const char*, 2> toNippu) {
  // Each state gives its opening balance, amount received and number of loans as text; the
  // statuses are numbered 1, 2, 3 in the order given.
  std::vector<MemoryRow> stateRows;
  int status = 0;
  for (const auto& s : states)
    stateRows.push_back({{"OpnBalance", money(s[0])}, {"Rcpt_Amount", money(s[1])}, {"Total", QString(s[2]).toInt()},
                         {"Status", ++status}});
  auto first = memoryRows(stateRows);
  // The single row of loans paid out, in the order of the argument: amount paid, amount received,
  // count, loan amount and interest.
  auto second = memoryRows({{{"LoanPaid", money(paid[0])},
                             {"Rcpt_Amount", money(paid[1])},
                             {"Total", QString(paid[2]).toInt()},
                             {"Status", 4},
                             {"Loan_Amount", money(paid[3])},
                             {"Loan_Interest", money(paid[4])}}});
  auto third = memoryRows({{{"ToTerm_Amt", money(toTerm[0])}, {"Total", QString(toTerm[1]).toInt()}}});
  auto fourth = memoryRows({{{"ToNippu_Amt", money(toNippu[0])}, {"Total", QString(toNippu[1]).toInt()}}});
  // Linked from the last set back to the first, because each set is moved into the one before it
  // and must already carry its own successor by then.
  third->setNext(std::move(fourth));
  second->setNext(std::move(third));
  first->setNext(std::move(second));
  return first;
}

QStringList cellsOf(const std::vector<StatementLine>& lines) {
  QStringList texts;
  for (const StatementLine& line : lines) texts << line.rowText();
  return texts;
}

TEST(BusinessStatement, AStateWithoutLoansShowsEmptyCellsAndAnEmptyClosing) {
  auto sets = statusSets({{"900", "150", "1"}, {"0", "0", "0"}, {"0", "0", "0"}}, {"0", "0", "0", "0", "0"},
                         {"0", "0"}, {"0", "0"});
  const std::vector<StatementLine> lines = businessStatement(sets.get());
  // Only the first state has figures, 900 opening and 150 received. Their difference of 750.00 is
  // the amount on the last line, index 23.
  const QStringList cells = cellsOf(lines);
  ASSERT_EQ(cells.size(), 24);
  EXPECT_EQ(cells[3], "\tLoan Paid\t\t\t\t2") << "no loans paid: the plain caption";
  EXPECT_EQ(cells[10], "\tOpening\t\t\t\t5");
  EXPECT_EQ(cells[11], "\tCollection\t\t\t\t5");
  EXPECT_EQ(cells[12], "\tTotal\t\t\t\t5");
  // The line keeps its place and its closing look even when blank, so the lines after it do not
  // shift.
  EXPECT_EQ(cells[13], "\t\t\t\t\t") << "an empty line stands in for the closing";
  EXPECT_EQ(lines[13].look, LineLook::Closing);
  EXPECT_EQ(cells[23], "\t\t\t\t750.00\t");
}

TEST(BusinessStatement, ACreditSideClosingAndNoDifferenceLineWhenBothSidesAgree) {
  auto sets = statusSets({{"100", "300", "1"}, {"0", "0", "0"}, {"0", "0", "0"}},
                         {"100", "50", "2", "100000", "12000"}, {"0", "0"}, {"0", "0"});
  const QStringList cells = cellsOf(businessStatement(sets.get()));
  // The caption carries loan amount and interest only when loans were paid. The two sides then add
  // up to 300 + 50 = 350 and 100 + 100 = 200, the count to 1 + 2 = 3, and the closing of 150
  // stands on the larger side.
  EXPECT_EQ(cells[3], "\tLoan Paid (100000+12000)\t2\t\t100.00\t2");
  EXPECT_EQ(cells[5], "\tTotal\t3\t350.00\t200.00\t3");
  EXPECT_EQ(cells[6], "\tClosing\t\t150.00\t\t");
  // Here 100 + 200 on one side equals the 300 received on the other, so the closing is blank and
  // the statement has 23 lines instead of 24.
  auto even = statusSets({{"100", "300", "1"}, {"0", "0", "0"}, {"0", "0", "0"}}, {"200", "0", "1", "200", "0"},
                         {"0", "0"}, {"0", "0"});
  const QStringList evenCells = cellsOf(businessStatement(even.get()));
  EXPECT_EQ(evenCells[6], "\t\t\t\t\t");
  ASSERT_EQ(evenCells.size(), 23) << "no difference line follows the Net Total";
  EXPECT_EQ(evenCells.last(), "\tNet Total\t2\t300.00\t300.00\t8");
}

TEST(BusinessStatement, DrillFiltersAreBuiltFromDayNumbersOnly) {
  // The period's first day parts earlier loans from its own: code 1 takes those dated before it
  // that mature on or after it, code 2 those dated within the period, both ends included. Code 8
  // yields a single space, which sets it apart from the empty text of an unknown code.
  const core::DayNumber f = 45352, t = 45382;
  const QStringList expected = {"Loan_Date < 45352 And Loan_DueMature >= 45352",
                                "Loan_Date >= 45352 And Loan_Date <= 45382",
                                "Loan_DueMature >= 45352",
                                "Loan_DueMature >= 45352 And Loan_DueMature <= 45382",
                                "Loan_DueMature < 45352 And Loan_NippuOn >= 45352",
                                "Loan_NippuOn >= 45352 And Loan_NippuOn <= 45382",
                                "Loan_NippuOn < 45352",
                                " "};
  for (int code = 1; code <= 8; ++code) EXPECT_EQ(drillFilter(code, f, t), expected[code - 1]) << code;
  EXPECT_EQ(drillFilter(0, f, t), "");
  EXPECT_EQ(businessStatusTitle(4), "    Loan Business Status (Bi Weekly)");
  EXPECT_EQ(businessStatusTitle(5), "");
}

std::unique_ptr<db::Recordset> analysisSet(const std::vector<std::array<int, 5>>& months) {
  std::vector<MemoryRow> rows;
  // The five numbers of a month are year, month, closed, issued to new parties and issued to old
  // ones.
  for (const auto& m : months)
    rows.push_back({{"Year", m[0]}, {"Month", m[1]}, {"Closed", m[2]}, {"Issued2New", m[3]}, {"Issued2Old", m[4]}});
  return memoryRows(rows, {{"Year", 0}, {"Month", 0}, {"Closed", 0}, {"Issued2New", 0}, {"Issued2Old", 0}});
}

TEST(LoanAnalysisRows, MonthsCoverThePeriodWithItsOwnFirstAndLastDays) {
  auto oneMonth = analysisSet({{2024, 3, 1, 2, 0}});
  const AnalysisRows inside = analysisRows(oneMonth.get(), D(2024, 3, 5), D(2024, 3, 20));
  ASSERT_EQ(inside.rows.size(), 1u);
  // The period of 5 to 20 March lies inside one month, so the row starts and ends on those days
  // and not on the 1st and 31st. A zero count prints as blank, and the last cell is new plus old,
  // 2 + 0 = 2.
  EXPECT_EQ(inside.rows[0].split('\t'), (QStringList{QString::number(D(2024, 3, 5)), QString::number(D(2024, 3, 20)),
                                                      monthLabel(2024, 3), "1", "2", "", "2"}));
  EXPECT_EQ(inside.firstWithData, 0);

  // Rows come in any order; a mid-month start and end bound the first and last rows.
  auto year = analysisSet({{2024, 3, 0, 0, 4}, {2023, 12, 0, 1, 0}, {2024, 1, 1, 2, 2}, {2023, 4, 0, 1, 0}});
  const AnalysisRows months = analysisRows(year.get(), D(2023, 4, 10), D(2024, 3, 15));
  ASSERT_EQ(months.rows.size(), 12u);
  EXPECT_TRUE(months.rows[0].startsWith(QString::number(D(2023, 4, 10)) + '\t' + QString::number(D(2023, 4, 30))));
  // A month without data still has its row, but with the two day numbers left empty and nothing
  // after the label.
  EXPECT_EQ(months.rows[1], "\t\t" + monthLabel(2023, 5));
  EXPECT_EQ(months.rows[8].split('\t')[2], monthLabel(2023, 12));
  EXPECT_EQ(months.rows[9].split('\t').mid(0, 3), (QStringList{QString::number(D(2024, 1, 1)),
                                                               QString::number(D(2024, 1, 31)), monthLabel(2024, 1)}))
      << "the year-end crossing";
  EXPECT_TRUE(months.rows[11].startsWith(QString::number(D(2024, 3, 1)) + '\t' + QString::number(D(2024, 3, 15))));
  EXPECT_EQ(months.firstWithData, 0);
  // The totals run over the whole period: closed 1, new 1 + 2 + 1 = 4, old 4 + 2 = 6, and issued 4
  // + 6 = 10.
  EXPECT_EQ((std::array{months.closed, months.toNew, months.toOld, months.issued}), (std::array{1, 4, 6, 10}));

  // Without a result set the months are still laid out, 12 of 2023 and 2 of 2024. The index of the
  // first month with data is then -1, so a caller must check it before using it.
  const AnalysisRows fourteen = analysisRows(nullptr, D(2023, 1, 1), D(2024, 2, 29));
  EXPECT_EQ(fourteen.rows.size(), 14u);
  EXPECT_EQ(fourteen.firstWithData, -1);
  EXPECT_EQ((std::array{fourteen.closed, fourteen.toNew, fourteen.toOld, fourteen.issued}), (std::array{0, 0, 0, 0}));
}

TEST(LoanAnalysisRows, MonthLabelsAreTheYearAndTheSystemsFullMonthName) {
  // The label must follow the system locale and not this default, so the two may differ in
  // language on a system that is not set to English.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(monthLabel(2010, 4), "2010  " + QLocale::system().monthName(4, QLocale::LongFormat));
}

TEST(PartyAnalysisTerms, ConditionTextsSortsAndCountBoxes) {
  // A half whose number is blank drops out together with its operator, and "And" appears only
  // between two halves. A typed 0 is a real condition, not a blank.
  EXPECT_EQ(partyCondition(">=", "2", "=", ""), "Live >=2");
  EXPECT_EQ(partyCondition("=", "", "<>", *countBoxNumber("05")), "Closed <>5");
  EXPECT_EQ(partyCondition("=", "0", ">=", "1"), "Live =0 And Closed >=1");
  EXPECT_EQ(partyCondition(">=", "2", "=", "0"), "Live >=2 And Closed =0");
  EXPECT_EQ(partyCondition("=", "", "=", ""), "");
  const QStringList sorts = {"Party_Sno", "Area_SlNo,Area_Sno,Party_IndexPos", "Led_PrintName", "Live", "Closed"};
  // The expected sorts are indexed by the enum's value, so its order from DefaultOrder to
  // ClosedOrder must match the list.
  for (int order = DefaultOrder; order <= ClosedOrder; ++order)
    EXPECT_EQ(partySort(static_cast<PartyOrder>(order)), sorts[order]);
  // Blank text gives a value holding an empty string, meaning no condition, while text that is not
  // a whole number gives no value at all. Accepted numbers are normalised: 05 becomes 5 and +3
  // becomes 3, but a minus sign stays.
  const struct {
    const char* typed;
    std::optional<QString> number;
  } boxes[] = {{"", QString()}, {"  ", QString()}, {"05", "5"}, {"-1", "-1"}, {"+3", "3"},
               {"-", std::nullopt}, {".", std::nullopt}, {"1-", std::nullopt}, {".5", std::nullopt}, {"1e", std::nullopt}};
  for (const auto& box : boxes) EXPECT_EQ(countBoxNumber(box.typed), box.number) << box.typed;
}

TEST(PartyAnalysisTerms, TheRecordsetFilterReadsTheConditionTexts) {
  auto parties = memoryRows({{{"Party_Sno", 1}, {"Live", 2}, {"Closed", 0}},
                             {{"Party_Sno", 2}, {"Live", 0}, {"Closed", 5}},
                             {{"Party_Sno", 3}, {"Live", -1}, {"Closed", 1}}});
  const struct {
    const char* filter;
    int count;
  } cases[] = {{"Live >=2", 1}, {"Closed <>5", 2}, {"Live =-1", 1}, {"Live >=2 And Closed =0", 1}, {"", 3}};
  // The filters have the form partyCondition() builds, with no space between operator and number,
  // so "=-1" must be read as equal to minus one. "Closed <>5" keeps parties 1 and 3. The empty
  // filter comes last, after others have been set, and must bring back all 3 rows.
  for (const auto& c : cases) {
    parties->setFilter(QString::fromLatin1(c.filter));
    EXPECT_EQ(parties->RecordCount(), c.count) << c.filter;
  }
}

}  // namespace
