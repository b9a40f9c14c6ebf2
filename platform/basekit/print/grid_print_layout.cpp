#include "grid_print_layout.h"

#include <algorithm>
#include <functional>
#include <map>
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
// Key columns repeated on each part of a split table take at most this share of the page.
constexpr double MostKeyShare = 0.5;
// A text set smaller is not quite proportionally narrower (hinting): the scale leaves this much
// room, and the columns are measured again at the size they print.
constexpr double ScaleRoom = 1.02;

struct ShownColumn {
  int col;
  double left;
  double width;
};

// The columns one page across holds: the key columns, then its share of the others.
struct Band {
  std::vector<ShownColumn> columns;
  double width = 0;
};

// Rows of one page down, the same on every part across; the footer closes the last.
struct RowChunk {
  std::vector<int> rows;
  bool footer = false;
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
// else on a landscape one; wider than that, the columns as wide as their texts alone, then
// scaled down evenly (fonts and rows with it), but never below MinPrintPoints: a table still
// wider is split across pages, each part repeating the grid's key columns, the parts of one page
// down printed one after another.
class GridPageBuilder {
public:
  GridPageBuilder(const PrintableGrid& grid, const HeadingBlock& firstPage, const HeadingBlock& laterPages)
      : grid_(grid), firstPage_(firstPage), laterPages_(laterPages.empty() ? firstPage : laterPages) {
    measureColumns();
    double total = 0;
    for (const ShownColumn& column : columns_) total += column.width;
    document_.paper = printPaper();
    const QSizeF portrait = QPageSize(document_.paper).size(QPageSize::Millimeter);
    const bool landscape = total > portrait.width() - 2 * MarginMm;
    document_.orientation = landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    pageSize_ = document_.paperSizeMm();
    const double usable = pageSize_.width() - 2 * MarginMm;
    if (total > usable) {
      // Wider than the page: the screen's room beside the texts goes first, then the size.
      tight_ = true;
      measureColumns();
      total = 0;
      for (const ShownColumn& column : columns_) total += column.width;
      if (total > usable) {
        const double floor = std::min(1.0, MinPrintPoints / std::max(1.0, smallestPoints_));
        scale_ = std::max(usable / (total * ScaleRoom), floor);
        measureColumns();
      }
    }
    splitIntoBands(usable);
  }

  PrintDocument build(const QString& jobTitle) {
    document_.jobTitle = jobTitle;
    const std::vector<RowChunk> chunks = paginate();
    for (std::size_t down = 0; down < chunks.size(); ++down) {
      for (std::size_t across = 0; across < bands_.size(); ++across) {
        const Band& band = bands_[across];
        startPage(down, across, band);
        for (int row : chunks[down].rows) {
          const auto cellAt = [&](int col) { return grid_.printCell(row, col); };
          drawCells(band, cellAt, heights_.at(row), grid_.printRowMerged(row));
        }
        if (chunks[down].footer) {
          rule(band, y_);
          drawCells(band, [&](int col) { return grid_.printFooterCell(col); }, footerHeight_, false);
        }
      }
    }
    return std::move(document_);
  }

private:
  using CellAt = std::function<PrintCell(int)>;

  // The shown columns at the scale: each as wide as its screen width (tight: as its padding),
  // and columns narrower than a text they print, at the size it prints, grow to hold it; a merged
  // run of equal texts grows its last column when the run is narrower than the text. Notes the
  // smallest font printed.
  void measureColumns() {
    columns_.clear();
    for (int col = 0; col < grid_.printColumnCount(); ++col) {
      const int twips = grid_.printColumnWidthTwips(col);
      if (twips > 0) columns_.push_back({col, 0, tight_ ? 2 * CellPaddingMm * scale_ : twips * MmPerTwip * scale_});
    }
    const auto measureRow = [&](const CellAt& cellAt, bool merged) {
      for (std::size_t i = 0; i < columns_.size(); ++i) {
        const PrintCell cell = cellAt(columns_[i].col);
        if (cell.text.isEmpty()) continue;
        std::size_t last = i;
        while (merged && last + 1 < columns_.size() && cellAt(columns_[last + 1].col).text == cell.text) ++last;
        const QFont font = inPoints(cell.font);
        smallestPoints_ = std::min(smallestPoints_, font.pointSizeF());
        const double needed = widthOf(sized(font, scale_), cell.text) + 2 * CellPaddingMm * scale_;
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

  // One band when the table fits across; else bands of about even width, each led by the key
  // columns (when they leave room for the rest).
  void splitIntoBands(double usable) {
    double total = 0;
    for (const ShownColumn& column : columns_) total += column.width;
    if (total <= usable + 1e-9) {
      bands_.push_back({columns_, total});
    } else {
      std::vector<ShownColumn> keys;
      std::vector<ShownColumn> rest;
      double keyWidth = 0;
      for (const ShownColumn& column : columns_) {
        if (column.col < grid_.printKeyColumns()) {
          keys.push_back(column);
          keyWidth += column.width;
        } else {
          rest.push_back(column);
        }
      }
      if (keyWidth > usable * MostKeyShare) {
        rest = columns_;
        keys.clear();
        keyWidth = 0;
      }
      const double room = usable - keyWidth;
      double restWidth = 0;
      for (const ShownColumn& column : rest) restWidth += column.width;
      // As many bands as a greedy fill needs, then the columns spread evenly over them.
      int count = 1;
      for (double filled = 0; const ShownColumn& column : rest) {
        if (filled > 0 && filled + column.width > room) {
          ++count;
          filled = 0;
        }
        filled += column.width;
      }
      const double target = restWidth / count;
      Band band{keys, keyWidth};
      double filled = 0;
      for (const ShownColumn& column : rest) {
        const bool pastRoom = filled + column.width > room;
        const bool pastShare = filled + column.width / 2 > target && static_cast<int>(bands_.size()) + 1 < count;
        if (filled > 0 && (pastRoom || pastShare)) {
          bands_.push_back(band);
          band = Band{keys, keyWidth};
          filled = 0;
        }
        band.columns.push_back(column);
        band.width += column.width;
        filled += column.width;
      }
      bands_.push_back(band);
    }
    for (Band& b : bands_) {
      double left = MarginMm;
      for (ShownColumn& column : b.columns) {
        column.left = left;
        left += column.width;
      }
    }
  }

  // The rows of each page down: every row's height once (over all the columns, so the parts of
  // a page across line up), then as many as fit under that page's heading and fixed rows.
  std::vector<RowChunk> paginate() {
    heights_.assign(static_cast<std::size_t>(std::max(0, grid_.printRowCount())), 0.0);
    double fixedHeight = 0;
    for (int row = 0; row < std::min(grid_.printFixedRows(), grid_.printRowCount()); ++row) {
      if (grid_.printRowHeightTwips(row) <= 0) continue;
      heights_[row] = rowHeight(grid_.printRowHeightTwips(row), [&](int col) { return grid_.printCell(row, col); });
      fixedHeight += heights_[row];
    }
    const auto topOfRows = [&](std::size_t down) { return MarginMm + headingHeight(headingFor(down)) + fixedHeight; };
    std::vector<RowChunk> chunks(1);
    double y = topOfRows(0);
    const auto place = [&](double height, const std::function<void(RowChunk&)>& add) {
      const bool any = !chunks.back().rows.empty() || chunks.back().footer;
      if (any && y + height > bottom()) {
        chunks.emplace_back();
        y = topOfRows(chunks.size() - 1);
      }
      add(chunks.back());
      y += height;
    };
    for (int row = grid_.printFixedRows(); row < grid_.printRowCount(); ++row) {
      if (grid_.printRowHeightTwips(row) <= 0) continue;
      heights_[row] = rowHeight(grid_.printRowHeightTwips(row), [&](int col) { return grid_.printCell(row, col); });
      place(heights_[row], [row](RowChunk& chunk) { chunk.rows.push_back(row); });
    }
    if (grid_.printHasFooter()) {
      footerHeight_ = rowHeight(FooterHeightTwips, [&](int col) { return grid_.printFooterCell(col); });
      place(footerHeight_, [](RowChunk& chunk) { chunk.footer = true; });
    }
    return chunks;
  }

  const HeadingBlock& headingFor(std::size_t down) const { return down == 0 ? firstPage_ : laterPages_; }

  static double headingHeight(const HeadingBlock& block) {
    return block.empty() ? 0 : block.rbegin()->first * heightOf(headingFont(false)) + HeadingGapMm;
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
    auto found = textHeights_.find(key);
    if (found == textHeights_.end()) found = textHeights_.insert(key, heightOf(font));
    return *found;
  }

  double bottom() const { return pageSize_.height() - MarginMm - heightOf(pageNumberFont()) - 1; }
  static QFont pageNumberFont() {
    QFont font("Arial");
    font.setPointSizeF(8);
    return font;
  }
  PrintPage& page() { return document_.pages.back(); }

  void startPage(std::size_t down, std::size_t across, const Band& band) {
    document_.pages.emplace_back();
    const QString pageText = bands_.size() == 1 ? QString("Page %1").arg(down + 1)
                                                : QString("Page %1, part %2 of %3").arg(down + 1).arg(across + 1).arg(bands_.size());
    const QFont numberFont = pageNumberFont();
    page().ops.push_back(plainText({(pageSize_.width() - widthOf(numberFont, pageText)) / 2,
                                    pageSize_.height() - MarginMm - heightOf(numberFont)},
                                   pageText, numberFont));
    y_ = MarginMm;
    drawHeadings(headingFor(down));
    bool fixedRowShown = false;
    for (int row = 0; row < std::min(grid_.printFixedRows(), grid_.printRowCount()); ++row) {
      if (grid_.printRowHeightTwips(row) <= 0) continue;
      drawCells(band, [&](int col) { return grid_.printCell(row, col); }, heights_.at(row), grid_.printRowMerged(row));
      fixedRowShown = true;
    }
    if (fixedRowShown) rule(band, y_);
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
    y_ += headingHeight(block);
  }

  QFont scaledFont(const QFont& font) const { return sized(inPoints(font), scale_); }

  void rule(const Band& band, double y) {
    page().ops.push_back(LineOp{{MarginMm, y}, {MarginMm + band.width, y}, Qt::black, RuleWidthMm});
  }

  void drawCells(const Band& band, const CellAt& cellAt, double height, bool merged) {
    const std::vector<ShownColumn>& columns = band.columns;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const PrintCell cell = cellAt(columns[i].col);
      double width = columns[i].width;
      // Neighbours with the same text print as one cell in a merged row.
      while (merged && !cell.text.isEmpty() && i + 1 < columns.size() && cellAt(columns[i + 1].col).text == cell.text) {
        width += columns[++i].width;
      }
      drawCell(cell, QRectF(columns[i].left + columns[i].width - width, y_, width, height));
    }
    y_ += height;
  }

  // Text prints black and plain: the screen's colours (blue, red) and its link underline are
  // cues for the screen; on an office's monochrome printer colour fades to grey, and blue
  // underlined text reads as a link. Bold and italic stay.
  void drawCell(const PrintCell& cell, const QRectF& rect) {
    if (cell.backColor.isValid()) page().ops.push_back(RectOp{rect, std::nullopt, 0, cell.backColor});
    if (!cell.text.isEmpty()) {
      const double padding = CellPaddingMm * scale_;
      QFont font = scaledFont(cell.font);
      font.setUnderline(false);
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
      page().ops.push_back(TextOp{{x, y}, cell.text, font, Qt::black, std::nullopt, rect});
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
  std::vector<Band> bands_;
  double smallestPoints_ = 1e9;
  bool tight_ = false;  // columns as wide as their texts, the screen's room left out
  double scale_ = 1;
  QSizeF pageSize_;
  double y_ = 0;
  std::vector<double> heights_;  // by row, once paginated
  double footerHeight_ = 0;
  QHash<QString, double> textHeights_;
  PrintDocument document_;
};

}  // namespace

PrintDocument layoutGridPrint(const PrintableGrid& grid, const HeadingBlock& firstPage,
                              const HeadingBlock& laterPages, const QString& jobTitle) {
  return GridPageBuilder(grid, firstPage, laterPages).build(jobTitle);
}

}  // namespace basekit
