/*
 * Records drawing calls as page operations in millimetres and turns them into a print document.
 * Coordinates are converted by the scale mode in force at the call, and every operation passes
 * addOp(), which shifts it by the printable offset and stores it on the last page. The current
 * position is kept unshifted and carries over from call to call. On a printer surface EndDoc()
 * shrinks the pages to the paper, copies them, clears the surface and submits the copy.
 */
#include "DrawingSurface.h"

#include "color_value.h"
#include "print_sink.h"
#include "text_metrics.h"

namespace basekit {
namespace {

constexpr double MmPerTwip = 25.4 / 1440.0;

// Where everything of a page prints: its texts as measured, lines, boxes and pictures.
QRectF extentOf(const PrintPage& page) {
  QRectF extent;
  const auto add = [&](const QRectF& rect) { extent = extent.isNull() ? rect : extent.united(rect); };
  for (const PrintOp& op : page.ops) {
    if (const auto* text = std::get_if<TextOp>(&op)) {
      // Measured from the font as it prints; a clip can only make the box smaller.
      QRectF box(text->topLeft, QSizeF(printedWidthMm(text->font, text->text), TextMetrics::current().heightMm(text->font)));
      add(text->clip ? box.intersected(*text->clip) : box);
    } else if (const auto* line = std::get_if<LineOp>(&op)) {
      // The stroke lies centred on its path, so half its width sticks out on each side.
      // Normalising allows for lines drawn leftwards or upwards.
      const double half = line->width / 2;
      add(QRectF(line->from, line->to).normalized().adjusted(-half, -half, half, half));
    } else if (const auto* rect = std::get_if<RectOp>(&op)) {
      const double half = rect->outline ? rect->width / 2 : 0;
      add(rect->rect.adjusted(-half, -half, half, half));
    } else if (const auto* picture = std::get_if<PictureOp>(&op)) {
      add(picture->rect);
    }
  }
  return extent;
}

// Every position's distance from the corner times the factor; sizes and fonts alike.
void scaleAbout(PrintOp& op, QPointF corner, double factor) {
  // With the corner at 5, a point at 25 and a factor of 0.5 the result is 5 + 20 * 0.5 = 15; the
  // corner itself stays put.
  const auto point = [&](QPointF p) { return corner + (p - corner) * factor; };
  const auto rect = [&](QRectF r) { return QRectF(point(r.topLeft()), r.size() * factor); };
  if (auto* text = std::get_if<TextOp>(&op)) {
    text->topLeft = point(text->topLeft);
    text->font.setPointSizeF(text->font.pointSizeF() * factor);
    if (text->clip) text->clip = rect(*text->clip);
  } else if (auto* line = std::get_if<LineOp>(&op)) {
    line->from = point(line->from);
    line->to = point(line->to);
    line->width *= factor;
  } else if (auto* box = std::get_if<RectOp>(&op)) {
    box->rect = rect(box->rect);
    box->width *= factor;
  } else if (auto* picture = std::get_if<PictureOp>(&op)) {
    picture->rect = rect(picture->rect);
  }
}

QPointF shiftedPoint(QPointF point, double offset) { return point + QPointF(offset, offset); }
QRectF shiftedRect(QRectF rect, double offset) { return rect.translated(offset, offset); }

// Moves positions and clips together; sizes, widths and fonts stay as they are.
void shift(PrintOp& op, double offset) {
  if (auto* text = std::get_if<TextOp>(&op)) {
    text->topLeft = shiftedPoint(text->topLeft, offset);
    if (text->clip) text->clip = shiftedRect(*text->clip, offset);
  } else if (auto* line = std::get_if<LineOp>(&op)) {
    line->from = shiftedPoint(line->from, offset);
    line->to = shiftedPoint(line->to, offset);
  } else if (auto* rect = std::get_if<RectOp>(&op)) {
    rect->rect = shiftedRect(rect->rect, offset);
  } else if (auto* picture = std::get_if<PictureOp>(&op)) {
    picture->rect = shiftedRect(picture->rect, offset);
  }
}

}  // namespace

// The shared constructor takes no parent, so it is set afterwards. A surface made this way is a
// preview, not a printer.
DrawingSurface::DrawingSurface(QObject* parent) : DrawingSurface(false, QString()) { setParent(parent); }

DrawingSurface::DrawingSurface(bool printer, QString jobTitle)
    : printer_(printer), jobTitle_(std::move(jobTitle)), font_("Arial"), pages_(1) {
  font_.setPointSizeF(10);
}

std::unique_ptr<DrawingSurface> DrawingSurface::forPrinter(const QString& jobTitle) {
  return std::unique_ptr<DrawingSurface>(new DrawingSurface(true, jobTitle));
}

// Other numbers, 0 and 2 among them, are ignored and the earlier mode stays.
void DrawingSurface::setScaleMode(int mode) {
  if (mode == 1 || (mode >= 3 && mode <= 7)) scaleMode_ = mode;
}

void DrawingSurface::setFontSize(double points) {
  if (points > 0) font_.setPointSizeF(points);
}

// Millimetres per unit across. Mode 1 falls to the default, twips; in mode 5 an x of 2 is 50.8 mm.
// Mode 4 is the one whose units differ by direction, 120 twips across and 240 down, so heights
// must go through unitY().
double DrawingSurface::unitX() const {
  switch (scaleMode_) {
    case 3: return 25.4 / 96.0;
    case 4: return 120 * MmPerTwip;
    case 5: return 25.4;
    case 6: return 1.0;
    case 7: return 10.0;
    default: return MmPerTwip;
  }
}

double DrawingSurface::unitY() const { return scaleMode_ == 4 ? 240 * MmPerTwip : unitX(); }

// The draw width counts in 1/96 inch; zero or less is drawn as 1, about 0.26 mm.
double DrawingSurface::lineWidthMm() const { return std::max(1, drawWidth_) * 25.4 / 96.0; }

double DrawingSurface::TextWidth(const QString& text) const {
  return TextMetrics::current().widthMm(font_, text) / unitX();
}

// The height of one line of the font, whatever the text holds.
double DrawingSurface::TextHeight(const QString&) const {
  return TextMetrics::current().heightMm(font_) / unitY();
}

// While a clear is pending the old pages stay until the next drawing wipes them here, once. The
// current position is left alone.
void DrawingSurface::beginDrawing() {
  if (!clearPending_) return;
  clearPending_ = false;
  pages_.assign(1, PrintPage{});
}

void DrawingSurface::addOp(PrintOp op) {
  // Must come before the push, or the pending clear would wipe the new operation as well.
  beginDrawing();
  shift(op, PrintableOffsetMm);
  pages_.back().ops.push_back(std::move(op));
  emit changed();
}

void DrawingSurface::Print(const QString& text) {
  if (!text.isEmpty()) {
    TextOp op;
    op.topLeft = currentMm_;
    op.text = text;
    op.font = font_;
    op.color = colorFromValue(foreColor_);
    if (!fontTransparent_) op.background = colorFromValue(backColor_);
    addOp(std::move(op));
  } else {
    // An empty text records nothing, but still starts the drawing and moves down a line.
    beginDrawing();
  }
  // Back to the left edge and down by the height of the font in force now.
  currentMm_ = QPointF(0, currentMm_.y() + TextMetrics::current().heightMm(font_));
}

// dx and dy are distances from the start, not an end point: in twips, x = 1440 and dx = 1440 run
// from 25.4 to 50.8 mm. The position moves to the end.
void DrawingSurface::Line(double x, double y, double dx, double dy, std::optional<quint32> color) {
  const QPointF from(x * unitX(), y * unitY());
  const QPointF to((x + dx) * unitX(), (y + dy) * unitY());
  addOp(LineOp{from, to, colorFromValue(color.value_or(foreColor_)), lineWidthMm()});
  currentMm_ = to;
}

void DrawingSurface::Box(double x, double y, double width, double height, std::optional<quint32> color) {
  RectOp op;
  // A negative width or height still gives a proper rectangle, while the position below goes to
  // the corner as asked for.
  op.rect = QRectF(QPointF(x * unitX(), y * unitY()), QPointF((x + width) * unitX(), (y + height) * unitY()))
                .normalized();
  op.outline = colorFromValue(color.value_or(foreColor_));
  op.width = lineWidthMm();
  // With any other style the fill stays unset and the outline alone is recorded.
  if (fillStyle_ == 0) op.fill = colorFromValue(fillColor_);
  addOp(std::move(op));
  currentMm_ = QPointF((x + width) * unitX(), (y + height) * unitY());
}

// Leaves the current position where it was, unlike Line() and Box().
void DrawingSurface::PaintPicture(const QImage& picture, double x, double y, double width, double height) {
  if (picture.isNull()) return;
  addOp(PictureOp{QRectF(x * unitX(), y * unitY(), width * unitX(), height * unitY()), picture});
}

void DrawingSurface::NewPage() {
  beginDrawing();
  // Pages of one report hold much alike: room for as many operations as the last one took
  // spares growing the list again on every page.
  const size_t lastPageOps = pages_.back().ops.size();
  // The count is taken before this, while back() is still the finished page.
  pages_.emplace_back().ops.reserve(lastPageOps);
  currentMm_ = QPointF();
  emit changed();
}

// Finds how far the content of all pages reaches right and down, then scales every page by one
// factor, so that they keep the same proportions to each other.
void DrawingSurface::fitToPaper() {
  const QRectF area = printableAreaMm(paperSizeMm());
  // Starting at the paper's own edges keeps the divisors at least the area's size, so content that
  // fits gives a factor of 1 and is never enlarged.
  double right = area.right();
  double bottom = area.bottom();
  for (const PrintPage& page : pages_) {
    const QRectF extent = extentOf(page);
    if (extent.isNull()) continue;
    right = std::max(right, extent.right());
    bottom = std::max(bottom, extent.bottom());
  }
  // The tighter direction decides: an area from 10 to 200 with content reaching 390 gives 190 /
  // 380 = 0.5.
  const double factor = std::min(area.width() / (right - area.left()), area.height() / (bottom - area.top()));
  if (factor >= 1) return;
  for (PrintPage& page : pages_)
    for (PrintOp& op : page.ops) scaleAbout(op, area.topLeft(), factor);
  emit changed();
}

void DrawingSurface::EndDoc() {
  if (!printer_) return;
  fitToPaper();
  // Copied after fitting and before clear(), which empties the pages. The surface is thus ready
  // for a new job before the sink gets this one.
  const PrintDocument finished = document();
  clear();
  if (!finished.isEmpty()) PrintSink::current().submit(finished);
}

void DrawingSurface::clear() {
  clearPending_ = false;
  pages_.assign(1, PrintPage{});
  currentMm_ = QPointF();
  emit changed();
}

// Orientation 2 swaps the sides on a printer surface, A4 from 210 x 297 to 297 x 210; a preview
// stays upright.
QSizeF DrawingSurface::paperSizeMm() const {
  const QSizeF upright = QPageSize(printPaper()).size(QPageSize::Millimeter);
  return printer_ && orientation_ == 2 ? upright.transposed() : upright;
}

PrintDocument DrawingSurface::document() const {
  PrintDocument document;
  document.jobTitle = jobTitle_;
  document.destination = printer_ ? PrintDestination::Printer : PrintDestination::Preview;
  document.paper = printPaper();
  // A preview ignores the surface's orientation and colour mode and keeps the document's defaults.
  if (printer_) {
    document.orientation = orientation_ == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
    document.monochrome = colorMode_ == 1;
  }
  document.pages = pages_;
  return document;
}

}  // namespace basekit
