// Receipt entry at a branch desk whose link to the server is slow, drops or stalls: a receipt
// whose link drops or stalls around its COMMIT says what became of it, the stall shown at once
// and Esc answering; an agent list opened while the server cannot be reached, or over a link
// that stalls, says so and reads again once it can; keys typed while the list is on its way
// reach it once it is shown.
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include "EditGrid.h"
#include "Sel.h"
#include "Txt.h"
#include "command_dispatcher.h"
#include "frmLoanReceipt_Cre.h"
#include "clsGenCompany.h"
#include "globals.h"
#include "key_driver.h"
#include "link_relay.h"
#include "loan_issue_fixture.h"
#include "receipt_columns.h"
#include "save_failure.h"
#include "save_layer_hooks.h"
#include "save_wait.h"
#include "schema/clsGenSetup.h"
#include "screen_host.h"

namespace {

using loanstest::MainBranch;
using testsupport::LinkRelay;
using testsupport::PromptKind;
using testsupport::typeKeys;
using Form = frmLoanReceipt_Cre;

class ReceiptLink : public loanstest::LoanIssueFixture {
protected:
  void SetUp() override {
    LoanIssueFixture::SetUp();
    logIn(MainBranch);
    gGenSetup->setLastEntryDt(true);
    gCompany->setlEntry(core::toDayNumber(QDate(2024, 5, 1)));
    loan_ = saveLoan({.partySno = addBorrower(QStringLiteral("P1"), QStringLiteral("Lakshmi")), .loanType = 2});
    // From here the desk reaches its server through the link, its waits held as the program's.
    gCnnStr = relay_.route(cnn());
    installSaveLayerHooks();
    activateMainWindow();
  }
  void TearDown() override {
    db::installSaveWaitService({});
    db::setFailureLog({});
    for (QWidget* widget : QApplication::allWidgets())
      if (widget->objectName() == QStringLiteral("frmLoanReceipt_Cre")) closeScreen(widget);
    LoanIssueFixture::TearDown();
  }
  Form* openEntry() {
    commandRows().at(QStringLiteral("mEntry_LoanReceipt_Cre"))();
    testsupport::letLoopRun();
    for (QWidget* widget : QApplication::allWidgets())
      if (auto* entry = qobject_cast<Form*>(widget); entry && entry->isVisible()) return entry;
    return nullptr;
  }
  QString serial() {
    return database_.value(QStringLiteral("SELECT Loan_Serial FROM ColLoanPayment WHERE Loan_Sno = $1"), {db::Value::integer(loan_)});
  }
  int receipts() { return count(QStringLiteral("SELECT count(*) FROM ColLoanReceipt_Master")); }
  // The header as a person fills it, one line of 500 on the loan, on to Excess/Shortage.
  void typeOneLine(Form& entry) {
    typeKeys(QStringLiteral("{Enter}{Down}Ravi{Enter}{Enter}{Enter}{Down}Market{Enter}"));
    typeKeys(serial() + QStringLiteral("{Enter}500{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}"));
    ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(entry.box(Form::ExcessBox)));
  }
  // A fresh receipt typed up to its save, which is to be confirmed and then answered with `said`.
  Form* readyToSave(const QString& said) {
    database_.exec(QStringLiteral("DELETE FROM ColLoanReceipt_Detail; DELETE FROM ColLoanReceipt_Master"));
    Form* entry = openEntry();
    if (!entry) return nullptr;
    typeOneLine(*entry);
    prompts_->expect(PromptKind::Message, QString(), basekit::AnswerYes);
    prompts_->expect(PromptKind::Message, said, basekit::AnswerOk);
    return entry;
  }

  LinkRelay relay_{cnn()};
  int loan_ = 0;
};

// Watches a wait on a stalled link as a person at the desk sees it: from the moment the link
// stalls, how long until the busy pointer and the line naming the wait show, and Esc pressed
// once they do, when asked.
class StallWatch {
public:
  StallWatch(LinkRelay& relay, bool pressEscape) {
    ticker_.setInterval(50);
    QObject::connect(&ticker_, &QTimer::timeout, [this, &relay, pressEscape] {
      if (stalledAt_ < 0 && relay.armedCutFell()) stalledAt_ = clock_.elapsed();
      if (stalledAt_ < 0 || shownAt_ >= 0 || !waitShown()) return;
      shownAt_ = clock_.elapsed();
      if (pressEscape) typeKeys(QStringLiteral("{Esc}"));
    });
    clock_.start();
    ticker_.start();
  }
  // From the link's stall to the wait shown; -1 when it never showed.
  qint64 shownAfter() const { return shownAt_ < 0 ? -1 : shownAt_ - stalledAt_; }
  qint64 sinceStall() const { return clock_.elapsed() - stalledAt_; }
  void stall() { stalledAt_ = clock_.elapsed(); }

  static bool waitShown() {
    if (!QApplication::overrideCursor() || QApplication::overrideCursor()->shape() != Qt::WaitCursor) return false;
    for (QWidget* widget : QApplication::allWidgets())
      if (auto* line = qobject_cast<QLabel*>(widget); line && line->objectName() == QStringLiteral("ServerWait") &&
                                                      line->isVisible() && line->text().startsWith(QStringLiteral("Waiting for the Server 127.0.0.1..")))
        return true;
    return false;
  }

private:
  QTimer ticker_;
  QElapsedTimer clock_;
  qint64 stalledAt_ = -1;
  qint64 shownAt_ = -1;
};

// Keys given to the window's event queue at once, as a person types ahead while the window
// waits on the server: each reaches whatever has the focus when its turn comes.
void typeAhead(const QList<std::pair<int, QString>>& keys) {
  for (const auto& [key, text] : keys) {
    QWidget* focus = QApplication::focusWidget();
    QCoreApplication::postEvent(focus, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    QCoreApplication::postEvent(focus, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
  }
}

}  // namespace

TEST_F(ReceiptLink, AReceiptWhoseLinkDropsAroundItsCommitSaysWhatBecameOfIt) {
  const struct {
    const char* what;
    LinkRelay::CutPoint cut;
    bool stored;
  } cases[] = {{"cut after the COMMIT reached the server", LinkRelay::CutPoint::BeforeAnswer, true},
               {"cut before the COMMIT reached it", LinkRelay::CutPoint::BeforeServer, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Form* entry = readyToSave(c.stored ? QStringLiteral("Saved as Vch No ") : QStringLiteral("not stored"));
    ASSERT_NE(entry, nullptr);
    relay_.cutAtClientFlight("COMMIT", c.cut);
    typeKeys(QStringLiteral("{Enter}"));
    EXPECT_TRUE(relay_.armedCutFell());
    EXPECT_TRUE(prompts_->pending().isEmpty()) << prompts_->pending().join(u'\n').toStdString();
    ASSERT_EQ(receipts(), c.stored ? 1 : 0);
    if (c.stored) {
      const QString stored = database_.value(
          QStringLiteral("SELECT V.Vch_No FROM ColLoanReceipt_Master M JOIN AccVoucher_Master V ON V.Mas_Sno = M.Rcpt_VchSno"));
      EXPECT_TRUE(prompts_->wasShown(QStringLiteral("Saved as Vch No %1..").arg(stored)));
      EXPECT_TRUE(entry->grid()->TextMatrix(1, receipt::LoanSno).isEmpty()) << "cleared for the next receipt";
    } else {
      EXPECT_TRUE(prompts_->wasShown(QStringLiteral("The connection to the Server was lost.. the Record was not stored..")));
      EXPECT_EQ(entry->grid()->TextMatrix(1, receipt::Amount), QStringLiteral("500.00")) << "what was typed is kept";
    }
    closeScreen(entry);
    flushClosedScreens();
    prompts_->reset();
  }
}

TEST_F(ReceiptLink, AReceiptSavedIntoALinkThatStallsShowsTheWaitAndIsSaidAsTheServerHoldsItOnce) {
  const struct {
    const char* what;
    LinkRelay::CutPoint stall;
    bool escape;
    bool stored;
    const char* said;
  } cases[] = {
      {"stalled before the server", LinkRelay::CutPoint::BeforeServer, false, false,
       "The connection to the Server was lost.. the Record was not stored.."},
      {"stalled with the answer", LinkRelay::CutPoint::BeforeAnswer, false, true, "Saved as Vch No "},
      {"stalled before the server, Esc", LinkRelay::CutPoint::BeforeServer, true, false,
       "Waiting for the Server was stopped.. the Record was not stored.."},
      {"stalled with the answer, Esc", LinkRelay::CutPoint::BeforeAnswer, true, true, "Saved as Vch No "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Form* entry = readyToSave(QString::fromLatin1(c.said));
    ASSERT_NE(entry, nullptr);
    relay_.holdAtClientFlight("COMMIT", c.stall);
    StallWatch watch(relay_, c.escape);
    typeKeys(QStringLiteral("{Enter}"));
    EXPECT_TRUE(relay_.armedCutFell());
    EXPECT_GE(watch.shownAfter(), 0) << "no busy pointer and line while the save waited";
    EXPECT_LT(watch.shownAfter(), 1000);
    EXPECT_LT(watch.sinceStall(), c.escape ? 5000 : 15000) << "the stall was said too late";
    EXPECT_TRUE(prompts_->pending().isEmpty()) << prompts_->pending().join(u'\n').toStdString();
    EXPECT_EQ(receipts(), c.stored ? 1 : 0);
    // The stalled flight goes on once the link comes back: the save it carried is never stored
    // a second time, nor after it was said not stored.
    relay_.release();
    relay_.settle();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          return count(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                                      "AND pid <> pg_backend_pid() AND state <> 'idle'")) == 0;
        },
        10000));
    EXPECT_EQ(receipts(), c.stored ? 1 : 0);
    closeScreen(entry);
    flushClosedScreens();
    prompts_->reset();
  }
}

// The list's read over a stalled link: the wait shows at once and ends, by Esc or once the
// stall is found (the list then shows what it last read, its change mark unread), and the list
// reads as before once the link is back.
TEST_F(ReceiptLink, AnAgentListReadOverALinkThatStallsShowsTheWaitAndEndsIt) {
  for (const bool escape : {false, true}) {
    SCOPED_TRACE(escape ? "Esc pressed" : "waited");
    Form* entry = openEntry();
    ASSERT_NE(entry, nullptr);
    typeKeys(QStringLiteral("{Enter}"));  // from the date to the agent
    ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(entry->box(Form::AgentBox)));
    relay_.holdOpenConnections();
    StallWatch watch(relay_, escape);
    watch.stall();
    typeKeys(QStringLiteral("{Down}"));
    EXPECT_GE(watch.shownAfter(), 0) << "no busy pointer and line while the list waited";
    EXPECT_LT(watch.shownAfter(), 1000);
    EXPECT_LT(watch.sinceStall(), escape ? 5000 : 15000) << "the wait ended too late";
    EXPECT_FALSE(StallWatch::waitShown());
    relay_.release();
    typeKeys(QStringLiteral("{Down}Ravi{Enter}"));
    EXPECT_EQ(entry->box(Form::AgentBox)->text(), QStringLiteral("Ravi Agent"));
    closeScreen(entry);
    flushClosedScreens();
    prompts_->reset();
  }
}

TEST_F(ReceiptLink, AnAgentListOpenedWhileTheServerCannotBeReachedSaysSoAndReadsAgainOnceItCan) {
  Form* entry = openEntry();
  ASSERT_NE(entry, nullptr);
  typeKeys(QStringLiteral("{Enter}"));  // from the date to the agent
  ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(entry->box(Form::AgentBox)));
  relay_.cut();
  prompts_->expect(PromptKind::Message, QStringLiteral("The Server cannot be reached.."), basekit::AnswerOk);
  typeKeys(QStringLiteral("{Down}"));
  EXPECT_TRUE(prompts_->pending().isEmpty());
  EXPECT_FALSE(entry->list()->isVisible()) << "no empty list that reads as no agents";
  relay_.restore();
  typeKeys(QStringLiteral("{Down}Ravi{Enter}"));
  EXPECT_EQ(entry->box(Form::AgentBox)->text(), QStringLiteral("Ravi Agent"));
  EXPECT_EQ(entry->AgentSno(), agent_);
}

TEST_F(ReceiptLink, KeysTypedWhileTheAgentListIsOnItsWayReachTheListOnceShown) {
  relay_.setRoundTripDelay(200);
  Form* entry = openEntry();
  ASSERT_NE(entry, nullptr);
  typeKeys(QStringLiteral("{Enter}"));  // from the date to the agent
  ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(entry->box(Form::AgentBox)));
  // Down opens the list, which the server takes its time to send; the rest is typed meanwhile.
  typeAhead({{Qt::Key_Down, {}}, {Qt::Key_R, QStringLiteral("R")}, {Qt::Key_A, QStringLiteral("a")},
             {Qt::Key_V, QStringLiteral("v")}, {Qt::Key_Return, QStringLiteral("\r")}});
  testsupport::letLoopRun();
  testsupport::letLoopRun();
  EXPECT_EQ(entry->box(Form::AgentBox)->text(), QStringLiteral("Ravi Agent"));
  EXPECT_EQ(entry->AgentSno(), agent_);
  EXPECT_TRUE(prompts_->unexpected().isEmpty()) << prompts_->unexpected().join(u'\n').toStdString();
}
