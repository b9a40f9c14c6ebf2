#pragma once
// Builds the menu tree into the menu bar and enables its items by access level, the user's
// rights and the open company's feature switches. Always AddMenu, LoadMenu, LoadMenuSetup.
#include <QString>

namespace vorn {
class Men;
}

class clsMenu {
public:
  // Leaves the bar holding exactly the tree in its initial states, however often it runs.
  void AddMenu(vorn::Men& bar);
  // Level 0: the top menus follow flag; level 1: the items follow the user's rights; any
  // other level changes nothing. Always sets the accounts view to "Original Only".
  void LoadMenu(int level, bool flag);
  // Narrows the items by the multi-branch, opening-loan and main-branch switches.
  void LoadMenuSetup();
};
