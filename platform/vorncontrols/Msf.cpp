/*
 * Moves the current cell of a list grid by keys, mouse or code, and reports keys and presses to
 * the screen first. User and code moves meet in moveTo, which raises LeaveCell at the old cell and
 * EnterCell at the new one. The cell mark silences key and mouse reports, and a focus flag pairs
 * GotFocus with LostFocus. Fixed columns are drawn by a second view over the same model, which has
 * to be placed again when sizes or rows change.
 */
#include "Msf.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>

#include "focus_moves.h"
#include "key_codes.h"
#include "twips.h"

namespace vorn {

Msf::Msf(QWidget* parent) : GridBase(parent) {
  setFitsFigures(true);  // a report's amounts always show whole
  installKeyRouter();
  setFocusPolicy(Qt::StrongFocus);
}

void Msf::routeKeyDown(int& keyCode, int shift) {
  if (cellMark_) return;
  emit MsfKeyDown(keyCode, shift);
}

void Msf::routeKeyPress(int& keyAscii) {
  if (cellMark_) return;
  emit MsfKeyPress(keyAscii);
}

void Msf::setCursorByCode(int row, int col) { moveTo(row, col); }

void Msf::moveTo(int row, int col) {
  // Setting the cell that is already current raises no events.
  if (row == Row() && col == Col()) return;
  // A change made from inside a cell event is applied without nested events.
  if (inCellEvent_) {
    placeCursor(row, col);
    return;
  }
  // A handler may delete the grid, so the pointer is checked after each emit before a member is
  // touched. A move made inside LeaveCell is overwritten by the placeCursor below; one made inside
  // EnterCell stands.
  QPointer<Msf> self(this);
  inCellEvent_ = true;
  emit LeaveCell();
  if (!self) return;
  placeCursor(row, col);
  emit EnterCell();
  if (!self) return;
  inCellEvent_ = false;
}

int Msf::nextShownRow(int from, int step) const {
  // Hidden rows are skipped, and fixed rows are never reached. With no shown row that way the
  // start value comes back, so an arrow at the edge moves nothing.
  for (int r = from + step; r >= fixedRows() && r < Rows(); r += step)
    if (isShownRow(r)) return r;
  return from;
}

int Msf::nextShownCol(int from, int step) const {
  for (int c = from + step; c >= 0 && c < Cols(); c += step)
    if (isShownColumn(c)) return c;
  return from;
}

void Msf::keyPressEvent(QKeyEvent* event) {
  const KeyInfo key = keyInfoOf(*event);
  const bool ctrl = key.shift & CtrlMask;
  int row = Row(), col = Col();
  // One row less than fits, so a row of the old page stays in view: 200 pixels with rows of 20
  // give 9. The inner qMax prevents a division by zero, the outer one makes a page at least one
  // row.
  const int page = qMax(1, viewport()->height() / qMax(1, verticalHeader()->defaultSectionSize()) - 1);
  switch (key.keyCode) {
    case KeyCode::Up: row = nextShownRow(row, -1); break;
    case KeyCode::Down: row = nextShownRow(row, 1); break;
    case KeyCode::Left: col = nextShownCol(col, -1); break;
    case KeyCode::Right: col = nextShownCol(col, 1); break;
    case KeyCode::PgUp:
      for (int i = 0; i < page; ++i) row = nextShownRow(row, -1);
      break;
    case KeyCode::PgDn:
      for (int i = 0; i < page; ++i) row = nextShownRow(row, 1);
      break;
    case KeyCode::Home:
      // Starts one before the first column, so column 0 itself can be found. End and the Ctrl
      // variants start just outside the range in the same way.
      col = nextShownCol(-1, 1);
      if (ctrl) row = nextShownRow(fixedRows() - 1, 1);
      break;
    case KeyCode::End:
      col = nextShownCol(Cols(), -1);
      if (ctrl) row = nextShownRow(Rows(), -1);
      break;
    default:
      return;  // Enter and typing move nothing
  }
  // Catches the outside start values of Home and End, such as -1 or Cols(), which come back when
  // nothing is shown.
  if (col < 0 || col >= Cols() || row >= Rows() || row < fixedRows()) return;
  moveTo(row, col);
}

void Msf::mousePressEvent(QMouseEvent* event) {
  QPointer<Msf> self(this);
  // The mark holds back only the report; the press still moves the current cell.
  if (!cellMark_) {
    const QPoint inGrid = viewport()->mapTo(this, event->position().toPoint());
    emit MsfMouseDown(buttonOf(event->button()), shiftOf(event->modifiers()),
                      basekit::pixelsToTwips(inGrid.x(), basekit::Axis::Horizontal, this),
                      basekit::pixelsToTwips(inGrid.y(), basekit::Axis::Vertical, this));
    if (!self) return;
  }
  // Looked up after the report, so rows the handler changed are taken as they are now.
  const int row = gridRowAt(event->position().toPoint());
  const int col = gridColAt(event->position().toPoint());
  if (row >= fixedRows() && col >= 0) moveTo(row, col);
}

// Qt sends a double click in place of the second press, so without this the second press would be
// neither reported nor able to move the cell.
void Msf::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void Msf::focusInEvent(QFocusEvent* event) {
  GridBase::focusInEvent(event);
  if (hasFocus_) return;  // back from another window
  hasFocus_ = true;
  emit GotFocus();
}

void Msf::focusOutEvent(QFocusEvent* event) {
  GridBase::focusOutEvent(event);
  if (!ownsFocus(this)) formFocusLeft();
}

void Msf::formFocusLeft() {
  if (!hasFocus_) return;
  hasFocus_ = false;
  emit LostFocus();
}

void Msf::setCellMark(bool on) {
  cellMark_ = on;
  QPalette pal = palette();
  const QPalette active = palette();
  // Only the inactive colours change: they are what a grid without focus paints with. Turning the
  // mark off takes them from the default palette again.
  pal.setColor(QPalette::Inactive, QPalette::Highlight,
               on ? active.color(QPalette::Active, QPalette::Highlight) : QPalette().color(QPalette::Inactive, QPalette::Highlight));
  pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
               on ? active.color(QPalette::Active, QPalette::HighlightedText)
                  : QPalette().color(QPalette::Inactive, QPalette::HighlightedText));
  setPalette(pal);
}

void Msf::setFixedCols(int count) {
  fixedCols_ = qMax(0, count);
  if (fixedCols_ == 0) {
    delete frozen_;
    frozen_ = nullptr;
    return;
  }
  if (!frozen_) {
    // A second view over the same model, laid over the left columns, scrolling only down.
    frozen_ = new QTableView(this);
    frozen_->setModel(model());
    // Must follow setModel, which gives the view a selection model of its own. Sharing the grid's
    // one highlights the current row across both views.
    frozen_->setSelectionModel(selectionModel());
    frozen_->setFocusPolicy(Qt::NoFocus);
    // Presses over the fixed columns go through to the grid beneath, which finds the cell and
    // moves.
    frozen_->setAttribute(Qt::WA_TransparentForMouseEvents);
    frozen_->verticalHeader()->hide();
    frozen_->verticalHeader()->setMinimumSectionSize(0);
    frozen_->horizontalHeader()->setMinimumSectionSize(0);
    frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setFrameShape(QFrame::NoFrame);
    frozen_->setSelectionBehavior(SelectRows);
    frozen_->setItemDelegate(itemDelegate());
    connect(verticalScrollBar(), &QScrollBar::valueChanged, frozen_->verticalScrollBar(), &QScrollBar::setValue);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { placeFrozenView(); });
    connect(model(), &QAbstractItemModel::modelReset, this, [this] { placeFrozenView(); });
  }
  placeFrozenView();
}

void Msf::placeFrozenView() {
  // The resize and reset connections belong to the grid and outlive the second view, so they can
  // call this when there is none.
  if (!frozen_) return;
  int width = 0;
  // Only shown columns below fixedCols_ add to the width: with two fixed columns of 80 and 120
  // pixels it is 200, and 120 once the first is hidden.
  for (int c = 0; c < Cols(); ++c) {
    const bool frozen = c < fixedCols_ && !isColumnHidden(c);
    frozen_->setColumnHidden(c, !frozen);
    if (!frozen) continue;
    frozen_->setColumnWidth(c, columnWidth(c));
    width += columnWidth(c);
  }
  // Hidden rows and heights must match the grid's, or the two halves of a row would drift apart.
  for (int r = 0; r < model()->rowCount(); ++r) {
    frozen_->setRowHidden(r, isRowHidden(r));
    if (rowHeight(r) != frozen_->rowHeight(r)) frozen_->setRowHeight(r, rowHeight(r));
  }
  frozen_->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
  frozen_->setGeometry(frameWidth(), frameWidth(), width, viewport()->height() + horizontalHeader()->height());
  frozen_->verticalScrollBar()->setValue(verticalScrollBar()->value());
  // With the fixed columns hidden there is nothing to lay over the grid.
  frozen_->setVisible(width > 0);
}

void Msf::resizeEvent(QResizeEvent* event) {
  GridBase::resizeEvent(event);
  placeFrozenView();
}

}  // namespace vorn
