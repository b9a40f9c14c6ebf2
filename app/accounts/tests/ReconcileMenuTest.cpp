// The bank reconciliation's Report items, rights nodes and prompt kinds, and the ledger prompt.
#include <QApplication>
#include <QLabel>
#include "Men.h"
#include "MdiMen.h"
#include "Txt.h"
#include "accounts_fixture.h"
#include "clsAppUser.h"
#include "clsSecurityType.h"
#include "clsUtility.h"
#include "frmAccBankRecEntry.h"
#include "frmAccBankRecReport.h"
#include "frmAccLedger_Cre.h"
#include "frmAlter.h"
#include "globals.h"
#include "helpers.h"
#include "key_driver.h"
#include "rights_tree.h"
#include "screen_host.h"

namespace {

using testsupport::typeKeys;

// Each menu key with the AlterType its prompt must carry. The first test also uses the kind to
// decide which screen to look for after the choice.
const struct {
  const char* key;
  int kind;
} ReconcileKeys[] = {{"mRep_Reconcile_Statement", 11}, {"mRep_Reconcile_UnCleared", 12}, {"mRep_Reconcile_AllEntries", 13}};

class ReconcileMenu : public accountstest::AccountsFixture {
protected:
  static vorn::Men& bar() { return MdiMen::instance().Men(); }
};

}  // namespace

TEST_F(ReconcileMenu, TheReportItemsOpenTheBankPromptAndAChoiceOpensItsScreen) {
  // Stored first, because the prompt is answered below by typing this ledger's name.
  const int bank = addLedger("State Bank", accountstest::BankGroup);
  ReloadMenus();
  EXPECT_TRUE(bar().GetEnabled("mRep_Reconcile"));
  for (const auto& k : ReconcileKeys) {
    EXPECT_TRUE(bar().GetEnabled(k.key)) << k.key;
    run(k.key);
    frmAlter* prompt = shown<frmAlter>();
    ASSERT_TRUE(prompt) << k.key;
    EXPECT_EQ(prompt->AlterType(), k.kind);
    EXPECT_EQ(prompt->title()->text(), "Bank Selection");
    EXPECT_EQ(prompt->nameLabel()->text(), "Bank Name");
    typeKeys("{Down}State Bank{Enter}");
    if (k.kind == 11) {
      frmAccBankRecReport* statement = shown<frmAccBankRecReport>();
      ASSERT_TRUE(statement);
      EXPECT_EQ(statement->BankSno(), bank);
      EXPECT_EQ(statement->BankName(), "State Bank");
    } else {
      frmAccBankRecEntry* entry = shown<frmAccBankRecEntry>();
      ASSERT_TRUE(entry);
      EXPECT_EQ(entry->BankSno(), bank);
      // Both entry items open the same screen and differ in ClearType: kind 12, the uncleared
      // entries, gives 2 and kind 13, all entries, gives 0.
      EXPECT_EQ(entry->ClearType(), k.kind == 12 ? 2 : 0);
      EXPECT_EQ(entry->ViewType(), 0);
    }
    // The screens are closed in each round, so that shown cannot pick up the prompt or screen of
    // the round before.
    closeOtherScreens();
    flushClosedScreens();
  }
}

// Checks two things: the rights tree has a node for each of the items, and a user whose rights
// refuse them finds the items disabled in the menu.
TEST_F(ReconcileMenu, AUserWithoutTheRightsCannotReachThePrompt) {
  RightsTree tree(false);
  // find gives the position of a node, and a negative number when the key has none.
  for (const char* key : {"mRep_Reconcile", "mRep_Reconcile_Statement", "mRep_Reconcile_UnCleared",
                          "mRep_Reconcile_AllEntries"})
    EXPECT_GE(tree.find(key), 0) << key;
  // A new user is given explicit rights: the last argument is true for "mRep" alone, so the Report
  // menu stays enabled while the items below it do not.
  gCurUser = std::make_shared<clsAppUser>();
  for (const QString key : {"mRep", "mRep_Reconcile", "mRep_Reconcile_Statement", "mRep_Reconcile_UnCleared",
                            "mRep_Reconcile_AllEntries"})
    gCurUser->SecurityType().Rights().Add(0, key, clsUtility::KeyText(key), key == "mRep");
  // The rights are tested as user 5, and the menus are reloaded afterwards to take them up. The
  // number is a global, so it is put back to 1 at the end.
  gUserSno = 5;
  ReloadMenus();
  EXPECT_TRUE(bar().GetEnabled("mRep"));
  for (const auto& k : ReconcileKeys) EXPECT_FALSE(bar().GetEnabled(k.key)) << k.key;
  gUserSno = 1;
}

TEST_F(ReconcileMenu, TheLedgerPromptOpensANewAlterationWindow) {
  const int ravi = addLedger("Ravi", accountstest::SundryDebtors);
  run("mMas_Ledger_Alt");
  frmAlter* prompt = shown<frmAlter>();
  ASSERT_TRUE(prompt);
  // The ledger prompt is the same frmAlter screen as the bank prompt, told apart by its kind: 0
  // here, 11 to 13 there.
  EXPECT_EQ(prompt->AlterType(), 0);
  typeKeys("{Down}Ravi{Enter}");
  frmAccLedger_Cre* entry = shown<frmAccLedger_Cre>();
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->AlterSno(), ravi);
  EXPECT_EQ(entry->windowTitle(), "Ledger Alteration") << "the window says what it is, not its menu key";
  // The alteration gets a window of its own and leaves the shared ledger entry free.
  EXPECT_NE(entry, openSharedScreen<frmAccLedger_Cre>());
  EXPECT_EQ(entry->box(frmAccLedger_Cre::NameBox)->text(), "Ravi");
}
