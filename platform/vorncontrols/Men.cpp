#include "Men.h"

#include <QKeyEvent>
#include <QMenu>
#include <QPointer>

#include "access_keys.h"
#include "key_codes.h"
#include "outside_waits.h"

namespace vorn {

bool parseShortcut(const QString& text, int& keyCode, int& shift) {
  QString rest = text.trimmed().toUpper();
  shift = 0;
  const std::pair<const char*, int> prefixes[] = {{"CTL+", CtrlMask}, {"ALT+", AltMask}, {"SHIFT+", ShiftMask}};
  for (bool found = true; found;) {
    found = false;
    for (const auto& [prefix, mask] : prefixes) {
      if (rest.startsWith(QLatin1String(prefix))) {
        rest = rest.mid(qsizetype(strlen(prefix)));
        shift |= mask;
        found = true;
      }
    }
  }
  if (!rest.startsWith(u'F')) return false;
  bool ok = false;
  const int number = rest.mid(1).toInt(&ok);
  if (!ok || number < 1 || number > 12) return false;
  keyCode = KeyCode::F1 + number - 1;
  return true;
}

namespace {

QString shownShortcut(const QString& shortcut) {
  int code = 0, shift = 0;
  if (!parseShortcut(shortcut, code, shift)) return shortcut;
  QString text;
  if (shift & CtrlMask) text += QStringLiteral("Ctrl+");
  if (shift & AltMask) text += QStringLiteral("Alt+");
  if (shift & ShiftMask) text += QStringLiteral("Shift+");
  return text + QStringLiteral("F%1").arg(code - KeyCode::F1 + 1);
}

// A menu whose items may share a letter, as desktop menus have them: the letter goes to the
// first item holding it, the same letter again to the next, and Enter acts; a letter only one
// item holds acts at once. Items that are off never take a letter. (Qt moves on from whatever
// item is chosen, and a menu opened by its key has its first item chosen: Alt+R, P, Enter on
// the Report menu opened the second of its four P items.)
class LetterMenu : public QMenu {
public:
  using QMenu::QMenu;

protected:
  void showEvent(QShowEvent* event) override {
    lastLetter_ = QChar();
    QMenu::showEvent(event);
  }

  void keyPressEvent(QKeyEvent* event) override {
    // Alt and a letter is the menu bar's key, never an item's: the very key that opened this
    // menu reaches it once it shows (a window system gives an open menu the keys), and "Bank
    // &Reconciliation" of the Report menu opened by Alt+R took it.
    if (event->modifiers() & Qt::AltModifier) {
      event->accept();
      return;
    }
    const QChar letter = typedLetter(*event);
    const QList<QAction*> holders = letter.isNull() ? QList<QAction*>() : itemsWithAccessKey(*this, letter);
    if (holders.isEmpty()) {
      // Shift on its own, pressed for a capital, is no other key.
      const int key = event->key();
      if (key != Qt::Key_Shift && key != Qt::Key_Control && key != Qt::Key_Alt && key != Qt::Key_Meta) lastLetter_ = QChar();
      QMenu::keyPressEvent(event);
      return;
    }
    event->accept();
    const qsizetype at = lastLetter_ == letter ? holders.indexOf(activeAction()) : -1;
    lastLetter_ = letter;
    moveTo(holders.at((at + 1) % holders.size()));
    if (holders.size() > 1) return;
    lastLetter_ = QChar();
    pressKey(Qt::Key_Return);
  }

private:
  void pressKey(Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QMenu::keyPressEvent(&press);
  }

  // Down as a person presses it, until the item is reached: setActiveAction would also open the
  // item's submenu at once, and the next letter would land there.
  void moveTo(QAction* item) {
    for (qsizetype steps = actions().size() + 1; activeAction() != item && steps > 0; --steps) pressKey(Qt::Key_Down);
  }

  static QChar typedLetter(const QKeyEvent& event) {
    if (event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier) || event.text().size() != 1) return {};
    const QChar typed = event.text().at(0);
    return typed.isLetterOrNumber() ? typed.toUpper() : QChar();
  }

  QChar lastLetter_;
};

}  // namespace

QList<QAction*> itemsWithAccessKey(const QWidget& menu, QChar letter) {
  QList<QAction*> holders;
  for (QAction* action : menu.actions())
    if (action->isVisible() && action->isEnabled() && !action->isSeparator() && accessKeyOf(action->text()) == letter.toUpper())
      holders << action;
  return holders;
}

Men::Men(QWidget* parent) : QMenuBar(parent) {}

bool Men::openByAccessKey(QChar letter) {
  if (letter.isNull()) return openFirstMenu();
  const QList<QAction*> holders = itemsWithAccessKey(*this, letter);
  if (holders.isEmpty()) return false;
  QAction* top = holders.first();
  if (top->menu())
    setActiveAction(top);
  else
    top->trigger();
  return true;
}

bool Men::openFirstMenu() {
  if (!isVisible()) return false;
  for (QAction* top : actions()) {
    if (!top->isVisible() || !top->isEnabled() || top->isSeparator() || !top->menu()) continue;
    setActiveAction(top);
    return true;
  }
  return false;
}

QList<QChar> Men::topMenuLetters() const {
  QList<QChar> letters;
  for (QAction* top : actions())
    if (top->isVisible() && top->isEnabled() && !top->isSeparator())
      if (const QChar letter = accessKeyOf(top->text()); !letter.isNull() && !letters.contains(letter)) letters << letter;
  return letters;
}

QMenu* Men::menuOf(const QString& key) {
  Item& parent = items_.at(key);
  if (!parent.menu) {
    parent.menu = new LetterMenu(this);
    parent.action->setMenu(parent.menu);
  }
  return parent.menu;
}

void Men::showItem(Item& item) {
  // A separator is a line only: Qt draws the text of a separator action as a section title.
  const bool separator = item.caption == QStringLiteral("--");
  item.action->setSeparator(separator);
  const bool saysWhyOff = !item.enabled && !item.offReason.isEmpty();
  if (separator)
    item.action->setText({});
  else if (saysWhyOff)
    item.action->setText(item.caption + u'\t' + item.offReason);
  else
    item.action->setText(item.shortcut.isEmpty() ? item.caption : item.caption + u'\t' + shownShortcut(item.shortcut));
  item.action->setStatusTip(saysWhyOff ? item.offReason : QString());
  item.action->setEnabled(item.enabled);
}

void Men::AddItem(int level, const QString& key, const QString& caption, const QString& shortcut, bool enabled,
                  const QVariant& flag1, const QVariant& flag2) {
  auto held = items_.find(key);
  if (held == items_.end()) {
    Item item;
    item.level = level;
    if (level > 0) {
      auto parent = lastOfLevel_.find(level - 1);
      if (parent == lastOfLevel_.end()) return;  // nothing to hang it under
      item.parentKey = parent->second;
    }
    QWidget* container = item.parentKey.isEmpty() ? static_cast<QWidget*>(this) : menuOf(item.parentKey);
    item.action = new QAction(container);
    container->addAction(item.action);
    connect(item.action, &QAction::triggered, this, [this, key] {
      const Item& clicked = items_.at(key);
      if (!clicked.menu && clicked.enabled && reachable(key)) raiseMenuClick(key);
    });
    held = items_.emplace(key, std::move(item)).first;
    order_.push_back(key);
  }
  Item& item = held->second;
  item.caption = caption;
  item.shortcut = shortcut;
  item.enabled = enabled;
  item.offReason.clear();
  item.flag1 = flag1;
  item.flag2 = flag2;
  showItem(item);
  lastOfLevel_[item.level] = key;
}

void Men::AddHotKey(const QString& key, const QString& shortcut, const QVariant& flag1, const QVariant& flag2) {
  hotKeys_[key] = HotKey{shortcut, true, flag1, flag2};
}

void Men::SetEnabled(const QString& key, bool flag) {
  auto it = items_.find(key);
  if (it == items_.end()) return;
  it->second.enabled = flag;
  showItem(it->second);
}

void Men::SetOffReason(const QString& key, const QString& reason) {
  auto it = items_.find(key);
  if (it == items_.end()) return;
  it->second.offReason = reason;
  showItem(it->second);
}

QString Men::shownText(const QString& key) const {
  auto it = items_.find(key);
  return it == items_.end() ? QString() : it->second.action->text();
}

bool Men::GetEnabled(const QString& key) const {
  auto it = items_.find(key);
  return it != items_.end() && it->second.enabled;
}

void Men::SetHotKeyEnabled(const QString& key, bool flag) {
  auto it = hotKeys_.find(key);
  if (it != hotKeys_.end()) it->second.enabled = flag;
}

bool Men::reachable(const QString& key) const {
  for (QString k = key; !k.isEmpty();) {
    const Item& item = items_.at(k);
    if (!item.enabled) return false;
    k = item.parentKey;
  }
  return true;
}

bool Men::HandleKey(int& KeyCode, int& Shift) {
  auto matches = [&](const QString& shortcut) {
    int code = 0, shift = 0;
    return parseShortcut(shortcut, code, shift) && code == KeyCode && shift == Shift;
  };
  for (const auto& [key, hotKey] : hotKeys_) {
    if (hotKey.enabled && matches(hotKey.shortcut)) {
      KeyCode = 0;
      raiseMenuClick(key);
      return true;
    }
  }
  for (const QString& key : order_) {
    const Item& item = items_.at(key);
    if (!item.shortcut.isEmpty() && !item.menu && matches(item.shortcut) && reachable(key)) {
      KeyCode = 0;
      raiseMenuClick(key);
      return true;
    }
  }
  // F10 that no command holds opens the menus, as on any desktop.
  if (KeyCode == vorn::KeyCode::F1 + 9 && Shift == 0 && openFirstMenu()) {
    KeyCode = 0;
    return true;
  }
  return false;
}

void Men::raiseMenuClick(const QString& key) {
  // Queued: the command may close the screen whose key handler is still running.
  const QStringList parts = key.split(u'_');
  const QString part1 = parts.value(0), part2 = parts.value(1), part3 = parts.mid(2).join(u'_');
  postOutsideWaits(this, [this, part1, part2, part3] { emit MenuClick(part1, part2, part3); });
}

}  // namespace vorn
