#pragma once
// The branch popups' box over their list: a borderless "Branch Selection" popup whose box,
// getting the focus, fills and shows the list; a click in the box opens or closes a shown list,
// keys of the box go to a shown list, and leaving the box hides it. What confirming the box does
// is each popup's own.
#include <functional>

class QDialog;

namespace db {
class Recordset;
}
namespace vorn {
class Txt;
class Sel;
}

// Lays out the popup's caption, box and list and wires them; rows answers the list's rows.
void setUpBranchPopup(QDialog* popup, vorn::Txt* box, vorn::Sel* list, std::function<const db::Recordset*()> rows);
