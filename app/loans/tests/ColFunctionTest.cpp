// The loan helpers on a company database: a new branch's series, ledger balances by book and
// opening loan vouchers.
#include <functional>
#include <QApplication>
#include <QDate>
#include "TransactionScope.h"
#include "basekit_error.h"
#include "clsBranch.h"
#include "clsGenCompany.h"
#include "clsLedger.h"
#include "globals.h"
#include "masters_fixture.h"
#include "modColFunction.h"

namespace {

using loanstest::MastersFixture;
using testsupport::PromptKind;

// Checks the loan helpers against rows in a real company database: the counting methods read what
// a branch was given, and saveBranch makes a branch for AddBranchVoucherSeries to complete. The
// balance and report tests post journals in both books and compare what the helpers answer with
// the posted sums.
class ColFunctionTest : public MastersFixture {
protected:
  int count(const QString& sql, int branch) {
    return database_.intValue(sql, {db::Value::integer(branch)});
  }
  // Series, loan series named "Main" and photo-folder rows of a branch.
  int seriesOf(int branch) { return count("SELECT count(*) FROM AccVchSeries_Table WHERE Branch_Sno = $1", branch); }
  int mainLoanSeriesOf(int branch) {
    // A complete branch counts 2: one "Main" series for type 12 and one for type 13.
    return count("SELECT count(*) FROM AccVchSeries_Table WHERE Branch_Sno = $1 AND Series_Name = 'Main' "
                 "AND VchType_Sno IN (12, 13)",
                 branch);
  }
  int photoRowsOf(int branch) {
    return count("SELECT count(*) FROM ColLoanBranchSetup WHERE Branch_Sno = $1", branch);
  }
  // Stores a branch with the least it needs: "Village" gets the code "Vil" and the keys "VIL" and
  // "VILLAGE". A failed save answers 0 and shows its error text; the voucher series are asked for
  // separately by the tests.
  int saveBranch(const QString& name) {
    clsBranch branch;
    branch.setBranchCode(name.left(3));
    branch.setBranchMCode(name.left(3).toUpper());
    branch.setBranchName(name);
    branch.setBranchMName(name.toUpper());
    branch.setBranchPrintName(name);
    branch.setBranchStatus(1);
    const int sno = branch.Save(gCnnStr, 0);
    EXPECT_NE(sno, 0) << branch.ErrorText().toStdString();
    return sno;
  }
};

}  // namespace

TEST_F(ColFunctionTest, PrintStylesAreStandardThenSmall) { EXPECT_EQ(PrintStyleList(), "Standard*Small"); }

TEST_F(ColFunctionTest, OnlyLoanPaymentAndReceiptVouchersOpenAScreen) {
  logIn(loanstest::MainBranch);
  // Counted before the calls and compared at the end, so a loan or receipt screen that stayed open
  // after finding no record would show.
  const int before = static_cast<int>(QApplication::topLevelWidgets().size());
  for (int type : {0, 8, 14}) {
    OpenLoanVoucher(5, type);
    EXPECT_TRUE(prompts_->shown().empty()) << "type " << type;
  }
  // Loan entry and receipt entry look their record up (there is none) and close.
  prompts_->expect(PromptKind::Message, "No Loan Found..", basekit::AnswerOk);
  OpenLoanVoucher(5, 12);
  prompts_->expect(PromptKind::Message, "No Receipt Found..", basekit::AnswerOk);
  OpenLoanVoucher(5, 13);
  flushClosedScreens();
  EXPECT_EQ(static_cast<int>(QApplication::topLevelWidgets().size()), before);
}

TEST_F(ColFunctionTest, NewBranchGetsItsSeriesAndPhotoFolderRow) {
  logIn(loanstest::MainBranch);
  // Town is the yardstick for the new branch: it has more than its two loan series, so comparing
  // totals also covers the general ones.
  EXPECT_GT(seriesOf(loanstest::TownBranch), 2);
  EXPECT_EQ(mainLoanSeriesOf(loanstest::TownBranch), 2);
  EXPECT_EQ(photoRowsOf(loanstest::TownBranch), 1);

  // The branch and its series are written in one transaction, and the counts are taken after its
  // commit.
  db::TransactionScope scope(gCnnStr);
  const int branch = saveBranch("Village");
  AddBranchVoucherSeries(gCnnStr, branch);
  ASSERT_TRUE(scope.commit());
  EXPECT_EQ(seriesOf(branch), seriesOf(loanstest::TownBranch));
  EXPECT_EQ(mainLoanSeriesOf(branch), 2);
  EXPECT_EQ(photoRowsOf(branch), 1);
}

TEST_F(ColFunctionTest, AFailedLoanSeriesLeavesTheBranchWithoutAnySeries) {
  logIn(loanstest::MainBranch);
  database_.exec(
      "CREATE FUNCTION refuse_loan_series() RETURNS trigger LANGUAGE plpgsql AS "
      "$$ BEGIN RAISE EXCEPTION 'loan series refused'; END $$;"
      "CREATE TRIGGER refuse_loan_series BEFORE INSERT ON AccVchSeries_Table FOR EACH ROW "
      "WHEN (NEW.VchType_Sno = 12) EXECUTE FUNCTION refuse_loan_series();");
  // Kept outside the block because the branch number is still needed once the transaction is over.
  int branch = 0;
  {
    // The block ends the transaction before the tables are counted, so the counts show what was
    // really kept.
    db::TransactionScope scope(gCnnStr);
    branch = saveBranch("Village");
    try {
      AddBranchVoucherSeries(gCnnStr, branch);
      ADD_FAILURE() << "the refused series did not throw";
    } catch (const basekit::Error& error) {
      EXPECT_TRUE(error.text().contains("loan series refused")) << error.what();
    }
    // The error was caught, but the transaction it broke cannot be committed any more. The branch
    // saved before the error goes with it.
    EXPECT_FALSE(scope.commit());
  }
  EXPECT_EQ(count("SELECT count(*) FROM GenBranch WHERE Branch_Sno = $1", branch), 0);
  EXPECT_EQ(seriesOf(branch), 0);
  EXPECT_EQ(photoRowsOf(branch), 0);
}

TEST_F(ColFunctionTest, LedgerBalanceIsTheEnginesBalanceInEachBook) {
  logIn(loanstest::MainBranch);
  const core::DayNumber day = core::toDayNumber(QDate(2024, 6, 10));
  postJournal(1, 2, day, core::Money::fromUnits(100), journalSeries(loanstest::MainBranch, false));
  postJournal(1, 2, day, core::Money::fromUnits(7), journalSeries(loanstest::MainBranch, true));
  // The journals debit ledger 2 with 100 in book 1 and 7 in book 2, and book 0 takes both, 107. A
  // debit balance is negative here.
  const struct {
    int book;
    core::Money expected;
  } cases[] = {{1, -core::Money::fromUnits(100)}, {2, -core::Money::fromUnits(7)}, {0, -core::Money::fromUnits(107)}};
  for (const auto& c : cases) {
    clsLedger engine;
    const core::Money fromEngine = engine.Balance(gCnnStr, 2, day, gCompany->YearFrom(), 0, c.book);
    EXPECT_EQ(GetLedgerBalance(2, day, day, 0, c.book), fromEngine) << "book " << c.book;
    EXPECT_EQ(fromEngine, c.expected) << "book " << c.book;
  }
}

TEST_F(ColFunctionTest, AFailingBalanceThrowsTheEnginesText) {
  logIn(loanstest::MainBranch);
  database_.exec("DROP FUNCTION Stp_AccLedgerBalance");
  try {
    GetLedgerBalance(2, core::toDayNumber(QDate(2024, 6, 10)), 0, 0, 1);
    ADD_FAILURE() << "no error";
  } catch (const basekit::Error& error) {
    // PostgreSQL folds unquoted names to lower case in its messages, so the name is compared
    // without regard to case.
    EXPECT_TRUE(error.text().contains("stp_accledgerbalance", Qt::CaseInsensitive)) << error.what();
  }
}

TEST_F(ColFunctionTest, FetchersReadTheBookViewInForceAtEachCall) {
  logIn(loanstest::MainBranch);
  const core::DayNumber day = core::toDayNumber(QDate(2024, 6, 10));
  postJournal(1, 2, day, core::Money::fromUnits(100), journalSeries(loanstest::MainBranch, false));
  postJournal(1, 2, day, core::Money::fromUnits(7), journalSeries(loanstest::MainBranch, true));
  // The book view is global, so it is put back after the loop for whatever runs next.
  const int viewBefore = gAccountsType;
  const struct {
    int book;
    core::Money cashIn;
  } cases[] = {{1, core::Money::fromUnits(100)}, {2, core::Money::fromUnits(7)}, {0, core::Money::fromUnits(107)}};
  for (const auto& c : cases) {
    // The fetchers take no book argument; they read this global when called, so changing it
    // between passes must change their sums.
    gAccountsType = c.book;
    // Takes over the recordset and adds up one field over its rows. A null or empty recordset
    // gives zero, which then fails the comparison instead of crashing.
    auto total = [](std::unique_ptr<db::Recordset> rows, const char* field) {
      core::Money sum;
      if (rows && rows->RecordCount() > 0)
        for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) sum += rows->Fields(field).toMoney();
      return sum;
    };
    // Starts at 1 so that the zero expected below proves the fetcher wrote it; nothing was posted
    // before the day.
    core::Money opening = core::Money::fromUnits(1);
    EXPECT_EQ(total(GetLedgerDailyData(false, 2, day, day, 0, 0, opening), "TrnDr"), c.cashIn) << c.book;
    EXPECT_EQ(opening, core::Money());
    // With true the number is a group's: group 22 contains ledger 2, so its sum is the same.
    EXPECT_EQ(total(GetLedgerDailyData(true, 22, day, day, 0, 0, opening), "TrnDr"), c.cashIn) << c.book;
    EXPECT_EQ(total(GetLedgerMonthlyData(false, 2, day, day, 0, 0, opening), "TrnDr"), c.cashIn) << c.book;
    EXPECT_EQ(total(GetLedgerVoucherData(false, 2, day, day, 0, 0, opening), "Debit"), c.cashIn) << c.book;
    auto trial = GetTrialBalanceData(22, day, day, 0, 0, false, 0);
    EXPECT_EQ(total(std::move(trial), "TrnDr"), c.cashIn) << c.book;
    auto sheet = GetBalanceSheetData(day, day, true, 0);
    ASSERT_TRUE(sheet);
    // Keeps the row of group 22 itself. A ledger may have the same number, and without IsGrp its
    // amount could be added in.
    sheet->setFilter("Sno = 22 And IsGrp = 1");
    EXPECT_EQ(total(std::move(sheet), "Amount"), c.cashIn) << c.book;
    EXPECT_TRUE(GetProfitLossData(day, day, false, 0));
  }
  gAccountsType = viewBefore;
}

TEST_F(ColFunctionTest, AFailingFetcherThrowsTheEnginesText) {
  logIn(loanstest::MainBranch);
  // All six fetchers rest on these two functions, and CASCADE also drops what depends on them.
  // Their names share the start "udf_accbalance", so one check fits whichever is missed first.
  database_.exec("DROP FUNCTION Udf_AccBalanceLines(integer, integer, integer, integer, integer) CASCADE");
  database_.exec("DROP FUNCTION Udf_AccBalanceSums(integer, integer, integer, integer, integer, integer[]) CASCADE");
  const core::DayNumber day = core::toDayNumber(QDate(2024, 6, 10));
  core::Money opening;
  const std::function<void()> calls[] = {
      [&] { GetLedgerVoucherData(false, 2, day, day, 0, 0, opening); },
      [&] { GetLedgerDailyData(true, 22, day, day, 0, 0, opening); },
      [&] { GetLedgerMonthlyData(false, 2, day, day, 0, 0, opening); },
      [&] { GetTrialBalanceData(1, day, day, 0, 0); },
      [&] { GetBalanceSheetData(day, day, true, 0); },
      [&] { GetProfitLossData(day, day, true, 0); },
  };
  // A try block for each call, so one fetcher that fails to throw is reported without keeping the
  // others from being tested.
  for (const auto& call : calls) {
    try {
      call();
      ADD_FAILURE() << "no error";
    } catch (const basekit::Error& error) {
      EXPECT_TRUE(error.text().contains("udf_accbalance", Qt::CaseInsensitive)) << error.what();
    }
  }
}
