#pragma once
// The pick lists of the loan screens: their titles and rows, and showing one under its box.
#include <memory>
#include <QString>

class QWidget;
namespace db {
class Recordset;
}
namespace vorn {
class Sel;
class Txt;
}

enum class LoanPick { Party, Area, WeekDays, PaidBy, Agent, Group };

struct LoanPickList {
  QString title;
  std::unique_ptr<db::Recordset> rows;
};

// The rows of the current branch. Selection boxes of a register (`forSelection`) list every
// area and offer "All Days" among the weekdays; the entries list them plain.
LoanPickList loanPickList(LoanPick pick, bool forSelection);

// Binds the list to the box, fills it and shows it under the box, over the screen's controls.
void showPickList(vorn::Sel& sel, vorn::Txt& box, const LoanPickList& list);
