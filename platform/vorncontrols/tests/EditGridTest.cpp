/*
 * Drives a real grid on a shown form with simulated keys and clicks, and checks which signals it
 * raises, in what order, and where cursor, text and focus end. The shared form logs each signal
 * with its cell, so a move reads as a sequence: the check, the change, the row check when the row
 * changes, then leaving and entering. Tests place the cursor by code first, which raises nothing,
 * then type and act as a user would. Their own handlers refuse, rewrite, move or remove things in
 * the middle of that sequence. Row 0 holds the headings, so data starts at row 1.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QPointer>
#include <QTest>

#include "EditGrid.h"
#include "Txt.h"
#include "key_codes.h"
#include "key_driver.h"
#include "test_forms.h"

namespace vorn {
namespace {

// A receipt-like grid: Loan, Type, (hidden) Ref, Amount; a header box before it.
struct EntryForm {
  // Declared first because the widgets below are built with it as parent; it also deletes them
  // when it goes.
  QWidget form;
  Txt* header = new Txt(&form);
  EditGrid* grid = new EditGrid(&form);
  Txt* after = new Txt(&form);
  QStringList log;

  // The logging handlers are connected before a test adds its own, and Qt calls handlers in the
  // order they were connected. A logged line therefore shows the state before the test's handler
  // changes it.
  EntryForm() {
    header->setGeometry(10, 10, 100, 20);
    grid->setGeometry(10, 40, 500, 200);
    after->setGeometry(10, 250, 100, 20);
    grid->setCols(4);
    grid->SetColumn(0, "Loan", 1200);
    grid->SetColumn(1, "Type", 900);
    // Width 0 hides the column, so moves between Type and Amount go from 1 to 3 or back.
    grid->SetColumn(2, "Ref", 0);
    grid->SetColumn(3, "Amount", 1200);
    // The headings and two data rows, 1 and 2.
    grid->setRows(3);
    QObject::connect(grid, &EditGrid::CheckValid, [this](bool&) {
      // The cell's text is read during the check and already holds what was typed: the edit is
      // written to the cell before CheckValid, not after it.
      log << QStringLiteral("CheckValid %1,%2 %3").arg(grid->Row()).arg(grid->Col()).arg(grid->TextMatrix(grid->Row(), grid->Col()));
    });
    QObject::connect(grid, &EditGrid::GridChange, [this] { log << "GridChange"; });
    QObject::connect(grid, &EditGrid::RowCheck, [this](bool&) { log << QStringLiteral("RowCheck %1").arg(grid->Row()); });
    QObject::connect(grid, &EditGrid::LeaveCell, [this] { log << QStringLiteral("LeaveCell %1,%2").arg(grid->Row()).arg(grid->Col()); });
    QObject::connect(grid, &EditGrid::EnterCell, [this] { log << QStringLiteral("EnterCell %1,%2").arg(grid->Row()).arg(grid->Col()); });
    QObject::connect(grid, &EditGrid::GridExit, [this] { log << "GridExit"; });
  }
  // Gives the grid the focus and then empties the log, so the signals of arriving are not counted
  // as part of a test's move. It succeeds when the focus has ended on the inner editor, which is
  // where the tests send their keys.
  bool show() {
    if (!testing::showActive(form)) return false;
    grid->setFocus();
    log.clear();
    return grid->Editor()->hasFocus();
  }
  QWidget* editor() { return grid->Editor(); }
};

// RowCheck is expected just where the row changes: Tab from 1,3 lands on 2,0 and raises it,
// Shift+Tab from 1,3 lands on 1,1 and does not. Leaving by a click on another box ends with
// LeaveCell, with neither RowCheck nor EnterCell.
TEST(EditGridMoves, EachUserMoveChecksTheCellBeforeTheCursorMoves) {
  struct Case {
    const char* what;
    std::function<void(EntryForm&)> act;
    int startRow, startCol;
    QStringList expected;
  };
  const Case cases[] = {
      {"Enter", [](EntryForm& f) { QTest::keyClick(f.editor(), Qt::Key_Return); }, 1, 0,
       {"CheckValid 1,0 x", "GridChange", "LeaveCell 1,0", "EnterCell 1,1"}},
      {"Tab skips the hidden column and crosses rows", [](EntryForm& f) { QTest::keyClick(f.editor(), Qt::Key_Tab); }, 1, 3,
       {"CheckValid 1,3 x", "GridChange", "RowCheck 1", "LeaveCell 1,3", "EnterCell 2,0"}},
      {"Shift+Tab", [](EntryForm& f) { QTest::keyClick(f.editor(), Qt::Key_Backtab, Qt::ShiftModifier); }, 1, 3,
       {"CheckValid 1,3 x", "GridChange", "LeaveCell 1,3", "EnterCell 1,1"}},
      {"Down", [](EntryForm& f) { QTest::keyClick(f.editor(), Qt::Key_Down); }, 1, 1,
       {"CheckValid 1,1 x", "GridChange", "RowCheck 1", "LeaveCell 1,1", "EnterCell 2,1"}},
      {"Left at the start", [](EntryForm& f) {
         // Typing "x" left the text cursor after it, where Left would move inside the text; from
         // position 0 it leaves the cell.
         f.grid->Editor()->setCursorPosition(0);
         QTest::keyClick(f.editor(), Qt::Key_Left);
       }, 1, 1, {"CheckValid 1,1 x", "GridChange", "LeaveCell 1,1", "EnterCell 1,0"}},
      {"click", [](EntryForm& f) {
         // The view's model has no heading row, so its row 1 is the grid's row 2, as the expected
         // "EnterCell 2,3" shows.
         QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, f.grid->visualRect(f.grid->model()->index(1, 3)).center());
       }, 1, 0, {"CheckValid 1,0 x", "GridChange", "RowCheck 1", "LeaveCell 1,0", "EnterCell 2,3"}},
      {"focus leaving by a click elsewhere", [](EntryForm& f) { QTest::mouseClick(f.after, Qt::LeftButton); }, 1, 0,
       {"CheckValid 1,0 x", "GridChange", "LeaveCell 1,0"}},
  };
  for (const Case& c : cases) {
    EntryForm f;
    ASSERT_TRUE(f.show()) << c.what;
    f.grid->setRow(c.startRow);
    f.grid->setCol(c.startCol);
    // Typed after the cursor is placed, since a move by code drops a pending edit. The "x" makes
    // the cell differ from its text on entry, which is what brings GridChange.
    QTest::keyClicks(f.editor(), "x");
    f.log.clear();
    c.act(f);
    EXPECT_EQ(f.log, c.expected) << c.what;
  }
}

// False in the CheckValid argument refuses the move. The text the handler put in the editor stays
// there for the user, and a later click elsewhere is refused the same way.
TEST(EditGridMoves, ARefusalKeepsTheCursorAndTheEditorText) {
  EntryForm f;
  QObject::connect(f.grid, &EditGrid::CheckValid, [&](bool& valid) {
    valid = false;
    f.grid->setEditText("fixed");
  });
  ASSERT_TRUE(f.show());
  QTest::keyClicks(f.editor(), "bad");
  QTest::keyClick(f.editor(), Qt::Key_Return);
  EXPECT_EQ(f.grid->Row(), 1);
  EXPECT_EQ(f.grid->Col(), 0);
  EXPECT_EQ(f.grid->EditText(), "fixed");
  EXPECT_FALSE(f.log.contains("GridChange"));
  QTest::mouseClick(f.after, Qt::LeftButton);
  EXPECT_TRUE(f.editor()->hasFocus()) << "a refused cell keeps the focus in the grid";
}

TEST(EditGridMoves, AFormattedEditTextStaysInTheCellAndUnchangedCellsRaiseNoChange) {
  EntryForm f;
  QObject::connect(f.grid, &EditGrid::CheckValid, [&](bool&) { f.grid->setEditText("5.00"); });
  ASSERT_TRUE(f.show());
  QTest::keyClicks(f.editor(), "5");
  QTest::keyClick(f.editor(), Qt::Key_Return);
  EXPECT_EQ(f.grid->TextMatrix(1, 0), "5.00");
  EXPECT_TRUE(f.log.contains("GridChange"));
  f.log.clear();
  // Back to the cell that now holds "5.00". The check writes "5.00" again, equal to the text on
  // entry, so no change is raised.
  f.grid->setCol(0);
  QTest::keyClick(f.editor(), Qt::Key_Return);
  EXPECT_FALSE(f.log.contains("GridChange")) << "the cell kept the text it had on entry";
}

// Enter steps on from the column the handler set, not from the one it was pressed in. From column
// 1 the next is 2 when Ref is shown, else 3. The typed "L-1" still goes to column 0, the cell that
// was checked.
TEST(EditGridMoves, ColSetInsideTheCheckSteersEnterPastHiddenAndLockedColumns) {
  for (const bool refShown : {true, false}) {
    EntryForm f;
    f.grid->setColWidth(2, refShown ? 900 : 0);
    f.grid->setLockedCol(1, true);
    QObject::connect(f.grid, &EditGrid::CheckValid, [&](bool&) {
      if (f.grid->Col() == 0) f.grid->setCol(1);  // land after Type
    });
    ASSERT_TRUE(f.show());
    QTest::keyClicks(f.editor(), "L-1");
    QTest::keyClick(f.editor(), Qt::Key_Return);
    EXPECT_EQ(f.grid->TextMatrix(1, 0), "L-1");
    EXPECT_EQ(f.grid->Col(), refShown ? 2 : 3);
  }
}

// The cell is still finished when the focus goes elsewhere, with GridChange and one LeaveCell, but
// no EnterCell follows and the focus is not pulled back.
TEST(EditGridMoves, AHandlerThatMovesTheFocusOrClosesTheFormEndsTheMove) {
  {
    EntryForm f;
    QObject::connect(f.grid, &EditGrid::CheckValid, [&](bool&) { f.header->setFocus(); });
    ASSERT_TRUE(f.show());
    QTest::keyClicks(f.editor(), "x");
    QTest::keyClick(f.editor(), Qt::Key_Return);
    EXPECT_TRUE(f.header->hasFocus());
    EXPECT_EQ(f.log, QStringList({"CheckValid 1,0 x", "GridChange", "LeaveCell 1,0"}));
  }
  // On the heap, because closing it deletes it.
  auto* form = new QWidget;
  form->setAttribute(Qt::WA_DeleteOnClose);
  auto* grid = new EditGrid(form);
  grid->setCols(2);
  grid->SetColumn(0, "A", 900);
  grid->SetColumn(1, "B", 900);
  QPointer<QWidget> guard(form);
  int enters = 0;
  QObject::connect(grid, &EditGrid::CheckValid, [&](bool&) { form->close(); });
  QObject::connect(grid, &EditGrid::EnterCell, [&] { ++enters; });
  ASSERT_TRUE(testing::showActive(*form));
  grid->setFocus();
  // Gaining the focus may already have raised EnterCell; what counts is what follows the close.
  enters = 0;
  QTest::keyClick(grid->Editor(), Qt::Key_Return);
  // Closing merely posts the deletion, and no event loop runs here to carry it out.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(guard.isNull());
  EXPECT_EQ(enters, 0);
}

TEST(EditGridRows, RowsAreAppendedPastTheLastCellOnlyWhenAllowed) {
  for (const bool allowed : {true, false}) {
    EntryForm f;
    // One data row, so Amount in row 1 is the last cell.
    f.grid->setRows(2);
    f.grid->setallowAddRows(allowed);
    ASSERT_TRUE(f.show());
    f.grid->setCol(3);
    f.log.clear();
    QTest::keyClick(f.editor(), Qt::Key_Return);
    if (allowed) {
      EXPECT_EQ(f.grid->Rows(), 3);
      EXPECT_EQ(f.log, QStringList({"CheckValid 1,3 ", "RowCheck 1", "LeaveCell 1,3", "EnterCell 2,0"}));
    } else {
      EXPECT_EQ(f.grid->Rows(), 2);
      // With no row to go to, the move stops after the cell's check: no RowCheck, no LeaveCell.
      EXPECT_EQ(f.log, QStringList({"CheckValid 1,3 "}));
      EXPECT_TRUE(f.editor()->hasFocus()) << "the grid never moves the focus out by itself";
    }
  }
}

TEST(EditGridRows, AClickOnARowTheCheckRemovedLeavesTheCursorOnARealCell) {
  EntryForm f;
  f.grid->setRows(4);
  f.grid->setTextMatrix(3, 0, "L-7");
  // Loading the loan typed here removes the lower row that held it.
  QObject::connect(f.grid, &EditGrid::CheckValid, [&](bool&) {
    // The count guards against removing a second row if the check is raised again.
    if (f.grid->Rows() == 4) f.grid->RemoveRow(3);
  });
  ASSERT_TRUE(f.show());
  // Model row 2 is grid row 3, the one to be removed. Its place is taken now, while the row
  // exists.
  const QPoint lowest = f.grid->visualRect(f.grid->model()->index(2, 0)).center();
  QTest::keyClicks(f.editor(), "L-7");
  f.log.clear();
  QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, lowest);
  EXPECT_EQ(f.grid->Rows(), 3);
  EXPECT_EQ(f.grid->Row(), 1);
  EXPECT_EQ(f.grid->TextMatrix(1, 0), "L-7");
  EXPECT_FALSE(f.log.join(",").contains("EnterCell")) << "the clicked row is gone: the cursor stays";
  EXPECT_TRUE(f.editor()->hasFocus());
}

TEST(EditGridRows, RowCheckCancelKeepsTheRow) {
  EntryForm f;
  // True refuses here, the opposite sense of CheckValid's argument.
  QObject::connect(f.grid, &EditGrid::RowCheck, [](bool& cancel) { cancel = true; });
  ASSERT_TRUE(f.show());
  f.grid->setCol(3);
  QTest::keyClick(f.editor(), Qt::Key_Return);
  EXPECT_EQ(f.grid->Row(), 1);
  EXPECT_EQ(f.grid->Col(), 3);
}

TEST(EditGridRows, LockedCellsAreSkippedAndCannotBeClickedInto) {
  EntryForm f;
  f.grid->setCellLocked(1, 1, true);
  f.grid->setRowLocked(2, true);
  int clicks = 0;
  QObject::connect(f.grid, &EditGrid::GridClick, [&] { ++clicks; });
  ASSERT_TRUE(f.show());
  QTest::keyClick(f.editor(), Qt::Key_Return);
  // Column 1 is locked and column 2 hidden, so Enter goes from 0 to 3.
  EXPECT_EQ(f.grid->Col(), 3);
  QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, f.grid->visualRect(f.grid->model()->index(1, 1)).center());
  EXPECT_EQ(f.grid->Row(), 1);
  // The click on the locked row is still reported, though the cursor stays in row 1.
  EXPECT_EQ(clicks, 1);
}

TEST(EditGridRows, RemovingEveryDataRowLeavesOneEmptyRow) {
  EntryForm f;
  f.grid->setTextMatrix(1, 0, "L-1");
  f.grid->setTextMatrix(2, 0, "L-2");
  f.grid->setRowLocked(1, true);
  f.grid->setRowLocked(2, true);
  // Leaves row 2 alone locked, so a lock found on row 1 after the removal must have come up with
  // "L-2".
  f.grid->setRowLocked(1, false);
  f.grid->RemoveRow(1);
  EXPECT_EQ(f.grid->Rows(), 2);
  EXPECT_EQ(f.grid->TextMatrix(1, 0), "L-2");
  EXPECT_TRUE(f.grid->RowLocked(1)) << "locks move with their row";
  // The last data row is emptied and unlocked instead of removed, so the count stays at 2.
  f.grid->RemoveRow(1);
  EXPECT_EQ(f.grid->Rows(), 2);
  EXPECT_EQ(f.grid->TextMatrix(1, 0), "");
  EXPECT_FALSE(f.grid->RowLocked(1));
}

TEST(EditGridRows, CodeMovesDropAPendingEdit) {
  EntryForm f;
  ASSERT_TRUE(f.show());
  QTest::keyClicks(f.editor(), "unchecked");
  f.grid->setRow(2);
  EXPECT_EQ(f.grid->TextMatrix(1, 0), "");
  EXPECT_EQ(f.grid->EditText(), "");
  EXPECT_TRUE(f.log.isEmpty()) << "code moves raise nothing";
}

TEST(EditGridLeave, ShiftTabFromTheFirstCellChecksThenExitsWithoutRowCheck) {
  EntryForm f;
  ASSERT_TRUE(f.show());
  QTest::keyClicks(f.editor(), "x");
  QTest::keyClick(f.editor(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(f.log, QStringList({"CheckValid 1,0 x", "GridChange", "LeaveCell 1,0", "GridExit"}));
  EXPECT_TRUE(f.header->hasFocus());
}

TEST(EditGridLeave, LeavingTheGridFromAnotherRowRaisesNoRowCheck) {
  EntryForm f;
  ASSERT_TRUE(f.show());
  f.grid->setRow(2);
  // Ctrl+Tab leaves the grid from any cell, without stepping through the rest.
  QTest::keyClick(f.editor(), Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_TRUE(f.after->hasFocus());
  EXPECT_FALSE(f.log.join(",").contains("RowCheck"));
}

TEST(EditGridFocus, GainingTheFocusMovesOffLockedCellsAndRaisesGotFocusThenEnterCell) {
  EntryForm f;
  f.grid->setLockedCol(0, true);
  QObject::connect(f.grid, &EditGrid::GotFocus, [&] { f.log << "GotFocus"; });
  // Not the form's own show(), which would put the focus in the grid before the test can watch it
  // arrive.
  ASSERT_TRUE(testing::showActive(f.form));
  f.header->setFocus();
  f.log.clear();
  QTest::keyClick(f.header, Qt::Key_Tab);
  EXPECT_EQ(f.log, QStringList({"GotFocus", "EnterCell 1,1"}));
}

// A cell that takes no letters (a side cell taking Space alone) passes a character typed in it
// on: the cell is checked and left as Enter leaves it, and the character, with those typed after
// it, lands in the next cell, through that cell's own key handlers.
TEST(EditGridKeys, ACharacterACellPassesOnLandsInTheNextCell) {
  EntryForm f;
  QStringList keyDowns;
  QObject::connect(f.grid, &EditGrid::GridKeyPress, [&](int& keyAscii) {
    // Column 1 keeps Space and Enter for itself; other columns take their keys untouched.
    if (f.grid->Col() != 1 || keyAscii == KeyCode::Space || keyAscii == KeyCode::Enter) return;
    if (keyAscii > KeyCode::Space) f.grid->passKeyOn();
    // Zero drops the character from this cell, passed on or not, so column 1 stays empty.
    keyAscii = 0;
  });
  QObject::connect(f.grid, &EditGrid::GridKeyDown, [&](int& code, int&) {
    if (code == 'C') keyDowns << QStringLiteral("C in %1").arg(f.grid->Col());
  });
  ASSERT_TRUE(f.show());
  f.grid->setCol(1);
  f.log.clear();
  testsupport::typeKeys(QStringLiteral("Cash"));
  EXPECT_EQ(f.grid->Col(), 3);
  EXPECT_EQ(f.grid->EditText(), "Cash");
  EXPECT_EQ(f.grid->TextMatrix(1, 1), "");
  EXPECT_TRUE(f.log.contains("CheckValid 1,1 ")) << f.log.join(u'|').toStdString();
  EXPECT_EQ(keyDowns, QStringList({"C in 1", "C in 3"})) << "the key passed on did not come as a key to its new cell";
  // A control character stays dropped, and the cursor stays.
  f.grid->setCol(1);
  QTest::keyClick(f.editor(), Qt::Key_B, Qt::ControlModifier);
  EXPECT_EQ(f.grid->Col(), 1);
}

}  // namespace
}  // namespace vorn
