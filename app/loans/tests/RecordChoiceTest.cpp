// The record-choice prompt: its keys, its number look-ups on two branches and the party choice.
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include "Sel.h"
#include "Txt.h"
#include "clsBranch.h"
#include "command_dispatcher.h"
#include "frmAlter.h"
#include "frmParty_Cre.h"
#include "globals.h"
#include "key_driver.h"
#include "masters_fixture.h"
#include "record_choice_kinds.h"
#include "screen_host.h"
#include "test_parties.h"

namespace {

using loanstest::MainBranch;
using loanstest::TownBranch;
using testsupport::PromptKind;
// No test gives this branch a loan, so a serial asked for there can match only loans of other
// branches.
constexpr int ThirdBranch = 3;

// Logs in at the main branch with the main window active, because the tests send their keys to
// whichever widget holds the focus. Screens a test leaves open are closed by name afterwards.
class RecordChoice : public loanstest::MastersFixture {
protected:
  void SetUp() override {
    MastersFixture::SetUp();
    logIn(MainBranch);
    activateMainWindow();
  }
  void TearDown() override {
    // The screens are closed and flushed while the connection string and the branch are still set;
    // the base TearDown clears both.
    closeScreenNamed(QStringLiteral("frmParty_Cre"));
    closeScreenNamed(QStringLiteral("frmAlter"));
    flushClosedScreens();
    MastersFixture::TearDown();
  }
  // Finds the open screens of one type by searching the application's widgets, so a test needs no
  // pointer from the command that opened them. Hidden widgets and those not marked to delete
  // themselves on close are left out. The order follows allWidgets, which promises none, so
  // front() is meaningful only when one screen is expected.
  template <class T>
  static std::vector<T*> shown() {
    std::vector<T*> screens;
    for (QWidget* widget : QApplication::allWidgets())
      if (auto* screen = qobject_cast<T*>(widget); screen && screen->isVisible() && screen->testAttribute(Qt::WA_DeleteOnClose))
        screens.push_back(screen);
    return screens;
  }
  // Opens the prompt through its menu command and returns the one that came up. It relies on
  // exactly one visible prompt: front() on an empty list is undefined. The reference holds until
  // the prompt closes, since such a screen deletes itself then.
  frmAlter& partyPrompt() {
    commandRows().at(QStringLiteral("mMas_Party_Alt"))();
    QCoreApplication::processEvents();
    return *shown<frmAlter>().front();
  }
  // A loan row for the serial look-ups; its key.
  int addLoan(const QString& serial, int branch, int series = 0) {
    // In PostgreSQL this also switches off the foreign key checks, which are triggers themselves,
    // so a loan with party 0 and series 0 can be inserted without those rows existing.
    database_.exec("ALTER TABLE ColLoanPayment DISABLE TRIGGER ALL");
    return database_.intValue(QStringLiteral("INSERT INTO ColLoanPayment (Loan_Serial, Loan_BranchSno, Loan_SeriesSno, "
                                             "Loan_PartySno) VALUES ($1, $2, $3, 0) RETURNING Loan_Sno"),
                              {db::Value::text(serial), db::Value::integer(branch), db::Value::integer(series)});
  }
};

}  // namespace

// Sets the two look-ups side by side on the same loans. Alteration takes the branch's own loan
// first, then a loan of another branch if just one has the serial, and refuses when several do.
// The summary stays within the branch it is asked for.
TEST_F(RecordChoice, SerialLookUpsAcrossBranches) {
  const int main1 = addLoan("1", MainBranch);
  const int town1 = addLoan("1", TownBranch);
  const int town2 = addLoan("2", TownBranch);
  const QString several = "Serial used by more than one Loan..";
  // A key of 0 means the look-up was refused. With serial 1 in branches 1 and 2 and serial 2 in
  // branch 2 only, the third branch finds two loans for serial 1 and cannot choose, while serial 9
  // finds none.
  const struct {
    const char* serial;
    int branch;
    int alterKey;  // kind 7
    const char* alterRefusal;
    int summaryKey;  // kind 8
  } cases[] = {
      {"1", MainBranch, main1, "", main1},  // its own loan 1, though branch 2 has one too
      {"1", TownBranch, town1, "", town1},
      {"2", MainBranch, town2, "", 0},        // only branch 2 has it: alteration opens it, the summary does not
      {"1", ThirdBranch, 0, "Serial used by more than one Loan..", 0},
      {"9", MainBranch, 0, "Invalid Serial..", 0},
  };
  for (const auto& c : cases) {
    const NumberLookup alter = loanForAlteration(gCnnStr, c.serial, c.branch);
    EXPECT_EQ(alter.key, c.alterKey) << c.serial << " in " << c.branch;
    EXPECT_EQ(alter.refusal, QString::fromLatin1(c.alterRefusal)) << c.serial << " in " << c.branch;
    const NumberLookup summary = loanOfBranch(gCnnStr, c.serial, c.branch);
    EXPECT_EQ(summary.key, c.summaryKey) << c.serial << " in " << c.branch;
    // The summary's wording is left open here; what must hold is that a refusal text comes exactly
    // when no key does.
    EXPECT_EQ(summary.refusal.isEmpty(), c.summaryKey != 0);
  }
  addLoan("1", MainBranch, 7);  // a second series of branch 1 holds serial 1 too
  // The branch's own loan wins only while it is the single match there. Now main1 and the new row
  // both match in branch 1, so the look-up refuses instead of picking one.
  EXPECT_EQ(loanForAlteration(gCnnStr, "1", MainBranch).refusal, several);
}

// The ID is compared without regard to case or the hyphen: "p1" finds the party stored as "P-1".
// Selvi's "T1" exists, but under the other branch, so from the main branch it is as invalid as an
// unknown ID.
TEST_F(RecordChoice, PartyIdLookUpInTheBranch) {
  const int ward = loanstest::addTestArea(gCnnStr, "Ward One", MainBranch);
  const int town = loanstest::addTestArea(gCnnStr, "Town Ward", TownBranch);
  const int ravi = loanstest::addTestParty(gCnnStr, {"P-1", "Ravi", ward, MainBranch});
  loanstest::addTestParty(gCnnStr, {"T1", "Selvi", town, TownBranch});
  EXPECT_EQ(partyOfBranch(gCnnStr, "p1", MainBranch).key, ravi);
  EXPECT_EQ(partyOfBranch(gCnnStr, "T1", MainBranch).refusal, "Invalid Party ID..");
  // Kind 9 must lead the general look-up to the party search, giving the same key as the direct
  // call above.
  EXPECT_EQ(lookUpNumber(9, gCnnStr, "P-1", MainBranch).key, ravi);
}

// Walks one prompt through its keys in sequence, so each step starts from what the last one left:
// the list is hidden and the box emptied or filled by hand before the next key is tried.
TEST_F(RecordChoice, KeysOpenTheListOnlyAsAPersonMeansThem) {
  const int ward = loanstest::addTestArea(gCnnStr, "Ward One", MainBranch);
  loanstest::addTestParty(gCnnStr, {"P1", "Ravi", ward, MainBranch});
  frmAlter& prompt = partyPrompt();
  EXPECT_EQ(prompt.title()->text(), "Party Alter");
  EXPECT_EQ(prompt.numberLabel()->text(), "Party ID");
  EXPECT_EQ(prompt.BranchSno(), MainBranch);
  // press() sends its key to the focused widget, so the steps below mean nothing unless the name
  // box has the focus from the start.
  ASSERT_EQ(QApplication::focusWidget(), prompt.box(frmAlter::NameBox));
  press(Qt::Key_A, Qt::ControlModifier);
  press(Qt::Key_Shift, Qt::ShiftModifier);
  EXPECT_FALSE(prompt.list()->isVisible()) << "Ctrl+A and Shift alone type nothing";
  press(Qt::Key_R, Qt::ShiftModifier);
  EXPECT_TRUE(prompt.list()->isVisible()) << "a capital opens the list as a small letter does";
  EXPECT_EQ(prompt.box(frmAlter::NameBox)->text().toUpper(), "R") << "the letter is kept (QTest sends it small)";
  // Back to an empty box with no list, the state in which Enter is to open it.
  prompt.list()->hide();
  prompt.box(frmAlter::NameBox)->clear();
  press(Qt::Key_Return);  // Enter in the empty box opens the list
  EXPECT_TRUE(prompt.list()->isVisible());
  EXPECT_EQ(prompt.list()->Title(), "Party List");
  prompt.list()->hide();
  prompt.box(frmAlter::NameBox)->setText("Ravi");
  // Four is the end of "Ravi", where the cursor would stand had the name been typed.
  prompt.box(frmAlter::NameBox)->setCursorPosition(4);
  press(Qt::Key_Return);  // a filled box with the list hidden: no list, nothing opens
  EXPECT_FALSE(prompt.list()->isVisible());
  EXPECT_TRUE(shown<frmParty_Cre>().empty());
  prompt.box(frmAlter::NumberBox)->setFocus();
  type("zz");
  // "zz" stays in the box while the cursor goes to its start, so Backspace has nothing to delete
  // and steps back to the name box instead. Leaving a number box that still holds an unknown ID
  // must not start a search for it.
  prompt.box(frmAlter::NumberBox)->setCursorPosition(0);
  press(Qt::Key_Backspace);  // at the start: leaving now looks nothing up
  EXPECT_EQ(QApplication::focusWidget(), prompt.box(frmAlter::NameBox));
  EXPECT_TRUE(prompts_->pending().isEmpty());
}

TEST_F(RecordChoice, AltLetterInTheNameBoxTypesNothingAndPressesNoOtherWindowsButton) {
  const int ward = loanstest::addTestArea(gCnnStr, "Ward One", MainBranch);
  loanstest::addTestParty(gCnnStr, {"P1", "Ravi", ward, MainBranch});
  // A party entry with its "&Save" open under the prompt.
  commandRows().at(QStringLiteral("mMas_Party_Cre"))();
  // Lets the entry come up first, so that the prompt opens over it and not the other way round.
  QCoreApplication::processEvents();
  frmAlter& prompt = partyPrompt();
  ASSERT_EQ(QApplication::focusWidget(), prompt.box(frmAlter::NameBox));
  testsupport::typeKeys(QStringLiteral("{Alt+S}{Alt+N}"));
  EXPECT_EQ(QApplication::focusWidget(), prompt.box(frmAlter::NameBox));
  EXPECT_EQ(prompt.box(frmAlter::NameBox)->text(), "");
  EXPECT_FALSE(prompt.list()->isVisible());
  EXPECT_TRUE(prompts_->unexpected().isEmpty()) << prompts_->unexpected().join(u'\n').toStdString();
  // Typing goes on as before.
  testsupport::typeKeys(QStringLiteral("Ravi{Enter}"));
  // One is the entry opened at the start through the menu, the other the one that "Ravi" and Enter
  // have just opened.
  ASSERT_EQ(shown<frmParty_Cre>().size(), 2u);
}

// Chooses the same party first by name and then by ID from one prompt that stays open throughout,
// then asks for an ID that does not exist. The count of open entries shows after each step whether
// a new one came up.
TEST_F(RecordChoice, APartyByNameOrIdOpensANewEntryEachTime) {
  const int ward = loanstest::addTestArea(gCnnStr, "Ward One", MainBranch);
  const int ravi = loanstest::addTestParty(gCnnStr, {"P1", "Ravi", ward, MainBranch});
  frmAlter& prompt = partyPrompt();
  press(Qt::Key_Down);  // the key that opens the list goes no further
  EXPECT_TRUE(prompt.list()->isVisible());
  type("Ravi");
  press(Qt::Key_Return);
  ASSERT_EQ(shown<frmParty_Cre>().size(), 1u);
  EXPECT_EQ(shown<frmParty_Cre>().front()->AlterSno(), ravi);
  EXPECT_EQ(shown<frmParty_Cre>().front()->box(frmParty_Cre::NameBox)->text(), "Ravi");
  press(Qt::Key_Return);  // once too often: it goes to the opened entry, which opens nothing more
  EXPECT_EQ(shown<frmParty_Cre>().size(), 1u);
  EXPECT_TRUE(prompts_->pending().isEmpty());

  // The opened entry has taken the keyboard, so the prompt is brought forward again before its
  // number box can be given the focus.
  showScreen(&prompt);
  prompt.box(frmAlter::NumberBox)->setFocus();
  // The mask drops the vertical flags, which alignment() returns together with the horizontal
  // ones.
  EXPECT_EQ(prompt.box(frmAlter::NumberBox)->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
  type("p1");
  press(Qt::Key_Return);
  ASSERT_EQ(shown<frmParty_Cre>().size(), 2u);
  // Both entries hold Ravi: choosing a party that is already open gives a second entry rather than
  // returning to the first.
  for (frmParty_Cre* entry : shown<frmParty_Cre>()) EXPECT_EQ(entry->AlterSno(), ravi);

  showScreen(&prompt);
  prompt.box(frmAlter::NumberBox)->setFocus();
  // type() adds to whatever the box holds, so it is emptied to make sure that only "P404" is
  // looked up.
  prompt.box(frmAlter::NumberBox)->clear();
  type("P404");
  // The message and its answer are set up before Enter, because that key is what brings the
  // message up.
  prompts_->expect(PromptKind::Message, "Invalid Party ID..", basekit::AnswerOk);
  press(Qt::Key_Return);
  EXPECT_TRUE(prompts_->pending().isEmpty());
  // The refused ID stays in the box for correction, and no third entry opens.
  EXPECT_EQ(prompt.box(frmAlter::NumberBox)->text(), "P404");
  EXPECT_EQ(shown<frmParty_Cre>().size(), 2u);
}

// The kind is first set before the prompt is shown and then changed twice while it is visible.
// Each change must replace the title and labels at once.
TEST_F(RecordChoice, ANewKindOnTheOpenPromptLaysItOutAgain) {
  frmAlter& prompt = newScreen<frmAlter>();
  prompt.setAlterType(8);
  showScreen(&prompt);
  EXPECT_EQ(prompt.title()->text(), "Loan Summary");
  EXPECT_EQ(prompt.numberLabel()->text(), "Serial");
  prompt.box(frmAlter::NumberBox)->setText("12");
  prompt.setAlterType(9);
  EXPECT_EQ(prompt.title()->text(), "Party History");
  EXPECT_EQ(prompt.numberLabel()->text(), "Party ID");
  // The 12 was meant as a loan serial; under the new kind it would be read as a party ID, so it
  // must not survive the change.
  EXPECT_TRUE(prompt.box(frmAlter::NumberBox)->text().isEmpty());
  // Groups are chosen by name alone, so the whole number row goes.
  prompt.setAlterType(3);
  EXPECT_FALSE(prompt.numberRow()->isVisible());
  EXPECT_EQ(prompt.nameLabel()->text(), "Group Name");
}

// Every chooser's list has its own column headings and its rows, and shows under the name box
// inside the prompt, whether or not the number row shows.
TEST_F(RecordChoice, EachChoosersListShowsItsColumnsAndRowsUnderTheNameBox) {
  const int ward = loanstest::addTestArea(gCnnStr, "Ward One", MainBranch);
  loanstest::addTestParty(gCnnStr, {"P1", "Ravi", ward, MainBranch});
  // All kinds run on one prompt, so each list is also checked for leftovers of the one before.
  // Ledgers come twice for that reason: the second time they follow the two-column loan list and
  // must be back to a single heading.
  const struct {
    int kind;
    const char* what;
    QStringList headings;
    // False for the loans, as this test saves none; the row count is then not checked.
    bool rows;
  } cases[] = {
      {4, "List of Ledgers", {"Select Here.."}, true},
      {3, "List of Groups", {"Select Here.."}, true},
      {8, "Loan Summary", {"Party Name", "Serial"}, false},
      {10, "Party Alter", {"Select Here.."}, true},
      {4, "List of Ledgers after the loans' two columns", {"Select Here.."}, true},
  };
  frmAlter& prompt = newScreen<frmAlter>();
  showScreen(&prompt);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    prompt.setAlterType(c.kind);
    QCoreApplication::processEvents();  // the new labels laid out, as before any key a person types
    vorn::Txt* box = prompt.box(frmAlter::NameBox);
    box->setFocus();
    press(Qt::Key_Down);
    vorn::Sel* list = prompt.list();
    ASSERT_TRUE(list->isVisible());
    auto* table = list->findChild<QTableView*>();
    QStringList headings;
    for (int column = 0; column < table->model()->columnCount(); ++column)
      headings << table->model()->headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(headings, c.headings);
    if (c.rows) {
      EXPECT_GT(list->rowCount(), 0);
    }
    // Both rectangles are expressed in the prompt's coordinates, since the list and the box need
    // not share a parent and their own positions could not be compared.
    const QRect boxPlace(box->mapTo(&prompt, QPoint(0, 0)), box->size());
    const QRect place(list->mapTo(&prompt, QPoint(0, 0)), list->size());
    EXPECT_TRUE(prompt.rect().contains(place)) << place.x() << "," << place.y() << " " << place.width() << "x"
                                                << place.height();
    // QRect's bottom() is the last row inside the rectangle: a box at 100 with height 24 ends at
    // 123, so the list starts at 124 with no gap or overlap.
    EXPECT_EQ(place.top(), boxPlace.bottom() + 1) << "not under the name box";
    EXPECT_GE(place.width(), boxPlace.width());
    // Room for up to three full rows is required: a list of one row needs the height of one, a
    // list of ten the height of three, an empty list none.
    EXPECT_GE(table->viewport()->height(),
              std::min(list->rowCount(), 3) * table->verticalHeader()->defaultSectionSize());
    // The next kind must open the list by its own key press, not find it still showing.
    list->hide();
  }
}
