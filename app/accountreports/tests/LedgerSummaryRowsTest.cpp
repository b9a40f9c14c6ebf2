// The daily and monthly summaries' rows: every day or month laid with the running balance, the
// spans of the months, the totals and the filler rows.
#include <gtest/gtest.h>
#include <QDate>
#include <QLocale>
#include "ledger_daily_rows.h"
#include "ledger_monthly_rows.h"
#include "recordset_rows.h"

using namespace accountreports;
using accountreports_test::recordset;

namespace {

// Gives amounts two decimals and grouping commas, as in 1,200.00, for the rows and totals of both
// summaries.
const AmountLook Mask = maskLook(QStringLiteral("9999,99,99,999.99"));
// Day numbers count single days, so April1 + 1 is 2 April and a period from April1 to April1 + 2
// covers three days, both ends included.
const core::DayNumber April1 = core::toDayNumber(QDate(2024, 4, 1));
const core::DayNumber YearTo = core::toDayNumber(QDate(2025, 3, 31));

// A record stands for a day that has movements; the days between are left to ledgerDailyRows.
// Amounts are given as text.
std::unique_ptr<db::Recordset> days(const std::vector<std::vector<QVariant>>& rows) {
  return recordset({"Date", "TrnDr", "TrnCr"}, rows);
}

// A month is keyed by two columns, the month first and then the year, so {4, 2024, ...} is April
// 2024.
std::unique_ptr<db::Recordset> months(const std::vector<std::vector<QVariant>>& rows) {
  return recordset({"Month", "Year", "TrnDr", "TrnCr"}, rows);
}

core::DayNumber day(int y, int m, int d) { return core::toDayNumber(QDate(y, m, d)); }

}  // namespace

// A negative balance is a debit. The opening of -1200 shows as 1,200.00 Dr, the credit of 250 on 2
// April makes it -950, and 3 April repeats 950.00 Dr.
TEST(LedgerDailyRows, ThreeDaysWithMovementsOnTheSecond) {
  auto set = days({{April1 + 1, "0", "250"}});
  const SummaryRows built = ledgerDailyRows(*set, April1, April1 + 2, core::Money::fromUnits(-1200), Mask);
  ASSERT_EQ(built.rows.size(), 15u);  // 3 heading rows + 15 = 18
  EXPECT_EQ(built.rows[0].cells, (QStringList{"", "", "Opening", "", "", "1,200.00 Dr"}));
  // Five tabs join six empty cells: the blank row between the opening and the first day.
  EXPECT_EQ(built.rows[1].text(), QString(5, u'\t'));
  EXPECT_EQ(built.rows[2].cells, (QStringList{"", "", dayText(April1), "", "", "1,200.00 Dr"}));
  EXPECT_EQ(built.rows[3].cells,
            (QStringList{QString::number(April1 + 1), "0", dayText(April1 + 1), "", "250.00", "950.00 Dr"}));
  EXPECT_EQ(built.rows[4].cells, (QStringList{"", "", dayText(April1 + 2), "", "", "950.00 Dr"}));
  // Index 3 in the built rows plus the 3 heading rows.
  EXPECT_EQ(built.firstMoving, 6);  // the second day's grid row
  // With movements but no debit among them the total reads "0"; it stays empty when there is no
  // record at all, as the next test shows.
  EXPECT_EQ(built.debitTotal, QStringLiteral("0"));
  EXPECT_EQ(built.creditTotal, QStringLiteral("250.00"));
}

// Forty days and the two rows above them give 42, already past 15, so the last row is a real day.
// Five days give 7 rows and are filled up to 15 with blank ones. A firstMoving of 0 means that no
// day moved.
TEST(LedgerDailyRows, FillerRowsOnlyForShortPeriodsAndTotalsWithoutMovements) {
  auto none = days({});
  const SummaryRows forty = ledgerDailyRows(*none, April1, April1 + 39, {}, Mask);
  EXPECT_EQ(forty.rows.size(), 42u);
  EXPECT_EQ(forty.rows.back().cell(2), dayText(April1 + 39));
  EXPECT_TRUE(forty.debitTotal.isEmpty());
  EXPECT_TRUE(forty.creditTotal.isEmpty());
  EXPECT_EQ(forty.firstMoving, 0);
  auto none2 = days({});
  const SummaryRows five = ledgerDailyRows(*none2, April1, April1 + 4, {}, Mask);
  EXPECT_EQ(five.rows.size(), 15u);
  EXPECT_TRUE(five.rows.back().text().remove(u'\t').isEmpty());
}

// The credit opening of 500 less the debit of 500 leaves zero, which shows as an empty cell and
// not as 0.00. The 0.005 of the second day raises the debit total by a whole hundredth, to 500.01.
TEST(LedgerDailyRows, BalanceReachingZeroShowsEmptyAndTotalsAddTheShownAmounts) {
  auto set = days({{April1, "500", "0"}, {April1 + 1, "0.005", "1500"}});
  const SummaryRows built = ledgerDailyRows(*set, April1, April1 + 2, core::Money::fromUnits(500), Mask);
  EXPECT_EQ(built.rows[2].cell(5), QString());
  EXPECT_EQ(built.debitTotal, QStringLiteral("500.01"));
  EXPECT_EQ(built.creditTotal, QStringLiteral("1,500.00"));
}

// The record of 29 March matches no day of the period. It has to be passed over, or the record of
// 2 April behind it would not be reached; its 10 stays out of the total too.
TEST(LedgerDailyRows, StrayRecordBeforeTheDayIsSkippedAndTheDaysAfterItStillShow) {
  auto set = days({{April1 - 3, "10", "0"}, {April1 + 1, "20", "0"}});
  const SummaryRows built = ledgerDailyRows(*set, April1, April1 + 2, {}, Mask);
  EXPECT_EQ(built.rows[3].cell(3), QStringLiteral("20.00"));
  EXPECT_EQ(built.debitTotal, QStringLiteral("20.00"));
}

// Twelve months are laid up to the year end although the period stops in June. A month's span is
// cut to the period: April starts on the 15th and June ends on the 10th. May and March have no
// movements, so their span cells stay empty while the balance runs on.
TEST(LedgerMonthlyRows, PeriodStartingMidMonthAndEndingBeforeTheYearEnd) {
  const core::DayNumber from = day(2024, 4, 15);
  const core::DayNumber to = day(2024, 6, 10);
  auto set = months({{4, 2024, "100", "0"}, {6, 2024, "0", "40"}});
  const SummaryRows built = ledgerMonthlyRows(*set, from, to, YearTo, {}, Mask);
  ASSERT_EQ(built.rows.size(), 2u + 12u + 1u);  // opening, empty, April to March, one filler
  EXPECT_EQ(built.rows[2].cells, (QStringList{QString::number(from), QString::number(day(2024, 4, 30)),
                                              monthText(2024, 4), "100.00", "", "100.00 Dr"}));
  EXPECT_EQ(built.rows[3].cells, (QStringList{"", "", monthText(2024, 5), "", "", "100.00 Dr"}));
  EXPECT_EQ(built.rows[4].cells, (QStringList{QString::number(day(2024, 6, 1)), QString::number(to),
                                              monthText(2024, 6), "", "40.00", "60.00 Dr"}));
  EXPECT_EQ(built.rows[13].cells, (QStringList{"", "", monthText(2025, 3), "", "", "60.00 Dr"}));
  // April is at index 2, and the 3 heading rows make that grid row 5.
  EXPECT_EQ(built.firstMoving, 5);
  EXPECT_EQ(built.debitTotal, QStringLiteral("100.00"));
  EXPECT_EQ(built.creditTotal, QStringLiteral("40.00"));
}

TEST(LedgerMonthlyRows, LedgerWithoutMovementsRepeatsTheOpeningAndLeavesTotalsEmpty) {
  auto set = months({});
  const SummaryRows built = ledgerMonthlyRows(*set, April1, YearTo, YearTo, core::Money::fromUnits(75), Mask);
  EXPECT_EQ(built.rows[0].cell(5), QStringLiteral("75.00 Cr"));
  // Indexes 2 to 13 are April to March; the filler row after them is left out because it has no
  // balance.
  for (size_t i = 2; i < 14; ++i) EXPECT_EQ(built.rows[i].cell(5), QStringLiteral("75.00 Cr")) << i;
  EXPECT_EQ(built.firstMoving, 0);
  EXPECT_TRUE(built.debitTotal.isEmpty());
  EXPECT_TRUE(built.creditTotal.isEmpty());
}

TEST(LedgerMonthlyRows, MonthTextIsTheYearTwoBlanksAndTheSystemMonthName) {
  // The expected name comes from the system locale as well, so the test does not depend on the
  // machine's language.
  EXPECT_EQ(monthText(2024, 1), QStringLiteral("2024  ") + QLocale::system().monthName(1, QLocale::LongFormat));
}
