/*
 * Checks Sel, a list that serves one text box at a time: typed text searches it, PassKey hands it
 * the box's keys, and ColValue reads the chosen row. PickForm puts a list and two boxes in a
 * layout, HiddenListForm adds the key handler of a screen whose list starts hidden, and
 * StoredParties plays a database whose rows change behind an open list. The tests also cover the
 * list's place beside its box, both through fitListPlace alone and on a real window. Most checks
 * name a row by its serial, since two rows share a name.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "EditGrid.h"
#include "Recordset.h"
#include "Sel.h"
#include "Txt.h"
#include "key_codes.h"
#include "key_driver.h"
#include "key_router.h"
#include "list_place.h"
#include "test_forms.h"

namespace vorn {
namespace {

// Rows shaped like a party selection list: match key, name, serial, active flag.
std::unique_ptr<db::Recordset> parties() {
  // The first field is what typing is matched against and is not counted by ColValue, so
  // ColValue(0) is the name and ColValue(1) the serial.
  auto rows = std::make_unique<db::Recordset>(std::vector<db::FieldInfo>{
      {"C_mName", db::FieldType::Text}, {"C_Name", db::FieldType::Text},
      {"Party_Sno", db::FieldType::Int}, {"Active", db::FieldType::Bool}});
  rows->appendRow({"ANAND", "Anand", 7, true});
  rows->appendRow({"BALU", "Balu", 11, false});
  // Equal to the row before but for serial and flag: a search finds 11, so 12 can be reached only
  // by moving to it.
  rows->appendRow({"BALU", "Balu", 12, true});
  // The run of spaces inside the name must come back unchanged when the row is chosen.
  rows->appendRow({"BHASKAR", "Bhaskar    B-4", 20, QVariant()});
  return rows;
}

// The layout places the list here; the test of a list that fits itself to its box builds a form
// without one.
struct PickForm {
  QWidget form;
  Txt* box = new Txt(&form);
  Txt* other = new Txt(&form);
  Sel* list = new Sel(&form);

  PickForm() {
    auto* layout = new QVBoxLayout(&form);
    layout->addWidget(box);
    layout->addWidget(other);
    layout->addWidget(list);
    list->setTarget(box);
    list->setColumnCount(2);
    list->setTitle("Parties");
  }
  // Reports whether the box got the focus, because the list gives values only while its box has
  // it. Tests assert on this before they type.
  bool show() {
    if (!testing::showActive(form)) return false;
    box->setFocus();
    return box->hasFocus();
  }
};

TEST(Sel, TypingSelectsTheFirstPrefixMatchAndAnErasedBoxHasNoRow) {
  PickForm f;
  auto rows = parties();
  f.list->setRowSource(rows.get());
  rows.reset();  // the list keeps its own copy
  ASSERT_TRUE(f.show());
  EXPECT_EQ(f.list->ColValue(1), "7") << "an empty box starts on the first row";
  // The letters add up: "b" finds the first Balu (11), "bh" finds Bhaskar (20) and "bhz" finds
  // nothing.
  QTest::keyClicks(f.box, "b");
  EXPECT_EQ(f.list->ColValue(0), "Balu");
  EXPECT_EQ(f.list->ColValue(1), "11");
  QTest::keyClicks(f.box, "h");
  EXPECT_EQ(f.list->ColValue(1), "20");
  QTest::keyClicks(f.box, "z");
  EXPECT_EQ(f.list->ColValue(1), "") << "no match";
  // An emptied box differs from one not yet typed in: the latter starts on the first row, this one
  // has no row, so an old key cannot be taken for the erased name.
  f.box->selectAll();
  QTest::keyClick(f.box, Qt::Key_Delete);
  EXPECT_EQ(f.list->ColValue(1), "") << "an erased box yields no key";
}

TEST(Sel, ValuesSkipTheMatchKeyAndReadAsText) {
  PickForm f;
  auto rows = parties();
  f.list->setRowSource(rows.get());
  ASSERT_TRUE(f.show());
  QTest::keyClicks(f.box, "an");
  EXPECT_EQ(f.list->ColValue(0), "Anand");
  EXPECT_EQ(f.list->ColValue(1), "7");
  // The flag is read as a word, not as 1 or 0. Index 2 is the last one, as four fields less the
  // match key leave 0 to 2.
  EXPECT_EQ(f.list->ColValue(2), "True");
  EXPECT_EQ(f.list->ColValue(3), "") << "out of range";
  EXPECT_EQ(f.list->ColValue(-1), "");
}

TEST(Sel, PassKeyMovesRowsAndEnterWritesTheChosenTextAsItStands) {
  PickForm f;
  auto rows = parties();
  f.list->setRowSource(rows.get());
  ASSERT_TRUE(f.show());
  // PassKey takes the code by reference and sets it to 0 when the list has used the key up.
  int key = KeyCode::Down;
  f.list->PassKey(key);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(f.list->ColValue(1), "11");
  // The code is set anew for each call, since the one before zeroed it. From serial 11 the four
  // steps go to 12, 20, 20 and 20.
  for (int i = 0; i < 4; ++i) f.list->PassKey(key = KeyCode::Down);
  EXPECT_EQ(f.list->ColValue(1), "20") << "rows do not move past the end";
  f.list->PassKey(key = KeyCode::Enter);
  EXPECT_EQ(key, KeyCode::Enter) << "the same Enter completes the box";
  EXPECT_EQ(f.box->text(), "Bhaskar    B-4");
  EXPECT_EQ(f.box->cursorPosition(), 7) << "caret after the name, before the padding";
  // A key the list has no use for keeps its code, so the box can still act on it.
  int other = 'A';
  f.list->PassKey(other);
  EXPECT_EQ(other, 'A');
}

// A name only in Tamil, listed among Latin ones, is found by its typed letters and written back
// whole; the Latin rows beside it read as they were.
TEST(Sel, ATamilNameIsFoundByItsLettersAndWrittenBackWhole) {
  const QString tamil = QStringLiteral("முருகன் கா");
  auto rows = parties();
  // The Tamil text stands as its own match key, beside rows whose match keys are Latin capitals.
  rows->appendRow({tamil, tamil, 31, true});
  PickForm f;
  f.list->setRowSource(rows.get());
  ASSERT_TRUE(f.show());
  testing::typeCharacters(f.box, QStringLiteral("முரு"));
  EXPECT_EQ(f.list->ColValue(0), tamil);
  EXPECT_EQ(f.list->ColValue(1), "31");
  int key = KeyCode::Enter;
  f.list->PassKey(key);
  EXPECT_EQ(f.box->text(), tamil);
  // Selecting the text first lets the new letters replace the Tamil name, so the search starts
  // over among the Latin rows.
  f.box->selectAll();
  QTest::keyClicks(f.box, "bh");
  EXPECT_EQ(f.list->ColValue(0), "Bhaskar    B-4");
  EXPECT_EQ(f.list->ColValue(1), "20");
}

TEST(Sel, TheSecondOfTwoEqualNamesStaysChosen) {
  PickForm f;
  auto rows = parties();
  f.list->setRowSource(rows.get());
  // With this setting the box turns typed letters into capitals, which the text written by the
  // list must escape.
  f.box->setcasetype(2);
  ASSERT_TRUE(f.show());
  QTest::keyClicks(f.box, "bal");
  EXPECT_EQ(f.box->text(), "BAL");
  // From the first Balu (11) to the second (12). The box then reads "Balu", which a new search
  // would match to 11, so the 12 below shows that the choice itself is kept.
  int key = KeyCode::Down;
  f.list->PassKey(key);
  f.list->PassKey(key = KeyCode::Enter);
  EXPECT_EQ(f.box->text(), "Balu") << "the list's text is never case-converted";
  EXPECT_EQ(f.list->ColValue(1), "12");
}

TEST(Sel, AnswersOnlyForTheBoxThatHasTheFocus) {
  PickForm f;
  auto rows = parties();
  f.list->setRowSource(rows.get());
  ASSERT_TRUE(f.show());
  QTest::keyClicks(f.box, "an");
  f.other->setFocus();
  EXPECT_EQ(f.list->ColValue(1), "");
  // The other box is empty, so it starts on the first row, serial 7.
  f.list->setTarget(f.other);
  EXPECT_EQ(f.list->ColValue(1), "7") << "re-bound, the list answers for the new box";
}

TEST(Sel, ReBindingFindsTheRowOfTheNewBoxAndKeepsAChoiceOnTheSameBox) {
  PickForm f;
  auto rows = parties();
  f.list->setRowSource(rows.get());
  // Text set before the list is bound to this box; binding has to look it up without a key being
  // typed.
  f.other->setText("Bhaskar");
  ASSERT_TRUE(f.show());
  QTest::keyClicks(f.box, "an");
  f.other->setFocus();
  f.list->setTarget(f.other);
  EXPECT_EQ(f.list->ColValue(1), "20") << "never the row of the box served before";

  f.box->setFocus();
  f.list->setTarget(f.box);
  f.box->clear();
  QTest::keyClicks(f.box, "bal");
  // Chooses the second Balu again, since only a row with a twin can show whether the binding below
  // searched anew: that would give 11.
  int key = KeyCode::Down;
  f.list->PassKey(key);
  f.list->PassKey(key = KeyCode::Enter);
  f.list->setTarget(f.box);
  EXPECT_EQ(f.list->ColValue(1), "12") << "binding the same box again keeps the chosen row";
}

TEST(Sel, NullSourceOpensAnEmptyTitledListAndPickModeHidesTheHeading) {
  PickForm f;
  // A null source is accepted and leaves a list with no rows that keeps its title and stays
  // visible.
  f.list->setRowSource(nullptr);
  ASSERT_TRUE(f.show());
  EXPECT_EQ(f.list->rowCount(), 0);
  EXPECT_EQ(f.list->Title(), "Parties");
  EXPECT_TRUE(f.list->isVisible());
  auto* table = f.list->findChild<QTableView*>();
  EXPECT_TRUE(table->horizontalHeader()->isVisible());
  // Qt's base model answers with column numbers when a model gives no heading of its own, so the
  // text is checked to be empty.
  for (int column = 0; column < f.list->ColumnCount(); ++column)
    EXPECT_EQ(table->model()->headerData(column, Qt::Horizontal).toString(), "") << "no placeholder heading";
  f.list->setPickMode(true);
  EXPECT_FALSE(table->horizontalHeader()->isVisible());
}

TEST(Sel, AClickOnARowChoosesItAndTheBoxKeepsTheFocus) {
  PickForm f;
  auto rows = parties();
  f.list->setRowSource(rows.get());
  ASSERT_TRUE(f.show());
  auto* table = f.list->findChild<QTableView*>();
  // Model rows count from 0 without the heading, so row 1 is the first Balu.
  const QRect second = table->visualRect(table->model()->index(1, 0));
  // Sent to the viewport, because visualRect gives its coordinates.
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, second.center());
  EXPECT_TRUE(f.box->hasFocus());
  EXPECT_EQ(f.box->text(), "Balu");
  EXPECT_EQ(f.list->ColValue(1), "11");
}

// A screen's usual list box: a key in it while the list is hidden shows the list and is
// swallowed by the screen's handler (Enter only in a blank box).
struct HiddenListForm : PickForm {
  HiddenListForm() {
    list->hide();
    QObject::connect(box, &Txt::TxtKeyDown, [this](int, int& code, int shift) {
      if (list->isVisible()) {
        list->PassKey(code);
      } else if (shift == 0 && (code != KeyCode::Enter || box->text().isEmpty())) {
        // Enter in a box with text does not come here: it keeps its code and can complete the box.
        list->show();
        code = 0;
      }
    });
  }
};

TEST(Sel, TheKeyThatShowsTheListStaysInTheBoxAndStartsItsSearch) {
  HiddenListForm f;
  auto rows = parties();
  f.list->setRowSource(rows.get());
  ASSERT_TRUE(f.show());
  // The handler zeroes the code of the "b" that shows the list, yet the letter must reach the box,
  // or the search would run on "h" alone.
  QTest::keyClicks(f.box, "bh");
  EXPECT_TRUE(f.list->isVisible());
  EXPECT_EQ(f.box->text(), "bh");
  EXPECT_EQ(f.list->ColValue(1), "20");
  // Enter, Down and Space that show the list type nothing.
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Down, Qt::Key_Space}) {
    f.list->hide();
    f.box->clear();
    QTest::keyClick(f.box, key);
    EXPECT_TRUE(f.list->isVisible()) << key;
    EXPECT_EQ(f.box->text(), "") << key;
  }
}

TEST(Sel, AListShownAgainChoosesTheBoxsRowElseTheFirst) {
  HiddenListForm f;
  auto rows = parties();
  f.list->setRowSource(rows.get());
  ASSERT_TRUE(f.show());
  const struct {
    const char* text;
    const char* key;
  } cases[] = {{"Bhaskar", "20"}, {"nobody", "7"}, {"", "7"}, {" ", "7"}};
  for (const auto& c : cases) {
    f.list->hide();
    f.box->setText(c.text);
    // The text was set while the list was hidden, so the row has to be found as it shows. Text
    // that matches nothing falls back to the first row, unlike letters typed into an open list.
    f.list->show();
    EXPECT_EQ(f.list->ColValue(1), c.key) << c.text;
    QTest::keyClick(f.box, Qt::Key_Return);
    EXPECT_FALSE(f.box->text().isEmpty()) << "Enter takes the row: " << c.text;
    // The next round reads ColValue, which answers only while the box has the focus, wherever
    // Enter has left it.
    f.box->setFocus();
  }
}

TEST(Sel, DownOpensACollapsedList) {
  PickForm f;
  auto rows = parties();
  f.list->setRowSource(rows.get());
  f.list->setListOpen(false);
  ASSERT_TRUE(f.show());
  int key = KeyCode::Down;
  f.list->PassKey(key);
  EXPECT_TRUE(f.list->ListOpen());
}

TEST(Sel, BoundToAGridEditorOneEnterChoosesAndCompletesTheCell) {
  QWidget form;
  auto* grid = new EditGrid(&form);
  grid->setGeometry(0, 0, 400, 150);
  grid->setCols(2);
  grid->SetColumn(0, "Party", 1500);
  grid->SetColumn(1, "Amount", 900);
  auto* list = new Sel(&form);
  list->setGeometry(0, 160, 300, 120);
  // The grid's own cell editor is the list's box, so a choice is written into the cell being
  // edited.
  list->setTarget(grid->Editor());
  auto rows = parties();
  list->setRowSource(rows.get());
  // The code goes through by reference: PassKey writes the name and leaves Enter as it is, so the
  // same key completes the cell and the grid goes on to column 1.
  QObject::connect(grid, &EditGrid::GridKeyDown, [&](int& code, int&) { list->PassKey(code); });
  ASSERT_TRUE(testing::showActive(form));
  grid->setFocus();
  QTest::keyClicks(grid->Editor(), "bh");
  QTest::keyClick(grid->Editor(), Qt::Key_Return);
  EXPECT_EQ(grid->TextMatrix(1, 0), "Bhaskar    B-4");
  EXPECT_EQ(grid->Col(), 1);
}

// Esc with a box's list open closes the list and nothing more; the next Esc is the screen's.
TEST(Sel, EscClosesTheBoxsShownListBeforeTheScreenSeesIt) {
  PickForm f;
  auto rows = parties();
  f.list->setRowSource(rows.get());
  int screenEscapes = 0;
  // The screen's own handler counts the Esc keys that get as far as the form.
  setKeyPreview(&f.form, {[&](int& code, int) {
                            if (code == KeyCode::Esc) ++screenEscapes;
                          },
                          {}});
  ASSERT_TRUE(f.show());
  f.list->show();
  testsupport::typeKeys(QStringLiteral("{Esc}"));
  EXPECT_FALSE(f.list->isVisible());
  EXPECT_EQ(screenEscapes, 0);
  EXPECT_TRUE(f.box->hasFocus());
  testsupport::typeKeys(QStringLiteral("{Esc}"));
  EXPECT_EQ(screenEscapes, 1);

  // A list shown for another box is not this box's: Esc is the screen's.
  f.list->setTarget(f.other);
  f.list->show();
  testsupport::typeKeys(QStringLiteral("{Esc}"));
  EXPECT_TRUE(f.list->isVisible());
  EXPECT_EQ(screenEscapes, 2);
}

// A room of 400 x 300 and lists at least 60 high.
TEST(ListPlace, UnderTheBoxElseOverItElseTheRoomierSideAlwaysInsideTheRoom) {
  const QRect room(0, 0, 400, 300);
  // With a box, the given rectangle counts for its left edge and size, and its top matters only
  // when there is no box. Over the box: 80 high does not fit under a box ending at 270, so the top
  // is 250 - 80 = 170. Cut: under a box from 100 to 120 there are 180 left and over it 100, so a
  // list of 250 goes under and becomes 180 high. Right edge: 320 + 150 passes 400, so the left
  // moves to 400 - 150 = 250.
  const struct {
    const char* what;
    QRect given, box;
    QRect expected;
  } cases[] = {
      {"fits under", {10, 0, 150, 80}, {10, 50, 120, 20}, {10, 70, 150, 80}},
      {"never narrower than its box", {10, 0, 100, 80}, {10, 50, 120, 20}, {10, 70, 120, 80}},
      {"too low under: over", {10, 0, 150, 80}, {10, 250, 120, 20}, {10, 170, 150, 80}},
      {"too high both ways: under, cut", {10, 0, 150, 250}, {10, 100, 120, 20}, {10, 120, 150, 180}},
      {"too high both ways: over, cut", {10, 0, 150, 250}, {10, 180, 120, 20}, {10, 0, 150, 180}},
      {"never lower than the least", {10, 0, 150, 30}, {10, 50, 120, 20}, {10, 70, 150, 60}},
      {"cut never below the least", {10, 0, 150, 200}, {10, 140, 120, 20}, {10, 160, 150, 140}},
      {"past the right edge moves left", {320, 0, 150, 80}, {320, 50, 60, 20}, {250, 70, 150, 80}},
      {"no box keeps its top, moved inside", {10, 280, 150, 80}, {}, {10, 220, 150, 80}},
      {"a box under the room: over it, inside", {10, 0, 150, 80}, {10, 320, 120, 20}, {10, 220, 150, 80}},
  };
  for (const auto& c : cases) EXPECT_EQ(fitListPlace(c.given, c.box, room, 60), c.expected) << c.what;
  // The room comes before the least height: 80 is cut to 50 although lists are otherwise at least
  // 60 high, and the width goes from 500 to 400.
  EXPECT_EQ(fitListPlace({0, 0, 500, 80}, {0, 10, 50, 20}, {0, 0, 400, 50}, 60), QRect(0, 0, 400, 50))
      << "a room smaller than the list cuts it";
}

// A list placed by its screen under a box at the foot of a window that runs past the desktop.
TEST(Sel, AShownListFitsUnderOrOverItsBoxInsideItsWindowAndTheDesktop) {
  const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
  QWidget form;
  auto* top = new Txt(&form);
  auto* foot = new Txt(&form);
  auto* list = new Sel(&form);
  top->setGeometry(20, 10, 150, 20);
  foot->setGeometry(300, 260, 150, 20);
  list->setTitle("Parties");
  auto rows = parties();
  list->setRowSource(rows.get());
  ASSERT_TRUE(testing::showActive(form));
  form.move(desktop.right() - form.width() + 1, desktop.bottom() - 350);  // 50 px below the desktop
  QApplication::processEvents();
  // The part of the form that is on the desktop, in the form's coordinates, which are the ones the
  // list's geometry uses.
  const QRect room = QRect(form.mapFromGlobal(desktop.topLeft()), desktop.size()) & form.rect();
  const int threeRows = list->minimumSizeHint().height();
  for (Txt* box : {top, foot}) {
    // Hidden while it is bound and given its rough place, so the fitting is seen to happen as it
    // shows.
    list->hide();
    list->setTarget(box);
    // Narrower than the box's 150, so the width has to grow as well.
    list->setGeometry(box->x(), box->y() + box->height(), 100, 40);  // narrow and low
    list->show();
    const QRect place = list->geometry();
    EXPECT_TRUE(room.contains(place)) << place.x() << "," << place.y() << " " << place.width() << "x" << place.height();
    EXPECT_GE(place.width(), box->width());
    EXPECT_GE(place.height(), threeRows);
    EXPECT_FALSE(place.intersects(box->geometry())) << "lies on its box";
  }
  EXPECT_LT(list->y(), foot->y()) << "over the box at the foot";
  list->move(500, 500);  // moved while shown: fitted again
  EXPECT_TRUE(room.contains(list->geometry()));
}

TEST(Sel, AListALayoutHoldsStaysWhereTheLayoutPutsIt) {
  PickForm f;
  auto rows = parties();
  f.list->setRowSource(rows.get());
  ASSERT_TRUE(f.show());
  // Binding to the other box would move a list that places itself; here the layout's rectangle
  // must stay.
  const QRect laidOut = f.list->geometry();
  f.list->setTarget(f.other);
  EXPECT_EQ(f.list->geometry(), laidOut);
}

// The stored rows behind a list as the database would answer them, with its change mark.
struct StoredParties {
  // Kept sorted by name, as store() leaves them.
  std::vector<std::pair<QString, int>> rows{{"Anand", 7}, {"Balu", 11}, {"Bhaskar", 20}};
  // Moves with each stored change; without a value it stands for a server that does not answer.
  std::optional<std::int64_t> mark = 1;
  int reads = 0;
  std::unique_ptr<db::Recordset> held;  // the screen's holder

  // Changes the rows and the mark together. A test that wants rows to change without a mark adds
  // to rows directly.
  void store(const QString& name, int sno) {
    rows.emplace_back(name, sno);
    std::sort(rows.begin(), rows.end());
    if (mark) ++*mark;
  }
  Sel::RowReader reader() {
    return [this] {
      ++reads;
      // Each read replaces the recordset of the one before. The struct keeps the ownership and the
      // list is handed a plain pointer.
      held = std::make_unique<db::Recordset>(
          std::vector<db::FieldInfo>{{"C_mName", db::FieldType::Text}, {"C_Name", db::FieldType::Text}, {"Party_Sno", db::FieldType::Int}});
      for (const auto& [name, sno] : rows) held->appendRow({name.toUpper(), name, sno});
      return held.get();
    };
  }
  Sel::ChangeMark changeMark() {
    // Reads the mark at the time of the call, so a change a test makes later is seen.
    return [this] { return mark; };
  }
};

// An open list reads its rows again once a change was stored since they were read (here or at
// another desk): as the typed text finds nothing, as it shows again, as its window comes back.
TEST(Sel, AnOpenListShowsRowsStoredSinceItsReadWhenTheMarkMoved) {
  PickForm f;
  StoredParties stored;
  f.list->readRows(stored.reader(), stored.changeMark());
  ASSERT_TRUE(f.show());
  EXPECT_EQ(stored.reads, 1);
  QTest::keyClicks(f.box, "b");
  EXPECT_EQ(f.list->ColValue(1), "11");
  EXPECT_EQ(stored.reads, 1) << "a text that finds its row reads nothing";

  // The mark goes from 1 to 2. The "z" below finds no row among those read before, which makes the
  // list ask for the mark and read again.
  stored.store("Zeno", 30);
  f.box->clear();
  QTest::keyClicks(f.box, "z");
  EXPECT_EQ(f.list->ColValue(0), "Zeno");
  EXPECT_EQ(f.list->ColValue(1), "30");
  EXPECT_EQ(stored.reads, 2);
  ASSERT_EQ(stored.held->RecordCount(), 4) << "the screen's holder has the rows the list shows";
  // The text is now "zq", which matches nothing, but the mark is still the one of the last read.
  QTest::keyClicks(f.box, "q");
  EXPECT_EQ(stored.reads, 2) << "nothing stored since: no read";

  // The server does not answer: nothing is read, the rows shown stay.
  stored.rows.emplace_back("Zeta", 31);
  stored.mark.reset();
  QTest::keyClick(f.box, Qt::Key_Backspace);
  QTest::keyClicks(f.box, "x");
  EXPECT_EQ(stored.reads, 2);
  EXPECT_EQ(f.list->rowCount(), 4);
  // Differs from the 2 of the last read, so the next time the list shows it reads and gets the
  // fifth row.
  stored.mark = 5;

  // Hidden and shown again over the old rows.
  f.list->hide();
  f.list->show();
  EXPECT_EQ(stored.reads, 3);
  EXPECT_EQ(f.list->rowCount(), 5);

  // Back in the window with a row chosen by the arrows: it stays chosen among the new rows.
  f.box->clear();
  int down = KeyCode::Down;
  f.list->PassKey(down);
  f.list->PassKey(down = KeyCode::Down);
  ASSERT_EQ(f.list->ColValue(1), "20");
  // Aaron sorts before the others and pushes Bhaskar down a row, so the choice must be found again
  // by what the row holds, not by its number.
  stored.store("Aaron", 2);
  QEvent activate(QEvent::WindowActivate);
  // Sent straight to the list, in place of the user leaving the window and coming back.
  QApplication::sendEvent(f.list, &activate);
  EXPECT_EQ(stored.reads, 4);
  EXPECT_EQ(f.list->rowCount(), 6);
  EXPECT_EQ(f.list->ColValue(1), "20");

  // Rows set by the screen itself are not read again.
  auto plain = parties();
  // Puts an end to the reader set by readRows: the "y" below finds nothing and the mark has moved,
  // yet the count of reads stays at 4.
  f.list->setRowSource(plain.get());
  stored.store("Yusuf", 40);
  f.box->setText(QString());
  QTest::keyClicks(f.box, "y");
  EXPECT_EQ(stored.reads, 4);
}

}  // namespace
}  // namespace vorn
