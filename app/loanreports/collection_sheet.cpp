#include "collection_sheet.h"
#include <algorithm>
#include <vector>
#include "DrawingSurface.h"
#include "Money.h"
#include "Recordset.h"
#include "clsUtility.h"
#include "print_primitives.h"

namespace loanreports {
namespace {

using basekit::DrawBox;
using basekit::PrintText;

const QString SheetFont = QStringLiteral("Calibri");
constexpr quint32 ButtonFace = 0x8000000F;
constexpr int Solid = 0;
constexpr int Transparent = 1;
constexpr int LineSize = 8;

struct SheetLayout {
  double x0;
  double bandWidth;
  double lineHeight;
  int blockLines;
  double firstTop;
  double gap;
  std::vector<double> columnLines;
  int titleWidth;
  int nameCaptionWidth;
};

const SheetLayout& layoutOf(SheetStyle style) {
  static const SheetLayout normal{0, 100, 4, 32, 8, 16, {9, 52, 60, 68, 76, 84, 92}, 100, 42};
  static const SheetLayout detail{
      1, 202, 4.5, 28, 10, 20, {9, 54, 72, 89, 106, 118, 130, 142, 154, 166, 178, 190}, 204, 44};
  return style == SheetStyle::Normal ? normal : detail;
}

void columnLines(basekit::DrawingSurface& target, const SheetLayout& layout, double y) {
  for (double c : layout.columnLines) target.Line(layout.x0 + c, y, 0, layout.lineHeight);
}

// Where a text of a line or band goes and in what size. The sheet's places and sizes suit
// Calibri; a font standing in for it, or a regional font, is often taller and would run over
// the line's rule. Such a text is centred in the line, and only one taller than the line itself
// is set smaller.
struct TextInLine {
  double top;
  double size;
};

TextInLine fitInLine(basekit::DrawingSurface& target, const QString& font, double size, bool bold, double lineTop,
                     double offset, double lineHeight) {
  target.setFontName(font);
  target.setFontSize(size);
  target.setFontBold(bold);
  const double height = target.TextHeight();
  if (offset + height <= lineHeight) return {lineTop + offset, size};
  if (height <= lineHeight) return {lineTop + (lineHeight - height) / 2, size};
  return {lineTop, size * lineHeight / height};
}

// A text wider than its field (a serial with its series' prefix, "B2-224", in the 8 mm "No."
// column) is set smaller, down to three fifths of its size, and only then cut, so it never runs
// over the column's rule into the name beside it. A name is cut at its end; a serial at its
// front, marked "..", so what shows is never another loan's serial ("B2-10224" is "..10224",
// not "B2-1022"). A field also holds no more characters than its length in units.
constexpr double FieldGap = 0.6;
constexpr double LeastShare = 0.6;

enum class Cut { End, Front };

struct TextInField {
  QString text;
  double size;
};

TextInField fitInField(basekit::DrawingSurface& target, const QString& font, double size, const QString& text,
                       int width, Cut cut) {
  const double room = width - FieldGap;
  target.setFontName(font);
  target.setFontSize(size);
  if (text.size() <= width && target.TextWidth(text) <= room) return {text, size};
  // Blanks padding a name to its length come off first.
  QString shown = text;
  while (shown.endsWith(u' ')) shown.chop(1);
  const double measured = target.TextWidth(shown);
  if (shown.size() <= width && measured <= room) return {shown, size};
  const double least = size * LeastShare;
  double fitted = std::max(least, size * room / measured);
  target.setFontSize(fitted);
  // Sizes do not shrink a text quite in proportion: a step or two more.
  for (int step = 0; step < 4 && target.TextWidth(shown) > room && fitted > least; ++step) {
    fitted = std::max(least, fitted * 0.97);
    target.setFontSize(fitted);
  }
  const auto fits = [&](const QString& t) { return t.size() <= width && target.TextWidth(t) <= room; };
  if (fits(shown)) return {shown, fitted};
  if (cut == Cut::End) {
    while (shown.size() > 1 && !fits(shown)) shown.chop(1);
    return {shown, fitted};
  }
  const QString mark = QStringLiteral("..");
  while (shown.size() > 1 && !fits(mark + shown)) shown.remove(0, 1);
  return {mark + shown, fitted};
}

void printHeader(basekit::DrawingSurface& target, SheetStyle style, double y, int& page) {
  const SheetLayout& layout = layoutOf(style);
  const double x = layout.x0;
  target.setFillColor(ButtonFace);
  target.setFillStyle(Solid);
  target.setDrawWidth(1);
  DrawBox(target, x, y, layout.bandWidth, layout.lineHeight);
  target.setFillStyle(Transparent);
  columnLines(target, layout, y);
  PrintText(target, QStringLiteral("Page : ") + QString::number(page), x + 1, y - 4, SheetFont, LineSize, false,
            false, false, 1, static_cast<int>(layout.bandWidth), 0);
  auto caption = [&](const char* text, double dx, int align, int width) {
    const TextInLine place = fitInLine(target, SheetFont, 9, true, y, 0.5, layout.lineHeight);
    PrintText(target, QString::fromLatin1(text), x + dx, place.top, SheetFont, place.size, true, false, false, align,
              width, 0);
  };
  caption("No.", 1, 0, 8);
  caption("Name", 10, 0, layout.nameCaptionWidth);
  if (style == SheetStyle::Detail) {
    caption("Loan Date", 54, 2, 18);
    caption("Loan Amt", 72, 1, 16);
    caption("Loan Bal", 89, 1, 16);
  }
  ++page;
}

// The loans' fields, looked up by name once for the whole sheet rather than once per line.
struct SheetFields {
  explicit SheetFields(const db::Recordset& loans)
      : serial(loans.Fields("Loan_Serial")), printName(loans.Fields("Led_PrintName")), partyId(loans.Fields("Party_Id")),
        loanDate(loans.Fields("Loan_Date")), amount(loans.Fields("Loan_Amount")),
        interest(loans.Fields("Loan_Interest")), received(loans.Fields("Loan_RcvdAmt")),
        receipts(loans.Fields("Loan_RcptAmt")) {}
  db::Field serial, printName, partyId, loanDate, amount, interest, received, receipts;
};

// The detailed line's print name: its first 22 characters and ".." when longer, and shorter
// still when it would otherwise run into the party ID at the right of the same cell.
QString nameBeside(basekit::DrawingSurface& target, const QString& name, const QString& nameFont,
                   const QString& partyId) {
  constexpr int NameChars = 22;
  constexpr double CellWidth = 43;
  constexpr double Gap = 1;
  target.setFontName(SheetFont);
  target.setFontSize(LineSize);
  target.setFontBold(false);
  const double room = CellWidth - target.TextWidth(partyId) - Gap;
  target.setFontName(nameFont);
  QString shown = name.size() > NameChars ? name.left(NameChars) + QStringLiteral("..") : name;
  for (int keep = std::min<int>(name.size(), NameChars) - 1; keep > 0 && target.TextWidth(shown) > room; --keep)
    shown = name.left(keep) + QStringLiteral("..");
  return shown;
}

void printLine(basekit::DrawingSurface& target, SheetStyle style, const SheetFields& loan, double y,
               const QString& regionalFont) {
  const SheetLayout& layout = layoutOf(style);
  const double x = layout.x0;
  DrawBox(target, x, y, layout.bandWidth, layout.lineHeight);
  columnLines(target, layout, y);
  auto text = [&](const QString& value, double dx, int align, int width, const QString& font, Cut cut = Cut::End) {
    const TextInField field =
        width > 0 ? fitInField(target, font, LineSize, value, width, cut) : TextInField{value, LineSize};
    // A text set smaller for its field stands in the middle of the line.
    target.setFontSize(field.size);
    const double offset = field.size < LineSize ? (layout.lineHeight - target.TextHeight()) / 2 : 1;
    const TextInLine place = fitInLine(target, font, field.size, false, y, offset, layout.lineHeight);
    PrintText(target, field.text, x + dx, place.top, font, place.size, false, false, false, align, width, 0);
  };
  const QString name = loan.printName.toText();
  const QString nameFont = clsUtility::IsLatinText(name) ? SheetFont : regionalFont;
  text(loan.serial.toText(), 1, 0, 8, SheetFont, Cut::Front);
  if (style == SheetStyle::Normal) {
    text(clsUtility::PadRight(name, 20, QStringLiteral(" ")), 10, 0, 42, nameFont);
    return;
  }
  const core::Money total = loan.amount.toMoney() + loan.interest.toMoney();
  const core::Money balance = total - loan.received.toMoney() - loan.receipts.toMoney();
  const QString partyId = loan.partyId.toText();
  text(nameBeside(target, name, nameFont, partyId), 10, 0, 0, nameFont);
  text(partyId, 10, 1, 43, SheetFont);
  text(clsUtility::DateToText(loan.loanDate.toInt(), 0), 54, 2, 18, SheetFont);
  text(total.toShortText(), 72, 1, 16, SheetFont);
  text(balance.toShortText(), 89, 1, 16, SheetFont);
}

}  // namespace

QString collectionSheetSort(const QString& orderWord) {
  return orderWord == QStringLiteral("Party ID") ? QStringLiteral("Party_Id")
                                                 : QStringLiteral("Area_Slno,Party_IndexPos,Loan_Date,Loan_Serial");
}

void drawCollectionSheet(basekit::DrawingSurface& target, db::Recordset& loans, SheetStyle style,
                         const QString& dateText, const QString& companyName, const QString& regionalFont) {
  const SheetLayout& layout = layoutOf(style);
  target.setPaperSize(9);
  target.setColorMode(1);
  target.setOrientation(1);
  target.setScaleMode(6);
  PrintText(target, dateText, layout.x0, 3, SheetFont, 9, false, false, false, 0, layout.titleWidth, 0);
  PrintText(target, companyName, layout.x0, 2, SheetFont, 9, true, false, false, 2, layout.titleWidth, 0);
  int page = 1;
  double y = layout.firstTop;
  printHeader(target, style, y, page);
  int lines = 0;
  int blocks = 0;
  const SheetFields loan(loans);
  while (!loans.Eof()) {
    ++lines;
    y += layout.lineHeight;
    printLine(target, style, loan, y, regionalFont);
    loans.MoveNext();
    if (lines == layout.blockLines) {
      if (++blocks == 2) {
        target.NewPage();
        y = 8;
        blocks = 0;
      } else {
        y += layout.gap;
      }
      printHeader(target, style, y, page);
      lines = 0;
    }
  }
}

}  // namespace loanreports
