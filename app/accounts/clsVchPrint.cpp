/*
 * Prints a voucher in one of two ways. Standard and Small share characterLayout, which puts fields
 * of fixed width on a clsPagePrint page and shows only the first entry's party and amount.
 * KestinVoucher draws two copies of a ruled form on a DrawingSurface, with each entry and the
 * debit and credit totals. Both take the heading and the preview surface from the object's state,
 * which must be set before the call, and both hand exceptions raised while drawing to LogError.
 */
#include "clsVchPrint.h"
#include <QImageReader>
#include <exception>
#include <memory>
#include "DrawingSurface.h"
#include "basekit_error.h"
#include "clsBranch.h"
#include "clsGenCompany.h"
#include "clsLedger.h"
#include "clsPagePrint.h"
#include "clsUtility.h"
#include "clsVoucher.h"
#include "globals.h"
#include "helpers.h"
#include "print_primitives.h"
#include "schema/clsGenSetup.h"

using core::Money;

namespace {
const QString Arial = QStringLiteral("Arial");
const QString Calibri = QStringLiteral("Calibri");
const QString ObjectName = QStringLiteral("ClsVchPrint");

// Vouchers whose first line is the party paid: payments, journals, credit notes, sales and the
// loan payment (its first line the borrower's debit).
bool paymentLike(int type) { return type == 2 || type == 3 || type == 6 || type == 10 || type == 12; }

// Types without a word of their own, among them 12, which paymentLike accepts, are titled Others.
QString titleOf(int type) {
  switch (type) {
    case 1: return QStringLiteral("Reciept");
    case 2: return QStringLiteral("Payment");
    case 3: return QStringLiteral("Journal");
    case 4: return QStringLiteral("Contra");
    case 5: return QStringLiteral("Memo");
    case 6: return QStringLiteral("Credit Note");
    case 7: return QStringLiteral("Debit Note");
    case 10: return QStringLiteral("Sales");
    case 11: return QStringLiteral("Purchase");
    default: return QStringLiteral("Others");
  }
}
}  // namespace

void clsVchPrint::Standard(clsVoucher& voucher) { characterLayout(voucher, true); }

void clsVchPrint::Small(clsVoucher& voucher) { characterLayout(voucher, false); }

void clsVchPrint::characterLayout(clsVoucher& voucher, bool standard) {
  try {
    clsPagePrint page;
    // The first entry decides party and amount, so a voucher with none is refused before anything
    // is put on the page.
    const auto first = voucher.Entries().Item(1);
    if (!first) throw basekit::Error(QStringLiteral("The voucher has no lines.."));
    const bool payment = paymentLike(voucher.VchType());
    // Only one side of the entry is read. A type 2 voucher whose first entry has a debit of 500
    // gives "Rs.500.00" and the "Payment to" wording; a type 1 voucher reads the credit instead.
    const Money amount = payment ? first->DrAmount() : first->CrAmount();
    const QString party = payment ? QStringLiteral("                 Payment to ")
                                  : QStringLiteral("  Received with thanks from ");
    // What the signature under each kind acknowledges: the money paid out, or the money taken in.
    const QString signature = payment ? QStringLiteral("Amount Paid") : QStringLiteral("Amount Received");
    page.setDocTitle(voucherHeading_ + QStringLiteral(" : ") + voucher.VchNo());
    const int width = standard ? 78 : 48;
    page.setPageLength(standard ? 72 : 36);
    page.setPrintLines(standard ? 65 : 34);
    page.setPageWidth(width);
    // Mode 0 needs both no preview surface and the graphic setting off. In the other cases mode 1
    // is set and the target may be null, as when graphic printing is on without a preview.
    if (!objPreView_ && !gGenSetup->PrintGraphic()) {
      page.setPreviewMode(0);
    } else {
      page.setPreviewMode(1);
      page.setPreviewTarget(objPreView_);
    }
    if (standard && printTamil_) page.setFontName(fontName_);
    if (!standard && gGenSetup->PrintGraphic()) page.setFontName(gGenSetup->RegionalFont());
    // Puts the fields of one printed line in order and then ends the line. The widths of a line
    // add up to the page width, as 20 + 45 + 13 = 78 or 12 + 28 + 8 = 48, so a changed width must
    // be balanced by its neighbour.
    const auto line = [&page](std::initializer_list<std::tuple<int, QString, int, int, int, int, QString>> fields) {
      for (const auto& [lead, text, w, mode, style, align, font] : fields) page.PutText(lead, text, w, mode, style, align, 0, 0, font);
      page.NewLine();
    };
    const auto blank = [&](int lead) { line({{lead, QString(), width, 0, 0, 0, Arial}}); };
    const QString amountText = QStringLiteral("Rs.") + amount.toText2();
    const QString dateText = clsUtility::DateToText(voucher.VchDate());
    const QString company = gCompany->PrintName();
    const QString address[4] = {gCompany->Add1(), gCompany->Add2(), gCompany->Add3(), gCompany->Add4()};
    const QString words = clsUtility::AmountInWords(amount, 0);
    if (standard) {
      line({{0, company, 78, 32, 2, 2, Arial}});
      if (printCompAdd_) {
        // Empty address lines are printed too, and an empty St is replaced by a blank line, so the
        // block keeps five lines whatever the company has filled in.
        for (const QString& a : address) line({{0, a, 78, 1, 2, 2, Arial}});
        if (!gCompany->St().isEmpty()) line({{0, QStringLiteral("TNGST : ") + gCompany->St(), 78, 1, 2, 2, Arial}});
        else blank(0);
      }
      blank(0);
      if (!voucherHeading_.trimmed().isEmpty()) line({{0, voucherHeading_, 78, 1, 2, 2, Arial}});
      line({{4, amountText, 20, 32, 0, 0, Arial}, {4, QStringLiteral("Date    :"), 45, 0, 2, 1, Arial},
            {4, dateText, 13, 0, 2, 1, Arial}});
      line({{4, QStringLiteral("Vch.No  :"), 65, 0, 2, 1, Arial}, {4, voucher.VchNo(), 13, 0, 2, 1, Arial}});
      blank(4);
      blank(4);
      line({{4, party, 28, 0, 0, 0, Arial}, {4, first->Ledger()->LedName(), 50, 0, 6, 0, Arial}});
      blank(4);
      line({{4, QString(78, ' '), 78, 0, 4, 0, Arial}});
      blank(4);
      line({{4, QStringLiteral("The Sum of Rupees "), 18, 0, 0, 0, Arial}, {4, words, 60, 0, 4, 0, Arial}});
      blank(4);
      line({{4, QString(78, ' '), 78, 0, 4, 0, Arial}});
      blank(4);
      line({{4, QStringLiteral("By Cash/Cheque"), 78, 0, 0, 0, Arial}});
      blank(4);
      line({{4, voucher.Narration(), 78, 8, 8, 0, Arial}});
      blank(4);
      line({{4, signature, 30, 0, 0, 0, Arial}, {4, QStringLiteral("For ") + company, 48, 0, 2, 1, Arial}});
    } else {
      line({{0, company, 48, 0, 2, 2, fontName_}});
      if (printCompAdd_) {
        for (const QString& a : address) {
          // Unlike the wide layout, an empty address line is dropped here and the rest moves up;
          // the St line below still falls back to a blank.
          if (!a.isEmpty()) line({{0, a, 48, 8, 2, 2, Arial}});
        }
        if (!gCompany->St().isEmpty()) line({{0, QStringLiteral("TNGST : ") + gCompany->St(), 48, 8, 2, 2, Arial}});
        else blank(0);
      }
      if (!voucherHeading_.trimmed().isEmpty()) line({{0, voucherHeading_, 48, 8, 2, 2, Arial}});
      line({{4, amountText, 12, 8, 2, 0, Arial}, {4, QStringLiteral("Date    :"), 28, 8, 2, 1, Arial},
            {4, dateText, 8, 8, 2, 1, Arial}});
      line({{4, QStringLiteral("Vch.No  :"), 40, 8, 2, 1, Arial}, {4, voucher.VchNo(), 8, 8, 2, 1, Arial}});
      blank(4);
      blank(4);
      line({{4, party, 18, 8, 0, 0, Arial}, {4, first->Ledger()->LedName(), 30, 8, 6, 0, Arial}});
      blank(4);
      line({{4, QString(48, ' '), 48, 8, 4, 0, Arial}});
      blank(4);
      line({{4, QStringLiteral("The Sum of Rupees "), 11, 8, 0, 0, Arial}, {4, words, 37, 8, 4, 0, Arial}});
      blank(4);
      line({{4, QString(48, ' '), 48, 0, 4, 0, Arial}});
      blank(4);
      line({{4, QStringLiteral("By Cash/Cheque"), 48, 8, 0, 0, Arial}});
      blank(4);
      line({{4, voucher.Narration(), 48, 8, 8, 0, Arial}});
      blank(4);
      line({{4, signature, 18, 0, 0, 0, Arial}, {4, QStringLiteral("For ") + company, 30, 8, 2, 1, Arial}});
    }
    page.EndDoc(1);
  } catch (const std::exception& error) {
    LogError(QString::fromUtf8(error.what()), ObjectName, standard ? QStringLiteral("Standard") : QStringLiteral("Small"),
             standard);
  }
}

void clsVchPrint::KestinVoucher(clsVoucher& voucher, bool preview) {
  // Must be 2 before the first drawCopy, which reads it to choose the copy's label.
  copies_ = 2;
  std::unique_ptr<basekit::DrawingSurface> printer;
  basekit::DrawingSurface* target = objPreView_;
  const QString jobTitle = voucherHeading_ + QStringLiteral(" : ") + voucher.VchNo();
  if (preview && target) target->setJobTitle(jobTitle);
  // A preview without a surface falls back to the printer. The printer surface is owned here,
  // while the preview surface is only borrowed, so target stays a plain pointer.
  if (!preview || !target) {
    printer = basekit::DrawingSurface::forPrinter(jobTitle);
    printer->setPaperSize(9);
    printer->setColorMode(1);
    printer->setOrientation(1);
    target = printer.get();
  }
  try {
    // Set before drawing, since the positions in drawCopy are fixed numbers in this scale.
    target->setScaleMode(6);
    const QString title = titleOf(voucher.VchType());
    // The frame is 85 high, so the copies cover 27 to 112 and 177 to 262 and do not overlap.
    // copies_ falls between the calls to switch the label.
    drawCopy(*target, voucher, 27, title);
    --copies_;
    drawCopy(*target, voucher, 177, title);
    --copies_;
  } catch (const std::exception& error) {
    LogError(QString::fromUtf8(error.what()), ObjectName, QStringLiteral("KestinVoucher"), true);
  }
  // Standing outside the try, this also closes the printer job after a copy failed and was logged.
  // A preview surface gets no EndDoc here.
  if (printer) printer->EndDoc();
}

// Draws one copy with its heights measured from y0: header to 20, title to 26, column headings to
// 31, entries to 60.5, totals to 65, narration and signatures to 80, and the closing note to 85.
// Throws when the logo file exists but cannot be read; in the first copy this also prevents the
// second, as both share one try.
void clsVchPrint::drawCopy(basekit::DrawingSurface& target, clsVoucher& voucher, double y0, const QString& title) {
  Money debit;
  Money credit;
  target.setForeColor(0);
  target.setFillStyle(1);
  target.setDrawWidth(2);
  target.Box(7, y0, 190, 85, 0);
  target.setFillStyle(0);
  target.setFillColor(0);
  target.setDrawWidth(1);
  const QString logoPath = gGenSetup->CompanyLogo();
  if (!logoPath.isEmpty() && clsUtility::FileExists(logoPath)) {
    QImageReader reader(logoPath);
    const QImage logo = reader.read();
    if (logo.isNull()) throw basekit::Error(QStringLiteral("Invalid picture: ") + reader.errorString());
    PrintPicture(target, logo, 8, y0 + 1, 50, 14, 6);
  }
  QStringList address;
  for (const QString& a : {gBranch->BranchAddress1(), gBranch->BranchAddress2(), gBranch->BranchAddress3(),
                           gBranch->BranchAddress4(), gBranch->BranchAddress5()})
    address << AppendComma(a);
  PrintText(target, address.join(' '), 9, y0 + 15, Calibri, 8, false, false, false, 0, 0, 0);
  target.Line(100, y0, 0, 20, 0);
  target.Line(130, y0, 0, 20, 0);
  target.Line(60, y0 + 9, 40, 0, 0);
  PrintText(target, QStringLiteral("Vch No : ") + voucher.VchNo(), 61, y0 + 3, Calibri, 8, false, false, false, 1, 38, 0);
  // The first call sees 2 and prints Branch Copy, the second sees 1 and prints Customer Copy.
  PrintText(target, copies_ == 2 ? QStringLiteral("Branch Copy") : QStringLiteral("Customer Copy"), 131, y0 + 3,
            Calibri, 10, true, false, false, 2, 66, 0);
  target.Line(130, y0 + 9, 67, 0, 0);
  target.Line(130, y0 + 14, 67, 0, 0);
  PrintText(target, QStringLiteral("Date  : ") + clsUtility::DateToText(voucher.VchDate()), 130, y0 + 15, Calibri, 8,
            true, false, false, 2, 66, 0);
  target.setFillStyle(0);
  target.setFillColor(0);
  target.setDrawWidth(1);
  DrawBox(target, 7, y0 + 21, 190, 5);
  // The title is white because the fill colour set for the box is 0, black; the fore colour is set
  // to 0 again before the next rule.
  PrintText(target, title, 7, y0 + 21, Calibri, 10, true, false, false, 2, 190, 0xFFFFFF);
  target.setForeColor(0);
  target.setDrawWidth(1);
  target.Line(7, y0 + 26, 190, 0, 0);
  PrintText(target, QStringLiteral("Type"), 8, y0 + 27, Calibri, 8, false, false, false, 0, 0, 0);
  PrintText(target, QStringLiteral("Particulars"), 27, y0 + 27, Calibri, 8, false, false, false, 0, 0, 0);
  PrintText(target, QStringLiteral("Debit"), 87, y0 + 27, Calibri, 8, false, false, false, 1, 30, 0);
  PrintText(target, QStringLiteral("Credit"), 117, y0 + 27, Calibri, 8, false, false, false, 1, 30, 0);
  PrintText(target, QStringLiteral("  Remarks"), 147, y0 + 27, Calibri, 8, false, false, false, 0, 0, 0);
  target.Line(7, y0 + 31, 190, 0, 0);
  // Entries are 4 apart, so the seventh starts at y0 + 57, the last start above the totals line at
  // y0 + 60.5.
  double y = y0 + 33;
  for (const auto& entry : voucher.Entries()) {
    // An entry counts as credit when its credit amount is not zero, and otherwise as debit. Each
    // branch prints and sums the same amount, so the totals match the rows.
    if (!entry->CrAmount().isZero()) {
      PrintText(target, QStringLiteral("Cr"), 8, y, Calibri, 8, false, false, false, 0, 0, 0);
      PrintText(target, entry->CrAmount().toText2(), 117, y, Calibri, 8, false, false, false, 1, 30, 0);
      credit += entry->CrAmount();
    } else {
      PrintText(target, QStringLiteral("Dr"), 8, y, Calibri, 8, false, false, false, 0, 0, 0);
      PrintText(target, entry->DrAmount().toText2(), 87, y, Calibri, 8, false, false, false, 1, 30, 0);
      debit += entry->DrAmount();
    }
    PrintText(target, entry->Ledger()->LedName(), 27, y, Calibri, 8, false, false, false, 0, 0, 0);
    y += 4;
  }
  target.Line(7, y0 + 60.5, 190, 0, 0);
  target.Line(7, y0 + 65, 190, 0, 0);
  // The totals reuse the x positions and the width 30 of the entry columns, 117 for credit and 87
  // for debit, so they must move together.
  PrintText(target, credit.toText2(), 117, y0 + 61.5, Calibri, 8, false, false, false, 1, 30, 0);
  PrintText(target, debit.toText2(), 87, y0 + 61.5, Calibri, 8, false, false, false, 1, 30, 0);
  PrintText(target, voucher.Narration(), 8, y0 + 66, Calibri, 7, false, false, false, 0, 0, 0);
  PrintText(target, QStringLiteral("Prepared By"), 8, y0 + 75, Calibri, 8, false, false, false, 0, 0, 0);
  PrintText(target, QStringLiteral("Checked By"), 50, y0 + 75, Calibri, 8, false, false, false, 0, 0, 0);
  PrintText(target, QStringLiteral("Approved By"), 100, y0 + 75, Calibri, 8, false, false, false, 0, 0, 0);
  PrintText(target, QStringLiteral("Singnature"), 150, y0 + 75, Calibri, 8, false, false, false, 0, 0, 0);
  target.Line(7, y0 + 80, 190, 0, 0);
  PrintText(target, QStringLiteral("Cheque/DD  Subject to realisation."), 8, y0 + 81, Calibri, 8, true, false, false, 0,
            0, 0);
}

void clsVchPrint::PrintText(basekit::DrawingSurface& target, const QString& text, double x, double y,
                            const QString& fontName, double fontSize, bool bold, bool italic, bool underline,
                            int align, int len, quint32 foreColor) {
  // The basekit qualifier is needed: an unqualified call would find this member itself and recurse
  // without end. The same holds for the two wrappers below.
  basekit::PrintText(target, text, x, y, fontName, fontSize, bold, italic, underline, align, len, foreColor);
}

void clsVchPrint::DrawBox(basekit::DrawingSurface& target, double x, double y, double w, double h) {
  basekit::DrawBox(target, x, y, w, h);
}

void clsVchPrint::PrintPicture(basekit::DrawingSurface& target, const QImage& picture, double x, double y,
                               int width, int height, int scaleMode) {
  basekit::PrintPicture(target, picture, x, y, width, height, scaleMode);
}
