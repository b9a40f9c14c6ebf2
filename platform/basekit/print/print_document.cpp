#include "print_document.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace basekit {
namespace {

// Fonts are given in points of the paper; the painter may draw the page at any scale.
QFont fontAtScale(const QFont& font, const QPainter& painter, double pxPerMm) {
  QFont scaled = font;
  const double deviceDpi = painter.device() ? painter.device()->logicalDpiY() : 96.0;
  const double points = font.pointSizeF() > 0 ? font.pointSizeF() : 10.0;
  scaled.setPointSizeF(points * pxPerMm * 25.4 / deviceDpi);
  return scaled;
}

QRectF scaledRect(const QRectF& mm, double pxPerMm) {
  return {mm.x() * pxPerMm, mm.y() * pxPerMm, mm.width() * pxPerMm, mm.height() * pxPerMm};
}

// The resolution the layouts measure texts at (text_metrics).
constexpr double MeasurePxPerMm = 1200 / 25.4;

// A text is drawn as it was measured: in its font at the measuring resolution, the painter
// scaled to the page's. Drawn in its font at a screen's size instead, hinting widened it (a name
// at 150 dpi ran past its cell and was cut; a serial ran into the name beside it).
void paintText(QPainter& painter, const TextOp& op, double pxPerMm) {
  painter.save();
  if (op.clip) painter.setClipRect(scaledRect(*op.clip, pxPerMm));
  painter.translate(op.topLeft * pxPerMm);
  const double shrink = pxPerMm / MeasurePxPerMm;
  painter.scale(shrink, shrink);
  const QFont font = fontAtScale(op.font, painter, MeasurePxPerMm);
  painter.setFont(font);
  const QFontMetricsF metrics(font, painter.device());
  if (op.background)
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(metrics.horizontalAdvance(op.text), metrics.height())),
                     *op.background);
  painter.setPen(op.color);
  painter.drawText(QPointF(0, metrics.ascent()), op.text);
  painter.restore();
}

void paintOp(QPainter& painter, const PrintOp& op, double pxPerMm) {
  if (const auto* text = std::get_if<TextOp>(&op)) {
    paintText(painter, *text, pxPerMm);
  } else if (const auto* line = std::get_if<LineOp>(&op)) {
    painter.setPen(QPen(line->color, line->width * pxPerMm, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(line->from * pxPerMm, line->to * pxPerMm);
  } else if (const auto* rect = std::get_if<RectOp>(&op)) {
    const QRectF r = scaledRect(rect->rect, pxPerMm);
    if (rect->fill) painter.fillRect(r, *rect->fill);
    if (rect->outline) {
      painter.setPen(QPen(*rect->outline, rect->width * pxPerMm, Qt::SolidLine, Qt::SquareCap,
                          Qt::MiterJoin));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(r);
    }
  } else if (const auto* picture = std::get_if<PictureOp>(&op)) {
    if (!picture->image.isNull()) painter.drawImage(scaledRect(picture->rect, pxPerMm), picture->image);
  }
}

}  // namespace

QSizeF PrintDocument::paperSizeMm() const {
  const QSizeF size = QPageSize(paper).size(QPageSize::Millimeter);
  return orientation == QPageLayout::Landscape ? size.transposed() : size;
}

bool PrintDocument::isEmpty() const {
  for (const PrintPage& page : pages)
    if (!page.ops.empty()) return false;
  return true;
}

void paintPage(QPainter& painter, const PrintPage& page, double pxPerMm) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  for (const PrintOp& op : page.ops) paintOp(painter, op, pxPerMm);
  painter.restore();
}

bool paintDocument(QPagedPaintDevice& device, const PrintDocument& document, double pxPerMm) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  for (std::size_t i = 0; i < document.pages.size(); ++i) {
    if (i > 0 && !device.newPage()) return false;
    paintPage(painter, document.pages[i], pxPerMm);
  }
  return painter.end();
}

bool writePdf(const PrintDocument& document, const QString& path) {
  QPdfWriter writer(path);
  writer.setTitle(document.jobTitle);
  writer.setPageLayout(QPageLayout(QPageSize(document.paper), document.orientation, QMarginsF()));
  return paintDocument(writer, document, writer.resolution() / 25.4);
}

}  // namespace basekit
