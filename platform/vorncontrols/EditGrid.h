#pragma once
// The editable grid: one line editor over the current cell. Every user move out of an edited
// cell writes the text, asks CheckValid, reports GridChange and, across rows, RowCheck, before
// the cursor moves; handlers may steer the move, move the focus out or close the form.
#include <QLineEdit>

#include "GridBase.h"
#include "focus_holder.h"
#include "key_router.h"
#include "leave_guard.h"

namespace vorn {

class EditGrid : public GridBase, public KeyClient, public LeaveClient, public FocusHolder {
  Q_OBJECT

public:
  explicit EditGrid(QWidget* parent = nullptr);

  int Index() const { return index_; }
  void setIndex(int index) { index_ = index; }
  QString EditText() const { return editor_->text(); }
  void setEditText(const QString& text) { editor_->setText(text); }
  QLineEdit* Editor() const { return editor_; }
  bool LockedCol(int col) const;
  void setLockedCol(int col, bool locked);
  bool RowLocked(int row) const;
  void setRowLocked(int row, bool locked);
  bool CellLocked(int col, int row) const;
  void setCellLocked(int col, int row, bool locked);
  bool AllowEdit() const { return allowEdit_; }
  void setAllowEdit(bool on);
  bool HoldRedraw() const { return !updatesEnabled(); }
  void setHoldRedraw(bool hold) { setUpdatesEnabled(!hold); }
  // Enter or Tab past the last cell of the last row appends a row.
  bool allowAddRows() const { return allowAddRows_; }
  void setallowAddRows(bool on) { allowAddRows_ = on; }
  // Removes a row without events; the only data row is emptied instead.
  void RemoveRow(int row);

  bool isEnterable(int row, int col) const;
  // Asked by a GridKeyPress handler of a cell that takes no such character (it sets KeyAscii
  // to 0): the cursor moves on as Enter moves it, and the character is typed there.
  void passKeyOn() { passKeyOn_ = true; }

  void routeKeyDown(int& keyCode, int shift) override;
  void routeKeyPress(int& keyAscii) override;
  bool routeTab(bool backward, int shift) override;
  bool checkLeave(LeaveKind kind) override;
  // True while CheckValid runs for a move backwards: to an earlier cell (Backspace, Shift+Tab,
  // Left) or out of the grid to a control before it.
  bool LeavingBackward() const { return leavingBackward_; }
  bool holdsFormFocus() const override { return hasFocus_; }
  void formFocusLeft() override;

signals:
  void CheckValid(bool& Valid);
  void RowCheck(bool& Cancel);
  void GridChange();
  void GridKeyDown(int& KeyCode, int& Shift);
  void GridKeyPress(int& KeyAscii);
  void GridClick();
  void GridScroll();
  void GridExit();

protected:
  void setCursorByCode(int row, int col) override;
  void cellTextSetByCode(int row, int col) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent*) override {}
  void mouseMoveEvent(QMouseEvent*) override {}
  void mouseDoubleClickEvent(QMouseEvent*) override {}
  void keyPressEvent(QKeyEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  struct Cell {
    int row = -1;
    int col = -1;
    bool valid() const { return row >= 0; }
  };
  enum class Step { Next, Previous };

  bool editorKey(QKeyEvent* event);
  void editorFocusIn();
  void editorFocusOut();
  // Steps 1-3 of a move: write, check, final text. False when refused or the focus left.
  bool commitCell(bool backward = false);
  void moveStep(Step step);
  void moveTo(Cell target, bool acrossRowsChecked = false);
  void leaveGrid(bool backward);
  void enterCell(Cell target);
  Cell nextEnterable(int row, int col) const;
  Cell previousEnterable(int row, int col) const;
  Cell nearestInRow(int row, int col) const;
  Cell firstEnterableFrom(int row) const;
  bool atFirstCell() const;
  void placeEditor();
  bool stillInCharge() const;

  QLineEdit* editor_;
  int index_ = -1;
  bool allowEdit_ = true;
  bool allowAddRows_ = false;
  bool hasFocus_ = false;
  bool passKeyOn_ = false;
  QString entryText_;  // the cell's text when the cursor entered it
  int eventDepth_ = 0;
  bool leavingBackward_ = false;
};

}  // namespace vorn
