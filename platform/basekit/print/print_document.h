#pragma once
// A printed document as recorded drawing: pages of operations in millimetres from the paper's
// top-left corner, replayed the same way on a printer, a PDF file or the screen.
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>

class QPainter;
class QPagedPaintDevice;

namespace basekit {

// A QFont that moves without throwing. QFont has no move constructor, so a list of operations
// holding plain QFonts was copied whole each time it grew (a fair part of drawing a long report).
// Its copy only counts one more user of the font's shared data.
class PrintFont : public QFont {
public:
  PrintFont() = default;
  PrintFont(const QFont& font) : QFont(font) {}  // a QFont stands wherever a PrintFont is asked for
  PrintFont(const PrintFont&) = default;
  PrintFont(PrintFont&& other) noexcept : QFont(other) {}
  PrintFont& operator=(const PrintFont&) = default;
  PrintFont& operator=(PrintFont&& other) noexcept {
    QFont::operator=(std::move(other));
    return *this;
  }
  ~PrintFont() = default;
};

struct TextOp {
  QPointF topLeft;  // mm
  QString text;
  PrintFont font;   // point size as printed; stretch widens the characters
  QColor color = Qt::black;
  std::optional<QColor> background;  // opaque text paints its box first
  std::optional<QRectF> clip;        // mm; nothing of the text shows outside it
};

struct LineOp {
  QPointF from;  // mm
  QPointF to;
  QColor color = Qt::black;
  double width = 0.25;  // mm
};

struct RectOp {
  QRectF rect;  // mm
  std::optional<QColor> outline;
  double width = 0.25;  // mm
  std::optional<QColor> fill;
};

struct PictureOp {
  QRectF rect;  // mm; the picture is stretched over it
  QImage image;
};

using PrintOp = std::variant<TextOp, LineOp, RectOp, PictureOp>;
static_assert(std::is_nothrow_move_constructible_v<PrintOp>, "a page's operations move when its list grows");

struct PrintPage {
  std::vector<PrintOp> ops;
};

enum class PrintDestination { Printer, Preview };

struct PrintDocument {
  QString jobTitle;
  PrintDestination destination = PrintDestination::Printer;
  QPageSize::PageSizeId paper = QPageSize::A4;
  QPageLayout::Orientation orientation = QPageLayout::Portrait;
  bool monochrome = false;
  bool askForPrinter = false;  // the user chooses the printer first (Print in a preview)
  std::vector<PrintPage> pages;

  QSizeF paperSizeMm() const;  // as oriented
  bool isEmpty() const;        // no page holds anything
};

// Draws one page; pxPerMm maps millimetres onto the painter's device.
void paintPage(QPainter& painter, const PrintPage& page, double pxPerMm);
// Draws every page on a paged device set up for the document; false when it cannot be painted.
bool paintDocument(QPagedPaintDevice& device, const PrintDocument& document, double pxPerMm);
// Writes the document as a PDF file; false when the file cannot be written.
bool writePdf(const PrintDocument& document, const QString& path);

}  // namespace basekit
