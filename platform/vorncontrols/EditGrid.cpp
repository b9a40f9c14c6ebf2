/*
 * Edits a grid through a single line edit laid over the current cell. Keys, Tab and clicks become
 * moves: the typed text is committed and checked, RowCheck is asked when the row changes,
 * LeaveCell is raised, the cursor is placed and EnterCell follows. Handlers may delete the grid,
 * move the focus or change rows, so the code tests a QPointer and stillInCharge() before it goes
 * on. While a handler runs eventDepth_ is above zero, and moves asked for in that time are
 * refused. hasFocus_ stays set while another window holds the focus for a moment.
 */
#include "EditGrid.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

#include "event_scope.h"
#include "focus_moves.h"
#include "key_codes.h"

namespace vorn {

EditGrid::EditGrid(QWidget* parent) : GridBase(parent), editor_(new QLineEdit(viewport())) {
  installKeyRouter();
  editor_->setFrame(false);
  editor_->setGeometry(0, 0, 0, 0);
  editor_->installEventFilter(this);
  setFocusPolicy(Qt::StrongFocus);
  // Focus given to the grid lands in the line edit, so keys and focus changes are seen through the
  // event filter, not through the grid's own handlers.
  setFocusProxy(editor_);
}

bool EditGrid::LockedCol(int col) const { return col >= 0 && col < Cols() && gridModel()->column(col).locked; }

void EditGrid::setLockedCol(int col, bool locked) {
  if (col < 0 || col >= Cols()) TextMatrix(0, col);  // throws the described error
  gridModel()->column(col).locked = locked;
}

bool EditGrid::RowLocked(int row) const { return row >= 0 && row < Rows() && gridModel()->rowLocked(row); }

void EditGrid::setRowLocked(int row, bool locked) {
  if (row < 0 || row >= Rows()) TextMatrix(row, 0);
  gridModel()->setRowLocked(row, locked);
}

bool EditGrid::CellLocked(int col, int row) const {
  if (row < 0 || row >= Rows()) return false;
  return gridModel()->cellLocked(row, col);
}

void EditGrid::setCellLocked(int col, int row, bool locked) {
  TextMatrix(row, col);  // checks the index
  gridModel()->setCellLocked(row, col, locked);
}

void EditGrid::setAllowEdit(bool on) {
  allowEdit_ = on;
  editor_->setReadOnly(!on);
}

bool EditGrid::isEnterable(int row, int col) const {
  if (!isShownRow(row) || !isShownColumn(col)) return false;
  if (!allowEdit_) return true;  // the cursor still moves over shown cells
  return !LockedCol(col) && !RowLocked(row) && !CellLocked(col, row);
}

// Searches strictly after the given cell, then on through the rows below. With three columns,
// (2,1) is followed by (2,2) and then (3,0). A header row as start begins at column 0 of the first
// data row. An invalid Cell means there is none.
EditGrid::Cell EditGrid::nextEnterable(int row, int col) const {
  for (int r = qMax(row, fixedRows()); r < Rows(); ++r)
    for (int c = (r == row ? col + 1 : 0); c < Cols(); ++c)
      if (isEnterable(r, c)) return {r, c};
  return {};
}

EditGrid::Cell EditGrid::previousEnterable(int row, int col) const {
  for (int r = row; r >= fixedRows(); --r)
    for (int c = (r == row ? col - 1 : Cols() - 1); c >= 0; --c)
      if (isEnterable(r, c)) return {r, c};
  return {};
}

// Widens the search one column at a time, the left side first: from column 2 it tries 2, 1, 3, 0,
// 4. It relies on isEnterable() to refuse columns beyond the edges.
EditGrid::Cell EditGrid::nearestInRow(int row, int col) const {
  if (row < fixedRows() || row >= Rows()) return {};
  for (int distance = 0; distance < Cols(); ++distance) {
    if (isEnterable(row, col - distance)) return {row, col - distance};
    if (isEnterable(row, col + distance)) return {row, col + distance};
  }
  return {};
}

EditGrid::Cell EditGrid::firstEnterableFrom(int row) const {
  // Column -1 makes the search begin at column 0, so the row's first cell counts too.
  return nextEnterable(qMax(row, fixedRows()), -1);
}

bool EditGrid::atFirstCell() const { return !previousEnterable(Row(), Col()).valid(); }

// Asked after handlers have run: false once one has moved the focus away or hidden the grid, and
// the move under way then stops.
bool EditGrid::stillInCharge() const { return ownsFocus(editor_) && isVisible(); }

// Reloads the editor from the model, so typed text that was not committed is lost. Callers commit
// first or mean to drop it.
void EditGrid::placeEditor() {
  const bool shown = Row() >= fixedRows() && Row() < Rows() && Col() >= 0 && Col() < Cols() && hasFocus_;
  if (!shown) {
    editor_->setGeometry(0, 0, 0, 0);
    return;
  }
  editor_->setGeometry(cellRect(Row(), Col()).adjusted(0, 0, -1, -1));
  editor_->setText(gridModel()->text(Row(), Col()));
  editor_->selectAll();
}

void EditGrid::enterCell(Cell target) {
  placeCursor(target.row, target.col);
  // Remembered so that commitCell() can tell whether the cell differs from what it held on entry.
  entryText_ = gridModel()->text(target.row, target.col);
  placeEditor();
}

void EditGrid::setCursorByCode(int row, int col) {
  // An uncommitted edit is dropped, so unchecked text never reaches a cell.
  placeCursor(row, col);
  entryText_ = gridModel()->text(row, col);
  placeEditor();
}

void EditGrid::cellTextSetByCode(int row, int col) {
  // Inside a handler the editor is left alone: resetting entryText_ there would make the commit
  // under way miss the change and raise no GridChange.
  if (row == Row() && col == Col() && eventDepth_ == 0) {
    entryText_ = gridModel()->text(row, col);
    placeEditor();
  }
}

void EditGrid::RemoveRow(int row) {
  TextMatrix(row, 0);  // checks the index
  if (row < fixedRows()) return;
  // The last data row is emptied instead of removed, its locks and extras included, so the grid
  // keeps a row to type in.
  if (Rows() - fixedRows() <= 1) {
    for (int c = 0; c < Cols(); ++c) gridModel()->setText(row, c, QString());
    gridModel()->clearExtras(row);
    gridModel()->setRowLocked(row, false);
    gridModel()->cellsChanged(row);
  } else {
    gridModel()->removeGridRow(row);
  }
  // Keeps the cursor on the same record: at row 5 with row 3 removed it goes to 4. If its own row
  // went, it stays at that index, now the following row, or falls back to the last one.
  const int current = qBound(qMin(fixedRows(), Rows() - 1), Row() > row ? Row() - 1 : Row(), Rows() - 1);
  setCursorByCode(current, Col());
}

void EditGrid::routeKeyDown(int& keyCode, int shift) {
  EventScope scope(this, eventDepth_);
  int mask = shift;
  emit GridKeyDown(keyCode, mask);
}

void EditGrid::routeKeyPress(int& keyAscii) {
  // Taken before the signal, as the handler may change keyAscii and the key to pass on is the one
  // typed.
  const char32_t typed = char32_t(keyAscii);
  passKeyOn_ = false;
  {
    EventScope scope(this, eventDepth_);
    emit GridKeyPress(keyAscii);
  }
  if (!passKeyOn_ || eventDepth_ > 0) return;
  passKeyOn_ = false;
  // Cleared so that the cell being left does not receive the character as well.
  keyAscii = 0;
  QPointer<EditGrid> self(this);
  const Cell from{Row(), Col()};
  moveStep(Step::Next);
  // The key is sent again only after a real move; in the same cell the handler could pass it on
  // without end.
  if (!self || !stillInCharge() || (Row() == from.row && Col() == from.col)) return;
  // The key once more, in the cell the cursor moved to, through every step a typed key takes.
  const QString text = QString::fromUcs4(&typed, 1);
  const QChar first = text.at(0);
  const bool capital = first.isLetter() && first != first.toLower();
  // For ASCII letters and digits Qt's key code equals the upper-case character, so "a" gives 65.
  // Other characters go as Key_unknown and are carried by the text alone.
  const int key = first.unicode() < 0x80 && first.isLetterOrNumber() ? int(first.toUpper().unicode()) : int(Qt::Key_unknown);
  QKeyEvent again(QEvent::KeyPress, key, capital ? Qt::ShiftModifier : Qt::NoModifier, text);
  QApplication::sendEvent(editor_, &again);
}

// Returns true throughout, so Tab is used up here. Ctrl+Tab leaves from any cell and Shift+Tab
// from the first one; a plain Tab on the last cell adds a row or stays.
bool EditGrid::routeTab(bool backward, int shift) {
  if (eventDepth_ > 0) return true;
  const bool ctrl = shift & CtrlMask;
  if (ctrl || (backward && atFirstCell())) {
    leaveGrid(backward);
    return true;
  }
  moveStep(backward ? Step::Previous : Step::Next);
  return true;
}

bool EditGrid::checkLeave(LeaveKind kind) {
  if (eventDepth_ > 0) return false;
  QPointer<EditGrid> self(this);
  // When a CheckValid or GridChange handler ends the entry, commitCell() has already raised
  // LeaveCell and returns false, so it is not raised twice.
  if (!commitCell(kind == LeaveKind::Backward)) return false;
  EventScope scope(this, eventDepth_);
  emit LeaveCell();
  return self && stillInCharge();
}

// Puts the typed text into the model before CheckValid, so a handler finds it in the cell. False
// means the caller must not move; true is also the answer when there is nothing to commit, as with
// editing off or the cursor on a header row.
bool EditGrid::commitCell(bool backward) {
  if (!allowEdit_ || !hasFocus_ || Row() < fixedRows() || Row() >= Rows()) return true;
  QPointer<EditGrid> self(this);
  const Cell edited{Row(), Col()};
  const QString typed = editor_->text();
  gridModel()->setText(edited.row, edited.col, typed);
  bool valid = true;
  {
    EventScope scope(this, eventDepth_);
    leavingBackward_ = backward;
    emit CheckValid(valid);
  }
  if (!self) return false;
  leavingBackward_ = false;
  if (!valid) {
    editor_->selectAll();
    return false;
  }
  // A handler that only formatted EditText ("5.00") gives the cell that text.
  if (Row() == edited.row && Col() == edited.col && edited.row < Rows() &&
      gridModel()->text(edited.row, edited.col) == typed)
    gridModel()->setText(edited.row, edited.col, editor_->text());
  // Compared after formatting: a cell entered as "5.00", retyped as "5" and formatted back to
  // "5.00" raises no GridChange.
  if (edited.row < Rows() && gridModel()->text(edited.row, edited.col) != entryText_) {
    entryText_ = gridModel()->text(edited.row, edited.col);
    EventScope scope(this, eventDepth_);
    emit GridChange();
    if (!self) return false;
  }
  if (!stillInCharge()) {
    // The handler ended the entry: the cell is left and nothing moves on.
    EventScope scope(this, eventDepth_);
    emit LeaveCell();
    return false;
  }
  return true;
}

void EditGrid::moveStep(Step step) {
  if (eventDepth_ > 0) return;
  QPointer<EditGrid> self(this);
  // The way back is fixed before the check, so a handler that sets Col does not steer it, unlike
  // the way forward.
  const Cell planned = step == Step::Next ? Cell{} : previousEnterable(Row(), Col());
  if (!commitCell(step == Step::Previous) || !self) return;
  if (step == Step::Previous) {
    if (planned.valid()) moveTo(planned);
    return;
  }
  // Computed after the check, so a handler that set Col steers the move.
  Cell target = nextEnterable(Row(), Col());
  if (!target.valid()) {
    if (!allowAddRows_ || !allowEdit_ || Row() != Rows() - 1) return;
    bool cancel = false;
    {
      EventScope scope(this, eventDepth_);
      emit RowCheck(cancel);
    }
    if (!self || cancel || !stillInCharge()) return;
    AddItem(QString());
    target = firstEnterableFrom(Rows() - 1);
    if (!target.valid()) return;
    // RowCheck was already asked before the row was added; true keeps moveTo() from asking again.
    moveTo(target, true);
    return;
  }
  moveTo(target);
}

// Callers commit first, since entering the target reloads the editor. A cancelled RowCheck leaves
// the cursor where it is, and LeaveCell is not raised.
void EditGrid::moveTo(Cell target, bool acrossRowsChecked) {
  QPointer<EditGrid> self(this);
  // A handler may have removed or locked the cell the move was planned for: the cursor stays.
  if (!target.valid() || !isEnterable(target.row, target.col)) return;
  if (target.row != Row() && allowEdit_ && !acrossRowsChecked) {
    bool cancel = false;
    {
      EventScope scope(this, eventDepth_);
      emit RowCheck(cancel);
    }
    if (!self || cancel || !stillInCharge() || !isEnterable(target.row, target.col)) return;
  }
  {
    EventScope scope(this, eventDepth_);
    emit LeaveCell();
  }
  if (!self || !stillInCharge() || !isEnterable(target.row, target.col)) return;
  enterCell(target);
  EventScope scope(this, eventDepth_);
  emit EnterCell();
}

void EditGrid::leaveGrid(bool backward) {
  QPointer<EditGrid> self(this);
  if (!commitCell(backward) || !self) return;
  {
    EventScope scope(this, eventDepth_);
    emit LeaveCell();
  }
  if (!self || !stillInCharge()) return;
  // GridExit is raised only when leaving backward, and its handler may send the focus elsewhere,
  // which ends the step.
  if (backward) {
    {
      EventScope scope(this, eventDepth_);
      emit GridExit();
    }
    if (!self || !stillInCharge()) return;
  }
  moveFocusOn(editor_, !backward);
}

// True keeps the key from the line edit. During a handler keys are not turned into moves and go on
// to the editor.
bool EditGrid::editorKey(QKeyEvent* event) {
  if (isAccessKeyPress(*event)) return true;
  if (eventDepth_ > 0) return false;
  const KeyInfo key = keyInfoOf(*event);
  const bool ctrl = key.shift & CtrlMask;
  const int caret = editor_->cursorPosition();
  const bool noSelection = !editor_->hasSelectedText();
  switch (key.keyCode) {
    case KeyCode::Enter:
      moveStep(Step::Next);
      return true;
    case KeyCode::Backspace:
      // A cell is entered with its text selected, so the first Backspace deletes that text and the
      // next steps back; in an empty cell it steps back at once.
      if (caret != 0 || !noSelection) return false;
      if (atFirstCell())
        leaveGrid(true);
      else
        moveStep(Step::Previous);
      return true;
    case KeyCode::Left:
      if (caret != 0 || !noSelection) return false;
      // Left and Right stay within the row; at its edge the key is used up without a move.
      if (const Cell target = previousEnterable(Row(), Col()); target.valid() && target.row == Row()) {
        if (commitCell(true)) moveTo(target);
      }
      return true;
    case KeyCode::Right:
      if (caret != editor_->text().size() || !noSelection) return false;
      if (const Cell target = nextEnterable(Row(), Col()); target.valid() && target.row == Row()) {
        if (commitCell()) moveTo(target);
      }
      return true;
    case KeyCode::Up:
    case KeyCode::Down:
    case KeyCode::PgUp:
    case KeyCode::PgDn:
    case KeyCode::Home:
    case KeyCode::End: {
      if ((key.keyCode == KeyCode::Home || key.keyCode == KeyCode::End) && !ctrl) return false;
      // A page is one row less than fits, so a row stays in sight: 200 pixels with rows of 20 give
      // 9. It never drops below 1.
      const int page = qMax(1, viewport()->height() / qMax(1, verticalHeader()->defaultSectionSize()) - 1);
      int row = Row();
      if (key.keyCode == KeyCode::Up) row -= 1;
      if (key.keyCode == KeyCode::Down) row += 1;
      if (key.keyCode == KeyCode::PgUp) row -= page;
      if (key.keyCode == KeyCode::PgDn) row += page;
      if (key.keyCode == KeyCode::Home) row = fixedRows();
      if (key.keyCode == KeyCode::End) row = Rows() - 1;
      row = qBound(fixedRows(), row, Rows() - 1);
      // A row with no enterable cell gives an invalid target, so the cursor stays and does not
      // skip over that row.
      const Cell target = nearestInRow(row, Col());
      if (target.valid() && (target.row != Row() || target.col != Col()) && commitCell()) moveTo(target);
      return true;
    }
    default:
      return false;
  }
}

bool EditGrid::eventFilter(QObject* watched, QEvent* event) {
  if (watched == editor_) {
    switch (event->type()) {
      case QEvent::KeyPress:
        return editorKey(static_cast<QKeyEvent*>(event));
      case QEvent::FocusIn:
        editorFocusIn();
        break;
      case QEvent::FocusOut:
        editorFocusOut();
        break;
      default:
        break;
    }
  }
  return GridBase::eventFilter(watched, event);
}

void EditGrid::editorFocusIn() {
  if (hasFocus_) return;  // back from a modal window
  // Set before the cell is entered, because placeEditor() shows the editor only while this is
  // true.
  hasFocus_ = true;
  QPointer<EditGrid> self(this);
  // An empty grid gets its first row here, so there is a cell to type in.
  if (allowAddRows_ && Rows() <= fixedRows()) AddItem(QString());
  Cell target{Row(), Col()};
  if (!isEnterable(target.row, target.col)) target = firstEnterableFrom(Row() < fixedRows() ? fixedRows() : Row());
  if (target.valid())
    enterCell(target);
  else
    placeEditor();
  {
    EventScope scope(this, eventDepth_);
    emit GotFocus();
  }
  if (!self || !target.valid() || !stillInCharge()) return;
  EventScope scope(this, eventDepth_);
  emit EnterCell();
}

void EditGrid::editorFocusOut() {
  if (!ownsFocus(editor_)) formFocusLeft();  // else another window took the focus
}

void EditGrid::formFocusLeft() {
  if (!hasFocus_) return;
  // Cleared first so that placeEditor() hides the editor. Nothing is committed here; checkLeave()
  // and leaveGrid() do that before the focus goes.
  hasFocus_ = false;
  placeEditor();
  EventScope scope(this, eventDepth_);
  emit LostFocus();
}

void EditGrid::mousePressEvent(QMouseEvent* event) {
  QPointer<EditGrid> self(this);
  const Cell target{gridRowAt(event->position().toPoint()), gridColAt(event->position().toPoint())};
  if (target.row >= 0 && target.col >= 0 && isEnterable(target.row, target.col) &&
      (target.row != Row() || target.col != Col()) && eventDepth_ == 0) {
    // GridClick follows even when the check refuses the move or the clicked cell is locked.
    if (commitCell() && self) moveTo(target);
  }
  if (!self) return;
  EventScope scope(this, eventDepth_);
  emit GridClick();
}

// Ignored so that the view's own key navigation does not move the current cell past the checks.
void EditGrid::keyPressEvent(QKeyEvent* event) { event->ignore(); }

void EditGrid::scrollContentsBy(int dx, int dy) {
  GridBase::scrollContentsBy(dx, dy);
  // Only the geometry follows the scroll; placeEditor() would reload the cell and lose what is
  // being typed. The same holds on a resize.
  if (hasFocus_ && Row() >= fixedRows()) editor_->setGeometry(cellRect(Row(), Col()).adjusted(0, 0, -1, -1));
  emit GridScroll();
}

void EditGrid::resizeEvent(QResizeEvent* event) {
  GridBase::resizeEvent(event);
  if (hasFocus_ && Row() >= fixedRows()) editor_->setGeometry(cellRect(Row(), Col()).adjusted(0, 0, -1, -1));
}

}  // namespace vorn
