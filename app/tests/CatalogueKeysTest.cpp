// The program's keys as a person presses them: every item of the menu tree is reached by Alt and
// its top menu's letter, then its own letters (pressed again past the items sharing one) and
// Enter; every access key of every screen of the catalogue reaches its one button, captioned box
// or group from every box and grid of the screen, not the menu bar nor a key the screen or its
// grid takes for itself there (Alt+C that makes a record), and no screen gives one letter to two
// of them; Esc on every pick list a screen opens closes that list and leaves the screen open,
// asking nothing.
#include <map>
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QShortcutEvent>
#include <QVBoxLayout>
#include "Men.h"
#include "ScriptedPrompts.h"
#include "Sel.h"
#include "access_keys.h"
#include "key_driver.h"
#include "menu_tree.h"
#include "pick_lists_opened.h"
#include "screen_catalogue.h"
#include "screen_fixture.h"
#include "screen_host.h"

namespace {

using testsupport::typeKeys;

// The items under one parent, in the order the menu shows them.
std::map<QString, QStringList> itemsByParent() {
  std::map<QString, QStringList> children;
  QString lastOfLevel[4];
  for (const MenuItemRow& row : menuTree()) {
    const QString key = QString::fromLatin1(row.key);
    const int level = menuLevel(key);
    lastOfLevel[level] = key;
    children[level == 0 ? QString() : lastOfLevel[level - 1]] << key;
  }
  return children;
}

QString captionOf(const QString& key) {
  for (const MenuItemRow& row : menuTree())
    if (key == QLatin1String(row.key)) return row.caption;
  return {};
}

// The keys that reach an item among its siblings once its menu shows: its letter as often as
// it takes to pass the items before it holding the same letter, then Enter when others share it.
QString keysAmong(const QStringList& siblings, const QString& key) {
  const QChar letter = vorn::accessKeyOf(captionOf(key));
  int sharing = 0;
  int rank = 0;
  for (const QString& sibling : siblings) {
    if (vorn::accessKeyOf(captionOf(sibling)) != letter) continue;
    ++sharing;
    if (sibling == key) rank = sharing;
  }
  return QString(rank, letter) + (sharing > 1 ? QStringLiteral("{Enter}") : QString());
}

TEST(MenuKeys, EveryItemOfTheMenuTreeIsReachedByItsLetters) {
  QWidget window;
  auto* men = new vorn::Men(&window);
  (new QVBoxLayout(&window))->addWidget(men);
  for (const MenuItemRow& row : menuTree()) {
    const QString key = QString::fromLatin1(row.key);
    men->AddItem(menuLevel(key), key, row.caption, QString::fromLatin1(row.shortcut));
  }
  window.show();
  QStringList given;
  QObject::connect(men, &vorn::Men::MenuClick, [&](const QString& a, const QString& b, const QString& c) {
    given << QStringList{a, b, c}.join(u'_').remove(QRegularExpression(QStringLiteral("_+$")));
  });
  const std::map<QString, QStringList> children = itemsByParent();
  // Top menus each have a letter of their own.
  QStringList tops = children.at(QString());
  std::map<QChar, QString> topLetters;
  for (const QString& top : tops)
    EXPECT_TRUE(topLetters.emplace(vorn::accessKeyOf(captionOf(top)), top).second) << top.toStdString();

  int walked = 0;
  for (const auto& [parent, siblings] : children) {
    for (const QString& key : siblings) {
      if (children.count(key) || captionOf(key) == QLatin1String("--")) continue;  // a submenu or a line
      SCOPED_TRACE(key.toStdString());
      // The path from the top menu down to the item's own menu.
      QStringList path{key};
      for (QString up = key.section(u'_', 0, -2); !up.isEmpty(); up = up.contains(u'_') ? up.section(u'_', 0, -2) : QString())
        path.prepend(up);
      QString keys;
      for (int level = 1; level < path.size(); ++level) keys += keysAmong(children.at(path.at(level - 1)), path.at(level));
      given.clear();
      ASSERT_TRUE(men->openByAccessKey(vorn::accessKeyOf(captionOf(path.first()))));
      typeKeys(keys);
      testsupport::letLoopRun();
      EXPECT_EQ(given, QStringList{key}) << "keys: Alt+" << captionOf(path.first()).toStdString() << " "
                                        << keys.toStdString();
      EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
      while (QWidget* open = QApplication::activePopupWidget()) open->close();
      ++walked;
    }
  }
  EXPECT_GE(walked, 70);
}

// Notes which controls the access keys reach, and keeps them from acting: no command, save or
// close runs while the keys are walked.
class ReachedControls : public QObject {
public:
  ReachedControls() { qApp->installEventFilter(this); }
  ~ReachedControls() override { qApp->removeEventFilter(this); }
  QList<QWidget*> reached;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Shortcut || !watched->isWidgetType()) return false;
    reached << static_cast<QWidget*>(watched);
    return true;
  }
};

QString describe(const QWidget* control) {
  QString caption = control->objectName();
  if (auto* button = qobject_cast<const QAbstractButton*>(control)) caption = button->text();
  if (auto* label = qobject_cast<const QLabel*>(control)) caption = label->text();
  if (auto* group = qobject_cast<const QGroupBox*>(control)) caption = group->title();
  return u'"' + caption + u'"';
}

// The boxes and grids of a screen the keys can rest in, in the order they were made; buttons are
// left out, as a save button acts when the focus reaches it.
QList<QPointer<QWidget>> boxesOf(QWidget& screen) {
  QList<QPointer<QWidget>> boxes;
  for (QWidget* widget : screen.findChildren<QWidget*>()) {
    if (widget->window() != screen.window() || !(widget->focusPolicy() & Qt::TabFocus)) continue;
    if (qobject_cast<QAbstractButton*>(widget) || !widget->isVisible() || !widget->isEnabled()) continue;
    boxes << widget;
  }
  return boxes;
}

using CatalogueKeys = ScreenFixtureTest;

TEST_F(CatalogueKeys, EveryAccessKeyOfEveryScreenReachesItsControlBeforeTheMenuBar) {
  int walked = 0;
  for (const CatalogueScreen& entry : screenCatalogue()) {
    // The main window holds every screen, and the menu window's keys are the menu tree's.
    if (entry.name == QLatin1String("Mdi") || entry.name == QLatin1String("MdiMen")) continue;
    SCOPED_TRACE(entry.name.toStdString());
    entry.open([&](QWidget& screen) {
      std::map<QChar, QList<QWidget*>> holders;
      for (QWidget* widget : screen.findChildren<QWidget*>())
        if (const QChar letter = vorn::accessKeyOf(*widget); !letter.isNull())
          if (vorn::accessKeyHolders(screen, letter).contains(widget)) holders[letter] << widget;
      if (holders.empty()) return;
      // Keys act where the focus is: inside the screen.
      if (!screen.isAncestorOf(QApplication::focusWidget()))
        for (QWidget* widget : screen.findChildren<QWidget*>())
          if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisible() && widget->isEnabled()) {
            widget->setFocus();
            break;
          }
      for (const auto& [letter, controls] : holders) {
        const QString key = QStringLiteral("Alt+") + letter;
        QStringList names;
        for (const QWidget* control : controls) names << describe(control);
        // One letter, one place: a key two controls share says neither which acts nor where it
        // goes ("&Sort By" took receipt entry's Alt+S from "&Save").
        EXPECT_EQ(controls.size(), 1) << key.toStdString() << " is held by " << names.join(", ").toStdString();
      }
      // From every box and grid: the screen's and the grids' own Alt keys come first there, so
      // one of them on a letter a control holds would hide that control's key.
      const QPointer<QWidget> shown(&screen);
      QList<QPointer<QWidget>> boxes = boxesOf(screen);
      if (boxes.isEmpty()) boxes << QApplication::focusWidget();  // buttons only: from where the keys are
      for (const QPointer<QWidget>& box : boxes) {
        if (!shown || !box || !box->isVisible() || !box->isEnabled()) continue;
        box->setFocus(Qt::TabFocusReason);
        testsupport::letLoopRun();
        QWidget* from = QApplication::focusWidget();
        if (!from || !shown || !shown->isAncestorOf(from)) continue;  // its box kept the keys
        for (const auto& [letter, controls] : holders) {
          if (!shown || QApplication::focusWidget() != from) break;
          if (!controls.first()->isVisible() || !controls.first()->isEnabled()) continue;
          const QString key = QStringLiteral("Alt+") + letter;
          ReachedControls reached;
          typeKeys(u'{' + key + u'}');
          EXPECT_EQ(QApplication::activePopupWidget(), nullptr)
              << key.toStdString() << " in " << describe(from).toStdString() << " opened a menu instead";
          while (QWidget* open = QApplication::activePopupWidget()) open->close();
          EXPECT_TRUE(reached.reached.contains(controls.first()))
              << key.toStdString() << " in " << describe(from).toStdString() << " did not reach "
              << describe(controls.first()).toStdString();
          ++walked;
        }
      }
      ASSERT_TRUE(shown) << "an access key closed the screen";
    });
    closeOtherScreens();
  }
  EXPECT_GT(walked, 100);
}

TEST_F(CatalogueKeys, EscOnAnOpenPickListClosesTheListOnly) {
  int lists = 0;
  for (const CatalogueScreen& entry : screenCatalogue()) {
    SCOPED_TRACE(entry.name.toStdString());
    entry.open([&](QWidget& screen) {
      const QPointer<QWidget> shown(&screen);
      openEachPickList(screen, [&](vorn::Sel& list, const QString& where) {
        SCOPED_TRACE(where.toStdString());
        const std::size_t promptsBefore = prompts_->shown().size();
        typeKeys(QStringLiteral("{Esc}"));
        EXPECT_FALSE(list.isVisible());
        ASSERT_TRUE(shown && shown->isVisible()) << "the screen closed";
        EXPECT_EQ(prompts_->shown().size(), promptsBefore) << "Esc on a list asked "
                                                           << prompts_->shown().back().text.toStdString();
        ++lists;
      });
    });
  }
  EXPECT_GT(lists, 15);
}

}  // namespace
