/*
 * Drives DrawingSurface and the print helpers on it, then reads back what they recorded: a page is
 * a list of operations (lines, boxes, texts, pictures) that the checks pick out by type or by
 * text. Nothing goes to paper, since a printer surface hands its document to the sink in force at
 * EndDoc, here a recording one set up beforehand. Where text sizes matter, stubbed metrics stand
 * in for real fonts during a check, so the expected places don't depend on the machine.
 */
#include <gtest/gtest.h>
#include <QTemporaryDir>
#include "DrawingSurface.h"
#include "print_primitives.h"
#include "print_paper.h"
#include "print_sink.h"
#include "print_test_helpers.h"

using basekit::DrawingSurface;
using basekit::LineOp;
using basekit::RectOp;
using basekit::TextOp;
using printtest::opsOf;

namespace {

// Drawing coordinates start at the printable corner and recorded ones at the corner of the paper,
// so a box drawn at y 8 is recorded at 8 + Offset.
constexpr double Offset = DrawingSurface::PrintableOffsetMm;

TEST(PrintText, PlacesTheTextByAlignmentWithWholeMillimetreCentring) {
  printtest::ScopedStubMetrics metrics;
  metrics->widths = {{"w12.3", 12.3}, {"w12.5", 12.5}, {"w13.5", 13.5}};
  struct Case {
    QString text;
    int align;
    double expectedX;
  } cases[] = {
      {"w12.3", 2, 13},  // free 5.7 rounds to 6
      {"w12.5", 2, 13},  // free 5.5 rounds to the even 6
      {"w13.5", 2, 12},  // free 4.5 rounds to the even 4
      {"w12.5", 1, 15.5},
      {"w12.5", 0, 10},
      {"w12.5", 7, 10},
  };
  for (const Case& c : cases) {
    DrawingSurface surface;
    surface.setScaleMode(6);
    // The 18 is the width in millimetres of the field starting at x 10. Centring puts half of the
    // rounded free space before the text (5.7 becomes 6, so 10 + 3 = 13); right alignment puts all
    // of it there, unrounded (10 + 18 - 12.5 = 15.5). An unknown alignment such as 7 falls back to
    // left.
    basekit::PrintText(surface, c.text, 10, 20, "Calibri", 8, false, false, false, c.align, 18, 0);
    const auto texts = opsOf<TextOp>(surface.pages().back());
    ASSERT_EQ(texts.size(), 1u) << c.text.toStdString();
    EXPECT_DOUBLE_EQ(texts[0].topLeft.x() - Offset, c.expectedX) << c.text.toStdString() << " align " << c.align;
    EXPECT_DOUBLE_EQ(texts[0].topLeft.y() - Offset, 20);
  }
}

// For left-aligned text the argument that gives the field width elsewhere counts characters. "Vch
// No : 1234567890" keeps its first 8 and gains two dots, 10 in print; a text of exactly 8 stays
// whole, and 0 means no limit.
TEST(PrintText, CutsLongTextsToLenAndTwoDots) {
  printtest::ScopedStubMetrics metrics;
  struct Case {
    QString text;
    int len;
    QString printed;
  } cases[] = {
      {"Vch No : 1234567890", 8, "Vch No :.."},
      {"Exactly8", 8, "Exactly8"},
      {"No limit at all", 0, "No limit at all"},
  };
  for (const Case& c : cases) {
    DrawingSurface surface;
    surface.setScaleMode(6);
    basekit::PrintText(surface, c.text, 0, 0, "Calibri", 8, false, false, false, 0, c.len, 0);
    EXPECT_EQ(printtest::textsOf(surface.pages().back()), QStringList{c.printed});
  }
}

// The font settings stay on the surface after the call and the helper resets just two of them, so
// whatever is drawn next is upright and not underlined but still bold unless the caller changes
// that.
TEST(PrintText, LeavesBoldButSwitchesItalicAndUnderlineOff) {
  printtest::ScopedStubMetrics metrics;
  DrawingSurface surface;
  surface.setScaleMode(6);
  basekit::PrintText(surface, "Title", 7, 48, "Calibri", 10, true, true, true, 2, 190, 0xFFFFFF);
  const TextOp printed = printtest::textOp(surface.pages().back(), "Title");
  EXPECT_TRUE(printed.font.bold());
  EXPECT_TRUE(printed.font.italic());
  EXPECT_TRUE(printed.font.underline());
  EXPECT_EQ(printed.font.family(), "Calibri");
  EXPECT_DOUBLE_EQ(printed.font.pointSizeF(), 10);
  EXPECT_EQ(printed.color, QColor(Qt::white));
  EXPECT_FALSE(printed.background.has_value());
  EXPECT_TRUE(surface.FontBold());
  EXPECT_FALSE(surface.FontItalic());
  EXPECT_FALSE(surface.FontUnderline());
}

// Colours carry red in the lowest byte. Fill style 0 fills and 1 leaves the box empty; the style
// is taken at the time of the call, so the first box stays grey after the change.
TEST(DrawBox, OutlinesInBlackAndFillsByTheTargetsFillSettings) {
  DrawingSurface surface;
  surface.setScaleMode(6);
  surface.setForeColor(0x0000FF);  // red outline must not be used
  surface.setFillColor(0x808080);
  surface.setFillStyle(0);
  basekit::DrawBox(surface, 0, 8, 100, 4);
  surface.setFillStyle(1);
  basekit::DrawBox(surface, 0, 12, 100, 4);
  const auto boxes = opsOf<RectOp>(surface.pages().back());
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].rect, QRectF(Offset, 8 + Offset, 100, 4));
  EXPECT_EQ(boxes[0].outline, QColor(Qt::black));
  EXPECT_EQ(boxes[0].fill, QColor(0x80, 0x80, 0x80));
  EXPECT_EQ(boxes[1].outline, QColor(Qt::black));
  EXPECT_FALSE(boxes[1].fill.has_value());
}

TEST(DrawingSurface, PositionsFollowTheScaleMode) {
  struct Case {
    int scaleMode;
    double x;
    double y;
    QPointF expectedMm;
  } cases[] = {
      {1, 1440, 720, {25.4, 12.7}},      // twips
      {3, 96, 48, {25.4, 12.7}},         // pixels
      {4, 12, 6, {25.4, 25.4}},          // characters of 120 x 240 twips
      {5, 1, 0.5, {25.4, 12.7}},         // inches
      {6, 25.4, 12.7, {25.4, 12.7}},     // millimetres
      {7, 2.54, 1.27, {25.4, 12.7}},     // centimetres
  };
  for (const Case& c : cases) {
    DrawingSurface surface;
    surface.setScaleMode(c.scaleMode);
    // A line of no length is still recorded, which makes it a probe for how one point converts: in
    // mode 4, 12 x 120 twips across and 6 x 240 down are both 1440 twips, 25.4 mm.
    surface.Line(c.x, c.y, 0, 0);
    const auto lines = opsOf<LineOp>(surface.pages().back());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(lines[0].from.x() - Offset, c.expectedMm.x(), 1e-9) << "scale mode " << c.scaleMode;
    EXPECT_NEAR(lines[0].from.y() - Offset, c.expectedMm.y(), 1e-9) << "scale mode " << c.scaleMode;
    EXPECT_NEAR(surface.CurrentX(), c.x, 1e-9);
  }
}

TEST(DrawingSurface, LineTakesItsSecondEndRelativeAndPrintMovesOneLineDown) {
  printtest::ScopedStubMetrics metrics;
  DrawingSurface surface;
  surface.setScaleMode(6);
  surface.Line(100, 27, 0, 20);
  surface.setCurrentX(30);
  surface.setCurrentY(10);
  surface.Print("one");
  surface.Print("two");
  const auto lines = opsOf<LineOp>(surface.pages().back());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].to - lines[0].from, QPointF(0, 20));
  EXPECT_EQ(printtest::textOp(surface.pages().back(), "one").topLeft, QPointF(30 + Offset, 10 + Offset));
  // Print puts the pen back to x 0, not to 30, and one stubbed line height lower: 10 + 4 = 14.
  EXPECT_EQ(printtest::textOp(surface.pages().back(), "two").topLeft, QPointF(Offset, 14 + Offset));
  EXPECT_DOUBLE_EQ(surface.TextHeight("x"), 4);
}

TEST(DrawingSurface, OpaqueTextPaintsItsBackground) {
  DrawingSurface surface;
  surface.setFontTransparent(false);
  surface.Print("boxed");
  EXPECT_EQ(printtest::textOp(surface.pages().back(), "boxed").background, QColor(Qt::white));
}

TEST(DrawingSurface, PicturesAreStretchedAndANullPictureDrawsNothing) {
  DrawingSurface surface;
  // Proportions of 10 to 4 differ from the 50 to 14 asked for, so the rectangle below shows that
  // the picture takes the given size and not its own shape.
  QImage logo(10, 4, QImage::Format_RGB32);
  logo.fill(Qt::red);
  basekit::PrintPicture(surface, QImage(), 8, 28, 50, 14, 6);
  EXPECT_TRUE(surface.pages().back().ops.empty());
  basekit::PrintPicture(surface, logo, 8, 28, 50, 14, 6);
  EXPECT_EQ(surface.ScaleMode(), 6);
  const auto pictures = opsOf<basekit::PictureOp>(surface.pages().back());
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0].rect, QRectF(8 + Offset, 28 + Offset, 50, 14));
}

TEST(DrawingSurface, PrinterEndDocHandsTheDocumentToTheSinkOnce) {
  basekit::ScopedRecordingSink sink;
  {
    auto printer = DrawingSurface::forPrinter("Loan Collection");
    printer->setPaperSize(9);
    printer->setColorMode(1);
    printer->setOrientation(1);
    printer->setScaleMode(6);
    printer->Box(0, 8, 100, 4);
    printer->NewPage();
    printer->Box(0, 8, 100, 4);
    printer->EndDoc();
    printer->EndDoc();  // nothing left to print
  }
  // Neither the second EndDoc nor the end of the surface itself, when the block closed, may add a
  // document.
  ASSERT_EQ(sink->documents().size(), 1u);
  const basekit::PrintDocument& document = sink->documents()[0];
  EXPECT_EQ(document.jobTitle, "Loan Collection");
  EXPECT_EQ(document.destination, basekit::PrintDestination::Printer);
  EXPECT_EQ(document.pages.size(), 2u);
  EXPECT_TRUE(document.monochrome);
  EXPECT_EQ(document.paper, QPageSize::A4);
  EXPECT_EQ(document.orientation, QPageLayout::Portrait);
}

TEST(DrawingSurface, ADrawingPastThePrintableAreaIsScaledEvenlyToFitThePaperOfTheSettings) {
  printtest::ScopedStubMetrics metrics;
  struct Case {
    QPageSize::PageSizeId paper;
    double right, bottom;  // of the drawing, from the printable corner
    double factor;
  } cases[] = {
      {QPageSize::A4, 150, 250, 1},              // inside: untouched
      // the detailed sheet's band (its outline half a line wider): 4 mm too wide
      {QPageSize::A4, 204, 250, 200.0 / (204 + 25.4 / 96 / 2)},
      {QPageSize::Letter, 150, 286, 269.4 / 286},  // two blocks of lines on a shorter sheet
  };
  for (const Case& c : cases) {
    // The paper is a setting of the whole program. None is chosen on the surface, so the document
    // has to take it from here.
    basekit::setPrintPaper(c.paper);
    basekit::ScopedRecordingSink sink;
    auto printer = DrawingSurface::forPrinter("Sheet");
    printer->setScaleMode(6);
    printer->Box(0, 0, c.right, 4);
    printer->setFontSize(10);
    printer->setCurrentX(10);
    printer->setCurrentY(c.bottom - 4);
    printer->Print("last line");
    printer->EndDoc();
    // Put back before the first ASSERT, which leaves the test when it fails and would hand this
    // paper on to later tests.
    basekit::setPrintPaper(QPageSize::A4);
    ASSERT_EQ(sink->documents().size(), 1u);
    const basekit::PrintDocument& document = sink->documents()[0];
    EXPECT_EQ(document.paper, c.paper);
    const auto box = opsOf<basekit::RectOp>(document.pages[0]).at(0);
    const auto text = printtest::textOp(document.pages[0], "last line");
    // Letter is 279.4 mm high and 10 go to the margins, which leaves 269.4 for a drawing of 286: a
    // factor of about 0.942 for places, sizes and type alike, so 10 points become about 9.42.
    EXPECT_NEAR(box.rect.width(), c.right * c.factor, 1e-6) << QPageSize::name(c.paper).toStdString();
    EXPECT_NEAR(text.topLeft.y() - Offset, (c.bottom - 4) * c.factor, 1e-6);
    EXPECT_NEAR(text.font.pointSizeF(), 10 * c.factor, 1e-6);
    EXPECT_NEAR(box.rect.left(), Offset, 1e-9) << "scaled about the printable corner";
  }
}

TEST(DrawingSurface, NothingPrintsWithoutEndDocOrFromAPreviewSurface) {
  basekit::ScopedRecordingSink sink;
  {
    // The surface goes away at the end of the block without EndDoc, and its drawing goes with it.
    auto printer = DrawingSurface::forPrinter("Abandoned");
    printer->Print("drawn but never ended");
  }
  DrawingSurface preview;
  preview.Print("kept");
  preview.EndDoc();
  EXPECT_TRUE(sink->documents().empty());
  EXPECT_EQ(printtest::textsOf(preview.pages().back()), QStringList{"kept"});
}

TEST(DrawingSurface, DrawingAfterAClearRequestStartsOnACleanPage) {
  DrawingSurface surface;
  surface.Print("first voucher");
  surface.NewPage();
  surface.Print("first voucher, page 2");
  // The request only marks the surface: both old pages stay readable until the next drawing, which
  // drops them and starts a single new page. Setting a font in between doesn't use the request up.
  surface.clearBeforeNextDrawing();
  surface.setFontName("Calibri");  // settings are not drawing
  ASSERT_EQ(surface.pages().size(), 2u);
  surface.Print("second voucher");
  ASSERT_EQ(surface.pages().size(), 1u);
  EXPECT_EQ(printtest::textsOf(surface.pages()[0]), QStringList{"second voucher"});
}

TEST(PrintSink, ARecordingWritesAPdfWithOnePageEach) {
  basekit::ScopedRecordingSink sink;
  auto printer = DrawingSurface::forPrinter("Three pages");
  // A surface starts with a page already, so three pages take two calls of NewPage.
  for (int page = 0; page < 3; ++page) {
    if (page > 0) printer->NewPage();
    printer->Print(QString("page %1").arg(page + 1));
  }
  printer->EndDoc();
  ASSERT_EQ(sink->printed().size(), 1u);
  QTemporaryDir dir;
  const QString path = dir.filePath("three.pdf");
  ASSERT_TRUE(basekit::writePdf(sink->printed()[0], path));
  EXPECT_EQ(printtest::pdfPageCount(path), 3);
  // A missing folder is reported through the result, not created.
  EXPECT_FALSE(basekit::writePdf(sink->printed()[0], dir.filePath("missing/folder/x.pdf")));
}

}  // namespace
