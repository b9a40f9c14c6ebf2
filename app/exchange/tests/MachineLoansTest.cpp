// Loans made on the machine: how their letters and day names read, the checks each must pass,
// and the loans stored with their vouchers, a failing one asked about first.
#include <gtest/gtest.h>
#include <QDate>
#include "clsGenCompany.h"
#include "clsLoanLedger.h"
#include "clsMain.h"
#include "company_book.h"
#include "handheld_fixture.h"
#include "TransactionScope.h"
#include "machine_loans.h"
#include "shell/globals.h"

namespace handheldtest {
namespace {

using exchange::MachineLoanImport;
using testsupport::PromptKind;

TEST(MachineLoanType, WeeklyMonthlyAndBiWeeklyLettersAndEverythingElseDaily) {
  // Blanks round the letters are dropped, so " BW " gives 4, but case counts: "w" is daily, not
  // weekly. "B" alone is daily too, as bi-weekly needs both letters.
  const std::pair<const char*, int> cases[] = {{"W", 2}, {"M", 3}, {"BW", 4}, {" BW ", 4}, {"D", 1},
                                               {"B", 1}, {"X", 1}, {"", 1},   {"w", 1}};
  for (const auto& [letter, type] : cases) EXPECT_EQ(exchange::machineLoanType(letter), type) << letter;
}

TEST(MachineColnDay, DayNamesMatchByTheirKeyAndAnythingElseIsNone) {
  // Days run from Sunday as 1 to Saturday as 7. Case and outer blanks don't matter, but the whole
  // name is needed: "Tue" gives 0, the same as an empty name.
  const std::pair<const char*, int> cases[] = {{"Sunday", 1},  {"TUESDAY", 3}, {"saturday  ", 7},
                                               {" Friday", 6}, {"Tue", 0},     {"", 0}};
  for (const auto& [name, day] : cases) EXPECT_EQ(exchange::machineColnDay(name), day) << name;
}

TEST(MachineLoanCheck, NamesTheFirstCheckTheLoanFails) {
  // Both ends belong to the period: the cases pass on 01/04/2024 and 31/03/2025 and fail one day
  // outside either.
  const core::DayNumber from = core::toDayNumber(QDate(2024, 4, 1));
  const core::DayNumber to = core::toDayNumber(QDate(2025, 3, 31));
  struct Case {
    const char* what;
    bool partyFound;
    const char* amount;
    const char* due;
    int dues;
    QDate date;
    const char* check;
  } cases[] = {
      {"passes", true, "1000", "100", 10, QDate(2024, 4, 1), ""},
      {"last day", true, "1000", "100", 10, QDate(2025, 3, 31), ""},
      {"no party", false, "1000", "100", 10, QDate(2024, 5, 1), "Invalid Party.."},
      {"no amount", true, "0", "100", 10, QDate(2024, 5, 1), "Invalid Amount.."},
      {"no due amount", true, "1000", "0", 10, QDate(2024, 5, 1), "Invalid Amount.."},
      {"no dues", true, "1000", "100", 0, QDate(2024, 5, 1), "Invalid Dues.."},
      {"before the period", true, "1000", "100", 10, QDate(2024, 3, 31), "Date out of Period.."},
      {"after the period", true, "1000", "100", 10, QDate(2025, 4, 1), "Date out of Period.."},
  };
  // Each failing row spoils just one value of the passing row's, so the message can come only from
  // that check. An empty text means the loan passed.
  for (const Case& c : cases) {
    handlink::clsLoanPayment loan;
    loan.setLoan_Amount(*core::Money::parse(c.amount));
    loan.setDueAmount(*core::Money::parse(c.due));
    loan.setTotDue(c.dues);
    // The loan carries a time as well as a date. At 10:30 on the last day it must still pass, so
    // the time may not push it beyond the period.
    loan.setDateAndTime(basekit::dateValue(c.date, QTime(10, 30)));
    EXPECT_EQ(exchange::machineLoanCheck(loan, c.partyFound, from, to), c.check) << c.what;
  }
}

class MachineLoanImportTest : public HandheldFixture {
 protected:
  // Stands in for the screen's question about the number series. An answer lets prepare() go on,
  // while std::nullopt means the user cancelled, as the last test does. The callback holds `this`,
  // so it must not outlive the fixture.
  exchange::LoanSeriesAsk series() {
    return [this](core::DayNumber, const QString&) -> std::optional<exchange::LoanSeries> {
      return exchange::LoanSeries{book().series(12, loanstest::MainBranch), QString(), devtools::CashLedger};
    };
  }
  // Prepares and stores in one transaction, as the screen does.
  MachineLoanImport::Outcome importAndStore(MachineLoanImport& import) {
    // prepare() does the checks and asks its questions before the transaction is opened, so no
    // transaction waits on an open box. An abandoned import returns here and stores nothing.
    const auto outcome = import.prepare(*link, series());
    if (outcome != MachineLoanImport::Outcome::Ready) return outcome;
    db::TransactionScope scope(cnn());
    QString refusal;
    // gtest's ASSERT macros return without a value, so they can't be used in a method that returns
    // an Outcome.
    EXPECT_TRUE(import.store(refusal)) << refusal.toStdString();
    EXPECT_TRUE(scope.commit());
    return outcome;
  }
  // Counts by the loan date the staged loans are expected to carry, 15/05/2024. A loan stored
  // under another date would not be counted and would fail the test.
  int machineLoansStored() {
    return count(QStringLiteral("SELECT count(*) FROM ColLoanPayment WHERE Loan_Date = $1"),
                 {db::Value::integer(core::toDayNumber(QDate(2024, 5, 15)))});
  }
};

TEST_F(MachineLoanImportTest, AMachineLoanBecomesANewLoanWithItsSchedule) {
  const int party = addBorrower("P9", "Chitra");
  MachineLoan loan;
  loan.party = QString::number(party);
  stageMachineLoan(loan);
  MachineLoanImport import;
  ASSERT_EQ(importAndStore(import), MachineLoanImport::Outcome::Ready);
  ASSERT_EQ(machineLoansStored(), 1);
  // The count helper simply reads one whole number. The check above has made sure that a single
  // loan has this date, so the key read is that loan's.
  const int sno = count(QStringLiteral("SELECT Loan_Sno FROM ColLoanPayment WHERE Loan_Date = $1"),
                        {db::Value::integer(core::toDayNumber(QDate(2024, 5, 15)))});
  clsLoanLedger stored;
  stored.Load(cnn(), sno);
  EXPECT_EQ(stored.Party()->Sno(), party);
  EXPECT_EQ(stored.LoanType(), LoanTypeEnum::eWeekly);
  // 3 is Tuesday in the numbering of machineColnDay, which is why the due dates below fall on
  // Tuesdays.
  EXPECT_EQ(stored.ColnDay(), 3);
  EXPECT_EQ(stored.TotalLoan(), *core::Money::parse("12000"));
  EXPECT_EQ(stored.DocCharge(), *core::Money::parse("100"));
  EXPECT_EQ(stored.TotalDues(), 10);
  // Dues not in advance: the first is due 1 on the Tuesdays after the loan date (due 0 is the
  // 21st), the last nine weeks later.
  EXPECT_EQ(stored.DueStartsOn(), core::toDayNumber(QDate(2024, 5, 28)));
  EXPECT_EQ(stored.DueMatureOn(), core::toDayNumber(QDate(2024, 7, 30)));

  import.afterCommit();
  // importAndStore() leaves afterCommit() to its caller. The last entry date is company state held
  // in memory, which a rollback would not restore, so it is moved on after the commit.
  EXPECT_EQ(gCompany->lEntry(), core::toDayNumber(QDate(2024, 5, 15)));
}

TEST_F(MachineLoanImportTest, ALoanOfAnUnknownPartyIsAskedAboutAndIgnorePassesItOverLogged) {
  const int party = addBorrower("P9", "Chitra");
  MachineLoan unknown;
  unknown.loanNo = "N1";
  unknown.party = "99999";
  stageMachineLoan(unknown);
  MachineLoan good;
  good.loanNo = "N2";
  good.party = QString::number(party);
  stageMachineLoan(good);
  // The answer has to be lined up before prepare() runs, because the box opens inside it.
  prompts_->expect(PromptKind::Box, "Loan No: N1", basekit::AnswerIgnore);
  MachineLoanImport import;
  ASSERT_EQ(importAndStore(import), MachineLoanImport::Outcome::Ready);
  EXPECT_EQ(prompts_->shown().front().title, "Invalid Party..");
  // Ignore drops only the loan asked about: N1 is counted as passed over, the outcome stays Ready
  // and N2 is stored.
  EXPECT_EQ(import.passedOver(), 1);
  EXPECT_EQ(machineLoansStored(), 1);
  EXPECT_TRUE(errorText().contains("Loan No: N1")) << errorText().toStdString();
  EXPECT_TRUE(errorText().contains("Party: 99999")) << errorText().toStdString();
}

TEST_F(MachineLoanImportTest, AbortAbandonsAndRetryChecksTheLoanAgain) {
  MachineLoan loan;
  // Relies on party keys being given out in sequence: no party has this key yet, and the next
  // addBorrower() call will create it.
  loan.party = QString::number(addBorrower("P9", "Chitra") + 1);  // the next party entered
  stageMachineLoan(loan);
  prompts_->expect(PromptKind::Box, "Loan No: N1", basekit::AnswerAbort);
  MachineLoanImport abandoned;
  EXPECT_EQ(abandoned.prepare(*link, series()), MachineLoanImport::Outcome::Abandoned);
  EXPECT_EQ(abandoned.prepared(), 0);

  // Retry after the party was entered finds it.
  MachineLoanImport import;
  MachineLoanImport::Outcome outcome{};
  const QStringList titles =
      retryingAfter([this] { addBorrower("P10", "Devi"); }, [&] { outcome = import.prepare(*link, series()); });
  EXPECT_EQ(outcome, MachineLoanImport::Outcome::Ready);
  EXPECT_EQ(import.prepared(), 1);
  // A single title shows that the box came once: after Retry the check found party P10 and did not
  // ask again.
  EXPECT_EQ(titles, QStringList{"Invalid Party.."});
}

TEST_F(MachineLoanImportTest, ACancelledSeriesNumberAbandonsTheImport) {
  MachineLoan loan;
  loan.party = QString::number(addBorrower("P9", "Chitra"));
  stageMachineLoan(loan);
  MachineLoanImport import;
  // The party is valid, so only the missing series can stop this loan. It ends the import with the
  // same outcome as Abort.
  EXPECT_EQ(import.prepare(*link, [](core::DayNumber, const QString&) { return std::nullopt; }),
            MachineLoanImport::Outcome::Abandoned);
}

}  // namespace
}  // namespace handheldtest
