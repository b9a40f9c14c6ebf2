#pragma once
// The program's command vocabulary: every item of the menu bar with its key, caption,
// shortcut and the state it is added in. The same keys name the user rights.
#include <vector>
#include <QString>

struct MenuItemRow {
  enum class Added { Enabled, Disabled, NotGroup };
  const char* key;
  QString caption;
  const char* shortcut;
  Added added;
};

// In the order the bar receives them; an item's level is the number of "_" in its key.
const std::vector<MenuItemRow>& menuTree();

struct HotKeyRow {
  const char* key;
  const char* shortcut;
};
const std::vector<HotKeyRow>& menuHotKeys();

int menuLevel(const QString& key);
