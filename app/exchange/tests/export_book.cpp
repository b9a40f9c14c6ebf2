/*
 * Builds a small book in which many rows carry a value that is awkward to export: markup in names,
 * a null phone, a zero due amount, another branch's data. Areas come first, then parties, then
 * loans and receipts, since each step needs keys returned by the one before.
 */
#include "export_book.h"

namespace exchangetest {

using core::Money;

void ExportBook::SetUp() {
  LoanIssueFixture::SetUp();
  hill_ = book().addArea(loanstest::MainBranch, QStringLiteral("Hill & \"Top\" <Co's>"), 2, 0);
  riverside_ = book().addArea(loanstest::TownBranch, QStringLiteral("Riverside"), 1, 3);
  arun_ = addBorrower(QStringLiteral("P02"), QStringLiteral("Arun"));
  chitra_ = addBorrower(QStringLiteral("P03"), QStringLiteral("Chitra"));
  bala_ = book().addParty(loanstest::MainBranch, QStringLiteral("P01"), QStringLiteral("Bala & Sons <Ltd>"),
                          QStringLiteral("Hill Road"), hill_, group_);
  dinesh_ = book().addParty(loanstest::TownBranch, QStringLiteral("T01"), QStringLiteral("Dinesh"),
                            QStringLiteral("Ghat Road"), riverside_, group_);
  // Arun gets 2 and the others 1, so sorting by index puts Chitra before Arun although she was
  // added later.
  sql(QStringLiteral("UPDATE ColPartyMaster SET Party_IndexPos = CASE Party_Sno WHEN %1 THEN 2 ELSE 1 END")
          .arg(arun_));
  // An office phone as an older database may hold it: null.
  sql(QStringLiteral("ALTER TABLE AccLedger_Address ALTER COLUMN Ph_Off DROP NOT NULL"));
  // This works only after NOT NULL is dropped above. The address is found by the party's ledger
  // key, not by the party key.
  sql(QStringLiteral("UPDATE AccLedger_Address SET Ph_Off = CASE WHEN Led_Sno = %1 THEN NULL ELSE '98450 12345' END")
          .arg(book().partyLedger(chitra_)));

  weekly_ = saveLoan({.partySno = arun_, .loanType = 2});
  receive(weekly_, Money::fromUnits(2400), day(2024, 4, 23));
  // Together with the 2400 before it this makes 3600, three of the ten dues of 1200.
  receive(weekly_, Money::fromUnits(1200), day(2024, 4, 30));
  closed_ = saveLoan({.partySno = arun_, .loanType = 1, .date = day(2024, 4, 12)});
  // One receipt of the full 12000 closes the loan.
  receive(closed_, Money::fromUnits(12000), day(2024, 4, 20));
  monthly_ = saveLoan({.partySno = bala_, .loanType = 3, .date = day(2024, 5, 1)});
  receive(monthly_, Money::fromUnits(3600), day(2024, 5, 15));
  biweekly_ = saveLoan({.partySno = chitra_, .loanType = 4, .date = day(2024, 5, 20)});
  sql(QStringLiteral("UPDATE ColLoanPayment SET Loan_DueAmt = 0, Loan_Serial = 'B&7' WHERE Loan_Sno = %1").arg(biweekly_));
  town_ = book().issueLoan(
      {.partySno = dinesh_, .date = day(2024, 4, 15), .agentSno = agent_, .branch = loanstest::TownBranch});
  // Login comes last, so the test starts in Main with Town's records present but outside its
  // branch.
  logIn(loanstest::MainBranch);
}

}  // namespace exchangetest
