#pragma once
// The list of a register screen: a heading row, one row per record from a TAB-joined text,
// at least one (empty) data row, and the selection kept on the remembered row.
#include <optional>
#include <vector>
#include <QString>

namespace vorn {
class Msf;
}

struct RegisterColumn {
  QString caption;
  std::optional<int> widthTwips;  // none keeps the grid's default width
  int align = 1;                  // the grid's alignment code for cells and heading
};

// Column 0 holds the record's number; the rest aligned as given (left-centre by default).
// currentRow is moved to the last row when it lies beyond it. With a layout name the grid
// applies the column layout stored under gMsfSettingsKey and that name. Answers the number of
// records listed.
int fillRegisterGrid(vorn::Msf& grid, const std::vector<RegisterColumn>& columns, const QStringList& rows,
                     int& currentRow, int currentCol = 1, const QString& layoutName = {});

// The record number in column 0 of the grid's current row; 0 on the empty row.
int registerRowNumber(const vorn::Msf& grid);
