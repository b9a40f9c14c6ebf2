// A clerk's day by keys alone, no click: the company chosen, the login and the branch, an agent
// made with Alt+C from receipt entry and used at once for a receipt, a voucher whose ledger is
// made with Alt+C in its particulars, a report opened and closed, and the menus after it. After
// every box, dialog, pick list, sub-entry and closed screen the keys go on into the window the
// clerk works in. Every message takes the activation as a real box does, so the keys after it
// show whether the activation came back.
#include <gtest/gtest.h>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include "Connection.h"
#include "EditGrid.h"
#include "Mdi.h"
#include "MdiMen.h"
#include "ScriptedPrompts.h"
#include "Sel.h"
#include "Txt.h"
#include "clsBranch.h"
#include "clsGenCompany.h"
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
#include "screen_fixture.h"
#include "screen_host.h"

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

}  // namespace
