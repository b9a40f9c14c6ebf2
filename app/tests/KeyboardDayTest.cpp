// A clerk's day by keys alone, no click: the company chosen, the login and the branch, an agent
// made with Alt+C from receipt entry and used at once for a receipt, a voucher whose ledger is
// made with Alt+C in its particulars, a report opened and closed, and the menus after it. After
// every box, dialog, pick list, sub-entry and closed screen the keys go on into the window the
// clerk works in. Every message takes the activation as a real box does, so the keys after it
// show whether the activation came back. Then the dead ends a clerk met, each tried again: the
// keys after a screen or a box closes, Alt and a menu's letter, a question box open, letters
// typed into a side cell or a pick list, the header boxes' order, an empty last row, and the
// close question on a screen with nothing to lose.
#include <string>
#include <gtest/gtest.h>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include "Connection.h"
#include "EditGrid.h"
#include "Mdi.h"
#include "MdiMen.h"
#include "ScriptedPrompts.h"
#include "Sel.h"
#include "Txt.h"
#include "clsAppUser.h"
#include "clsBranch.h"
#include "clsGenCompany.h"
#include "clsUtility.h"
#include "command_dispatcher.h"
#include "company_book.h"
#include "frmAccLedger_Cre.h"
#include "frmAccVoucher_Cre.h"
#include "frmAlter.h"
#include "frmCompany_Sel.h"
#include "frmLoanReceipt_Cre.h"
#include "frmSecurityType_Cre.h"
#include "frmUser_Cre.h"
#include "globals.h"
#include "key_driver.h"
#include "message_service.h"
#include "screen_fixture.h"
#include "screen_host.h"
#include "voucher_lines.h"

namespace {

using testsupport::PromptKind;
using testsupport::typeKeys;

template <class Screen>
Screen* shown() {
  Screen* found = nullptr;
  for (QWidget* widget : QApplication::allWidgets())
    if (auto* screen = qobject_cast<Screen*>(widget); screen && screen->isVisible()) found = screen;
  return found;
}

// The screen whose child window is the workspace's active one, as the clerk sees it.
QWidget* activeScreen() {
  QMdiSubWindow* sub = Mdi::instance().workspace()->activeSubWindow();
  return sub ? sub->widget() : nullptr;
}

// Where the keys go, once the event loop has turned after what closed: the active window, and
// the box in it.
::testing::AssertionResult keysGoTo(QWidget* box) {
  (void)QTest::qWaitFor([box] { return QApplication::activeWindow() == box->window() && QApplication::focusWidget() == box; }, 2000);
  if (QApplication::activeWindow() != box->window())
    return ::testing::AssertionFailure() << "the active window is "
                                         << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString()
                                                                          : std::string("none"));
  if (QApplication::focusWidget() != box)
    return ::testing::AssertionFailure() << "the focus is on "
                                         << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                                                         : "nothing");
  return ::testing::AssertionSuccess();
}

QString menuTitleShown() {
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  return menu && menu->menuAction() ? menu->menuAction()->text() : QString();
}

class KeyboardDay : public ::testing::Test {
protected:
  void SetUp() override {
    fixture_ = std::make_unique<ScreenFixture>();
    prompts_->takeActivationLikeABox(true);
    devtools::CompanyBook book(gCnnStr);
    area_ = book.addArea(devtools::MainBranch, QStringLiteral("Bazaar"), 1, 3);
    party_ = book.addParty(devtools::MainBranch, QStringLiteral("DAY1"), QStringLiteral("Selvi"), QString(), area_,
                           devtools::PrimaryGroup);
    loan_ = book.issueLoan(devtools::LoanTerms{.partySno = party_, .date = gCompany->YearFrom()});
    // The clerk as logged in (Admin), for the cases that start at the menus.
    gUserSno = 1;
    gCurUser = std::make_shared<clsAppUser>();
    gCurUser->SecurityType().setAccessLevel(0);
    closeOtherScreens();
    testsupport::letLoopRun();
  }
  void TearDown() override {
    closeOtherScreens();
    testsupport::letLoopRun();
    fixture_.reset();
  }
  void expectSave() { prompts_->expect(PromptKind::Message, QStringLiteral("Do you want to save"), basekit::AnswerYes); }
  // The first value of a query on the open company, as a number.
  static int number(const QString& sql, const db::Params& params = {}) {
    db::Connection connection;
    connection.open(gCnnStr);
    return connection.execute(sql, params).cell(0, 0).toInt();
  }
  static int ledgerNamed(const char* name) {
    return number(QStringLiteral("SELECT coalesce(max(Led_Sno), 0) FROM AccLedger_Master WHERE Led_Name = $1"),
                  {db::Value::text(QString::fromUtf8(name))});
  }

  testsupport::ScopedPrompts prompts_;
  std::unique_ptr<ScreenFixture> fixture_;
  int area_ = 0;
  int party_ = 0;
  int loan_ = 0;
};

TEST_F(KeyboardDay, ADayTypedByKeysAloneFromTheCompanyToTheMenusAfterAReport) {
  Mdi::instance().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Mdi::instance()));

  // Company, Select: S stands for Select and Server Name, so S goes to Select and Enter acts.
  typeKeys("{Alt+C}S{Enter}");
  frmCompany_Sel* selection = shown<frmCompany_Sel>();
  ASSERT_NE(selection, nullptr);
  // The company by its name, the login (the company password is Admin's), the main branch.
  // One run of keys: each box opens while the keys go on.
  typeKeys(QStringLiteral("ஏழாம்{Enter}{Ctrl+A}Admin{Enter}seven{Enter}{Enter}"));
  ASSERT_EQ(gCompany->No(), 7);
  ASSERT_TRUE(gBranch->IsMain());
  (void)QTest::qWaitFor([] { return QApplication::activeWindow() == &Mdi::instance(); }, 2000);
  EXPECT_EQ(QApplication::activeWindow(), &Mdi::instance()) << "the keys went nowhere after the branch choice: "
      << (QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className() : "") << " "
      << (QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle().toStdString() : "");

  // Entry, Loan Receipt (the second L of the menu), Create.
  typeKeys("{Alt+E}");
  EXPECT_EQ(menuTitleShown(), "&Entry");
  typeKeys("LL{Enter}C");
  auto* receipt = shown<frmLoanReceipt_Cre>();
  ASSERT_NE(receipt, nullptr);
  ASSERT_TRUE(keysGoTo(receipt->box(frmLoanReceipt_Cre::DateBox)));

  // The agent made from the Agent box with Alt+C and taken back into it.
  typeKeys("{Enter}{Alt+C}");
  auto* agentEntry = shown<frmAccLedger_Cre>();
  ASSERT_NE(agentEntry, nullptr);
  ASSERT_TRUE(keysGoTo(agentEntry->box(frmAccLedger_Cre::NameBox)));
  typeKeys("Velu");
  expectSave();
  EXPECT_TRUE(testsupport::enterUntil([] { return !shown<frmAccLedger_Cre>(); }));
  EXPECT_TRUE(prompts_->pending().isEmpty());
  ASSERT_TRUE(keysGoTo(receipt->box(frmLoanReceipt_Cre::AgentBox)));
  EXPECT_EQ(receipt->box(frmLoanReceipt_Cre::AgentBox)->text(), "Velu");
  const int velu = ledgerNamed("Velu");
  ASSERT_GT(velu, 0);
  EXPECT_EQ(receipt->AgentSno(), velu) << "the new agent is chosen, not only named";

  // On to the area (" All Areas", the row its list opens on), the loan by its party's ID, 300
  // received; an empty line ends the rows, Excess/Shortage, and the save.
  typeKeys("{Enter}{Enter}{Enter}{Down}{Enter}");
  ASSERT_EQ(receipt->box(frmLoanReceipt_Cre::AreaBox)->text(), " All Areas");
  ASSERT_EQ(receipt->AreaSno(), 0);
  typeKeys("{Enter}DAY1{Enter}300{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}");
  ASSERT_TRUE(keysGoTo(receipt->box(frmLoanReceipt_Cre::ExcessBox)));
  expectSave();
  typeKeys("{Enter}");
  EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM ColLoanReceipt_Detail WHERE Loan_Sno = $1 AND Rcpt_Amount = 300"),
                   {db::Value::integer(loan_)}),
            1)
      << prompts_->unexpected().join(u'\n').toStdString();
  // After the save question the keys are the cleared screen's again: Esc closes it, as it holds
  // nothing now, without a question.
  ASSERT_TRUE(keysGoTo(receipt->box(frmLoanReceipt_Cre::AgentBox)));
  typeKeys("{Esc}");
  EXPECT_EQ(shown<frmLoanReceipt_Cre>(), nullptr);

  // Entry, Voucher, Create: a receipt of commission, its ledger made with Alt+C in the
  // particulars after a few letters were typed there.
  typeKeys("{Alt+E}VC");
  auto* voucher = shown<frmAccVoucher_Cre>();
  ASSERT_NE(voucher, nullptr);
  typeKeys("{Enter}{Enter}{Enter}Comm{Alt+C}");
  auto* ledgerEntry = shown<frmAccLedger_Cre>();
  ASSERT_NE(ledgerEntry, nullptr);
  ASSERT_TRUE(keysGoTo(ledgerEntry->box(frmAccLedger_Cre::NameBox)));
  typeKeys("Commission{Enter}{Enter}{Enter}Indirect Incomes{Enter}");
  expectSave();
  EXPECT_TRUE(testsupport::enterUntil([] { return !shown<frmAccLedger_Cre>(); }));
  const int commission = ledgerNamed("Commission");
  ASSERT_GT(commission, 0);
  ASSERT_TRUE(keysGoTo(voucher->grid()->Editor()));
  EXPECT_EQ(voucher->grid()->EditText(), "Commission") << "the typed letters are replaced, never doubled";
  typeKeys("{Enter}250{Enter}{Enter}Cash{Enter}{Enter}");
  ASSERT_TRUE(keysGoTo(voucher->narration()));
  expectSave();
  typeKeys("commission for May{Enter}");
  EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM AccVoucher_Detail WHERE Led_Sno = $1 AND Credit = 250"),
                   {db::Value::integer(commission)}),
            1)
      << prompts_->unexpected().join(u'\n').toStdString();
  // The cleared screen offers the ledger list for the next line: the first Esc closes the list,
  // the second the screen, which holds nothing now.
  ASSERT_TRUE(keysGoTo(voucher->grid()->Editor()));
  typeKeys("{Esc}{Esc}");
  EXPECT_EQ(shown<frmAccVoucher_Cre>(), nullptr);

  // Report, Day Book, closed by Esc; the menus answer at once after it.
  typeKeys("{Alt+R}D");
  QWidget* dayBook = activeScreen();
  ASSERT_NE(dayBook, nullptr);
  EXPECT_EQ(dayBook->objectName(), "frmAccDayBook");
  typeKeys("{Esc}");
  EXPECT_NE(activeScreen(), dayBook);
  typeKeys("{Alt+M}");
  EXPECT_EQ(menuTitleShown(), "&Master");
  typeKeys("{Esc}{Esc}");
  EXPECT_TRUE(prompts_->unexpected().isEmpty()) << prompts_->unexpected().join(u'\n').toStdString();
}

// A security type made with Alt+C from user entry's Security Type box comes back into that box,
// chosen, and the keys go on there.
TEST_F(KeyboardDay, ASecurityTypeMadeFromUserEntryIsChosenInItsBox) {
  Mdi::instance().activateWindow();
  typeKeys("{Alt+F}UC");
  auto* user = shown<frmUser_Cre>();
  ASSERT_NE(user, nullptr);
  user->box(3)->setFocus();
  testsupport::letLoopRun();
  typeKeys("{Alt+C}");
  auto* type = shown<frmSecurityType_Cre>();
  ASSERT_NE(type, nullptr);
  ASSERT_TRUE(keysGoTo(type->box(0)));
  // Name and level by Enter; the rights tree is left by Tab, as Enter stays in a tree.
  expectSave();
  typeKeys("Cashier{Enter}{Enter}{Tab}");
  EXPECT_EQ(shown<frmSecurityType_Cre>(), nullptr);
  const int cashier = number(QStringLiteral("SELECT coalesce(max(Security_Sno), 0) FROM GenSecurity_Type WHERE Security_Name = 'Cashier'"));
  ASSERT_GT(cashier, 0);
  ASSERT_TRUE(keysGoTo(user->box(3)));
  EXPECT_EQ(user->box(3)->text(), "Cashier");
  EXPECT_EQ(user->box(3)->Tag(), QString::number(cashier));
  EXPECT_TRUE(user->box(0)->text().isEmpty()) << "the user's name is not the type's";
}

// Party History opened from its chooser (F8, a name picked from the list) and closed: the
// chooser has the keys again, and its Esc closes it.
TEST_F(KeyboardDay, AfterPartyHistoryClosesItsChooserTakesTheKeysAgain) {
  Mdi::instance().activateWindow();
  typeKeys("{F8}");
  auto* chooser = shown<frmAlter>();
  ASSERT_NE(chooser, nullptr);
  ASSERT_TRUE(keysGoTo(chooser->box(frmAlter::NameBox)));
  typeKeys("Selvi{Enter}");
  QWidget* history = activeScreen();
  ASSERT_NE(history, nullptr);
  EXPECT_EQ(history->objectName(), "frmLoanPartyHistory");
  typeKeys("{Esc}");
  ASSERT_TRUE(keysGoTo(chooser->box(frmAlter::NameBox)));
  typeKeys("{Esc}");
  EXPECT_EQ(shown<frmAlter>(), nullptr);
}

// A screen opened from the menus and closed by Esc leaves the menus answering at once.
TEST_F(KeyboardDay, AfterAScreenClosesTheMenusAnswerAtOnce) {
  Mdi::instance().activateWindow();
  const struct {
    const char* keys;
    const char* screen;
  } cases[] = {
      {"{Alt+R}D", "frmAccDayBook"},                 // Report, Day Book
      {"{Alt+R}IM{Enter}", "frmLoanImpExpMachine2"},  // Report, Import Export, Machine (the USB device)
      {"{Alt+R}IH", "frmLoanImpExpMachine"},          // Report, Import Export, Hand Held
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    typeKeys(QString::fromLatin1(c.keys));
    QWidget* screen = activeScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->objectName(), QString::fromLatin1(c.screen));
    typeKeys("{Esc}");
    EXPECT_NE(activeScreen(), screen);
    typeKeys("{Alt+M}");
    EXPECT_EQ(menuTitleShown(), "&Master");
    typeKeys("{Esc}{Esc}");
  }
}

// The real boxes instead of the scripted answers, for keys typed into a box while it is open.
class RealBoxes {
public:
  RealBoxes() : scripted_(basekit::PromptService::install(basekit::makeDialogPrompts())) {}
  ~RealBoxes() { basekit::PromptService::install(std::move(scripted_)); }
  RealBoxes(const RealBoxes&) = delete;
  RealBoxes& operator=(const RealBoxes&) = delete;

private:
  std::unique_ptr<basekit::PromptService> scripted_;
};

// Counts the menus and screens that come into view.
class ShownWatch : public QObject {
public:
  ShownWatch() { qApp->installEventFilter(this); }
  ~ShownWatch() override { qApp->removeEventFilter(this); }
  int menus = 0;
  QStringList screens;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
    if (qobject_cast<QMenu*>(watched)) ++menus;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(watched); sub && sub->widget()) screens << sub->widget()->objectName();
    return false;
  }
};

QString dateText(core::DayNumber day) { return clsUtility::DateToText(day); }

// However a screen was closed, the keys that reach the menus act at once after it: the change
// of period's hot key, F10 and a lone Alt.
TEST_F(KeyboardDay, AfterAScreenClosesTheMenusKeysActAtOnce) {
  Mdi::instance().activateWindow();
  const struct {
    const char* open;
    const char* screen;
  } cases[] = {
      {"{Alt+R}D", "frmAccDayBook"},      // a report
      {"{Alt+M}AC", "frmArea_Cre"},       // an entry nobody typed in
      {"{Alt+E}VC", "frmAccVoucher_Cre"},  // an entry whose first box opens a list on keys
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.open);
    typeKeys(QString::fromLatin1(c.open));
    QWidget* screen = activeScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->objectName(), QString::fromLatin1(c.screen));
    typeKeys("{Esc}");
    ASSERT_NE(activeScreen(), screen) << "Esc did not close it";
    typeKeys("{Alt+F2}");
    QWidget* period = activeScreen();
    ASSERT_NE(period, nullptr) << "Alt+F2 reached nothing";
    EXPECT_EQ(period->objectName(), "frmChangePeriod");
    typeKeys("{Esc}");
    for (const char* menuKey : {"{F10}", "{Alt}"}) {
      typeKeys(QString::fromLatin1(menuKey));
      EXPECT_FALSE(menuTitleShown().isEmpty()) << menuKey << " opened no menu";
      typeKeys("{Esc}{Esc}");
      while (QWidget* open = QApplication::activePopupWidget()) open->close();
    }
  }
}

// Alt and a menu's letter opens that menu and no item of it, whatever was closed before; the
// menu's own letters then act.
TEST_F(KeyboardDay, AltAndAMenusLetterOpensThatMenuWhoseLettersThenAct) {
  Mdi::instance().activateWindow();
  typeKeys("{Alt+M}AC");
  ASSERT_EQ(activeScreen()->objectName(), "frmArea_Cre");
  typeKeys("{Esc}{Alt+R}");
  EXPECT_EQ(menuTitleShown(), "&Report") << "an item of the menu took the key that opened it";
  typeKeys("D");
  ASSERT_NE(activeScreen(), nullptr);
  EXPECT_EQ(activeScreen()->objectName(), "frmAccDayBook");
  typeKeys("{Esc}{Alt+C}");
  EXPECT_EQ(menuTitleShown(), "&Company");
  for (QWidget* widget : QApplication::topLevelWidgets())
    EXPECT_FALSE(widget->isVisible() && widget->objectName() == "frmCompany_Cre") << "Company Creation opened";
  typeKeys("{Esc}{Esc}");
}

// While a question box is open it takes every key: no menu or screen behind it opens, and its
// own answer keys act; after No the keys go on in the screen it asked about.
TEST_F(KeyboardDay, AQuestionBoxTakesEveryKeyWhileItIsOpen) {
  Mdi::instance().activateWindow();
  typeKeys("{Alt+M}AC");
  QWidget* area = activeScreen();
  ASSERT_EQ(area->objectName(), "frmArea_Cre");
  typeKeys("Market");
  RealBoxes boxes;
  ShownWatch watch;
  typeKeys("{Esc}{Alt+R}{Alt+M}{Alt+E}{F10}{Alt}{F8}{Alt+N}");
  EXPECT_EQ(watch.menus, 0) << "a menu opened behind the box";
  EXPECT_TRUE(watch.screens.isEmpty()) << "opened behind the box: " << watch.screens.join(u' ').toStdString();
  ASSERT_EQ(activeScreen(), area) << "No closed the screen";
  typeKeys("s");
  EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget())->text(), "Markets");
  typeKeys("{Esc}{Alt+Y}");
  EXPECT_NE(activeScreen(), area);
}

// OK on a message about a date hands the keys back to the date box: the date typed next is taken.
TEST_F(KeyboardDay, OkOnADateMessageHandsTheKeysBackToTheDateBox) {
  Mdi::instance().activateWindow();
  typeKeys("{Alt+E}LL{Enter}C");
  auto* receipt = shown<frmLoanReceipt_Cre>();
  ASSERT_NE(receipt, nullptr);
  vorn::Txt* date = receipt->box(frmLoanReceipt_Cre::DateBox);
  ASSERT_TRUE(keysGoTo(date));
  RealBoxes boxes;
  const QString good = dateText(gCompany->YearFrom() + 3);
  typeKeys("{Home}{Shift+End}45/13/2024{Enter}{Enter}{Home}{Shift+End}" + good + "{Enter}");
  EXPECT_EQ(date->text(), good);
  EXPECT_TRUE(keysGoTo(receipt->box(frmLoanReceipt_Cre::AgentBox)));
}

// Enter walks voucher entry's header in its order, however the type is taken and whatever numbers
// the series: from the type on to the series, the number when the clerk types it, then the date,
// then the lines; none is jumped, and the voucher takes the date typed.
TEST_F(KeyboardDay, EnterWalksTheVoucherHeaderInItsOrder) {
  struct Road {
    int numbering;  // the series' method: 0 automatic, 1 typed, 2 none, 3 semi
    const char* typeKeys;
    const char* type;
  };
  const Road roads[] = {
      {0, "{Enter}", "Receipt"},                  // the type proposed
      {1, "{Ctrl+A}Payment{Enter}", "Payment"},   // typed in full
      {2, "{Down}{Down}{Enter}", "Payment"},      // walked to in its list
      {3, "{Ctrl+A}J{Enter}", "Journal"},         // the first name its letter begins
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(std::string(road.typeKeys) + " numbering " + std::to_string(road.numbering));
    db::Connection connection;
    connection.open(gCnnStr);
    connection.execute(QStringLiteral("UPDATE AccVchSeries_Table SET NumMethod = $1, AllowDuplicate = false"),
                       {db::Value::integer(road.numbering)});
    Mdi::instance().activateWindow();
    typeKeys("{Alt+E}VC");
    auto* voucher = shown<frmAccVoucher_Cre>();
    ASSERT_NE(voucher, nullptr);
    ASSERT_TRUE(keysGoTo(voucher->box(frmAccVoucher_Cre::TypeBox)));
    typeKeys(QString::fromLatin1(road.typeKeys));
    EXPECT_EQ(voucher->box(frmAccVoucher_Cre::TypeBox)->text(), road.type);
    ASSERT_TRUE(keysGoTo(voucher->box(frmAccVoucher_Cre::SeriesBox)));
    typeKeys("{Enter}");
    if (road.numbering == 1) {
      ASSERT_TRUE(keysGoTo(voucher->box(frmAccVoucher_Cre::NumberBox)));
      typeKeys("7{Enter}");
    }
    ASSERT_TRUE(keysGoTo(voucher->box(frmAccVoucher_Cre::DateBox)));
    const QString day = dateText(gCompany->YearFrom() + 9);
    typeKeys("{Home}{Shift+End}" + day + "{Enter}");
    EXPECT_EQ(voucher->box(frmAccVoucher_Cre::DateBox)->text(), day);
    EXPECT_TRUE(keysGoTo(voucher->grid()->Editor()));
    // The date typed is work: closing asks.
    prompts_->expect(PromptKind::Message, QStringLiteral("Do you want to close"), basekit::AnswerYes);
    typeKeys("{Esc}");
    if (shown<frmAccVoucher_Cre>()) typeKeys("{Esc}");
    EXPECT_TRUE(prompts_->pending().isEmpty());
    closeOtherScreens();
    testsupport::letLoopRun();
  }
}

// Letters typed into a line's side cell, which takes Space alone, go on with the cursor into
// the particulars, where the ledger list marks the first name beginning with them.
TEST_F(KeyboardDay, LettersTypedIntoASideCellGoOnIntoTheParticulars) {
  Mdi::instance().activateWindow();
  typeKeys("{Alt+E}VC");
  auto* voucher = shown<frmAccVoucher_Cre>();
  ASSERT_NE(voucher, nullptr);
  vorn::EditGrid* grid = voucher->grid();
  // A journal: its second line's side is a cell the cursor stops in.
  typeKeys("{Ctrl+A}Journal{Enter}{Enter}{Enter}");
  ASSERT_TRUE(keysGoTo(grid->Editor()));
  ASSERT_EQ(grid->Col(), int(vouchers::ColParticulars));
  typeKeys("Cash{Enter}100{Enter}");
  (void)QTest::qWaitFor([grid] { return grid->Row() == 3; }, 2000);
  ASSERT_EQ(grid->Row(), 3);
  ASSERT_EQ(grid->Col(), int(vouchers::ColSide));
  typeKeys("Sel");
  EXPECT_EQ(grid->Col(), int(vouchers::ColParticulars)) << "the letters stayed in the side cell";
  EXPECT_EQ(grid->EditText(), "Sel") << "letters were lost";
  EXPECT_TRUE(voucher->findChild<vorn::Sel*>()->isVisible());
  EXPECT_TRUE(voucher->findChild<vorn::Sel*>()->ColValue(0).startsWith("Sel", Qt::CaseInsensitive))
      << "the list marks " << voucher->findChild<vorn::Sel*>()->ColValue(0).toStdString();
  prompts_->answerUnscriptedWith(basekit::AnswerYes);
  typeKeys("{Esc}{Esc}");
  if (shown<frmAccVoucher_Cre>()) typeKeys("{Esc}");
}

// In receipt entry's Party Name the list marks the first name that begins with the letters
// typed so far, and Enter takes that name's loan.
TEST_F(KeyboardDay, TheReceiptsPartyListMarksTheNameBegunAndEnterTakesIt) {
  devtools::CompanyBook book(gCnnStr);
  book.addAgent(devtools::MainBranch, QStringLiteral("Velu"));
  const int arul = book.addParty(devtools::MainBranch, QStringLiteral("DAY2"), QStringLiteral("Arul"), QString(), area_,
                                 devtools::PrimaryGroup);
  book.issueLoan(devtools::LoanTerms{.partySno = arul, .date = gCompany->YearFrom()});
  Mdi::instance().activateWindow();
  typeKeys("{Alt+E}LL{Enter}C");
  auto* receipt = shown<frmLoanReceipt_Cre>();
  ASSERT_NE(receipt, nullptr);
  // Date, the agent by its list, Fed In, Type, an empty Area: on into the grid's Serial.
  typeKeys("{Enter}Velu{Enter}{Enter}{Enter}{Enter}");
  vorn::EditGrid* grid = receipt->grid();
  ASSERT_TRUE(keysGoTo(grid->Editor())) << "Enter on the empty Area kept the focus";
  typeKeys("{Enter}{Enter}");
  ASSERT_EQ(grid->Col(), 3) << "not in Party Name";
  typeKeys("S");
  vorn::Sel* list = receipt->list();
  ASSERT_TRUE(list->isVisible());
  EXPECT_TRUE(list->ColValue(0).startsWith("Selvi")) << "marked " << list->ColValue(0).toStdString();
  typeKeys("e{Enter}");
  EXPECT_EQ(receipt->grid()->TextMatrix(1, 0).toInt(), loan_) << prompts_->unexpected().join(u'\n').toStdString();
  prompts_->answerUnscriptedWith(basekit::AnswerYes);
  typeKeys("{Esc}");
}

// The empty row Enter adds after a line's Add/Less neither answers Up nor the save with a
// message: the receipt is saved.
TEST_F(KeyboardDay, AnEmptyLastRowNeverBlocksTheSave) {
  devtools::CompanyBook book(gCnnStr);
  book.addAgent(devtools::MainBranch, QStringLiteral("Velu"));
  Mdi::instance().activateWindow();
  typeKeys("{Alt+E}LL{Enter}C");
  auto* receipt = shown<frmLoanReceipt_Cre>();
  ASSERT_NE(receipt, nullptr);
  typeKeys("{Enter}Velu{Enter}{Enter}{Enter}{Enter}{Enter}DAY1{Enter}300{Enter}{Enter}{Enter}");
  vorn::EditGrid* grid = receipt->grid();
  ASSERT_EQ(grid->Row(), 2) << "no new row after Add/Less";
  typeKeys("{Up}");
  EXPECT_EQ(grid->Row(), 1);
  typeKeys("{Down}");
  expectSave();
  typeKeys("{Alt+S}");
  EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM ColLoanReceipt_Detail WHERE Loan_Sno = $1 AND Rcpt_Amount = 300"),
                   {db::Value::integer(loan_)}),
            1)
      << prompts_->unexpected().join(u'\n').toStdString();
  EXPECT_TRUE(prompts_->unexpected().isEmpty()) << prompts_->unexpected().join(u'\n').toStdString();
}

// A screen nobody typed in holds nothing to lose, whatever it filled in as Enter walked its
// boxes (a carried-over date, a voucher type and series): Esc closes it without a question.
TEST_F(KeyboardDay, EscClosesAnUntouchedEntryWithoutAQuestion) {
  Mdi::instance().activateWindow();
  const struct {
    const char* command;
    const char* keys;  // walking the boxes that hold a value from the start
  } cases[] = {
      {"mMas_Party_Cre", ""},          {"mMas_Group_Cre", ""},         {"mMas_Area_Cre", ""},
      {"mEntry_LoanPayment_Cre", ""},  {"mFea_User_Cre", ""},          {"mEntry_LoanReceipt_Cre", "{Enter}"},
      {"mEntry_Vch_Cre", "{Enter}{Enter}{Enter}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    commandRows().at(QString::fromLatin1(c.command))();
    testsupport::letLoopRun();
    QWidget* screen = activeScreen();
    ASSERT_NE(screen, nullptr);
    const qsizetype unexpectedBefore = prompts_->unexpected().size();
    typeKeys(QString::fromLatin1(c.keys));
    // Esc closes a list the walk opened, then the screen.
    typeKeys("{Esc}");
    if (activeScreen() == screen) typeKeys("{Esc}");
    EXPECT_NE(activeScreen(), screen) << "still open";
    EXPECT_EQ(prompts_->unexpected().size(), unexpectedBefore) << prompts_->unexpected().join(u'\n').toStdString();
    closeOtherScreens();
    testsupport::letLoopRun();
  }
}

// A screen holding a menu's letter says on the status line how the menus are reached, and F10
// reaches them from its boxes.
TEST_F(KeyboardDay, AScreenHoldingAMenusLetterSaysHowTheMenusAreReached) {
  Mdi::instance().activateWindow();
  typeKeys("{Alt+E}LL{Enter}C");
  auto* receipt = shown<frmLoanReceipt_Cre>();
  ASSERT_NE(receipt, nullptr);
  EXPECT_TRUE(Mdi::instance().menuKeysHint().contains("Alt+E")) << Mdi::instance().menuKeysHint().toStdString();
  EXPECT_TRUE(Mdi::instance().menuKeysHint().contains("F10"));
  typeKeys("{F10}");
  EXPECT_FALSE(menuTitleShown().isEmpty());
  typeKeys("{Esc}{Esc}");
  while (QWidget* open = QApplication::activePopupWidget()) open->close();
  typeKeys("{Alt+E}");
  EXPECT_TRUE(menuTitleShown().isEmpty()) << "Alt+E is the screen's Excess/Shortage";
}

// A report open when the period changes follows it and keeps answering its keys: Tab stays in
// it, Esc closes it, and so does Ctrl+F4 on another.
TEST_F(KeyboardDay, AReportThatFollowedAChangeOfPeriodKeepsAnsweringItsKeys) {
  Mdi::instance().activateWindow();
  for (const char* closing : {"{Esc}", "{Ctrl+F4}"}) {
    SCOPED_TRACE(closing);
    typeKeys("{Alt+R}D");
    QWidget* dayBook = activeScreen();
    ASSERT_NE(dayBook, nullptr);
    ASSERT_EQ(dayBook->objectName(), "frmAccDayBook");
    const core::DayNumber from = gCompany->YearTo() + 1;
    typeKeys("{Alt+F2}");
    ASSERT_EQ(activeScreen()->objectName(), "frmChangePeriod");
    typeKeys("{Home}{Shift+End}" + dateText(from) + "{Enter}{Home}{Shift+End}" + dateText(from + 364) + "{Enter}");
    (void)QTest::qWaitFor([dayBook] { return activeScreen() == dayBook; }, 2000);
    ASSERT_EQ(activeScreen(), dayBook) << "the period screen did not hand the keys back";
    ASSERT_NE(QApplication::focusWidget(), nullptr) << "nothing holds the keys";
    EXPECT_TRUE(dayBook->isAncestorOf(QApplication::focusWidget()));
    typeKeys("{Tab}");
    EXPECT_TRUE(dayBook->isAncestorOf(QApplication::focusWidget())) << "Tab left the day book";
    typeKeys(QString::fromLatin1(closing));
    EXPECT_NE(activeScreen(), dayBook) << closing << " did not close the day book";
    closeOtherScreens();
    testsupport::letLoopRun();
  }
}

}  // namespace
