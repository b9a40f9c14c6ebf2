#include "grid_print_layout.h"

#include <algorithm>
#include <functional>
#include <vector>
#include <QHash>
#include "PrintableGrid.h"
#include "print_paper.h"
#include "text_metrics.h"

namespace basekit {
namespace {

constexpr double MarginMm = 10;
constexpr double MmPerTwip = 25.4 / 1440;
constexpr double CellPaddingMm = 0.8;
constexpr double RuleWidthMm = 0.2;
constexpr double HeadingGapMm = 2;
constexpr double HeadingSlotGapMm = 3;
constexpr int FooterHeightTwips = 255;

struct ShownColumn {
  int col;
  double left;
  double width;
};

QFont headingFont(bool bold) {
  QFont font("Arial");
  font.setPointSizeF(10);
  font.setBold(bold);
  return font;
}

// The font with its size in points (a screen font may be given in pixels).
QFont inPoints(QFont font) {
  if (font.pointSizeF() <= 0) font.setPointSizeF(font.pixelSize() > 0 ? font.pixelSize() * 72.0 / 96.0 : 8.25);
  return font;
}

QFont sized(QFont font, double factor) {
  font.setPointSizeF(font.pointSizeF() * factor);
  return font;
}

double widthOf(const QFont& font, const QString& text) { return TextMetrics::current().widthMm(font, text); }
double heightOf(const QFont& font) { return TextMetrics::current().heightMm(font); }

TextOp plainText(QPointF topLeft, const QString& text, const QFont& font) {
  TextOp op;
  op.topLeft = topLeft;
  op.text = text;
  op.font = font;
  return op;
}

// The layout rule of every grid print: each shown column as wide as its screen width or as its
// widest text, whichever is more, so no cell is cut; the table on a portrait page when it fits,
// else on a landscape one, scaled down evenly (fonts and rows with it) when wider than that.
class GridPageBuilder {
public:
  GridPageBuilder(const PrintableGrid& grid, const HeadingBlock& firstPage, const HeadingBlock& laterPages)
      : grid_(grid), firstPage_(firstPage), laterPages_(laterPages.empty() ? firstPage : laterPages) {
    for (int col = 0; col < grid.printColumnCount(); ++col) {
      const int twips = grid.printColumnWidthTwips(col);
      if (twips > 0) columns_.push_back({col, 0, twips * MmPerTwip});
    }
    widenToTheirTexts();
    double total = 0;
    for (const ShownColumn& column : columns_) total += column.width;
    document_.paper = printPaper();
    const QSizeF portrait = QPageSize(document_.paper).size(QPageSize::Millimeter);
    landscape_ = total > portrait.width() - 2 * MarginMm;
    document_.orientation = landscape_ ? QPageLayout::Landscape : QPageLayout::Portrait;
    pageSize_ = document_.paperSizeMm();
    const double usable = pageSize_.width() - 2 * MarginMm;
    scale_ = total > usable ? usable / total : 1.0;
    double left = MarginMm;
    for (ShownColumn& column : columns_) {
      column.left = left;
      column.width *= scale_;
      left += column.width;
    }
    tableWidth_ = total * scale_;
  }

  PrintDocument build(const QString& jobTitle) {
    document_.jobTitle = jobTitle;
    startPage();
    bool rowOnPage = false;
    for (int row = grid_.printFixedRows(); row < grid_.printRowCount(); ++row) {
      if (grid_.printRowHeightTwips(row) <= 0) continue;
      const auto cellAt = [&](int col) { return grid_.printCell(row, col); };
      const double height = rowHeight(grid_.printRowHeightTwips(row), cellAt);
      if (rowOnPage && y_ + height > bottom()) startPage();
      drawCells(cellAt, height, grid_.printRowMerged(row));
      rowOnPage = true;
    }
    if (grid_.printHasFooter()) {
      const auto cellAt = [&](int col) { return grid_.printFooterCell(col); };
      const double height = rowHeight(FooterHeightTwips, cellAt);
      if (rowOnPage && y_ + height > bottom()) startPage();
      rule(y_);
      drawCells(cellAt, height, false);
    }
    return std::move(document_);
  }

private:
  using CellAt = std::function<PrintCell(int)>;

  // Columns narrower than a text they print grow to hold it; a merged run of equal texts grows
  // its last column when the run is narrower than the text.
  void widenToTheirTexts() {
    const auto measureRow = [&](const CellAt& cellAt, bool merged) {
      for (std::size_t i = 0; i < columns_.size(); ++i) {
        const PrintCell cell = cellAt(columns_[i].col);
        if (cell.text.isEmpty()) continue;
        std::size_t last = i;
        while (merged && last + 1 < columns_.size() && cellAt(columns_[last + 1].col).text == cell.text) ++last;
        const double needed = widthOf(inPoints(cell.font), cell.text) + 2 * CellPaddingMm;
        double run = 0;
        for (std::size_t k = i; k <= last; ++k) run += columns_[k].width;
        if (needed > run) columns_[last].width += needed - run;
        i = last;
      }
    };
    for (int row = 0; row < grid_.printRowCount(); ++row)
      if (grid_.printRowHeightTwips(row) > 0)
        measureRow([&](int col) { return grid_.printCell(row, col); }, grid_.printRowMerged(row));
    if (grid_.printHasFooter()) measureRow([&](int col) { return grid_.printFooterCell(col); }, false);
  }

  // The row's own height scaled with the table, or its tallest text's when that is more.
  double rowHeight(int twips, const CellAt& cellAt) {
    double height = twips * MmPerTwip * scale_;
    for (const ShownColumn& column : columns_) {
      const PrintCell cell = cellAt(column.col);
      if (!cell.text.isEmpty()) height = std::max(height, textHeight(scaledFont(cell.font)));
    }
    return height;
  }

  double textHeight(const QFont& font) {
    const QString key = font.key();
    auto found = heights_.find(key);
    if (found == heights_.end()) found = heights_.insert(key, heightOf(font));
    return *found;
  }

  double bottom() const { return pageSize_.height() - MarginMm - heightOf(pageNumberFont()) - 1; }
  static QFont pageNumberFont() {
    QFont font("Arial");
    font.setPointSizeF(8);
    return font;
  }
  PrintPage& page() { return document_.pages.back(); }

  void startPage() {
    document_.pages.emplace_back();
    const int number = static_cast<int>(document_.pages.size());
    const QString pageText = QString("Page %1").arg(number);
    const QFont numberFont = pageNumberFont();
    page().ops.push_back(plainText({(pageSize_.width() - widthOf(numberFont, pageText)) / 2,
                                    pageSize_.height() - MarginMm - heightOf(numberFont)},
                                   pageText, numberFont));
    y_ = MarginMm;
    drawHeadings(number == 1 ? firstPage_ : laterPages_);
    bool fixedRowShown = false;
    for (int row = 0; row < std::min(grid_.printFixedRows(), grid_.printRowCount()); ++row) {
      if (grid_.printRowHeightTwips(row) <= 0) continue;
      const auto cellAt = [&](int col) { return grid_.printCell(row, col); };
      drawCells(cellAt, rowHeight(grid_.printRowHeightTwips(row), cellAt), grid_.printRowMerged(row));
      fixedRowShown = true;
    }
    if (fixedRowShown) rule(y_);
  }

  // Each line's texts on one line: left, right and centred; a line whose texts would run into
  // each other or off the page prints in a smaller font.
  void drawHeadings(const HeadingBlock& block) {
    if (block.empty()) return;
    const double lineHeight = heightOf(headingFont(false));
    const double usable = pageSize_.width() - 2 * MarginMm;
    bool boldDone = false;
    for (const auto& [line, texts] : block) {
      const bool hasText = std::any_of(texts.begin(), texts.end(), [](const QString& t) { return !t.trimmed().isEmpty(); });
      QFont font = headingFont(hasText && !boldDone);
      boldDone = boldDone || hasText;
      const double sides = std::max(widthOf(font, texts[0]), widthOf(font, texts[1]));
      const double needed = texts[2].isEmpty() ? widthOf(font, texts[0]) + widthOf(font, texts[1]) + HeadingSlotGapMm
                                                : widthOf(font, texts[2]) + 2 * (sides + HeadingSlotGapMm);
      if (needed > usable) font = sized(font, usable / needed * 0.99);
      const double top = y_ + (line - 1) * lineHeight;
      for (int slot = 0; slot < 3; ++slot) {
        const QString& text = texts[slot];
        if (text.isEmpty()) continue;
        const double width = widthOf(font, text);
        const double x = slot == 0 ? MarginMm : slot == 1 ? MarginMm + usable - width : MarginMm + (usable - width) / 2;
        page().ops.push_back(plainText({x, top}, text, font));
      }
    }
    y_ += block.rbegin()->first * lineHeight + HeadingGapMm;
  }

  QFont scaledFont(const QFont& font) const { return sized(inPoints(font), scale_); }

  void rule(double y) {
    page().ops.push_back(LineOp{{MarginMm, y}, {MarginMm + tableWidth_, y}, Qt::black, RuleWidthMm});
  }

  void drawCells(const CellAt& cellAt, double height, bool merged) {
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      const PrintCell cell = cellAt(columns_[i].col);
      double width = columns_[i].width;
      // Neighbours with the same text print as one cell in a merged row.
      while (merged && !cell.text.isEmpty() && i + 1 < columns_.size() &&
             cellAt(columns_[i + 1].col).text == cell.text) {
        width += columns_[++i].width;
      }
      drawCell(cell, QRectF(columns_[i].left + columns_[i].width - width, y_, width, height));
    }
    y_ += height;
  }

  void drawCell(const PrintCell& cell, const QRectF& rect) {
    if (cell.backColor.isValid()) page().ops.push_back(RectOp{rect, std::nullopt, 0, cell.backColor});
    if (!cell.text.isEmpty()) {
      const double padding = CellPaddingMm * scale_;
      QFont font = scaledFont(cell.font);
      // A font measured a hair wider at the smaller size still fits its cell.
      narrowToFit(font, cell.text, rect.width() - 2 * padding, 0.5);
      const double width = widthOf(font, cell.text);
      const double height = heightOf(font);
      double x = rect.left() + padding;
      if (cell.alignment & Qt::AlignRight)
        x = rect.right() - padding - width;
      else if (cell.alignment & Qt::AlignHCenter)
        x = rect.left() + (rect.width() - width) / 2;
      double y = rect.top() + (rect.height() - height) / 2;
      if (cell.alignment & Qt::AlignTop)
        y = rect.top();
      else if (cell.alignment & Qt::AlignBottom)
        y = rect.bottom() - height;
      page().ops.push_back(TextOp{{x, y}, cell.text, font, cell.foreColor, std::nullopt, rect});
    }
    const auto side = [&](int mask, QPointF from, QPointF to) {
      if (cell.borderSides & mask) page().ops.push_back(LineOp{from, to, Qt::black, RuleWidthMm});
    };
    side(1, rect.topLeft(), rect.bottomLeft());
    side(2, rect.topLeft(), rect.topRight());
    side(4, rect.bottomLeft(), rect.bottomRight());
    side(8, rect.topRight(), rect.bottomRight());
  }

  const PrintableGrid& grid_;
  const HeadingBlock& firstPage_;
  const HeadingBlock& laterPages_;
  std::vector<ShownColumn> columns_;
  bool landscape_ = false;
  double scale_ = 1;
  double tableWidth_ = 0;
  QSizeF pageSize_;
  double y_ = 0;
  QHash<QString, double> heights_;
  PrintDocument document_;
};

}  // namespace

PrintDocument layoutGridPrint(const PrintableGrid& grid, const HeadingBlock& firstPage,
                              const HeadingBlock& laterPages, const QString& jobTitle) {
  return GridPageBuilder(grid, firstPage, laterPages).build(jobTitle);
}

}  // namespace basekit
