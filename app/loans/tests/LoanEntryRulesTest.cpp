// The loan entry's arithmetic, due dates and plain checks, and the loan type words.
#include <gtest/gtest.h>
#include <QDate>
#include "entry_series.h"
#include "loan_entry_rules.h"
#include "loan_register_rows.h"
#include "loan_type_words.h"
#include "test_days.h"

namespace {

using namespace loanentry;

using loanstest::day;

// Amounts go in and come out as text. A blank or something that is no number counts as zero, so ""
// and "abc" total 0.00.
TEST(LoanArithmetic, TotalsAndNetPayable) {
  EXPECT_EQ(totalLoanText("10000", "2000"), "12000.00");
  EXPECT_EQ(totalLoanText("", "abc"), "0.00");
  // For a new loan the charge comes off the principal, not the total: 10000 less 200 is 9800.
  EXPECT_EQ(netPayableText(false, "10000", "12000.00", "200"), "9800.00");
  struct Case {
    const char* paid;
    const char* balance;
    bool exceeds;
  } cases[] = {{"3000", "9000.00", false}, {"12000", "0.00", false}, {"12500", "-500.00", true}};
  // For an opening loan the amount paid comes off the total: 12000 less 3000 leaves 9000. Paying
  // exactly 12000 is allowed; 12500 leaves -500.00 and is reported as exceeding.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.paid);
    EXPECT_EQ(netPayableText(true, "10000", "12000.00", c.paid), c.balance);
    EXPECT_EQ(openingPaidExceedsTotal("12000.00", c.paid), c.exceeds);
  }
}

// The two boxes are worked out from each other. With no dues or a zero divisor there is no result,
// and the caller leaves the box alone.
TEST(LoanArithmetic, DueAmountFromDuesAndDuesFromDueAmount) {
  EXPECT_EQ(dueAmountText("12000.00", "100"), "120.00");
  // 12000 / 7 is 1714.2857, rounded to two places.
  EXPECT_EQ(dueAmountText("12000.00", "7"), "1714.29");
  EXPECT_EQ(dueAmountText("12000.00", ""), std::nullopt);  // Due Amt keeps its text
  EXPECT_EQ(dueAmountText("12000.00", "0"), std::nullopt);
  struct Case {
    const char *total, *due, *dues;
  } cases[] = {{"12000", "500", "24"}, {"12000", "960", "12"}, {"12000", "800", "15"},
               {"1000", "400", "2"},   {"1100", "80", "14"}};
  // The count is rounded to the nearest whole number, a half going to the even one: 12000 / 960 is
  // 12.5 and gives 12, 1000 / 400 is 2.5 and gives 2, while 1100 / 80 is 13.75 and gives 14.
  for (const Case& c : cases) EXPECT_EQ(totalDuesText(c.total, c.due), QString::fromLatin1(c.dues)) << c.due;
  EXPECT_EQ(totalDuesText("12000", "0"), std::nullopt);
  // A sum beyond what the money type holds throws and does not wrap round to a wrong total.
  EXPECT_THROW(totalLoanText("922337203685477", "1"), core::MoneyOverflow);
}

// Types are 1 daily, 2 weekly, 3 monthly and 4 bi-weekly; collection days count from Sunday as 1,
// so 5 is Thursday. From Monday 15 January the first Thursday is the 18th, and interval 1 puts the
// first due a week later, on the 25th. Ten dues then end nine weeks on, 28 March.
TEST(LoanDueDates, FirstAndLastDueOfEachLoanType) {
  const core::DayNumber monday = day(2024, 1, 15);
  struct Case {
    const char* what;
    core::DayNumber loanDate;
    int type, gathDay, interval;
    const char* dues;
    core::DayNumber starts, mature;
  } cases[] = {
      {"weekly Thursday", monday, 2, 5, 1, "10", day(2024, 1, 25), day(2024, 3, 28)},
      {"weekly Thursday, dues from the loan week", monday, 2, 5, 0, "10", day(2024, 1, 18), day(2024, 3, 21)},
      {"bi-weekly", monday, 4, 5, 1, "5", day(2024, 1, 25), day(2024, 3, 21)},
      {"daily", monday, 1, 0, 1, "30", day(2024, 1, 16), day(2024, 2, 14)},
      {"monthly from a month end", day(2024, 1, 31), 3, 0, 1, "3", day(2024, 2, 29), day(2024, 4, 29)},
      {"weekly without a collection day", monday, 2, 0, 1, "2", day(2024, 1, 22), day(2024, 1, 29)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The first due found here is passed to matureOn, which adds one period fewer than there are
    // dues. A monthly loan of 31 January starts on 29 February and stays on the 29th, ending 29
    // April.
    const core::DayNumber starts = dueStartsOn(c.loanDate, c.type, c.gathDay, c.interval);
    EXPECT_EQ(starts, c.starts);
    EXPECT_EQ(matureOn(starts, c.type, c.gathDay, QString::fromLatin1(c.dues)), c.mature);
  }
  // A number of dues that is empty, below 1 or too large gives no last date.
  for (const char* dues : {"", "0", "-3", "40000"}) EXPECT_EQ(matureOn(day(2024, 1, 25), 2, 5, dues), std::nullopt) << dues;
}

// Weekly and bi-weekly loans step by seven days, daily and monthly ones by a single day, so 29
// February goes to 1 March. A step to before the loan date, or an unknown type, gives no date.
TEST(LoanDueDates, ArrowsStepADayOrAWeekNeverBeforeTheLoanDate) {
  const core::DayNumber loanDate = day(2024, 1, 15);
  EXPECT_EQ(steppedDueStart(day(2024, 1, 16), 1, false, loanDate), loanDate);
  EXPECT_EQ(steppedDueStart(loanDate, 1, false, loanDate), std::nullopt);
  EXPECT_EQ(steppedDueStart(day(2024, 2, 29), 3, true, day(2024, 1, 31)), day(2024, 3, 1));
  EXPECT_EQ(steppedDueStart(day(2024, 1, 25), 4, true, loanDate), day(2024, 2, 1));
  EXPECT_EQ(steppedDueStart(day(2024, 1, 25), 2, false, loanDate), day(2024, 1, 18));
  EXPECT_EQ(steppedDueStart(day(2024, 1, 25), 0, true, loanDate), std::nullopt);
}

TEST(LoanChecks, RefusalsOfThePlainChecks) {
  struct Case {
    const char *due, *refusal;
  } cases[] = {{"0.50", "Invalid Due Amount.."}, {"", "Invalid Due Amount.."}, {"12000", ""},
               {"12001", "Due Amount exceed.."}, {"1", ""}};
  // The due must be at least 1 and at most principal plus interest: 12000 passes, 12001 does not.
  for (const Case& c : cases) EXPECT_EQ(dueAmountRefusal("10000", "2000", c.due), QString::fromLatin1(c.refusal)) << c.due;
  // The accepted range is 1 to 32767, the top of a signed 16-bit number.
  for (const char* dues : {"", "0", "40000", "32768", "-1"}) EXPECT_EQ(totalDuesRefusal(dues), "Invalid Tot Dues..") << dues;
  for (const char* dues : {"1", "32767"}) EXPECT_EQ(totalDuesRefusal(dues), "") << dues;
  // A serial made up of blanks and punctuation counts as empty.
  EXPECT_EQ(emptyBoxRefusal(SerialBox, " -/ "), "Empty Serial No..");
  EXPECT_EQ(emptyBoxRefusal(PartyNameBox, ""), "Empty Party Name..");
  EXPECT_EQ(emptyBoxRefusal(AreaBox, ""), "Empty Area Name..");
  EXPECT_EQ(emptyBoxRefusal(PaidByBox, ""), "Empty PayMode..");
  EXPECT_EQ(emptyBoxRefusal(PaidByBox, "Cash"), "");
}

TEST(LoanTypeWords, WordsLettersAndTheRegistersMonthly) {
  const char* const words[] = {"Daily", "Weekly", "Monthly", "Bi Weekly"};
  const char* const letters[] = {"D", "W", "M", "BW"};
  for (int type = 1; type <= 4; ++type) {
    EXPECT_EQ(loanTypeWord(type), words[type - 1]);
    EXPECT_EQ(registerLoanTypeWord(type), words[type - 1]);
    EXPECT_EQ(loanTypeLetter(type), letters[type - 1]);
    // The blanks put round the word show that they are ignored when a word is turned back into a
    // type.
    EXPECT_EQ(loanTypeOfWord(QStringLiteral(" %1 ").arg(QString::fromLatin1(words[type - 1]))), type);
  }
  // For a type outside 1 to 4 the register's word falls back to Monthly, while the plain word and
  // the letter are empty.
  for (int other : {0, 5, -1}) {
    EXPECT_EQ(loanTypeWord(other), "");
    EXPECT_EQ(registerLoanTypeWord(other), "Monthly");
    EXPECT_EQ(loanTypeLetter(other), "");
  }
  EXPECT_EQ(loanTypeOfWord("Yearly"), 0);
}

// The first number picks the ending of the name, none, Org or Sus, so that the books do not
// overwrite each other's remembered series; the second goes between the brackets.
TEST(EntrySeriesKeys, RememberedSeriesKeyFollowsTheAccountsBook) {
  EXPECT_EQ(EntrySeries::rememberedKey(0, 12), "LastSeriesSno(12)");
  EXPECT_EQ(EntrySeries::rememberedKey(1, 12), "LastSeriesSnoOrg(12)");
  EXPECT_EQ(EntrySeries::rememberedKey(2, 8), "LastSeriesSnoSus(8)");
}

}  // namespace

namespace {

// The first number includes the opening loans, so the new ones are the difference: 10 with 3
// opening shows as 7+3. A part that is zero is left out, except when there are no loans.
TEST(LoanRegisterRows, CountCaptionSplitsNewAndOpeningLoans) {
  EXPECT_EQ(loanregister::countCaption(10, 3), "Total : 7+3 (Opn)");
  EXPECT_EQ(loanregister::countCaption(10, 0), "Total : 10");
  EXPECT_EQ(loanregister::countCaption(3, 3), "Total : 3 (Opn)");
  EXPECT_EQ(loanregister::countCaption(0, 0), "Total : 0");
  EXPECT_EQ(loanregister::countCaption(40000, 1), "Total : 39999+1 (Opn)");  // no 16-bit limit
  // Both named orders end in Loan_Sno, which fixes the order of loans that are otherwise equal;
  // the default order adds no sort.
  EXPECT_EQ(loanregister::sortOf(loanregister::AreaOrder), "Area_SlNo,Area_Sno,Party_IndexPos,Loan_Date,Loan_Sno");
  EXPECT_EQ(loanregister::sortOf(loanregister::NameOrder), "Led_Name,Loan_Sno");
  EXPECT_EQ(loanregister::sortOf(loanregister::DefaultOrder), "");
}

}  // namespace
