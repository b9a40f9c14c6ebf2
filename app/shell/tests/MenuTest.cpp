/*
 * Builds the menu bar through clsMenu and checks which items and shortcuts come out usable for a
 * given access level, set of rights, company kind and branch. The tests share one bar, held by
 * MdiMen, and the globals behind it, such as gCompany, gAccSetup and gCurUser. A typical case sets
 * the globals first, then calls AddMenu to lay out the tree, LoadMenu to apply level and flag and,
 * where switches matter, LoadMenuSetup to narrow the result. Items are then read back by key, so
 * state left by an earlier load counts unless AddMenu runs again.
 */
#include <gtest/gtest.h>
#include "menu_tree.h"
#include <optional>
#include <QCoreApplication>
#include <QSignalBlocker>
#include <QStringList>
#include "Men.h"
#include "MdiMen.h"
#include "clsAccSetup.h"
#include "clsAppUser.h"
#include "clsBranch.h"
#include "clsGenCompany.h"
#include "clsLoanSetup.h"
#include "clsMenu.h"
#include "globals.h"
#include "key_codes.h"

namespace {

class MenuFixture : public ::testing::Test {
protected:
  // Tests write through gCompany, gAccSetup, gLoanSetup and gBranch right after this, so they
  // count on a reset global still giving a usable object. gUserSno is not reset here; the test
  // that changes it puts it back.
  void SetUp() override {
    gCompany.reset();
    gAccSetup.reset();
    gLoanSetup.reset();
    gBranch.reset();
    gCurUser.reset();
  }
  // Resetting after the test as well keeps its switches and user from reaching tests outside this
  // fixture.
  void TearDown() override { SetUp(); }

  vorn::Men& bar() { return MdiMen::instance().Men(); }
  bool on(const char* key) { return bar().GetEnabled(QString::fromLatin1(key)); }
  // AddMenu comes first so that each build starts from the tree's own states and not from what the
  // level before switched off.
  void build(int level, bool flag) {
    clsMenu menu;
    menu.AddMenu(bar());
    menu.LoadMenu(level, flag);
  }
  // The menus as the level-0 login leaves them in a company with these switches.
  void loadWithSwitches(bool multiBranch, bool allowOpening, bool isMain) {
    // The switches must be set before LoadMenuSetup below, which applies them. Level 0 with the
    // flag on opens the top menus, so an item found off afterwards was kept off by a switch.
    gAccSetup->setMultiBranch(multiBranch);
    gLoanSetup->setAllowOpening(allowOpening);
    gBranch->setIsMain(isMain);
    clsMenu menu;
    menu.AddMenu(bar());
    menu.LoadMenu(0, true);
    menu.LoadMenuSetup();
  }
  void giveRights(std::initializer_list<std::pair<const char*, bool>> rights) {
    // A new user each time, so nothing granted by an earlier call in the same test lingers. A key
    // left out of the list is missing, which is not the same as one given as false: an item
    // without a right can stay as the tree added it.
    gCurUser = std::make_shared<clsAppUser>();
    for (const auto& [key, allowed] : rights)
      gCurUser->SecurityType().Rights().Add(0, QString::fromLatin1(key), QString(), allowed);
  }
};

TEST_F(MenuFixture, RebuildingKeepsOneTreeOfEveryItemAnd3HotKeys) {
  clsMenu menu;
  menu.AddMenu(bar());
  // The second build is the point of the test: had it added to the first, the item count would be
  // twice the size of menuTree() and the hot keys more than 3.
  menu.AddMenu(bar());
  EXPECT_EQ(bar().itemCount(), static_cast<int>(menuTree().size()));
  EXPECT_EQ(bar().hotKeyCount(), 3);
}

TEST_F(MenuFixture, GroupCompanyAddsItsCreationItemsDisabled) {
  const char* groupOff[] = {"mMas_Party_Cre", "mMas_Party_Alt", "mMas_Ledger_Cre", "mMas_Ledger_Alt",
                            "mMas_Group_Cre", "mMas_Area_Cre", "mMas_LedgerGrp_Cre",
                            "mRep_ImportExport", "mRep_OutStand", "mRep_Balancesheet",
                            "mRep_ProfitLoss", "mFea_GenSetup", "mFea_User", "mFea_Service"};
  // The ordinary company goes first and shows these items on, so their being off in the second
  // round comes from the group switch. The two items checked after the list stay on in both
  // rounds.
  for (bool group : {false, true}) {
    gCompany->setIsGroup(group);
    clsMenu().AddMenu(bar());
    for (const char* key : groupOff) EXPECT_EQ(on(key), !group) << key;
    EXPECT_TRUE(on("mFea_Series")) << group;
    EXPECT_TRUE(on("mFea_FeatureLine1")) << group;
  }
}

TEST_F(MenuFixture, AccessLevelZeroSwitchesTheTopMenus) {
  struct Case {
    bool flag;
    bool group;
  };
  // mFea needs the flag and a company that is not a group: {true, false} turns it on, {true, true}
  // leaves it off while mEntry, mMas and mRep are still on.
  for (const Case& c : {Case{false, false}, Case{true, false}, Case{true, true}}) {
    gCompany->setIsGroup(c.group);
    build(0, c.flag);
    for (const char* key : {"mEntry", "mMas", "mRep", "mComp_Alt"}) EXPECT_EQ(on(key), c.flag) << key;
    EXPECT_EQ(on("mFea"), c.flag && !c.group);
    // Choosing, creating, backing up and restoring a company, and quitting, stay possible even
    // with the flag off.
    for (const char* key : {"mComp", "mComp_Sel", "mComp_Cre", "mComp_Backup", "mComp_Restore",
                            "mComp_Server", "mQuit"})
      EXPECT_TRUE(on(key)) << key;
    EXPECT_EQ(gAccountsType, 1);
  }
}

TEST_F(MenuFixture, AccessLevelOneFollowsTheRightsAndTheSeparatorGroupings) {
  // The lists hold no right for the separator lines, so their state must follow from the items
  // around them. Here mMas_Party and mMas_Ledger are granted, which is enough for
  // mMas_MasterLine1, while mFea_ExportLoan alone is not enough for mFea_FeatureLine1.
  giveRights({{"mEntry", false}, {"mEntry_LoanPayment", true}, {"mComp_Cre", false},
              {"mMas_Party", true}, {"mMas_SetIndex", false}, {"mMas_Area", false},
              {"mMas_Ledger", true}, {"mMas_LedgerGrp", false},
              {"mRep_PendingReport", true}, {"mRep_Accbook", false}, {"mRep_Daybook", false},
              {"mRep_Trailbalance", false}, {"mRep_Balancesheet", false}, {"mRep_ProfitLoss", false},
              {"mFea_ExportLoan", true}, {"mFea_ImportLoan", false}, {"mFea_TallyExport", false},
              {"mFea_Service", false}, {"mEntry_Vch_Dis_Cnl", true}});
  build(1, true);
  EXPECT_FALSE(on("mEntry"));
  // A child keeps its own right though its parent mEntry is refused: the refusal is not copied
  // down to it.
  EXPECT_TRUE(on("mEntry_LoanPayment"));
  EXPECT_FALSE(on("mComp_Cre"));
  EXPECT_TRUE(on("mMas_MasterLine1"));
  EXPECT_FALSE(on("mRep_ReportLine1"));  // only the pending report of the first pair
  EXPECT_FALSE(on("mFea_FeatureLine1"));
  EXPECT_TRUE(on("mMas_Group_Dis"));  // not named by the profile: as added

  // Now mRep_Accbook joins mRep_PendingReport, so the report line has a granted item in both
  // groups, and mFea_Service replaces mFea_ExportLoan. No master right is named any more, which
  // turns that line off.
  giveRights({{"mRep_PendingReport", true}, {"mRep_Accbook", true}, {"mRep_Daybook", false},
              {"mRep_Trailbalance", false}, {"mRep_Balancesheet", false}, {"mRep_ProfitLoss", false},
              {"mFea_ExportLoan", false}, {"mFea_ImportLoan", false}, {"mFea_TallyExport", false},
              {"mFea_Service", true}});
  build(1, true);
  EXPECT_TRUE(on("mRep_ReportLine1"));
  EXPECT_TRUE(on("mFea_FeatureLine1"));
  EXPECT_FALSE(on("mMas_MasterLine1"));  // its rights are missing
}

TEST_F(MenuFixture, TheHandHeldItemFollowsItsRightForAUserOfLevelOne) {
  // Both values are tried so that neither an item stuck on nor one stuck off could pass; the
  // neighbouring mRep_ImportExport_Machine shows the refusal stays with its own item.
  for (const bool allowed : {false, true}) {
    giveRights({{"mRep_ImportExport_HandHeld", allowed}, {"mRep_ImportExport_Machine", true}});
    build(1, true);
    EXPECT_EQ(on("mRep_ImportExport_HandHeld"), allowed);
    EXPECT_TRUE(on("mRep_ImportExport_Machine"));
  }
}

// Whether the bar takes the key as a command; the command itself is dropped.
bool hotKeyUsable(vorn::Men& bar, int keyCode, int shift) {
  // With the bar's signals blocked, a key that is taken cannot open a screen in the middle of a
  // menu test.
  const QSignalBlocker noCommand(bar);
  const bool taken = bar.HandleKey(keyCode, shift);
  // Pending events run while the blocker is still in scope, so a command put off to the event loop
  // is swallowed here and does not fire in a later check.
  QCoreApplication::processEvents();
  return taken;
}

TEST_F(MenuFixture, AcctypeFollowsTheLevelWhilePeriodAndChangeUserStayUsable) {
  // Key codes count from F1 = 112, as Windows virtual keys do, so F2 is 113 and F10 is 121; they
  // are not Qt::Key values.
  constexpr int f10 = 121, f2 = 113, f3 = 114;
  struct Case {
    int level;
    bool flag;
    bool acctype;
  };
  giveRights({{"mEntry", true}});
  // The order matters: the level 1 case comes last and leaves Acctype off, which the check after
  // the loop relies on.
  for (const Case& c : {Case{0, false, true}, Case{0, true, true}, Case{1, true, false}}) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " flag " << c.flag);
    build(c.level, c.flag);
    EXPECT_EQ(hotKeyUsable(bar(), f10, vorn::CtrlMask), c.acctype);
    EXPECT_TRUE(hotKeyUsable(bar(), f2, vorn::AltMask));   // Period
    EXPECT_TRUE(hotKeyUsable(bar(), f3, vorn::CtrlMask));  // Changeuser
  }
  // A level that changes nothing leaves Acctype as the level before left it.
  clsMenu().LoadMenu(2, true);
  // No AddMenu ran before the level 2 load, so the off state left by level 1 is still there to be
  // seen.
  EXPECT_FALSE(hotKeyUsable(bar(), f10, vorn::CtrlMask));
}

TEST_F(MenuFixture, AShortcutOfAnItemActsOnlyWhileItsMenuIsOn) {
  constexpr int f2 = 113, f3 = 114;
  // With the flag off mEntry is off, and F2 is refused because of the menu above its item. F3
  // belongs to the company menu, which stays on at either flag.
  build(0, false);
  EXPECT_FALSE(hotKeyUsable(bar(), f2, 0));  // loan payment entry, under the Entry menu
  EXPECT_TRUE(hotKeyUsable(bar(), f3, 0));   // company selection
  build(0, true);
  EXPECT_TRUE(hotKeyUsable(bar(), f2, 0));
}

TEST_F(MenuFixture, OtherLevelsChangeNoItem) {
  clsMenu menu;
  menu.AddMenu(bar());
  menu.LoadMenu(0, true);
  // Cleared so that the 1 read below can only have been set by the level 2 load.
  gAccountsType = 0;
  menu.LoadMenu(2, false);
  // At level 0 a false flag would have turned mEntry off; level 2 ignores the flag and leaves it
  // on.
  EXPECT_TRUE(on("mEntry"));
  EXPECT_EQ(gAccountsType, 1);
}

TEST_F(MenuFixture, FeatureSwitchesNarrowTheItems) {
  struct Case {
    bool multiBranch;
    bool allowOpening;
    bool isMain;
  };
  for (const Case& c : {Case{false, true, true}, Case{false, false, false}, Case{true, true, true},
                        Case{true, true, false}}) {
    loadWithSwitches(c.multiBranch, c.allowOpening, c.isMain);
    SCOPED_TRACE(testing::Message() << c.multiBranch << c.allowOpening << c.isMain);
    // Without branches, being the main one or not has no say: mEntry_LoanPayment_Opn follows
    // allowOpening alone and loan creation stays on.
    if (!c.multiBranch) {
      EXPECT_FALSE(on("mFea_Branch"));
      EXPECT_EQ(on("mEntry_LoanPayment_Opn"), c.allowOpening);
      EXPECT_TRUE(on("mEntry_LoanPayment_Cre"));
      continue;
    }
    // With branches, opening loans need both a branch that is not the main one and the loan setup
    // switch: {true, true, true} gives off, {true, true, false} gives on.
    EXPECT_EQ(on("mEntry_LoanPayment_Opn"), !c.isMain && c.allowOpening);
    // The work is split between branches: loans and parties are entered away from the main branch,
    // while the ledgers and setup items below belong to it.
    for (const char* key : {"mEntry_LoanPayment_Cre", "mEntry_LoanReceipt_Cre", "mMas_Party_Alt",
                            "mMas_SetIndex"})
      EXPECT_EQ(on(key), !c.isMain) << key;
    for (const char* key : {"mMas_Ledger_Cre", "mMas_Ledger_Dis", "mMas_LedgerGrp"})
      EXPECT_EQ(on(key), c.isMain) << key;
    for (const char* key : {"mFea_GenSetup", "mFea_Branch", "mFea_User", "mComp_Cre", "mComp_Alt",
                            "mComp_Restore"})
      EXPECT_EQ(on(key), c.isMain) << key;
  }
}

// An item a switch of the company or the branch keeps off says beside it why and where to turn
// it on; the same item on, or off by the user's rights, shows its caption and shortcut alone.
TEST_F(MenuFixture, ItemsTheSwitchesKeepOffSayWhyAndWhereToTurnThemOn) {
  struct Case {
    bool multiBranch;
    bool allowOpening;
    bool isMain;
    const char* key;
    const char* says;  // nullptr: the item is on and says nothing
  };
  const Case cases[] = {
      {false, true, true, "mFea_Branch", "Account Setup > Maintain Multiple Branches"},
      {true, true, true, "mFea_Branch", nullptr},
      {true, true, false, "mFea_Branch", "main branch only"},
      {false, false, true, "mEntry_LoanPayment_Opn", "Loan Setup > Allow Opening Details"},
      {false, true, true, "mEntry_LoanPayment_Opn", nullptr},
      {true, true, true, "mEntry_LoanPayment_Opn", "not the main"},
      {true, true, true, "mEntry_LoanPayment_Cre", "not the main: Company > Change Branch"},
      {true, true, false, "mEntry_LoanPayment_Cre", nullptr},
      {true, true, false, "mMas_Ledger_Cre", "main branch only: Company > Change Branch"},
      {true, true, false, "mComp_Restore", "main branch only"},
      {false, true, false, "mComp_Restore", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.key << " multi " << c.multiBranch << " opening " << c.allowOpening
                                    << " main " << c.isMain);
    loadWithSwitches(c.multiBranch, c.allowOpening, c.isMain);
    const QString shown = bar().shownText(QString::fromLatin1(c.key));
    // The says field doubles as the expected state: a reason is given exactly when the item is
    // off, so a null pointer means on.
    EXPECT_EQ(on(c.key), c.says == nullptr);
    if (c.says)
      EXPECT_TRUE(shown.contains(QString::fromLatin1(c.says))) << shown.toStdString();
    else
      EXPECT_FALSE(shown.contains(QStringLiteral("turn on")) || shown.contains(QStringLiteral("branch"))) << shown.toStdString();
  }
  // Off by the rights: nothing to turn on in the company's switches.
  giveRights({{"mEntry", true}, {"mEntry_LoanPayment", true}, {"mEntry_LoanPayment_Cre", false}});
  // These switches alone would also keep the item off, as the {true, true, true} case above shows
  // with its reason. With the right refused, the plain caption and shortcut must win over that
  // reason.
  gAccSetup->setMultiBranch(true);
  gBranch->setIsMain(true);
  clsMenu menu;
  menu.AddMenu(bar());
  menu.LoadMenu(1, true);
  menu.LoadMenuSetup();
  EXPECT_FALSE(on("mEntry_LoanPayment_Cre"));
  EXPECT_EQ(bar().shownText(QStringLiteral("mEntry_LoanPayment_Cre")), QStringLiteral("&Create\tF2"));
  // The next rebuild starts from the tree again.
  menu.AddMenu(bar());
  // A tab parts the caption from what stands beside it, so finding none means no reason is
  // attached after a rebuild.
  EXPECT_FALSE(bar().shownText(QStringLiteral("mFea_Branch")).contains(u'\t'));
}

// Change Branch waits for a user: off before a login, on once the branch choice has loaded the
// menus, whatever the rights.
TEST_F(MenuFixture, ChangeBranchIsOnOnlyOnceAUserIsLoggedIn) {
  clsMenu menu;
  menu.AddMenu(bar());
  EXPECT_FALSE(on("mComp_Branch"));
  menu.LoadMenu(0, false);
  EXPECT_FALSE(on("mComp_Branch"));
  // The profile names mEntry alone, so mComp_Branch cannot have been turned on by a right of its
  // own.
  giveRights({{"mEntry", true}});
  menu.LoadMenu(1, true);
  menu.LoadMenuSetup();
  EXPECT_TRUE(on("mComp_Branch"));
  // No rebuild in between: the load with the flag off must itself take the item away again.
  menu.LoadMenu(0, false);
  EXPECT_FALSE(on("mComp_Branch"));
}

TEST_F(MenuFixture, ServiceWindowIsForcedOnInTheMainBranchOnlyForBuiltInUsers) {
  struct Case {
    int userSno;
    std::optional<bool> right;  // the user's right for the service window, when it holds one
    bool isMain;
    bool expected;
  };
  // Users 1 and 2 hold no right and still get the window in the main branch. User 3 gets it there
  // only with a granted right, and away from the main branch even that right does not help.
  const Case cases[] = {
      {1, std::nullopt, true, true},  {2, std::nullopt, true, true},  {2, std::nullopt, false, false},
      {3, true, true, true},          {3, false, true, false},        {3, std::nullopt, true, false},
      {3, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.userSno << " main " << c.isMain);
    if (c.right)
      giveRights({{"mFea_Service", *c.right}});
    else
      giveRights({});
    // The user number is read from this global, so it is set before the menus are loaded.
    gUserSno = c.userSno;
    gAccSetup->setMultiBranch(true);
    gBranch->setIsMain(c.isMain);
    clsMenu menu;
    menu.AddMenu(bar());
    menu.LoadMenu(0, true);
    menu.LoadMenuSetup();
    EXPECT_EQ(on("mFea_Service"), c.expected);
    EXPECT_EQ(on("mFea_GenSetup"), c.isMain);  // the other items stay forced for everyone
  }
  // The fixture leaves this global alone, so it is put back here for the tests that follow.
  gUserSno = 0;
}

}  // namespace
