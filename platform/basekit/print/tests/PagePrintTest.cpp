/*
 * Drives clsPagePrint as a caller does, with a PutText for each field and a NewLine for each line,
 * then checks the drawing operations it leaves behind. Printed output is read from a recording
 * sink after EndDoc, while previews are read straight from the DrawingSurface given to
 * setPreviewTarget. Stub metrics make text widths exact, 2 mm a character by default, so expected
 * positions in millimetres can be worked out from the column pitch.
 */
#include <gtest/gtest.h>
#include "DrawingSurface.h"
#include "clsPagePrint.h"
#include "print_sink.h"
#include "print_test_helpers.h"

using basekit::DrawingSurface;
using basekit::LineOp;
using basekit::TextOp;
using printtest::opsOf;

namespace {

// Recorded coordinates include this offset, so the tests subtract it before comparing with column
// and line positions that start at 0.
constexpr double PageOffset = basekit::DrawingSurface::PrintableOffsetMm;
// Six lines to the inch, so one NewLine moves down 25.4 / 6 = 4.233 mm.
constexpr double LineMm = 25.4 / 6;

// The standard voucher page: 78 columns plus the lead of 4 shrink the pitch to fit 200 mm.
void standardPage(clsPagePrint& page) {
  page.setDocTitle("Receipt : 12");
  page.setPageLength(72);
  page.setPrintLines(65);
  page.setPageWidth(78);
}

TEST(PagePrint, FieldsLandOnTheColumnAndLineGrid) {
  // Declared before the page so that it is destroyed after it: the stub stays installed for the
  // page's whole life, and the earlier metrics return at the end.
  printtest::ScopedStubMetrics metrics;
  basekit::ScopedRecordingSink sink;
  clsPagePrint page;
  standardPage(page);
  page.PutText(0, "ZAV FINANCE", 78, 0, 2, 2, 0, 0, "Arial");
  page.NewLine();
  page.PutText(4, "Rs.100.00", 20, 0, 0, 0, 0, 0, "Arial");
  // Fields follow one another across the line and the lead counts once: the widths 20, 45 and 13
  // start at columns 4, 24 and 69 and end at 82.
  page.PutText(4, "Date    :", 45, 0, 2, 1, 0, 0, "Arial");
  page.PutText(4, "01/04/2025", 13, 0, 2, 1, 0, 0, "Arial");
  page.NewLine();
  page.EndDoc(1);

  ASSERT_EQ(sink->printed().size(), 1u);
  const basekit::PrintDocument document = sink->printed()[0];
  EXPECT_EQ(document.jobTitle, "Receipt : 12");
  ASSERT_EQ(document.pages.size(), 1u);
  // At 2.54 mm a column, 82 columns would need 208.28 mm, so the pitch drops to 200 / 82 = 2.439
  // mm.
  const double pitch = 200.0 / 82;
  const basekit::PrintPage& printed = document.pages[0];
  // Centred in the full width on line 1.
  const TextOp company = printtest::textOp(printed, "ZAV FINANCE");
  EXPECT_NEAR(company.topLeft.x() - PageOffset, (78 * pitch - 22) / 2, 1e-9);
  EXPECT_NEAR(company.topLeft.y() - PageOffset, 0, 1e-9);
  // Line 2, indented by the lead; right-aligned fields end at their field's edge.
  const TextOp amount = printtest::textOp(printed, "Rs.100.00");
  EXPECT_NEAR(amount.topLeft.x() - PageOffset, 4 * pitch, 1e-9);
  EXPECT_NEAR(amount.topLeft.y() - PageOffset, LineMm, 1e-9);
  const TextOp caption = printtest::textOp(printed, "Date    :");
  EXPECT_NEAR(caption.topLeft.x() - PageOffset + 18, (4 + 20 + 45) * pitch, 1e-9);
  const TextOp date = printtest::textOp(printed, "01/04/2025");
  EXPECT_NEAR(date.topLeft.x() - PageOffset + 20, (4 + 78) * pitch, 1e-9);
}

TEST(PagePrint, ATextTooLongForItsFieldDropsItsPaddingThenNarrowsThenIsCut) {
  printtest::ScopedStubMetrics metrics;
  // Lets the stub's widths shrink with the point size; without it a smaller font would never make
  // a text fit.
  metrics->bySize = true;
  DrawingSurface target;
  clsPagePrint page;
  page.setPageWidth(48);
  page.setPreviewMode(1);
  page.setPreviewTarget(&target);
  const double pitch = 2.54;  // 52 columns fit at 10 an inch
  // 28 characters of 2 mm in 18 columns: without its blanks, 50 mm narrowed into 45.72 mm.
  page.PutText(4, "  Received with thanks from ", 18, 8, 0, 0, 0, 0, "Arial");
  page.PutText(4, "Party", 30, 8, 6, 0, 0, 0, "Arial");
  page.NewLine();
  // Far too long: narrowed to three fifths, then cut at the field's edge.
  page.PutText(4, "The Sum of Rupees Twelve Thousand Only", 11, 8, 0, 0, 0, 0, "Arial");
  page.NewLine();
  const auto texts = opsOf<TextOp>(target.pages().back());
  ASSERT_EQ(texts.size(), 3u);
  const TextOp& caption = texts[0];
  EXPECT_EQ(caption.text, "Received with thanks from");
  // The bound is 10 * 45.72 / 50 = 9.144 points; narrowToFit's extra factor of 0.995 gives 9.098,
  // which falls inside the 0.1 allowed.
  EXPECT_LE(caption.font.pointSizeF(), 10 * 18 * pitch / 50);  // narrowed to the field, a hair under
  EXPECT_GT(caption.font.pointSizeF(), 10 * 18 * pitch / 50 - 0.1);
  ASSERT_TRUE(caption.clip.has_value());
  EXPECT_NEAR(caption.clip->right() - PageOffset, (4 + 18) * pitch, 1e-9);
  EXPECT_NEAR(texts[1].topLeft.x() - PageOffset, (4 + 18) * pitch, 1e-9);
  const TextOp& words = texts[2];
  EXPECT_DOUBLE_EQ(words.font.pointSizeF(), 6.0);
  EXPECT_TRUE(QString("The Sum of Rupees Twelve Thousand Only").startsWith(words.text));
  // At 6 points a character takes 1.2 mm and the field holds 27.94 mm: 23 characters need 27.6 mm
  // and fit, 24 would need 28.8 mm. The two checks together pin the cut to the longest prefix that
  // fits.
  EXPECT_LE(words.text.size() * 2.0 * 0.6, 11 * pitch);
  EXPECT_GT((words.text.size() + 1) * 2.0 * 0.6, 11 * pitch);
}

TEST(PagePrint, UnderlinedBlanksDrawARuleAcrossTheField) {
  printtest::ScopedStubMetrics metrics;
  DrawingSurface target;
  clsPagePrint page;
  page.setPageWidth(78);
  page.setPreviewMode(1);
  page.setPreviewTarget(&target);
  page.PutText(4, QString(78, ' '), 78, 0, 4, 0, 0, 0, "Arial");
  page.NewLine();
  const auto rules = opsOf<LineOp>(target.pages().back());
  ASSERT_EQ(rules.size(), 1u);
  EXPECT_NEAR(rules[0].from.x() - PageOffset, 4 * 200.0 / 82, 1e-9);
  // The rule is as long as the blanks measure, 78 * 2 = 156 mm, not the 190.24 mm that 78 columns
  // span.
  EXPECT_NEAR(rules[0].to.x() - rules[0].from.x(), 78 * 2.0, 1e-9);
  EXPECT_DOUBLE_EQ(rules[0].from.y(), rules[0].to.y());
}

TEST(PagePrint, ModesAndStylesSetTheFont) {
  printtest::ScopedStubMetrics metrics;
  DrawingSurface target;
  clsPagePrint page;
  page.setPageWidth(78);
  page.setPreviewMode(1);
  page.setPreviewTarget(&target);
  page.PutText(0, "WIDE", 78, 32, 2, 0, 0, 0, "Arial");
  page.NewLine();
  page.PutText(0, "small", 78, 1, 0, 0, 0, 0, "Arial");
  page.NewLine();
  page.PutText(0, "narration", 78, 8, 8, 0, 0, 0, "Arial");
  page.NewLine();
  // bySize is off here, so a smaller font measures the same and the text can fit only by being
  // cut: six characters take 24 mm of the 24.39 mm, seven would take 28 mm.
  page.PutText(0, "1234567890", 10, 32, 0, 0, 0, 0, "Arial");
  page.NewLine();
  const basekit::PrintPage& drawn = target.pages().back();
  const TextOp wide = printtest::textOp(drawn, "WIDE");
  EXPECT_EQ(wide.font.stretch(), 200);
  EXPECT_TRUE(wide.font.bold());
  EXPECT_EQ(wide.font.family(), "Arial");
  // Elite is twelve to the inch, and every size narrows with the columns (82 in 200 mm).
  EXPECT_DOUBLE_EQ(printtest::textOp(drawn, "small").font.pointSizeF(), 10.0 * 10 / 12 * (200.0 / 82) / 2.54);
  const TextOp narration = printtest::textOp(drawn, "narration");
  EXPECT_TRUE(narration.font.bold());
  EXPECT_TRUE(narration.font.italic());
  // Double width takes twice the room: 24.4 mm hold six characters of 4 mm.
  EXPECT_EQ(printtest::textsOf(drawn).last(), "123456");
}

TEST(PagePrint, CharacterOutputGoesToThePrinterInAFixedPitchFont) {
  printtest::ScopedStubMetrics metrics;
  basekit::ScopedRecordingSink sink;
  DrawingSurface target;
  clsPagePrint page;
  standardPage(page);
  page.setPreviewMode(0);
  page.setPreviewTarget(&target);  // ignored: character output always prints
  page.PutText(4, "By Cash/Cheque", 78, 0, 0, 0, 0, 0, "Arial");
  page.NewLine();
  page.EndDoc(1);
  EXPECT_TRUE(target.pages().back().ops.empty());
  ASSERT_EQ(sink->printed().size(), 1u);
  // The Arial asked for in PutText gives way to the fixed-pitch font.
  EXPECT_EQ(printtest::textOp(sink->printed()[0].pages[0], "By Cash/Cheque").font.family(), "Courier New");
}

TEST(PagePrint, DrawnOutputOnAPreviewTargetSendsNothingToThePrinter) {
  printtest::ScopedStubMetrics metrics;
  basekit::ScopedRecordingSink sink;
  DrawingSurface target;
  {
    clsPagePrint page;
    standardPage(page);
    page.setPreviewMode(1);
    page.setPreviewTarget(&target);
    page.PutText(4, "Amount Received", 30, 0, 0, 0, 0, 0, "Arial");
    page.NewLine();
    page.EndDoc(1);
  }
  // Checked after the page is gone, so neither EndDoc nor the destructor may have sent a document.
  EXPECT_TRUE(sink->documents().empty());
  EXPECT_EQ(printtest::textsOf(target.pages().back()), QStringList{"Amount Received"});
}

TEST(PagePrint, ReleasedWithoutEndDocPrintsNothing) {
  printtest::ScopedStubMetrics metrics;
  basekit::ScopedRecordingSink sink;
  {
    clsPagePrint page;
    standardPage(page);
    page.PutText(0, "half a voucher", 78, 0, 0, 0, 0, 0, "Arial");
    page.NewLine();
  }
  // The destructor has run by now; a page dropped halfway, with a line already ended, must leave
  // no document.
  EXPECT_TRUE(sink->documents().empty());
}

TEST(PagePrint, PrintLinesStartsANewPage) {
  printtest::ScopedStubMetrics metrics;
  basekit::ScopedRecordingSink sink;
  clsPagePrint page;
  page.setPageWidth(48);
  page.setPrintLines(2);
  // Five lines at two to a page make pages of 2, 2 and 1, so the last page is one that never
  // fills.
  for (int line = 1; line <= 5; ++line) {
    page.PutText(0, QString("line %1").arg(line), 48, 0, 0, 0, 0, 0, "Arial");
    page.NewLine();
  }
  page.EndDoc(1);
  ASSERT_EQ(sink->printed().size(), 1u);
  const auto pages = sink->printed()[0].pages;
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(printtest::textsOf(pages[1]), (QStringList{"line 3", "line 4"}));
  EXPECT_NEAR(printtest::textOp(pages[1], "line 3").topLeft.y() - PageOffset, 0, 1e-9);
  EXPECT_NEAR(printtest::textOp(pages[1], "line 4").topLeft.y() - PageOffset, LineMm, 1e-9);
}

TEST(PagePrint, RegionalTextUsesTheRegionalFont) {
  printtest::ScopedStubMetrics metrics;
  DrawingSurface target;
  clsPagePrint page;
  page.setPreviewMode(1);
  page.setPreviewTarget(&target);
  page.setFontName("TSC_Avarangal");
  // Both fields ask for Arial on the same line, so the font has to be chosen for each text, with
  // the regional one going to the Tamil text alone.
  page.PutText(0, QString::fromUtf8("ஜவ் நிதி"), 39, 0, 0, 0, 0, 0, "Arial");
  page.PutText(0, "ZAV", 39, 0, 0, 0, 0, 0, "Arial");
  page.NewLine();
  const auto texts = opsOf<TextOp>(target.pages().back());
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].font.family(), "TSC_Avarangal");
  EXPECT_EQ(texts[1].font.family(), "Arial");
}

}  // namespace
