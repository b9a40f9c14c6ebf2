// Area entry and area register on a company database, driven by keys.
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include "CmdButton.h"
#include "Msf.h"
#include "Sel.h"
#include "Txt.h"
#include "area_entry_check.h"
#include "clsAccArea.h"
#include "clsAccSetup.h"
#include "clsAppUser.h"
#include "clsGenCompany.h"
#include "clsSecurityType.h"
#include "clsUtility.h"
#include "command_dispatcher.h"
#include "frmArea_Cre.h"
#include "frmArea_Dis.h"
#include "globals.h"
#include "later_screens.h"
#include "key_driver.h"
#include "masters_fixture.h"
#include "screen_host.h"
#include "twips.h"

namespace {

using loanstest::MainBranch;
using loanstest::TownBranch;
using testsupport::PromptKind;
// The key of the standard group that the under list shows as "Primary".
constexpr int PrimaryGroup = 1;

// Gives the tests a logged-in main branch, openers for the two screens through their menu
// commands, and direct access to the stored areas, so that what a screen saved can be checked in
// the database and not just in its boxes.
class AreaScreens : public loanstest::MastersFixture {
protected:
  void SetUp() override {
    MastersFixture::SetUp();
    logIn(MainBranch);
    activateMainWindow();
  }
  // The screens go before the base fixture is torn down, since they work on its database. A test
  // may leave the shared windows open as well as entries opened on their own, hence the closing by
  // type and by name; the flush then lets the closed windows be deleted.
  void TearDown() override {
    if (auto* entry = openSharedScreen<frmArea_Cre>()) closeScreen(entry);
    closeScreen(openSharedScreen<frmArea_Dis>());
    closeScreenNamed(QStringLiteral("frmArea_Cre"));
    flushClosedScreens();
    MastersFixture::TearDown();
  }
  static void run(const char* key) { commandRows().at(QString::fromLatin1(key))(); }
  // The event loop runs once so that the window is shown and has its focus before a test sends
  // keys. The reference ends with the window, so a test that closes it must fetch a new one.
  frmArea_Cre& entryFromMenu() {
    run("mMas_Area_Cre");
    QCoreApplication::processEvents();
    return *openSharedScreen<frmArea_Cre>();
  }
  frmArea_Dis& listFromMenu() {
    run("mMas_Area_Dis");
    QCoreApplication::processEvents();
    return *openSharedScreen<frmArea_Dis>();
  }
  // Stores an area through the record class, past the screen and its checks. A refused save is
  // reported with the record's error text and gives 0, and the test goes on.
  int addArea(const QString& name, int under, bool isGroup, int branch = MainBranch, int day = 0) {
    clsAccArea area;
    area.setAreaName(name);
    // The key form must be stored with the name, because the duplicate test compares names without
    // regard to case and punctuation.
    area.setAreaMName(clsUtility::KeyText(name));
    area.setUnderSno(under);
    area.setIsGroup(isGroup);
    area.setColnWDay(day);
    area.setAreaBranchSno(branch);
    int result = 0;
    area.Save(gCnnStr, 0, result);
    EXPECT_NE(result, 0) << name.toStdString() << ": " << area.ErrorText().toStdString();
    return result;
  }
  // Reads the record afresh, so the assertions see what reached the database.
  clsAccArea stored(int sno) {
    clsAccArea area;
    EXPECT_TRUE(area.Load(gCnnStr, sno)) << sno;
    return area;
  }
  // Matches the name exactly as stored, case included; 0 means no such area, and of several the
  // highest key is given.
  int areaNamed(const QString& name) {
    return database_.intValue("SELECT coalesce(max(Area_Sno), 0) FROM AccArea_Master WHERE Area_Name = $1",
                              {db::Value::text(name)});
  }
  // In a pick-list box: the first key opens the list, the typed name finds its row, Enter takes it.
  void choose(const QString& text) {
    press(Qt::Key_Down);
    type(text);
    press(Qt::Key_Return);
  }
  // Must be called before the key that triggers the save, since the answer has to be waiting when
  // the question comes up.
  void saveYes() { prompts_->expect(PromptKind::Message, QString(), basekit::AnswerYes); }
  // The one area entry window open and not closing.
  static frmArea_Cre* shownEntry() {
    for (QWidget* widget : QApplication::allWidgets())
      if (auto* entry = qobject_cast<frmArea_Cre*>(widget);
          entry && entry->isVisible() && entry->testAttribute(Qt::WA_DeleteOnClose))
        return entry;
    return nullptr;
  }
  // Finds the row by the area key in column 0. A missing area fails the test but still gives row
  // 1, so the caller goes on with a row below the heading.
  static int rowOf(frmArea_Dis& list, int area) {
    for (int row = 1; row < list.grid()->Rows(); ++row)
      if (list.grid()->TextMatrix(row, 0) == QString::number(area)) return row;
    ADD_FAILURE() << "area " << area << " is not listed";
    return 1;
  }
};

}  // namespace

TEST_F(AreaScreens, NameAndSerialChecks) {
  addArea("North Street", PrimaryGroup, false, TownBranch);
  // The second column is the name already accepted for the record, in key form. "north-street" and
  // "NORTH street" both reduce to NORTHSTREET, the stored area's key: the first is refused as a
  // duplicate, the second passes because it equals the accepted name. A text of nothing but
  // punctuation counts as empty.
  const struct {
    const char* text;
    const char* accepted;
    const char* refusal;
  } nameCases[] = {
      {"", "", "Empty Area.."},
      {" -/ ", "", "Empty Area.."},
      {"north-street", "", "Area Name Already Exists.."},  // held in another branch
      {"NORTH street", "NORTHSTREET", ""},                  // the record's own name on alteration
      {"South Street", "", ""},
  };
  for (const auto& c : nameCases)
    EXPECT_EQ(areaNameRefusal(gCnnStr, QString::fromLatin1(c.text), QString::fromLatin1(c.accepted)),
              QString::fromLatin1(c.refusal))
        << c.text;

  // The limits are those of a 16-bit signed number: 32767 and -32768 fit, 40000 and -32769 do not.
  // An empty text is accepted as 0.
  const struct {
    const char* text;
    bool fits;
    qint16 value;
  } serialCases[] = {{"", true, 0}, {"12", true, 12}, {"-32768", true, -32768}, {"32767", true, 32767},
                     {"40000", false, 0}, {"-32769", false, 0}};
  for (const auto& c : serialCases) {
    qint16 value = 0;
    EXPECT_EQ(areaSerialValue(QString::fromLatin1(c.text), value), c.fits) << c.text;
    // The value is compared for accepted texts alone; what a refusal leaves in it is not part of
    // the test.
    if (c.fits) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

TEST_F(AreaScreens, AMenuSaveStoresTheGroupWithItsDayAndKeepsTypeSerialAndDay) {
  // Switched on before the form opens, since the day panel depends on this option as well as on
  // the type being a group.
  gAccSetup->setUseColnDay(true);
  frmArea_Cre& form = entryFromMenu();
  EXPECT_TRUE(form.DirectCreation());
  EXPECT_EQ(form.heading()->text(), "   Area Creation");
  EXPECT_EQ(form.size(), QSize(basekit::twipsToPixels(7800), basekit::twipsToPixels(5400, basekit::Axis::Vertical)));
  ASSERT_EQ(QApplication::focusWidget(), form.box(frmArea_Cre::NameBox));
  type("West Ward");
  press(Qt::Key_Return);
  // The type is not yet "Group" here, so the panel stays hidden even with the option on.
  EXPECT_FALSE(form.dayPanel()->isVisible());
  press(Qt::Key_Space);  // the type to "Group": the day panel shows
  EXPECT_EQ(form.box(frmArea_Cre::TypeBox)->text(), "Group");
  EXPECT_TRUE(form.dayPanel()->isVisible());
  press(Qt::Key_Return);
  choose("Primary");  // under group 1: the day is the record's own
  EXPECT_EQ(form.box(frmArea_Cre::UnderBox)->Tag(), "1");
  EXPECT_TRUE(form.box(frmArea_Cre::DayBox)->isEnabled());
  type("7");
  press(Qt::Key_Return);
  ASSERT_EQ(QApplication::focusWidget(), form.box(frmArea_Cre::DayBox));
  // Queued before the day is chosen, because taking the day moves on to the save button and starts
  // the save.
  saveYes();
  choose("Monday");  // on to "&Save": the save runs
  // Lets the save started by the last key finish before the database is asked.
  testsupport::letLoopRun();

  const int sno = areaNamed("West Ward");
  ASSERT_NE(sno, 0);
  const clsAccArea area = stored(sno);
  EXPECT_TRUE(area.IsGroup());
  EXPECT_EQ(area.UnderSno(), PrimaryGroup);
  EXPECT_EQ(area.AreaSlno(), 7);
  EXPECT_EQ(area.ColnWDay(), 2);  // Monday
  EXPECT_EQ(area.AreaBranchSno(), MainBranch);
  // An entry opened from the menu has no field waiting for the new area, so no list reload is
  // asked for.
  EXPECT_FALSE(gReloadLists);

  // The window stays open for the next area: name and under are cleared, while type, serial and
  // day carry over.
  ASSERT_TRUE(openSharedScreen<frmArea_Cre>());
  EXPECT_TRUE(form.box(frmArea_Cre::NameBox)->text().isEmpty());
  EXPECT_TRUE(form.box(frmArea_Cre::UnderBox)->text().isEmpty());
  EXPECT_EQ(form.box(frmArea_Cre::TypeBox)->text(), "Group");
  EXPECT_EQ(form.box(frmArea_Cre::SerialBox)->text(), "7");
  EXPECT_EQ(form.box(frmArea_Cre::DayBox)->text(), "Monday");
  EXPECT_EQ(QApplication::focusWidget(), form.box(frmArea_Cre::NameBox));
}

TEST_F(AreaScreens, ThreeAreasInARowEachSavedByOneEnterAndTheUnderListShownAgainTakesARow) {
  frmArea_Cre& form = entryFromMenu();
  // Makes the expected prompts take the window's activation as a real message box does, so the
  // loop also proves that the focus comes back to the name box after a save.
  prompts_->takeActivationLikeABox(true);
  for (const QString name : {"Ward A", "Ward B", "Ward C"}) {
    ASSERT_EQ(QApplication::focusWidget(), form.box(frmArea_Cre::NameBox)) << name.toStdString();
    EXPECT_TRUE(form.box(frmArea_Cre::NameBox)->hasFocus()) << "the window is active with the focus shown";
    // The two Enters leave the name box and then the type box, which puts the focus in the under
    // box.
    testsupport::typeKeys(name + "{Enter*2}");
    testsupport::typeKeys("{Enter}");  // the empty under box shows its list
    ASSERT_TRUE(form.list()->isVisible()) << name.toStdString();
    testsupport::typeKeys("{Enter}");  // takes its chosen row
    EXPECT_NE(form.box(frmArea_Cre::UnderBox)->Tag().toInt(), 0) << name.toStdString();
    ASSERT_EQ(QApplication::focusWidget(), form.box(frmArea_Cre::SerialBox)) << name.toStdString();
    // The day panel is hidden here, so the serial box is the last stop and the next Enter goes
    // straight to the save.
    saveYes();
    testsupport::typeKeys("{Enter}");  // on to "&Save": one Enter saves
    EXPECT_NE(areaNamed(name), 0) << name.toStdString();
    // An answer still pending would mean the save question did not come up for this area.
    EXPECT_TRUE(prompts_->pending().isEmpty()) << name.toStdString();
  }
}

TEST_F(AreaScreens, AltSInABoxPressesSaveAndTypesNothing) {
  frmArea_Cre& form = entryFromMenu();
  prompts_->takeActivationLikeABox(true);
  // The first three Enters leave the name, leave the type and open the under list; the fourth
  // takes the list's chosen row and moves to the serial box.
  testsupport::typeKeys("Ward A{Enter*3}{Enter}");
  ASSERT_EQ(QApplication::focusWidget(), form.box(frmArea_Cre::SerialBox));
  saveYes();
  testsupport::typeKeys("{Alt+S}");
  EXPECT_NE(areaNamed("Ward A"), 0) << "Alt+S reached \"&Save\"";
  EXPECT_TRUE(prompts_->pending().isEmpty());
  EXPECT_EQ(QApplication::focusWidget(), form.box(frmArea_Cre::NameBox)) << "cleared for the next area";
}

TEST_F(AreaScreens, AnotherGroupLendsItsDayAndLocksTheBox) {
  gAccSetup->setUseColnDay(true);
  // Day 4 is Wednesday, as days count from Sunday as 1. The day sits on the group, and the new
  // area below takes it over.
  addArea("East Zone", PrimaryGroup, true, MainBranch, 4);
  frmArea_Cre& form = entryFromMenu();
  type("East Lane");
  press(Qt::Key_Return);
  press(Qt::Key_Space);
  press(Qt::Key_Return);
  choose("East Zone");
  EXPECT_EQ(form.box(frmArea_Cre::DayBox)->text(), "Wednesday");
  EXPECT_EQ(form.box(frmArea_Cre::DayBox)->Tag(), "4");
  EXPECT_FALSE(form.box(frmArea_Cre::DayBox)->isEnabled());
  // The day box is locked with the group's day, but the focus still goes to the serial box first.
  EXPECT_EQ(QApplication::focusWidget(), form.box(frmArea_Cre::SerialBox));

  gAccSetup->setUseColnDay(false);
  // The window is closed and flushed so that the menu opens a fresh one with the option off, not
  // the one already set up.
  closeScreen(&form);
  flushClosedScreens();
  frmArea_Cre& plain = entryFromMenu();
  plain.box(frmArea_Cre::TypeBox)->setFocus();
  press(Qt::Key_Space);
  EXPECT_EQ(plain.box(frmArea_Cre::TypeBox)->text(), "Group");
  EXPECT_FALSE(plain.dayPanel()->isVisible());  // the option is off
}

TEST_F(AreaScreens, RefusalsInTheBoxes) {
  frmArea_Cre& form = entryFromMenu();
  prompts_->expect(PromptKind::Message, "Empty Area..", basekit::AnswerOk);
  // Enter on an empty name is refused and the focus stays, so the following keys still go to the
  // name box.
  press(Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), form.box(frmArea_Cre::NameBox));
  type("Hill Top");
  press(Qt::Key_Return);
  press(Qt::Key_Return);
  ASSERT_EQ(QApplication::focusWidget(), form.box(frmArea_Cre::UnderBox));
  press(Qt::Key_Return);  // Enter in the empty box opens the list
  EXPECT_TRUE(form.list()->isVisible());
  type("zzz");  // no group has it
  prompts_->expect(PromptKind::Message, "Invalid Under..", basekit::AnswerOk);
  press(Qt::Key_Return);
  EXPECT_TRUE(form.box(frmArea_Cre::UnderBox)->text().isEmpty());
  EXPECT_EQ(form.box(frmArea_Cre::UnderBox)->Tag(), "0");
  EXPECT_EQ(QApplication::focusWidget(), form.box(frmArea_Cre::UnderBox));
  // With the list hidden, Tab tries to leave the under box itself. That brings the empty-box
  // refusal, where Enter on an unmatched name in the list brought "Invalid Under..".
  form.list()->hide();
  prompts_->expect(PromptKind::Message, "Empty Under ..", basekit::AnswerOk);
  press(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), form.box(frmArea_Cre::UnderBox));
  choose("Primary");
  // Above 32767, the largest serial that fits; the refusal holds the focus in the box until the
  // text is corrected.
  type("40000");
  prompts_->expect(PromptKind::Message, "Invalid Serial No..", basekit::AnswerOk);
  press(Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), form.box(frmArea_Cre::SerialBox));
  form.box(frmArea_Cre::SerialBox)->clear();
  saveYes();
  press(Qt::Key_Return);  // the panel is hidden: on to "&Save"
  testsupport::letLoopRun();
  // A serial left empty is stored as 0.
  EXPECT_EQ(stored(areaNamed("Hill Top")).AreaSlno(), 0);
  prompts_->expect(PromptKind::Message, "Empty Area..", basekit::AnswerOk);
  press(Qt::Key_Return);  // once too often: the cleared name box refuses, nothing is saved
  EXPECT_TRUE(prompts_->pending().isEmpty());
}

TEST_F(AreaScreens, AnAlterationKeepsItsNameTypeInUseAndNeedsItsRight) {
  const int zone = addArea("Lake Zone", PrimaryGroup, true);
  addArea("Lake Side", zone, false);  // the zone is in use
  // A QPointer turns null when the window is deleted, which is how the test later sees that the
  // alteration closed itself.
  QPointer<frmArea_Cre> form = &newScreen<frmArea_Cre>();
  // The key is set before the window is shown, and the form then comes up as an alteration with
  // the record's values in its boxes.
  form->setAlterSno(zone);
  showScreen(form);
  QCoreApplication::processEvents();
  EXPECT_EQ(form->heading()->text(), "   Area Alteration");
  EXPECT_EQ(form->box(frmArea_Cre::TypeBox)->text(), "Group");
  // The zone has an area under it, so its type is locked and the Space below must change nothing.
  EXPECT_TRUE(form->box(frmArea_Cre::TypeBox)->Locked());
  form->box(frmArea_Cre::TypeBox)->setFocus();
  press(Qt::Key_Space);
  EXPECT_EQ(form->box(frmArea_Cre::TypeBox)->text(), "Group");

  form->box(frmArea_Cre::NameBox)->setFocus();
  form->box(frmArea_Cre::NameBox)->setText("LAKE zone");  // its own name in other case
  form->box(frmArea_Cre::SerialBox)->setText("3");
  form->box(frmArea_Cre::SerialBox)->setFocus();
  saveYes();
  press(Qt::Key_Return);
  // Unlike a creation from the menu, a saved alteration closes its window; the flush carries out
  // the deletion before the pointer is tested.
  flushClosedScreens();
  EXPECT_FALSE(form);
  EXPECT_TRUE(gReloadLists);
  EXPECT_EQ(stored(zone).AreaName(), "LAKE zone");
  EXPECT_EQ(stored(zone).AreaSlno(), 3);
  // An altered area is not handed back as a new one, though the lists are marked for reload.
  EXPECT_TRUE(gNewMasterName.isEmpty());

  gCurUser = std::make_shared<clsAppUser>();
  // Adds the alteration right as refused. The record can still be opened, but the save button is
  // disabled.
  gCurUser->SecurityType().Rights().Add(0, "mMas_Area_Dis_Alt", "MMASAREADISALT", false);
  gUserSno = 5;
  frmArea_Cre& viewOnly = newScreen<frmArea_Cre>();
  viewOnly.setAlterSno(zone);
  showScreen(&viewOnly);
  EXPECT_FALSE(viewOnly.saveButton()->isEnabled());
}

TEST_F(AreaScreens, ANewAreaFromAFieldComesBackAndANewGroupDoesNot) {
  for (const bool group : {false, true}) {
    // Both globals are reset for each pass, so the group's pass cannot pass or fail on what the
    // first area left there.
    gNewMasterName.clear();
    gNewMasterSno = 0;
    // Opens the entry as a field does when it wants a new area: DirectCreation is false, and the
    // saved area comes back through gNewMasterName and gNewMasterSno.
    OpenAreaEntry();
    QCoreApplication::processEvents();
    frmArea_Cre* form = shownEntry();
    ASSERT_TRUE(form);
    EXPECT_FALSE(form->DirectCreation());
    const QString name = group ? "Far Group" : "Far Lane";
    type(name);
    press(Qt::Key_Return);
    if (group) press(Qt::Key_Space);
    press(Qt::Key_Return);
    choose("Primary");
    saveYes();
    press(Qt::Key_Return);
    // Lets the closed window go, so that shownEntry finds the new window on the next pass.
    flushClosedScreens();
    const int sno = areaNamed(name);
    ASSERT_NE(sno, 0);
    // A plain area hands back its name and key; a group leaves the name empty and the key 0. The
    // lists are marked for reload in both cases.
    EXPECT_EQ(gNewMasterName, group ? QString() : name) << group;
    EXPECT_EQ(gNewMasterSno, group ? 0 : sno) << group;
    EXPECT_TRUE(gReloadLists);
  }
}

TEST_F(AreaScreens, TheRegisterShowsTheTreeAndItsColumns) {
  const int zone = addArea("River Zone", PrimaryGroup, true, MainBranch, 3);
  const int lane = addArea("River Lane", zone, false);
  addArea("Town Lane", PrimaryGroup, false, TownBranch);  // another branch: not listed
  frmArea_Dis& list = listFromMenu();
  vorn::Msf& grid = *list.grid();
  EXPECT_EQ(grid.Cols(), 8);
  EXPECT_EQ(grid.TextMatrix(rowOf(list, lane), 4), "          River Lane");  // two levels deep
  EXPECT_EQ(grid.TextMatrix(rowOf(list, zone), 5), "Group");
  EXPECT_EQ(grid.TextMatrix(rowOf(list, zone), 6), " ");
  EXPECT_EQ(grid.TextMatrix(rowOf(list, PrimaryGroup), 2), "1");
  // CellForeColor reads the current cell, so row and column are set first. The group's name is
  // blue, and the plain area has no colour of its own.
  grid.setRow(rowOf(list, zone));
  grid.setCol(4);
  EXPECT_EQ(grid.CellForeColor(), std::optional<quint32>(0xFF0000u));
  grid.setRow(rowOf(list, lane));
  EXPECT_FALSE(grid.CellForeColor().has_value());
  // Proves that Town Lane is in the database, so its absence from the rows below comes from the
  // branch and not from a failed insert.
  EXPECT_NE(areaNamed("Town Lane"), 0);
  for (int row = 1; row < grid.Rows(); ++row) EXPECT_FALSE(grid.TextMatrix(row, 4).contains("Town Lane"));
  EXPECT_EQ(list.countLabel()->text(), "Total Area(s) : " + QString::number(grid.Rows() - 1));
  EXPECT_EQ(grid.ColWidth(4), 8650);
  EXPECT_EQ(grid.ColWidth(7), 0);
  EXPECT_EQ(grid.ColWidth(3), 0);
  EXPECT_EQ(grid.Col(), 4);

  // The register picks up both options on refresh. The day column's 1200 comes out of the name
  // column, 8650 - 1200 = 7450, and the company column opens at 800.
  gAccSetup->setUseColnDay(true);
  gCompany->setIsGroup(true);
  list.Cmd(RegisterScreen::RefreshButton).click();
  EXPECT_EQ(grid.ColWidth(4), 7450);
  EXPECT_EQ(grid.ColWidth(7), 1200);
  EXPECT_EQ(grid.TextMatrix(0, 7), "Gath Day");
  EXPECT_EQ(grid.TextMatrix(rowOf(list, zone), 7), "Tuesday");
  EXPECT_EQ(grid.ColWidth(3), 800);
  EXPECT_EQ(grid.TextMatrix(0, 3), "Comp");
}

TEST_F(AreaScreens, StandardRowsStayAndARefusedDeleteKeepsTheRows) {
  const int zone = addArea("Mill Zone", PrimaryGroup, true);
  addArea("Mill Lane", zone, false);
  frmArea_Dis& list = listFromMenu();
  vorn::Msf& grid = *list.grid();
  // Kept to show later that the refused delete took no row out of the grid.
  const int rows = grid.Rows();
  grid.setRow(rowOf(list, PrimaryGroup));
  press(Qt::Key_Return);  // a standard row opens nothing
  flushClosedScreens();
  EXPECT_EQ(QApplication::focusWidget(), &grid);
  prompts_->expect(PromptKind::Message, "Standard Area...", basekit::AnswerOk);
  list.Cmd(RegisterScreen::DeleteButton).click();
  EXPECT_TRUE(prompts_->pending().isEmpty());

  grid.setRow(rowOf(list, zone));
  // Two prompts in this order: the question answered with Yes, then the refusal, because Mill Lane
  // still lies under the zone.
  prompts_->expect(PromptKind::Message, "Are you sure to Delete..?", basekit::AnswerYes)
      .expect(PromptKind::Message, "Area in use..", basekit::AnswerOk);
  list.Cmd(RegisterScreen::DeleteButton).click();
  EXPECT_TRUE(prompts_->pending().isEmpty());
  EXPECT_EQ(grid.Rows(), rows);
  EXPECT_NE(areaNamed("Mill Zone"), 0);

  grid.setRow(rowOf(list, zone));
  grid.setFocus();
  // On an ordinary row Enter opens an entry of its own for the area, found here by its visible
  // window and checked by the key it is to alter.
  press(Qt::Key_Return);  // opens a new entry on the zone
  flushClosedScreens();
  frmArea_Cre* entry = shownEntry();
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->AlterSno(), zone);
  EXPECT_FALSE(entry->DirectCreation());
}
