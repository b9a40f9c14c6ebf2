// The collection sheet drawn from loan rows onto a recorded surface, with the tests' text
// measure: bands, column lines, captions, counters and page breaks of both styles.
#include <gtest/gtest.h>
#include <algorithm>
#include <random>
#include "DrawingSurface.h"
#include "Recordset.h"
#include "collection_sheet.h"
#include "print_test_helpers.h"
#include "report_rows.h"

using namespace loanreports;
using namespace loanreports_test;
using basekit::TextOp;
using printtest::opsOf;
using printtest::textsOf;

namespace {

constexpr double Offset = basekit::DrawingSurface::PrintableOffsetMm;
const QString Regional = QStringLiteral("Latha");
// About the height of Calibri's 8 and 9 points: the texts stand where the sheet's layout puts them.
constexpr double CalibriHeight = 3.0;

std::vector<SheetLoan> loans(int count) {
  std::vector<SheetLoan> result;
  for (int i = 1; i <= count; ++i)
    result.push_back({QString::number(i), QStringLiteral("Name %1").arg(i), QStringLiteral("P%1").arg(i),
                      core::toDayNumber(QDate(2024, 3, 1)), 10000, 2000, 0, 3500});
  return result;
}

std::vector<basekit::PrintPage> draw(std::vector<SheetLoan> rows, SheetStyle style) {
  db::Recordset loans = sheetRows(rows);
  loans.MoveFirst();
  basekit::DrawingSurface surface;
  drawCollectionSheet(surface, loans, style, QStringLiteral("31/03/2024"), QStringLiteral("Report Finance"), Regional);
  return surface.pages();
}

// Page numbers on a page with the top of their band in millimetres from the sheet's top.
std::vector<std::pair<QString, double>> pageNumbers(const basekit::PrintPage& page) {
  std::vector<std::pair<QString, double>> result;
  for (const TextOp& op : opsOf<TextOp>(page))
    if (op.text.startsWith("Page : ")) result.push_back({op.text, op.topLeft.y() - Offset + 4});
  return result;
}

}  // namespace

TEST(CollectionSheet, NormalBlocksAndPages) {
  printtest::ScopedStubMetrics metrics;
  struct Case {
    int loans;
    std::vector<std::vector<std::pair<QString, double>>> pages;
  };
  const Case cases[] = {
      {0, {{{"Page : 1", 8}}}},
      {1, {{{"Page : 1", 8}}}},
      // A full block ends with the next block's empty heading.
      {32, {{{"Page : 1", 8}, {"Page : 2", 152}}}},
      {64, {{{"Page : 1", 8}, {"Page : 2", 152}}, {{"Page : 3", 8}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loans);
    const auto pages = draw(loans(c.loans), SheetStyle::Normal);
    ASSERT_EQ(pages.size(), c.pages.size());
    for (std::size_t i = 0; i < pages.size(); ++i) EXPECT_EQ(pageNumbers(pages[i]), c.pages[i]);
  }
  const auto pages = draw(loans(64), SheetStyle::Normal);
  EXPECT_FALSE(textsOf(pages[1]).contains("1")) << "the last page holds the heading alone";
  EXPECT_TRUE(textsOf(pages[0]).contains("64"));
}

TEST(CollectionSheet, DetailLaterPagesStartAt8mm) {
  printtest::ScopedStubMetrics metrics;
  metrics->lineHeight = CalibriHeight;
  const auto pages = draw(loans(57), SheetStyle::Detail);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pageNumbers(pages[0]), (std::vector<std::pair<QString, double>>{{"Page : 1", 10}, {"Page : 2", 156}}));
  EXPECT_EQ(pageNumbers(pages[1]), (std::vector<std::pair<QString, double>>{{"Page : 3", 8}}));
  const TextOp last = printtest::textOp(pages[1], "57");
  EXPECT_DOUBLE_EQ(last.topLeft.y() - Offset, 8 + 4.5 + 1);
  EXPECT_DOUBLE_EQ(last.topLeft.x() - Offset, 1 + 1);
}

TEST(CollectionSheet, FirstPageTitlesBandsAndLines) {
  printtest::ScopedStubMetrics metrics;
  metrics->lineHeight = CalibriHeight;
  const auto pages = draw(loans(1), SheetStyle::Normal);
  const TextOp date = printtest::textOp(pages[0], "31/03/2024");
  EXPECT_DOUBLE_EQ(date.topLeft.x() - Offset, 0);
  EXPECT_DOUBLE_EQ(date.topLeft.y() - Offset, 3);
  const TextOp company = printtest::textOp(pages[0], "Report Finance");
  EXPECT_TRUE(company.font.bold());
  // 14 characters of 2 mm centred over 100 mm: (100 - 28) / 2 = 36.
  EXPECT_DOUBLE_EQ(company.topLeft.x() - Offset, 36);
  EXPECT_DOUBLE_EQ(company.topLeft.y() - Offset, 2);
  const TextOp no = printtest::textOp(pages[0], "No.");
  EXPECT_TRUE(no.font.bold());
  EXPECT_DOUBLE_EQ(no.topLeft.y() - Offset, 8.5);
  EXPECT_EQ(no.font.family(), "Calibri");
  // The band and the line: boxes 100 x 4 at 8 and 12, with the column lines of the style.
  std::vector<QRectF> boxes;
  for (const auto& op : opsOf<basekit::RectOp>(pages[0])) boxes.push_back(op.rect.translated(-Offset, -Offset));
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0], QRectF(0, 8, 100, 4));
  EXPECT_TRUE(opsOf<basekit::RectOp>(pages[0])[0].fill.has_value()) << "the heading band is shaded";
  EXPECT_EQ(boxes[1], QRectF(0, 12, 100, 4));
  EXPECT_FALSE(opsOf<basekit::RectOp>(pages[0])[1].fill.has_value());
  std::vector<double> lineXs;
  for (const auto& op : opsOf<basekit::LineOp>(pages[0]))
    if (op.from.y() - Offset == 12) lineXs.push_back(op.from.x() - Offset);
  EXPECT_EQ(lineXs, (std::vector<double>{9, 52, 60, 68, 76, 84, 92}));
}

TEST(CollectionSheet, LineTextsOfBothStyles) {
  printtest::ScopedStubMetrics metrics;
  metrics->widths["01/03/2024"] = 15;  // as Calibri's 8 points print it, inside its 18 mm field
  std::vector<SheetLoan> rows = loans(2);
  rows[0].printName = QStringLiteral("Abcdefghij Klmnopqrst Uvwxyzabcd");  // 32 characters
  rows[1].printName = QString::fromUtf8("செல்வி");
  const auto normal = draw(rows, SheetStyle::Normal);
  EXPECT_TRUE(textsOf(normal[0]).contains("Abcdefghij Klmnopqrs")) << "cut to 20 characters";
  EXPECT_EQ(printtest::textOp(normal[0], QString::fromUtf8("செல்வி") + QString(14, u' ')).font.family(), Regional);
  const auto detail = draw(rows, SheetStyle::Detail);
  const QStringList texts = textsOf(detail[0]);
  // At most 22 characters and "..", and shorter still to stay clear of the party ID at the
  // right of the same cell: 43 mm less the ID's 4 mm and a 1 mm gap hold 19 characters of 2 mm.
  EXPECT_TRUE(texts.contains("Abcdefghij Klmnop..")) << texts.join('|').toStdString();
  const TextOp name = printtest::textOp(detail[0], "Abcdefghij Klmnop..");
  EXPECT_LE(name.topLeft.x() + 19 * 2.0, printtest::textOp(detail[0], "P1").topLeft.x() - 1 + 1e-9);
  for (const char* text : {"Loan Date", "Loan Amt", "Loan Bal", "P1", "01/03/2024", "12000", "8500"})
    EXPECT_TRUE(texts.contains(text)) << text;
  // Right-aligned in its cell: the balance ends at 105 mm from the sheet's edge at 1.
  const TextOp balance = printtest::textOp(detail[0], "8500");
  EXPECT_DOUBLE_EQ(balance.topLeft.x() - Offset, 1 + 89 + 16 - 8);
  EXPECT_EQ(printtest::textOp(detail[0], "P2").font.family(), "Calibri");
}

TEST(CollectionSheet, ATallerFontIsCentredInItsLineAndOneTallerThanTheLineSetSmaller) {
  struct Case {
    SheetStyle style;
    double fontHeight;
    double nameTop;  // below the line's top
    double nameSize;
  };
  const Case cases[] = {
      {SheetStyle::Normal, 3.0, 1, 8},      // fits below its place
      {SheetStyle::Normal, 3.6, 0.2, 8},    // centred in the 4 mm line
      {SheetStyle::Detail, 3.6, 0.45, 8},   // centred in the 4.5 mm line
      {SheetStyle::Normal, 5.0, 0, 6.4},    // taller than the line: 8 points x 4 / 5
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fontHeight);
    printtest::ScopedStubMetrics metrics;
    metrics->lineHeight = c.fontHeight;
    const auto pages = draw(loans(1), c.style);
    const double lineTop = c.style == SheetStyle::Normal ? 12 : 14.5;
    const TextOp serial = printtest::textOp(pages[0], "1");
    EXPECT_NEAR(serial.topLeft.y() - Offset, lineTop + c.nameTop, 1e-9);
    EXPECT_NEAR(serial.font.pointSizeF(), c.nameSize, 1e-9);
    // The caption stays inside its band too.
    const TextOp no = printtest::textOp(pages[0], "No.");
    const double bandHeight = c.style == SheetStyle::Normal ? 4 : 4.5;
    EXPECT_GE(no.topLeft.y() - Offset, lineTop - bandHeight - 1e-9);
    EXPECT_LE(no.topLeft.y() - Offset + std::min(c.fontHeight, bandHeight), lineTop + 1e-9);
  }
}

// Any serial the series may make (up to the 20 characters of its column) stays inside the 8 mm
// "No." column of either style: set smaller first, then cut at its front and marked "..", so
// the sheet never shows another loan's serial ("B2-10224" cut at its end read "B2-1022").
TEST(CollectionSheet, EverySerialStaysInItsColumnAndShowsItsOwnEnd) {
  printtest::ScopedStubMetrics metrics;
  metrics->bySize = true;  // 1.6 mm a character at 8 points
  const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/-");
  std::mt19937 random(86);
  for (int n = 0; n < 200; ++n) {
    QString serial;
    const int length = 1 + static_cast<int>(random() % 20);
    for (int i = 0; i < length; ++i) serial += letters[static_cast<int>(random() % letters.size())];
    SCOPED_TRACE(serial.toStdString());
    std::vector<SheetLoan> rows = loans(1);
    rows[0].serial = serial;
    for (SheetStyle style : {SheetStyle::Normal, SheetStyle::Detail}) {
      const auto pages = draw(rows, style);
      const double columnLeft = (style == SheetStyle::Normal ? 0 : 1) + Offset;
      bool found = false;
      for (const TextOp& op : opsOf<TextOp>(pages[0])) {
        const bool whole = op.text == serial;
        const bool end = op.text.startsWith(QLatin1String("..")) && serial.endsWith(op.text.mid(2)) && op.text.size() > 2;
        if (!whole && !end) continue;
        if (op.topLeft.y() < 10 || op.topLeft.x() > columnLeft + 9) continue;  // the band's, the other columns' texts
        found = true;
        EXPECT_GE(op.font.pointSizeF(), 8 * 0.6 - 1e-9);
        EXPECT_LE(op.text.size(), 8);
        EXPECT_GE(op.topLeft.x(), columnLeft + 1 - 1e-9);
        EXPECT_LE(op.topLeft.x() + printtest::StubMetrics().widthMm(op.font, op.text) * op.font.pointSizeF() / 10,
                  columnLeft + 9 + 1e-9)
            << "runs over the column's rule";
      }
      EXPECT_TRUE(found) << "no serial nor its end printed";
    }
  }
}

TEST(CollectionSheet, OrderWords) {
  EXPECT_EQ(collectionSheetSort("Party ID"), "Party_Id");
  EXPECT_EQ(collectionSheetSort("Index"), "Area_Slno,Party_IndexPos,Loan_Date,Loan_Serial");
  EXPECT_EQ(collectionSheetSort("party id"), "Area_Slno,Party_IndexPos,Loan_Date,Loan_Serial");
  db::Recordset rows = sheetRows({{"1", "A", "P9", 1, 1, 0, 0, 0}, {"2", "B", "P10", 1, 1, 0, 0, 0}});
  rows.setSort(collectionSheetSort("Party ID"));
  rows.MoveFirst();
  EXPECT_EQ(rows.Fields("Party_Id").toText(), "P10") << "party IDs sort as text";
}
