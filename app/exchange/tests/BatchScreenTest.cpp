// The second hand-held model screen as a person uses it: the agent box's test, the start
// process typed from the keyboard (with Enter once too often), and a run that cannot be
// interrupted or closed.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include "CmdButton.h"
#include "MdiMen.h"
#include "Men.h"
#include "Sel.h"
#include "Txt.h"
#include "batch_fixture.h"
#include "clsAppUser.h"
#include "clsMenu.h"
#include "command_dispatcher.h"
#include "frmLoanImpExpMachine1.h"
#include "globals.h"
#include "key_driver.h"
#include "message_service.h"
#include "screen_host.h"

namespace exchangetest {
namespace {

using testsupport::PromptKind;
using testsupport::ScopedPrompts;
using testsupport::typeKeys;

// Runs the screen against the book and the simulated machine that the batch fixture provides. The
// main window must be active before a test types, because keys go to the widget that has the
// focus.
class BatchScreenTest : public BatchFixture {
 protected:
  void SetUp() override {
    BatchFixture::SetUp();
    activateMainWindow();
  }
  void TearDown() override {
    // The screen is a shared instance that would stay open after the test, so it is closed, and
    // closed screens are flushed, before the base fixture takes down what it set up.
    closeScreen(openSharedScreen<frmLoanImpExpMachine1>());
    flushClosedScreens();
    BatchFixture::TearDown();
  }
  // Runs the menu row and lets the event loop turn before looking the shared instance up. Throwing
  // when none is found ends the test at once with a reason, where dereferencing a null pointer
  // would be undefined behaviour.
  frmLoanImpExpMachine1& fromMenu() {
    commandRows().at(QStringLiteral("mRep_ImportExport_HandHeld2"))();
    testsupport::letLoopRun();
    frmLoanImpExpMachine1* shown = openSharedScreen<frmLoanImpExpMachine1>();
    if (!shown) throw std::runtime_error("the second hand-held screen did not open");
    return *shown;
  }
};

// Ravi Agent with two blanks on either side is 14 characters as typed and 10 once trimmed, so it
// passes, while the 11 digits are refused. Ravi is short enough but has no agent number behind it,
// so the text alone is not accepted.
TEST_F(BatchScreenTest, TheAgentNameIsTestedTrimmedAtMostTenCharactersAndChosenFromTheList) {
  const struct {
    const char* name;
    bool chosen;
    const char* refusal;  // "" when it passes
  } cases[] = {{"0123456789", true, ""},
               {"  Ravi Agent  ", true, ""},
               {"01234567890", true, "Collection agent name\r\nmaximum 10 char allowed.."},
               {"   ", true, "Invalid Collect By.."},
               {"Ravi", false, "Invalid Collect By.."}};
  frmLoanImpExpMachine1& machine = screen(agent());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    machine.box(frmLoanImpExpMachine1::AgentBox)->setText(QString::fromLatin1(c.name));
    machine.setAgentSno(c.chosen ? agent() : 0);
    ScopedPrompts prompts;
    if (*c.refusal)
      prompts->expect(PromptKind::Message, QString::fromLatin1(c.refusal), basekit::AnswerOk);
    EXPECT_EQ(machine.CheckEntry(frmLoanImpExpMachine1::AgentBox), *c.refusal == 0);
    EXPECT_TRUE(machine.CheckEntry(frmLoanImpExpMachine1::AreaBox));
  }
}

TEST_F(BatchScreenTest, AStartProcessTypedFromTheKeyboardImportsErasesAndExportsOnce) {
  const int loan = loanOf(units(1000));
  sim_.writeReceipts({taken(loan, 100, agent())});
  frmLoanImpExpMachine1& machine = fromMenu();
  EXPECT_EQ(QApplication::focusWidget(), machine.box(frmLoanImpExpMachine1::DateBox));
  ScopedPrompts prompts;
  prompts->expect(PromptKind::Message, QStringLiteral("Start the Process now..?"),
                  basekit::AnswerYes);
  prompts->expect(PromptKind::Box,
                  QStringLiteral("Hand-held machine: receipts\r\nStored: 1 Line, Amount 100.00, in 1 Receipt"),
                  basekit::AnswerOk);
  // The key once too often presses the start button again: the question comes, No ends it.
  prompts->expect(PromptKind::Message, QStringLiteral("Start the Process now..?"),
                  basekit::AnswerNo);
  typeKeys("{Enter}{Enter}{Enter}{Enter}");  // date, type, area left empty; the agent list opens
  ASSERT_TRUE(machine.list()->isVisible());
  typeKeys("Ravi{Enter}");
  EXPECT_EQ(machine.box(frmLoanImpExpMachine1::AgentBox)->text(), QStringLiteral("Ravi Agent"));
  EXPECT_EQ(machine.AgentSno(), agent());
  // Choosing from the list may leave the focus in the agent box or move it on. An Enter too many
  // would press the start button early and use up the first scripted answer.
  if (QApplication::focusWidget() == machine.box(frmLoanImpExpMachine1::AgentBox))
    typeKeys("{Enter}");
  ASSERT_EQ(QApplication::focusWidget(), machine.startButton());
  typeKeys("{Enter}");

  EXPECT_EQ(storedReceipts(), QStringList{QString::number(agent()) + "/03/06/2024/100"});
  EXPECT_TRUE(erased());
  EXPECT_EQ(sim_.master(QStringLiteral("users.txt")),
            (QList<QStringList>{{"1", QString::number(agent()), "836", "Ravi Agent", ""}}));
  EXPECT_EQ(machine.statusLine()->text(), QStringLiteral("1 Receipts Stored.. Finished Successfully.."));

  // This Enter meets the scripted No, so the stored receipts and the reads from the machine both
  // stay at 1, and the screen must come back ready for another start.
  typeKeys("{Enter}");
  EXPECT_EQ(receiptCount(), 1);
  EXPECT_EQ(sim_.operations().count(QStringLiteral("ReadReceipts")), 1);
  EXPECT_FALSE(machine.isRunning());
  EXPECT_TRUE(machine.startButton()->isEnabled());
}

TEST_F(BatchScreenTest, AMachineThatDoesNotAnswerStopsTheStartBeforeTheQuestion) {
  sim_.switchOff();
  frmLoanImpExpMachine1& machine = screen(agent(), true);
  ScopedPrompts prompts;  // no question is asked
  // The connection is tested first: with the machine off, the run ends in the status line without
  // an operation reaching the machine.
  machine.StartProcess();
  EXPECT_EQ(machine.statusLine()->text(), QStringLiteral("Machine Not Connected.."));
  EXPECT_TRUE(sim_.operations().isEmpty());
}

TEST_F(BatchScreenTest, TheMenuItemFollowsItsRightForAUserWhoIsNotBuiltIn) {
  const auto saved = gCurUser;
  for (const bool allowed : {true, false}) {
    // A fresh user in each round holds just the one right, so nothing from the allowed round
    // carries over into the refused one.
    gCurUser = std::make_shared<clsAppUser>();
    gCurUser->SecurityType().Rights().Add(0, QStringLiteral("mRep_ImportExport_HandHeld2"),
                                          QString(), allowed);
    clsMenu menu;
    menu.AddMenu(MdiMen::instance().Men());
    menu.LoadMenu(1, true);
    EXPECT_EQ(MdiMen::instance().Men().GetEnabled(QStringLiteral("mRep_ImportExport_HandHeld2")),
              allowed);
  }
  // The current user is a global that other tests share. The checks above are EXPECT, which do not
  // leave the function, so a failed one still reaches this line.
  gCurUser = saved;
}

// Answers the start question after trying to break into the run.
class InterruptingPrompts : public basekit::PromptService {
 public:
  explicit InterruptingPrompts(std::function<void()> during) : during_(std::move(during)) {}
  // The callback runs while the screen waits for its answer, which is the moment when a run is
  // under way. The No that follows ends the run there.
  int message(const basekit::MessageRequest&) override {
    during_();
    return basekit::AnswerNo;
  }
  int box(const basekit::BoxRequest&) override { return basekit::AnswerAbort; }
  QString inputText(const basekit::InputRequest&, bool* cancelled) override {
    *cancelled = true;
    return QString();
  }
  QString browseFolder(QWidget*, const QString&) override { return QString(); }

 private:
  std::function<void()> during_;
};

TEST_F(BatchScreenTest, WhileARunGoesItsControlsAreDisabledAndEscAndCloseAreIgnored) {
  frmLoanImpExpMachine1& machine = fromMenu();
  machine.setAgentSno(agent());
  machine.box(frmLoanImpExpMachine1::AgentBox)->setText(QStringLiteral("Ravi"));
  bool asked = false;
  // install hands back the service it replaces, and that one must be put in again before the test
  // ends, because the callback refers to local variables of this function.
  auto previous = basekit::PromptService::install(std::make_unique<InterruptingPrompts>([&] {
    asked = true;
    EXPECT_TRUE(machine.isRunning());
    EXPECT_FALSE(machine.startButton()->isEnabled());
    EXPECT_FALSE(machine.connectButton()->isEnabled());
    EXPECT_FALSE(machine.box(frmLoanImpExpMachine1::AgentBox)->isEnabled());
    EXPECT_FALSE(machine.importChoice()->isEnabled());
    closeScreen(&machine);
    typeKeys("{Esc}");
    EXPECT_NE(openSharedScreen<frmLoanImpExpMachine1>(), nullptr);
  }));
  machine.StartProcess();
  basekit::PromptService::install(std::move(previous));
  // Without this check the test could pass although the question, and with it the callback, never
  // came.
  EXPECT_TRUE(asked);
  EXPECT_FALSE(machine.isRunning());
  EXPECT_TRUE(machine.startButton()->isEnabled());
  EXPECT_NE(openSharedScreen<frmLoanImpExpMachine1>(), nullptr);
}

}  // namespace
}  // namespace exchangetest
