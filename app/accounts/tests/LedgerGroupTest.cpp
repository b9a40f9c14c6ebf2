// Ledger group entry and list on a company database, driven by keys.
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include "CmdButton.h"
#include "Mdi.h"
#include "Msf.h"
#include "Txt.h"
#include "accounts_fixture.h"
#include "acc_name_checks.h"
#include "clsAppUser.h"
#include "clsGenCompany.h"
#include "clsLedGroup.h"
#include "clsSecurityType.h"
#include "clsUtility.h"
#include "frmAccLedGrp_Cre.h"
#include "frmAccLedGrp_Dis.h"
#include "globals.h"
#include "key_driver.h"
#include "ledger_group_rules.h"
#include "modAccFunction.h"
#include "print_document.h"
#include "print_sink.h"
#include "screen_host.h"

namespace {

using testsupport::PromptKind;
using testsupport::typeKeys;
using Entry = frmAccLedGrp_Cre;
constexpr int SalesAccounts = 24;
constexpr int BankOd = 12;

// Screens are driven by keys and the outcome is read from the stored group. Groups needed
// beforehand are saved directly, without a screen.
class LedgerGroups : public accountstest::AccountsFixture {
protected:
  // The menu opens the entry for direct creation. If the shared entry is already open for an
  // alteration, it is turned back to a new group, and the same object is returned.
  Entry& entryFromMenu() {
    run("mMas_LedgerGrp_Cre");
    Entry* entry = openSharedScreen<Entry>();
    EXPECT_TRUE(entry);
    return *entry;
  }
  clsLedGroup stored(int sno) {
    clsLedGroup group;
    EXPECT_TRUE(group.Load(gCnnStr, sno)) << sno;
    return group;
  }
  // Saves without the entry, so the checks and hand-back of the screen play no part. The key comes
  // from KeyText, which turns "Staff Advances" into "STAFFADVANCES". The nature is 2, asset,
  // unless the caller says otherwise, and should suit the parent group.
  int addGroup(const QString& name, int under, int nature = 2) {
    clsLedGroup group;
    group.setGrpName(name);
    group.setGrpMName(clsUtility::KeyText(name));
    group.setGrpUnder(under);
    group.setGrpNature(nature);
    int alter = 0;
    int result = 0;
    group.Save(gCnnStr, alter, result);
    EXPECT_NE(result, 0) << group.ErrorText().toStdString();
    return result;
  }
  // The search starts at 1 because row 0 holds the headings, and column 0 holds the group's
  // number. A missing group is recorded as a failure, and row 1 is returned so that the caller
  // still has a row to work with.
  static int rowOf(frmAccLedGrp_Dis& list, int group) {
    for (int row = 1; row < list.grid()->Rows(); ++row)
      if (list.grid()->TextMatrix(row, 0) == QString::number(group)) return row;
    ADD_FAILURE() << "group " << group << " is not listed";
    return 1;
  }
};

}  // namespace

TEST(LedgerGroupRules, NatureWordsIndexRangeAndFrames) {
  // Position 0 is only a filler, so that the code itself is the index: 1 to 4 are the four
  // natures, and an unknown word gives 0.
  const char* words[] = {"", "Liabilities", "Asset", "Expenses", "Income"};
  for (int code = 1; code <= 4; ++code) {
    EXPECT_EQ(natureWord(code), words[code]);
    EXPECT_EQ(natureCode(words[code]), code);
  }
  EXPECT_EQ(natureCode("Other"), 0);
  // The index is kept in a qint16, so 32767 is the highest value taken. 40000 must be refused and
  // not wrapped round to a negative number. An empty box counts as 0, while a sign or a letter
  // makes the text invalid.
  const struct {
    const char* text;
    bool ok;
    int value;
  } indexes[] = {{"", true, 0}, {"0", true, 0}, {"32767", true, 32767}, {"40000", false, 0}, {"-1", false, 0},
                 {"12a", false, 0}};
  for (const auto& i : indexes) {
    qint16 value = 0;
    EXPECT_EQ(indexPositionValue(i.text, value), i.ok) << i.text;
    if (i.ok) {
      EXPECT_EQ(value, i.value) << i.text;
    }
  }
  // The first argument is the parent. Under Primary (1) the nature and the affect option are open.
  // Under an income group the nature is hidden and the affect option is shown but locked. Under an
  // asset group only the address option is offered. With the last argument true, no option can be
  // changed.
  const GroupFrames top = groupFrames(1, 4, false);
  EXPECT_TRUE(top.nature && top.affect && top.affectEnabled && !top.address);
  const GroupFrames income = groupFrames(SalesAccounts, 4, false);
  EXPECT_TRUE(!income.nature && income.affect && !income.affectEnabled);
  const GroupFrames asset = groupFrames(6, 2, false);
  EXPECT_TRUE(!asset.nature && asset.address && !asset.affect);
  EXPECT_FALSE(groupFrames(1, 2, true).optionsEnabled);
}

TEST_F(LedgerGroups, AnIncomeGroupIsStoredAsFourAndShownAgain) {
  Entry& entry = entryFromMenu();
  EXPECT_FALSE(entry.indexFrame()->isVisible());  // no index on creation
  // The alias is passed empty, Down opens the list of parents and Enter takes Primary. Only then
  // does the nature box appear and take the focus, which the asserts check before more keys are
  // sent.
  typeKeys("Bonus Income{Enter}{Enter}{Down}Primary{Enter}");
  ASSERT_TRUE(entry.natureFrame()->isVisible());
  ASSERT_EQ(QApplication::focusWidget(), entry.box(Entry::NatureBox));
  // Space steps through the nature words; two steps end at "Income", which is stored as code 4.
  typeKeys("{Space}{Space}");
  EXPECT_EQ(entry.box(Entry::NatureBox)->text(), "Income");
  typeKeys("{Enter}");
  EXPECT_TRUE(entry.affectFrame()->isVisible());
  EXPECT_FALSE(entry.addressFrame()->isVisible());
  saveYes();
  typeKeys("{Enter}");
  testsupport::letLoopRun();
  const int sno = groupNamed("Bonus Income");
  ASSERT_NE(sno, 0);
  EXPECT_EQ(stored(sno).GrpNature(), 4);
  EXPECT_EQ(stored(sno).GrpIndex(), 0);
  // Repeated creation: the screen stays, cleared for the next group.
  EXPECT_EQ(entry.box(Entry::NameBox)->text(), "");
  EXPECT_EQ(QApplication::focusWidget(), entry.box(Entry::NameBox));
  prompts_->expect(PromptKind::Message, "Empty Ledger Group..", basekit::AnswerOk);
  typeKeys("{Enter}");  // once too often
  EXPECT_TRUE(prompts_->pending().isEmpty());

  // The direct creation left the screen open, so the alteration is loaded into the same object and
  // the reference taken above is still good. DirectCreation must be off now.
  OpenLedgerAlter(true, sno);
  testsupport::letLoopRun();
  EXPECT_EQ(entry.heading()->text(), "   Ledger Group Alteration");
  EXPECT_EQ(entry.box(Entry::NatureBox)->text(), "Income");
  EXPECT_TRUE(entry.indexFrame()->isVisible());
  EXPECT_FALSE(entry.DirectCreation());
}

TEST_F(LedgerGroups, CreateFromTheMenuOverAnOpenAlterationMakesNewGroupsAndLeavesTheAlteredOneAlone) {
  const int altered = addGroup("Staff Advances", accountstest::SundryDebtors);
  OpenLedgerAlter(true, altered);
  testsupport::letLoopRun();
  Entry& entry = entryFromMenu();
  // With the old number left here, the next save would overwrite "Staff Advances". The group is
  // loaded again at the end to prove that it was not touched.
  EXPECT_EQ(entry.AlterSno(), 0);
  EXPECT_EQ(entry.heading()->text(), "   Ledger Group Creation");
  EXPECT_EQ(entry.box(Entry::NameBox)->text(), "");
  entry.box(Entry::NameBox)->setFocus();
  // Two groups one after the other, the first with an alias the second must not inherit.
  saveYes();
  // Name, alias and parent are enough: below Sales Accounts no option can be chosen, so the last
  // Enter goes on to the save, whose answer was queued before.
  typeKeys("Counter Sales{Enter}CS{Enter}{Down}Sales Accounts{Enter}");
  testsupport::letLoopRun();
  EXPECT_EQ(entry.box(Entry::AliasBox)->text(), "");
  EXPECT_EQ(entry.heading()->text(), "   Ledger Group Creation");
  EXPECT_EQ(QApplication::focusWidget(), entry.box(Entry::NameBox));
  // One answer serves one save, so the second group needs its own.
  saveYes();
  typeKeys("Online Sales{Enter}{Enter}{Down}Sales Accounts{Enter}");
  testsupport::letLoopRun();
  EXPECT_TRUE(prompts_->pending().isEmpty());

  const int counter = groupNamed("Counter Sales");
  const int online = groupNamed("Online Sales");
  ASSERT_NE(counter, 0);
  ASSERT_NE(online, 0);
  EXPECT_NE(counter, altered);
  EXPECT_EQ(stored(counter).GrpAlias(), "CS");
  EXPECT_EQ(stored(counter).GrpUnder(), SalesAccounts);
  EXPECT_EQ(stored(online).GrpAlias(), "");
  EXPECT_EQ(stored(online).GrpUnder(), SalesAccounts);
  EXPECT_EQ(stored(altered).GrpName(), "Staff Advances");
  EXPECT_EQ(stored(altered).GrpUnder(), accountstest::SundryDebtors);
}

TEST_F(LedgerGroups, ASubGroupOfAnIncomeGroupShowsItsParentsAffectAndCannotChangeIt) {
  entryFromMenu();
  saveYes();
  typeKeys("Counter Sales{Enter}{Enter}{Down}Sales Accounts{Enter}");  // no option to offer: on to "&Save"
  testsupport::letLoopRun();
  const int sno = groupNamed("Counter Sales");
  ASSERT_NE(sno, 0);
  // Neither value was typed. The nature and the affect option come from the parent, Sales
  // Accounts.
  EXPECT_EQ(stored(sno).GrpNature(), 4);
  EXPECT_TRUE(stored(sno).AffectGP());
  OpenLedgerAlter(true, sno);
  testsupport::letLoopRun();
  Entry& entry = *openSharedScreen<Entry>();
  EXPECT_FALSE(entry.natureFrame()->isVisible());
  EXPECT_TRUE(entry.affectFrame()->isVisible());
  EXPECT_FALSE(entry.affectFrame()->isEnabled());
  EXPECT_EQ(entry.box(Entry::AffectBox)->text(), "Yes");
}

TEST_F(LedgerGroups, AStandardGroupChangesOnlyItsNameAliasAndIndex) {
  OpenLedgerAlter(true, accountstest::SundryDebtors);
  testsupport::letLoopRun();
  Entry& entry = *openSharedScreen<Entry>();
  EXPECT_FALSE(entry.box(Entry::UnderBox)->isEnabled());
  EXPECT_FALSE(entry.addressFrame()->isEnabled());
  entry.box(Entry::NameBox)->setText("Debtors");
  entry.box(Entry::AliasBox)->setText("Drs");
  entry.box(Entry::IndexBox)->setFocus();
  // 40000 does not fit the index, so the message comes up on leaving the box and the focus stays
  // there. Nothing is saved until 99 takes its place.
  entry.box(Entry::IndexBox)->setText("40000");
  prompts_->expect(PromptKind::Message, "Invalid Index Position..", basekit::AnswerOk);
  typeKeys("{Enter}");
  EXPECT_EQ(QApplication::focusWidget(), entry.box(Entry::IndexBox));
  entry.box(Entry::IndexBox)->setText("99");
  saveYes();
  typeKeys("{Enter}");
  flushClosedScreens();
  const clsLedGroup group = stored(accountstest::SundryDebtors);
  EXPECT_EQ(group.GrpName(), "Debtors");
  EXPECT_EQ(group.GrpAlias(), "Drs");
  EXPECT_EQ(group.GrpIndex(), 99);
  // Parent, nature and address option were locked on the screen and have to be stored just as they
  // were.
  EXPECT_EQ(group.GrpUnder(), 6);
  EXPECT_EQ(group.GrpNature(), 2);
  EXPECT_TRUE(group.GetAddress());
  EXPECT_TRUE(gReloadLists);
  EXPECT_TRUE(gNewMasterName.isEmpty());
}

TEST_F(LedgerGroups, ARefusedSaveKeepsTheScreenAndHandsNothingBack) {
  // The trigger makes the database itself refuse the insert, so the failure comes in the middle of
  // the save, after the screen's own checks have passed. Its text must reach the user as the
  // message.
  database_.exec(
      "CREATE FUNCTION refuse_group() RETURNS trigger LANGUAGE plpgsql AS "
      "$$ BEGIN RAISE EXCEPTION 'group refused'; END $$;"
      "CREATE TRIGGER refuse_group BEFORE INSERT ON AccLedGrp_Master FOR EACH ROW EXECUTE FUNCTION refuse_group();");
  // Opened without the menu, so this is a single creation: it closes after a good save and hands
  // the group back.
  Entry& entry = sharedScreen<Entry>();
  showScreen(&entry);
  testsupport::letLoopRun();
  saveYes();
  prompts_->expect(PromptKind::Message, "group refused", basekit::AnswerOk);
  typeKeys("Travel{Enter}{Enter}{Down}Indirect Expenses{Enter}");  // on to "&Save"
  testsupport::letLoopRun();
  EXPECT_TRUE(prompts_->pending().isEmpty());
  EXPECT_EQ(openSharedScreen<Entry>(), &entry);
  EXPECT_EQ(entry.box(Entry::NameBox)->text(), "Travel");
  // A refused group must not be handed back, or the caller would go on with a group that does not
  // exist.
  EXPECT_TRUE(gNewMasterName.isEmpty());
  EXPECT_EQ(gNewMasterSno, 0);

  database_.exec("DROP TRIGGER refuse_group ON AccLedGrp_Master");
  // The boxes still hold what was typed, so with the trigger gone a click alone is enough to store
  // the group.
  saveYes();
  click(entry.saveButton());
  flushClosedScreens();
  EXPECT_FALSE(openSharedScreen<Entry>());
  EXPECT_EQ(gNewMasterName, "Travel");
  EXPECT_EQ(gNewMasterSno, groupNamed("Travel"));
}

TEST_F(LedgerGroups, AGroupRenamedToItsOwnAliasIsStored) {
  const int sno = addGroup("Staff Advances", 19);
  clsLedGroup group = stored(sno);
  // The key belongs to another group, so it is refused although the group being altered has a
  // number of its own.
  EXPECT_EQ(ledGroupKeyRefusal(gCnnStr, "CAPITALACCOUNT", "", sno), "Group Name Already Exists..");
  group.setGrpAlias("Advances");
  group.setGrpMAlias("ADVANCES");
  // A number other than 0 makes Save change that group and not add one.
  int alter = sno;
  int result = 0;
  group.Save(gCnnStr, alter, result);
  ASSERT_NE(result, 0);
  // The key is found, but as the alias of the group being altered, so it may become its name. The
  // same key with number 0 stands for a new group and is refused.
  EXPECT_EQ(ledGroupKeyRefusal(gCnnStr, "ADVANCES", "STAFFADVANCES", sno), "");
  EXPECT_EQ(ledGroupKeyRefusal(gCnnStr, "ADVANCES", "", 0), "Group Name Already Exists..");
}

TEST_F(LedgerGroups, TheListIndentsByLevelAndRefusesWhatCannotBeDeleted) {
  const int overdraft = addGroup("Town OD", BankOd, 1);
  const int used = addGroup("Used Group", 19);
  // A ledger below the group is what makes its deletion fail later.
  addLedger("In Use", used);
  run("mMas_LedgerGrp_Dis");
  frmAccLedGrp_Dis* list = openSharedScreen<frmAccLedGrp_Dis>();
  ASSERT_TRUE(list);
  // The indent is made of spaces inside the cell's text, so a comparison with the bare name would
  // fail.
  EXPECT_EQ(list->grid()->TextMatrix(rowOf(*list, overdraft), 5), QString(15, ' ') + "Town OD");
  EXPECT_EQ(list->grid()->ColWidth(4), 0);  // no "Comp" column outside a group company

  list->grid()->setRow(rowOf(*list, accountstest::SundryDebtors));
  // A standard group is refused at once, before any question. For the group in use the question
  // comes first, and the refusal only after "Yes", when the deletion is tried.
  prompts_->expect(PromptKind::Message, "Standard Group...", basekit::AnswerOk);
  list->Cmd(RegisterScreen::DeleteButton).click();
  list->grid()->setRow(rowOf(*list, used));
  prompts_->expect(PromptKind::Message, "Are you sure", basekit::AnswerYes);
  prompts_->expect(PromptKind::Message, "", basekit::AnswerOk);  // the engine's refusal
  list->Cmd(RegisterScreen::DeleteButton).click();
  EXPECT_TRUE(prompts_->pending().isEmpty());
  EXPECT_NE(groupNamed("Used Group"), 0);

  // Row 1 (Primary) opens nothing; another group opens for alteration.
  list->grid()->setRow(1);
  list->grid()->setFocus();
  typeKeys("{Enter}");
  EXPECT_FALSE(openSharedScreen<Entry>());
  list->grid()->setRow(rowOf(*list, overdraft));
  typeKeys("{Enter}");
  ASSERT_TRUE(openSharedScreen<Entry>());
  EXPECT_EQ(openSharedScreen<Entry>()->AlterSno(), overdraft);
  closeScreen(openSharedScreen<Entry>());
  flushClosedScreens();

  // Deleting the last row lands on the new last row.
  list->grid()->setRow(list->grid()->Rows() - 1);
  // The check below runs only if the group added above stands last, since that one may be deleted.
  // Afterwards the selected row must lie inside the shortened grid.
  const int last = list->grid()->TextMatrix(list->grid()->Row(), 0).toInt();
  if (last == overdraft) {
    prompts_->expect(PromptKind::Message, "Are you sure", basekit::AnswerYes);
    list->Cmd(RegisterScreen::DeleteButton).click();
    EXPECT_EQ(list->grid()->Row(), list->grid()->Rows() - 1);
    EXPECT_EQ(groupNamed("Town OD"), 0);
  }

  // The sink has to be in place before the print button is clicked, so that the pages are recorded
  // for the checks below.
  basekit::ScopedRecordingSink sink;
  list->Cmd(RegisterScreen::PrintButton).click();
  const QStringList texts = printedTexts(sink);
  EXPECT_EQ(texts.value(0), "Vorn Printing");
  EXPECT_TRUE(texts.contains("LIST OF LEDGER GROUPS")) << texts.join('|').toStdString();
  EXPECT_TRUE(texts.contains(gCompany->PrintName()));
}

TEST_F(LedgerGroups, ComingBackToTheListShowsAGroupStoredSinceAndItsTotal) {
  run("mMas_LedgerGrp_Dis");
  frmAccLedGrp_Dis* list = openSharedScreen<frmAccLedGrp_Dis>();
  ASSERT_TRUE(list);
  const int rows = list->grid()->Rows();
  const QString total = list->countLabel()->text();
  // Stored elsewhere (another screen or desk): nothing here raised gReloadLists.
  const int added = addGroup("Stored Meanwhile", 19);
  // Cleared on purpose: if the list reloads now, the flag cannot be the reason, only the return to
  // its window.
  gReloadLists = false;
  auto* window = qobject_cast<QMdiSubWindow*>(list->parentWidget());
  ASSERT_NE(window, nullptr);
  // Making an active window active again would change nothing. Taking the activation away first
  // gives the list a real return to react to.
  Mdi::instance().workspace()->setActiveSubWindow(nullptr);
  Mdi::instance().workspace()->setActiveSubWindow(window);
  testsupport::letLoopRun();
  EXPECT_EQ(list->grid()->Rows(), rows + 1);
  EXPECT_NE(list->countLabel()->text(), total);
  // Called only for its check: it records a failure if the added group has no row.
  rowOf(*list, added);
}

TEST_F(LedgerGroups, ListButtonsFollowTheRights) {
  // Each round withholds one right and grants the other, so a button that looked at the wrong
  // right would show up.
  for (const char* refused : {"mMas_LedgerGrp_Dis_Del", "mMas_LedgerGrp_Dis_Prn"}) {
    gCurUser = std::make_shared<clsAppUser>();
    // The key is a QString, so the comparison with refused is by text and not by pointer. Only the
    // refused right is added as false.
    for (const QString key : {"mMas_LedgerGrp_Dis_Del", "mMas_LedgerGrp_Dis_Prn"})
      gCurUser->SecurityType().Rights().Add(0, key, clsUtility::KeyText(key), key != refused);
    gUserSno = 5;
    run("mMas_LedgerGrp_Dis");
    frmAccLedGrp_Dis* list = openSharedScreen<frmAccLedGrp_Dis>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->Cmd(RegisterScreen::DeleteButton).isEnabled(), QString(refused) != "mMas_LedgerGrp_Dis_Del");
    EXPECT_EQ(list->Cmd(RegisterScreen::PrintButton).isEnabled(), QString(refused) != "mMas_LedgerGrp_Dis_Prn");
    closeScreen(list);
    // The list must be gone before the next round, so that its buttons are set up again under the
    // new rights.
    flushClosedScreens();
  }
  // The global outlives this test, so it is set back for the tests that follow.
  gUserSno = 1;
}
