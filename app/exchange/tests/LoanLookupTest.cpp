// The look-up of many loans in one call: by serial or by loan key, within the branch, with the
// figures a receipt import needs and shared serials never guessed.
#include <gtest/gtest.h>
#include <map>
#include "clsLoanLedger.h"
#include "exchange_fixture.h"

namespace {

using collection::LoanLookup;
using collection::LookUpBy;

class LoanLookupTest : public exchangetest::ExchangeFixture {
protected:
  // Turns the answers into a map keyed by the text that was asked for. A failed query is recorded
  // with EXPECT, since ASSERT cannot be used in a function that returns a value, and the caller
  // then gets an empty map.
  std::map<QString, LoanLookup> lookUp(const QStringList& keys, LookUpBy by, int branch = loanstest::MainBranch) {
    clsLoanLedger ledger;
    const auto answers = ledger.LookUpLoans(cnn(), keys, by, branch);
    EXPECT_TRUE(answers.has_value()) << ledger.SQLError().toStdString();
    std::map<QString, LoanLookup> byKey;
    if (answers)
      for (const LoanLookup& answer : *answers) byKey[answer.key] = answer;
    return byKey;
  }
};

TEST_F(LoanLookupTest, SerialsAnswerFiguresAndPartyOncePerKey) {
  const int loan = loanOf(units(1000));
  receive(loan, units(300), day(2024, 4, 20));
  const QString serial = serialOf(loan);
  // Four keys go in and three are distinct, as the serial is given twice. The unknown and the
  // blank one are answered too, with matches 0, instead of being left out.
  auto answers = lookUp({serial, serial, QStringLiteral("NOPE"), QStringLiteral("")}, LookUpBy::Serial);
  ASSERT_EQ(answers.size(), 3U) << "one answer per distinct key";
  const LoanLookup& found = answers[serial];
  EXPECT_TRUE(found.found());
  EXPECT_EQ(found.loanSno, loan);
  EXPECT_EQ(found.serial, serial);
  EXPECT_EQ(found.partyName, "Borrower 1");
  EXPECT_EQ(found.partyLedSno, book().partyLedger(count(QStringLiteral("SELECT Loan_PartySno FROM ColLoanPayment WHERE Loan_Sno = $1"),
                                                         {db::Value::integer(loan)})));
  EXPECT_EQ(found.total, units(1000));
  EXPECT_EQ(found.rcptAmt, units(300));
  EXPECT_EQ(found.balance(), units(700));
  for (const char* missing : {"NOPE", ""}) {
    SCOPED_TRACE(missing);
    EXPECT_EQ(answers[QString::fromLatin1(missing)].matches, 0);
    EXPECT_EQ(answers[QString::fromLatin1(missing)].loanSno, 0);
  }
}

// matches tells the two failures apart: 2 for a shared serial, 0 for an unknown one. loanSno is 0
// in both, so a caller who needs the reason must look at matches.
TEST_F(LoanLookupTest, SerialSharedByTwoLoansOfTheBranchIsNeverGuessed) {
  const int fresh = loanOf(units(900));
  const int opening = openingLoanOf(units(800), serialOf(fresh));
  ASSERT_EQ(serialOf(opening), serialOf(fresh));
  const auto answers = lookUp({serialOf(fresh)}, LookUpBy::Serial);
  const LoanLookup& shared = answers.at(serialOf(fresh));
  EXPECT_EQ(shared.matches, 2);
  EXPECT_EQ(shared.loanSno, 0);
  EXPECT_FALSE(shared.found());
}

TEST_F(LoanLookupTest, LoanKeysOfTheBranchOnly) {
  const int loan = loanOf(units(500));
  const QString key = QString::number(loan);
  // Each answer comes back under the text as it was given, blanks included. 99999999999 is above
  // 2147483647, the largest 32-bit int, and must yield no loan, not a truncated key.
  const auto answers = lookUp({key, QStringLiteral(" %1 ").arg(loan), QStringLiteral("x1"), QStringLiteral("99999999999"),
                               QStringLiteral("")},
                              LookUpBy::LoanKey);
  EXPECT_EQ(answers.at(key).loanSno, loan);
  EXPECT_EQ(answers.at(QStringLiteral(" %1 ").arg(loan)).loanSno, loan) << "blanks around a key are read past";
  for (const char* bad : {"x1", "99999999999", ""}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(answers.at(QString::fromLatin1(bad)).loanSno, 0);
  }
  EXPECT_EQ(lookUp({key}, LookUpBy::LoanKey, loanstest::TownBranch).at(key).loanSno, 0) << "another branch's loan";
  EXPECT_EQ(lookUp({serialOf(loan)}, LookUpBy::Serial, loanstest::TownBranch).at(serialOf(loan)).loanSno, 0);
}

TEST_F(LoanLookupTest, NoKeysAskNothing) {
  clsLoanLedger ledger;
  // The connection string leads to no server, so a value can come back only if the empty list is
  // answered without connecting.
  const auto answers = ledger.LookUpLoans(QStringLiteral("host=/nonexistent dbname=none"), {}, LookUpBy::Serial, 1);
  ASSERT_TRUE(answers.has_value());
  EXPECT_TRUE(answers->empty());
}

}  // namespace
