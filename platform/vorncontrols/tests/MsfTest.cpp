/*
 * Drives the Msf grid by keys, by mouse and from code, and checks where the current cell goes,
 * which signals come and in what order, and how cell positions are given. The tests share
 * ListForm, whose log records cell changes from the moment show() returns. Row 0 is the heading
 * and is not in the model, so grid row n is model row n - 1. Positions and widths are in twips, 15
 * to a pixel here.
 */
#include <gtest/gtest.h>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>

#include "Msf.h"
#include "Txt.h"
#include "key_codes.h"
#include "test_forms.h"
#include "twips_geometry.h"

namespace vorn {
namespace {

// A grid of four columns and twenty rows under the heading, with the current cell at row 1, column
// 0 once shown.
struct ListForm {
  QWidget form;
  Msf* grid = new Msf(&form);
  QStringList log;
  ListForm() {
    grid->setGeometry(10, 10, 400, 200);
    grid->setCols(4);
    grid->setRows(1);
    // Column 2 gets width 0, which hides it; the arrow test relies on that.
    for (int c = 0; c < 4; ++c) grid->SetColumn(c, QStringLiteral("C%1").arg(c), c == 2 ? 0 : 1200);
    for (int r = 0; r < 20; ++r) grid->AddItem(QStringLiteral("a%1\tb%1\tc%1\td%1").arg(r));
    // Both handlers read the current cell as the signal comes: LeaveCell still sees the old cell,
    // EnterCell already the new one.
    QObject::connect(grid, &Msf::EnterCell, [this] { log << QStringLiteral("enter %1,%2").arg(grid->Row()).arg(grid->Col()); });
    QObject::connect(grid, &Msf::LeaveCell, [this] { log << QStringLiteral("leave %1,%2").arg(grid->Row()).arg(grid->Col()); });
  }
  bool show() {
    if (!testing::showActive(form)) return false;
    grid->setFocus();
    // Drops whatever showing and focusing logged, so a test sees its own events alone.
    log.clear();
    return grid->hasFocus();
  }
};

TEST(Msf, EnterIsReportedAsKeyDownThenKeyPressAndMovesNothing) {
  ListForm f;
  QObject::connect(f.grid, &Msf::MsfKeyDown, [&](int& code, int) { f.log << QStringLiteral("down %1").arg(code); });
  QObject::connect(f.grid, &Msf::MsfKeyPress, [&](int& ascii) { f.log << QStringLiteral("press %1").arg(ascii); });
  ASSERT_TRUE(f.show());
  QTest::keyClick(f.grid, Qt::Key_Return);
  // The exact list also shows that no cell was left or entered.
  EXPECT_EQ(f.log, QStringList({"down 13", "press 13"}));
  EXPECT_EQ(f.grid->Row(), 1);
}

TEST(Msf, ArrowsMoveOverShownColumnsAndRows) {
  ListForm f;
  f.grid->setRowHeight(2, 0);
  ASSERT_TRUE(f.show());
  QTest::keyClick(f.grid, Qt::Key_Down);
  EXPECT_EQ(f.grid->Row(), 3) << "a row of zero height is skipped";
  // Two steps from column 0: to 1, then over the hidden 2 to 3.
  QTest::keyClick(f.grid, Qt::Key_Right);
  QTest::keyClick(f.grid, Qt::Key_Right);
  EXPECT_EQ(f.grid->Col(), 3) << "a hidden column is skipped";
  QTest::keyClick(f.grid, Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(f.grid->Row(), 20);
  // Home stops at row 1, as the heading is no cell to move to.
  QTest::keyClick(f.grid, Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(f.grid->Row(), 1);
  EXPECT_EQ(f.grid->Col(), 0);
  EXPECT_EQ(f.log.first(), "leave 1,0");
}

TEST(Msf, CodeMovesRaiseCellEventsOnceWithoutRecursion) {
  ListForm f;
  int enters = 0;
  QObject::connect(f.grid, &Msf::EnterCell, [&] {
    ++enters;
    // The log's own handler was connected first and has noted "enter 3,0" by now. This inner move
    // to row 5 adds neither a leave nor an enter.
    f.grid->setRow(5);  // a handler moving again raises nothing more
  });
  ASSERT_TRUE(f.show());
  f.grid->setRow(3);
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(f.grid->Row(), 5);
  EXPECT_EQ(f.log, QStringList({"leave 1,0", "enter 3,0"}));
  f.log.clear();
  f.grid->setRow(5);
  EXPECT_TRUE(f.log.isEmpty()) << "no change, no events";
}

TEST(Msf, CellGeometryPutsABoxExactlyOverTheCell) {
  ListForm f;
  Txt box(&f.form);
  ASSERT_TRUE(f.show());
  f.grid->setRow(3);
  f.grid->setCol(1);
  // From twips to pixels, one pixel further in: a CellLeft of 1200 gives (1200 + 15) / 15 = 81.
  const int x = f.grid->x() + (f.grid->CellLeft() + 15) / 15;
  const int y = f.grid->y() + (f.grid->CellTop() + 15) / 15;
  setGeometryTwips(&box, x * 15, y * 15, f.grid->CellWidth(), f.grid->CellHeight());
  const QRect cell = f.grid->visualRect(f.grid->model()->index(2, 1));
  const QPoint cellOnForm = f.grid->viewport()->mapTo(&f.form, cell.topLeft());
  // The size comes from the column and row, because visualRect leaves out the grid line.
  EXPECT_EQ(box.geometry(), QRect(cellOnForm, QSize(f.grid->columnWidth(1), f.grid->rowHeight(2))));
}

TEST(Msf, FixedColumnsStayInViewWhileTheRestScroll) {
  ListForm f;
  // Four times 3000 twips is 800 pixels in a grid 400 wide, so there is something to scroll.
  for (int c = 0; c < 4; ++c) f.grid->setColWidth(c, 3000);
  f.grid->setFixedCols(1);
  ASSERT_TRUE(f.show());
  f.grid->horizontalScrollBar()->setValue(f.grid->horizontalScrollBar()->maximum());
  auto* frozen = f.grid->findChild<QTableView*>();
  ASSERT_NE(frozen, nullptr);
  EXPECT_TRUE(frozen->isVisible());
  EXPECT_EQ(frozen->columnViewportPosition(0), 0);
  EXPECT_TRUE(frozen->isColumnHidden(1));
  EXPECT_LT(f.grid->columnViewportPosition(0), 0) << "the grid itself scrolled";
}

TEST(Msf, CellMarkBlocksKeyAndMouseEvents) {
  ListForm f;
  int events = 0;
  QObject::connect(f.grid, &Msf::MsfKeyDown, [&](int&, int) { ++events; });
  QObject::connect(f.grid, &Msf::MsfKeyPress, [&](int&) { ++events; });
  QObject::connect(f.grid, &Msf::MsfMouseDown, [&](int, int, int, int) { ++events; });
  ASSERT_TRUE(f.show());
  f.grid->setCellMark(true);
  QTest::keyClick(f.grid, Qt::Key_A);
  QTest::mouseClick(f.grid->viewport(), Qt::LeftButton);
  EXPECT_EQ(events, 0);
  f.grid->setCellMark(false);
  QTest::keyClick(f.grid, Qt::Key_A);
  // One key gives two events, down and press.
  EXPECT_EQ(events, 2);
}

TEST(Msf, MouseDownComesBeforeTheMoveInTwips) {
  ListForm f;
  QStringList seen;
  QObject::connect(f.grid, &Msf::MsfMouseDown, [&](int button, int shift, int x, int y) {
    // Row() still reads 1 here though the click is on row 4, which shows the signal comes before
    // the move.
    seen << QStringLiteral("%1 %2 %3 %4 row %5").arg(button).arg(shift).arg(x).arg(y).arg(f.grid->Row());
  });
  ASSERT_TRUE(f.show());
  const QRect cell = f.grid->visualRect(f.grid->model()->index(3, 1));
  QTest::mouseClick(f.grid->viewport(), Qt::RightButton, Qt::ShiftModifier, cell.center());
  // The signal counts from the grid's corner, not the viewport's, so the heading's height is
  // included.
  const QPoint inGrid = f.grid->viewport()->mapTo(f.grid, cell.center());
  EXPECT_EQ(seen, QStringList{QStringLiteral("2 1 %1 %2 row 1").arg(inGrid.x() * 15).arg(inGrid.y() * 15)});
  EXPECT_EQ(f.grid->Row(), 4);
  EXPECT_EQ(f.grid->Col(), 1);
}

}  // namespace
}  // namespace vorn
