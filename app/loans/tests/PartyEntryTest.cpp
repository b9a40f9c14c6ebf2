// Party entry on a company database: its checks, the photo and its file, and the save flows.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>
#include "Mdi.h"
#include "CmdButton.h"
#include "Connection.h"
#include "ConnectionPool.h"
#include "Sel.h"
#include "SimulatedCamera.h"
#include "Txt.h"
#include "WhenShown.h"
#include "clsAppUser.h"
#include "schema/clsGenSetup.h"
#include "clsLoanSetup.h"
#include "clsPartyMaster.h"
#include "clsSecurityType.h"
#include "clsUtility.h"
#include "command_dispatcher.h"
#include "frmCapture.h"
#include "frmParty_Cre.h"
#include "globals.h"
#include "later_screens.h"
#include "key_driver.h"
#include "masters_fixture.h"
#include "party_entry_check.h"
#include "row_version.h"
#include "unique_keys.h"
#include "save_failure.h"
#include "save_layer_hooks.h"
#include "save_wait.h"
#include "screen_host.h"
#include "test_parties.h"

namespace {

using loanstest::MainBranch;
using loanstest::TownBranch;
using testsupport::PromptKind;

// A database with one area in each of two branches, logged in at the main branch, and a photo
// folder under the home folder. The public members are there for saveWhileAnotherDeskHoldsTheRow,
// a free function that drives the same save.
class PartyEntry : public loanstest::MastersFixture {
protected:
  void SetUp() override {
    MastersFixture::SetUp();
    logIn(MainBranch);
    activateMainWindow();
    mainArea_ = loanstest::addTestArea(gCnnStr, "Ward One", MainBranch);
    townArea_ = loanstest::addTestArea(gCnnStr, "Town Ward", TownBranch);
    // The path ends with '/', since tests put file names straight after it.
    photos_ = home_.path() + "/photos/";
    gLoanSetup->setImagePath(photos_);
  }
  void TearDown() override {
    // The screen is closed and destroyed before the fixture's own TearDown, so it does not outlive
    // what that takes away.
    closeScreenNamed(QStringLiteral("frmParty_Cre"));
    flushClosedScreens();
    MastersFixture::TearDown();
  }
  static frmParty_Cre* shownEntry() {
    // The menu command returns no pointer, so the screen is looked for among all widgets. Hidden
    // ones are passed over, and null means that no entry is open.
    for (QWidget* widget : QApplication::allWidgets())
      if (auto* entry = qobject_cast<frmParty_Cre*>(widget);
          entry && entry->isVisible() && entry->testAttribute(Qt::WA_DeleteOnClose))
        return entry;
    return nullptr;
  }
  frmParty_Cre& entryFromMenu() {
    commandRows().at(QStringLiteral("mMas_Party_Cre"))();
    // Events run before the screen is looked up, so that it is visible and the ID box has its
    // focus when a test begins to type.
    QCoreApplication::processEvents();
    return *shownEntry();
  }
  frmParty_Cre& alteration(int party) {
    frmParty_Cre& form = newScreen<frmParty_Cre>();
    // The party's number is set before the screen is shown, as the opening loads the party and
    // decides between creation and alteration.
    form.setAlterSno(party);
    showScreen(&form);
    QCoreApplication::processEvents();
    return form;
  }
  void choose(const QString& text) {
    // Down shows the list of the box, the typed text finds the row, and Enter takes it with its
    // record number.
    press(Qt::Key_Down);
    type(text);
    press(Qt::Key_Return);
  }
  // From the ID box of an empty entry to the guarantor box.
  void typeParty(const QString& id, const QString& name, const QString& area = "Ward One") {
    type(id);
    press(Qt::Key_Return);
    type(name);
    press(Qt::Key_Return);
    press(Qt::Key_Return);  // print name: the copy of the name
    type("12 Main Road");
    // One Enter for each box from 3 up to the area box, leaving those after the first address line
    // empty.
    for (int box = 3; box < frmParty_Cre::AreaBox; ++box) press(Qt::Key_Return);
    choose(area);
    // Stops in box 13, the guarantor box. Going on to the group and the save is left to the
    // caller.
    for (int box = frmParty_Cre::AreaBox + 1; box < 13; ++box) press(Qt::Key_Return);
  }
public:
  void saveYes() { prompts_->expect(PromptKind::Message, QString(), basekit::AnswerYes); }
  // The save starts when the button gets the focus, not by a click, and goes on while the loop
  // runs. Expected prompts must be queued before this call.
  void saveFrom(frmParty_Cre& form) {
    form.box(frmParty_Cre::GroupBox)->setFocus();
    QCoreApplication::processEvents();
    form.saveButton()->setFocus(Qt::TabFocusReason);
    testsupport::letLoopRun();
  }
  // A party's name is kept in its ledger, hence the join. max with coalesce gives 0 when there is
  // no such party, so tests can use 0 for "not stored".
  int partyNamed(const QString& name) {
    return database_.intValue(
        "SELECT coalesce(max(P.Party_Sno), 0) FROM ColPartyMaster P JOIN AccLedger_Master L ON L.Led_Sno = P.Party_LedSno "
        "WHERE L.Led_Name = $1",
        {db::Value::text(name)});
  }
  testsupport::ScriptedPrompts& prompts() { return *prompts_; }
  // Counts the sessions on this database that are waiting for a lock, which is how a test learns
  // that a save is held up.
  int waitingOnALock() const {
    return database_.intValue("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                              "AND wait_event_type = 'Lock'");
  }

protected:
  // Loads a new object from the database each time, so the checks see what was stored and not what
  // the screen holds.
  clsPartyMaster stored(int sno) {
    clsPartyMaster party;
    EXPECT_TRUE(party.Load(gCnnStr, sno)) << sno;
    return party;
  }
  // A picture file outside the photo folder, for Browse.
  QString pictureFile(const QString& name, QColor colour) {
    // The picture is filled with one colour, so files made with different colours have different
    // bytes and a replaced photo can be told from the old one.
    QImage picture(16, 12, QImage::Format_RGB32);
    picture.fill(colour);
    const QString path = home_.path() + "/" + name;
    EXPECT_TRUE(picture.save(path, "BMP"));
    return path;
  }
  void browse(frmParty_Cre& form, const QString& file) {
    // The file is queued before the click, because the click itself opens the dialog.
    prompts_->expectFile(file);
    form.browseButton()->click();
  }
  QByteArray fileBytes(const QString& path) {
    QFile file(path);
    // A missing file gives empty bytes, just like an empty one. A test that compares contents must
    // first make sure its reference is not empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  int mainArea_ = 0;
  int townArea_ = 0;
  QString photos_;
};

}  // namespace

TEST_F(PartyEntry, IdAndNameChecks) {
  loanstest::addTestParty(gCnnStr, {"P001", "Ravi", mainArea_, MainBranch});
  loanstest::addTestParty(gCnnStr, {"T001", "Selvi", townArea_, TownBranch});
  // "accepted" is the ID that last passed and "loaded" the one the party came with. An ID is
  // compared without case or punctuation, so "p-001" meets "P001".
  const struct {
    const char* text;
    const char* accepted;
    const char* loaded;
    const char* refusal;
  } idCases[] = {
      {"p-001", "", "", "Party ID Alerady Exists.."},  // taken in the party's branch
      {"T001", "", "", ""},                            // taken only in another branch
      {"P001", "", "P001", ""},                        // the party's own ID
      {"", "", "", ""},
  };
  for (const auto& c : idCases)
    EXPECT_EQ(partyIdRefusal(gCnnStr, QString::fromLatin1(c.text), QString::fromLatin1(c.accepted),
                             QString::fromLatin1(c.loaded), MainBranch),
              QString::fromLatin1(c.refusal))
        << c.text;
  // A name of only blanks and punctuation counts as empty, as it has no letter or digit to be told
  // apart by.
  EXPECT_EQ(partyNameRefusal(gCnnStr, " .", ""), "Empty Ledger Name..");
  EXPECT_EQ(partyNameRefusal(gCnnStr, "selvi", ""), "Ledger Name Already Exists..");  // any branch, any ledger
  EXPECT_EQ(partyNameRefusal(gCnnStr, "Cash", ""), "Ledger Name Already Exists..");
  // The third argument is the party's own name, so a party can be saved again under it, here even
  // in another case.
  EXPECT_EQ(partyNameRefusal(gCnnStr, "Selvi", "SELVI"), "");
  EXPECT_EQ(partyNameRefusal(gCnnStr, "Kumar", ""), "");
}

TEST_F(PartyEntry, PhotoFileNames) {
  loanstest::addTestParty(gCnnStr, {"T009", "Selvi", townArea_, TownBranch, "T009.bmp"});
  const int own = loanstest::addTestParty(gCnnStr, {"P009", "Ravi", mainArea_, MainBranch, "P009.bmp"});
  // The ID becomes the file name of the photo, so path parts are refused as well as names already
  // in use. A party number of 0 stands for a new party, which owns no photo yet.
  const struct {
    const char* id;
    int party;
    bool refused;
  } cases[] = {
      {"../x", 0, true}, {"a/b", 0, true}, {"a\\b", 0, true}, {"..", 0, true}, {".", 0, true},
      {"ABCDEFGHIJKLMNOPQ", 0, true},  // 17 characters
      {"ABCDEFGHIJKLMNOP", 0, false},  // 16
      {"t009", 0, true},               // another party's photo, whatever the case
      {"P009", own, false},            // the party's own photo
      {"P010", 0, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(photoNameRefusal(gCnnStr, QString::fromLatin1(c.id), c.party).isEmpty(), !c.refused) << c.id;
}

TEST_F(PartyEntry, AMenuSaveStoresThePartyAndClearsAllButTheGroup) {
  frmParty_Cre& form = entryFromMenu();
  EXPECT_EQ(form.heading()->text(), "   Party Creation");
  ASSERT_EQ(QApplication::focusWidget(), form.box(frmParty_Cre::IdBox));
  typeParty("P101", "Ravi Kumar");
  ASSERT_EQ(QApplication::focusWidget(), form.box(13));
  form.box(frmParty_Cre::LimitBox)->setText("1234.56");
  form.box(frmParty_Cre::IndexBox)->setText("4");
  press(Qt::Key_Return);
  ASSERT_EQ(QApplication::focusWidget(), form.box(frmParty_Cre::GroupBox));
  saveYes();
  press(Qt::Key_Tab);  // an empty group: the main group
  // The save goes on in the event loop after the key, so the loop must run before the database is
  // asked.
  testsupport::letLoopRun();
  const int sno = partyNamed("Ravi Kumar");
  ASSERT_NE(sno, 0);
  clsPartyMaster party = stored(sno);
  EXPECT_EQ(party.ID(), "P101");
  EXPECT_EQ(party.Ledger()->LedPrintName(), "Ravi Kumar");
  EXPECT_EQ(party.Ledger()->LimitAmount(), core::Money::parse("1234.56").value());
  EXPECT_EQ(party.IndexPos(), 4);
  // No group was chosen, and the party still gets group 1, the main group.
  EXPECT_EQ(party.Group()->Sno(), 1);
  EXPECT_EQ(party.BranchSno(), MainBranch);
  EXPECT_EQ(party.Ledger()->Contacts()->Item(1)->Area()->AreaSno(), mainArea_);
  EXPECT_EQ(party.Ledger()->Contacts()->Item(1)->Address1(), "12 Main Road");
  EXPECT_TRUE(party.ImageFile().isEmpty());

  ASSERT_EQ(shownEntry(), &form);
  // The loop stops before the group box, which keeps its choice for the next party: its text is
  // empty but its Tag is still 1.
  for (int box = 0; box < frmParty_Cre::GroupBox; ++box) EXPECT_TRUE(form.box(box)->text().isEmpty()) << box;
  EXPECT_EQ(form.box(frmParty_Cre::GroupBox)->text(), "");
  EXPECT_EQ(form.box(frmParty_Cre::GroupBox)->Tag(), "1");
  EXPECT_EQ(QApplication::focusWidget(), form.box(frmParty_Cre::IdBox));
  // The entry was opened from the menu, so no calling screen is waiting for the new party and no
  // list has to be reloaded.
  EXPECT_FALSE(gReloadLists);
  press(Qt::Key_Return);  // once too often: an empty ID passes, on to the name
  EXPECT_EQ(QApplication::focusWidget(), form.box(frmParty_Cre::NameBox));
}

TEST_F(PartyEntry, EveryCharacterTypedIntoTheNameAddressAndRegionalBoxesIsStored) {
  // Set before the screen opens, since the print name box takes its input language from this
  // setting.
  gGenSetup->setPrintLanguage(1);
  frmParty_Cre& form = entryFromMenu();
  ASSERT_EQ(form.box(frmParty_Cre::PrintNameBox)->InputLanguage(), 1) << "the regional box";
  const char* const texts[] = {
      "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~",  // every ASCII punctuation mark
      "A&B (x) #1 @2 !3 $4 %5",
      "Ærøskøbing café, naïve señor ß ÿ ¡¿ £ ©",
      "சென்னை தமிழ்நாடு",  // Tamil
      "Ελληνικά κείμενα",
  };
  int party = 0;
  for (const char* text : texts) {
    // Each text goes in twice, once as single key presses and once as text committed at a stroke,
    // as an input method does. Both ways must store every character.
    for (const bool composed : {false, true}) {
      const QString typed = QString::fromUtf8(text);
      // A name's key is its letters and digits of every script: each name gets its own.
      const QString name = QStringLiteral("N%1 ").arg(++party) + typed;
      const auto enter = [composed](const QString& value) {
        if (composed)
          testsupport::commitText(value);
        else
          testsupport::typeKeys(QString(value).replace(u'{', QStringLiteral("{{")));
      };
      const std::string what = (composed ? "committed: " : "typed: ") + std::string(text);
      ASSERT_EQ(QApplication::focusWidget(), form.box(frmParty_Cre::IdBox)) << what;
      testsupport::typeKeys("{Enter}");
      enter(name);
      // The print name box fills itself with a copy of the name when it is entered. The copy is
      // selected and deleted, so that the text typed next stands alone.
      testsupport::typeKeys("{Enter}{Home}{Shift+End}{Delete}");  // the print name's copy of the name out
      enter(typed);
      testsupport::typeKeys("{Enter}");
      enter(typed);  // the first address line
      // Five Enters lead from the first address line to the area box, and five more after the area
      // to the group box.
      testsupport::typeKeys("{Enter*5}");
      choose("Ward One");
      testsupport::typeKeys("{Enter*5}");
      ASSERT_EQ(QApplication::focusWidget(), form.box(frmParty_Cre::GroupBox)) << what;
      saveYes();
      press(Qt::Key_Tab);
      testsupport::letLoopRun();
      const int sno = partyNamed(name);
      ASSERT_NE(sno, 0) << what;
      clsPartyMaster stored = this->stored(sno);
      // Only the name carries the "N1 " style prefix, so it differs from the print name and the
      // address, and a mix-up of the boxes would show.
      EXPECT_EQ(stored.Ledger()->LedName(), name) << what;
      EXPECT_EQ(stored.Ledger()->LedPrintName(), typed) << what;
      EXPECT_EQ(stored.Ledger()->Contacts()->Item(1)->Address1(), typed) << what;
    }
  }
  EXPECT_TRUE(prompts_->pending().isEmpty());
}

// The name box holds 50 letters of any script, as its column does: a Tamil name of 50 letters of
// two code points each is stored whole. A letter typed past them goes whole, its vowel sign with
// it; the status line says so, no box opens, the Enter typed next still moves on, and the name
// is stored as shown.
TEST_F(PartyEntry, ALetterTypedPastTheNamesLimitGoesWholeAndTheNextEnterStillMovesOn) {
  // The two cases show what the limit counts. In the first, 50 letters are 50 code points; in the
  // second, 50 letters are 100. Both are kept whole, and the 51st letter is dropped together with
  // its vowel sign.
  const struct {
    QString typed;
    QString kept;
    const char* notice;
  } cases[] = {
      {QString(50, QChar(0x0B95)) + QStringLiteral("கொ"), QString(50, QChar(0x0B95)), "Only 50 letters are kept.."},
      // "கி" is one letter of two code points: fifty fill the column, a hundred code points.
      {QStringLiteral("கி").repeated(50) + QStringLiteral("மா"), QStringLiteral("கி").repeated(50), "Only 50 letters are kept.."},
  };
  frmParty_Cre& form = entryFromMenu();
  for (const auto& c : cases) {
    ASSERT_EQ(QApplication::focusWidget(), form.box(frmParty_Cre::IdBox));
    // Counted beforehand so that the check below can show that the cut opened no box; the notice
    // is in the status line only.
    const size_t boxes = prompts_->shown().size();
    // The Enter follows the text in one run of keys, as a fast typist would send it. It must not
    // be lost in the cut.
    testsupport::typeKeys("{Enter}" + c.typed + "{Enter}");
    EXPECT_EQ(form.box(frmParty_Cre::NameBox)->text(), c.kept);
    EXPECT_EQ(Mdi::instance().noticeText(), c.notice);
    EXPECT_EQ(prompts_->shown().size(), boxes) << "no box opens";
    ASSERT_EQ(QApplication::focusWidget(), form.box(frmParty_Cre::PrintNameBox)) << "the Enter after the cut moves on";
    testsupport::typeKeys("{Enter}{Enter*5}");
    choose("Ward One");
    testsupport::typeKeys("{Enter*5}");
    ASSERT_EQ(QApplication::focusWidget(), form.box(frmParty_Cre::GroupBox));
    saveYes();
    press(Qt::Key_Tab);
    testsupport::letLoopRun();
    ASSERT_NE(partyNamed(c.kept), 0);
    // The print name was copied from the box after the cut, so it has to be the shortened name as
    // well.
    EXPECT_EQ(stored(partyNamed(c.kept)).Ledger()->LedPrintName(), c.kept);
  }
  EXPECT_TRUE(prompts_->pending().isEmpty());
  // Past the box, the database holds the name to its 50 letters too.
  const int sno = partyNamed(cases[1].kept);
  EXPECT_THROW(database_.exec(QStringLiteral("UPDATE AccLedger_Master SET Led_Name = Led_Name || 'மா' WHERE Led_Sno = "
                                             "(SELECT Party_LedSno FROM ColPartyMaster WHERE Party_Sno = %1)").arg(sno)),
               std::exception);
}

TEST_F(PartyEntry, ThreePartiesInARowEachSavedByOneEnterAndTheAreaListShownAgainTakesARow) {
  frmParty_Cre& form = entryFromMenu();
  // With this on, a prompt takes the activation from the window as a real box does, so the second
  // and third rounds show that the ID box gets it back after a save.
  prompts_->takeActivationLikeABox(true);
  for (const QString name : {"Arun", "Bala", "Chitra"}) {
    const std::string what = name.toStdString();
    ASSERT_EQ(QApplication::focusWidget(), form.box(frmParty_Cre::IdBox)) << what;
    EXPECT_TRUE(form.box(frmParty_Cre::IdBox)->hasFocus()) << "the window is active with the focus shown";
    // Everything is keyed with Enter alone, without setting the focus, so a box that fails to pass
    // on the focus breaks the round at the next check.
    testsupport::typeKeys("{Enter}" + name + "{Enter*2}{Enter*5}");  // no ID, the name, on to the area
    ASSERT_EQ(QApplication::focusWidget(), form.box(frmParty_Cre::AreaBox)) << what;
    testsupport::typeKeys("{Enter}");  // the empty area box shows its list
    ASSERT_TRUE(form.list()->isVisible()) << what;
    // The first Enter only shows the list; the second takes its chosen row. That must work in each
    // round, though the list has been shown before.
    testsupport::typeKeys("{Enter}");  // takes its chosen row
    EXPECT_EQ(form.box(frmParty_Cre::AreaBox)->Tag(), QString::number(mainArea_)) << what;
    testsupport::typeKeys("{Enter*5}");
    ASSERT_EQ(QApplication::focusWidget(), form.box(frmParty_Cre::GroupBox)) << what;
    // The group box may still hold the group of the party before. Then there is no list to show,
    // and the extra Enter would already start the save.
    if (form.box(frmParty_Cre::GroupBox)->text().isEmpty()) testsupport::typeKeys("{Enter}");  // shows its list
    saveYes();
    // The Yes was queued above, because this one Enter leaves the group box and runs the whole
    // save.
    testsupport::typeKeys("{Enter}");  // on to "&Save": one Enter saves
    EXPECT_NE(partyNamed(name), 0) << what;
    EXPECT_TRUE(prompts_->pending().isEmpty()) << what;
  }
}

TEST_F(PartyEntry, RefusalsInTheBoxes) {
  loanstest::addTestParty(gCnnStr, {"P001", "Ravi", mainArea_, MainBranch});
  frmParty_Cre& form = entryFromMenu();
  // Lower case meets the stored "P001", as IDs are compared without regard to case.
  type("p001");
  prompts_->expect(PromptKind::Message, "Party ID Alerady Exists..", basekit::AnswerOk);
  press(Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), form.box(frmParty_Cre::IdBox));
  form.box(frmParty_Cre::IdBox)->clear();
  // An empty ID is allowed, so this Enter goes on to the name box, where the next one is refused
  // for the empty name.
  press(Qt::Key_Return);
  prompts_->expect(PromptKind::Message, "Empty Ledger Name..", basekit::AnswerOk);
  press(Qt::Key_Return);
  type("RAVI");
  prompts_->expect(PromptKind::Message, "Ledger Name Already Exists..", basekit::AnswerOk);
  press(Qt::Key_Return);
  form.box(frmParty_Cre::NameBox)->setText("Mani");
  press(Qt::Key_Return);
  EXPECT_EQ(form.box(frmParty_Cre::PrintNameBox)->text(), "Mani");  // copied on entering
  form.box(frmParty_Cre::AreaBox)->setFocus();
  prompts_->expect(PromptKind::Message, "Empty Area Name..", basekit::AnswerOk);
  // Tab is refused in the empty area box just as Enter would be, so a party cannot be entered
  // without an area.
  press(Qt::Key_Tab);
  type("nowhere");  // no area has it
  prompts_->expect(PromptKind::Message, "Invalid Area..", basekit::AnswerOk);
  press(Qt::Key_Return);
  // A text that matches no area is cleared along with the refusal, and the focus stays, so no name
  // is left in the box without a record behind it.
  EXPECT_TRUE(form.box(frmParty_Cre::AreaBox)->text().isEmpty());
  EXPECT_EQ(QApplication::focusWidget(), form.box(frmParty_Cre::AreaBox));
  // The area list is put away before the group box is tried, so the keys typed next belong to the
  // group alone.
  form.list()->hide();
  form.box(frmParty_Cre::GroupBox)->setFocus();
  type("nogroup");
  prompts_->expect(PromptKind::Message, "Invalid Group..", basekit::AnswerOk);
  press(Qt::Key_Return);
  EXPECT_TRUE(form.box(frmParty_Cre::GroupBox)->text().isEmpty());
  // Nothing pending means that each of the expected messages was really shown.
  EXPECT_TRUE(prompts_->pending().isEmpty());
}

// Names in Tamil are keyed on their own letters: two names that share only a Latin word are two
// parties, a name written only in Tamil is one, and typing one again is refused.
TEST_F(PartyEntry, NamesInTamilAreKeyedOnTheirOwnLetters) {
  // The fixture's area is replaced by one with a Tamil name, so that the choice from the list is
  // tried in Tamil too.
  mainArea_ = loanstest::addTestArea(gCnnStr, "கிழக்கு", MainBranch);
  frmParty_Cre& form = entryFromMenu();
  // The first two share only "Mani", and the third is the second word of the first. All must count
  // as different names, so no key may drop the Tamil letters.
  const QString names[] = {"Mani முருகன்", "Mani சேகர்", "முருகன்"};
  int id = 0;
  for (const QString& name : names) {
    ASSERT_EQ(QApplication::focusWidget(), form.box(frmParty_Cre::IdBox)) << name.toStdString();
    typeParty(QStringLiteral("த%1").arg(++id), name, "கிழக்கு");
    // typeParty ends in the guarantor box; this Enter moves on to the group.
    press(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), form.box(frmParty_Cre::GroupBox)) << name.toStdString();
    saveYes();
    press(Qt::Key_Tab);
    testsupport::letLoopRun();
    const int sno = partyNamed(name);
    ASSERT_NE(sno, 0) << name.toStdString();
    EXPECT_EQ(stored(sno).Ledger()->Contacts()->Item(1)->Area()->AreaSno(), mainArea_);
  }
  // The ID of the first party is typed again. Its only letter is Tamil, so the ID key must keep
  // such letters as well.
  type("த1");
  prompts_->expect(PromptKind::Message, "Party ID Alerady Exists..", basekit::AnswerOk);
  press(Qt::Key_Return);
  form.box(frmParty_Cre::IdBox)->clear();
  press(Qt::Key_Return);
  type("முருகன்");
  prompts_->expect(PromptKind::Message, "Ledger Name Already Exists..", basekit::AnswerOk);
  press(Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), form.box(frmParty_Cre::NameBox));
  EXPECT_TRUE(prompts_->pending().isEmpty());

  // Found again by alteration, under its own key.
  frmParty_Cre& altered = alteration(partyNamed("முருகன்"));
  EXPECT_EQ(altered.box(frmParty_Cre::NameBox)->text(), "முருகன்");
  EXPECT_EQ(altered.box(frmParty_Cre::IdBox)->text(), "த3");
}

TEST_F(PartyEntry, ANameTakenMeanwhileIsRefusedAtSave) {
  frmParty_Cre& form = entryFromMenu();
  typeParty("", "Late Name");
  // Written straight to the database after the name box has passed, as another desk would do in
  // the meantime.
  loanstest::addTestParty(gCnnStr, {"", "Late Name", mainArea_, MainBranch});
  // The name was accepted as typed: the save is asked, and the database's key refuses it.
  saveYes();
  prompts_->expect(PromptKind::Message, "Ledger Name Already Exists..", basekit::AnswerOk);
  saveFrom(form);
  // Although the refusal comes from the database, the focus goes to the name box, where the clash
  // can be put right.
  EXPECT_EQ(QApplication::focusWidget(), form.box(frmParty_Cre::NameBox));
  EXPECT_TRUE(prompts_->pending().isEmpty());
}

TEST_F(PartyEntry, APartyWithoutPropertiesIsHandedBackAndTheScreenCloses) {
  // Opens the entry on behalf of another screen and not from the menu, so it is no direct
  // creation: it closes after one party.
  OpenPartyEntry();
  QCoreApplication::processEvents();
  // Guarded because the save destroys the screen; the pointer must then be null.
  QPointer<frmParty_Cre> form = shownEntry();
  ASSERT_TRUE(form);
  EXPECT_FALSE(form->DirectCreation());
  typeParty("", "Kannan");
  saveYes();
  saveFrom(*form);
  flushClosedScreens();
  EXPECT_FALSE(form);
  // The new party is handed back through these globals, name and number together, and the flag
  // tells the calling screen to load its lists again.
  EXPECT_EQ(gNewMasterName, "Kannan");
  EXPECT_EQ(gNewMasterSno, partyNamed("Kannan"));
  EXPECT_TRUE(gReloadLists);
  EXPECT_TRUE(stored(partyNamed("Kannan")).ID().isEmpty());
}

TEST_F(PartyEntry, AnAlterationKeepsTheOtherAddressesAndThePartysBranch) {
  const int party = loanstest::addTestParty(gCnnStr, {"T001", "Selvi", townArea_, TownBranch});
  loanstest::addTestParty(gCnnStr, {"P001", "Ravi", mainArea_, MainBranch});
  const int ledger = stored(party).Ledger()->LedSno();
  // A second address is added with fields that the screen does not show. A save that rewrites the
  // addresses from the boxes alone would lose them.
  database_.exec(QStringLiteral("INSERT INTO AccLedger_Address (Led_Sno, AddressType, Led_Add1, Area_Sno, Ph_Mobile, "
                                "Led_City, Led_Pin, Contact_Person, Email_Id, Cst_No, Tin_No, Pan_No, Add_Remarks) "
                                "VALUES (%1, 2, 'Shop 4 Bazaar', %2, '98400', 'Trichy', '620001', 'Mani', "
                                "'shop@example.in', 'C1', 'T2', 'P3', 'near the temple')")
                     .arg(ledger)
                     .arg(townArea_));
  frmParty_Cre& form = alteration(party);
  EXPECT_EQ(form.heading()->text(), "   Party Alteration");
  // The user is logged in at the main branch, but the party's own branch decides which IDs and
  // areas count.
  EXPECT_EQ(form.PartyBranchSno(), TownBranch);
  EXPECT_EQ(form.box(frmParty_Cre::AreaBox)->text(), "Town Ward");
  // The ID is tested among branch 2's parties: branch 1's "P001" is free there.
  form.box(frmParty_Cre::IdBox)->setFocus();
  form.box(frmParty_Cre::IdBox)->setText("P001");
  press(Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), form.box(frmParty_Cre::NameBox));
  // The area list offers branch 2's areas.
  form.box(frmParty_Cre::AreaBox)->setFocus();
  form.box(frmParty_Cre::AreaBox)->clear();
  press(Qt::Key_Down);
  ASSERT_TRUE(form.list()->isVisible());
  type("Ward One");
  prompts_->expect(PromptKind::Message, "Invalid Area..", basekit::AnswerOk);
  press(Qt::Key_Return);  // branch 1's area is not in the list
  choose("Town Ward");
  form.box(9)->setText("0431 77");
  saveYes();
  saveFrom(form);
  flushClosedScreens();
  EXPECT_FALSE(shownEntry());
  const clsPartyMaster saved = stored(party);
  EXPECT_EQ(saved.ID(), "P001");
  EXPECT_EQ(saved.BranchSno(), TownBranch);
  // The address on the screen is item 1 and the added one item 2. Both must still be there after
  // the save.
  ASSERT_EQ(saved.Ledger()->Contacts()->Count(), 2);
  EXPECT_EQ(saved.Ledger()->Contacts()->Item(1)->PhoneResi(), "0431 77");
  EXPECT_EQ(saved.Ledger()->Contacts()->Item(2)->Address1(), "Shop 4 Bazaar");
  EXPECT_EQ(saved.Ledger()->Contacts()->Item(2)->Mobile(), "98400");
  // Every field of the other address survives the save, not only those the screen shows.
  EXPECT_EQ(database_.value("SELECT concat_ws('|', Led_City, Led_Pin, Contact_Person, Email_Id, Cst_No, Tin_No, "
                                "Pan_No, Add_Remarks) FROM AccLedger_Address WHERE Led_Sno = $1 AND AddressType = 2",
                                {db::Value::integer(ledger)}),
            "Trichy|620001|Mani|shop@example.in|C1|T2|P3|near the temple");
  // Altering a party from another branch must not attach its ledger to the branch of the user who
  // is logged in.
  EXPECT_EQ(database_.intValue(QStringLiteral("SELECT count(*) FROM AccLedger_Branch WHERE Led_Sno = %1 AND Branch_Sno = 1")
                                   .arg(ledger)),
            0);
}

// Two parties an older version kept apart ("Straße" and "Strasse") share one name since the
// upgrade: each is opened, its address changed by keys and saved, the name left as it is.
TEST_F(PartyEntry, PartiesSharingANameSinceAnUpgradeAreEachAlteredAndSaved) {
  // The two parties start with names that differ, since the unique key would refuse the second one
  // otherwise.
  const int first = loanstest::addTestParty(gCnnStr, {"P522", "Straße Traders", mainArea_, MainBranch});
  const int second = loanstest::addTestParty(gCnnStr, {"P523", "Strasse Trading", mainArea_, MainBranch});
  // As the upgrade leaves them: the second name's key recomputed alike, the keys laid again.
  database_.exec(QStringLiteral("DROP INDEX UX_AccLedger_Master_Name; UPDATE AccLedger_Master SET "
                                "Led_Name = 'Strasse Traders', Led_PrintName = 'Strasse Traders', "
                                "Led_mName = (SELECT Led_mName FROM AccLedger_Master WHERE Led_Sno = %1) WHERE Led_Sno = %2")
                     .arg(stored(first).Ledger()->LedSno())
                     .arg(stored(second).Ledger()->LedSno()));
  // A connection of its own lays the key again, as an upgrade would, outside the screen and its
  // connections.
  db::Connection connection;
  connection.open(gCnnStr);
  const db::UniqueKey ledgerName{"UX_AccLedger_Master_Name", "AccLedger_Master", "Led_mName", {}, "Led_Sno",
                                 "Led_Name", "Ledger Name", "Ledger Name Already Exists.."};
  // One entry returned means one clash was found, which confirms that the two parties really share
  // a name before the test goes on.
  ASSERT_EQ(db::layUniqueKeys(connection, {ledgerName}).size(), 1u);
  for (int party : {first, second}) {
    SCOPED_TRACE(party);
    frmParty_Cre& form = alteration(party);
    form.box(3)->setFocus();
    // The old address is selected so that the typed text replaces it and is not added to it.
    form.box(3)->selectAll();
    testsupport::typeKeys("12, Gandhi Street");
    saveYes();
    saveFrom(form);
    flushClosedScreens();
    // No message may be left over or asked for: a name that was not touched must pass even though
    // another party has it.
    EXPECT_TRUE(prompts_->pending().isEmpty()) << prompts_->pending().join(';').toStdString();
    EXPECT_FALSE(shownEntry());
    EXPECT_EQ(stored(party).Ledger()->Contacts()->Item(1)->Address1(), "12, Gandhi Street");
  }
}

TEST_F(PartyEntry, WithoutTheRightAnAlterationCannotBeSavedAndARefusedSaveKeepsTheBoxes) {
  const int party = loanstest::addTestParty(gCnnStr, {"P001", "Ravi", mainArea_, MainBranch});
  gCurUser = std::make_shared<clsAppUser>();
  // The right to alter is there but set to false, so the Save button is disabled for user 5.
  gCurUser->SecurityType().Rights().Add(0, "mMas_Party_Alt", "MMASPARTYALT", false);
  gUserSno = 5;
  EXPECT_FALSE(alteration(party).saveButton()->isEnabled());
  closeScreenNamed(QStringLiteral("frmParty_Cre"));
  flushClosedScreens();

  // The same rights remain in gCurUser, yet as user 1 the button is enabled again, so the refusal
  // further down comes from the database and not from a missing right.
  gUserSno = 1;
  database_.exec(
      "CREATE FUNCTION refuse_party() RETURNS trigger LANGUAGE plpgsql AS "
      "$$ BEGIN RAISE EXCEPTION 'party refused'; END $$;"
      "CREATE TRIGGER refuse_party BEFORE UPDATE ON ColPartyMaster FOR EACH ROW EXECUTE FUNCTION refuse_party();");
  frmParty_Cre& form = alteration(party);
  EXPECT_TRUE(form.saveButton()->isEnabled());
  form.box(13)->setText("Murugan");
  saveYes();
  prompts_->expect(PromptKind::Message, "party refused", basekit::AnswerOk);
  saveFrom(form);
  EXPECT_TRUE(prompts_->pending().isEmpty());
  EXPECT_EQ(shownEntry(), &form);
  // What was typed stays in the box after the refusal, so the user can try again, while the stored
  // guarantor is still empty.
  EXPECT_EQ(form.box(13)->text(), "Murugan");
  EXPECT_TRUE(stored(party).Guarantor().isEmpty());
}

TEST_F(PartyEntry, BrowseAndCaptureNeedAnImageFolder) {
  // A path of blanks counts as no folder at all, so both buttons refuse before a dialog or the
  // camera is opened.
  gLoanSetup->setImagePath("  ");
  frmParty_Cre& form = entryFromMenu();
  for (vorn::CmdButton* button : {form.browseButton(), form.captureButton()}) {
    prompts_->expect(PromptKind::Message, "Please specify the Image path in Loan Setup..", basekit::AnswerOk);
    button->click();
    EXPECT_TRUE(form.photo().isNull());
  }
  // With a proper folder set again, the next refusal can only come from the picture itself.
  gLoanSetup->setImagePath(photos_);
  const QString text = home_.path() + "/not_a_picture.bmp";
  QFile notPicture(text);
  ASSERT_TRUE(notPicture.open(QIODevice::WriteOnly));
  // The name ends in .bmp but the content is text, so the file must be judged by reading it and
  // not by its name.
  notPicture.write("text");
  notPicture.close();
  prompts_->expectFile(text).expect(PromptKind::Box, QString(), basekit::AnswerOk);
  form.browseButton()->click();
  EXPECT_TRUE(form.photo().isNull());
  EXPECT_TRUE(prompts_->pending().isEmpty());
}

TEST_F(PartyEntry, ACaptureReplacesThePictureAndAnEmptyOneLeavesIt) {
  // Takes the place of a real camera for as long as the test runs.
  photocap::SimulatedCamera camera;
  frmParty_Cre& form = entryFromMenu();
  {
    // The handler must be there before the click, since it acts as soon as the window shows. Its
    // block ends before the second one begins, so Esc is not pressed in the next window too.
    const testsupport::WhenShown<frmCapture> leave([](frmCapture& window) { QTest::keyClick(&window, Qt::Key_Escape); });
    form.captureButton()->click();
  }
  EXPECT_TRUE(form.photo().isNull());
  {
    const testsupport::WhenShown<frmCapture> take(
        [](frmCapture& window) { QTest::keyClick(&window, Qt::Key_C, Qt::AltModifier); });
    form.captureButton()->click();
  }
  // After the empty capture the photo was still null, so this picture can only come from the
  // second window.
  EXPECT_FALSE(form.photo().isNull());
}

TEST_F(PartyEntry, ThePhotoIsRefusedBeforeAnythingIsWritten) {
  loanstest::addTestParty(gCnnStr, {"T7", "Selvi", townArea_, TownBranch, "T7.bmp"});
  const struct {
    const char* id;
    const char* refusal;
  } cases[] = {
      {"", "Please specify party id \r\nto save the photto.."},
      {"../x", "Invalid File Name.."},
      {"a/b", "Invalid File Name.."},
      {"..", "Invalid File Name.."},
      {"ABCDEFGHIJKLMNOPQ", "Invalid File Name.."},
      {"T7", "Invalid File Name.."},  // branch 2's party has that file
  };
  frmParty_Cre& form = entryFromMenu();
  typeParty("", "Photo Party");
  // Only a chosen picture makes the ID necessary. Parties without a photo are saved with an empty
  // ID in other tests.
  browse(form, pictureFile("src.bmp", Qt::red));
  for (const auto& c : cases) {
    form.box(frmParty_Cre::IdBox)->setText(QString::fromLatin1(c.id));
    // No save question is queued, because the refusal has to come before it is asked.
    prompts_->expect(PromptKind::Message, QString::fromLatin1(c.refusal), basekit::AnswerOk);
    saveFrom(form);
    EXPECT_TRUE(prompts_->pending().isEmpty()) << c.id;
    // The ID names the photo file, so each of these refusals leads back to the ID box. The picture
    // stays chosen for the next case.
    EXPECT_EQ(QApplication::focusWidget(), form.box(frmParty_Cre::IdBox)) << c.id;
  }
  EXPECT_EQ(partyNamed("Photo Party"), 0);
  EXPECT_TRUE(QDir(photos_).entryList(QDir::Files).isEmpty());
  // "../x" would have left the photo folder and put x.bmp in the home folder above it.
  EXPECT_FALSE(QFile::exists(home_.path() + "/x.bmp"));

  // A folder that cannot be made: its parent is a file.
  QFile blocker(home_.path() + "/blocker");
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  // A plain file stands where the path needs a folder, so the photo folder cannot be made. The
  // party must not be stored either.
  gLoanSetup->setImagePath(home_.path() + "/blocker/photos/");
  form.box(frmParty_Cre::IdBox)->setText("P5");
  prompts_->expect(PromptKind::Message, "Please verify the path..", basekit::AnswerOk);
  saveFrom(form);
  EXPECT_TRUE(prompts_->pending().isEmpty());
  EXPECT_EQ(partyNamed("Photo Party"), 0);
}

TEST_F(PartyEntry, ThePhotoFileIsWrittenOnlyForAStoredParty) {
  // A new party: the file after the save, and its name stored.
  frmParty_Cre& form = entryFromMenu();
  typeParty("P5", "Photo Party");
  browse(form, pictureFile("red.bmp", Qt::red));
  saveYes();
  saveFrom(form);
  const int party = partyNamed("Photo Party");
  ASSERT_NE(party, 0);
  EXPECT_EQ(stored(party).ImageFile(), "P5.bmp");
  // These bytes of the red picture are the reference for the rest of the test. The next line makes
  // sure they are not empty, as two missing files would compare equal.
  const QByteArray first = fileBytes(photos_ + "P5.bmp");
  ASSERT_FALSE(first.isEmpty());
  EXPECT_TRUE(form.photo().isNull());  // cleared for the next party
  closeScreen(&form);
  flushClosedScreens();

  // An alteration with a new picture answered No, then one the database refuses: the old file stays.
  frmParty_Cre& altered = alteration(party);
  EXPECT_FALSE(altered.photo().isNull());
  EXPECT_EQ(altered.photoFile(), "P5.bmp");
  browse(altered, pictureFile("blue.bmp", Qt::blue));
  // With a No, neither the row nor the file may change, although the new picture is already on the
  // screen.
  prompts_->expect(PromptKind::Message, QString(), basekit::AnswerNo);
  saveFrom(altered);
  EXPECT_EQ(fileBytes(photos_ + "P5.bmp"), first);
  database_.exec(
      "CREATE FUNCTION refuse_party() RETURNS trigger LANGUAGE plpgsql AS "
      "$$ BEGIN RAISE EXCEPTION 'party refused'; END $$;"
      "CREATE TRIGGER refuse_party BEFORE UPDATE ON ColPartyMaster FOR EACH ROW EXECUTE FUNCTION refuse_party();");
  // The screen is still open with the blue picture, so the same save is tried again, this time
  // with a Yes and a refusal by the server.
  saveYes();
  prompts_->expect(PromptKind::Message, "party refused", basekit::AnswerOk);
  saveFrom(altered);
  EXPECT_EQ(fileBytes(photos_ + "P5.bmp"), first);
  // Only the one file may be in the folder: the failed save must not leave a second or
  // half-finished picture behind.
  EXPECT_EQ(QDir(photos_).entryList(QDir::Files), QStringList{"P5.bmp"});
  // The trigger has to go before the last part, which needs a save that succeeds.
  database_.exec("DROP TRIGGER refuse_party ON ColPartyMaster");

  // "Delete" then a save: an empty name, the file stays.
  altered.deletePhotoAction()->trigger();
  EXPECT_TRUE(altered.photo().isNull());
  saveYes();
  saveFrom(altered);
  flushClosedScreens();
  // Deleting the photo takes only its name from the party. The file itself stays in the folder.
  EXPECT_TRUE(stored(party).ImageFile().isEmpty());
  EXPECT_EQ(fileBytes(photos_ + "P5.bmp"), first);
}

TEST_F(PartyEntry, AStoredPhotoWhoseFileIsMissingLoadsEmptyAndSavesNoName) {
  // The row names a photo, but no file is written for it, as when someone has removed the picture.
  const int party = loanstest::addTestParty(gCnnStr, {"P8", "Gone Photo", mainArea_, MainBranch, "P8.bmp"});
  frmParty_Cre& form = alteration(party);
  EXPECT_TRUE(form.photo().isNull());
  EXPECT_TRUE(form.photoFile().isEmpty());
  saveYes();
  saveFrom(form);
  flushClosedScreens();
  // The missing file's name was dropped on loading, so the save clears it from the row as well.
  EXPECT_TRUE(stored(party).ImageFile().isEmpty());
}

TEST_F(PartyEntry, AnAlterationSavedAtAnotherDeskMeanwhileIsRefusedAndKeepsWhatWasTyped) {
  const struct {
    const char* what;
    const char* change;
    bool deleted;
  } cases[] = {{"altered", "UPDATE ColPartyMaster SET Party_Grnt = 'Desk B' WHERE Party_Sno = %1", false},
               {"deleted", "DELETE FROM ColPartyMaster WHERE Party_Sno = %1", true}};
  int number = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ++number;
    // Each round needs an ID and name of its own, since the party of the first round is still
    // stored in the second.
    const int party = loanstest::addTestParty(gCnnStr, {QStringLiteral("Q%1").arg(number), QStringLiteral("Desk %1").arg(number),
                                                        mainArea_, MainBranch});
    frmParty_Cre& form = alteration(party);
    // The change comes after the screen has loaded the party, so the screen now holds an outdated
    // record and its save must not overwrite the other desk's.
    database_.exec(QString::fromLatin1(c.change).arg(party));
    form.box(13)->setText("Murugan");
    saveYes();
    prompts_->expect(PromptKind::Message, db::changedAtAnotherDeskText(), basekit::AnswerOk);
    saveFrom(form);
    EXPECT_TRUE(prompts_->pending().isEmpty());
    EXPECT_EQ(shownEntry(), &form);
    EXPECT_EQ(form.box(13)->text(), "Murugan");
    // max over no rows is null, which coalesce turns into "gone". A single query thus checks both
    // cases: the other desk's text stays, and a deleted party is not brought back.
    EXPECT_EQ(database_.value("SELECT coalesce(max(Party_Grnt), 'gone') FROM ColPartyMaster WHERE Party_Sno = $1",
                              {db::Value::integer(party)}),
              c.deleted ? "gone" : "Desk B");
    closeScreenNamed(QStringLiteral("frmParty_Cre"));
    flushClosedScreens();
  }
}

// Saves an alteration of `party` (the guarantor typed) while another desk holds the party's row
// in a transaction of its own, the program's save hold installed and a lock timeout of a second;
// `duringTheWait` runs once the save is seen waiting on the lock. The box answering the save is
// expected to contain `answer`.
void saveWhileAnotherDeskHoldsTheRow(PartyEntry& test, frmParty_Cre& form, int party, const QString& answer,
                                     const std::function<void()>& duringTheWait) {
  installSaveLayerHooks();
  // Kept so that the setting can be put back at the end; the other tests share it.
  const int lockTimeout = db::lockTimeoutMilliseconds();
  db::setLockTimeoutMilliseconds(1000);
  // Empties the pool, so that the save runs on a connection opened under the new timeout and not
  // on one opened before it.
  db::ConnectionPool::instance().clear();
  db::Connection deskB;
  deskB.open(gCnnStr);
  db::TransactionGuard held(deskB);
  // FOR UPDATE locks the row until this transaction ends, so the save's own statement on the row
  // has to wait.
  deskB.execute("SELECT 1 FROM ColPartyMaster WHERE Party_Sno = $1 FOR UPDATE", {db::Value::integer(party)});
  bool seen = false;
  QTimer watch;
  // The timer can fire only because the save keeps the event loop running while it waits. It asks
  // the server every 20 milliseconds whether a session is held up.
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (seen || test.waitingOnALock() == 0) return;
    // Set before the action is run: the action may let events through, and the timer must not
    // start it a second time.
    seen = true;
    duringTheWait();
  });
  watch.start(20);
  form.box(13)->setText("Murugan");
  test.saveYes();
  // Queued after the Yes, as it answers the outcome of the save. It must be in place before
  // saveFrom, which returns only when the save is over.
  test.prompts().expect(PromptKind::Message, answer, basekit::AnswerOk);
  test.saveFrom(form);
  watch.stop();
  // The other desk lets go of the row only after the save has ended, so the outcome comes from
  // what was done during the wait and not from a freed lock.
  held.commit();
  db::setLockTimeoutMilliseconds(lockTimeout);
  db::ConnectionPool::instance().clear();
  // The empty service and log undo the hooks installed at the top, so later tests do not save with
  // them.
  db::installSaveWaitService({});
  db::setFailureLog({});
  // Without this, a save that went through at once would leave the action unused and the wait
  // untested.
  EXPECT_TRUE(seen) << "the save never waited";
}

TEST_F(PartyEntry, ASaveWaitingOnAnotherDesksLockDropsWhatIsClickedAndEscStopsItWithNothingStored) {
  const int party = loanstest::addTestParty(gCnnStr, {"P001", "Ravi", mainArea_, MainBranch});
  frmParty_Cre& form = alteration(party);
  bool busyPointer = false;
  // A click on Browse (it would ask for a file) and Esc during the wait: Esc is the wait's (it
  // does not ask to close the screen), and the save it stops is said as the server holds it.
  saveWhileAnotherDeskHoldsTheRow(*this, form, party, QStringLiteral("Waiting for the Server was stopped.. the Record was not stored.."), [&] {
    // Read during the wait, since the waiting pointer is shown only then; it is checked after the
    // save has ended.
    busyPointer = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    // No file is queued for a dialog, so a click that got through to Browse would show up as a
    // prompt nobody expected.
    QTest::mouseClick(form.browseButton(), Qt::LeftButton);
    QTest::keyClick(&form, Qt::Key_Escape);
  });
  EXPECT_TRUE(busyPointer);
  EXPECT_TRUE(prompts_->pending().isEmpty());
  EXPECT_EQ(shownEntry(), &form);
  EXPECT_EQ(form.box(13)->text(), "Murugan");
  EXPECT_TRUE(stored(party).Guarantor().isEmpty());
}

TEST_F(PartyEntry, ASaveWhoseConnectionIsKilledSaysNothingWasStoredAndTheScreenTakesKeysAgain) {
  const int party = loanstest::addTestParty(gCnnStr, {"P001", "Ravi", mainArea_, MainBranch});
  frmParty_Cre& form = alteration(party);
  saveWhileAnotherDeskHoldsTheRow(*this, form, party,
                                  "The connection to the Server was lost.. the Record was not stored..", [&] {
    // Only sessions waiting on a lock are ended, which is the save's. The other desk holds its
    // lock without waiting, so its connection survives.
    database_.exec("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = current_database() "
                   "AND wait_event_type = 'Lock'");
  });
  EXPECT_TRUE(prompts_->pending().isEmpty());
  EXPECT_EQ(shownEntry(), &form);
  EXPECT_TRUE(stored(party).Guarantor().isEmpty());
  // The keyboard is the screen's again.
  EXPECT_EQ(QApplication::activeWindow(), form.window());
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  // The focus must be on something within the screen. A focus left on the closed box or on the
  // main window would swallow the next keys.
  EXPECT_TRUE(form.isAncestorOf(QApplication::focusWidget()));
}

TEST_F(PartyEntry, ASaveWithTheServerStoppedSaysNothingWasStoredAndTheKeyboardIsTheScreensAgain) {
  const struct {
    const char* when;
    bool asTheSaveIsConfirmed;  // else before Save is reached: the name accepted as typed is not
                                // checked again, so the save is asked and then cannot be made
    const char* said;
  } cases[] = {
      {"as the save is confirmed", true, "The Server cannot be reached.. the Record was not stored.."},
      {"before Save is reached", false, "The Server cannot be reached.. the Record was not stored.."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.when);
    // Each round starts without prompts left from the round before, so its last shown prompt is
    // its own.
    prompts_->reset();
    prompts_->takeActivationLikeABox(true);
    frmParty_Cre& form = entryFromMenu();
    ASSERT_EQ(QApplication::focusWidget(), form.box(frmParty_Cre::IdBox));
    testsupport::typeKeys("{Enter}Selvi{Enter*2}{Enter*5}");  // no ID, the name, on to the area
    ASSERT_EQ(QApplication::focusWidget(), form.box(frmParty_Cre::AreaBox));
    testsupport::typeKeys("{Enter}{Enter}{Enter*5}");  // the area from its list, on to the group
    ASSERT_EQ(QApplication::focusWidget(), form.box(frmParty_Cre::GroupBox));
    if (form.box(frmParty_Cre::GroupBox)->text().isEmpty()) testsupport::typeKeys("{Enter}");  // shows its list
    // The server is away for as long as this holds a value, so emplace stops it and reset brings
    // it back, each at a chosen moment.
    std::optional<loanstest::ServerGone> stopped;
    if (c.asTheSaveIsConfirmed) {
      saveYes();
      // Runs when the save question has been answered, so the server goes away between the Yes and
      // the writing.
      prompts_->thenDo([&] { stopped.emplace(); });
    } else {
      stopped.emplace();
      // The server is gone before the question is even asked. The save is still asked, and fails
      // only when it is tried.
      saveYes();
    }
    prompts_->expect(PromptKind::Message, QString::fromLatin1(c.said), basekit::AnswerOk);
    testsupport::typeKeys("{Enter}");  // on to "&Save": the save
    // The server must be back before the checks below, because partyNamed asks the database.
    stopped.reset();
    EXPECT_TRUE(prompts_->pending().isEmpty());
    // Plain words, nothing of the client library's own text.
    EXPECT_EQ(prompts_->shown().back().text, QString::fromLatin1(c.said));
    EXPECT_EQ(partyNamed("Selvi"), 0) << "stored once the server was back";
    ASSERT_EQ(shownEntry(), &form);
    EXPECT_EQ(form.box(frmParty_Cre::NameBox)->text(), "Selvi");
    // The keyboard is the screen's again: a key typed now reaches its box (from Save, the
    // key back first).
    testsupport::letLoopRun();
    // The button takes no text, so if the focus is still on it, one step back leads to a box that
    // the test key can reach.
    if (QApplication::focusWidget() == form.saveButton()) testsupport::typeKeys("{Shift+Tab}");
    auto* box = qobject_cast<vorn::Txt*>(QApplication::focusWidget());
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(form.isAncestorOf(box));
    testsupport::typeKeys("7");
    // Only the end of the text is compared, since the box reached may already hold something.
    EXPECT_TRUE(box->text().endsWith(QStringLiteral("7"))) << box->text().toStdString();
    closeScreenNamed(QStringLiteral("frmParty_Cre"));
    flushClosedScreens();
  }
}
