#include <gtest/gtest.h>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

#include "Msf.h"
#include "clsSettings.h"
#include "figures_fit.h"
#include "grid_footer.h"
#include "grid_print_layout.h"
#include "test_forms.h"
#include "wait_turn.h"

namespace vorn {
namespace {

// A grid of three columns with captions, hidden until a test shows it.
struct GridForm {
  QWidget form;
  Msf* grid = new Msf(&form);
  GridForm() {
    auto* layout = new QVBoxLayout(&form);
    layout->addWidget(grid);
    grid->setCols(3);
    grid->setRows(1);
    grid->SetColumn(0, "Name", 1500);
    grid->SetColumn(1, "Key", 0);
    grid->SetColumn(2, "Amount", 1200, 7);
  }
  QStringList row(int r) const {
    QStringList texts;
    for (int c = 0; c < grid->Cols(); ++c) texts << grid->TextMatrix(r, c);
    return texts;
  }
};

TEST(Grid, AddItemFillsCellsFromTabSeparatedPiecesOrFromCells) {
  GridForm f;
  f.grid->AddItem("Anand");
  f.grid->AddItem("Balu\t11\t250.00\textra\tpieces");
  EXPECT_EQ(f.grid->Rows(), 3);
  EXPECT_EQ(f.row(1), QStringList({"Anand", "", ""}));
  EXPECT_EQ(f.row(2), QStringList({"Balu", "11", "250.00"}));
  // Cells given as they are: a TAB inside one stays there; extra cells are dropped, missing ones empty.
  f.grid->AddItemCells({"Chitra\tS", "12"});
  f.grid->AddItemCells({"Devi", "13", "5.00", "extra"}, 1);
  EXPECT_EQ(f.row(1), QStringList({"Devi", "13", "5.00"}));
  EXPECT_EQ(f.row(4), QStringList({"Chitra\tS", "12", ""}));
}

// Rows laid in bulk share their grid's arena until the last of them goes; a row changed, cut or
// moved meanwhile, and the rows of the next load, read as they were written.
TEST(Grid, LaidRowsReadBackThroughChangesRemovalsAndTheNextLoad) {
  GridForm f;
  f.grid->AddItemCells({"Anand", "1", "10.00"});
  f.grid->AddItemCells({QStringLiteral("லட்சுமி"), "2", "20.00"});  // a UTF-16 row
  f.grid->AddItemCells({"Chitra", "3", "30.00"});
  f.grid->setTextMatrix(1, 2, "11.00");
  f.grid->AddItemCells({"Devi", "4", "40.00"}, 2);  // laid between
  EXPECT_EQ(f.row(2), QStringList({"Devi", "4", "40.00"}));
  EXPECT_EQ(f.row(3), QStringList({QStringLiteral("லட்சுமி"), "2", "20.00"}));
  f.grid->setTextMatrix(3, 0, "Lakshmi");
  f.grid->setTextMatrix(2, 1, "44");
  f.grid->setTextMatrix(4, 1, "33");  // every laid row changed: the arena is let go
  EXPECT_EQ(f.row(1), QStringList({"Anand", "1", "11.00"}));
  EXPECT_EQ(f.row(2), QStringList({"Devi", "44", "40.00"}));
  EXPECT_EQ(f.row(3), QStringList({"Lakshmi", "2", "20.00"}));
  EXPECT_EQ(f.row(4), QStringList({"Chitra", "33", "30.00"}));
  f.grid->AddItemCells({"Ezhil", "5", "50.00"});
  f.grid->setCols(2);  // a cut row holds its own texts
  f.grid->setCols(3);
  EXPECT_EQ(f.row(5), QStringList({"Ezhil", "5", ""}));
  f.grid->setRows(1);  // a new load
  f.grid->AddItemCells({"Fathima", "6", "60.00"});
  f.grid->AddItemCells({QStringLiteral("கணேஷ்"), "7", "70.00"});
  EXPECT_EQ(f.row(1), QStringList({"Fathima", "6", "60.00"}));
  EXPECT_EQ(f.row(2), QStringList({QStringLiteral("கணேஷ்"), "7", "70.00"}));
  f.grid->Clear();
  f.grid->AddItemCells({"Gopal", "8", "80.00"});
  EXPECT_EQ(f.row(f.grid->Rows() - 1), QStringList({"Gopal", "8", "80.00"}));
}

TEST(Grid, CellsEditedInPlaceKeepTheirNeighbours) {
  GridForm f;
  f.grid->AddItemCells({"Anand", "", "10.00"});
  f.grid->AddItem("");
  const struct {
    int row, col;
    QString text;
    QStringList after;
  } cases[] = {
      {1, 1, "7", {"Anand", "7", "10.00"}},        // an empty cell between two filled ones
      {1, 0, "Anandan S", {"Anandan S", "7", "10.00"}},
      {1, 2, "", {"Anandan S", "7", ""}},          // the last cell emptied
      {1, 0, "", {"", "7", ""}},
      {2, 2, "\t5", {"", "", "\t5"}},             // past the cells an empty row holds
  };
  for (const auto& c : cases) {
    f.grid->setTextMatrix(c.row, c.col, c.text);
    EXPECT_EQ(f.row(c.row), c.after) << c.row << "," << c.col;
  }
  // Columns dropped lose their texts: grown again, they are empty.
  f.grid->setCols(1);
  f.grid->setCols(3);
  EXPECT_EQ(f.row(1), QStringList({"", "", ""}));
  EXPECT_EQ(f.row(2), QStringList({"", "", ""}));
  EXPECT_EQ(f.row(0), QStringList({"Name", "", ""}));
}

TEST(Grid, InsertedRowsMoveStylesWithTheirRows) {
  GridForm f;
  f.grid->AddItem("first");
  f.grid->AddItem("last");
  f.grid->SetCellStyle(2, 0, 0, true);
  f.grid->AddItem("between", 2);
  f.grid->AddItem("top", 0);  // below the headings inserts at the first data row
  f.grid->AddItem("end", 99);
  EXPECT_EQ(f.grid->TextMatrix(1, 0), "top");
  EXPECT_EQ(f.grid->TextMatrix(3, 0), "between");
  EXPECT_EQ(f.grid->TextMatrix(4, 0), "last");
  EXPECT_EQ(f.grid->TextMatrix(5, 0), "end");
  EXPECT_TRUE(f.grid->printCell(4, 0).font.bold());
  EXPECT_FALSE(f.grid->printCell(3, 0).font.bold());
  // A height goes with its row too; rows cut away take their looks along, so rows grown again
  // in their place have none.
  f.grid->setRowHeight(5, 500);
  f.grid->AddItem("new top", 1);
  EXPECT_EQ(f.grid->RowHeight(6), 500);
  EXPECT_EQ(f.grid->RowHeight(5), 255);
  EXPECT_TRUE(f.grid->printCell(5, 0).font.bold());
  f.grid->setRows(5);
  f.grid->setRows(7);
  EXPECT_EQ(f.grid->RowHeight(6), 255);
  EXPECT_FALSE(f.grid->printCell(5, 0).font.bold());
  EXPECT_FALSE(f.grid->printCell(4, 0).font.bold());
}

TEST(Grid, RowsNeverGoBelowTheFixedRows) {
  GridForm f;
  f.grid->setfixedRows(2);
  f.grid->AddItem("a");
  f.grid->AddItem("b");
  f.grid->setRows(2);
  EXPECT_EQ(f.grid->Rows(), 2);
  f.grid->setRows(0);
  EXPECT_EQ(f.grid->Rows(), 2);
  EXPECT_EQ(f.grid->TextMatrix(0, 0), "Name") << "headings stay";
}

TEST(Grid, AZeroWidthHidesAColumnButKeepsItsText) {
  GridForm f;
  f.grid->AddItem("Anand\t7\t10.00");
  ASSERT_TRUE(testing::showActive(f.form));
  EXPECT_TRUE(f.grid->isColumnHidden(1));
  EXPECT_EQ(f.grid->TextMatrix(1, 1), "7");
  f.grid->setColWidth(1, 900);
  EXPECT_FALSE(f.grid->isColumnHidden(1));
  EXPECT_EQ(f.grid->columnWidth(1), 60) << "900 twips at 96 dpi";
  EXPECT_EQ(f.grid->ColWidth(1), 900);
}

TEST(Grid, MergedRowsJoinEqualNeighbours) {
  GridForm f;
  f.grid->AddItem("Jan\tJan\tFeb");
  f.grid->AddItem("Jan\tJan\tFeb");
  f.grid->setMergeRow(1, true);
  ASSERT_TRUE(testing::showActive(f.form));
  EXPECT_EQ(f.grid->columnSpan(0, 0), 2);
  EXPECT_EQ(f.grid->columnSpan(0, 2), 1);
  EXPECT_EQ(f.grid->columnSpan(1, 0), 1) << "unmarked rows stay apart";
  f.grid->setMergeCells(0);
  EXPECT_EQ(f.grid->columnSpan(0, 0), 1);
}

TEST(Grid, CellStyleWithAlignZeroKeepsTheColumnAlignment) {
  GridForm f;
  f.grid->AddItem("Anand\t7\t10.00");
  f.grid->SetCellStyle(1, 2, 0, true, false, false, 0xFF);
  const basekit::PrintCell cell = f.grid->printCell(1, 2);
  EXPECT_TRUE(cell.alignment & Qt::AlignRight);
  EXPECT_TRUE(cell.font.bold());
  EXPECT_EQ(cell.foreColor, QColor(255, 0, 0));
  EXPECT_FALSE(cell.backColor.isValid()) << "back colour 0 means none";
  f.grid->SetCellStyle(1, 2, 0, {}, {}, {}, {}, {}, true, 4);
  EXPECT_EQ(f.grid->printCell(1, 2).borderSides, 4);
  EXPECT_TRUE(f.grid->printCell(1, 2).font.bold()) << "a shorter call changes only what it gives";
}

// Cells given the same look share it; changing one cell's look leaves the others as they were,
// and Clear takes every look away but leaves a cell's lock.
TEST(Grid, CellsOfOneLookChangeApartAndClearTakesLooksButNotLocks) {
  GridForm f;
  for (int r = 0; r < 3; ++r) f.grid->AddItem("Anand\t7\t10.00");
  for (int r = 1; r <= 3; ++r) f.grid->SetCellStyle(r, 2, 0, true, false, false, 0xFF);
  f.grid->setRow(2);
  f.grid->setCol(2);
  f.grid->setCellForeColor(0xFF0000);
  f.grid->SetCellStyle(3, 2, 0, false);
  EXPECT_EQ(f.grid->printCell(1, 2).foreColor, QColor(255, 0, 0));
  EXPECT_TRUE(f.grid->printCell(1, 2).font.bold());
  EXPECT_EQ(f.grid->printCell(2, 2).foreColor, QColor(0, 0, 255));
  EXPECT_TRUE(f.grid->printCell(2, 2).font.bold());
  EXPECT_EQ(f.grid->printCell(3, 2).foreColor, QColor(255, 0, 0));
  EXPECT_FALSE(f.grid->printCell(3, 2).font.bold());
  f.grid->Clear();
  EXPECT_FALSE(f.grid->printCell(1, 2).font.bold());
  f.grid->setRow(2);
  f.grid->setCol(2);
  EXPECT_EQ(f.grid->CellForeColor(), std::nullopt);
  f.grid->SetCellStyle(1, 2, 0, {}, true);  // a look given after Clear starts from none
  EXPECT_TRUE(f.grid->printCell(1, 2).font.italic());
  EXPECT_FALSE(f.grid->printCell(1, 2).font.bold());

  GridModel model;
  model.setGridRows(3);
  model.setCellLocked(1, 1, true);
  const auto bold = [](CellStyle& style) { style.bold = true; };
  model.changeStyle(1, 1, bold);
  model.changeStyle(2, 1, bold);
  model.clearAll();
  EXPECT_TRUE(model.cellLocked(1, 1));
  EXPECT_EQ(model.style(1, 1), nullptr);
  EXPECT_EQ(model.style(2, 1), nullptr);
}

TEST(Grid, OutOfRangeAccessThrowsNamingTheGrid) {
  GridForm f;
  f.grid->setObjectName("Msf");
  try {
    f.grid->TextMatrix(5, 0);
    FAIL() << "no exception";
  } catch (const std::out_of_range& error) {
    EXPECT_NE(std::string(error.what()).find("Msf.TextMatrix(5, 0)"), std::string::npos) << error.what();
  }
  EXPECT_THROW(f.grid->setTextMatrix(0, 3, "x"), std::out_of_range);
  EXPECT_THROW(f.grid->setRow(-1), std::out_of_range);
}

TEST(Grid, ClearEmptiesTextsButKeepsSizes) {
  GridForm f;
  f.grid->AddItem("Anand\t7\t10.00");
  f.grid->setFooterText(2, "10.00");
  f.grid->Clear();
  EXPECT_EQ(f.row(0), QStringList({"", "", ""}));
  EXPECT_EQ(f.row(1), QStringList({"", "", ""}));
  EXPECT_EQ(f.grid->FooterText(2), "");
  EXPECT_EQ(f.grid->Rows(), 2);
  EXPECT_EQ(f.grid->ColWidth(0), 1500);
}

TEST(Grid, AFigureColumnWidensForItsWidestFigureAndNeverCutsIt) {
  GridForm f;
  const QString largest = QStringLiteral("-99,99,99,99,999.99");
  f.grid->AddItem("Anand\t7\t10.00");
  f.grid->AddItem("A name far longer than its column can show\t8\t" + largest);
  f.grid->SetCellStyle(2, 2, 0, true);  // bold draws wider
  f.grid->setFooterText(2, "1,99,99,99,99,99,999.98 Cr");
  f.grid->SetCellFont(2, 0, "Arial", 9, true, false, 0);
  ASSERT_TRUE(testing::showActive(f.form));
  EXPECT_EQ(testsupport::figuresCutOnScreen(*f.grid), QStringList());
  EXPECT_EQ(f.grid->ColWidth(2), 1200) << "the width set stays";
  EXPECT_GT(f.grid->shownWidthTwips(2), 1200);
  EXPECT_EQ(f.grid->shownWidthTwips(0), 1500) << "a left-aligned name is not a figure";
  const basekit::PrintDocument printed = basekit::layoutGridPrint(*f.grid, {}, {}, QStringLiteral("Job"));
  EXPECT_EQ(testsupport::figuresCutInPrint(printed), QStringList());

  // Narrowed by the user or a stored layout, it still shows its figures whole.
  f.grid->setColWidth(2, 300);
  EXPECT_EQ(testsupport::figuresCutOnScreen(*f.grid), QStringList());
  // Emptied, it goes back to the width set.
  f.grid->Clear();
  f.grid->setColWidth(2, 1200);
  EXPECT_EQ(f.grid->shownWidthTwips(2), 1200);
  EXPECT_EQ(f.grid->columnWidth(2), 80);
  // Rows laid while the grid is hidden widen it when it shows.
  f.grid->setVisible(false);
  f.grid->AddItem("Balu\t9\t" + largest);
  f.grid->setVisible(true);
  EXPECT_EQ(testsupport::figuresCutOnScreen(*f.grid), QStringList());
}

// A left-aligned column whose texts carry figures ("Loan Paid (a+b)") fits its widest text once
// asked to; a column of names keeps the width set.
TEST(Grid, ALeftAlignedColumnOfFiguresInWordsShowsEachWhole) {
  GridForm f;
  const QString paid = QStringLiteral("Loan Paid (9999999999.99+9999999999.99)");
  f.grid->AddItem(paid + "\t7\t10.00");
  f.grid->AddItem("Collection\t8\t20.00");
  ASSERT_TRUE(testing::showActive(f.form));
  EXPECT_EQ(f.grid->shownWidthTwips(0), 1500);
  EXPECT_EQ(testsupport::figuresCutOnScreen(*f.grid, {0}), QStringList{"1,0: " + paid});
  f.grid->setColumnFitsText(0, true);
  EXPECT_EQ(testsupport::figuresCutOnScreen(*f.grid, {0}), QStringList());
  EXPECT_EQ(f.grid->ColWidth(0), 1500) << "the width set stays";
  const basekit::PrintDocument printed = basekit::layoutGridPrint(*f.grid, {}, {}, QStringLiteral("Job"));
  EXPECT_EQ(testsupport::figuresCutInPrint(printed, f.grid, {0}), QStringList());
  f.grid->setColumnFitsText(0, false);
  EXPECT_EQ(f.grid->shownWidthTwips(0), 1500);
}

// The footer draws in the grid's own font, the one its figures were measured in, also where a
// style sheet (the grid line colour) and a screen's font keep it from inheriting that font: its
// widest total shows whole, no digit drawn at the cell's left edge.
TEST(Grid, TheFooterDrawsItsTotalsInTheFontTheyWereMeasuredIn) {
  GridForm f;
  f.grid->setGridLineColor(0xC0C0C0);  // a style sheet on the grid
  f.form.setFont(QApplication::font());  // as every screen's
  f.grid->setFont(QFont(QStringLiteral("Arial"), 9));
  f.grid->AddItem("Anand\t7\t9999999999.99");
  f.grid->setFooterText(2, "10000000899.99");
  ASSERT_TRUE(testing::showActive(f.form));
  QWidget* footer = nullptr;
  for (QWidget* child : f.grid->findChildren<QWidget*>())
    if (dynamic_cast<GridFooter*>(child)) footer = child;
  ASSERT_NE(footer, nullptr);
  // The columns of ink a text leaves between two x, in an image.
  const auto inkedWidth = [](const QImage& image, int from, int to) {
    int first = -1, last = -1;
    for (int x = from; x < to; ++x)
      for (int y = 1; y < image.height(); ++y)
        if (qGray(image.pixel(x, y)) < 128) {
          if (first < 0) first = x;
          last = x;
        }
    return first < 0 ? 0 : last - first + 1;
  };
  QImage alone(300, footer->height(), QImage::Format_RGB32);
  alone.fill(Qt::white);
  {
    QPainter painter(&alone);
    painter.setFont(f.grid->font());
    painter.drawText(alone.rect().adjusted(10, 0, -10, 0), Qt::AlignCenter, f.grid->FooterText(2));
  }
  const QImage drawn = footer->grab().toImage();
  const int left = f.grid->viewport()->x() - footer->x() + f.grid->columnViewportPosition(2);
  EXPECT_NEAR(inkedWidth(drawn, left, left + f.grid->columnWidth(2)), inkedWidth(alone, 0, alone.width()), 1)
      << "the total drawn whole, in the grid's font";
}

// A year's total in a footer left-aligned by its screen (the voucher register's "5286745125.00"
// lost its last digit): the total widens its column as a right-aligned one does; a caption does
// not.
TEST(Grid, AFooterTotalWidensItsColumnWhateverItsAlignment) {
  GridForm f;
  f.grid->SetColumn(0, "Name", 600);
  f.grid->AddItem("Anand\t7\t10.00");
  ASSERT_TRUE(testing::showActive(f.form));
  f.grid->setFooterText(0, "Total of the vouchers of the year");
  EXPECT_EQ(f.grid->shownWidthTwips(0), 600) << "a caption is no figure";
  for (const char* total : {"5286745125.00", "-5,28,67,45,125.00", "9999999999999.99"}) {
    f.grid->setFooterText(0, QString::fromLatin1(total));
    EXPECT_EQ(testsupport::figuresCutOnScreen(*f.grid), QStringList()) << total;
    EXPECT_GT(f.grid->shownWidthTwips(0), 600) << total;
  }
}

// A name and its amount in one left-aligned cell narrower than both ("Interest Income A/c -
// 5,000.00 Cr" in a ledger's particulars): the cell draws the name cut and the amount with its Cr
// whole, exactly the text shownText gives.
TEST(Grid, ANameEndingInAFigureGivesWayToTheFigureWhereTheCellIsNarrow) {
  GridForm f;
  const QString detail = QStringLiteral("    Interest Income A/c - 13,500.00 Cr");
  f.grid->AddItem("Anand\t8\t20.00");
  f.grid->AddItem(detail + "\t7\t10.00");
  f.grid->AddItem("");
  f.grid->setRow(1);
  ASSERT_TRUE(testing::showActive(f.form));
  f.grid->setColWidth(0, 2100);  // 140 pixels: the figure and a word or two
  const QString shown = f.grid->shownText(2, 0);
  EXPECT_TRUE(shown.endsWith(" - 13,500.00 Cr")) << shown.toStdString();
  EXPECT_TRUE(shown.startsWith("    In")) << shown.toStdString();
  EXPECT_EQ(f.grid->shownText(1, 0), "Anand");
  EXPECT_EQ(f.grid->shownText(2, 2), "10.00");
  EXPECT_EQ(testsupport::figuresCutOnScreen(*f.grid), QStringList());
  // What the cell draws is that text: drawn alike in the row below, the two cells' pixels agree.
  const auto cellImage = [&f](int row) {
    return f.grid->viewport()->grab(QRect(f.grid->columnViewportPosition(0), f.grid->rowViewportPosition(row - 1),
                                          f.grid->columnWidth(0), f.grid->rowHeight(row - 1))).toImage();
  };
  const QImage cut = cellImage(2);
  f.grid->setTextMatrix(3, 0, shown);
  EXPECT_EQ(cellImage(3), cut);
  f.grid->setColWidth(0, 6000);
  EXPECT_EQ(f.grid->shownText(2, 0), detail) << "whole where it fits";
}

// A figure is measured from the row's own characters: beside a Tamil name (a row held in
// UTF-16) it widens its column exactly as beside a Latin one (a row held a byte a character).
TEST(Grid, AFigureWidensItsColumnAlikeBesideLatinAndTamilNames) {
  const QStringList figures = {"-99,99,99,99,999.99", QStringLiteral("£ 9,99,99,999.99"), "7.00"};
  for (const QString& figure : figures) {
    GridForm latin, tamil;
    latin.grid->AddItem("Anand\t7\t" + figure);
    tamil.grid->AddItem(QStringLiteral("ஆனந்த்\t7\t") + figure);
    for (GridForm* f : {&latin, &tamil}) f->grid->SetCellStyle(1, 2, 0, true);
    EXPECT_EQ(latin.grid->shownWidthTwips(2), tamil.grid->shownWidthTwips(2)) << figure.toStdString();
    if (figure.size() > 10) {
      EXPECT_GT(latin.grid->shownWidthTwips(2), 1200) << figure.toStdString();
    }
    ASSERT_TRUE(testing::showActive(tamil.form));
    EXPECT_EQ(testsupport::figuresCutOnScreen(*tamil.grid), QStringList());
  }
}

TEST(Grid, RowsGrownWhileShownReachTheViewAPieceAtATime) {
  GridForm f;
  ASSERT_TRUE(testing::showActive(f.form));
  f.grid->setVisible(false);
  const auto seen = [&f] { return f.grid->model()->rowCount(); };
  {
    vorn::GrowingRows growing(*f.grid);
    f.grid->AddItem("Anand\t1\t10.00");
    f.grid->AddItem("Balu\t2\t20.00");
    EXPECT_EQ(seen(), 0);
    growing.showSoFar();  // the first piece: the grid shows with it
    EXPECT_TRUE(f.grid->isVisible());
    EXPECT_EQ(seen(), 2);
    f.grid->AddItem("Chitra\t3\t30.00");
    f.grid->setTextMatrix(3, 2, "31.00");
    EXPECT_EQ(seen(), 2) << "a row of the next piece waits for it";
    f.grid->AddItem("Devi\t0\t0.00", 1);  // a row put among the shown ones shows at once
    EXPECT_EQ(seen(), 3);
    growing.showSoFar();
    EXPECT_EQ(seen(), 4);
    f.grid->AddItem("Elango\t5\t50.00");
  }
  EXPECT_EQ(seen(), 5) << "every row shown at the end";
  EXPECT_EQ(f.grid->model()->index(3, 2).data().toString(), "31.00");
  EXPECT_EQ(f.grid->TextMatrix(f.grid->Row(), 0), "Anand") << "the cursor stays on its row";
  EXPECT_EQ(f.grid->currentIndex().row(), f.grid->Row() - 1);
}

// A load that starts by clearing the last one's millions of rows keeps its window served: the
// rows of a hidden grid go a part at a time with a turn between the parts, and nothing served
// in a turn sees a row; a shown grid's rows go at once, as its view is told of them at once.
TEST(Grid, AHiddenGridsManyRowsGoAPartAtATimeWithTurnsBetween) {
  GridForm f;
  ASSERT_TRUE(testing::showActive(f.form));
  const auto fill = [&f] {
    f.grid->setVisible(false);
    for (int i = 1; i <= 50000; ++i) f.grid->AddItem(QStringLiteral("Name %1\t%1\t10.00").arg(i));
  };
  fill();
  int turns = 0;
  int rowsSeen = 0;
  {
    db::WaitTurn turn([&] {
      ++turns;
      rowsSeen += f.grid->model()->rowCount();
    });
    f.grid->Clear();
    const int clearing = turns;
    EXPECT_GT(clearing, 0) << "the texts go a part at a time";
    f.grid->setRows(1);
    EXPECT_GT(turns, clearing) << "and so do the rows";
  }
  EXPECT_EQ(rowsSeen, 0);
  f.grid->setVisible(true);
  EXPECT_EQ(f.grid->Rows(), 1);
  EXPECT_EQ(f.grid->model()->rowCount(), 0);

  fill();
  f.grid->setVisible(true);
  ASSERT_EQ(f.grid->model()->rowCount(), 50000);
  turns = 0;
  {
    db::WaitTurn turn([&] { ++turns; });
    f.grid->setRows(1);
  }
  EXPECT_EQ(turns, 0);
  EXPECT_EQ(f.grid->model()->rowCount(), 0);
}

TEST(Grid, ANoticeLineStandsUnderTheRowsUntilTakenAway) {
  GridForm f;
  f.grid->AddItem("Anand\t1\t10.00");
  ASSERT_TRUE(testing::showActive(f.form));
  const int rowsHeight = f.grid->viewport()->height();
  f.grid->setNotice("The rows shown are incomplete.");
  const auto* line = f.grid->findChild<QLabel*>("GridNotice");
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->isVisible());
  EXPECT_EQ(line->text(), "The rows shown are incomplete.");
  EXPECT_LT(f.grid->viewport()->height(), rowsHeight) << "the line takes room of its own";
  EXPECT_GE(line->geometry().top(), f.grid->viewport()->geometry().bottom());
  f.grid->setNotice({});
  EXPECT_FALSE(line->isVisible());
  EXPECT_EQ(f.grid->viewport()->height(), rowsHeight);
}

TEST(Grid, AHiddenGridKeepsItsPlaceSoNothingBesideItMoves) {
  GridForm f;
  auto* below = new QLabel("Total", &f.form);
  f.form.layout()->addWidget(below);
  ASSERT_TRUE(testing::showActive(f.form));
  const QRect before = below->geometry();
  f.grid->setVisible(false);
  QCoreApplication::processEvents();
  EXPECT_EQ(below->geometry(), before);
}

TEST(GridLayout, AUserResizeIsSavedAndRestoredInANewGrid) {
  testing::TemporaryHome home;
  const QString company = "Sri Ram \\ Finance / Chennai";
  {
    GridForm f;
    f.grid->setSettingsKey(company);
    f.grid->setLayoutName("LoanList");
    ASSERT_TRUE(testing::showActive(f.form));
    f.grid->setColWidth(2, 3000);  // by code: not saved
    EXPECT_EQ(clsSettings::GetValue("ZavCol", company, "LoanList"), "");
    f.grid->horizontalHeader()->resizeSection(0, 200);  // as a drag does
  }
  EXPECT_EQ(clsSettings::GetValue("ZavCol", company, "LoanList"), "3000,Name\t0,Key\t3000,Amount");
  GridForm again;
  again.grid->setSettingsKey(company);
  again.grid->setLayoutName("LoanList");
  EXPECT_EQ(again.grid->LoadLayout(), 3);
  EXPECT_EQ(again.grid->ColWidth(0), 3000);
  EXPECT_EQ(again.grid->ColWidth(2), 3000);
}

TEST(GridLayout, OnlyColumnsWithMatchingCaptionsAreRestored) {
  testing::TemporaryHome home;
  clsSettings::SaveValue("ZavCol", "Company", "Dues", "900,Name\t450,01\t450,02\t700,Total");
  GridForm f;
  f.grid->setCols(4);
  f.grid->SetColumn(1, "01", 300);
  f.grid->SetColumn(2, "Total", 600);
  f.grid->SetColumn(3, "Extra", 500);
  f.grid->setSettingsKey("Company");
  f.grid->setLayoutName("Dues");
  EXPECT_EQ(f.grid->LoadLayout(), 2);
  EXPECT_EQ(f.grid->ColWidth(0), 900);
  EXPECT_EQ(f.grid->ColWidth(1), 450);
  EXPECT_EQ(f.grid->ColWidth(2), 600) << "a day width never lands on a total column";
  f.grid->setLayoutName("");
  EXPECT_EQ(f.grid->LoadLayout(), 0);
}

}  // namespace
}  // namespace vorn
