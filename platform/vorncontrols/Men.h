#pragma once
// The menu bar of the menu window: a tree of items kept by key, hot keys without a visible
// item, and function keys handed over by screens (HandleKey). Shortcut texts are shown but
// never registered with Qt, so keys act only through HandleKey.
#include <map>
#include <QMenuBar>
#include <QVariant>

namespace vorn {

class Men : public QMenuBar {
  Q_OBJECT

public:
  explicit Men(QWidget* parent = nullptr);

  // Adds an item below the last item added of level - 1; a key already held is replaced in
  // place and becomes the last item of its level.
  void AddItem(int level, const QString& key, const QString& caption, const QString& shortcut = {},
               bool enabled = true, const QVariant& flag1 = {}, const QVariant& flag2 = {});
  void AddHotKey(const QString& key, const QString& shortcut, const QVariant& flag1 = {}, const QVariant& flag2 = {});
  void SetEnabled(const QString& key, bool flag);
  bool GetEnabled(const QString& key) const;  // false for an unknown key
  void SetHotKeyEnabled(const QString& key, bool flag);
  // Why an item that is off cannot be used yet and where to turn it on: shown beside the item
  // while it is off, and as its status tip. Empty clears it; rebuilding the item clears it too.
  void SetOffReason(const QString& key, const QString& reason);
  // The item's text as the menu shows it (caption, then shortcut or reason after a TAB).
  QString shownText(const QString& key) const;
  // Finds the enabled command whose shortcut names this key; raises MenuClick for it after
  // the current event and sets KeyCode to 0. F10 that no command holds opens the first menu.
  bool HandleKey(int& KeyCode, int& Shift);
  // Alt and a letter that nothing of the screen in use takes: opens the top menu of that letter
  // (or gives its command); false when no top menu that is on has it. A null letter (a lone
  // Alt) opens the first menu that is on.
  bool openByAccessKey(QChar letter);
  bool openFirstMenu();
  // The access keys of the top menus that are on, in their order.
  QList<QChar> topMenuLetters() const;

  int itemCount() const { return int(items_.size()); }
  int hotKeyCount() const { return int(hotKeys_.size()); }

signals:
  void MenuClick(const QString& part1, const QString& part2, const QString& part3);

private:
  struct Item {
    int level = 0;
    QString parentKey;
    QString caption;
    QString shortcut;
    bool enabled = true;
    QString offReason;
    QVariant flag1, flag2;
    QAction* action = nullptr;
    QMenu* menu = nullptr;  // made when the first child arrives
  };
  struct HotKey {
    QString shortcut;
    bool enabled = true;
    QVariant flag1, flag2;
  };

  QMenu* menuOf(const QString& key);
  void showItem(Item& item);
  bool reachable(const QString& key) const;
  void raiseMenuClick(const QString& key);

  std::map<QString, Item> items_;
  std::map<QString, HotKey> hotKeys_;
  std::vector<QString> order_;
  std::map<int, QString> lastOfLevel_;
};

// The items of a menu or menu bar, on and shown, whose access key is the letter, in their order.
QList<QAction*> itemsWithAccessKey(const QWidget& menu, QChar letter);

// "CTL+F10" -> 121 with Ctrl. False for text outside the grammar (optional CTL+, ALT+,
// SHIFT+ prefixes, then F1..F12).
bool parseShortcut(const QString& text, int& keyCode, int& shift);

}  // namespace vorn
