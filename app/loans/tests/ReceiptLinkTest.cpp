// Receipt entry at a branch desk whose link to the server is slow or drops: a receipt whose
// link drops around its COMMIT says what became of it, an agent list opened while the server
// cannot be reached says so and reads again once it can, and keys typed while the list is on
// its way reach it once it is shown.
#include <QApplication>
#include <QKeyEvent>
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
    // From here the desk reaches its server through the link.
    gCnnStr = relay_.route(cnn());
    activateMainWindow();
  }
  void TearDown() override {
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

  LinkRelay relay_{cnn()};
  int loan_ = 0;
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
    database_.exec(QStringLiteral("DELETE FROM ColLoanReceipt_Detail; DELETE FROM ColLoanReceipt_Master"));
    Form* entry = openEntry();
    ASSERT_NE(entry, nullptr);
    typeOneLine(*entry);
    prompts_->expect(PromptKind::Message, QString(), basekit::AnswerYes);
    prompts_->expect(PromptKind::Message, c.stored ? QStringLiteral("Saved as Vch No ") : QStringLiteral("not stored"),
                     basekit::AnswerOk);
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
