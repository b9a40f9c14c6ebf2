/*
 * Fills a register's grid and reads the chosen record's number back from it. fillRegisterGrid
 * hides the grid while it rebuilds columns and rows, then shows it with the remembered row
 * selected. registerRowNumber relies on column 0 holding the record number in each row's text.
 */
#include "register_grid.h"
#include <QStringList>
#include "Msf.h"
#include "globals.h"

int fillRegisterGrid(vorn::Msf& grid, const std::vector<RegisterColumn>& columns, const QStringList& rows,
                     int& currentRow, int currentCol, const QString& layoutName) {
  grid.setVisible(false);
  grid.setRows(1);
  grid.setCols(static_cast<int>(columns.size()));
  for (int col = 0; col < static_cast<int>(columns.size()); ++col) {
    if (col == 0)
      grid.SetColumn(0, columns[0].caption, columns[0].widthTwips);
    else
      grid.SetColumn(col, columns[col].caption, columns[col].widthTwips, columns[col].align,
                     columns[col].align, columns[col].align);
  }
  for (const QString& row : rows) grid.AddItem(row);
  // With no records just the heading is left, so an empty row is added for the selection to stand
  // on.
  if (grid.Rows() < 2) grid.setRows(2);
  // With 5 records the grid has 6 rows, so a remembered row 9 becomes 5; a remembered 0 becomes 1,
  // below the heading. The caller's variable is changed too.
  if (currentRow >= grid.Rows() - 1) currentRow = grid.Rows() - 1;
  if (currentRow < 1) currentRow = 1;
  if (!layoutName.isEmpty()) {
    // Key and name say which stored layout is meant, so both are set before it is loaded, and the
    // columns must exist by then.
    grid.setSettingsKey(gMsfSettingsKey);
    grid.setLayoutName(layoutName);
    grid.LoadLayout();
  }
  grid.setVisible(true);
  grid.setRow(currentRow);
  grid.setCol(currentCol);
  grid.setFocus();
  return static_cast<int>(rows.size());
}

int registerRowNumber(const vorn::Msf& grid) {
  // Row 0 is the heading and answers 0, as does a row outside the grid; the empty row's blank text
  // also converts to 0.
  if (grid.Row() < 1 || grid.Row() >= grid.Rows()) return 0;
  return grid.TextMatrix(grid.Row(), 0).toInt();
}
