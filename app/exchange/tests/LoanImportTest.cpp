/*
 * Copies a source company's pending loans into the open company, then reads the target's tables
 * back to see what arrived. A typical test stages parties, loans and receipts in the source, runs
 * the import and compares the outcome it returns with the stored rows, finding each copy by the
 * serial of its source loan. Two tests go in below CopyLoans, at readSourceLoans and StoreLoans,
 * to alter a row on its way. The last test uses no fixture, as it passes only database names.
 */
#include <gtest/gtest.h>
#include "basekit_error.h"
#include "clsColReport.h"
#include "clsLoanLedger.h"
#include "loan_import.h"
#include "loan_import_fixture.h"

namespace exchangetest {
namespace {

using exchange::LoanImport;
using exchange::LoanImportOutcome;
using loanstest::MainBranch;
using loanstest::TownBranch;

// First day of the target's books. A loan's state is taken as of the day before, 31 March 2024, so
// a receipt of 15 March counts as already received and one of 10 April does not.
const core::DayNumber BooksFrom = day(2024, 4, 1);

class LoanImportTest : public LoanImportFixture {
protected:
  // The importer is new for each run, so a second run can recognise earlier loans only by what is
  // stored. progress_ is cleared first, which makes its last entry belong to the latest run.
  LoanImportOutcome runImport(int branch = MainBranch) {
    LoanImport import(openingSeries(branch));
    progress_.clear();
    return import.CopyLoans(sourceCnn(), BooksFrom, [this](int done, int total) { progress_.push_back({done, total}); });
  }
  int storedLoans() { return targetCount(QStringLiteral("SELECT count(*) FROM ColLoanPayment")); }
  // The opening loan stored for a source serial: key, or 0.
  int openingLoan(const QString& serial) {
    // max() without GROUP BY returns one row even when no loan matches, and coalesce turns its
    // null into 0, so a missing copy reads as 0. With two copies the higher key wins; storedLoans
    // is what exposes the duplicate.
    return targetCount(QStringLiteral("SELECT coalesce(max(Loan_Sno), 0) FROM ColLoanPayment WHERE Loan_Serial = $1 "
                                      "AND Loan_EntryType = 2"),
                       {db::Value::text(serial)});
  }
  int partyOf(int loan) {
    return targetCount(QStringLiteral("SELECT Loan_PartySno FROM ColLoanPayment WHERE Loan_Sno = $1"),
                       {db::Value::integer(loan)});
  }
  int areaOf(int party) {
    return targetCount(QStringLiteral("SELECT Area_Sno FROM Vi_ColLoanPayment WHERE Party_Sno = $1 LIMIT 1"),
                       {db::Value::integer(party)});
  }

  std::vector<std::pair<int, int>> progress_;
};

TEST_F(LoanImportTest, PendingLoansBecomeOpeningLoansWithTheirPartiesAreasAndGroups) {
  // The open company already knows the area "Market" and the group "Weavers" by match name.
  const int market = target().addArea(MainBranch, QStringLiteral("market"), 1, 3);
  const int weavers = target().addGroup(QStringLiteral("WV"), QStringLiteral("WEAVERS"));
  const int lake = source().addArea(MainBranch, QStringLiteral("Lake Side"), 7, 5);
  const int potters = source().addGroup(QStringLiteral("PT"), QStringLiteral("Potters"));
  const int kumar = sourceParty(QStringLiteral("Kumar"));
  const int selvi = sourceParty(QStringLiteral("Selvi"), lake, potters);
  const int mani = sourceParty(QStringLiteral("Mani"));

  // 10000 lent, 4000 received by the day before the books start, 500 after it.
  const int first = sourceLoan(kumar, day(2024, 1, 10), 8000, 2000);
  // 3000 and 1000 fall before the cut-off and make up the 4000. The 500 of 10 April must stay out,
  // or 5500 instead of 6000 would be left to pay.
  sourceReceipt(first, 3000, day(2024, 3, 1));
  sourceReceipt(first, 1000, day(2024, 3, 15));
  sourceReceipt(first, 500, day(2024, 4, 10));
  const int second = sourceLoan(kumar, day(2024, 1, 20), 5000, 1000);
  const int lakeLoan = sourceLoan(selvi, day(2024, 2, 5), 3000, 600);

  // A daily loan of 2000 dues started in 2019 and never paid: far more than 1000 dues behind.
  clsLoanLedger overdue;
  // The first due on 2 January 2019 plus 1999 days gives 2000 daily dues, both ends counted, the
  // last on 23 June 2024, and 2000 dues of 10 make up the 20000. The loan is thus still running
  // when the books start.
  overdue.setSeriesSno(source().series(12, MainBranch));
  overdue.setLoanDate(day(2019, 1, 1));
  overdue.setEntryType(EntryTypeEnum::eCre);
  overdue.setLoanType(LoanTypeEnum::eDaily);
  overdue.setLoanAmt(money(20000));
  overdue.setTotalLoan(money(20000));
  overdue.setTotalDues(2000);
  overdue.setDueAmt(money(10));
  overdue.setDueStartsOn(day(2019, 1, 2));
  overdue.setDueMatureOn(day(2019, 1, 2) + 1999);
  overdue.setUserSno(1);
  overdue.setNetPayable(money(20000));
  overdue.PaidBy()->setLedSno(devtools::CashLedger);
  overdue.IntLedger()->setLedSno(devtools::InterestLedger);
  overdue.DocLedger()->setLedSno(devtools::DocChargeLedger);
  overdue.Party()->setSno(mani);
  overdue.Party()->Ledger()->setLedSno(source().partyLedger(mani));
  const int longOverdue = source().issueLoan(overdue);

  const LoanImportOutcome outcome = runImport();

  ASSERT_TRUE(outcome.committed) << outcome.error.toStdString();
  EXPECT_EQ(outcome.total, 4);
  EXPECT_EQ(outcome.saved, 4);
  EXPECT_EQ(outcome.alreadyImported, 0);
  EXPECT_EQ(progress_.back(), std::make_pair(4, 4));
  EXPECT_EQ(storedLoans(), 4);

  // The copy keeps the serial of its source loan. The tests look it up that way because the two
  // databases number their loans separately.
  const int copied = openingLoan(sourceSerial(first));
  ASSERT_NE(copied, 0);
  clsLoanLedger loan;
  loan.Load(cnn(), copied);
  EXPECT_EQ(loan.EntryType(), EntryTypeEnum::eOpn);
  EXPECT_EQ(loan.LoanDate(), day(2024, 1, 10));
  EXPECT_EQ(loan.TotalLoan(), money(10000));
  EXPECT_EQ(loan.RcvdAmt(), money(4000));
  // 10000 - 4000 - RcptAmt can be 6000 only if RcptAmt is 0: what the source had received goes
  // into RcvdAmt alone and is not counted a second time as receipts of the new books.
  EXPECT_EQ(loan.TotalLoan() - loan.RcvdAmt() - loan.RcptAmt(), money(6000));
  EXPECT_EQ(loan.SeriesSno(), openingSeries(MainBranch));
  EXPECT_EQ(loan.TotalDues(), 10);
  EXPECT_EQ(targetCount(QStringLiteral("SELECT Loan_BranchSno FROM ColLoanPayment WHERE Loan_Sno = $1"),
                        {db::Value::integer(copied)}),
            MainBranch);
  // The opening voucher debits the party with what is still payable.
  EXPECT_EQ(targetCount(QStringLiteral("SELECT sum(e.Debit)::integer FROM AccVoucher_Detail e JOIN ColLoanPayment l "
                                       "ON l.Loan_VchSno = e.Mas_Sno WHERE l.Loan_Sno = $1"),
                        {db::Value::integer(copied)}),
            6000);

  const int secondCopy = openingLoan(sourceSerial(second));
  ASSERT_NE(secondCopy, 0);
  EXPECT_EQ(partyOf(secondCopy), partyOf(copied)) << "one party for two loans";
  EXPECT_EQ(targetCount(QStringLiteral("SELECT count(*) FROM ColPartyMaster")), 3);
  EXPECT_EQ(areaOf(partyOf(copied)), market) << "the area is reused by its match name";
  EXPECT_EQ(targetCount(QStringLiteral("SELECT Party_GroupSno FROM ColPartyMaster WHERE Party_Sno = $1"),
                        {db::Value::integer(partyOf(copied))}),
            weavers);

  const int lakeCopy = openingLoan(sourceSerial(lakeLoan));
  ASSERT_NE(lakeCopy, 0);
  // The target had no Lake Side, so the key of the new area is reached through the copied party.
  // The query then checks that the area took over its 7 and 5 from the source along with its name.
  const int newArea = areaOf(partyOf(lakeCopy));
  EXPECT_EQ(targetCount(QStringLiteral("SELECT count(*) FROM AccArea_Master WHERE Area_Sno = $1 AND Area_Name = 'Lake Side' "
                                       "AND Area_Slno = 7 AND Coln_WDay = 5 AND Branch_Sno = $2"),
                        {db::Value::integer(newArea), db::Value::integer(MainBranch)}),
            1);
  EXPECT_EQ(targetCount(QStringLiteral("SELECT count(*) FROM ColGroupMaster g JOIN ColPartyMaster p ON "
                                       "p.Party_GroupSno = g.Group_Sno WHERE p.Party_Sno = $1 AND g.Group_Name = 'Potters'"),
                        {db::Value::integer(partyOf(lakeCopy))}),
            1);

  EXPECT_NE(openingLoan(sourceSerial(longOverdue)), 0) << "a loan 1500 dues behind is carried";
}

// Splits the import into its reading and storing halves, so that a row can be changed in between.
TEST_F(LoanImportTest, ARowWithNothingPayableIsCountedAndNotStored) {
  const int kumar = sourceParty(QStringLiteral("Kumar"));
  const int kept = sourceLoan(kumar, day(2024, 1, 10), 8000, 2000);
  const int settled = sourceLoan(kumar, day(2024, 1, 20), 5000, 1000);
  clsColReport report;
  auto rows = report.GetLoanPendingDetailsRs(sourceCnn(), BooksFrom - 1, 0, 0, 0, 0, 0, 0, 0, 100, 0, MainBranch);
  ASSERT_TRUE(rows) << report.SQLError().toStdString();
  std::vector<exchange::SourceLoan> loans = exchange::readSourceLoans(*rows);
  ASSERT_EQ(loans.size(), 2u);
  // Taken by reference, because the change must reach the vector that is stored. The settled loan
  // totals 5000 + 1000 = 6000, and raising received to 6000 leaves 0 payable.
  for (exchange::SourceLoan& loan : loans)
    if (loan.serial == sourceSerial(settled)) loan.received = loan.total;

  LoanImport import(openingSeries(MainBranch));
  const LoanImportOutcome outcome =
      import.StoreLoans(loans, [this](int done, int total) { progress_.push_back({done, total}); });

  ASSERT_TRUE(outcome.committed) << outcome.error.toStdString();
  // Only the first loan is stored, yet the run commits: a row with nothing payable is passed over
  // and not treated as an error.
  EXPECT_EQ(outcome.saved, 1);
  EXPECT_EQ(progress_.back(), std::make_pair(2, 2)) << "the settled row counts in the progress";
  EXPECT_NE(openingLoan(sourceSerial(kept)), 0);
  EXPECT_EQ(openingLoan(sourceSerial(settled)), 0);
}

TEST_F(LoanImportTest, ASourceRowThatDoesNotFitStopsTheReadingNamingItsSerial) {
  const int kumar = sourceParty(QStringLiteral("Kumar"));
  const int loan = sourceLoan(kumar, day(2024, 1, 10), 8000, 2000);
  clsColReport report;
  auto rows = report.GetLoanPendingDetailsRs(sourceCnn(), BooksFrom - 1, 0, 0, 0, 0, 0, 0, 0, 100, 0, MainBranch);
  ASSERT_TRUE(rows) << report.SQLError().toStdString();
  rows->MoveFirst();
  // The value is overwritten in the fetched row, after the query, so the refusal must come from
  // readSourceLoans, which throws with the serial at the start of its text.
  rows->setValue(QStringLiteral("Loan_TotDues"), 40000);  // more dues than a loan holds

  try {
    exchange::readSourceLoans(*rows);
    ADD_FAILURE() << "the row was taken";
  } catch (const basekit::Error& error) {
    EXPECT_TRUE(error.text().startsWith(QStringLiteral("Loan Serial : ") + sourceSerial(loan))) << error.text().toStdString();
  }
}

// The two copies of the first run are recognised on the second. That is a success and not a
// refusal: committed stays true with saved 0, and the party is not created again either.
TEST_F(LoanImportTest, SecondRunStoresNothingAndReportsEveryLoanAsAlreadyImported) {
  const int kumar = sourceParty(QStringLiteral("Kumar"));
  sourceLoan(kumar, day(2024, 1, 10), 8000, 2000);
  sourceLoan(kumar, day(2024, 1, 20), 5000, 1000);
  ASSERT_TRUE(runImport().committed);
  ASSERT_EQ(storedLoans(), 2);

  const LoanImportOutcome again = runImport();

  ASSERT_TRUE(again.committed) << again.error.toStdString();
  EXPECT_EQ(again.saved, 0);
  EXPECT_EQ(again.alreadyImported, 2);
  EXPECT_EQ(storedLoans(), 2);
  EXPECT_EQ(targetCount(QStringLiteral("SELECT count(*) FROM ColPartyMaster")), 1);
}

// Kumar's loan could be stored on its own, so the zero counts below show that one refused party
// undoes the whole run.
TEST_F(LoanImportTest, ARefusedPartySaveStoresNothingAtAllAndNamesTheSourceLoan) {
  // The open company has a ledger of that name that is no party: the party's ledger is refused.
  target().addAgent(MainBranch, QStringLiteral("Ravi Agent"));
  const int lake = source().addArea(MainBranch, QStringLiteral("Lake Side"), 9, 5);
  const int kumar = sourceParty(QStringLiteral("Kumar"));
  const int ravi = sourceParty(QStringLiteral("Ravi Agent"), lake);
  sourceLoan(kumar, day(2024, 1, 10), 8000, 2000);
  const int refused = sourceLoan(ravi, day(2024, 1, 11), 3000, 600);

  const LoanImportOutcome outcome = runImport();

  EXPECT_FALSE(outcome.committed);
  EXPECT_EQ(outcome.saved, 0);
  EXPECT_TRUE(outcome.error.contains(QStringLiteral("Loan Serial : ") + sourceSerial(refused))) << outcome.error.toStdString();
  EXPECT_TRUE(outcome.error.contains(QStringLiteral("Ledger Name Already Exists.."))) << outcome.error.toStdString();
  EXPECT_EQ(storedLoans(), 0);
  EXPECT_EQ(targetCount(QStringLiteral("SELECT count(*) FROM ColPartyMaster")), 0);
  // The areas and the group that the two loans bring along must be gone too. Area_mName holds the
  // match name, in capitals without blanks, so Lake Side is sought as LAKESIDE.
  EXPECT_EQ(targetCount(QStringLiteral("SELECT count(*) FROM AccArea_Master WHERE Area_mName IN ('MARKET', 'LAKESIDE')")), 0);
  EXPECT_EQ(targetCount(QStringLiteral("SELECT count(*) FROM ColGroupMaster WHERE Group_Name = 'Weavers'")), 0);
}

// The source holds one loan in each of two branches. The town branch is logged in before the run
// and its opening series is passed, so only Devi's loan may be picked up.
TEST_F(LoanImportTest, TheCurrentBranchsLoansAreCarriedIntoTheCurrentBranch) {
  const int townArea = source().addArea(TownBranch, QStringLiteral("Town Market"), 1, 2);
  const int kumar = sourceParty(QStringLiteral("Kumar"));
  const int devi = sourceParty(QStringLiteral("Devi"), townArea, 0, TownBranch);
  sourceLoan(kumar, day(2024, 1, 10), 8000, 2000);
  const int townLoan = sourceLoan(devi, day(2024, 1, 12), 4000, 800, TownBranch);
  logIn(TownBranch);

  const LoanImportOutcome outcome = runImport(TownBranch);

  ASSERT_TRUE(outcome.committed) << outcome.error.toStdString();
  // Kumar's loan is missing from the total as well; it is not merely skipped when storing.
  EXPECT_EQ(outcome.total, 1);
  EXPECT_EQ(storedLoans(), 1);
  const int copied = openingLoan(sourceSerial(townLoan));
  ASSERT_NE(copied, 0);
  EXPECT_EQ(targetCount(QStringLiteral("SELECT Loan_BranchSno FROM ColLoanPayment WHERE Loan_Sno = $1"),
                        {db::Value::integer(copied)}),
            TownBranch);
  const auto partiesNamed = [this](const char* name) {
    return targetCount(QStringLiteral("SELECT count(*) FROM ColPartyMaster p JOIN AccLedger_Master l ON "
                                      "l.Led_Sno = p.Party_LedSno WHERE l.Led_Name = $1 AND p.Party_BranchSno = $2"),
                       {db::Value::text(QString::fromLatin1(name)), db::Value::integer(TownBranch)});
  };
  EXPECT_EQ(partiesNamed("Devi"), 1);
  EXPECT_EQ(partiesNamed("Kumar"), 0) << "a loan of another branch of the source was carried";
  EXPECT_EQ(targetCount(QStringLiteral("SELECT Loan_PartySno FROM ColLoanPayment WHERE Loan_Sno = $1"),
                        {db::Value::integer(copied)}),
            targetCount(QStringLiteral("SELECT p.Party_Sno FROM ColPartyMaster p JOIN AccLedger_Master l ON "
                                       "l.Led_Sno = p.Party_LedSno WHERE l.Led_Name = 'Devi'")));
}

// No progress callback is passed, as it is optional. A source that cannot be opened comes back as
// an outcome with an error text, not as an exception.
TEST_F(LoanImportTest, ASourceThatCannotBeReadStoresNothing) {
  LoanImport import(openingSeries(MainBranch));
  const LoanImportOutcome outcome =
      import.CopyLoans(testsupport::serverConnectionString(QStringLiteral("col_19_404")), BooksFrom);
  EXPECT_FALSE(outcome.committed);
  EXPECT_FALSE(outcome.error.isEmpty());
  EXPECT_EQ(storedLoans(), 0);
}

// Each case pairs a source name with the start of the refusal expected while Col_24_002 is open.
// The open company is refused in three spellings, the last number may have four digits
// (col_23_1005) but not one (Col_24_3), and a valid name followed by more text fails as a whole.
TEST(LoanImportSourceTest, OnlyAnotherCompanysDatabaseByTheNamingRuleIsAccepted) {
  struct Case {
    const char* source;
    const char* refusal;  // start of the text; null when accepted
  } const cases[] = {
      {"Col_23_001", nullptr},
      {"col_23_1005", nullptr},
      {"Col_24_002", "Can't import loans"},
      {"COL_24_002", "Can't import loans"},
      {"col_24_002", "Can't import loans"},
      {"", "Select the Company"},
      {"Col_24_3", "Invalid Company Database"},
      {"Col_23_001; DROP DATABASE x", "Invalid Company Database"},
      {"postgres", "Invalid Company Database"},
  };
  for (const Case& c : cases) {
    const QString refusal =
        exchange::loanImportSourceRefusal(QString::fromLatin1(c.source), QStringLiteral("Col_24_002"));
    if (c.refusal)
      EXPECT_TRUE(refusal.startsWith(QLatin1String(c.refusal))) << c.source << ": " << refusal.toStdString();
    else
      EXPECT_TRUE(refusal.isEmpty()) << c.source << ": " << refusal.toStdString();
  }
}

}  // namespace
}  // namespace exchangetest
