#pragma once
#include <algorithm>
// The read-only list grid: the current row highlighted, keys and mouse reported before the
// grid moves, cell events on every change of the current cell (by the user or by code). Its
// right-aligned columns fit their figures (GridBase::setFitsFigures).
#include "GridBase.h"
#include "focus_holder.h"
#include "key_router.h"

namespace vorn {

class Msf : public GridBase, public KeyClient, public FocusHolder {
  Q_OBJECT

public:
  explicit Msf(QWidget* parent = nullptr);

  int Index() const { return index_; }
  void setIndex(int index) { index_ = index; }
  // The leftmost n columns stay in view while the rest scroll.
  int FixedCols() const { return fixedCols_; }
  void setFixedCols(int count);
  // The leftmost columns that name a row on paper: a print split across pages repeats them (and
  // at least the columns fixed on screen).
  void setPrintKeyColumns(int count) { printKeyColumns_ = count; }
  int printKeyColumns() const override { return std::max(fixedCols_, printKeyColumns_); }
  // While set, the current cell keeps the selection colour without focus and the grid raises
  // no key or mouse events (screens set it around a modal window).
  bool CellMark() const { return cellMark_; }
  void setCellMark(bool on);

  void routeKeyDown(int& keyCode, int shift) override;
  void routeKeyPress(int& keyAscii) override;
  bool routeTab(bool, int) override { return false; }
  bool holdsFormFocus() const override { return hasFocus_; }
  void formFocusLeft() override;

signals:
  void MsfKeyDown(int& KeyCode, int Shift);
  void MsfKeyPress(int& KeyAscii);
  void MsfMouseDown(int Button, int Shift, int X, int Y);

protected:
  void setCursorByCode(int row, int col) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent*) override {}
  void mouseMoveEvent(QMouseEvent*) override {}
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void moveTo(int row, int col);
  int nextShownRow(int from, int step) const;
  int nextShownCol(int from, int step) const;
  void placeFrozenView();

  int index_ = -1;
  int fixedCols_ = 0;
  int printKeyColumns_ = 0;
  bool cellMark_ = false;
  bool inCellEvent_ = false;
  bool hasFocus_ = false;
  QTableView* frozen_ = nullptr;
};

}  // namespace vorn
