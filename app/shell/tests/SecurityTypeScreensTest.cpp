// Security type entry and register on a company database, driven as the user drives them.
#include <QLabel>
#include <QPointer>
#include <QTest>
#include "Mdi.h"
#include "key_driver.h"
#include <QTreeWidget>
#include "Msf.h"
#include "Txt.h"
#include "clsGenCompany.h"
#include "frmSecurityType_Cre.h"
#include "frmSecurityType_Dis.h"
#include "screen_host.h"
#include "users_fixture.h"

namespace {

using testsupport::PromptKind;

// Gives each test a company database, scripted prompts and helpers that open the two shared
// screens or read back what was stored. A prompt's answer must be queued before the call that
// raises it, because the call waits for the answer.
class SecurityTypeScreens : public userstest::CompanyUsers {
protected:
  // The screens are shared and would outlive the test, so both are closed before the base class
  // takes the company away. A test may have opened only one of them, or closed one already.
  void TearDown() override {
    closeScreen(openSharedScreen<frmSecurityType_Cre>());
    closeScreen(openSharedScreen<frmSecurityType_Dis>());
    CompanyUsers::TearDown();
  }
  // Number 0 opens a blank new type, and any other number opens that stored type for alteration.
  // It is set before the screen is shown, so the screen comes up with the right type.
  frmSecurityType_Cre& openEntry(int alterSno = 0) {
    frmSecurityType_Cre& form = sharedScreen<frmSecurityType_Cre>();
    form.setAlterSno(alterSno);
    showScreen(&form);
    return form;
  }
  frmSecurityType_Dis& openRegister() {
    frmSecurityType_Dis& form = sharedScreen<frmSecurityType_Dis>();
    showScreen(&form);
    return form;
  }
  // Stored rights of a type as "key+" or "key-", in stored order.
  QStringList storedRights(int secSno) {
    // Reads the type back from the database through a fresh object, so the result does not depend
    // on what the entry screen still holds.
    clsSecurityType type;
    EXPECT_TRUE(type.Load(gCnnStr, secSno));
    QStringList keys;
    for (const clsRight& right : type.Rights()) keys << right.MenuKey() + (right.Allowed() ? "+" : "-");
    return keys;
  }
  int typeNamed(const QString& name) {
    // With no matching row max gives null, which coalesce turns into 0, so 0 means that no type
    // has this name. The comparison is on the exact name, unlike the screen's own duplicate check.
    return database_.intValue("SELECT coalesce(max(Security_Sno), 0) FROM GenSecurity_Type WHERE Security_Name = $1",
                              {db::Value::text(name)});
  }
  static QTreeWidgetItem* itemOf(frmSecurityType_Cre& form, const QString& key) {
    // Each tree item carries its node's index in the user role, so the key is first turned into an
    // index and the items are then searched for it. The result is null when no item carries that
    // index.
    const int node = form.rights().find(key);
    QTreeWidgetItemIterator it(form.tree());
    for (; *it; ++it)
      if ((*it)->data(0, Qt::UserRole).toInt() == node) return *it;
    return nullptr;
  }
  // Queues a Yes to the save question. Call it before SaveData or before the keys that lead to the
  // save.
  void confirmSave() { prompts_->expect(PromptKind::Message, QString(), basekit::AnswerYes); }
};

TEST_F(SecurityTypeScreens, AnUntouchedNewTypeStoresEveryNodeOfItsLevelAllowed) {
  const struct {
    const char* name;
    bool administrator;
    int rights;
  } cases[] = {{"Data Entry", false, 93}, {"Owner", true, 119}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    frmSecurityType_Cre& form = openEntry();
    // A click on the level box switches between the two levels, so it is made only when the wrong
    // one is showing. The screen is shared and keeps its level after a save, so the starting level
    // depends on the case before.
    if (c.administrator && form.box(1)->text() != "Administrator") QTest::mouseClick(form.box(1), Qt::LeftButton);
    if (!c.administrator && form.box(1)->text() != "User") QTest::mouseClick(form.box(1), Qt::LeftButton);
    form.box(0)->setText(c.name);
    confirmSave();
    ASSERT_TRUE(form.SaveData());

    const int number = typeNamed(c.name);
    ASSERT_GT(number, 0);
    const QStringList rights = storedRights(number);
    // Every node gets a stored right, 93 for a user and 119 for an administrator, and none is
    // marked as refused.
    EXPECT_EQ(rights.size(), c.rights);
    EXPECT_TRUE(rights.filter("-").isEmpty());
    EXPECT_EQ(rights.contains("mComp_Cre+"), c.administrator);
    // The stored access level is 0 for an administrator and 1 for a user.
    EXPECT_EQ(database_.intValue("SELECT AccessLevel FROM GenSecurity_Type WHERE Security_Sno = $1",
                                 {db::Value::integer(number)}),
              c.administrator ? 0 : 1);
    // Ready for the next type: name cleared, level kept.
    EXPECT_TRUE(form.box(0)->text().isEmpty());
    EXPECT_EQ(form.box(1)->text(), c.administrator ? "Administrator" : "User");
  }
}

TEST_F(SecurityTypeScreens, SwitchingTheLevelRebuildsTheTreeAllTicked) {
  frmSecurityType_Cre& form = openEntry();
  ASSERT_EQ(form.box(1)->text(), "User");
  EXPECT_EQ(form.tree()->topLevelItemCount(), 4);
  // Unticks a branch that both levels have. After the switch mMas_Party must be ticked again,
  // which shows that the old marks are not carried into the new tree.
  form.NodeCheck(form.rights().find("mMas"), false);

  QTest::mouseClick(form.box(1), Qt::LeftButton);
  EXPECT_EQ(form.box(1)->text(), "Administrator");
  EXPECT_EQ(form.rights().count(), 119);
  EXPECT_EQ(form.tree()->topLevelItemCount(), 5);
  for (const char* key : {"mFea", "mFea_User_Dis_Alt", "mComp_Cre", "mComp_Alt", "mMas_Party"})
    EXPECT_EQ(itemOf(form, key)->checkState(0), Qt::Checked) << key;

  // Switching back drops the administrator's nodes, so the count returns to 93 and find gives -1
  // for mComp_Cre.
  QTest::mouseClick(form.box(1), Qt::LeftButton);
  EXPECT_EQ(form.rights().count(), 93);
  EXPECT_EQ(form.rights().find("mComp_Cre"), -1);
}

TEST_F(SecurityTypeScreens, TickingInTheTreeTravelsDownAndOpeningTicksTheNodeOnly) {
  frmSecurityType_Cre& form = openEntry();
  QTreeWidgetItem* master = itemOf(form, "mMas");
  master->setExpanded(true);
  master->setCheckState(0, Qt::Unchecked);  // as a click on its box
  // Unticking a node also folds it, so the later setExpanded call is a real opening and not a
  // repeat.
  EXPECT_FALSE(master->isExpanded());
  // The keys are taken from several depths of the branch to show that the untick reaches all the
  // way down and that the text turns black with it.
  for (const char* key : {"mMas", "mMas_Party", "mMas_Party_Alt", "mMas_LedgerGrp_Dis_Del"}) {
    EXPECT_EQ(itemOf(form, key)->checkState(0), Qt::Unchecked) << key;
    EXPECT_EQ(itemOf(form, key)->foreground(0).color(), QColor(0, 0, 0)) << key;
  }
  EXPECT_EQ(itemOf(form, "mRep")->checkState(0), Qt::Checked);

  // Opening the refused node ticks it and turns it blue, while its children stay unticked.
  master->setExpanded(true);
  EXPECT_EQ(master->checkState(0), Qt::Checked);
  EXPECT_EQ(master->foreground(0).color(), QColor(0, 0, 255));
  EXPECT_EQ(itemOf(form, "mMas_Party")->checkState(0), Qt::Unchecked);

  // The tick reaches mMas_Party_Dis_Prn two levels down but leaves the neighbouring mMas_Group
  // alone.
  itemOf(form, "mMas_Party")->setCheckState(0, Qt::Checked);
  EXPECT_EQ(itemOf(form, "mMas_Party_Dis_Prn")->checkState(0), Qt::Checked);
  EXPECT_EQ(itemOf(form, "mMas_Group")->checkState(0), Qt::Unchecked);
}

TEST_F(SecurityTypeScreens, AlteringShowsTheStoredMarksAndSavesThemBack) {
  // Level 0 makes an administrator type, and the keys listed are the ones refused. Refusing
  // mFea_User takes its whole branch with it, as the check on mFea_User_Dis_Alt shows.
  const int number = saveType("Manager", 0, {"mFea_User", "mEntry_Vch_Dis_Cnl"});
  // Removes one stored right so that the type has a node with no row of its own, which the screen
  // must show as unticked.
  database_.exec(QStringLiteral("DELETE FROM GenRights_Table WHERE Rights_Name = 'mRep_Daybook'"));

  // A guarded pointer is needed because saving an alteration closes and deletes the screen; a
  // plain pointer could not show that.
  QPointer<frmSecurityType_Cre> form = &openEntry(number);
  EXPECT_EQ(form->box(0)->text(), "Manager");
  EXPECT_EQ(form->box(1)->text(), "Administrator");
  EXPECT_EQ(itemOf(*form, "mFea_User_Dis_Alt")->checkState(0), Qt::Unchecked);
  EXPECT_EQ(itemOf(*form, "mEntry_Vch_Dis_Cnl")->checkState(0), Qt::Unchecked);
  EXPECT_EQ(itemOf(*form, "mEntry_Vch_Dis_Del")->checkState(0), Qt::Checked);
  EXPECT_EQ(itemOf(*form, "mRep_Daybook")->checkState(0), Qt::Unchecked);  // no stored right

  form->box(0)->setText("Branch Manager");
  itemOf(*form, "mRep_Daybook")->setCheckState(0, Qt::Checked);
  confirmSave();
  ASSERT_TRUE(form->SaveData());
  // The deletion is deferred, so it has to be carried out before the pointer is tested.
  flushClosedScreens();
  EXPECT_FALSE(form);  // an alteration closes

  // Every node again, in tree order, with the stored refusals kept and the day book allowed.
  RightsTree expected(true);
  // The expected marks are built with the tree's own rules: all ticked, then the two refusals
  // taken out. The day book stays ticked because it was allowed on the screen before the save.
  expected.checkAll();
  expected.setChecked(expected.find("mFea_User"), false);
  expected.setChecked(expected.find("mEntry_Vch_Dis_Cnl"), false);
  QStringList expectedKeys;
  for (const RightsNode& node : expected.nodes()) expectedKeys << node.key + (node.checked ? "+" : "-");
  EXPECT_EQ(storedRights(number).join(' ').toStdString(), expectedKeys.join(' ').toStdString());
  // The new name is found under the old number, so the alteration renamed the type and did not add
  // a second one.
  EXPECT_EQ(typeNamed("Branch Manager"), number);
}

TEST_F(SecurityTypeScreens, RefusedNamesSaveNothing) {
  saveType("Data Entry", 1);
  const struct {
    const char* name;
    // "data-entry" clashes with the stored "Data Entry" because the duplicate check ignores case
    // and punctuation.
    const char* message;
  } cases[] = {{"   ", "Empty Security Type.."}, {"data-entry", "Already Exists.."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    frmSecurityType_Cre& form = openEntry();
    form.box(0)->setText(c.name);
    // Only the refusal is queued, without a save question, so the name must be checked before the
    // user is asked to confirm.
    prompts_->expect(PromptKind::Message, c.message, basekit::AnswerOk);
    EXPECT_FALSE(form.SaveData());
    EXPECT_EQ(database_.intValue("SELECT count(*) FROM GenSecurity_Type"), 1);
  }
}

TEST_F(SecurityTypeScreens, AFailedSaveKeepsTheScreenOpenWithWhatWasTyped) {
  frmSecurityType_Cre& form = openEntry();
  // The name passes the screen's own checks and fails only at the server, so the prompts come in
  // this order: the save question, then the error.
  const QString tooLong(31, u'N');  // longer than the stored name can be
  form.box(0)->setText(tooLong);
  form.NodeCheck(form.rights().find("mRep"), false);
  confirmSave();
  prompts_->expect(PromptKind::Message, "", basekit::AnswerOk);  // the server's reason
  EXPECT_FALSE(form.SaveData());
  EXPECT_EQ(form.box(0)->text(), tooLong);
  // The unticked branch must survive the failure as well as the name, so that the user can correct
  // the name and save again.
  EXPECT_FALSE(form.rights().nodes()[form.rights().find("mRep")].checked);
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(database_.intValue("SELECT count(*) FROM GenSecurity_Type"), 0);
}

TEST_F(SecurityTypeScreens, TheRegisterListsByMatchNameWithTheLevelWords) {
  // The types are saved out of order so that the sorted register cannot be mistaken for the order
  // of entry.
  saveType("zeta", 1);
  saveType("Alpha", 0);
  saveType("b-Types", 1);
  frmSecurityType_Dis& form = openRegister();
  vorn::Msf& grid = *form.grid();
  // Three types and the heading row make four rows. Column 1 holds the name and column 2 the level
  // in words.
  ASSERT_EQ(grid.Rows(), 4);
  const QStringList names = {grid.TextMatrix(1, 1), grid.TextMatrix(2, 1), grid.TextMatrix(3, 1)};
  EXPECT_EQ(names, QStringList({"Alpha", "b-Types", "zeta"}));
  EXPECT_EQ(grid.TextMatrix(1, 2), "Administrator");
  EXPECT_EQ(grid.TextMatrix(2, 2), "User");
  EXPECT_EQ(grid.TextMatrix(0, 1), "SecurityType");
  EXPECT_EQ(form.countLabel()->text(), "3  Security Type(s)");
  // The first type is selected on opening, not the heading in row 0.
  EXPECT_EQ(grid.Row(), 1);
}

TEST_F(SecurityTypeScreens, AnEmptyRegisterKeepsOneEmptyRowOnWhichNothingHappens) {
  frmSecurityType_Dis& form = openRegister();
  // The heading and one blank row remain, so the selected row exists but stands for no type, and
  // both commands must notice that.
  EXPECT_EQ(form.grid()->Rows(), 2);
  EXPECT_EQ(form.countLabel()->text(), "0  Security Type(s)");
  form.AlterType();
  form.DeleteType();  // no prompt: the scripted prompts fail on any
  EXPECT_FALSE(openSharedScreen<frmSecurityType_Cre>());
}

TEST_F(SecurityTypeScreens, DeletingRemovesTheTypeOrShowsWhyNot) {
  // The number is kept so that a user can be given this type, which is what makes its deletion
  // refused.
  const int held = saveType("Held", 1);
  saveType("Free", 1);
  saveType("Last", 1);
  saveUser("Clerk", held);
  frmSecurityType_Dis& form = openRegister();
  vorn::Msf& grid = *form.grid();

  // The register is sorted by name, so Free is in row 1, Held in row 2 and Last in row 3.
  grid.setRow(2);  // Held
  prompts_->expect(PromptKind::Message, "Are you sure to Delete..?", basekit::AnswerYes);
  // The refusal comes after the user has said Yes, so the two prompts are queued in that order.
  // The grid keeps its four rows.
  prompts_->expect(PromptKind::Message, "Having Transaction..", basekit::AnswerOk);
  form.DeleteType();
  EXPECT_EQ(grid.Rows(), 4);

  grid.setRow(3);  // Last: the selection moves to the new last row
  prompts_->expect(PromptKind::Message, "Are you sure to Delete..?", basekit::AnswerYes);
  form.DeleteType();
  EXPECT_EQ(grid.Rows(), 3);
  // Row 3 no longer exists once Last is gone, so the selection must fall back to row 2 and not
  // point past the end.
  EXPECT_EQ(grid.Row(), 2);
  EXPECT_EQ(database_.intValue("SELECT count(*) FROM GenSecurity_Type WHERE Security_Name = 'Last'"), 0);

  grid.setRow(1);  // Free, answered No
  prompts_->expect(PromptKind::Message, "Are you sure to Delete..?", basekit::AnswerNo);
  form.DeleteType();
  // Answering No leaves the heading, Free and Held in place.
  EXPECT_EQ(grid.Rows(), 3);
}

TEST_F(SecurityTypeScreens, AGroupCompanyDeletesNothing) {
  saveType("Free", 1);
  // Deletion is refused for a group company even though this type has no users and could otherwise
  // be deleted.
  gCompany->setIsGroup(true);
  frmSecurityType_Dis& form = openRegister();
  form.DeleteType();  // no question asked
  EXPECT_EQ(database_.intValue("SELECT count(*) FROM GenSecurity_Type"), 1);
}

TEST_F(SecurityTypeScreens, EnterOpensTheTypeInTheEntryScreen) {
  saveType("Alpha", 1);
  const int beta = saveType("Beta", 0);
  frmSecurityType_Dis& form = openRegister();
  // Row 2 is Beta, after Alpha. It is the administrator type, so both the name and the level show
  // that the right row was taken.
  form.grid()->setRow(2);
  form.AlterType();
  frmSecurityType_Cre* entry = openSharedScreen<frmSecurityType_Cre>();
  ASSERT_TRUE(entry);
  // The register hands over the type's number, which makes the entry screen alter the stored type
  // and not start a new one.
  EXPECT_EQ(entry->AlterSno(), beta);
  EXPECT_EQ(entry->box(0)->text(), "Beta");
  EXPECT_EQ(entry->box(1)->text(), "Administrator");
}

TEST_F(SecurityTypeScreens, EnterOnceTooOftenAfterASaveNeitherCrashesNorSavesTwice) {
  Mdi& main = Mdi::instance();
  main.show();
  main.activateWindow();
  // The keys are typed at the active window, so the test cannot go on until the main window is
  // active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  openEntry();
  testsupport::letLoopRun();
  // The answer is queued before typing because the Tab that leaves the tree starts the save, and
  // the question comes up while the keys are still being sent.
  confirmSave();
  // Name and level by Enter; the rights tree is left by Tab, as Enter stays in a tree.
  testsupport::typeKeys("Cashiers{Enter}{Enter}{Tab}");
  ASSERT_GT(typeNamed("Cashiers"), 0);
  // The extra Enter lands in the emptied name box of the next entry, which refuses it.
  prompts_->expect(PromptKind::Message, "Empty Security Type..", basekit::AnswerOk);
  testsupport::typeKeys("{Enter}");
  // The count stays at 1 because the save emptied the name box, so the extra Enter had no name to
  // save.
  EXPECT_EQ(database_.intValue("SELECT count(*) FROM GenSecurity_Type WHERE Security_Name = 'Cashiers'"), 1);
}

}  // namespace
