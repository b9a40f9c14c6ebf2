/*
 * Keeps a grid's texts, looks and sizes and tells the view of changes through Qt's model calls.
 * Grid row r is model row r - 1, so row numbers handed to Qt are one less than the grid's, and row
 * 0 goes out through headerData. extras_ is keyed by row number and has to be shifted or cut
 * whenever rows_ is; arenaRows_ has to follow each row that gives up its arena block. What the
 * view is told depends on batching_, holding_ and announced_ together.
 */
#include "grid_model.h"

#include <algorithm>
#include <QBrush>
#include <QHashFunctions>
#include <QFont>
#include <QPalette>

#include "color_value.h"
#include "wait_turn.h"

namespace vorn {
namespace {
// Rows let go between two turns of a long load: a year's millions of rows take most of a second
// to free, and a load that starts by clearing the last one's would keep its window still.
constexpr std::size_t RowsPerTurn = 20000;
}  // namespace

Qt::Alignment alignmentOf(int code) {
  // Codes out of range are pulled to the nearest end. Code 7 gives 7 / 3 = 2, right, and 7 % 3 =
  // 1, centre.
  code = qBound(0, code, 8);
  const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
  const Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
  return horizontal[code / 3] | vertical[code % 3];
}

namespace {

using ExtrasEntry = std::pair<int, RowExtras>;

// An unset colour hashes as 0, so whether it is set goes in as well, to tell it from a colour of
// value 0.
std::size_t hashOf(const CellStyle& look) {
  return qHashMulti(0, look.align, look.bold, look.italic, look.underline, look.foreColor.value_or(0),
                    bool(look.foreColor), look.backColor.value_or(0), bool(look.backColor), look.borderSides,
                    look.fontName, look.fontSize);
}

bool beforeRow(const ExtrasEntry& entry, int r) { return entry.first < r; }

}  // namespace

const RowExtras* GridModel::extrasOf(int r) const {
  if (extras_.empty() || r > extras_.back().first) return nullptr;  // a row laid at the end, as a load lays them
  const auto it = std::lower_bound(extras_.begin(), extras_.end(), r, beforeRow);
  return it != extras_.end() && it->first == r ? &it->second : nullptr;
}

RowExtras& GridModel::ownExtras(int r) {
  auto it = std::lower_bound(extras_.begin(), extras_.end(), r, beforeRow);
  if (it == extras_.end() || it->first != r) it = extras_.emplace(it, r, RowExtras());
  return it->second;
}

// All the entries met move by the same amount, so the order the binary searches need holds without
// sorting. For a shift of -1 no entry may be left at from - 1, or two would share a number.
void GridModel::shiftExtras(int from, int by) {
  for (auto it = std::lower_bound(extras_.begin(), extras_.end(), from, beforeRow); it != extras_.end(); ++it)
    it->first += by;
}

int GridModel::rowHeightTwips(int r) const {
  const RowExtras* extras = extrasOf(r);
  return extras ? extras->heightTwips : DefaultRowHeightTwips;
}

void GridModel::setRowHeightTwips(int r, int twips) {
  // A default height is not worth an entry, but a row that has one must still take it, to undo an
  // earlier height. The lock and merge setters work alike.
  if (extrasOf(r) || twips != DefaultRowHeightTwips) ownExtras(r).heightTwips = twips;
}

bool GridModel::rowLocked(int r) const {
  const RowExtras* extras = extrasOf(r);
  return extras && extras->locked;
}

void GridModel::setRowLocked(int r, bool on) {
  if (extrasOf(r) || on) ownExtras(r).locked = on;
}

bool GridModel::rowMerged(int r) const {
  const RowExtras* extras = extrasOf(r);
  return extras && extras->merged;
}

void GridModel::setRowMerged(int r, bool on) {
  if (extrasOf(r) || on) ownExtras(r).merged = on;
}

std::vector<int> GridModel::rowsSizedOrMergedFrom(int from) const {
  std::vector<int> rows;
  for (auto it = std::lower_bound(extras_.begin(), extras_.end(), from, beforeRow); it != extras_.end(); ++it)
    if (it->second.heightTwips != DefaultRowHeightTwips || it->second.merged) rows.push_back(it->first);
  return rows;
}

std::uint32_t CellLooks::numberOf(const CellStyle& look) {
  const std::size_t hash = hashOf(look);
  // Numbers start at 1, so (hash, 0) sorts before every entry of this hash. The loop compares the
  // looks themselves, since different looks may share a hash, and ends just past them: inserted
  // there, the new number, the highest yet, keeps the list sorted.
  auto it = std::lower_bound(byHash_.begin(), byHash_.end(), std::pair(hash, std::uint32_t(0)));
  for (; it != byHash_.end() && it->first == hash; ++it)
    if (looks_[it->second - 1] == look) return it->second;
  looks_.push_back(look);
  const auto number = std::uint32_t(looks_.size());
  byHash_.insert(it, {hash, number});
  return number;
}

void CellLooks::clear() {
  looks_.clear();
  byHash_.clear();
}

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent) {
  setGridCols(2);
  setGridRows(2);
}

void GridModel::setGridRows(int count) {
  count = qMax(fixedRows_, count);
  if (count == gridRows()) return;
  // The view does not look at a hidden grid's rows: they go a part at a time, with turns between.
  while (batching_ && rows_.size() > static_cast<std::size_t>(count) + RowsPerTurn) {
    // With 50000 rows and a count of 10 this leaves 30000, then 10000, and the loop ends. It
    // cannot cut below count, as more than count + RowsPerTurn rows were there.
    resizeRows(rows_.size() - RowsPerTurn);
    db::takeWaitTurn();
  }
  if (!batching_) beginResetModel();
  resizeRows(count);  // the rows' slots go with them: a year's ledger cut to a few lets 90 MB go
  announced_ = gridRows();
  if (!batching_) endResetModel();
  emit reshaped();
}

void GridModel::setGridCols(int count) {
  count = qMax(0, count);
  if (count == gridCols()) return;
  if (!batching_) beginResetModel();
  columns_.resize(count);
  for (RowTexts& texts : rows_) {
    // Asked before the cut, since afterwards the row may no longer tell that it lay in the arena.
    const bool leaves = texts.inArena() && texts.count() > count;  // a cut row holds its own block
    texts.truncate(count);
    if (leaves) leftArena();
  }
  for (auto& [r, extras] : extras_) extras.cells.eraseFrom(count);
  if (!batching_) endResetModel();
  emit reshaped();
}

void GridModel::setText(int r, int c, const QString& text) {
  // An equal text stops here, so the row keeps its arena block and the view hears nothing.
  if (rows_[r].cell(c) == text) return;
  const bool leaves = rows_[r].inArena();  // a changed row holds its own block
  rows_[r].setCell(c, text);
  if (leaves) leftArena();
  if (!isAnnounced(r)) return;
  if (r == 0)
    emit headerDataChanged(Qt::Horizontal, c, c);
  else if (rowMerged(r))
    cellsChanged(r);
  else
    emit dataChanged(index(r - 1, c), index(r - 1, c));
}

const CellStyle* GridModel::style(int r, int c) const {
  const RowExtras* extras = extrasOf(r);
  const CellExtras* cell = extras ? extras->cells.find(c) : nullptr;
  return cell && cell->look ? &looks_.look(cell->look) : nullptr;
}

void GridModel::changeStyle(int r, int c, const std::function<void(CellStyle&)>& change) {
  const CellStyle* own = style(r, c);
  // A copy, since the stored look may serve many other cells and numberOf may grow the list that
  // own points into.
  CellStyle look = own ? *own : CellStyle();
  change(look);
  ownExtras(r).cells[c].look = looks_.numberOf(look);
}

bool GridModel::cellLocked(int r, int c) const {
  const RowExtras* extras = extrasOf(r);
  const CellExtras* cell = extras ? extras->cells.find(c) : nullptr;
  return cell && cell->locked;
}

void GridModel::setCellLocked(int r, int c, bool locked) { ownExtras(r).cells[c].locked = locked; }

void GridModel::clearExtras(int r) {
  // Without this test ownExtras would make an entry for a row that has none. The row's height,
  // lock and merge stay.
  if (!extrasOf(r)) return;
  ownExtras(r).cells.clear();
}

void GridModel::leftArena() {
  if (arenaRows_ > 0 && --arenaRows_ == 0) arena_.clear();
}

// Rows cut from the end leave the arena's count as they go; the last of them takes it along.
void GridModel::resizeRows(std::size_t count) {
  if (arenaRows_ > 0)
    for (std::size_t i = count; i < rows_.size() && arenaRows_ > 0; ++i)
      if (rows_[i].inArena()) --arenaRows_;
  rows_.resize(count);
  extras_.erase(std::lower_bound(extras_.begin(), extras_.end(), int(count), beforeRow), extras_.end());
  // Comes last, once the rows that held blocks of the arena are gone.
  if (arenaRows_ == 0) arena_.clear();
}

void GridModel::cellsChanged(int r) {
  if (!isAnnounced(r) || gridCols() == 0) return;
  if (r == 0)
    emit headerDataChanged(Qt::Horizontal, 0, gridCols() - 1);
  else
    emit dataChanged(index(r - 1, 0), index(r - 1, gridCols() - 1));
}

void GridModel::insertRow(int before, const QList<QStringView>& pieces) {
  RowTexts row(pieces, gridCols(), &arena_);
  if (row.inArena()) ++arenaRows_;
  // A row added past the announced ones waits for the next announcement.
  const bool announce = !batching_ && before <= announcedRows() - (holding_ ? 1 : 0);
  // While holding with 5 rows announced, a row put in at 4 is announced at once; one put in at 5
  // is an append and waits.
  if (announce) beginInsertRows({}, before - 1, before - 1);
  rows_.insert(rows_.begin() + before, std::move(row));
  shiftExtras(before, 1);
  // A row put in among the known ones adds to their number; otherwise the last known row would
  // fall out of the view's count.
  if (holding_ && before < announced_) ++announced_;
  if (announce) endInsertRows();
}

void GridModel::removeGridRow(int r) {
  const bool announce = isAnnounced(r);
  if (announce) beginRemoveRows({}, r - 1, r - 1);
  const bool leaves = rows_[r].inArena();
  rows_.erase(rows_.begin() + r);
  if (leaves) leftArena();
  // The row's own entry goes first; otherwise the shift would bring the entry of row r + 1 to the
  // number r beside it.
  const auto gone = std::lower_bound(extras_.begin(), extras_.end(), r, beforeRow);
  if (gone != extras_.end() && gone->first == r) extras_.erase(gone);
  shiftExtras(r + 1, -1);
  if (holding_ && r < announced_) --announced_;
  if (announce) endRemoveRows();
}

void GridModel::holdAppends(bool on) {
  // Done while holding_ is still set, as announceAppended does nothing without it.
  if (!on) announceAppended();
  holding_ = on;
  announced_ = gridRows();
}

void GridModel::announceAppended() {
  if (!holding_ || batching_ || announced_ >= gridRows()) return;
  // With 3 rows announced and 7 in the grid, grid rows 3 to 6 are new, which are model rows 2 to
  // 5.
  beginInsertRows({}, announced_ - 1, gridRows() - 2);
  announced_ = gridRows();
  endInsertRows();
}

// Empties the cells and the footer but keeps the shape: the number of rows and columns, the
// heights, merges, locks and column settings stay.
void GridModel::clearAll() {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const bool leaves = rows_[i].inArena();
    rows_[i] = RowTexts();
    if (leaves) leftArena();
    if (batching_ && i % RowsPerTurn == RowsPerTurn - 1) db::takeWaitTurn();  // as setGridRows
  }
  // Every cell's look goes (locks stay), and with them the looks.
  for (auto& [r, extras] : extras_) extras.cells.keepIf([](CellExtras& cell) {
    cell.look = 0;
    return cell.locked;
  });
  // Waits until no cell holds a number into this list.
  looks_.clear();
  footerTexts_.clear();
  footerStyles_.clear();
  announced_ = gridRows();
  if (batching_) return;
  beginResetModel();
  endResetModel();
}

QString GridModel::footerText(int c) const {
  auto it = footerTexts_.find(c);
  return it == footerTexts_.end() ? QString() : it->second;
}

void GridModel::setFooterText(int c, const QString& text) { footerTexts_[c] = text; }

bool GridModel::hasFooter() const {
  for (const auto& [c, text] : footerTexts_)
    if (!text.isEmpty()) return true;
  return false;
}

void GridModel::setBatching(bool on) {
  if (batching_ == on) return;
  // The view sees an empty table while batching, so it never holds rows it was not told of.
  beginResetModel();
  // Turned between the begin and end of the reset, since the row and column counts depend on it.
  // Rows held back until now become known with the same reset.
  batching_ = on;
  announced_ = gridRows();
  endResetModel();
  if (!on) emit reshaped();
}

int GridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || batching_ ? 0 : announcedRows() - 1;
}

int GridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() || batching_ ? 0 : gridCols();
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int r = index.row() + 1;
  const int c = index.column();
  if (role == Qt::DisplayRole) return rows_[r].cell(c);
  const CellStyle* cell = style(r, c);
  switch (role) {
    case Qt::TextAlignmentRole: {
      // The cell's own code comes first, then the column's. r is at least 1 here, so the fixed
      // rows meant are those below the heading row.
      const int code = cell && cell->align ? cell->align : r < fixedRows_ ? columns_[c].fixedAlign : columns_[c].cellAlign;
      return QVariant::fromValue(alignmentOf(code));
    }
    case Qt::ForegroundRole:
      if (cell && cell->foreColor) return QBrush(basekit::colorFromValue(*cell->foreColor));
      return {};
    case Qt::BackgroundRole:
      // A back colour of 0 counts as none, unlike a fore colour of 0, so a fixed row then keeps
      // its button colour.
      if (cell && cell->backColor && *cell->backColor != 0) return QBrush(basekit::colorFromValue(*cell->backColor));
      if (r < fixedRows_) return QBrush(QPalette().color(QPalette::Button));
      return {};
    case Qt::FontRole: {
      if (!cell) return {};
      QFont font;
      if (!cell->fontName.isEmpty()) font.setFamily(cell->fontName);
      if (cell->fontSize > 0) font.setPointSizeF(cell->fontSize);
      font.setBold(cell->bold);
      font.setItalic(cell->italic);
      font.setUnderline(cell->underline);
      return font;
    }
    default:
      return {};
  }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section >= gridCols() || rows_.empty()) return {};
  if (role == Qt::DisplayRole) return text(0, section);
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(alignmentOf(columns_[section].fixedAlign));
  return {};
}

}  // namespace vorn
