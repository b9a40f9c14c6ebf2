#include "grid_print_layout.h"

#include <algorithm>
#include <functional>
#include <vector>
#include "PrintableGrid.h"
#include "text_metrics.h"

namespace basekit {
namespace {

constexpr double MarginMm = 10;
constexpr double PortraitWidthMm = 190;
constexpr double LandscapeWidthMm = 277;
constexpr double MmPerTwip = 25.4 / 1440;
constexpr double CellPaddingMm = 0.8;
constexpr double MinFontPoints = 6;
constexpr double RuleWidthMm = 0.2;
constexpr double HeadingGapMm = 2;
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

double widthOf(const QFont& font, const QString& text) { return TextMetrics::current().widthMm(font, text); }
double heightOf(const QFont& font) { return TextMetrics::current().heightMm(font); }

TextOp plainText(QPointF topLeft, const QString& text, const QFont& font) {
  TextOp op;
  op.topLeft = topLeft;
  op.text = text;
  op.font = font;
  return op;
}

class GridPageBuilder {
public:
  GridPageBuilder(const PrintableGrid& grid, const HeadingBlock& firstPage, const HeadingBlock& laterPages)
      : grid_(grid), firstPage_(firstPage), laterPages_(laterPages.empty() ? firstPage : laterPages) {
    double total = 0;
    for (int col = 0; col < grid.printColumnCount(); ++col) {
      const int twips = grid.printColumnWidthTwips(col);
      if (twips <= 0) continue;
      columns_.push_back({col, total, twips * MmPerTwip});
      total += twips * MmPerTwip;
    }
    landscape_ = total > PortraitWidthMm;
    scale_ = total > LandscapeWidthMm ? LandscapeWidthMm / total : 1.0;
    for (ShownColumn& column : columns_) {
      column.left = MarginMm + column.left * scale_;
      column.width *= scale_;
    }
    tableWidth_ = total * scale_;
    document_.orientation = landscape_ ? QPageLayout::Landscape : QPageLayout::Portrait;
    pageSize_ = document_.paperSizeMm();
  }

  PrintDocument build(const QString& jobTitle) {
    document_.jobTitle = jobTitle;
    startPage();
    bool rowOnPage = false;
    for (int row = grid_.printFixedRows(); row < grid_.printRowCount(); ++row) {
      const double height = rowHeight(row);
      if (height <= 0) continue;
      if (rowOnPage && y_ + height > bottom()) startPage();
      drawCells([&](int col) { return grid_.printCell(row, col); }, height, grid_.printRowMerged(row));
      rowOnPage = true;
    }
    if (grid_.printHasFooter()) {
      const double height = FooterHeightTwips * MmPerTwip * scale_;
      if (rowOnPage && y_ + height > bottom()) startPage();
      rule(y_);
      drawCells([&](int col) { return grid_.printFooterCell(col); }, height, false);
    }
    return std::move(document_);
  }

private:
  double rowHeight(int row) const { return grid_.printRowHeightTwips(row) * MmPerTwip * scale_; }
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
      const double height = rowHeight(row);
      if (height <= 0) continue;
      drawCells([&](int col) { return grid_.printCell(row, col); }, height, grid_.printRowMerged(row));
      fixedRowShown = true;
    }
    if (fixedRowShown) rule(y_);
  }

  void drawHeadings(const HeadingBlock& block) {
    if (block.empty()) return;
    const double lineHeight = heightOf(headingFont(false));
    const double usable = pageSize_.width() - 2 * MarginMm;
    bool boldDone = false;
    for (const auto& [line, texts] : block) {
      const bool hasText = std::any_of(texts.begin(), texts.end(), [](const QString& t) { return !t.trimmed().isEmpty(); });
      const QFont font = headingFont(hasText && !boldDone);
      boldDone = boldDone || hasText;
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

  QFont scaledFont(QFont font) const {
    double points = font.pointSizeF();
    if (points <= 0) points = font.pixelSize() > 0 ? font.pixelSize() * 72.0 / 96.0 : 8.25;
    if (scale_ < 1) points = std::min(points, std::max(MinFontPoints, points * scale_));
    font.setPointSizeF(points);
    return font;
  }

  void rule(double y) {
    page().ops.push_back(LineOp{{MarginMm, y}, {MarginMm + tableWidth_, y}, Qt::black, RuleWidthMm});
  }

  void drawCells(const std::function<PrintCell(int)>& cellAt, double height, bool merged) {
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
      const QFont font = scaledFont(cell.font);
      const double width = widthOf(font, cell.text);
      const double height = heightOf(font);
      double x = rect.left() + CellPaddingMm;
      if (cell.alignment & Qt::AlignRight)
        x = rect.right() - CellPaddingMm - width;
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
  PrintDocument document_;
};

}  // namespace

PrintDocument layoutGridPrint(const PrintableGrid& grid, const HeadingBlock& firstPage,
                              const HeadingBlock& laterPages, const QString& jobTitle) {
  return GridPageBuilder(grid, firstPage, laterPages).build(jobTitle);
}

}  // namespace basekit
