#pragma once
// Storage of a grid: rows of cell texts with their styles and locks, column settings and the
// footer line. Row 0 is the heading row, shown in the view's header; model row r-1 is grid
// row r. While batching (the grid is hidden) changes are not announced; one reset follows.
// While appends are held (a list shown as it is read), rows added at the end stay unknown to
// the view until announceAppended tells it of them all at once.
// A row keeps its texts in one block (taken from the grid's arena when the row is laid) and its
// height, locks, merge and styles only where it has them, so a report of millions of rows takes
// little beyond its text. The rows lie in slots of a few
// hundred bytes: a list growing to millions never moves them all at once (a long still of its
// window, and twice their memory for the moment).
#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>
#include <QAbstractTableModel>
#include <QColor>
#include <QString>

#include "row_texts.h"
#include "text_arena.h"

namespace vorn {

struct CellStyle {
  int align = 0;  // 0: the column's alignment
  bool bold = false;
  bool italic = false;
  bool underline = false;
  std::optional<quint32> foreColor;
  std::optional<quint32> backColor;
  int borderSides = 0;
  QString fontName;
  double fontSize = 0;

  bool operator==(const CellStyle&) const = default;
};

constexpr int DefaultRowHeightTwips = 255;

// A row's cells that have something of their own, by column, in order: a row has few, so a
// sorted vector (one block) rather than a tree (a block a cell). A reference it hands out holds
// until the next cell is added.
template <typename T>
class CellMap {
public:
  const T* find(int col) const {
    const auto it = lowerBound(col);
    return it != cells_.end() && it->first == col ? &it->second : nullptr;
  }
  T& operator[](int col) {
    auto it = lowerBound(col);
    if (it == cells_.end() || it->first != col) it = cells_.emplace(it, col, T());
    return it->second;
  }
  void eraseFrom(int col) { cells_.erase(lowerBound(col), cells_.end()); }
  void clear() { cells_ = {}; }
  // Drops the cells `keep` turns down, shrinking the block to the cells left.
  template <typename Keep>
  void keepIf(Keep keep) {
    std::erase_if(cells_, [&keep](std::pair<int, T>& cell) { return !keep(cell.second); });
    cells_.shrink_to_fit();
  }

private:
  using Cells = std::vector<std::pair<int, T>>;
  static bool before(const std::pair<int, T>& cell, int col) { return cell.first < col; }
  typename Cells::const_iterator lowerBound(int col) const { return std::lower_bound(cells_.begin(), cells_.end(), col, before); }
  typename Cells::iterator lowerBound(int col) { return std::lower_bound(cells_.begin(), cells_.end(), col, before); }
  Cells cells_;
};

// A cell's own look (by its place in the grid's list of looks, 0 for none) and lock.
struct CellExtras {
  std::uint32_t look = 0;
  bool locked = false;
};

// What a row has beyond its texts: a height, a lock or a merge other than the default, and the
// cells with a look or a lock of their own. Most rows of a report have none, and hold nothing.
struct RowExtras {
  CellMap<CellExtras> cells;
  int heightTwips = DefaultRowHeightTwips;
  bool locked = false;
  bool merged = false;
};

// The distinct looks the cells of a grid have, each kept once: a report gives thousands of cells
// the same few looks, and a cell holds its look's number.
class CellLooks {
public:
  // The look's number, from 1; the look is added when new.
  std::uint32_t numberOf(const CellStyle& look);
  const CellStyle& look(std::uint32_t number) const { return looks_[number - 1]; }
  void clear();

private:
  std::vector<CellStyle> looks_;
  std::vector<std::pair<std::size_t, std::uint32_t>> byHash_;  // sorted by hash
};

struct GridColumn {
  int widthTwips = 0;
  int cellAlign = 1;
  int fixedAlign = 1;
  int footerAlign = 1;
  bool locked = false;
  bool fitsText = false;  // widens for its texts whatever their alignment
  bool givesWay = false;  // narrows so that the others show within the view
};

// Qt alignment of the system's codes 0-8: left/centre/right by code / 3, top/centre/bottom by
// code % 3.
Qt::Alignment alignmentOf(int code);

class GridModel : public QAbstractTableModel {
  Q_OBJECT

public:
  explicit GridModel(QObject* parent = nullptr);

  int gridRows() const { return int(rows_.size()); }
  int gridCols() const { return int(columns_.size()); }
  void setGridRows(int count);
  void setGridCols(int count);
  int fixedRows() const { return fixedRows_; }
  void setFixedRows(int count) { fixedRows_ = qMax(1, count); }

  // A row's texts, its height and its locks and merge; a row without extras has the defaults.
  const RowTexts& rowTexts(int r) const { return rows_[r]; }
  int rowHeightTwips(int r) const;
  void setRowHeightTwips(int r, int twips);
  bool rowLocked(int r) const;
  void setRowLocked(int r, bool locked);
  bool rowMerged(int r) const;
  void setRowMerged(int r, bool merged);
  // The rows from `from` on with a height other than the default or a merge, in order.
  std::vector<int> rowsSizedOrMergedFrom(int from) const;
  GridColumn& column(int c) { return columns_[c]; }
  const GridColumn& column(int c) const { return columns_[c]; }

  QString text(int r, int c) const { return rows_[r].cell(c); }
  void setText(int r, int c, const QString& text);
  // A cell's own style, or null when it keeps the column's looks.
  const CellStyle* style(int r, int c) const;
  // Gives the cell the look `change` makes of its own (a default one when it has none).
  void changeStyle(int r, int c, const std::function<void(CellStyle&)>& change);
  bool cellLocked(int r, int c) const;
  void setCellLocked(int r, int c, bool locked);
  // Drops the row's styles and cell locks.
  void clearExtras(int r);
  void insertRow(int before, const QList<QStringView>& pieces);
  void removeGridRow(int r);
  void cellsChanged(int r);  // styles or texts of row r changed
  void clearAll();

  QString footerText(int c) const;
  void setFooterText(int c, const QString& text);
  bool hasFooter() const;
  CellStyle& footerStyle(int c) { return footerStyles_[c]; }
  const std::map<int, CellStyle>& footerStyles() const { return footerStyles_; }

  bool batching() const { return batching_; }
  void setBatching(bool on);
  void holdAppends(bool on);  // off announces the rows held
  void announceAppended();
  // Grid rows the view knows of (the heading row among them); a row past them is not shown yet.
  int announcedRows() const { return batching_ ? 0 : holding_ ? announced_ : gridRows(); }
  bool isAnnounced(int r) const { return r < announcedRows(); }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
  void reshaped();  // rows or columns changed wholesale: the view re-applies sizes

private:
  // Counts off a row that no longer holds a block of the arena: the arena goes with the last.
  void leftArena();
  void resizeRows(std::size_t count);
  // The extras of row r: null when it has none; made when it has none (a reference that holds
  // until another row's are made).
  const RowExtras* extrasOf(int r) const;
  RowExtras& ownExtras(int r);
  // Moves the extras of the rows from `from` on by `by` rows (a row inserted or removed before them).
  void shiftExtras(int from, int by);

  TextArena arena_;       // the texts of rows laid by insertRow, until every such row is gone
  std::size_t arenaRows_ = 0;
  // A row is its texts alone (8 bytes beside them); the few rows with a height, a lock, a merge or
  // a style keep those apart, by row number in order.
  std::deque<RowTexts> rows_;
  std::vector<std::pair<int, RowExtras>> extras_;
  CellLooks looks_;
  std::vector<GridColumn> columns_;
  std::map<int, QString> footerTexts_;
  std::map<int, CellStyle> footerStyles_;
  int fixedRows_ = 1;
  bool batching_ = false;
  bool holding_ = false;
  int announced_ = 0;  // while holding
};

}  // namespace vorn
