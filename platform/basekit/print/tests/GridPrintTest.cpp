#include <gtest/gtest.h>
#include <map>
#include <set>
#include <QApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>
#include <QTemporaryDir>
#include <QTest>
#include "GridPrintPreview.h"
#include "PreviewPane.h"
#include "PrintableGrid.h"
#include "clsGridPrint.h"
#include "function_keys.h"
#include "print_sink.h"
#include "print_layout_check.h"
#include "print_paper.h"
#include "print_test_helpers.h"
#include "screen_window.h"

using basekit::PrintDocument;
using basekit::PrintPage;
using printtest::textsOf;

namespace {

// A grid of texts: row heights and column widths in twips, row 0 the heading.
class FakeGrid : public basekit::PrintableGrid {
public:
  // Gives each row 255 twips (about 4.5 mm) and each cell a text that tells its place, "H0.1" or
  // "R1C0". Data rows count on from the heading rows: with two of those the first data row is row
  // 2, in texts_ and heights_ too.
  FakeGrid(int dataRows, std::vector<int> widths, int fixedRows = 1)
      : widths_(std::move(widths)), fixed_(fixedRows), heights_(fixedRows + dataRows, 255) {
    for (int row = 0; row < fixedRows + dataRows; ++row) {
      texts_.emplace_back();
      // The widths argument has been moved into the member by now, so the loop counts widths_.
      for (std::size_t col = 0; col < widths_.size(); ++col)
        texts_.back() << (row < fixedRows ? QString("H%1.%2").arg(row).arg(col) : QString("R%1C%2").arg(row).arg(col));
    }
  }
  std::vector<int> widths_;
  int fixed_;
  // A zero here hides the row, as a zero in widths_ hides the column.
  std::vector<int> heights_;
  std::vector<QStringList> texts_;
  std::set<int> merged;
  QStringList footer;
  // How many leading columns come again in each part when a table is split across pages.
  int keys = 0;
  std::map<std::pair<int, int>, basekit::PrintCell> styled;  // cells with a look of their own

  int printRowCount() const override { return static_cast<int>(texts_.size()); }
  int printColumnCount() const override { return static_cast<int>(widths_.size()); }
  int printFixedRows() const override { return fixed_; }
  int printColumnWidthTwips(int col) const override { return widths_[col]; }
  int printRowHeightTwips(int row) const override { return heights_[row]; }
  int printKeyColumns() const override { return keys; }
  basekit::PrintCell printCell(int row, int col) const override {
    // A styled cell replaces text and font together; the entry in texts_ for that place is then
    // not printed.
    if (auto it = styled.find({row, col}); it != styled.end()) return it->second;
    basekit::PrintCell cell;
    cell.text = texts_[row][col];
    cell.font = QFont("Arial", 8);
    return cell;
  }
  bool printRowMerged(int row) const override { return merged.count(row) > 0; }
  bool printHasFooter() const override { return !footer.isEmpty(); }
  basekit::PrintCell printFooterCell(int col) const override {
    basekit::PrintCell cell;
    // value() gives an empty text past the end of the list, so a footer may name fewer columns
    // than the grid has.
    cell.text = footer.value(col);
    return cell;
  }
};

// The true prints at once; false would open the preview. The document is returned by value because
// the recording ends with the sink. The count is an EXPECT since ASSERT can't stand in a function
// that returns a value, and the empty document avoids indexing an empty list.
PrintDocument printNow(clsGridPrint& print, const FakeGrid& grid, const QString& title = "Vorn Printing") {
  basekit::ScopedRecordingSink sink;
  print.PrintGrid(grid, title, true);
  EXPECT_EQ(sink->printed().size(), 1u);
  return sink->printed().empty() ? PrintDocument{} : sink->printed()[0];
}

// Compares whole texts: "Ledger List (continued)" doesn't count as "Ledger List", nor "Page 12" as
// "Page 1".
bool pageHas(const PrintPage& page, const QString& text) { return textsOf(page).contains(text); }

TEST(GridPrint, FirstPageCarriesSideZeroAndLaterPagesSideOne) {
  printtest::ScopedStubMetrics metrics;
  FakeGrid grid(120, {1500, 3000});
  clsGridPrint print;
  print.AddHeading(0, "ZAV FINANCE", 1, 2, 0);
  print.AddHeading(0, "Ledger List", 2, 0, 0);
  print.AddHeading(0, "01/04/2025 to 31/03/2026", 2, 1, 0);
  print.AddHeading(1, "Ledger List (continued)", 1, 0, 0);
  const PrintDocument document = printNow(print, grid, "Vorn Ledger List Printing");
  // Three pages or more, so that the later heading is seen to repeat and not just to follow the
  // first page.
  ASSERT_GE(document.pages.size(), 3u);
  EXPECT_EQ(document.jobTitle, "Vorn Ledger List Printing");
  EXPECT_TRUE(pageHas(document.pages[0], "ZAV FINANCE"));
  EXPECT_TRUE(pageHas(document.pages[0], "01/04/2025 to 31/03/2026"));
  EXPECT_FALSE(pageHas(document.pages[0], "Ledger List (continued)"));
  for (std::size_t i = 1; i < document.pages.size(); ++i) {
    EXPECT_TRUE(pageHas(document.pages[i], "Ledger List (continued)")) << "page " << i + 1;
    EXPECT_FALSE(pageHas(document.pages[i], "ZAV FINANCE")) << "page " << i + 1;
    EXPECT_TRUE(pageHas(document.pages[i], QString("Page %1").arg(i + 1)));
  }
  // Only the first non-empty line of a block is bold; texts on one line share its top.
  const auto title = printtest::textOp(document.pages[0], "ZAV FINANCE");
  const auto left = printtest::textOp(document.pages[0], "Ledger List");
  const auto right = printtest::textOp(document.pages[0], "01/04/2025 to 31/03/2026");
  EXPECT_TRUE(title.font.bold());
  EXPECT_FALSE(left.font.bold());
  EXPECT_DOUBLE_EQ(left.topLeft.y(), right.topLeft.y());
  // 24 characters of 2 mm are 48 mm, so the text starts at 152 and ends at 200, 10 mm short of the
  // page's 210.
  EXPECT_DOUBLE_EQ(right.topLeft.x() + 24 * 2.0, 200);  // right-aligned to the margin
}

TEST(GridPrint, OnlySideZeroGivenHeadsEveryPageAndSkippedLinesStayBlank) {
  printtest::ScopedStubMetrics metrics;
  FakeGrid grid(120, {1500});
  clsGridPrint print;
  print.AddHeading(0, "Bank Reconciliation", 1, 0, 0);
  print.AddHeading(0, "As on 31/03/2026", 3, 0, 0);
  print.AddHeading(0, "replaced", 1, 0, 0);
  print.AddHeading(0, "Bank Reconciliation", 1, 0, 0);
  const PrintDocument document = printNow(print, grid);
  ASSERT_GE(document.pages.size(), 2u);
  for (const PrintPage& page : document.pages) {
    EXPECT_FALSE(pageHas(page, "replaced"));
    const auto first = printtest::textOp(page, "Bank Reconciliation");
    const auto third = printtest::textOp(page, "As on 31/03/2026");
    EXPECT_DOUBLE_EQ(third.topLeft.y() - first.topLeft.y(), 2 * 4.0);
  }
}

TEST(GridPrint, HiddenColumnsAndRowsAreLeftOut) {
  printtest::ScopedStubMetrics metrics;
  FakeGrid grid(3, {0, 1500, 0, 2000}, 2);
  grid.heights_[0] = 0;  // a hidden heading row
  grid.heights_[3] = 0;  // a hidden data row
  const PrintDocument document = printNow(*std::make_unique<clsGridPrint>(), grid);
  ASSERT_EQ(document.pages.size(), 1u);
  const QStringList texts = textsOf(document.pages[0]);
  // The list is in drawing order, with the page number ahead of the rows. Leaving a row out
  // doesn't renumber the others: R2 is followed by R4.
  EXPECT_EQ(texts, (QStringList{"Page 1", "H1.1", "H1.3", "R2C1", "R2C3", "R4C1", "R4C3"}));
}

TEST(GridPrint, HeadingRowsRepeatAndTheFooterPrintsOnceAtTheEnd) {
  printtest::ScopedStubMetrics metrics;
  FakeGrid grid(150, {1500, 1500});
  grid.footer = QStringList{"Total", "1500.00"};
  const PrintDocument document = printNow(*std::make_unique<clsGridPrint>(), grid);
  ASSERT_GE(document.pages.size(), 2u);
  int rowsPrinted = 0;
  for (std::size_t i = 0; i < document.pages.size(); ++i) {
    const QStringList texts = textsOf(document.pages[i]);
    EXPECT_TRUE(texts.contains("H0.0")) << "page " << i + 1;
    // Expects true on the last page and false on the others, so a footer that comes early fails as
    // well as a missing one.
    EXPECT_EQ(texts.contains("Total"), i + 1 == document.pages.size()) << "page " << i + 1;
    // Counts data rows by their first column. A row lost or printed twice at a page break would
    // move the sum away from 150.
    rowsPrinted += static_cast<int>(texts.filter(QRegularExpression("^R\\d+C0$")).size());
  }
  EXPECT_EQ(rowsPrinted, 150);
  // Rows stay above the page number at the foot.
  for (const PrintPage& page : document.pages) {
    for (const auto& text : printtest::opsOf<basekit::TextOp>(page)) {
      if (text.text.startsWith('R')) {
        // The foot takes 10 mm of margin and 4 mm for the page number, so a row's text has to end
        // by 297 - 14 = 283 mm.
        EXPECT_LE(text.topLeft.y() + 4, 297 - 10 - 4);
      }
    }
  }
}

TEST(GridPrint, AGridWithoutRowsGivesOnePageOfHeadings) {
  printtest::ScopedStubMetrics metrics;
  FakeGrid grid(0, {1500});
  clsGridPrint print;
  print.AddHeading(0, "Party List", 1, 2, 0);
  const PrintDocument document = printNow(print, grid);
  ASSERT_EQ(document.pages.size(), 1u);
  EXPECT_EQ(textsOf(document.pages[0]), (QStringList{"Page 1", "Party List", "H0.0"}));
}

// A grid as wide as the screen shows it on a portrait page, else a landscape one; wider than
// that, its columns shrink to their texts at full size first, and only a table whose texts
// alone are wider is scaled down, evenly, with room to spare for sizes that shrink unevenly.
TEST(GridPrint, WideGridsTurnLandscapeThenTightenTheirColumnsThenScaleDown) {
  printtest::ScopedStubMetrics metrics;
  // Widths have to follow the type size here, or scaling the type down would not make a text any
  // narrower.
  metrics->bySize = true;
  const QString longText(45, u'W');  // 72 mm at 8 points
  struct Case {
    std::vector<int> widths;
    bool longTexts;
    QPageLayout::Orientation orientation;
    double points;
    // A width of 0 is not checked, as in the scaled case.
    double firstWidth;  // mm
  } cases[] = {
      {{5000, 5000}, false, QPageLayout::Portrait, 8, 5000 * 25.4 / 1440},
      {{6000, 5000}, false, QPageLayout::Landscape, 8, 6000 * 25.4 / 1440},
      {{5800, 5800, 5800}, false, QPageLayout::Landscape, 8, 4 * 2.0 * 0.8 + 2 * 0.8},  // "R1C0" and padding
      {{5800, 5800, 5800, 5800}, true, QPageLayout::Landscape, 8 * 277 / (4 * 75.2 * 1.02), 0},
  };
  // In millimetres: 10000 twips are 176 and stay portrait; 11000 are 194 and turn the page; 17400
  // are 307, more than the 277 of a landscape page, so the first column shrinks to 4 x 1.6 + 1.6 =
  // 8. In the last case four texts of 46 characters need 75.2 each, 300.8 together, and with 2 %
  // to spare the type becomes 8 x 277 / 306.8, about 7.2 points.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.widths.size());
    FakeGrid grid(2, c.widths);
    // The column number at the end keeps the long texts apart, so the first can be found by its
    // text.
    if (c.longTexts)
      for (int col = 0; col < static_cast<int>(c.widths.size()); ++col) grid.texts_[1][col] = longText + QString::number(col);
    const PrintDocument document = printNow(*std::make_unique<clsGridPrint>(), grid);
    EXPECT_EQ(document.orientation, c.orientation);
    const auto cell = printtest::textOp(document.pages[0], c.longTexts ? longText + "0" : QStringLiteral("R1C0"));
    EXPECT_NEAR(cell.font.pointSizeF(), c.points, 0.05);
    ASSERT_TRUE(cell.clip.has_value());
    if (c.firstWidth > 0) {
      EXPECT_NEAR(cell.clip->width(), c.firstWidth, 0.01);
    }
    const QStringList faults = testsupport::printLayoutFaults(document);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
  }
}

TEST(GridPrint, AColumnNarrowerThanItsTextPrintsAsWideAsTheTextNeverCut) {
  printtest::ScopedStubMetrics metrics;
  FakeGrid grid(2, {300, 1500});  // 5.3 mm for "27500.00", 16 mm of text
  grid.texts_[1][0] = "27500.00";
  grid.texts_[2][0] = "278.13";
  // The footer holds the widest text of the first column, so a width taken from the data rows
  // alone would be too small.
  grid.footer = QStringList{"278127.50", "Total"};
  const PrintDocument document = printNow(*std::make_unique<clsGridPrint>(), grid);
  const QStringList faults = testsupport::printLayoutFaults(document);
  EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
  const auto amount = printtest::textOp(document.pages[0], "27500.00");
  const auto footer = printtest::textOp(document.pages[0], "278127.50");
  ASSERT_TRUE(amount.clip && footer.clip);
  // 9 characters of 2 mm and 0.8 mm of padding on each side make 19.6 mm, against the 5.3 mm the
  // grid asks for.
  EXPECT_NEAR(amount.clip->width(), 9 * 2.0 + 2 * 0.8, 1e-9) << "as wide as the widest text of the column";
  // Equal right edges keep the total lined up under its amounts.
  EXPECT_DOUBLE_EQ(amount.clip->right(), footer.clip->right());
}

TEST(GridPrint, ThirtyOneDayColumnsScaleToTheLandscapeWidthWithEveryTextWholeAndRowsApart) {
  printtest::ScopedStubMetrics metrics;
  metrics->bySize = true;
  // These columns add up to 33400 twips, 589 mm. Even the bare amounts, 32 columns of 8 characters
  // at 1.6 mm, are 410 mm, against 277 mm on landscape A4.
  std::vector<int> widths(35, 900);
  widths[1] = 2800;
  FakeGrid grid(60, widths, 2);
  for (int row = 2; row < 62; ++row)
    for (int col = 2; col < 35; ++col) grid.texts_[row][col] = col == 34 ? "852500.00" : "27500.00";
  for (QPageSize::PageSizeId paper : {QPageSize::A4, QPageSize::Letter}) {
    basekit::setPrintPaper(paper);
    const PrintDocument document = printNow(*std::make_unique<clsGridPrint>(), grid);
    // Put back as soon as the document is made, so the checks below can't leave another paper
    // behind.
    basekit::setPrintPaper(QPageSize::A4);
    EXPECT_EQ(document.paper, paper);
    EXPECT_EQ(document.orientation, QPageLayout::Landscape);
    const QStringList faults = testsupport::printLayoutFaults(document);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    int amounts = 0;
    for (const PrintPage& page : document.pages) amounts += static_cast<int>(textsOf(page).count("27500.00"));
    // No key columns are set, so no column repeats and each amount counts once: 60 rows x 32
    // columns (2 to 33) = 1920.
    EXPECT_EQ(amounts, 60 * 32);
  }
}

// A table too wide for a landscape page at 7 points prints at 7 points in parts across pages:
// every part repeats the key columns and the heading rows, the parts of a page down hold the
// same rows and follow one another, every other cell prints once, whole, and the footer closes
// each part of the last page down.
TEST(GridPrint, ATableTooWideAtSevenPointsSplitsIntoPartsRepeatingItsKeyColumns) {
  printtest::ScopedStubMetrics metrics;
  metrics->bySize = true;
  // Without key columns the parts simply follow on; with two, columns 0 and 1 come again in each
  // part, which changes the counts expected below.
  for (const int keys : {0, 2}) {
    SCOPED_TRACE(keys);
    std::vector<int> widths(45, 1000);
    widths[1] = 3000;
    FakeGrid grid(70, widths, 1);
    grid.keys = keys;
    grid.footer = QStringList(45, QString());
    grid.footer[44] = QStringLiteral("Total 99");
    const PrintDocument document = printNow(*std::make_unique<clsGridPrint>(), grid);
    const QStringList faults = testsupport::printLayoutFaults(document);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    EXPECT_EQ(document.orientation, QPageLayout::Landscape);
    std::map<QString, int> printed;
    QStringList pageNumbers;
    for (const PrintPage& page : document.pages)
      for (const basekit::TextOp& op : printtest::opsOf<basekit::TextOp>(page)) {
        // Page labels are collected in page order and kept out of both the count and the check on
        // the smallest type.
        if (op.text.startsWith(QLatin1String("Page "))) {
          pageNumbers << op.text;
          continue;
        }
        EXPECT_GE(op.font.pointSizeF(), basekit::MinPrintPoints - 1e-9) << op.text.toStdString();
        ++printed[op.text];
      }
    // Reads the 3 from a label such as "Page 1, part 1 of 3". The label of an unsplit table has no
    // " of ", gives 0 and stops at the ASSERT, ahead of the division by parts.
    const int parts = pageNumbers.first().section(QLatin1String(" of "), 1).toInt();
    ASSERT_GE(parts, 2) << pageNumbers.first().toStdString();
    const int down = static_cast<int>(document.pages.size()) / parts;
    ASSERT_EQ(down * parts, static_cast<int>(document.pages.size()));
    // The parts of one page down come before the next page down: with 3 parts, index 1 * 3 + 1 = 4
    // is "Page 2, part 2 of 3".
    for (int d = 0; d < down; ++d)
      for (int p = 0; p < parts; ++p)
        EXPECT_EQ(pageNumbers[d * parts + p], QString("Page %1, part %2 of %3").arg(d + 1).arg(p + 1).arg(parts));
    for (int row = 0; row <= 70; ++row)
      for (int col = 0; col < 45; ++col) {
        const QString text = grid.texts_[row][col];
        // With 3 parts, 2 pages down and 2 key columns, a key heading prints on all 6 pages and
        // another heading 2 times, once for each page down; a key cell of a data row prints 3
        // times, once for each part, and another data cell once.
        const int expected = row == 0 ? (col < keys ? parts * down : down) : (col < keys ? parts : 1);
        EXPECT_EQ(printed[text], expected) << text.toStdString();
      }
    EXPECT_EQ(printed[QStringLiteral("Total 99")], 1);
    // The parts of one page down hold the same rows.
    for (int d = 0; d < down; ++d) {
      // Cuts "R12C3" at the C to get its row and drops repeats, which leaves the rows of a page in
      // the order they were drawn.
      const auto rowsOf = [&](int page) {
        QStringList rows;
        for (const QString& text : textsOf(document.pages[static_cast<std::size_t>(page)]))
          if (text.startsWith(u'R')) rows << text.section(u'C', 0, 0);
        rows.removeDuplicates();
        return rows;
      };
      for (int p = 1; p < parts; ++p) EXPECT_EQ(rowsOf(d * parts + p), rowsOf(d * parts)) << "page down " << d + 1;
    }
  }
}

// Paper shows the screen's emphasis as type, not colour: a blue, underlined, italic cell (a
// drill-down row on screen) prints black, italic, not underlined.
TEST(GridPrint, ColouredAndUnderlinedCellsPrintBlackWithoutTheUnderline) {
  printtest::ScopedStubMetrics metrics;
  FakeGrid grid(1, {2000});
  basekit::PrintCell cell;
  cell.text = QStringLiteral(" Diff.in Opening Balances");
  cell.font = QFont("Arial", 8);
  cell.font.setItalic(true);
  cell.font.setUnderline(true);
  cell.foreColor = Qt::blue;
  // Row 1, column 0 is the grid's one data cell, so this look replaces "R1C0".
  grid.styled[{1, 0}] = cell;
  const PrintDocument document = printNow(*std::make_unique<clsGridPrint>(), grid);
  const auto printed = printtest::textOp(document.pages[0], cell.text);
  EXPECT_EQ(printed.color, QColor(Qt::black));
  EXPECT_FALSE(printed.font.underline());
  EXPECT_TRUE(printed.font.italic());
}

TEST(GridPrint, AHeadingLineTooLongForThePageNarrowsItsFont) {
  printtest::ScopedStubMetrics metrics;
  metrics->bySize = true;
  FakeGrid grid(1, {1500});
  clsGridPrint print;
  print.AddHeading(0, QString(60, 'L'), 3, 0, 0);
  print.AddHeading(0, QString(40, 'R'), 3, 1, 0);
  print.AddHeading(0, "Company", 1, 2, 0);
  const PrintDocument document = printNow(print, grid);
  const QStringList faults = testsupport::printLayoutFaults(document);
  EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
  EXPECT_LT(printtest::textOp(document.pages[0], QString(60, 'L')).font.pointSizeF(), 10);
  EXPECT_DOUBLE_EQ(printtest::textOp(document.pages[0], "Company").font.pointSizeF(), 10);
}

TEST(GridPrint, EqualNeighboursPrintAsOneCellInAMergedRow) {
  printtest::ScopedStubMetrics metrics;
  FakeGrid grid(1, {1440, 1440, 1440}, 1);
  grid.texts_[0] = QStringList{"Debit", "Debit", "Credit"};
  // Merging goes by row: without this mark the equal headings would stay two cells.
  grid.merged.insert(0);
  const PrintDocument document = printNow(*std::make_unique<clsGridPrint>(), grid);
  const QStringList texts = textsOf(document.pages[0]);
  EXPECT_EQ(texts.count("Debit"), 1);
  const auto merged = printtest::textOp(document.pages[0], "Debit");
  // Two columns of 1440 twips, an inch each: 2 x 25.4 = 50.8 mm.
  EXPECT_NEAR(merged.clip->width(), 50.8, 1e-9);
}

TEST(GridPrint, PreviewShowsThePagesAndItsPrintSendsThemToThePrinter) {
  printtest::ScopedStubMetrics metrics;
  // The sink has to last for the whole check, since the document arrives only when the preview's
  // button is clicked.
  basekit::ScopedRecordingSink sink;
  FakeGrid grid(150, {1500, 1500});
  clsGridPrint print;
  print.AddHeading(0, "Agent List", 1, 0, 0);
  print.PrintGrid(grid, "Vorn Agent List Printing", false);
  EXPECT_TRUE(sink->printed().empty());

  // The preview is looked up among the program's top-level windows. The last match wins, so one
  // left open by an earlier check could be mistaken for this one.
  basekit::GridPrintPreview* preview = nullptr;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* found = qobject_cast<basekit::GridPrintPreview*>(widget)) preview = found;
  ASSERT_NE(preview, nullptr);
  // Turns null when the window is deleted, which is how the last line sees that Esc freed it and
  // did not just hide it.
  QPointer<basekit::GridPrintPreview> guard(preview);
  EXPECT_EQ(preview->windowTitle(), "Vorn Agent List Printing");
  const int pages = preview->pane()->pageCount();
  EXPECT_GE(pages, 2);

  // PgDn moves a page on, F5 goes to the menu bar.
  std::vector<std::pair<int, int>> keys;
  // The handler refers to the local list, so it has to be taken out again before the list goes
  // away.
  basekit::setFunctionKeyHandler([&](int code, int shift) { keys.emplace_back(code, shift); });
  QTest::keyClick(preview->pane(), Qt::Key_PageDown);
  EXPECT_EQ(preview->pane()->currentPage(), 1);
  QTest::keyClick(preview->pane(), Qt::Key_PageUp);
  EXPECT_EQ(preview->pane()->currentPage(), 0);
  QTest::keyClick(preview->pane(), Qt::Key_F5, Qt::ShiftModifier);
  basekit::setFunctionKeyHandler({});
  // Shift+F5 arrives once, as key code 116 with shift 1; the paging keys pressed before it stay
  // with the pane.
  EXPECT_EQ(keys, (std::vector<std::pair<int, int>>{{116, 1}}));

  QTest::mouseClick(preview->printButton(), Qt::LeftButton);
  ASSERT_EQ(sink->printed().size(), 1u);
  const PrintDocument printed = sink->printed()[0];
  EXPECT_EQ(printed.jobTitle, "Vorn Agent List Printing");
  EXPECT_EQ(static_cast<int>(printed.pages.size()), pages);
  EXPECT_TRUE(printed.askForPrinter);
  EXPECT_TRUE(pageHas(printed.pages[0], "Agent List"));

  QTemporaryDir dir;
  ASSERT_TRUE(basekit::writePdf(printed, dir.filePath("agents.pdf")));
  EXPECT_EQ(printtest::pdfPageCount(dir.filePath("agents.pdf")), pages);

  QTest::keyClick(preview->pane(), Qt::Key_Escape);
  // The close only schedules the deletion. With no event loop running, the deferred events have to
  // be sent by hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(guard.isNull());
}

// The preview zooms as a person expects: + and - (and Ctrl with the wheel) step in and out, 0
// and "Fit Width" fit a page's width again; a page zoomed in scrolls across; the buttons leave the
// keys with the pages.
TEST(GridPrint, ThePreviewZoomsByKeysWheelAndButtonsAndFitsTheWidthAgain) {
  printtest::ScopedStubMetrics metrics;
  basekit::ScopedRecordingSink sink;
  FakeGrid grid(150, {1500, 1500});
  // The printing object is a temporary that ends with this statement, so the preview has to work
  // on without it.
  clsGridPrint().PrintGrid(grid, "Vorn Printing", false);
  basekit::GridPrintPreview* preview = nullptr;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* found = qobject_cast<basekit::GridPrintPreview*>(widget)) preview = found;
  ASSERT_NE(preview, nullptr);
  // The fitted scale depends on the width of the pane, so the size is set before that scale is
  // read.
  preview->resize(800, 600);
  preview->show();
  basekit::PreviewPane* pane = preview->pane();
  pane->setFocus();
  const double fitted = pane->pixelsPerMm();
  QTest::keyClick(pane, Qt::Key_Plus);
  EXPECT_GT(pane->pixelsPerMm(), fitted);
  EXPECT_GT(pane->pageRect(0).width(), pane->viewport()->width()) << "wider than the pane: scrolled across";
  EXPECT_GT(pane->horizontalScrollBar()->maximum(), 0);
  QTest::keyClick(pane, Qt::Key_0);
  EXPECT_DOUBLE_EQ(pane->pixelsPerMm(), fitted);
  QTest::keyClick(pane, Qt::Key_Minus);
  EXPECT_LT(pane->pixelsPerMm(), fitted);
  // 120 is one notch of the wheel, turned up. The event goes to the viewport, where a scroll area
  // receives its wheel events.
  QWheelEvent wheel(QPointF(50, 50), pane->mapToGlobal(QPoint(50, 50)), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(pane->viewport(), &wheel);
  // The minus key left the pane one step out, so a step in comes back to the fitted scale, apart
  // from rounding.
  EXPECT_NEAR(pane->pixelsPerMm(), fitted, 1e-9) << "Ctrl and the wheel up zoom in a step";
  for (QPushButton* button : preview->findChildren<QPushButton*>()) {
    if (button->text() != QLatin1String("Zoom &In")) continue;
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_GT(pane->pixelsPerMm(), fitted);
    // A button that took the focus would also take the next + or PgDn away from the pane.
    EXPECT_FALSE(button->hasFocus());
  }
  for (QPushButton* button : preview->findChildren<QPushButton*>())
    if (button->text() == QLatin1String("Fit &Width")) QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_DOUBLE_EQ(pane->pixelsPerMm(), fitted);
  // The preview has no child window around it here, so this closes the window itself; the next
  // line then deletes it, and no later check can find it.
  basekit::closeScreen(preview);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
