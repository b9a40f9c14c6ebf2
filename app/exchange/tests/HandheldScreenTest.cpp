// The hand-held machine screen driven by keys and clicks against the machine simulator: the
// start process stores the machine's loans and receipts in one transaction and lets the
// machine go only after it, a foreign machine keeps its masters, the settings and the listing.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QTest>
#include "CmdButton.h"
#include "Txt.h"
#include "clsGenCompany.h"
#include "clsMain.h"
#include "command_dispatcher.h"
#include "frmLoanImpExpMachine.h"
#include "handheld_fixture.h"
#include "handheld_listing.h"
#include "handheld_texts.h"
#include "key_driver.h"
#include "machine_import.h"
#include "receipt_import.h"
#include "rejects_file.h"
#include "screen_host.h"
#include "set_aside_list.h"
#include "set_aside_record.h"
#include "shell/busy_pointer.h"
#include "shell/globals.h"

namespace handheldtest {
namespace {

using Form = frmLoanImpExpMachine;
using testsupport::PromptKind;
using testsupport::typeKeys;

// Opens the real form from its menu command and works it against the machine simulator. Prompts
// are answered from a queue filled beforehand, because a start runs to its end within one call.
class HandheldScreen : public HandheldFixture {
 protected:
  void SetUp() override {
    HandheldFixture::SetUp();
    // Typed keys reach the widget with the focus, and Qt gives the focus to a widget of the active
    // window.
    activateMainWindow();
  }
  // Closes the screens before the base fixture takes down what they work on. They are found by
  // object name, since the tests do not own them.
  void TearDown() override {
    for (QWidget* widget : QApplication::allWidgets())
      if (widget->objectName() == QStringLiteral("frmLoanImpExpMachine")) closeScreen(widget);
    HandheldFixture::TearDown();
  }
  // Runs the menu row's command, lets the event loop show the form and then looks for a visible
  // one. Returns null when none came up, so the tests assert on the result before they use it.
  static Form* open() {
    commandRows().at(QStringLiteral("mRep_ImportExport_HandHeld"))();
    testsupport::letLoopRun();
    for (QWidget* widget : QApplication::allWidgets())
      if (auto* form = qobject_cast<Form*>(widget); form && form->isVisible()) return form;
    return nullptr;
  }
  // Queues one message box with its answer; the queue follows the order in which the boxes appear.
  // The text goes through Latin-1, so Tamil texts are queued on prompts_ directly.
  void answer(const char* text, int answer = basekit::AnswerOk) {
    prompts_->expect(PromptKind::Message, QString::fromLatin1(text), answer);
  }
  // From the date box, the first box: the type and area boxes, then the start button.
  static void startByKeys() { typeKeys(QStringLiteral("{Enter*3}{Enter}")); }
  // Recognises them by the date 15 May 2024; the loans of the books in these tests bear other
  // dates.
  int loansMadeOnTheMachine() {
    return count(QStringLiteral("SELECT count(*) FROM ColLoanPayment WHERE Loan_Date = $1"),
                 {db::Value::integer(day(2024, 5, 15))});
  }
  // Pads the day to two digits, as the machine writes it: 5 gives "05/05/2024 10:00".
  QString when(int dayOfMay) { return QStringLiteral("%1/05/2024 10:00").arg(dayOfMay, 2, 10, QLatin1Char('0')); }
  QString agentText() { return QString::number(agent()); }
  // A loan made on the machine for a new borrower, and receipt B1 of 100 taken on a new loan of
  // 1000 of the books; that loan's key.
  int stageMadeLoanAndReceipt() {
    // The receipt is taken on a loan of the books, not on the loan made on the machine, so either
    // import can be tested without the other.
    const int loan = loanOf(units(1000));
    MachineLoan made;
    made.party = QString::number(addBorrower("P9", "Chitra"));
    stageMachineLoan(made);
    stageReceipt("B1", QString::number(loan), "100.00", agentText(), when(20));
    return loan;
  }
};

TEST_F(HandheldScreen, OneStartStoresTheMachinesLoansAndReceiptsTogetherThenErasesExportsAndShutsDown) {
  const int first = loanOf(units(1000));
  const int second = loanOf(units(1000));
  MachineLoan made;
  made.party = QString::number(addBorrower("P9", "Chitra"));
  stageMachineLoan(made);
  // A, A, B, A by date: three receipts.
  stageReceipt("B1", QString::number(first), "100.00", agentText(), when(20));
  stageReceipt("B2", QString::number(second), "100.00", agentText(), when(20));
  stageReceipt("B3", QString::number(first), "50.00", agentText(), when(21));
  // Dated the 20th again after one of the 21st. Receipts are grouped by runs and not by date, so
  // this one starts a third receipt and does not join the first. Its two extra amounts add 5 and
  // take off 2.
  stageReceipt("B4", QString::number(second), "70.00", agentText(), when(20), "5.00", "2.00");

  Form* form = open();
  ASSERT_NE(form, nullptr);
  // Both answers are queued before the keys are typed, because the whole process is over when
  // startByKeys returns.
  answer("Start the Process now..?", basekit::AnswerYes);
  answer("Finished Successfully..");
  startByKeys();

  EXPECT_EQ(loansMadeOnTheMachine(), 1);
  EXPECT_EQ(receiptCount(), 3) << "runs of date and agent: A, A, B, A";
  // The amounts 100 + 100 + 50 + 70 make 320, and the fourth record's 5 added and 2 taken off make
  // 323.
  EXPECT_EQ(money(QStringLiteral("SELECT sum(Rcpt_Total) FROM ColLoanReceipt_Master")), units(323));
  EXPECT_TRUE(machine.transactions('T').isEmpty()) << "erased after the commit";
  EXPECT_TRUE(machine.transactions('I').isEmpty());
  EXPECT_FALSE(machine.list('U').isEmpty()) << "the agents went out";
  // Counts the four records read from the machine, not the three receipts they were grouped into.
  EXPECT_EQ(form->lb(5)->text(), "1 Loans Stored.. 4 Receipts Stored.. Shutting Down..");
  EXPECT_FALSE(machine.powered());
  EXPECT_FALSE(form->transferRunning());
  EXPECT_TRUE(form->cmdStart()->isEnabled());

  // Enter once too often: the machine is off, so the start ends at the connection check.
  answer("Machine Not Connected..");
  // The focus is still on the start button, so one Enter starts again. No start question is
  // queued, because the connection check comes before it.
  typeKeys(QStringLiteral("{Enter}"));
  EXPECT_EQ(receiptCount(), 3);
  EXPECT_EQ(form->lb(0)->text(), "Not Connected");
}

TEST_F(HandheldScreen, AbortStoresNothingErasesNothingAndSendsNothing) {
  const int loan = loanOf(units(1000));
  MachineLoan made;
  made.party = QString::number(addBorrower("P9", "Chitra"));
  stageMachineLoan(made);
  stageReceipt("B1", QString::number(loan), "100.00", agentText(), when(20));
  // No loan has this key, which brings up the box that asks what to do with the record.
  stageReceipt("B2", "999999", "100.00", agentText(), when(20));
  Form* form = open();
  ASSERT_NE(form, nullptr);
  answer("Start the Process now..?", basekit::AnswerYes);
  // Abort comes at the second receipt, when the loan and B1 have already been read as good. They
  // must be given up as well, since loans and receipts share one transaction.
  prompts_->expect(PromptKind::Box, "Bill No: B2", basekit::AnswerAbort);
  startByKeys();

  EXPECT_EQ(loansMadeOnTheMachine(), 0);
  EXPECT_EQ(receiptCount(), 0);
  EXPECT_EQ(machine.transactions('T').size(), 2);
  EXPECT_EQ(machine.transactions('I').size(), 1);
  EXPECT_TRUE(machine.list('U').isEmpty());
  EXPECT_TRUE(machine.powered()) << "an abandoned import ends the process";
  EXPECT_EQ(form->lb(5)->text(), "Import Cancelled..");
}

TEST_F(HandheldScreen, AMachineLoanReadFailureEndsTheProcessWithNothingStoredOrErased) {
  MachineLoan made;
  made.party = QString::number(addBorrower("P9", "Chitra"));
  stageMachineLoan(made);
  stageReceipt("B1", QString::number(loanOf(units(1000))), "100.00", agentText(), when(20));
  // Leaves the command that reads the machine's loans without a reply. The receipts could still be
  // read, and the test shows that they are not stored on their own.
  handheld::Fault lost;
  lost.command = 'I';
  lost.action = handheld::FaultAction::Silent;
  lost.times = -1;
  machine.addFault(lost);
  Form* form = open();
  ASSERT_NE(form, nullptr);
  answer("Start the Process now..?", basekit::AnswerYes);
  answer("");  // the link's own text
  // A second box after the link's own: the process says which of its steps failed.
  answer("Import Payments are failed..");
  startByKeys();
  EXPECT_EQ(loansMadeOnTheMachine(), 0);
  EXPECT_EQ(receiptCount(), 0);
  EXPECT_EQ(machine.transactions('I').size(), 1);
  EXPECT_EQ(machine.transactions('T').size(), 1);
  EXPECT_TRUE(machine.powered()) << "no export and no shut down after a failed import";
  EXPECT_TRUE(machine.list('U').isEmpty());
}

TEST_F(HandheldScreen, WithOneImportUntickedNothingIsErased) {
  stageMadeLoanAndReceipt();
  Form* form = open();
  ASSERT_NE(form, nullptr);
  // The payments of this box are the loans made on the machine, the 'I' records; receipts have a
  // box of their own.
  form->chkImportPymts()->setChecked(false);
  answer("Start the Process now..?", basekit::AnswerYes);
  answer("Finished Successfully..");
  startByKeys();

  EXPECT_EQ(receiptCount(), 1);
  EXPECT_EQ(loansMadeOnTheMachine(), 0);
  EXPECT_EQ(machine.transactions('I').size(), 1) << "the loans never brought in stay on the machine";
  // The stored receipt stays on the machine too, because the erase takes loans and receipts
  // together. A later start knows the receipt again and does not store it twice.
  EXPECT_EQ(machine.transactions('T').size(), 1);
  EXPECT_FALSE(machine.list('U').isEmpty());
}

// The last status gives way to "Shutting Down..": the closing box says which names went with
// their IDs.
TEST_F(HandheldScreen, TheClosingBoxNamesTheNamesThatWentWithTheirIds) {
  addBorrower("M1", QString::fromUtf8("முருகன்"));
  addBorrower("M2", QString::fromUtf8("முருகான்"));
  Form* form = open();
  ASSERT_NE(form, nullptr);
  answer("Start the Process now..?", basekit::AnswerYes);
  // Queued directly because the names are Tamil. The text is a part of the box, which opens with
  // the words checked at the end.
  prompts_->expect(PromptKind::Message,
                   QString::fromUtf8("Names alike on the device went with their IDs: முருகன் as murukan M1, "
                                     "முருகான் as murukan M2."),
                   basekit::AnswerOk);
  startByKeys();
  // An empty queue proves that the box with the names did appear.
  EXPECT_EQ(prompts_->pending(), QStringList());
  EXPECT_TRUE(prompts_->shown().back().text.startsWith("Finished Successfully..")) << prompts_->shown().back().text.toStdString();
}

TEST_F(HandheldScreen, AForeignMachineNotErasedKeepsItsMastersAndNothingIsImported) {
  // The company's file name differs from the one open here, which makes the machine a foreign one.
  stageCompany("OTHER LENDERS", "Col_23_009");
  stageReceipt("B1", QString::number(loanOf(units(1000))), "100.00", agentText(), when(20));
  Form* form = open();
  ASSERT_NE(form, nullptr);
  answer("Start the Process now..?", basekit::AnswerYes);
  answer("Invalid Company Data..");
  answer("Do you want continue", basekit::AnswerYes);
  // Yes to continuing and No to erasing leaves nothing to do: importing would mix in another
  // company's receipts, and sending masters would put this company's over them. The process goes
  // on to the shut down all the same.
  answer("Data will be erased", basekit::AnswerNo);
  answer("Finished with errors..\r\nNothing Stored..\r\nMasters not sent");
  startByKeys();

  EXPECT_EQ(receiptCount(), 0);
  EXPECT_EQ(machine.transactions('T').size(), 1);
  EXPECT_TRUE(machine.list('U').isEmpty()) << "no masters of this company over another's receipts";
  EXPECT_FALSE(machine.powered());
  // The prompts count from 0: the start question, the invalid company message, then the question
  // whether to continue. A false flag means that No is the default.
  EXPECT_FALSE(prompts_->shown().at(2).flag) << "the erase questions default to No";

  // Erased on the second question: the machine then takes this company's masters.
  machine.powerOn();
  // The foreign company is still on the machine, so the same questions come again; this time the
  // last one is answered Yes.
  answer("Start the Process now..?", basekit::AnswerYes);
  answer("Invalid Company Data..");
  answer("Do you want continue", basekit::AnswerYes);
  answer("Data will be erased", basekit::AnswerYes);
  answer("Finished Successfully..\r\nNothing Stored..");
  typeKeys(QStringLiteral("{Enter}"));
  EXPECT_EQ(receiptCount(), 0);
  // The foreign receipt was erased without being stored, which is what the second question warned
  // of.
  EXPECT_TRUE(machine.transactions('T').isEmpty());
  EXPECT_FALSE(machine.list('U').isEmpty());
}

TEST_F(HandheldScreen, NoToContinuingWithAForeignCompanyEndsTheProcess) {
  stageCompany("OTHER LENDERS", "Col_23_009");
  Form* form = open();
  ASSERT_NE(form, nullptr);
  answer("Start the Process now..?", basekit::AnswerYes);
  answer("Invalid Company Data..");
  answer("Do you want continue", basekit::AnswerNo);
  startByKeys();
  // The status shows the name read from the machine, so the user can tell whose machine it is.
  EXPECT_EQ(form->lb(5)->text(), "Invalid Company..OTHER LENDERS");
  EXPECT_EQ(mousePointer(), 0) << "an early end puts the pointer back";
  // Refusing here ends the process at once and leaves the machine on, whereas refusing the erase
  // still shuts it down.
  EXPECT_TRUE(machine.powered());
  EXPECT_TRUE(machine.list('U').isEmpty());
}

TEST_F(HandheldScreen, TheExportFrameChoosesTheLoansSent) {
  loanOf(units(1000));  // weekly, dated 10 April
  Form* form = open();
  ASSERT_NE(form, nullptr);
  // Exports with the form's present choices and counts the loans the machine then holds. The count
  // falls back to 0 further down, so an export replaces the earlier list and does not add to it.
  const auto loansSent = [&] {
    EXPECT_TRUE(form->ExportData());
    return machine.list('L').size();
  };
  EXPECT_EQ(form->Txt(2)->text(), "01/04/2024") << "the last entry date, within the period";
  EXPECT_EQ(loansSent(), 0) << "dated after the as-on date";
  form->Txt(2)->setText(QStringLiteral("30/06/2024"));
  EXPECT_EQ(loansSent(), 1);
  // Changes the type alone and leaves the date at 30 June, so the weekly loan drops out for its
  // type and not for its date.
  form->setLoanType(3);
  EXPECT_EQ(loansSent(), 0) << "no monthly loan";
  // An export that finds no loan to send still counts as finished.
  EXPECT_EQ(form->lb(5)->text(), "Export Finished..");
}

// Emptiness is judged before the blanks are trimmed: "" passes, but "   " does not, though both
// are empty once trimmed. The office's name bears a trailing blank here to show that both sides
// are trimmed.
TEST(CompanyCheck, AnEmptyNamePassesBlanksFailAndNamesAreComparedTrimmedWithCase) {
  const struct {
    const char* machine;
    bool passes;
  } cases[] = {{"", true},          {"Col_24_001", true}, {"  Col_24_001 ", true},
               {"   ", false},      {"col_24_001", false}, {"Col_24_002", false}};
  for (const auto& c : cases) EXPECT_EQ(exchange::companyMatches(c.machine, "Col_24_001 "), c.passes) << c.machine;
}

// 42.5 gives 43, where rounding halves to even would give 42. A single digit gets a leading zero,
// so 5.4 shows as "05 %".
TEST(PercentText, AtLeastTwoDigitsRoundedHalfAway) {
  const std::pair<double, const char*> cases[] = {{0, "00 %"}, {5.4, "05 %"}, {9.5, "10 %"}, {42.5, "43 %"}, {100, "100 %"}};
  for (const auto& [percent, text] : cases) EXPECT_EQ(exchange::percentText(percent), text) << percent;
}

TEST_F(HandheldScreen, TheConnectionCheckAndTheSettingsShowTheirStateInColour) {
  Form* form = open();
  ASSERT_NE(form, nullptr);
  answer("Connected Succesfully..");
  QTest::mouseClick(form->findChild<vorn::CmdButton*>(QStringLiteral("cmdChk")), Qt::LeftButton);
  EXPECT_EQ(form->lb(0)->text(), "Connected");

  QTest::mouseClick(form->chkSetDate(), Qt::LeftButton);
  EXPECT_EQ(form->lb(5)->text(), "Setting Date is Success");
  EXPECT_EQ(form->chkSetDate()->palette().color(QPalette::WindowText), QColor(0, 0x80, 0));
  EXPECT_FALSE(machine.clock().isEmpty());
  // Forgets what the first click sent, so that the next check sees the traffic of the second click
  // alone.
  machine.clearReceived();
  QTest::mouseClick(form->chkSetDate(), Qt::LeftButton);  // clearing it sends nothing
  EXPECT_TRUE(machine.received().isEmpty());

  QTest::mouseClick(form->chkEnableFooter(), Qt::LeftButton);
  EXPECT_EQ(form->lb(5)->text(), "Enable Footer Text Success");
  EXPECT_TRUE(machine.footerOn());

  // From here on the machine does not answer, so the same kind of click has to show its failure.
  machine.hangUp();
  answer("");
  QTest::mouseClick(form->chkEnableHeader(), Qt::LeftButton);
  // A setting that failed turns its box dark red, where the date setting above turned green.
  EXPECT_EQ(form->chkEnableHeader()->palette().color(QPalette::WindowText), QColor(0x80, 0, 0));
  EXPECT_NE(form->lb(5)->text(), "Enable Header Image Success");
  QTest::mouseClick(form->findChild<vorn::CmdButton*>(QStringLiteral("cmdChk")), Qt::LeftButton);
  EXPECT_EQ(form->lb(0)->text(), "Not Connected");
  EXPECT_EQ(form->lb(0)->palette().color(QPalette::WindowText), QColor(0xC0, 0, 0));
}

// The footer is typed for the machine alone: what it cannot print as typed is said at the box
// before anything is sent, and a footer it can print goes.
TEST_F(HandheldScreen, AFooterTheMachineCannotPrintAsTypedIsRefusedAtItsBoxAndNothingIsSent) {
  Form* form = open();
  ASSERT_NE(form, nullptr);
  // The footer box and its button stand in this frame, and a hidden widget takes neither focus nor
  // typed keys.
  ASSERT_TRUE(form->frAdvance()->isVisible());
  auto* setFooter = form->findChild<vorn::CmdButton*>(QStringLiteral("cmdSetFooter"));
  vorn::Txt& footer = *form->Txt(1);
  // Drops earlier traffic, so that the checks in the loop prove the refusal comes before anything
  // is sent.
  machine.clearReceived();
  // The message names whole letters with their signs, not single code points: "ன்றி" stays
  // together. In the second footer just the wide exclamation mark and the percent sign are named;
  // the Latin letters, the blank and the digits can be printed.
  const struct {
    QString typed;
    QString named;
  } refused[] = {{QString::fromUtf8("நன்றி"), QString::fromUtf8("\"ந\" \"ன்றி\"")},
                 {QString::fromUtf8("Thanks！ 100%"), QString::fromUtf8("\"！\" \"%\"")}};
  for (const auto& c : refused) {
    SCOPED_TRACE(c.typed.toStdString());
    footer.setFocus();
    // Home and Shift+End select the old text, so that typing replaces it. Without them the second
    // footer would be added to the first.
    typeKeys(QStringLiteral("{Home}{Shift+End}") + c.typed);
    prompts_->expect(PromptKind::Message, QStringLiteral("The Machine cannot print ") + c.named, basekit::AnswerOk);
    QTest::mouseClick(setFooter, Qt::LeftButton);
    EXPECT_EQ(prompts_->pending(), QStringList());
    // The focus goes back to the footer box so the user can correct the text there.
    EXPECT_EQ(QApplication::focusWidget(), &footer);
    EXPECT_TRUE(machine.received().isEmpty());
  }
  // Typed without setting the focus again: the last refusal left it in the footer box.
  typeKeys(QStringLiteral("{Home}{Shift+End}Thank You"));
  QTest::mouseClick(setFooter, Qt::LeftButton);
  EXPECT_EQ(form->lb(5)->text(), "Set Footer Success");
  EXPECT_EQ(machine.footer().trimmed(), "Thank You");
}

TEST_F(HandheldScreen, TheHeaderPictureIsChosenThroughTheFileOpenPrompt) {
  Form* form = open();
  ASSERT_NE(form, nullptr);
  auto* setImage = form->findChild<vorn::CmdButton*>(QStringLiteral("cmdSetImage"));
  prompts_->expectFile(QString());  // cancelled: nothing more happens
  QTest::mouseClick(setImage, Qt::LeftButton);
  // The status stays empty, so cancelling is not reported as a failure.
  EXPECT_TRUE(form->lb(5)->text().isEmpty());

  // Pure red has the same size as the picture accepted below, so the refusal is due to its colour.
  QImage colour(384, 50, QImage::Format_RGB32);
  colour.fill(Qt::red);
  const QString path = home_.filePath(QStringLiteral("logo.png"));
  ASSERT_TRUE(colour.save(path));
  prompts_->expectFile(path);
  QTest::mouseClick(setImage, Qt::LeftButton);
  EXPECT_EQ(form->lb(5)->text(), "Don't use Color Image");

  QImage blackAndWhite(384, 50, QImage::Format_RGB32);
  blackAndWhite.fill(Qt::white);
  // Saved over the same path, so the second choice reads the file afresh.
  ASSERT_TRUE(blackAndWhite.save(path));
  prompts_->expectFile(path);
  QTest::mouseClick(setImage, Qt::LeftButton);
  EXPECT_EQ(form->lb(5)->text(), "Success");
  // One row on the machine for each of the picture's 50 lines.
  EXPECT_EQ(machine.logoRows().size(), 50);
}

TEST_F(HandheldScreen, WhileATransferRunsTheButtonsAreOffAndCloseAndEscAreIgnored) {
  Form* form = open();
  ASSERT_NE(form, nullptr);
  // The signal can come more than once in a transfer; the attempts to close are made at the first.
  bool tried = false;
  // The link raises this signal in the midst of its work, which lets the test act on the form
  // while the transfer is running.
  QObject::connect(&form->machine(), &handlink::clsMain::Raise, form, [&](QString&) {
    if (tried) return;
    tried = true;
    EXPECT_FALSE(form->cmdStart()->isEnabled());
    EXPECT_EQ(mousePointer(), 99);
    form->close();
    typeKeys(QStringLiteral("{Esc}"));
    EXPECT_TRUE(form->isVisible());
  });
  QTest::mouseClick(form->chkEnableFooter(), Qt::LeftButton);
  // Without this check the test would pass even if the signal never came and nothing had been
  // tried.
  EXPECT_TRUE(tried);
  EXPECT_TRUE(form->cmdStart()->isEnabled());
  EXPECT_EQ(form->lb(5)->text(), "Enable Footer Text Success");
}

TEST_F(HandheldScreen, CtrlAltSShowsTheImportFrameWhoseListButtonAppendsTheListing) {
  // One day record is enough to give each listing a block that can be counted.
  machine.setTransactions('V', {handheld::encodeTransaction(*handheld::transactionKind('V'),
                                                           {"15", "10.00", "21/05/2024", "08:15", "19:40"})});
  Form* form = open();
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(form->frImport()->isVisible());
  typeKeys(QStringLiteral("{Ctrl+Alt+S}"));
  EXPECT_TRUE(form->frImport()->isVisible());
  EXPECT_FALSE(form->frAdvance()->isVisible());
  // Unticked: machine loans and receipts are not listed, the day records always are.
  form->chkImportPymts()->setChecked(false);
  form->chkImportRcpts()->setChecked(false);
  QTest::mouseClick(form->findChild<vorn::CmdButton*>(QStringLiteral("cmdList")), Qt::LeftButton);
  // A second click on purpose: the listing is appended to the file, so its heading must be found
  // twice.
  QTest::mouseClick(form->findChild<vorn::CmdButton*>(QStringLiteral("cmdList")), Qt::LeftButton);
  EXPECT_EQ(form->lb(5)->text(), "Import Finished..");
  QFile listing(exchange::listingPath());
  ASSERT_TRUE(listing.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(listing.readAll()).count("UserDetails List..(1)"), 2);
  // The same keys switch back to the frame shown at first.
  typeKeys(QStringLiteral("{Ctrl+Alt+S}"));
  EXPECT_TRUE(form->frAdvance()->isVisible());
}

TEST_F(HandheldScreen, AnEraseThatFailedIsSaidAndTheNextStartStoresNothingTwice) {
  const int loan = loanOf(units(1000));
  MachineLoan made;
  made.party = QString::number(addBorrower("P9", "Chitra"));
  stageMachineLoan(made);
  // Two real collections of the same loan, day and amount: both are kept.
  stageReceipt("K00001", QString::number(loan), "100.00", agentText(), when(20));
  stageReceipt("S00001", QString::number(loan), "100.00", agentText(), when(20));
  Form* form = open();
  ASSERT_NE(form, nullptr);
  // With the export off, the erase and the shut down are what is left to reach the machine after
  // the commit.
  form->chkExportData()->setChecked(false);
  // Unplugged between the save and the erase: the erase cannot reach the machine.
  exchange::ReceiptImport::setAfterCommitForTesting([this] { machine.powerOff(); });
  answer("Start the Process now..?", basekit::AnswerYes);
  // The save is reported although the erase failed, since the transaction was committed before the
  // machine went away.
  answer("Finished with errors..\r\n1 Loans Stored.. 2 Receipts Stored..\r\nErase failed: ");
  answer("");  // the shut down cannot reach it either
  form->StartProcess();
  // The hook is set on the class and not on an object, so it would stay in force for the second
  // start and for later tests.
  exchange::ReceiptImport::setAfterCommitForTesting({});
  EXPECT_EQ(loansMadeOnTheMachine(), 1);
  EXPECT_EQ(money(QStringLiteral("SELECT sum(Rcpt_Amount) FROM ColLoanReceipt_Detail")), units(200));
  EXPECT_EQ(machine.transactions('T').size(), 2) << "the erase did not happen";
  EXPECT_TRUE(form->lb(5)->text().startsWith("1 Loans Stored.. 2 Receipts Stored.. Erase failed: "))
      << form->lb(5)->text().toStdString();

  machine.powerOn();
  answer("Start the Process now..?", basekit::AnswerYes);
  // The records still on the machine are recognised as stored, so they count as known and the
  // erase can go ahead.
  answer("Finished Successfully..\r\n0 Loans Stored, 1 Already Stored.. 0 Receipts Stored, 2 Already Stored..");
  form->StartProcess();
  EXPECT_EQ(loansMadeOnTheMachine(), 1);
  // Both collections have the same date and agent and so make one receipt, with two lines of 100.
  EXPECT_EQ(receiptCount(), 1);
  EXPECT_EQ(money(QStringLiteral("SELECT sum(Rcpt_Amount) FROM ColLoanReceipt_Detail")), units(200));
  EXPECT_TRUE(machine.transactions('T').isEmpty());
  EXPECT_TRUE(machine.transactions('I').isEmpty());
  // Three prompts in the first start and two in the second.
  EXPECT_EQ(prompts_->shown().size(), 5U) << "no question about what was stored before";
}

TEST_F(HandheldScreen, AStartKilledAfterItsCommitIsFinishedByTheNextWithNothingStoredTwice) {
  stageMadeLoanAndReceipt();
  Form* form = open();
  ASSERT_NE(form, nullptr);
  {
    // Makes the import throw right after its commit, as if the program had ended there. The block
    // limits it to the first start.
    exchangetest::StopAfterCommit stop;
    answer("Start the Process now..?", basekit::AnswerYes);
    EXPECT_THROW(form->StartProcess(), exchangetest::StoppedAfterCommit);
  }
  // The books are already written at this point while the machine still holds the receipt, which
  // is the state the second start has to sort out.
  EXPECT_EQ(machine.transactions('T').size(), 1) << "killed before the erase";
  answer("Start the Process now..?", basekit::AnswerYes);
  answer("Finished Successfully..");
  form->StartProcess();
  EXPECT_EQ(loansMadeOnTheMachine(), 1);
  EXPECT_EQ(receiptCount(), 1);
  EXPECT_EQ(money(QStringLiteral("SELECT sum(Rcpt_Amount) FROM ColLoanReceipt_Detail")), units(100));
  EXPECT_TRUE(machine.transactions('T').isEmpty());
}

TEST_F(HandheldScreen, AnIgnoredReceiptIsKeptWithItsReasonAndLeavesTheMachineOnlyOnTheUsersWord) {
  const int loan = loanOf(units(1000));
  stageReceipt("B1", QString::number(loan), "100.00", agentText(), when(20));
  stageReceipt("B2", "999999", "60.00", agentText(), when(20));
  // The prompts show the path with the platform's separators, so the expected texts need the same
  // form.
  const QString keptIn = QDir::toNativeSeparators(exchange::MachineImport::rejectsFile());
  const QString eraseQuestion = QStringLiteral("Not stored: 1 Record read from the Machine, Amount 60.00.\r\nKept in ") +
                                keptIn + QStringLiteral(".\r\nErase the Machine..? What was not stored will leave the Machine..");
  Form* form = open();
  ASSERT_NE(form, nullptr);
  form->chkExportData()->setChecked(false);
  // No, the question's default, keeps the machine as it is.
  answer("Start the Process now..?", basekit::AnswerYes);
  prompts_->expect(PromptKind::Box,
                   "Invalid Loan A/c..\r\nThere is no Loan found for this Bill No: B2...!\r\nWhat to do..?\r\n"
                   "Ignore sets it aside in " + keptIn + ", and the machine keeps it..",
                   basekit::AnswerIgnore);
  // This question comes because a record was not stored; in the starts where every record was
  // stored the machine is erased without one.
  prompts_->expect(PromptKind::Message, eraseQuestion, basekit::AnswerNo);
  answer("Finished.. 1 Record not Stored, Amount 60.00..\r\n0 Loans Stored.. 1 Receipts Stored, 1 Not Stored.. "
         "Machine not erased: what was not stored stays on it..");
  form->StartProcess();
  // The erase question is the last prompt but one, as the closing box follows it.
  EXPECT_FALSE(prompts_->shown()[prompts_->shown().size() - 2].flag) << "No is the default";
  EXPECT_EQ(receiptCount(), 1);
  EXPECT_EQ(machine.transactions('T').size(), 2) << "nothing left the machine";
  QFile rejects(exchange::MachineImport::rejectsFile());
  ASSERT_TRUE(rejects.open(QIODevice::ReadOnly)) << rejects.fileName().toStdString();
  const QByteArray kept = rejects.readAll();
  // One line for the one record set aside; the stored B1 is not among them.
  EXPECT_EQ(kept.count('\n'), 1);
  EXPECT_TRUE(kept.endsWith("\tInvalid Loan A/c.. Ignored\r\n")) << kept.toStdString();
  // The amount is kept as a number would be written, "60", not as the text "60.00" that the
  // machine sent.
  EXPECT_TRUE(kept.contains("\"amount\":\"60\"")) << kept.toStdString();
  EXPECT_TRUE(prompts_->shown().back().text.contains("Set aside: 1 Line, kept in " + keptIn + "\r\n    Bill B2 of agent " +
                                                     agentText() + ": Invalid Loan A/c.. Ignored"))
      << prompts_->shown().back().text.toStdString();

  // Yes lets it go: the receipt stored before is known, the other is asked about again.
  machine.powerOn();  // the first start shut it down
  answer("Start the Process now..?", basekit::AnswerYes);
  // Ignoring a record does not count as storing it, so the next start has to ask about it again.
  // B1 is known and raises no question.
  prompts_->expect(PromptKind::Box, "Bill No: B2", basekit::AnswerIgnore);
  prompts_->expect(PromptKind::Message, eraseQuestion, basekit::AnswerYes);
  answer("Finished.. 1 Record not Stored, Amount 60.00..\r\n0 Loans Stored.. 0 Receipts Stored, 1 Already Stored, 1 Not "
         "Stored..");
  form->StartProcess();
  EXPECT_EQ(receiptCount(), 1);
  EXPECT_TRUE(machine.transactions('T').isEmpty());
  QFile again(exchange::MachineImport::rejectsFile());
  ASSERT_TRUE(again.open(QIODevice::ReadOnly));
  // The whole file is compared byte for byte, so neither a second line nor a changed one would
  // pass.
  EXPECT_EQ(again.readAll(), kept) << "the record set aside again is kept once";
  EXPECT_TRUE(prompts_->unexpected().isEmpty()) << prompts_->unexpected().join(u'\n').toStdString();
}

TEST_F(HandheldScreen, AReceiptOnAClosedLoanIsStoredAsAddLessAndSaidSoAndTheMachineIsErased) {
  const int live = loanOf(units(1000));
  const int closed = loanOf(units(300));
  // Closes the loan after the agent could have set out with it, so his receipt of the 20th finds
  // nothing left to pay.
  receive(closed, units(300), day(2024, 5, 10));  // paid in full at the counter
  stageReceipt("B1", QString::number(live), "100.00", agentText(), when(20));
  stageReceipt("B2", QString::number(closed), "40.00", agentText(), when(20));
  Form* form = open();
  ASSERT_NE(form, nullptr);
  answer("Start the Process now..?", basekit::AnswerYes);
  answer("Finished Successfully..");
  form->StartProcess();
  EXPECT_EQ(money(QStringLiteral("SELECT sum(Rcpt_Amount) FROM ColLoanReceipt_Detail")), units(400))
      << "the counter's 300 and the open loan's 100";
  // The 40 is booked as less and not as amount, which is why the sum above stays at 400.
  EXPECT_EQ(money(QStringLiteral("SELECT sum(Rcpt_Less) FROM ColLoanReceipt_Detail WHERE Loan_Sno = $1"),
                  {db::Value::integer(closed)}),
            units(40))
      << "the closed loan's collection booked, as Add/Less, as the USB device books it";
  EXPECT_TRUE(machine.transactions('T').isEmpty()) << "every record stored: the machine is erased";
  // A record booked in another way is still stored, so nothing is set aside and no erase question
  // is asked.
  EXPECT_FALSE(QFile::exists(exchange::MachineImport::rejectsFile()));
  EXPECT_TRUE(prompts_->shown().back().text.contains(
      "Stored as Add/Less: 1 Line\r\n    Bill B2 of agent " + agentText() + ": 40.00 stored as Add/Less: loan closed"))
      << prompts_->shown().back().text.toStdString();
  EXPECT_TRUE(prompts_->unexpected().isEmpty()) << prompts_->unexpected().join(u'\n').toStdString();
}

// A record the machine holds so that it does not read is offered another read before any erase,
// set aside with what reads of it (never an amount made up), named in the erase question as a
// record whose amount is not known; corrected and loaded from the set-aside lines it is stored
// once, and the next start knows it and erases the machine.
TEST_F(HandheldScreen, ARecordThatDoesNotReadIsSetAsideWithWhatReadsAndComesBackOnce) {
  const int loan = loanOf(units(1000));
  stageReceipt("B1", QString::number(loan), "100.00", agentText(), when(20));
  stageReceipt("B2", QString::number(loan), "227.00", agentText(), when(20));
  stageReceipt("B3", QString::number(loan), "40.00", agentText(), when(20));
  // Index 1 is B2. Position 105 - 14 = 91 in the record is what the reason further down calls byte
  // 105.
  receipts_[1][105 - 14] = '\xAA';  // its date, as the machine wrote it, is no date
  // The change was made in the test's own list, so the machine has to be given the records again.
  machine.setTransactions('T', receipts_);
  Form* form = open();
  ASSERT_NE(form, nullptr);
  const QString keptIn = QDir::toNativeSeparators(exchange::MachineImport::rejectsFile());
  answer("Start the Process now..?", basekit::AnswerYes);
  const QString readAgain = QStringLiteral("1 Record read from the Machine did not read whole: its amount is not known.\r\n"
                                           "Kept in ") + keptIn + QStringLiteral(".\r\nRead the Machine Again before it is erased..?");
  // Yes reads the same damaged bytes a second time, so the question returns; No then accepts that
  // the record stays unread.
  prompts_->expect(PromptKind::Message, readAgain, basekit::AnswerYes);
  prompts_->expect(PromptKind::Message, readAgain, basekit::AnswerNo);
  prompts_->expect(PromptKind::Message,
                   QStringLiteral("Not stored: 1 Record read from the Machine: unreadable, its amount not known.\r\nKept in ") +
                       keptIn,
                   basekit::AnswerNo);
  // The status joins the two readings: the first stores two receipts, the second finds both
  // already stored.
  answer("Finished.. 1 Record not Stored: unreadable, its amount not known..\r\n0 Loans Stored.. 2 Receipts Stored.. "
         "0 Loans Stored.. 0 Receipts Stored, 2 Already Stored..");
  form->StartProcess();
  // An amount that is not known must not be shown as 0.00, which would read as nothing lost.
  EXPECT_FALSE(prompts_->wasShown(QStringLiteral("0.00 (1 unreadable)")));
  // B1 and B3, 100 + 40; the 227 of B2 is missing until its date is put right.
  EXPECT_EQ(money(QStringLiteral("SELECT sum(Rcpt_Amount) FROM ColLoanReceipt_Detail")), units(140))
      << "read twice, stored once";
  EXPECT_EQ(machine.transactions('T').size(), 3) << "not erased on No";

  QFile rejects(exchange::MachineImport::rejectsFile());
  ASSERT_TRUE(rejects.open(QIODevice::ReadOnly)) << rejects.fileName().toStdString();
  const QList<exchange::SetAsideLine> kept = exchange::readRejects(rejects.readAll());
  ASSERT_EQ(kept.size(), 1) << "read twice, set aside once";
  EXPECT_EQ(kept[0].reason, QStringLiteral("Block 2: The field at byte 105 does not read"));
  // The raw bytes are kept as hex beside the fields, so nothing of the record is lost by its
  // failing to read.
  EXPECT_TRUE(kept[0].record.contains(receipts_[1].toHex())) << "its bytes as they came";
  const auto line = exchange::readSetAsideRecord(kept[0].record);
  ASSERT_TRUE(line.has_value()) << kept[0].record.toStdString();
  EXPECT_EQ(line->receipt.loanKey, QString::number(loan));
  EXPECT_EQ(line->receipt.amount, units(227));
  EXPECT_EQ(line->receipt.agentSno, agent());
  EXPECT_EQ(line->receipt.billText, QStringLiteral("Bill No: B2"));
  // The date is the one field marked unread; loan, amount, agent and bill came through and need no
  // correction.
  EXPECT_EQ(line->unread.keys(), QStringList{QStringLiteral("Date")});

  QString error;
  // Records set aside are looked up by the day they were set aside, which for this test is today.
  const std::vector<exchange::SetAsideEntry> entries = exchange::setAsideOn(QDate::currentDate(), error);
  ASSERT_EQ(entries.size(), 1U) << error.toStdString();
  // Without a correction the record is refused, and no date is filled in for it.
  EXPECT_EQ(exchange::loadAgain(entries[0]).text, QStringLiteral("Not Stored: Date does not read: correct it, then Load Again.."));
  // The third value is the corrected date. The two left empty keep what was read from the record.
  const exchange::LoadAgain loaded = exchange::loadAgain(entries[0], {QString(), QString(), QStringLiteral("20/05/2024")});
  EXPECT_EQ(loaded.text, QStringLiteral("1 Receipts Stored..")) << loaded.text.toStdString();
  // The earlier 140 and the 227 of B2.
  EXPECT_EQ(money(QStringLiteral("SELECT sum(Rcpt_Amount) FROM ColLoanReceipt_Detail")), units(367));

  // The next start reads it alike: stored already, so nothing is asked and the machine is erased.
  machine.powerOn();  // the first start shut it down
  answer("Start the Process now..?", basekit::AnswerYes);
  answer("Finished Successfully..");
  form->StartProcess();
  // Unchanged at 367: the damaged record on the machine is matched with the one stored from the
  // set-aside lines, though its date still does not read.
  EXPECT_EQ(money(QStringLiteral("SELECT sum(Rcpt_Amount) FROM ColLoanReceipt_Detail")), units(367));
  EXPECT_TRUE(machine.transactions('T').isEmpty());
  EXPECT_TRUE(prompts_->unexpected().isEmpty()) << prompts_->unexpected().join(u'\n').toStdString();
}

TEST_F(HandheldScreen, ADatabaseFailureInTheStartIsShownAndStoresAndErasesNothing) {
  stageReceipt("B1", QString::number(loanOf(units(1000))), "100.00", agentText(), when(20));
  // Takes away a database function the import calls under this name, so the failure comes from the
  // database in the midst of the start.
  database_.exec(QStringLiteral("ALTER FUNCTION Stp_AccLedgerPickList RENAME TO Stp_AccLedgerPickList_Lost"));
  Form* form = open();
  ASSERT_NE(form, nullptr);
  answer("Start the Process now..?", basekit::AnswerYes);
  answer("Nothing was stored: ");
  form->StartProcess();
  EXPECT_EQ(receiptCount(), 0);
  // The receipt was never stored, so it has to stay on the machine for a later start.
  EXPECT_EQ(machine.transactions('T').size(), 1);
  EXPECT_EQ(form->lb(5)->text(), "Nothing Stored.. the import was refused..");
  // The failure must also end the running state, or the form would go on refusing to close.
  EXPECT_FALSE(form->transferRunning());
  // The error text is recorded as well as shown, so it can be found after the box is closed.
  EXPECT_TRUE(errorText().contains("Nothing was stored: ")) << errorText().toStdString();
}

}  // namespace
}  // namespace handheldtest
