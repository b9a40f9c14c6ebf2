/*
 * Keeps each grid in two layers: a model with texts, styles and sizes in twips, and the Qt table
 * view with its pixel widths, spans and selection. Setters write the model first and then bring
 * the view up to date. While the grid is hidden the model is batching and the sizing steps return
 * early; showing it ends the batch and applySizes does all of them at once. Rows are counted with
 * the heading as row 0, so grid row r is view row r - 1. Text changes also feed a per-column
 * record of the widest figure, which sets a floor under the column's width on screen and in print.
 */
#include "GridBase.h"
#include "focus_moves.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <QHideEvent>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>

#include "color_value.h"
#include "grid_footer.h"
#include "grid_layout_store.h"
#include "twips.h"
#include "wait_turn.h"

namespace vorn {
namespace {

using basekit::Axis;

// Draws the rules a cell style asks for on top of the usual cell.
class BorderDelegate : public QStyledItemDelegate {
public:
  BorderDelegate(QObject* parent, GridModel* model) : QStyledItemDelegate(parent), model_(model) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyledItemDelegate::paint(painter, option, index);
    const CellStyle* style = model_->style(index.row() + 1, index.column());
    // Most work is already done by the base painter; a cell with no style or no sides set needs
    // nothing more.
    if (!style || !style->borderSides) return;
    const int sides = style->borderSides;
    const QRect r = option.rect.adjusted(0, 0, -1, -1);
    painter->save();
    painter->setPen(style->foreColor ? basekit::colorFromValue(*style->foreColor) : QColor(Qt::black));
    // The sides are a bit mask: 1 left, 2 top, 4 bottom, 8 right. A value of 6 draws the top and
    // bottom rules only, and 15 draws a full box.
    if (sides & 1) painter->drawLine(r.topLeft(), r.bottomLeft());
    if (sides & 2) painter->drawLine(r.topLeft(), r.topRight());
    if (sides & 4) painter->drawLine(r.bottomLeft(), r.bottomRight());
    if (sides & 8) painter->drawLine(r.topRight(), r.bottomRight());
    painter->restore();
  }

private:
  GridModel* model_;
};

QColor colour(quint32 value) { return basekit::colorFromValue(value); }

}  // namespace

GridBase::GridBase(QWidget* parent)
    : QTableView(parent), model_(new GridModel(this)), footer_(nullptr), notice_(nullptr), figurePx_(2, 0) {
  model_->setBatching(true);  // hidden until shown: loads are announced once
  setModel(model_);
  footer_ = new GridFooter(this, model_);
  footer_->hide();
  notice_ = new QLabel(this);
  notice_->setObjectName(QStringLiteral("GridNotice"));
  notice_->setAutoFillBackground(true);
  notice_->setIndent(4);
  QPalette noticeColours = notice_->palette();
  noticeColours.setColor(QPalette::Window, QColor(255, 255, 192));
  noticeColours.setColor(QPalette::WindowText, QColor(128, 0, 0));
  notice_->setPalette(noticeColours);
  notice_->hide();
  QSizePolicy policy = sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  setSizePolicy(policy);
  setItemDelegate(new BorderDelegate(this, model_));
  // A one-pixel border: screens place boxes over cells at the cell position plus 15 twips.
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(1);
  setSelectionBehavior(SelectRows);
  setSelectionMode(SingleSelection);
  setEditTriggers(NoEditTriggers);
  setWordWrap(false);
  setTextElideMode(Qt::ElideNone);
  setHorizontalScrollMode(ScrollPerPixel);
  verticalHeader()->hide();
  // Zero lets rows, and columns below, go as small as the twips ask; otherwise Qt would hold them
  // at the style's minimum section size.
  verticalHeader()->setMinimumSectionSize(0);
  verticalHeader()->setDefaultSectionSize(basekit::twipsToPixels(255, Axis::Vertical, this));
  horizontalHeader()->setMinimumSectionSize(0);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setSectionsClickable(false);
  horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
  // The header sends sectionResized for widths set by code as well as for a drag; sizingByCode_ is
  // what lets userResizedColumn tell them apart.
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, &GridBase::userResizedColumn);
  connect(horizontalHeader(), &QWidget::customContextMenuRequested, this, &GridBase::showHeaderMenu);
  connect(model_, &GridModel::reshaped, this, &GridBase::applySizes);
}

void GridBase::checkIndex(int row, int col, const char* member) const {
  // Both indexes count from 0 and the heading row is a valid row. A grid without columns fails for
  // each row, since col must be below Cols().
  if (row >= 0 && row < Rows() && col >= 0 && col < Cols()) return;
  throw std::out_of_range(QStringLiteral("%1.%2(%3, %4): subscript out of range (%5 rows, %6 columns)")
                              .arg(objectName().isEmpty() ? QStringLiteral("grid") : objectName(), QLatin1String(member))
                              .arg(row)
                              .arg(col)
                              .arg(Rows())
                              .arg(Cols())
                              .toStdString());
}

void GridBase::setRows(int rows) {
  const int before = Rows();
  model_->setGridRows(rows);
  // Fitted widths only grow as texts arrive, so when rows go, the widest text may go with them and
  // all columns are measured again.
  if (Rows() < before) refitFigures();
  if (row_ >= Rows()) placeCursor(Rows() - 1, col_);
  keepCursorOnData();
}

// The cursor rests on the first data row once there is one.
void GridBase::keepCursorOnData() {
  // Taking a list down to its heading leaves the cursor on row 0. With one fixed row, the first
  // data row makes Rows() 2, and the cursor moves from 0 to 1.
  if (row_ < fixedRows() && Rows() > fixedRows()) placeCursor(fixedRows(), col_);
}

void GridBase::setCols(int cols) {
  model_->setGridCols(cols);
  // figurePx_ must keep one entry per column, because fitText indexes it without a check. New
  // columns start at 0, meaning nothing measured.
  figurePx_.resize(static_cast<size_t>(Cols()), 0);
  if (col_ >= Cols()) placeCursor(row_, qMax(0, Cols() - 1));
}

void GridBase::setfixedRows(int rows) {
  model_->setFixedRows(rows);
  if (Rows() < rows) setRows(rows);
  model_->cellsChanged(0);
}

void GridBase::setRow(int row) {
  // The column is clamped before the check, so a failure here is about the row asked for and not
  // about a stale column. setCol does the same with the row.
  checkIndex(row, qMin(col_, qMax(0, Cols() - 1)), "Row");
  setCursorByCode(row, col_);
}

void GridBase::setCol(int col) {
  checkIndex(qMin(row_, Rows() - 1), col, "Col");
  setCursorByCode(row_, col);
}

void GridBase::placeCursor(int row, int col) {
  // The position is stored before the view is asked, because the view may not know the row yet.
  // Row 0 lives in the header and has no model index, and a row not yet announced has none either;
  // applySizes and applyRowSizes call this again to catch the view up.
  row_ = row;
  col_ = col;
  if (row < 1 || row >= Rows() || !model_->isAnnounced(row) || col < 0 || col >= Cols()) return;
  const QModelIndex index = model_->index(row - 1, col);
  // A heading row below row 0 becomes the current index but clears the selection, so only data
  // rows show as selected.
  selectionModel()->setCurrentIndex(index, row >= fixedRows() ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                                                              : QItemSelectionModel::Clear);
  scrollTo(index);
}

QString GridBase::TextMatrix(int row, int col) const {
  checkIndex(row, col, "TextMatrix");
  return model_->text(row, col);
}

void GridBase::setTextMatrix(int row, int col, const QString& text) {
  checkIndex(row, col, "TextMatrix");
  model_->setText(row, col, text);
  // Spans depend on equal neighbouring texts, so one changed text can split or join a run and the
  // whole row is worked out again. The hook for the derived grid comes last, when merges and
  // widths already match the new text.
  if (model_->rowMerged(row)) updateMerges(row);
  fitCell(row, col);
  cellTextSetByCode(row, col);
}

void GridBase::SetColumn(int col, const QString& caption, std::optional<int> width, std::optional<int> cellAlign,
                         std::optional<int> fixedAlign, std::optional<int> footerAlign) {
  // A column past the end grows the grid: column 5 in a grid of 3 gives 6 columns. The check after
  // it therefore catches a negative index.
  if (col >= Cols()) setCols(col + 1);
  checkIndex(0, col, "SetColumn");
  GridColumn& column = model_->column(col);
  // Alignment decides whether a text counts as a figure to be fitted. Switching a column from left
  // to right brings in texts that were skipped before, so everything is measured again, but only
  // on a real change, since that walks all rows.
  const bool realigned = (cellAlign && *cellAlign != column.cellAlign) || (fixedAlign && *fixedAlign != column.fixedAlign) ||
                         (footerAlign && *footerAlign != column.footerAlign);
  if (cellAlign) column.cellAlign = *cellAlign;
  if (fixedAlign) column.fixedAlign = *fixedAlign;
  if (footerAlign) column.footerAlign = *footerAlign;
  model_->setText(0, col, caption);
  if (realigned) refitFigures();
  if (width) setColWidth(col, *width);
  model_->cellsChanged(0);
}

int GridBase::ColWidth(int col) const {
  checkIndex(0, col, "ColWidth");
  return model_->column(col).widthTwips;
}

void GridBase::setColWidth(int col, int twips) {
  checkIndex(0, col, "ColWidth");
  model_->column(col).widthTwips = qMax(0, twips);
  applyColumnWidth(col);
}

int GridBase::RowHeight(int row) const {
  checkIndex(row, 0 < Cols() ? 0 : 0, "RowHeight");
  return model_->rowHeightTwips(row);
}

void GridBase::setRowHeight(int row, int twips) {
  // The column is looked at only when the row is already wrong, so a row's height can be set in a
  // grid that has no columns yet.
  if (row < 0 || row >= Rows()) checkIndex(row, 0, "RowHeight");
  model_->setRowHeightTwips(row, qMax(0, twips));
  applyRowHeight(row);
}

void GridBase::applyColumnWidth(int col) {
  if (model_->batching()) return;
  const int twips = model_->column(col).widthTwips;
  // Without this flag the header's resize signal would reach userResizedColumn, which would write
  // the pixel-rounded width back over the twips and save the layout as if the user had dragged the
  // column.
  sizingByCode_ = true;
  setColumnHidden(col, twips == 0);
  // A column that gives way is not sized here. Its width depends on all the others, so
  // applyGivingWay sets it, and that runs at the end each time because any change of width alters
  // the room left.
  if (twips > 0 && !model_->column(col).givesWay) setColumnWidth(col, wantedPixels(col));
  sizingByCode_ = false;
  applyGivingWay();
}

int GridBase::wantedPixels(int col) const {
  return std::max(basekit::twipsToPixels(model_->column(col).widthTwips, Axis::Horizontal, this), figurePixels(col));
}

// The columns that give way share the room the others leave in the view (a vertical scroll bar
// counted in), each in proportion to the width it asks for and never below a third of it.
void GridBase::applyGivingWay() {
  if (model_->batching()) return;
  int others = 0, giving = 0;
  for (int c = 0; c < Cols(); ++c) {
    if (model_->column(c).widthTwips <= 0) continue;
    (model_->column(c).givesWay ? giving : others) += wantedPixels(c);
  }
  if (giving == 0) return;
  const int room = maximumViewportSize().width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  // With 600 pixels of room, others at 450 and giving columns asking 300, the share is 150 / 300 =
  // 0.5, so one asking 200 gets 100. With others at 560 the share would be 0.13 and is raised to a
  // third, giving 66. The upper limit of 1 means spare room never stretches a column past what it
  // asks for.
  const double share = std::clamp(double(room - others) / giving, 1.0 / 3, 1.0);
  sizingByCode_ = true;
  for (int c = 0; c < Cols(); ++c)
    if (model_->column(c).givesWay && model_->column(c).widthTwips > 0)
      setColumnWidth(c, std::max(int(wantedPixels(c) * share), figurePixels(c)));
  sizingByCode_ = false;
}

void GridBase::setColumnGivesWay(int col, bool on) {
  checkIndex(0, col, "ColumnGivesWay");
  model_->column(col).givesWay = on;
  applyColumnWidth(col);
}

int GridBase::shownWidthTwips(int col) const {
  checkIndex(0, col, "ColWidth");
  const int twips = model_->column(col).widthTwips;
  if (twips <= 0) return 0;
  // The paper width takes the figure floor but not the giving way, which belongs to the view's
  // width. At 96 dpi, a width of 600 twips with figures needing 50 pixels gives 750.
  return std::max(twips, basekit::pixelsToTwips(figurePixels(col), Axis::Horizontal, this));
}

void GridBase::setFitsFigures(bool on) {
  fitsFigures_ = on;
  refitFigures();
}

void GridBase::setColumnFitsText(int col, bool on) {
  checkIndex(0, col, "ColumnFitsText");
  if (model_->column(col).fitsText == on) return;
  model_->column(col).fitsText = on;
  refitFigures();
}

bool GridBase::fitsTextOf(int col, int align) const {
  return (alignmentOf(align) & Qt::AlignRight) || model_->column(col).fitsText;
}

int GridBase::figurePixels(int col) const {
  // Zero while fitting is off, so callers that take the larger of this and the set width simply
  // get the set width.
  return fitsFigures_ && col < int(figurePx_.size()) ? figurePx_[static_cast<size_t>(col)] : 0;
}

QFont GridBase::cellFont(const CellStyle* style) const {
  // The font built here serves for measuring. Underline is left out because it does not change a
  // text's width; printCellOf does set it.
  QFont cell = font();
  if (!style) return cell;
  if (!style->fontName.isEmpty()) cell.setFamily(style->fontName);
  if (style->fontSize > 0) cell.setPointSizeF(style->fontSize);
  cell.setBold(style->bold);
  cell.setItalic(style->italic);
  return cell;
}

void GridBase::fitCell(int row, int col) {
  // Row 0 is never measured here, so a long caption does not widen its column. The heading rows
  // from 1 on are measured like data.
  if (!fitsFigures_ || row < 1) return;
  // Measured where it lies: a long list's figures are fitted without a copy each.
  const QAnyStringView text = model_->rowTexts(row).view(col);
  if (text.isEmpty() || model_->rowMerged(row)) return;  // a merged text spans its neighbours
  const CellStyle* style = model_->style(row, col);
  const GridColumn& column = model_->column(col);
  // The cell's own alignment wins when it is not 0; otherwise the column's heading or data
  // alignment applies, depending on the row.
  const int align = style && style->align ? style->align : row < fixedRows() ? column.fixedAlign : column.cellAlign;
  if (fitsTextOf(col, align)) fitText(col, cellFont(style), text);
}

void GridBase::fitFooter(int col) {
  if (!fitsFigures_ || !fitsTextOf(col, model_->column(col).footerAlign)) return;
  const QString text = model_->footerText(col);
  if (text.isEmpty()) return;
  const auto it = model_->footerStyles().find(col);
  fitText(col, cellFont(it == model_->footerStyles().end() ? nullptr : &it->second), text);
}

void GridBase::fitText(int col, const QFont& font, QAnyStringView text) {
  // The item view keeps a margin on each side of a cell's text, the footer two pixels; then the
  // grid line and a pixel for rounding.
  if (textMargin_ < 0) textMargin_ = std::max(style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1, 2);
  // A text 41.3 pixels wide with a margin of 3 needs 42 + 6 + 2 = 50 pixels.
  const int px = int(std::ceil(textWidths_.width(font, text))) + 2 * textMargin_ + 2;
  int& fitted = figurePx_[static_cast<size_t>(col)];
  // The record only rises. Replacing a long figure with a short one keeps the column wide until
  // refitFigures starts again from zero.
  if (px <= fitted) return;
  fitted = px;
  // While batching, only the record is kept and applySizes uses it on showing. Otherwise the view
  // is touched just when the column is too narrow, which spares a layout pass for most cells of a
  // load.
  if (!model_->batching() && model_->column(col).widthTwips > 0 && columnWidth(col) < px) applyColumnWidth(col);
}

void GridBase::refitFigures() {
  std::fill(figurePx_.begin(), figurePx_.end(), 0);
  if (fitsFigures_) {
    for (int r = 1; r < Rows(); ++r)
      if (model_->rowTexts(r).count() > 0)  // a cleared row of millions has nothing to measure
        for (int c = 0; c < Cols(); ++c) fitCell(r, c);
    for (int c = 0; c < Cols(); ++c) fitFooter(c);
  }
  // Runs with fitting on or off: fitText can only widen a column, so this pass is what lets
  // columns shrink back, including to their set widths once fitting is turned off.
  for (int c = 0; c < Cols(); ++c) applyColumnWidth(c);
}

void GridBase::applyRowHeight(int row) {
  // The view has no section for a row it has not been told of; applyRowSizes returns to such rows
  // once they are announced.
  if (model_->batching() || !model_->isAnnounced(row)) return;
  const int twips = model_->rowHeightTwips(row);
  const int px = basekit::twipsToPixels(twips, Axis::Vertical, this);
  // Row 0 is the horizontal header, so its height goes there and not to a row of the view.
  if (row == 0) {
    horizontalHeader()->setFixedHeight(px);
    return;
  }
  setRowHidden(row - 1, twips == 0);
  if (twips > 0 && px != verticalHeader()->defaultSectionSize()) setRowHeight(row - 1, px);
}

void GridBase::applySizes() {
  if (model_->batching()) return;
  for (int c = 0; c < Cols(); ++c) applyColumnWidth(c);
  // The heading's height is set before placeFooter below, which reads it for the viewport's top
  // margin.
  applyRowHeight(0);
  const std::vector<int> rows = model_->rowsSizedOrMergedFrom(1);
  for (const int r : rows)
    if (model_->rowHeightTwips(r) != DefaultRowHeightTwips) applyRowHeight(r);
  updateMergedRows();
  // Placed after the columns, rows and merges, so that scrolling to the cursor works from the
  // sizes just applied.
  placeCursor(row_, col_);
  placeFooter();
}

// The cells are read in place: a long load makes no string per cell on its way into the row.
void GridBase::AddItem(const QString& text, std::optional<int> index) {
  // The pieces point into text, which the caller keeps alive until insertItem has put them in the
  // model. They must not be kept beyond that call.
  insertItem(QStringView(text).split(u'\t'), index);
}

void GridBase::AddItemCells(const QStringList& cells, std::optional<int> index) {
  insertItem(QList<QStringView>(cells.begin(), cells.end()), index);
}

void GridBase::startGrowing() { model_->holdAppends(true); }

void GridBase::showGrown() {
  if (model_->batching()) {
    // Showing runs showEvent, which ends the batch and applies all sizes, so the stepwise path
    // below is not needed the first time.
    setVisible(true);  // shown with every row laid so far
    return;
  }
  // The count is taken before the new rows are announced, because it marks where the fresh block
  // starts. Read afterwards, applyRowSizes would pass over the very rows just added.
  const int first = model_->announcedRows();
  model_->announceAppended();
  applyRowSizes(first);
}

void GridBase::endGrowing() {
  const int first = model_->announcedRows();
  model_->holdAppends(false);
  applyRowSizes(first);
}

void GridBase::applyRowSizes(int fromRow) {
  if (model_->batching()) return;
  // Starts at the fresh rows only, so each showSoFar during a long load does not walk the sized
  // and merged rows already handled.
  for (const int r : model_->rowsSizedOrMergedFrom(std::max(1, fromRow))) {
    if (model_->rowHeightTwips(r) != DefaultRowHeightTwips) applyRowHeight(r);
    if (model_->rowMerged(r)) updateMerges(r);
  }
  placeCursor(row_, col_);
}

GrowingRows::GrowingRows(GridBase& grid) : grid_(&grid) { grid.startGrowing(); }

GrowingRows::~GrowingRows() {
  // The grid is held by a QPointer, which turns null if the grid is destroyed while its list is
  // still being read; there is then nothing to finish.
  if (grid_) grid_->endGrowing();
}

void GrowingRows::showSoFar() {
  if (grid_) grid_->showGrown();
}

void GridBase::insertItem(const QList<QStringView>& cells, std::optional<int> index) {
  db::takeWaitTurn();  // a long load's window keeps painting while its rows are laid
  int before = Rows();
  // The index is kept between the first data row and the end. With 1 fixed row and 10 rows, an
  // index of 0 inserts before row 1 and an index of 50 appends.
  if (index) before = qBound(fixedRows(), *index, Rows());
  model_->insertRow(before, cells);
  // The cursor stays with its record: on row 4, a row inserted before row 3 moves it to 5.
  // Appending leaves it alone, as does a cursor on a heading row, which keepCursorOnData then
  // moves down if it can.
  if (before <= row_ && row_ >= fixedRows() && Rows() > 1) ++row_;
  keepCursorOnData();
  if (fitsFigures_)
    for (int c = 0; c < Cols(); ++c) fitCell(before, c);
  if (model_->isAnnounced(before)) {
    if (model_->rowHeightTwips(before) != DefaultRowHeightTwips) applyRowHeight(before);
    placeCursor(row_, col_);
  }
}

QString GridBase::FooterText(int col) const {
  checkIndex(0, col, "FooterText");
  return model_->footerText(col);
}

void GridBase::setFooterText(int col, const QString& text) {
  checkIndex(0, col, "FooterText");
  model_->setFooterText(col, text);
  fitFooter(col);
  // The first footer text makes the line appear, so the room under the rows is worked out again.
  placeFooter();
}

void GridBase::SetCellFont(int col, int, const QString& name, double size, bool bold, bool italic, quint32 foreColor,
                           std::optional<quint32> backColor) {
  checkIndex(0, col, "SetCellFont");
  // This styles the footer's cell of the column, not a cell among the rows. The second argument is
  // not read.
  CellStyle& style = model_->footerStyle(col);
  style.fontName = name;
  style.fontSize = size;
  style.bold = bold;
  style.italic = italic;
  style.foreColor = foreColor;
  if (backColor) style.backColor = *backColor;
  fitFooter(col);
  footer_->update();
}

void GridBase::SetCellStyle(int row, int col, std::optional<int> align, std::optional<bool> bold,
                            std::optional<bool> italic, std::optional<bool> underline,
                            std::optional<quint32> foreColor, std::optional<quint32> backColor,
                            std::optional<bool> borderFlag, std::optional<int> borderSides) {
  checkIndex(row, col, "SetCellStyle");
  model_->changeStyle(row, col, [&](CellStyle& style) {
    if (align) style.align = *align;
    if (bold) style.bold = *bold;
    if (italic) style.italic = *italic;
    if (underline) style.underline = *underline;
    if (foreColor) style.foreColor = *foreColor;
    if (backColor && *backColor != 0) style.backColor = *backColor;
    // Sides are added or taken away, not replaced, and only when both values are given. From sides
    // 1, true with 2 gives 3; from 3, false with 1 gives 2.
    if (borderFlag && borderSides) style.borderSides = *borderFlag ? (style.borderSides | *borderSides) : (style.borderSides & ~*borderSides);
  });
  model_->cellsChanged(row);
  fitCell(row, col);
}

QString GridBase::CellFontName() const {
  checkIndex(row_, col_, "CellFontName");
  const CellStyle* style = model_->style(row_, col_);
  return !style || style->fontName.isEmpty() ? font().family() : style->fontName;
}

void GridBase::setCellFontName(const QString& name) {
  checkIndex(row_, col_, "CellFontName");
  model_->changeStyle(row_, col_, [&name](CellStyle& style) { style.fontName = name; });
  model_->cellsChanged(row_);
  fitCell(row_, col_);
}

bool GridBase::CellBold() const {
  checkIndex(row_, col_, "CellBold");
  const CellStyle* style = model_->style(row_, col_);
  return style && style->bold;
}

std::optional<quint32> GridBase::CellForeColor() const {
  checkIndex(row_, col_, "CellForeColor");
  const CellStyle* style = model_->style(row_, col_);
  return style ? style->foreColor : std::nullopt;
}

void GridBase::setCellForeColor(quint32 color) {
  checkIndex(row_, col_, "CellForeColor");
  model_->changeStyle(row_, col_, [color](CellStyle& style) { style.foreColor = color; });
  model_->cellsChanged(row_);
}

void GridBase::Clear() {
  model_->clearAll();
  updateMergedRows();
  refitFigures();
  placeFooter();
}

bool GridBase::MergeRow(int row) const {
  checkIndex(row, 0, "MergeRow");
  // Merging needs both the grid-wide mode and the row's own mark. Setting the mode to 0 undoes the
  // spans but keeps the marks, so a later mode brings the same rows back merged.
  return mergeCells_ != 0 && model_->rowMerged(row);
}

void GridBase::setMergeRow(int row, bool merged) {
  checkIndex(row, 0, "MergeRow");
  model_->setRowMerged(row, merged);
  updateMerges(row);
}

void GridBase::setMergeCells(int mode) {
  mergeCells_ = mode;
  updateMergedRows();
}

void GridBase::updateMergedRows() {
  for (const int r : model_->rowsSizedOrMergedFrom(1))
    if (model_->rowMerged(r)) updateMerges(r);
}

void GridBase::updateMerges(int row) {
  if (row < 1 || !model_->isAnnounced(row)) return;
  const int modelRow = row - 1;
  // Old spans are taken off first, since the texts that made them may have changed and a new span
  // must not overlap an old one.
  for (int c = 0; c < Cols(); ++c)
    if (columnSpan(modelRow, c) > 1) setSpan(modelRow, c, 1, 1);
  if (!MergeRow(row)) return;
  int c = 0;
  while (c < Cols()) {
    // Runs of equal, non-empty texts become one span. A row of A, A, B and two empty cells gets
    // one span of two columns at the start; B stands alone and the empty cells stay separate.
    const QString& text = model_->text(row, c);
    int end = c + 1;
    while (!text.isEmpty() && end < Cols() && model_->text(row, end) == text) ++end;
    if (end - c > 1) setSpan(modelRow, c, 1, end - c);
    c = end;
  }
}

QRect GridBase::cellRect(int row, int col) const {
  // The heading lies above the viewport, so its rectangle has a negative top: a header 20 pixels
  // high starts at -20.
  if (row == 0)
    return QRect(columnViewportPosition(col), -horizontalHeader()->height(), columnWidth(col), horizontalHeader()->height());
  return QRect(columnViewportPosition(col), rowViewportPosition(row - 1), columnWidth(col), rowHeight(row - 1));
}

int GridBase::gridRowAt(QPoint viewportPos) const {
  const int modelRow = rowAt(viewportPos.y());
  // A miss stays -1; adding 1 to it would turn it into row 0, the heading.
  return modelRow < 0 ? -1 : modelRow + 1;
}

int GridBase::gridColAt(QPoint viewportPos) const { return columnAt(viewportPos.x()); }

// Cell geometry in twips, from the grid's top-left inside its border.
int GridBase::CellLeft() const {
  return basekit::pixelsToTwips(viewport()->x() - frameWidth() + cellRect(row_, col_).x(), Axis::Horizontal, this);
}
int GridBase::CellTop() const {
  // With a border of 1 and a header of 20 pixels the viewport starts at 21, so the heading row
  // comes out at 21 - 1 - 20 = 0 and the first data row, unscrolled, at 20 pixels.
  return basekit::pixelsToTwips(viewport()->y() - frameWidth() + cellRect(row_, col_).y(), Axis::Vertical, this);
}
int GridBase::CellWidth() const { return basekit::pixelsToTwips(cellRect(row_, col_).width(), Axis::Horizontal, this); }
int GridBase::CellHeight() const { return basekit::pixelsToTwips(cellRect(row_, col_).height(), Axis::Vertical, this); }

void GridBase::userResizedColumn(int col, int, int newSize) {
  if (sizingByCode_ || model_->batching()) return;
  model_->column(col).widthTwips = basekit::pixelsToTwips(newSize, Axis::Horizontal, this);
  if (newSize > 0) lastShownWidths_[col] = model_->column(col).widthTwips;
  saveLayout();
  // The user's own width is stored and saved before this, and only the shown width is raised.
  // Dragged to 30 pixels with figures needing 50, the column shows at 50 but goes back to 30 if
  // fitting is turned off.
  if (newSize > 0 && newSize < figurePixels(col)) applyColumnWidth(col);  // no narrower than its figures
}

void GridBase::showHeaderMenu(QPoint position) {
  QMenu menu(this);
  for (int c = 0; c < Cols(); ++c) {
    const QString caption = model_->text(0, c);
    if (caption.isEmpty()) continue;  // key columns stay out of reach
    QAction* action = menu.addAction(caption);
    action->setCheckable(true);
    action->setChecked(model_->column(c).widthTwips > 0);
    // Connected after setChecked, so ticking the shown columns while the menu is built does not
    // run this and rewrite the stored layout.
    connect(action, &QAction::toggled, this, [this, c](bool shown) {
      int twips = 0;
      if (shown) {
        auto it = lastShownWidths_.find(c);
        // A column that was never shown with a known width gets the larger of what its cells and
        // its heading ask for.
        twips = it != lastShownWidths_.end() ? it->second
                                             : basekit::pixelsToTwips(qMax(sizeHintForColumn(c), horizontalHeader()->sectionSizeHint(c)),
                                                                      Axis::Horizontal, this);
      } else {
        // The width is remembered before setColWidth puts 0 over it, so ticking the column again
        // restores it.
        lastShownWidths_[c] = model_->column(c).widthTwips;
      }
      setColWidth(c, twips);
      saveLayout();
    });
  }
  menu.exec(horizontalHeader()->mapToGlobal(position));
}

void GridBase::saveLayout() const {
  std::vector<StoredColumn> columns;
  // The caption goes along with each width because LoadLayout uses it to recognise the column.
  for (int c = 0; c < Cols(); ++c) columns.push_back({model_->column(c).widthTwips, model_->text(0, c)});
  vorn::saveLayout(settingsKey_, layoutName_, columns);
}

int GridBase::LoadLayout() {
  const auto stored = vorn::loadLayout(settingsKey_, layoutName_);
  int restored = 0;
  for (int c = 0; c < Cols() && c < int(stored.size()); ++c) {
    // Columns are matched by position and caption together, so the captions must be set before the
    // layout is loaded. One that was renamed or moved keeps its present width and is not counted;
    // a stored 0 does count and hides the column.
    if (stored[c].widthTwips < 0 || stored[c].caption != model_->text(0, c)) continue;
    setColWidth(c, stored[c].widthTwips);
    ++restored;
  }
  return restored;
}

void GridBase::setFontName(const QString& name) {
  QFont f = font();
  f.setFamily(name);
  setFont(f);
}

void GridBase::setHeadingColors(quint32 foreColor, quint32 backColor) {
  QPalette pal = horizontalHeader()->palette();
  pal.setColor(QPalette::ButtonText, colour(foreColor));
  pal.setColor(QPalette::Button, colour(backColor));
  pal.setColor(QPalette::Window, colour(backColor));
  horizontalHeader()->setPalette(pal);
}

void GridBase::setSelectionColors(quint32 foreColor, quint32 backColor) {
  QPalette pal = palette();
  // Both groups are set so that the selected row keeps these colours when the window is not the
  // active one.
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    pal.setColor(group, QPalette::HighlightedText, colour(foreColor));
    pal.setColor(group, QPalette::Highlight, colour(backColor));
  }
  setPalette(pal);
}

void GridBase::setGridLineColor(quint32 color) {
  // Qt takes the grid line's colour from the style and not from the palette, hence a style sheet.
  // It replaces any sheet set on this grid before.
  setStyleSheet(QStringLiteral("QTableView { gridline-color: %1; }").arg(colour(color).name()));
}

void GridBase::setEmptyAreaColor(quint32 color) {
  QPalette pal = viewport()->palette();
  pal.setColor(QPalette::Window, colour(color));
  viewport()->setPalette(pal);
}

void GridBase::setBackColor(quint32 color) {
  QPalette pal = palette();
  pal.setColor(QPalette::Base, colour(color));
  setPalette(pal);
}

basekit::PrintCell GridBase::printCellOf(const CellStyle* style, const QString& text, int align) const {
  basekit::PrintCell cell;
  cell.text = text;
  cell.font = font();
  // Starts from the grid's font and the given alignment, so a cell without a style prints with
  // those alone.
  cell.alignment = alignmentOf(style && style->align ? style->align : align);
  if (!style) return cell;
  if (!style->fontName.isEmpty()) cell.font.setFamily(style->fontName);
  if (style->fontSize > 0) cell.font.setPointSizeF(style->fontSize);
  cell.font.setBold(style->bold);
  cell.font.setItalic(style->italic);
  cell.font.setUnderline(style->underline);
  if (style->foreColor) cell.foreColor = colour(*style->foreColor);
  if (style->backColor && *style->backColor) cell.backColor = colour(*style->backColor);
  cell.borderSides = style->borderSides;
  return cell;
}

basekit::PrintCell GridBase::printCell(int row, int col) const {
  checkIndex(row, col, "printCell");
  const GridColumn& column = model_->column(col);
  return printCellOf(model_->style(row, col), model_->text(row, col),
                     row < fixedRows() ? column.fixedAlign : column.cellAlign);
}

basekit::PrintCell GridBase::printFooterCell(int col) const {
  checkIndex(0, col, "printFooterCell");
  auto it = model_->footerStyles().find(col);
  return printCellOf(it == model_->footerStyles().end() ? nullptr : &it->second, model_->footerText(col),
                     model_->column(col).footerAlign);
}

QString GridBase::notice() const { return notice_->text(); }

void GridBase::setNotice(const QString& text) {
  notice_->setText(text);
  placeFooter();
}

void GridBase::placeFooter() {
  const bool footerShown = model_->hasFooter() && !model_->batching();
  const bool noticeShown = !notice_->text().isEmpty() && !model_->batching();
  const int line = verticalHeader()->defaultSectionSize();
  const int footerHeight = footerShown ? line : 0;
  // The rows keep starting under the heading row.
  setViewportMargins(0, horizontalHeader()->isHidden() ? 0 : horizontalHeader()->height(), 0,
                     footerHeight + (noticeShown ? line : 0));
  footer_->setVisible(footerShown);
  notice_->setVisible(noticeShown);
  // Read after the margins are set, because they are what moves the viewport's bottom edge. The
  // footer goes directly below that edge and the notice one line lower, or in the footer's place
  // when there is none.
  const QRect area = viewport()->geometry();
  if (noticeShown) notice_->setGeometry(area.x(), area.bottom() + 1 + footerHeight, area.width(), line);
  if (!footerShown) return;
  footer_->setGeometry(area.x(), area.bottom() + 1, area.width(), footerHeight);
  footer_->update();
}

void GridBase::showEvent(QShowEvent* event) {
  // Must come before applySizes, which does nothing while the model is batching.
  model_->setBatching(false);
  applySizes();
  QTableView::showEvent(event);
  // Back from a load that hid it: the keys it held come back to it.
  if (!keysParked_) return;
  keysParked_ = false;
  // The keys come back only if the form itself still holds them. If the user has gone to another
  // control meanwhile, the focus stays there.
  if (QWidget* form = formOf(this); form && form != this && form->window()->focusWidget() == form) setFocus(Qt::OtherFocusReason);
}

void GridBase::hideEvent(QHideEvent* event) {
  // A load hides the grid while its rows are laid. Hidden with the keys, Qt would hand them to
  // the next box of the whole window, another screen's maybe (a report following a change of
  // period then answered neither Esc nor Tab): its own screen holds them meanwhile.
  if (!event->spontaneous()) {
    const QWidget* focus = window()->focusWidget();
    QWidget* form = formOf(this);
    // A child of the grid counts as well, since an editor placed over a cell may be what holds the
    // keys.
    if (focus && (focus == this || isAncestorOf(focus)) && form && form != this && form->isVisible()) {
      keysParked_ = true;
      form->setFocus(Qt::OtherFocusReason);
    }
  }
  QTableView::hideEvent(event);
  // Set on every hide, also one that comes from the window system; sizes set from here on wait in
  // the model for showEvent.
  model_->setBatching(true);
}

void GridBase::changeEvent(QEvent* event) {
  QTableView::changeEvent(event);
  if (event->type() != QEvent::FontChange && event->type() != QEvent::StyleChange) return;
  textMargin_ = -1;
  if (fitsFigures_) refitFigures();
}

void GridBase::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  applyGivingWay();
  // Comes after the base class, which sets its own viewport margins for the headers and so drops
  // the room kept for the footer and the notice.
  placeFooter();
}

void GridBase::scrollContentsBy(int dx, int dy) {
  QTableView::scrollContentsBy(dx, dy);
  // The footer is a child of the grid and not of the viewport, so scrolling the cells does not
  // repaint it by itself.
  footer_->update();
}

}  // namespace vorn
