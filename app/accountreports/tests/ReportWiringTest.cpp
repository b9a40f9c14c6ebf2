// The account reports reached from the menu, from the record-choice prompt's kinds 2, 4 and 5
// and from the bank reconciliation statement's opener.
#include "Sel.h"
#include "Txt.h"
#include "books_fixture.h"
#include "clsGenCompany.h"
#include "command_dispatcher.h"
#include "frmAccDayBook.h"
#include "frmAlter.h"
#include "frmLedgerVoucher.h"
#include "frmOutStandingGroup.h"
#include "frmOutStandingLedger.h"
#include "globals.h"
#include "key_driver.h"
#include "later_screens.h"
#include "screen_host.h"

using namespace accountreports;
using testsupport::typeKeys;

namespace {

// Opens the reports the way the rest of the program does, by menu command, through the record
// prompt or by the OpenLedgerVoucher call, and checks which window appears and with which ledger,
// group and dates. choose() clears any earlier prompt, runs the command and types the name; the
// test then looks up the resulting window by its type.
class ReportWiring : public accountbookstest::BooksFixture {
protected:
  // Picks the name from the prompt of the menu command, as a person types it.
  void choose(const char* command, const QString& name) {
    // A prompt left from an earlier choice would spoil the count of one below, and closing alone
    // is not enough: closed screens have to be flushed before the command runs.
    closeScreenNamed(QStringLiteral("frmAlter"));
    flushClosedScreens();
    commandRows().at(QString::fromLatin1(command))();
    QCoreApplication::processEvents();
    // A failing ASSERT leaves choose() but not the test that called it, so the tests check for
    // their report window themselves.
    ASSERT_EQ(shown<frmAlter>().size(), 1u);
    typeKeys(QStringLiteral("{Down}") + name + QStringLiteral("{Enter}"));
  }
};

}  // namespace

TEST_F(ReportWiring, TheDayBookCommandShowsTheOneSharedWindow) {
  commandRows().at(QStringLiteral("mRep_Daybook"))();
  commandRows().at(QStringLiteral("mRep_Daybook"))();
  QCoreApplication::processEvents();
  EXPECT_EQ(shown<frmAccDayBook>().size(), 1u);
}

TEST_F(ReportWiring, TheLedgerPromptOpensTheVoucherListOnTheAccountBookPeriod) {
  choose("mRep_Accbook_Ledger", QStringLiteral("Customer A"));
  ASSERT_EQ(shown<frmLedgerVoucher>().size(), 1u);
  frmLedgerVoucher& list = *shown<frmLedgerVoucher>().front();
  EXPECT_EQ(list.LedSno(), keys().book.customer);
  EXPECT_EQ(list.LedName(), QStringLiteral("Customer A"));
  // Its first voucher is the sale of 14 April 2023.
  EXPECT_EQ(list.FromDt(), day(2023, 4, 1));
  EXPECT_EQ(list.ToDt(), day(2025, 3, 31));
  typeKeys(QStringLiteral("{Enter}"));  // once too often: in the list, on its closing line
  EXPECT_EQ(shown<frmLedgerVoucher>().size(), 1u);
}

TEST_F(ReportWiring, TheOutstandingPromptsOpenTheLedgersBillsAndTheGroup) {
  choose("mRep_OutStand_Ledger", QStringLiteral("Supplier B"));
  ASSERT_EQ(shown<frmOutStandingLedger>().size(), 1u);
  frmOutStandingLedger& bills = *shown<frmOutStandingLedger>().front();
  EXPECT_EQ(bills.LedSno(), keys().book.supplier);
  EXPECT_EQ(bills.OutStandingType(), 0);
  // A single ledger's bills carry 0 here.
  EXPECT_EQ(bills.AdjNature(), 0);
  choose("mRep_OutStand_Group", QStringLiteral("Trade Debtors"));
  ASSERT_EQ(shown<frmOutStandingGroup>().size(), 1u);
  frmOutStandingGroup& group = *shown<frmOutStandingGroup>().front();
  EXPECT_EQ(group.GrpSno(), keys().book.tradeDebtors);
  EXPECT_EQ(group.GroupName(), QStringLiteral("Trade Debtors"));
}

TEST_F(ReportWiring, TheBankStatementsOpenerGivesANewVoucherListForThePeriod) {
  OpenLedgerVoucher(keys().book.bank, QStringLiteral("City Bank"), day(2024, 4, 1), day(2024, 4, 30));
  OpenLedgerVoucher(keys().book.bank, QStringLiteral("City Bank"), day(2024, 5, 1), day(2024, 5, 31));
  QCoreApplication::processEvents();
  // Unlike the day book, which reuses its window, each call gives a window of its own, even for
  // the same ledger.
  ASSERT_EQ(shown<frmLedgerVoucher>().size(), 2u);
  for (frmLedgerVoucher* list : shown<frmLedgerVoucher>()) {
    EXPECT_EQ(list->LedSno(), keys().book.bank);
    EXPECT_EQ(list->lbTitle().text(), QStringLiteral("   Ledger Vouchers  ( City Bank )"));
  }
}
