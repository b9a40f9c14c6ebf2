#pragma once
// A box's hint: what a key does there beyond typing (Alt+C making the record the box names). It
// is the box's tool tip, and it stands on the main window's status line while the box has the
// keys, where a person working by keys sees it. The status line takes it as Qt's status tip.
#include <QString>

class QWidget;

namespace vorn {

class GridBase;

void setBoxHint(QWidget* box, const QString& hint);
// The same for the cells of one column of a grid, while the cursor stands in that column.
void setColumnHint(GridBase* grid, int col, const QString& hint);

// "Press "Alt+C" to Add New <what> in the list..": the hint of a box that makes its record by
// Alt+C, in the words the loan and party entries' help lines use.
QString makeRecordHint(const QString& what);

}  // namespace vorn
