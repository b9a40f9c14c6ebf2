/*
 * Checks how the program asks its user things: messages, boxes with buttons, typed text and
 * folders, each answered through a replaceable prompt service. Most tests hold a ScopedPrompts,
 * queue the prompts they expect, call clsUtility or clsDialogs, and then compare the result with
 * what the script recorded as shown. Two tests run a bare ScriptedPrompts inside a scoped one, to
 * look at the script's own bookkeeping. The last tests install the production dialogs instead and
 * answer a real box from a timer, since the call that opens the box returns only once it is
 * answered; they put the previous service back afterwards.
 */
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include "ScriptedPrompts.h"
#include "WhenShown.h"
#include "app_name.h"
#include "clsDialogs.h"
#include "clsUtility.h"

namespace {

using basekit::Answer;
using testsupport::PromptKind;
using testsupport::ScopedPrompts;

TEST(ShowMessage, ScriptedAnswersDecideTheResult) {
  const struct {
    int kind;
    int answer;
    bool result;
  } cases[] = {
      {4, basekit::AnswerYes, true},  {4, basekit::AnswerNo, false}, {6, basekit::AnswerYes, true},
      {1, basekit::AnswerOk, true},   {8, basekit::AnswerOk, true},
  };
  for (const auto& c : cases) {
    // A fresh script for each case: an expected prompt that is not shown fails at the end of its
    // own round and cannot answer the next one.
    ScopedPrompts prompts;
    // The expected text need only be part of the shown one: "Proceed" matches "Proceed..".
    prompts->expect(PromptKind::Message, "Proceed", c.answer);
    int answer = 0;
    // The result is true for Yes and for OK, false for No; the last argument receives the button
    // itself, which tells Yes from OK.
    EXPECT_EQ(clsUtility::ShowMessage("Proceed..", c.kind, true, "", &answer), c.result);
    EXPECT_EQ(answer, c.answer);
  }
}

TEST(ShowMessage, KindsChooseButtonsDefaultTextAndTitle) {
  ScopedPrompts prompts;
  // An empty expected text matches whatever is shown, so the default texts are compared below,
  // from the record.
  prompts->expect(PromptKind::Message, "", basekit::AnswerNo)
      .expect(PromptKind::Message, "", basekit::AnswerNo)
      .expect(PromptKind::Message, "", basekit::AnswerNo)
      .expect(PromptKind::Message, "Saved", basekit::AnswerOk)
      .expect(PromptKind::Message, "Odd", basekit::AnswerOk);
  // Needed before the first call: a message given no title carries the application name, while the
  // one given "Print" keeps its own.
  basekit::setAppName("ZavCol");
  clsUtility::ShowMessage("", 5);
  clsUtility::ShowMessage("", 2, false, "Print");
  clsUtility::ShowMessage("", 6);
  clsUtility::ShowMessage("Saved..", 1);
  clsUtility::ShowMessage("Odd..", 99);

  const auto& shown = prompts->shown();
  // Stops the test here if a message is missing, because the lines below index the record up to 4.
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(shown[0].text, "Do you want to close..?");
  EXPECT_EQ(shown[0].title, "ZavCol");
  EXPECT_EQ(shown[0].buttons, (QStringList{"Yes", "No"}));
  // The first call passes no flag and the record shows true, so true is the default.
  EXPECT_TRUE(shown[0].flag);
  EXPECT_EQ(shown[1].text, "Do you want to print..?");
  EXPECT_EQ(shown[1].title, "Print");
  EXPECT_FALSE(shown[1].flag);
  EXPECT_EQ(shown[2].text, "Do you want to save..?");
  EXPECT_EQ(shown[3].buttons, QStringList{"OK"});
  EXPECT_EQ(shown[4].buttons, QStringList{"OK"});  // unknown kinds show as information
}

// The flag matters to a question only: kind 4 defaults to Yes with it and to No without it. Kind 1
// still defaults to OK although the flag is false by then.
TEST(ShowMessage, FlagChoosesTheDefaultButton) {
  basekit::MessageRequest request;
  request.kind = 4;
  EXPECT_EQ(request.defaultAnswer(), basekit::AnswerYes);
  request.flag = false;
  EXPECT_EQ(request.defaultAnswer(), basekit::AnswerNo);
  request.kind = 1;
  EXPECT_EQ(request.defaultAnswer(), basekit::AnswerOk);
}

TEST(Prompts, UnscriptedPromptsGetTheSafeAnswerAndAreReported) {
  ScopedPrompts outer;  // keeps the inner script's findings out of this test's result
  testsupport::ScriptedPrompts prompts;
  // Called on the inner script directly, so nothing here passes through the installed service. An
  // unscripted question is not answered with Yes, and the boxes below get Abort or Cancel.
  EXPECT_FALSE(prompts.message({4, "Delete this..?", "t", true}) == basekit::AnswerYes);
  EXPECT_EQ(prompts.box({"Device error", "t", basekit::Buttons::AbortRetryIgnore}), basekit::AnswerAbort);
  EXPECT_EQ(prompts.box({"Replace?", "t", basekit::Buttons::YesNoCancel}), basekit::AnswerCancel);
  bool cancelled = false;
  EXPECT_EQ(prompts.inputText({"Serial", "t", "", false, 0}, &cancelled), "");
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(prompts.browseFolder(nullptr, "Backup folder"), "");
  // One entry for each prompt above: the message, two boxes, the text input and the folder.
  EXPECT_EQ(prompts.unexpected().size(), 5);
  EXPECT_TRUE(prompts.wasShown("Device error"));
}

TEST(Prompts, ScriptMatchesKindAndTextInOrder) {
  ScopedPrompts outer;
  testsupport::ScriptedPrompts prompts;
  prompts.expect(PromptKind::Box, "Retry", basekit::AnswerRetry)
      .expect(PromptKind::Box, "Retry", basekit::AnswerIgnore);
  // A message that does not match the queued box is unexpected and leaves the queue as it was.
  EXPECT_EQ(prompts.message({1, "Other", "t", true}), basekit::AnswerOk);
  // Both queued entries would match this text; the first in the queue is used up and answers
  // Retry, which leaves Ignore for the next box.
  EXPECT_EQ(prompts.box({"Retry or not", "t", basekit::Buttons::AbortRetryIgnore}), basekit::AnswerRetry);
  EXPECT_EQ(prompts.box({"Retry again", "t", basekit::Buttons::AbortRetryIgnore}), basekit::AnswerIgnore);
  EXPECT_EQ(prompts.unexpected(), QStringList{"message: Other"});
  EXPECT_TRUE(prompts.pending().isEmpty());
}

TEST(Prompts, DefaultAnswerPolicyAnswersWithoutFailing) {
  ScopedPrompts prompts;
  // With an answer set for unscripted prompts they no longer count as unexpected, so the end of
  // the scope reports nothing.
  prompts->answerUnscriptedWith(basekit::AnswerYes);
  EXPECT_TRUE(clsUtility::ShowMessage("Anything..", 4));
  EXPECT_TRUE(prompts->unexpected().isEmpty());
}

TEST(Prompts, ScopedScriptFailsTheTestForAnUnscriptedOrAMissingPrompt) {
  // The unscripted question gets No at once (it never waits) and the test fails at the end
  // of the scope.
  EXPECT_NONFATAL_FAILURE(
      {
        ScopedPrompts prompts;
        EXPECT_FALSE(clsUtility::ShowMessage("Delete this record..?", 4));
      },
      "Unscripted prompt: message: Delete this record..?");
  // ScopedPrompts reports its findings when it is destroyed, so the inner braces must close within
  // the macro's statement for the failure to be caught. Here nothing is asked at all, and the
  // entry left in the queue is the failure.
  EXPECT_NONFATAL_FAILURE(
      {
        ScopedPrompts prompts;
        prompts->expect(PromptKind::Box, "Printer not ready", basekit::AnswerRetry);
      },
      "Scripted prompt never shown: box: Printer not ready");
}

TEST(BrowseFolder, AnswersThroughThePromptService) {
  ScopedPrompts prompts;
  // Folders are handed out in the order queued; an empty one stands for a cancelled choice.
  prompts->expectFolder("/data/backup").expectFolder("");
  EXPECT_EQ(clsUtility::BrowseFolder(nullptr, "Backup Folder"), "/data/backup");
  EXPECT_EQ(clsUtility::BrowseFolder(nullptr, "Backup Folder"), "");  // cancelled
  ASSERT_EQ(prompts->shown().size(), 2u);
  EXPECT_EQ(prompts->shown()[0].title, "Backup Folder");
}

TEST(ShowInfoLines, ShowsThreeAlignedLines) {
  ScopedPrompts prompts;
  prompts->expect(PromptKind::Message, "Total", basekit::AnswerOk);
  int answer = 0;
  // Nine texts make three lines of label, separator and value. Labels are padded to the longest,
  // "Suspense" with 8 letters, and a space follows: "Total" gets 3 + 1 spaces before its colon. An
  // empty value still leaves the space after the colon.
  clsUtility::ShowInfoLines("Orginal", ":", "10.00 Cr", "Suspense", ":", "", "Total", ":",
                            "10.00 Cr", "Balance Detail", &answer);
  EXPECT_EQ(answer, basekit::AnswerOk);
  ASSERT_EQ(prompts->shown().size(), 1u);
  EXPECT_EQ(prompts->shown()[0].title, "Balance Detail");
  EXPECT_EQ(prompts->shown()[0].text, "Orginal  : 10.00 Cr\nSuspense : \nTotal    : 10.00 Cr");
}

TEST(InputText, ReturnsTypedTextAndTellsCancelFromEmpty) {
  ScopedPrompts prompts;
  prompts->expectInput("Serial", "ab12").expectInputCancelled("Serial").expectInput("Narration", "");
  // Starts as true so that the first call has to clear it; a cancel and an empty entry both return
  // "", and only this flag tells them apart.
  bool cancelled = true;
  EXPECT_EQ(clsDialogs::InputText("Loan Serial No", 1, 1, 0, "X", &cancelled), "AB12");
  EXPECT_FALSE(cancelled);
  EXPECT_EQ(clsDialogs::InputText("Loan Serial No", 1, 1, 0, "X", &cancelled), "");
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(clsDialogs::InputText("Narration", 1, 4, 0, "", &cancelled), "");
  EXPECT_FALSE(cancelled);
}

TEST(InputText, KeepsCaseForOtherCaseValuesAndLimitsLength) {
  ScopedPrompts prompts;
  // The third argument of InputText chooses the case: 1 turns the text to capitals, 4 keeps it as
  // typed. The fourth limits the length, with 0 for no limit: "abcdefgh" with 1 and 4 becomes
  // "ABCD".
  prompts->expectInput("Name", "Mixed Case").expectInput("Code", "abcdefgh");
  EXPECT_EQ(clsDialogs::InputText("Name", 1, 4, 0, ""), "Mixed Case");
  EXPECT_EQ(clsDialogs::InputText("Code", 1, 1, 4, ""), "ABCD");
}

TEST(DialogPrompts, RealMessageBoxAnswersThroughTheService) {
  // The production service shows a real QMessageBox; a timer presses its No button.
  auto previous = basekit::PromptService::install(basekit::makeDialogPrompts());
  QTimer watchdog;
  watchdog.setSingleShot(true);
  int attempts = 0;
  QTimer presser;
  QObject::connect(&presser, &QTimer::timeout, [&] {
    ++attempts;
    // Top-level widgets include hidden ones and other windows, hence the test for a visible
    // message box.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
        EXPECT_EQ(box->text(), "Delete this record..?");
        // The message is asked with its flag false, so No must be the default button.
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
        box->button(QMessageBox::No)->click();
        return;
      }
    }
    if (attempts > 200)  // ten seconds: close whatever is open so the test cannot hang
      for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget)) box->reject();
  });
  // Has to run before the message is shown: ShowMessage blocks, and only the box's own event loop
  // lets the timer fire.
  presser.start(50);
  int answer = 0;
  const bool yes = clsUtility::ShowMessage("Delete this record..?", 4, false, "", &answer);
  presser.stop();
  basekit::PromptService::install(std::move(previous));
  EXPECT_FALSE(yes);
  EXPECT_EQ(answer, basekit::AnswerNo);
  // A higher count would mean the time limit was passed, so the answer need not have come from a
  // prompt press of No.
  EXPECT_LE(attempts, 200);
}

TEST(DialogPrompts, AbortRetryIgnoreButtonsAnswerToTheirAccessKeys) {
  // A real box: its three buttons carry access keys, the default is the one asked for, and
  // Alt+R answers Retry as a person presses it.
  auto previous = basekit::PromptService::install(basekit::makeDialogPrompts());
  QStringList captions;
  QString defaultCaption;
  int attempts = 0;
  QTimer presser;
  QObject::connect(&presser, &QTimer::timeout, [&] {
    ++attempts;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(widget);
      if (!box || !box->isVisible()) continue;
      // Tested before the check on captions, which would otherwise return on each later tick and
      // leave a box that ignored the key open for good.
      if (attempts > 200) {  // ten seconds: the key did nothing; close it so the test cannot hang
        box->reject();
        return;
      }
      // Captions are filled on the tick that sends the key, so later ticks only wait and do not
      // press it again.
      if (!captions.isEmpty()) return;
      for (QAbstractButton* button : box->buttons()) captions << button->text();
      defaultCaption = box->defaultButton() ? box->defaultButton()->text() : QString();
      // Qt gives access keys to the active window, so the box must be active before Alt+R is sent.
      testsupport::makeActive(*box);
      QTest::keyClick(box, Qt::Key_R, Qt::AltModifier);
      return;
    }
  });
  presser.start(50);
  const int answer = basekit::PromptService::current().box({"Invalid Loan A/c..", "Invalid Loan A/c..",
                                                            basekit::Buttons::AbortRetryIgnore,
                                                            basekit::BoxIcon::Warning, basekit::AnswerIgnore});
  presser.stop();
  basekit::PromptService::install(std::move(previous));
  // Sorted so that the comparison does not depend on the order in which the box lists its buttons.
  captions.sort();
  EXPECT_EQ(captions, (QStringList{"&Abort", "&Ignore", "&Retry"}));
  EXPECT_EQ(defaultCaption, "&Ignore");
  // Retry differs from the default, Ignore, so the answer shows that the access key worked and not
  // the default button.
  EXPECT_EQ(answer, basekit::AnswerRetry);
}

}  // namespace
