// The ledger list: its rows by book view, deleting, opening and printing.
#include <QApplication>
#include <QDate>
#include <QLabel>
#include "CmdButton.h"
#include "Msf.h"
#include "Recordset.h"
#include "Txt.h"
#include "accounts_fixture.h"
#include "clsGenCompany.h"
#include "clsLedger.h"
#include "frmAccLedger_Cre.h"
#include "frmAccLedger_Dis.h"
#include "globals.h"
#include "key_driver.h"
#include "later_screens.h"
#include "ledger_list_rows.h"
#include "screen_host.h"

namespace {

using core::Money;
using testsupport::PromptKind;
using testsupport::typeKeys;

// The tests store ledgers directly through clsLedger and find them again by number with rowOf, so
// no expectation depends on where the grid happens to place a ledger.
class LedgerList : public accountstest::AccountsFixture {
protected:
  // ASSERT_TRUE can only be used in functions returning void, so a list that did not open is
  // recorded with EXPECT_TRUE here.
  frmAccLedger_Dis& listFromMenu() {
    run("mMas_Ledger_Dis");
    frmAccLedger_Dis* list = openSharedScreen<frmAccLedger_Dis>();
    EXPECT_TRUE(list);
    return *list;
  }
  // The two openings are separate amounts with a sign: credit is positive and debit negative, so
  // 1500 is listed as "1,500.00 Cr" and -200 as "200.00 Dr". The ledger goes under Sundry Debtors
  // in the main branch.
  int addWithOpenings(const QString& name, Money original, Money suspense) {
    clsLedger ledger;
    ledger.setLedName(name);
    ledger.setLedMName(name.toUpper());
    ledger.setLedPrintName(name);
    ledger.LedGroup()->setGrpSno(accountstest::SundryDebtors);
    ledger.setOpnBalance(original);
    ledger.setOpnBalanceSus(suspense);
    ledger.setUserSno(1);
    ledger.setBranchSno(loanstest::MainBranch);
    int alter = 0;
    // Save writes the new number into this variable; still 0 afterwards means the save was
    // refused, and ErrorText then goes into the failure.
    int sno = 0;
    ledger.Save(gCnnStr, alter, sno);
    EXPECT_NE(sno, 0) << ledger.ErrorText().toStdString();
    return sno;
  }
  // Row 0 holds the headings, so the search starts at 1 and compares the ledger number kept as
  // text in column 0. A ledger that is not listed adds a failure, and row 1 is returned only to
  // give the caller an index.
  static int rowOf(frmAccLedger_Dis& list, int ledger) {
    for (int row = 1; row < list.grid()->Rows(); ++row)
      if (list.grid()->TextMatrix(row, 0) == QString::number(ledger)) return row;
    ADD_FAILURE() << "ledger " << ledger << " is not listed";
    return 1;
  }
};

}  // namespace

// Needs neither database nor screen: a recordset built by hand goes through ledgerListRows once
// for each book view.
TEST(LedgerListRows, OneRowPerLedgerWithTheViewsOpening) {
  db::Recordset rows({{"Led_Sno", db::FieldType::Int},
                      {"Led_Name", db::FieldType::Text},
                      {"Led_GrpName", db::FieldType::Text},
                      {"OrgBal", db::FieldType::Money},
                      {"SusBal", db::FieldType::Money},
                      {"Std_Flag", db::FieldType::Bool},
                      {"CreateType", db::FieldType::Int}});
  // The same ledger comes twice on purpose. It must give one row and count once in the total, 1500
  // and not 3000 in view 1, while records still counts all three.
  rows.appendRow({5, "Ravi", "Sundry Debtors", QVariant::fromValue(Money::fromUnits(1500)),
                  QVariant::fromValue(-Money::fromUnits(200)), false, 1});
  rows.appendRow({5, "Ravi", "Sundry Debtors", QVariant::fromValue(Money::fromUnits(1500)),
                  QVariant::fromValue(-Money::fromUnits(200)), false, 1});
  // Zero openings and a CreateType of 2: this ledger gives the empty opening text and the grey
  // row, where Ravi with CreateType 1 is not grey.
  rows.appendRow({6, "Selvi", "Sundry Debtors", QVariant::fromValue(Money()), QVariant::fromValue(Money()), false, 2});
  // View 1 takes OrgBal, view 2 SusBal and view 0 their sum: 1500 - 200 = 1300, a credit.
  const struct {
    int view;
    const char* opening;
    Money total;
  } cases[] = {{1, "1,500.00 Cr", Money::fromUnits(1500)},
               {2, "200.00 Dr", -Money::fromUnits(200)},
               {0, "1,300.00 Cr", Money::fromUnits(1300)}};
  for (const auto& c : cases) {
    const LedgerListRows list = ledgerListRows(rows, c.view);
    // Fatal, because rows[0] and rows[1] are read next.
    ASSERT_EQ(list.rows.size(), 2u) << c.view;
    // A row's cells are joined by tabs; section from field 6 runs to the end of the text, so the
    // match also shows that nothing follows the opening.
    EXPECT_EQ(list.rows[0].text.section('\t', 6), c.opening) << c.view;
    EXPECT_EQ(list.rows[1].text.section('\t', 6), "") << c.view;  // a zero opening is empty
    EXPECT_FALSE(list.rows[0].grey);
    EXPECT_TRUE(list.rows[1].grey);
    EXPECT_EQ(list.total, c.total);
    EXPECT_EQ(list.records, 3);
  }
}

TEST_F(LedgerList, TheListShowsTheOpeningOfTheBookViewAndReloadsAfterASaveElsewhere) {
  const int ravi = addWithOpenings("Ravi", Money::fromUnits(1500), -Money::fromUnits(200));
  // Set before the menu opens the list, so that its first load already uses the original book.
  gAccountsType = 1;
  frmAccLedger_Dis& list = listFromMenu();
  EXPECT_EQ(list.grid()->TextMatrix(rowOf(list, ravi), 6), "1,500.00 Cr");
  EXPECT_EQ(list.grid()->TextMatrix(rowOf(list, ravi), 4), "Ravi");
  // Only the beginning is compared, since the count depends on the ledgers the company database
  // already holds.
  EXPECT_TRUE(list.countLabel()->text().startsWith("Total Ledger(s) : "));
  EXPECT_EQ(list.grid()->LayoutName(), "frmAccLedger_Dis");
  gAccountsType = 2;
  // The rows on show were loaded under view 1; the list is loaded again to take up view 2, and the
  // same ledger then shows its suspense opening.
  list.LoadData();
  EXPECT_EQ(list.grid()->TextMatrix(rowOf(list, ravi), 6), "200.00 Dr");

  // A ledger saved elsewhere shows once the list is active again.
  const int added = addWithOpenings("Kannan", Money::fromUnits(100), Money());
  // Another window takes the activation from the list, so that showing the list further down
  // really activates it again.
  OpenLedgerEntry(0);
  testsupport::letLoopRun();
  gReloadLists = true;  // as a save there raises it
  showScreen(&list);
  testsupport::letLoopRun();
  // Called for its check alone: it fails the test when the added ledger has no row.
  rowOf(list, added);
  EXPECT_FALSE(gReloadLists);
}

// Four ledgers meet four outcomes: a standard one is stopped before any question, one with
// vouchers and one referred to elsewhere are refused after the Yes, and the last is deleted.
TEST_F(LedgerList, DeleteWarnsForStandardLedgersAndShowsTheEnginesRefusals) {
  const int traded = addLedger("Traded", accountstest::SundryDebtors);
  postJournal(traded, 2, core::toDayNumber(QDate(2024, 6, 10)), Money::fromUnits(10),
              journalSeries(loanstest::MainBranch, false));
  const int held = addLedger("Held", accountstest::SundryDebtors);
  // The reference comes from a table made for this test. The ledger has no voucher, so its delete
  // is stopped by the foreign key and not by the check for transactions.
  database_.exec("CREATE TABLE ledger_holder (led integer REFERENCES AccLedger_Master (Led_Sno))");
  database_.exec(QStringLiteral("INSERT INTO ledger_holder VALUES (%1)").arg(held));
  const int loose = addLedger("Loose", accountstest::SundryDebtors);
  frmAccLedger_Dis& list = listFromMenu();

  list.grid()->setRow(rowOf(list, 2));  // Cash, a standard ledger
  // Answers are queued before the click because the prompts come up while the click is being
  // handled. No question is queued here: a standard ledger is turned away at once.
  prompts_->expect(PromptKind::Message, "Standard Ledger..", basekit::AnswerOk);
  list.Cmd(RegisterScreen::DeleteButton).click();
  list.grid()->setRow(rowOf(list, traded));
  prompts_->expect(PromptKind::Message, "Are You Sure to Delete..?", basekit::AnswerYes);
  prompts_->expect(PromptKind::Message, "Ledger having Transactions..", basekit::AnswerOk);
  list.Cmd(RegisterScreen::DeleteButton).click();
  list.grid()->setRow(rowOf(list, held));
  prompts_->expect(PromptKind::Message, "Are You Sure to Delete..?", basekit::AnswerYes);
  prompts_->expect(PromptKind::Message, "Can't delete referred ledger..", basekit::AnswerOk);
  list.Cmd(RegisterScreen::DeleteButton).click();
  list.grid()->setRow(rowOf(list, loose));
  // Only the question is expected; a delete that succeeds shows no further message.
  prompts_->expect(PromptKind::Message, "Are You Sure to Delete..?", basekit::AnswerYes);
  list.Cmd(RegisterScreen::DeleteButton).click();
  EXPECT_TRUE(prompts_->pending().isEmpty());
  EXPECT_EQ(ledgerNamed("Loose"), 0);
  EXPECT_NE(ledgerNamed("Traded"), 0);
  EXPECT_NE(ledgerNamed("Held"), 0);
}

TEST_F(LedgerList, EnterOpensANewEntryAboveSerialOneAndPrintingRecordsTheHeadings) {
  const int ravi = addLedger("Ravi", accountstest::SundryDebtors);
  frmAccLedger_Dis& list = listFromMenu();
  // Enter on ledger 1 opens nothing, while the same key on a ledger with a higher number opens its
  // alteration.
  list.grid()->setRow(rowOf(list, 1));
  list.grid()->setFocus();
  typeKeys("{Enter}");
  EXPECT_FALSE(shown<frmAccLedger_Cre>());
  list.grid()->setRow(rowOf(list, ravi));
  list.grid()->setFocus();
  typeKeys("{Enter}");
  frmAccLedger_Cre* entry = shown<frmAccLedger_Cre>();
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->AlterSno(), ravi);
  EXPECT_NE(entry, openSharedScreen<frmAccLedger_Cre>());  // a new window
  typeKeys("{Enter}");  // once too often: it goes to the entry, which opens nothing more
  // Visible windows are counted one by one, because shown would find an entry just as well if
  // there were two.
  int entries = 0;
  for (QWidget* widget : QApplication::allWidgets())
    if (qobject_cast<frmAccLedger_Cre*>(widget) && widget->isVisible()) ++entries;
  EXPECT_EQ(entries, 1);
  closeScreen(entry);
  flushClosedScreens();

  // Catches the print output for the checks below, so it has to exist before the button is
  // clicked.
  basekit::ScopedRecordingSink sink;
  list.Cmd(RegisterScreen::PrintButton).click();
  const QStringList texts = printedTexts(sink);
  // QStringList::value gives an empty string for a missing index, so an empty print fails this
  // check without reading past the list.
  EXPECT_EQ(texts.value(0), "Vorn Printing");
  EXPECT_TRUE(texts.contains("List of Ledgers")) << texts.join('|').toStdString();
  EXPECT_TRUE(texts.contains(gCompany->PrintName()));
}
