#include <gtest/gtest.h>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTest>

#include "Men.h"
#include "key_codes.h"
#include "key_driver.h"

namespace vorn {
namespace {

void addSmallMenu(Men& men) {
  men.AddItem(0, "mEntry", "&Entry");
  men.AddItem(1, "mEntry_LoanPayment", "Loan &Payment");
  men.AddItem(2, "mEntry_LoanPayment_Cre", "&Create", "F2");
  men.AddItem(2, "mEntry_LoanPayment_Alt", "&Alter", "SHIFT+F2", false);
  men.AddItem(1, "mEntry_EntryLine1", "--");
  men.AddItem(0, "mQuit", "&Quit", "ALT+F4");
  men.AddHotKey("Acctype", "CTL+F10", true, true);
  men.AddHotKey("Changeuser", "CTL+F3");
}

struct Clicks {
  QStringList seen;
  explicit Clicks(Men& men) {
    QObject::connect(&men, &Men::MenuClick, [this](const QString& a, const QString& b, const QString& c) {
      seen << a + "|" + b + "|" + c;
    });
  }
};

TEST(Men, AddingTheSameMenuTwiceLeavesOneTree) {
  Men men;
  addSmallMenu(men);
  men.SetEnabled("mEntry_LoanPayment_Cre", false);
  addSmallMenu(men);
  EXPECT_EQ(men.itemCount(), 6);
  EXPECT_EQ(men.hotKeyCount(), 2);
  EXPECT_EQ(men.actions().size(), 2) << "two top menus on the bar";
  EXPECT_TRUE(men.GetEnabled("mEntry_LoanPayment_Cre")) << "adding again restores the state";
  QMenu* entry = men.actions().first()->menu();
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->actions().size(), 2);
  EXPECT_TRUE(entry->actions().at(1)->isSeparator());
}

TEST(Men, ASeparatorShowsALineWithoutItsCaption) {
  Men men;
  addSmallMenu(men);
  QMenu* entry = men.actions().first()->menu();
  ASSERT_NE(entry, nullptr);
  QAction* line = entry->actions().at(1);
  ASSERT_TRUE(line->isSeparator());
  EXPECT_TRUE(line->text().isEmpty());
  // A separator with text would be drawn as a section title as tall as an item.
  entry->ensurePolished();
  EXPECT_LT(entry->actionGeometry(line).height(), entry->actionGeometry(entry->actions().first()).height() / 2);

  men.AddItem(1, "mEntry_EntryLine1", "&Receipt");
  EXPECT_FALSE(line->isSeparator()) << "a key added again as an item is an item";
  EXPECT_EQ(line->text(), "&Receipt");
}

TEST(Men, UnknownKeysChangeNothingAndReadFalse) {
  Men men;
  addSmallMenu(men);
  men.SetEnabled("mNoSuch", true);
  EXPECT_FALSE(men.GetEnabled("mNoSuch"));
  EXPECT_EQ(men.itemCount(), 6);
  men.SetEnabled("mEntry_EntryLine1", false);
  EXPECT_FALSE(men.GetEnabled("mEntry_EntryLine1")) << "separators keep a state";
}

TEST(Men, FunctionKeysReachOnlyEnabledCommandsWithEnabledParents) {
  Men men;
  addSmallMenu(men);
  Clicks clicks(men);
  struct Case {
    const char* what;
    std::function<void()> setup;
    int code, shift;
    bool handled;
  };
  const Case cases[] = {
      {"F2 enabled", [] {}, KeyCode::F1 + 1, 0, true},
      {"F2 with its top menu off", [&] { men.SetEnabled("mEntry", false); }, KeyCode::F1 + 1, 0, false},
      {"F2 itself off", [&] {
         men.SetEnabled("mEntry", true);
         men.SetEnabled("mEntry_LoanPayment_Cre", false);
       }, KeyCode::F1 + 1, 0, false},
      {"Shift+F2 on a disabled item", [] {}, KeyCode::F1 + 1, ShiftMask, false},
      {"Ctrl+F10 hot key", [] {}, KeyCode::F1 + 9, CtrlMask, true},
      {"F10 without Ctrl, the bar not shown", [] {}, KeyCode::F1 + 9, 0, false},
      {"Ctrl+Shift+F10", [] {}, KeyCode::F1 + 9, CtrlMask | ShiftMask, false},
      {"hot key switched off", [&] { men.SetHotKeyEnabled("Acctype", false); }, KeyCode::F1 + 9, CtrlMask, false},
  };
  for (const Case& c : cases) {
    c.setup();
    int code = c.code, shift = c.shift;
    EXPECT_EQ(men.HandleKey(code, shift), c.handled) << c.what;
    EXPECT_EQ(code, c.handled ? 0 : c.code) << c.what;
  }
}

TEST(Men, MenuClickArrivesOnceAfterTheEventSplitAtTheUnderscores) {
  Men men;
  addSmallMenu(men);
  Clicks clicks(men);
  int code = KeyCode::F1 + 1, shift = 0;
  ASSERT_TRUE(men.HandleKey(code, shift));
  EXPECT_TRUE(clicks.seen.isEmpty()) << "queued until the key handler has finished";
  QApplication::processEvents();
  EXPECT_EQ(clicks.seen, QStringList({"mEntry|LoanPayment|Cre"}));
  code = KeyCode::F1 + 9;
  shift = CtrlMask;
  men.HandleKey(code, shift);
  QApplication::processEvents();
  EXPECT_EQ(clicks.seen.last(), "Acctype||");
}

TEST(Men, AClickOnALeafRaisesItsCommandAndParentsRaiseNothing) {
  Men men;
  addSmallMenu(men);
  Clicks clicks(men);
  men.actions().first()->trigger();  // a top menu with children
  QMenu* entry = men.actions().first()->menu();
  entry->actions().first()->menu()->actions().first()->trigger();
  QApplication::processEvents();
  EXPECT_EQ(clicks.seen, QStringList({"mEntry|LoanPayment|Cre"}));
}

TEST(Men, AHandlerThatClosesTheCallingFormDoesNotCrash) {
  Men men;
  addSmallMenu(men);
  auto* form = new QWidget;
  form->setAttribute(Qt::WA_DeleteOnClose);
  form->show();
  QPointer<QWidget> guard(form);
  QObject::connect(&men, &Men::MenuClick, [&](const QString&, const QString&, const QString&) {
    if (guard) guard->close();
  });
  // The form's own key handler asks the bar and goes on using itself afterwards.
  int code = KeyCode::F1 + 2, shift = CtrlMask;
  EXPECT_TRUE(men.HandleKey(code, shift));
  EXPECT_FALSE(guard.isNull());
  QApplication::processEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(guard.isNull());
}

}  // namespace
}  // namespace vorn

namespace vorn {
namespace {

// A letter several items of a menu share goes to the first of them, the same letter again to
// the next, round to the first; Enter acts on the one reached. An item that is off takes no
// letter, and a letter only one item holds acts at once.
TEST(Men, ALetterSharedByItemsMovesBetweenThemAndEnterActsOnTheOneReached) {
  QWidget window;
  auto* men = new Men(&window);
  men->AddItem(0, "mRep", "&Report");
  men->AddItem(1, "mRep_Pending", "&Pending Report");
  men->AddItem(1, "mRep_Collection", "&Collection List");
  men->AddItem(1, "mRep_Party", "&Party History", "F8");
  men->AddItem(1, "mRep_Profit", "&Profit And Loss", {}, false);
  men->AddItem(1, "mRep_PartyAnalysis", "&Party Analysis");
  men->AddItem(1, "mRep_Book", "&Accounts Book");
  men->AddItem(2, "mRep_Book_Cash", "&Cash Book");
  men->AddItem(2, "mRep_Book_Bank", "&Bank Book");
  window.show();
  Clicks clicks(*men);
  const struct {
    const char* keys;
    const char* command;
  } cases[] = {
      {"P{Enter}", "mRep|Pending|"},
      {"PP{Enter}", "mRep|Party|"},
      {"PPP{Enter}", "mRep|PartyAnalysis|"},
      {"PPPP{Enter}", "mRep|Pending|"},  // round again, past the item that is off
      {"PC{Enter}", "mRep|Collection|"},   // another letter starts at its own first item
      {"C", "mRep|Collection|"},
      {"AB", "mRep|Book|Bank"},            // a submenu opens on its letter, and so on down
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    clicks.seen.clear();
    ASSERT_TRUE(men->openByAccessKey(QChar(u'r')));
    testsupport::typeKeys(QString::fromLatin1(c.keys));
    testsupport::letLoopRun();
    EXPECT_EQ(clicks.seen, QStringList{QString::fromLatin1(c.command)});
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the menus close as the command goes";
  }
  EXPECT_FALSE(men->openByAccessKey(QChar(u'x'))) << "no top menu holds X";
}

// Alt and a letter reaching an open menu (a window system hands it the very key that opened
// it) acts on no item: "Bank &Reconciliation" took the Report menu's own Alt+R.
TEST(Men, AltAndALetterInAnOpenMenuActsOnNoItem) {
  QWidget window;
  auto* men = new Men(&window);
  men->AddItem(0, "mRep", "&Report");
  men->AddItem(1, "mRep_Daybook", "&Day Book");
  men->AddItem(1, "mRep_Reconcile", "Bank &Reconciliation");
  men->AddItem(2, "mRep_Reconcile_Statement", "&Statement");
  window.show();
  Clicks clicks(*men);
  ASSERT_TRUE(men->openByAccessKey(QChar(u'R')));
  auto* report = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(report, nullptr);
  QTest::keyClick(report, Qt::Key_R, Qt::AltModifier);
  testsupport::letLoopRun();
  EXPECT_EQ(QApplication::activePopupWidget(), report) << "a submenu opened";
  testsupport::typeKeys("D");
  EXPECT_EQ(clicks.seen, QStringList{"mRep|Daybook|"});
}

// F10 that no command holds, and the lone Alt (a null letter), open the first menu that is on;
// F10 a command holds stays that command's.
TEST(Men, F10AndALoneAltOpenTheFirstMenuThatIsOn) {
  QWidget window;
  auto* men = new Men(&window);
  men->AddItem(0, "mComp", "&Company", {}, false);
  men->AddItem(1, "mComp_Sel", "&Select");
  men->AddItem(0, "mEntry", "&Entry");
  men->AddItem(1, "mEntry_Vch", "&Voucher");
  window.show();
  int code = KeyCode::F1 + 9;
  int shift = 0;
  ASSERT_TRUE(men->HandleKey(code, shift));
  EXPECT_EQ(code, 0);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->menuAction()->text(), "&Entry") << "the menu that is off was opened";
  menu->close();
  testsupport::letLoopRun();
  ASSERT_TRUE(men->openByAccessKey(QChar()));
  EXPECT_NE(QApplication::activePopupWidget(), nullptr);
  while (QWidget* open = QApplication::activePopupWidget()) open->close();

  men->AddHotKey("Acctype", "F10");
  Clicks clicks(*men);
  code = KeyCode::F1 + 9;
  ASSERT_TRUE(men->HandleKey(code, shift));
  testsupport::letLoopRun();
  EXPECT_EQ(clicks.seen, QStringList{"Acctype||"});
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

}  // namespace
}  // namespace vorn
