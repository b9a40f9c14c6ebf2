// The party loan picker on a company database, driven inside its modal wait.
#include <QDate>
#include <QLabel>
#include "Msf.h"
#include "WhenShown.h"
#include "clsGenCompany.h"
#include "frmPartyLoanList.h"
#include "globals.h"
#include "key_driver.h"
#include "loan_issue_fixture.h"
#include "test_days.h"

namespace {

using loanstest::MainBranch;
using testsupport::typeKeys;
using testsupport::WhenShown;

using loanstest::day;

// Starts with one borrower and no loan, so each test decides how many live loans the picker finds.
class PartyLoanPicker : public loanstest::LoanIssueFixture {
protected:
  void SetUp() override {
    LoanIssueFixture::SetUp();
    logIn(MainBranch);
    party_ = addBorrower(QStringLiteral("P1"), QStringLiteral("Anand"));
    activateMainWindow();
  }
  // Saves a loan of the borrower dated that day of April 2024; the terms not named here come from
  // the fixture.
  int loanOn(int dayOfApril) { return saveLoan({.partySno = party_, .date = day(2024, 4, dayOfApril)}); }
  int party_ = 0;
};

TEST_F(PartyLoanPicker, OneLiveLoanIsAnsweredWithoutShowingAndNoneGivesZero) {
  EXPECT_EQ(frmPartyLoanList().GetPartyLoanSno(party_, day(2024, 4, 30), 0), 0);
  EXPECT_EQ(frmPartyLoanList().GetPartyLoanSno(0, day(2024, 4, 30), 0), 0);
  const int paidOff = loanOn(2);
  // 12000 is the full amount to pay, so this receipt closes the loan and the picker must pass it
  // over.
  receive(paidOff, core::Money::fromUnits(12000), day(2024, 4, 5));
  EXPECT_EQ(frmPartyLoanList().GetPartyLoanSno(party_, day(2024, 4, 30), 0), 0);  // only live loans
  const int live = loanOn(10);
  EXPECT_EQ(frmPartyLoanList().GetPartyLoanSno(party_, day(2024, 4, 30), 0), live);
  // The date given is the upper limit: a loan of 10 April is not offered on 9 April.
  EXPECT_EQ(frmPartyLoanList().GetPartyLoanSno(party_, day(2024, 4, 9), 0), 0);  // dated later
}

TEST_F(PartyLoanPicker, TwoLoansAreListedInDateOrderAndEnterPicksOrGivesZeroOnTheEmptyRow) {
  // The later loan is saved first, so that order by date and order by number differ and the list
  // can only be right by date.
  const int later = loanOn(12);
  const int earlier = loanOn(3);
  // Row 1 is the loan of 3 April, row 2 that of 12 April and row 3 is blank. Escape gives 0 even
  // while it stands on a loan.
  struct Case {
    const char* keys;
    int expected;
  } cases[] = {{"{Enter}", earlier}, {"{Down}{Enter}", later}, {"{Down}{Down}{Enter}", 0}, {"{Down}{Esc}", 0},
               {"{Enter}{Enter}", earlier}};  // the key once too often reaches the caller only
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    frmPartyLoanList picker;
    // Has to be set up before the call, which waits inside the picker until the keys sent from
    // here close it.
    const WhenShown<frmPartyLoanList> steps([&](frmPartyLoanList& shown) {
      EXPECT_EQ(shown.title()->text(), "Loan Details");
      EXPECT_EQ(shown.grid()->Rows(), 4);
      EXPECT_EQ(shown.grid()->TextMatrix(1, 0).toInt(), earlier);
      EXPECT_EQ(shown.grid()->TextMatrix(1, 2), "03/04/2024");
      EXPECT_EQ(shown.grid()->TextMatrix(1, 3), "12000");
      EXPECT_EQ(shown.grid()->TextMatrix(1, 4), "W");
      EXPECT_EQ(shown.grid()->TextMatrix(1, 5), "1200");
      EXPECT_TRUE(shown.grid()->TextMatrix(3, 0).isEmpty());
      typeKeys(QString::fromLatin1(c.keys));
    });
    EXPECT_EQ(picker.GetPartyLoanSno(party_, day(2024, 4, 30), 0), c.expected);
  }
}

TEST_F(PartyLoanPicker, FiveLoansGrowTheGrid) {
  for (int d = 1; d <= 5; ++d) loanOn(d);
  frmPartyLoanList picker;
  // Stays 0 if the picker never shows, so the last check then fails. Five loans need 6 rows with
  // the heading, whereas two loans gave 4 with a blank one.
  int rows = 0;
  const WhenShown<frmPartyLoanList> steps([&](frmPartyLoanList& shown) {
    rows = shown.grid()->Rows();
    shown.cancel();
  });
  EXPECT_EQ(picker.GetPartyLoanSno(party_, day(2024, 4, 30), 0), 0);
  EXPECT_EQ(rows, 6);
}

TEST_F(PartyLoanPicker, AFailedQueryIsLoggedAndGivesZero) {
  loanOn(2);
  // Replaced only after the loan is stored, since saving needs the working connection.
  gCnnStr = QStringLiteral("host=/nonexistent dbname=none");
  prompts_->answerUnscriptedWith(basekit::AnswerOk);
  EXPECT_EQ(frmPartyLoanList().GetPartyLoanSno(party_, day(2024, 4, 30), 0), 0);
  EXPECT_FALSE(prompts_->shown().empty());
}

}  // namespace
