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
  std::unique_ptr<db::Recordset> rows;  // null when they could not be read
  QString failure;                      // then why, in the layer's words
};

// The rows of the current branch. Selection boxes of a register (`forSelection`) list every
// area and offer "All Days" among the weekdays; the entries list them plain.
LoanPickList loanPickList(LoanPick pick, bool forSelection);

// Binds the list to the box, fills it and shows it under the box, over the screen's controls. A
// list whose rows could not be read is not shown empty, as if there were none: its failure is
// said, and the next showing reads it again.
void showPickList(vorn::Sel& sel, vorn::Txt& box, const LoanPickList& list);
// The same with the rows of `pick` read into `rows` (the screen's own holder), read again while
// the list is open whenever rows were stored since, here or at another desk.
void showPickList(vorn::Sel& sel, vorn::Txt& box, LoanPick pick, bool forSelection,
                  std::unique_ptr<db::Recordset>& rows);
