// The exchange screens' small helpers: type and day names, the series of a voucher type and the
// voucher number typed by hand.
#include <gtest/gtest.h>
#include "clsSettings.h"
#include "exchange_fixture.h"
#include "exchange_helpers.h"
#include "globals.h"
#include "loan_type_words.h"
#include "product.h"

namespace {

using exchangetest::ExchangeFixture;
using testsupport::PromptKind;

// One number is put to three lookups: loan types run from 1 to 4, and days from 1 for Sunday to 7
// for Saturday. So 5 has no type but is Thursday, while 0, 8 and -1 give empty text in all three.
TEST(ExchangeNames, LoanTypeWordsLettersAndDayNames) {
  struct Case {
    int value;
    const char* name;
    const char* code;
    const char* day;
  } cases[] = {{0, "", "", ""},
               {1, "Daily", "D", "Sunday"},
               {2, "Weekly", "W", "Monday"},
               {3, "Monthly", "M", "Tuesday"},
               {4, "BiWeekly", "BW", "Wednesday"},
               {5, "", "", "Thursday"},
               {7, "", "", "Saturday"},
               {8, "", "", ""},
               {-1, "", "", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(LoanTypeName(c.value), QString::fromLatin1(c.name));
    EXPECT_EQ(LoanTypeCode(c.value), QString::fromLatin1(c.code));
    EXPECT_EQ(exchange::ColnDayName(c.value), QString::fromLatin1(c.day));
  }
}

class ExchangeSeriesTest : public ExchangeFixture {};

// The branch's own series is the answer until another is saved. The saved one wins after that, but
// just for the book view whose key it lies under.
TEST_F(ExchangeSeriesTest, NextSeriesTakesTheBranchSeriesOrTheRememberedOne) {
  const int standard = book().series(13, loanstest::MainBranch);
  EXPECT_EQ(exchange::NextSeriesSno(13), standard) << "no remembered series: the branch's own";
  // A second receipt series of the branch, remembered under the book view's key.
  database_.exec(QStringLiteral(
      "INSERT INTO AccVchSeries_Table (Series_Name, Series_mName, VchType_Sno, Branch_Sno, CashLedSno) "
      "VALUES ('Field', 'FIELD', 13, 1, 2)"));
  // The row inserted just now is found by its number being the highest, which holds as long as the
  // numbers rise.
  const int field = count(QStringLiteral("SELECT max(Series_Sno) FROM AccVchSeries_Table"));
  clsSettings::SaveValue(product::name(), QStringLiteral("LoanPayment"), QStringLiteral("LastSeriesSno(13)"),
                         QString::number(field));
  EXPECT_EQ(exchange::NextSeriesSno(13), field);
  gAccountsType = 1;
  EXPECT_NE(exchange::NextSeriesSno(13), field) << "the original book view reads its own key";
}

TEST_F(ExchangeSeriesTest, AutomaticSeriesAsksNothingAndGivesTheCashLedger) {
  // Both variables start as the opposite of what is expected, so the test fails if the call leaves
  // them unset.
  int cash = 0;
  bool cancelled = true;
  const QString number = exchange::AskVchNo(book().series(13, loanstest::MainBranch), day(2024, 5, 1), QString(), cash,
                                            cancelled);
  EXPECT_TRUE(number.isEmpty());
  EXPECT_FALSE(cancelled);
  EXPECT_EQ(cash, devtools::CashLedger);
}

TEST_F(ExchangeSeriesTest, SeriesByHandAsksUntilANumberOrCancel) {
  receiptSeriesByHand();
  const int series = book().series(13, loanstest::MainBranch);
  int cash = 0;
  bool cancelled = false;
  // An empty answer and one of blanks are both asked again, and the third, R7, ends the loop and
  // is returned.
  prompts_->expectInput(QStringLiteral("Enter Serial Number"), QString())
      .expectInput(QStringLiteral("Enter Serial Number"), QStringLiteral("  "))
      .expectInput(QStringLiteral("Enter Serial Number"), QStringLiteral("R7"));
  EXPECT_EQ(exchange::AskVchNo(series, day(2024, 5, 1), QString(), cash, cancelled), "R7");
  EXPECT_FALSE(cancelled);
  prompts_->expectInputCancelled(QStringLiteral("Enter Serial Number"));
  // An empty number alone does not mean Cancel, as an automatic series returns one too; the flag
  // has to tell the two apart.
  EXPECT_TRUE(exchange::AskVchNo(series, day(2024, 5, 1), QStringLiteral("L9"), cash, cancelled).isEmpty());
  EXPECT_TRUE(cancelled) << "Cancel abandons instead of asking for ever";
}

}  // namespace
