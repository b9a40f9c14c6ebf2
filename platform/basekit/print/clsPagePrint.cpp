#include "clsPagePrint.h"

#include <algorithm>
#include <QPageSize>
#include "DrawingSurface.h"
#include "print_paper.h"
#include "clsUtility.h"
#include "text_metrics.h"

namespace {

constexpr double PicaPitchMm = 25.4 / 10;
constexpr double LinePitchMm = 25.4 / 6;
constexpr double PicaPoints = 10;
constexpr double MinNarrowing = 0.6;
constexpr int ModeElite = 1;
constexpr int ModeEmphasized = 8;
constexpr int ModeDoubleWidth = 32;
constexpr int StyleBold = 2;
constexpr int StyleUnderline = 4;
constexpr int StyleItalic = 8;
const QString FixedPitchFont = "Courier New";

double widthOf(const QFont& font, const QString& text) { return basekit::printedWidthMm(font, text); }

// The longest start of the text that fits the width.
QString fitted(const QFont& font, const QString& text, double width) {
  int length = text.size();
  while (length > 0 && widthOf(font, text.left(length)) > width + 1e-6) --length;
  return text.left(length);
}

}  // namespace

clsPagePrint::clsPagePrint() = default;
clsPagePrint::~clsPagePrint() = default;

void clsPagePrint::PutText(int Lead, const QString& Text, int Width, int Mode, int Style, int Align, int, int,
                           const QString& Font) {
  line_.push_back(Field{Lead, Text, Width, Mode, Style, Align, Font});
}

basekit::DrawingSurface& clsPagePrint::output() {
  if (surface_) return *surface_;
  if (previewMode_ == 1 && previewTarget_) {
    surface_ = previewTarget_;
    surface_->setJobTitle(docTitle_);
  } else {
    printer_ = basekit::DrawingSurface::forPrinter(docTitle_);
    printer_->setPaperSize(9);
    printer_->setOrientation(1);
    surface_ = printer_.get();
  }
  return *surface_;
}

double clsPagePrint::columnPitch() const {
  // The page plus the widest lead must fit the printable width of the paper.
  return std::min(PicaPitchMm, printableSize().width() / std::max(1, pageWidth_ + 4));
}

QSizeF clsPagePrint::printableSize() {
  return basekit::printableAreaMm(QPageSize(basekit::printPaper()).size(QPageSize::Millimeter)).size();
}

void clsPagePrint::NewLine() {
  basekit::DrawingSurface& surface = output();
  // A page ends after PrintLines lines, or earlier when the next line would leave the paper.
  const bool pageFull = printLines_ > 0 && linesOnPage_ >= printLines_;
  if (linesOnPage_ > 0 && (pageFull || (linesOnPage_ + 1) * LinePitchMm > printableSize().height())) {
    surface.NewPage();
    linesOnPage_ = 0;
  }
  const double pitch = columnPitch();
  const double top = linesOnPage_ * LinePitchMm;
  int column = line_.empty() ? 0 : std::max(0, line_.front().lead);
  for (const Field& field : line_) {
    drawField(surface, field, column * pitch, top, pitch);
    column += std::max(0, field.width);
  }
  line_.clear();
  ++linesOnPage_;
}

void clsPagePrint::drawField(basekit::DrawingSurface& surface, const Field& field, double left, double top,
                             double pitch) const {
  if (field.text.isEmpty() || field.width <= 0) return;
  QString family = FixedPitchFont;
  if (previewMode_ == 1) {
    if (!fontName_.isEmpty() && !clsUtility::IsLatinText(field.text))
      family = fontName_;
    else if (!field.font.isEmpty())
      family = field.font;
  }
  QFont font(family);
  // The characters narrow with the columns when the page is narrower than the line.
  const double points = (field.mode & ModeElite ? PicaPoints * 10 / 12 : PicaPoints) * pitch / PicaPitchMm;
  font.setPointSizeF(points);
  font.setBold((field.mode & ModeEmphasized) || (field.style & StyleBold));
  font.setItalic(field.style & StyleItalic);
  if (field.mode & ModeDoubleWidth) font.setStretch(200);

  const double fieldWidth = field.width * pitch;
  QString shown = field.text;
  if (widthOf(font, shown) > fieldWidth + 1e-6) {
    // A text too long for its field: the blanks that only pad it go first, then its characters
    // narrow down to MinNarrowing, and only then is its end cut.
    shown = shown.trimmed();
    basekit::narrowToFit(font, shown, fieldWidth, points * MinNarrowing);
    shown = fitted(font, shown, fieldWidth);
  }
  const double shownWidth = widthOf(font, shown);
  double x = left;
  if (field.align == 1)
    x = left + fieldWidth - shownWidth;
  else if (field.align == 2)
    x = left + (fieldWidth - shownWidth) / 2;

  basekit::TextOp text;
  text.topLeft = QPointF(x, top);
  text.text = shown;
  text.font = font;
  text.clip = QRectF(left, top, fieldWidth, LinePitchMm);
  surface.addOp(std::move(text));
  if (field.style & StyleUnderline) {
    // Drawn as a rule so blanks are underlined too.
    const double y = top + basekit::TextMetrics::current().heightMm(font) * 0.9;
    surface.addOp(basekit::LineOp{QPointF(x, y), QPointF(x + shownWidth, y), Qt::black, 0.2});
  }
}

void clsPagePrint::EndDoc(int) {
  if (!line_.empty()) NewLine();
  if (!surface_) return;
  surface_->EndDoc();
  surface_ = nullptr;
  printer_.reset();
  linesOnPage_ = 0;
}
