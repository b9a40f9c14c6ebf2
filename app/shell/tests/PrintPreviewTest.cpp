/*
 * Drives the print preview form by keys and clicks and checks three results: the operations held
 * by its drawing surface, the pixels and scale of its pane, and the document that reaches a
 * recording print sink. All tests share one form through instance(), so whatever is drawn before
 * the form is shown is still there when shownPreview fetches it again. Closing the shown form
 * deletes it, and the next instance() begins empty. Each test therefore closes its form at the
 * end, or its drawing would carry over into the next test.
 */
#include <gtest/gtest.h>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include "DrawingSurface.h"
#include "PreviewPane.h"
#include "frmPrintPreview.h"
#include "function_keys.h"
#include "print_primitives.h"
#include "print_sink.h"
#include <QPushButton>

namespace {

// Gathers the text operations of all pages in drawing order. Other operations, such as boxes, are
// skipped, so a test can compare wording without knowing what else was drawn.
QStringList textsOn(const basekit::DrawingSurface& surface) {
  QStringList texts;
  for (const basekit::PrintPage& page : surface.pages())
    for (const basekit::PrintOp& op : page.ops)
      if (const auto* text = std::get_if<basekit::TextOp>(&op)) texts << text->text;
  return texts;
}

// Shows the shared preview and waits until its page has the keyboard.
frmPrintPreview* shownPreview() {
  frmPrintPreview* preview = frmPrintPreview::instance();
  preview->Show();
  // Key events need an active window and a focused pane, so both are arranged before a test types
  // anything.
  EXPECT_TRUE(QTest::qWaitForWindowActive(preview));
  preview->pane()->setFocus();
  return preview;
}

// The form is deleted through a posted event, not inside the key press, so the deferred deletes
// are flushed before the guard is read. After this call the caller's pointer dangles and must not
// be used.
void closeWithEscape(frmPrintPreview* preview) {
  QPointer<frmPrintPreview> guard(preview);
  QTest::keyClick(preview->pane(), Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(guard.isNull());
}

TEST(PrintPreview, LoadsWithItsDesignLook) {
  frmPrintPreview* preview = frmPrintPreview::instance();
  EXPECT_EQ(frmPrintPreview::instance(), preview);
  // One pixel at 96 dpi is 1440 / 96 = 15 twips, so 10035 / 15 = 669 and 7950 / 15 = 530.
  EXPECT_EQ(preview->size(), QSize(669, 530));  // 10035 x 7950 twips at 96 dpi
  EXPECT_EQ(preview->lbl(0)->text(), " Print Preview");
  EXPECT_TRUE(preview->lbl(0)->isHidden());
  const basekit::DrawingSurface& surface = preview->surface();
  EXPECT_EQ(surface.ForeColor(), 0x00C00000u);
  EXPECT_EQ(surface.FontName(), "Courier New");
  EXPECT_DOUBLE_EQ(surface.FontSize(), 8.25);
  EXPECT_EQ(surface.ScaleMode(), 4);
  EXPECT_FALSE(surface.isPrinter());
  preview->close();
}

TEST(PrintPreview, EscapeClosesItAndTheNextPreviewStartsEmpty) {
  frmPrintPreview* preview = frmPrintPreview::instance();
  preview->surface().Print("Voucher 12");
  preview = shownPreview();
  // The text was drawn before the form was shown, so showing must not clear it.
  ASSERT_EQ(textsOn(preview->surface()), QStringList{"Voucher 12"});
  closeWithEscape(preview);
  frmPrintPreview* next = frmPrintPreview::instance();
  EXPECT_TRUE(textsOn(next->surface()).isEmpty());
  next->close();
}

TEST(PrintPreview, FunctionKeysGoToTheMenuBarHook) {
  std::vector<std::pair<int, int>> keys;
  basekit::setFunctionKeyHandler([&](int code, int shift) { keys.emplace_back(code, shift); });
  frmPrintPreview* preview = shownPreview();
  QTest::keyClick(preview->pane(), Qt::Key_F2);
  QTest::keyClick(preview->pane(), Qt::Key_F10, Qt::ControlModifier);
  QTest::keyClick(preview->pane(), Qt::Key_A);
  // The handler holds a reference to the local vector, so it is removed before the test ends; a
  // later function key would otherwise write to a dead object.
  basekit::setFunctionKeyHandler({});
  // The codes are Windows virtual keys: 113 is F2 and 121 is F10, with shift value 2 for Ctrl. The
  // letter A is missing because only function keys are passed on.
  EXPECT_EQ(keys, (std::vector<std::pair<int, int>>{{113, 0}, {121, 2}}));
  closeWithEscape(preview);
}

// The collection sheet's and the vouchers' preview zooms as the grid prints' does: + and - step,
// 0 fits the width again, and its buttons say so; Esc still closes it.
TEST(PrintPreview, ZoomsByItsKeysAndButtons) {
  basekit::PrintText(frmPrintPreview::instance()->surface(), QStringLiteral("Collection Sheet"), 2, 2,
                     QStringLiteral("Calibri"), 9, false, false, false, 0, 0, 0);
  frmPrintPreview* preview = shownPreview();
  basekit::PreviewPane* pane = preview->pane();
  // The scale is read after showing, when the page has been fitted to the width; the 0 key must
  // bring back this same value.
  const double fitted = pane->pixelsPerMm();
  QTest::keyClick(pane, Qt::Key_Plus);
  EXPECT_GT(pane->pixelsPerMm(), fitted);
  QTest::keyClick(pane, Qt::Key_0);
  EXPECT_DOUBLE_EQ(pane->pixelsPerMm(), fitted);
  QStringList captions;
  for (const QPushButton* button : preview->findChildren<QPushButton*>()) captions << button->text();
  // The ampersands mark the Alt shortcuts and are part of what text() returns.
  for (const char* caption : {"Zoom &In", "Zoom &Out", "Fit &Width", "&Print", "&Close"})
    EXPECT_TRUE(captions.contains(QString::fromLatin1(caption))) << caption;
  closeWithEscape(preview);
}

TEST(PrintPreview, DrawingAfterItWasShownReplacesTheEarlierDrawing) {
  frmPrintPreview* preview = frmPrintPreview::instance();
  preview->surface().Print("first voucher");
  preview = shownPreview();
  preview->surface().setCurrentY(2);
  preview->surface().Print("second voucher");
  preview->surface().Print("same voucher, next line");
  // Only the first drawing after the show clears the old page; the second Print adds to the new
  // one.
  EXPECT_EQ(textsOn(preview->surface()), (QStringList{"second voucher", "same voucher, next line"}));
  closeWithEscape(preview);
}

TEST(PrintPreview, AFullPageVoucherFitsTheShownPageWidth) {
  frmPrintPreview* preview = frmPrintPreview::instance();
  basekit::DrawingSurface& surface = preview->surface();
  surface.setScaleMode(6);
  surface.setForeColor(0);
  surface.setDrawWidth(2);
  surface.setFillStyle(1);
  surface.Box(7, 27, 190, 85);  // the voucher frame reaches x = 197 mm
  preview = shownPreview();
  basekit::PreviewPane* pane = preview->pane();
  // The checks below read pixels from a grab of the page as shown, since the stored operations
  // cannot tell whether the frame's right edge is cut off.
  const QImage shown = pane->pageView()->grab().toImage();
  const QRect page = pane->pageRect(0);
  EXPECT_LE(page.right(), pane->viewport()->width());
  const double scale = pane->pixelsPerMm();
  // Drawing coordinates start at the printable area, so the offset is added before scaling to
  // pixels. The frame's right edge is 7 + 190 = 197 mm.
  const int frameRight = page.left() + qRound((197 + basekit::DrawingSurface::PrintableOffsetMm) * scale);
  // A height of 27 + 40 = 67 mm lies between the frame's top at 27 and its bottom at 112, so the
  // row scanned crosses only the side line.
  const int middle = page.top() + qRound((27 + 40 + basekit::DrawingSurface::PrintableOffsetMm) * scale);
  ASSERT_LT(frameRight + 2, shown.width());
  bool dark = false;
  // Five columns are scanned because rounding can put the line a pixel or two off the computed
  // place.
  for (int x = frameRight - 2; x <= frameRight + 2; ++x) dark = dark || qGray(shown.pixel(x, middle)) < 128;
  EXPECT_TRUE(dark) << "no frame line at x = 197 mm";
  EXPECT_GT(qGray(shown.pixel(frameRight - 20, middle)), 200);  // inside the frame is blank
  closeWithEscape(preview);
}

TEST(PrintPreview, ShownFittedToThePaperItsPrintSendsThePageToThePrinterTheUserChooses) {
  basekit::ScopedRecordingSink sink;
  frmPrintPreview* preview = frmPrintPreview::instance();
  basekit::DrawingSurface& surface = preview->surface();
  surface.setJobTitle("Collection Print");
  surface.setScaleMode(6);
  surface.Box(1, 8, 204, 4);  // 4 mm past the printable area of A4
  surface.setCurrentX(2);
  surface.setCurrentY(9);
  surface.Print("No.");
  preview = shownPreview();
  // Showing alone must send nothing to the printer.
  EXPECT_TRUE(sink->documents().empty());
  // This is a copy, so it can still be compared after printing. The box ends at 1 + 204 = 205 mm,
  // and the small margin in the check allows for rounding in the fit.
  const auto shownBox = std::get<basekit::RectOp>(surface.pages()[0].ops[0]);
  EXPECT_LE(shownBox.rect.right(), 205 + 1e-9);
  QTest::mouseClick(preview->printButton(), Qt::LeftButton);
  ASSERT_EQ(sink->printed().size(), 1u);
  const basekit::PrintDocument printed = sink->printed()[0];
  EXPECT_TRUE(printed.askForPrinter);
  EXPECT_EQ(printed.jobTitle, "Collection Print");
  EXPECT_EQ(printed.pages.size(), 1u);
  // The printed box equals the shown one, so the print uses the page as fitted for the screen.
  EXPECT_EQ(std::get<basekit::RectOp>(printed.pages[0].ops[0]).rect, shownBox.rect);
  QPointer<frmPrintPreview> guard(preview);
  QTest::mouseClick(preview->closeButton(), Qt::LeftButton);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(guard.isNull());
}

}  // namespace
