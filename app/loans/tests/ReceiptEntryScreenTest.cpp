// Receipt entry on a company database: receipts typed by keys, AutoLoad, the mobile file, the
// checks at the save button, refusals and alteration.
// Clicks go through the window, as a real pointer's do, so the leave checks see them.
#define QTEST_QPA_MOUSE_HANDLING
#include <map>
#include <optional>
#include <QApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>
#include "CmdButton.h"
#include "EditGrid.h"
#include "Sel.h"
#include "Txt.h"
#include "clsAppUser.h"
#include "clsGenCompany.h"
#include "clsLoanLedger.h"
#include "clsLoanReceipt.h"
#include "clsLoanSetup.h"
#include "commit_fault.h"
#include "company_book.h"
#include "command_dispatcher.h"
#include "frmLoanReceipt_Cre.h"
#include "globals.h"
#include "key_driver.h"
#include "later_screens.h"
#include "loan_issue_fixture.h"
#include "mobile_collection_file.h"
#include "modColFunction.h"
#include "paisa_settlement.h"
#include "schema/clsGenSetup.h"
#include "screen_host.h"
#include "set_aside_record.h"
#include "test_days.h"

namespace {

using loanstest::LoanTerms;
using loanstest::MainBranch;
using testsupport::PromptKind;
using testsupport::typeKeys;
using namespace receipt;
using core::Money;
using Form = frmLoanReceipt_Cre;

using loanstest::day;

// Two borrowers with one loan each: loan A is weekly (type 2) and belongs to Lakshmi, P1; loan B
// is daily (type 1) and belongs to Meena, P2. Both have 12000 to pay with 1200 due at a time, and
// the tests' figures rest on these numbers.
class ReceiptEntryScreen : public loanstest::LoanIssueFixture {
protected:
  void SetUp() override {
    LoanIssueFixture::SetUp();
    logIn(MainBranch);
    // With this setting the entry opens on the company's last entry date, so the date box starts
    // at 01/05/2024 instead of today.
    gGenSetup->setLastEntryDt(true);
    gCompany->setlEntry(day(2024, 5, 1));
    first_ = addBorrower(QStringLiteral("P1"), QStringLiteral("Lakshmi"));
    second_ = addBorrower(QStringLiteral("P2"), QStringLiteral("Meena"));
    loanA_ = saveLoan({.partySno = first_, .loanType = 2});
    loanB_ = saveLoan({.partySno = second_, .loanType = 1});
    // Comes last, as the tests send their keys to the active window.
    activateMainWindow();
  }
  void TearDown() override {
    // Goes by object name over the whole widget list, so an entry is closed however it was opened,
    // for a new receipt or an alteration.
    for (QWidget* widget : QApplication::allWidgets())
      if (widget->objectName() == QStringLiteral("frmLoanReceipt_Cre")) closeScreen(widget);
    LoanIssueFixture::TearDown();
  }
  // Returns the visible entry, or null when there is none. A closed entry may still exist until it
  // is deleted, and the test for visibility keeps it from being taken for an open one.
  static Form* findEntry() {
    Form* found = nullptr;
    for (QWidget* widget : QApplication::allWidgets())
      if (auto* entry = qobject_cast<Form*>(widget); entry && entry->isVisible()) found = entry;
    return found;
  }
  // Opens a new receipt through the menu's command and lets the event loop run, so that the first
  // focus is set before keys are typed. It may return null, which is why the tests assert on the
  // result before using it.
  static Form* openEntry() {
    commandRows().at(QStringLiteral("mEntry_LoanReceipt_Cre"))();
    testsupport::letLoopRun();
    return findEntry();
  }
  // The serial is the number a user types for a loan; it is a different thing from Loan_Sno, the
  // key the tests hold.
  QString serialOf(int loanSno) {
    return database_.value(QStringLiteral("SELECT Loan_Serial FROM ColLoanPayment WHERE Loan_Sno = $1"), {db::Value::integer(loanSno)});
  }
  // What the loan has received so far, cast to two decimals so that it can be compared as text,
  // "500.00" and not "500".
  QString received(int loanSno) {
    return database_.value(QStringLiteral("SELECT (Loan_RcptAmt)::numeric(19,2)::text FROM ColLoanPayment WHERE Loan_Sno = $1"),
                           {db::Value::integer(loanSno)});
  }
  int receipts() { return count(QStringLiteral("SELECT count(*) FROM ColLoanReceipt_Master")); }
  // Scripts Yes for the save question. It must be called before the key or focus change that
  // brings the question up.
  void saveYes() { prompts_->expect(PromptKind::Message, QString(), basekit::AnswerYes); }
  void info(const char* text) { prompts_->expect(PromptKind::Message, QString::fromLatin1(text), basekit::AnswerOk); }
  // The mobile import's summary, holding this text, closed.
  void summary(const char* text) { prompts_->expect(PromptKind::Box, QString::fromLatin1(text), basekit::AnswerOk); }
  // The agent chosen from its list, as a person picks it.
  static void chooseAgent() { typeKeys(QStringLiteral("{Down}Ravi{Enter}")); }
  static QString cell(Form& entry, int row, int col) { return entry.grid()->TextMatrix(row, col); }
  // The Amount of each row by its loan.
  static std::map<int, QString> amountsByLoan(Form& entry) {
    // A blank row has no loan number and lands under 0, and two rows of one loan would leave just
    // the later amount, so this suits grids with one row per loan.
    std::map<int, QString> amounts;
    for (int row = 1; row < entry.grid()->Rows(); ++row) amounts[cell(entry, row, LoanSno).toInt()] = cell(entry, row, Amount);
    return amounts;
  }
  // Focus arriving by Tab makes the save button run its checks and, on Yes, the save. The loop
  // runs twice so that work queued during the first turn is finished as well.
  static void reachSave(Form& entry) {
    entry.saveButton()->setFocus(Qt::TabFocusReason);
    testsupport::letLoopRun();
    testsupport::letLoopRun();
  }
  // Header filled as a person would, the focus left in the first grid cell.
  void fillHeaderToGrid(Form& entry) {
    // A failed check here ends this helper and not the calling test, which then fails at its first
    // look at the grid.
    ASSERT_EQ(QApplication::focusWidget(), entry.box(Form::DateBox));
    typeKeys(QStringLiteral("{Enter}"));
    chooseAgent();
    // The first Enter leaves Fed In, the second leaves Type at All; then the area Market is picked
    // from its list.
    typeKeys(QStringLiteral("{Enter}{Enter}{Down}Market{Enter}"));
  }
  // The mobile collection file "ZavCol.csv" of the open company in the folder, holding these
  // lines after its heading; its path.
  static QString writeMobileFile(const QTemporaryDir& dir, const QByteArray& lines) {
    // The importer looks at this exact name, so a test that needs a good file must keep the
    // capitals.
    const QString path = dir.filePath(QStringLiteral("ZavCol.csv"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("h\nh\nM," + gCompany->File().toLatin1() + "\nx\n" + lines);
    return path;
  }

  int first_ = 0;
  int second_ = 0;
  int loanA_ = 0;
  int loanB_ = 0;
};

// Follows a whole receipt by keyboard: header, two rows found in different ways, Excess/Shortage,
// the save, and the cleared screen. It then checks the stored lines, the loans' totals and the
// voucher.
TEST_F(ReceiptEntryScreen, ReceiptTypedByKeysIsStoredWithItsVoucherAndTheEntryClearsForTheNext) {
  Form* entry = openEntry();
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->heading()->text(), QStringLiteral("  Loan Receipt Creation"));
  EXPECT_EQ(entry->box(Form::DateBox)->text(), QStringLiteral("01/05/2024"));
  EXPECT_FALSE(entry->box(Form::VchNoBox)->text().isEmpty());
  fillHeaderToGrid(*entry);
  EXPECT_GT(entry->AgentSno(), 1);
  ASSERT_TRUE(entry->grid()->hasFocus() || entry->grid()->Editor()->hasFocus());

  // The first loan by its serial typed in other case; the second by its party ID.
  typeKeys(serialOf(loanA_).toLower() + QStringLiteral("{Enter}"));
  EXPECT_EQ(cell(*entry, 1, LoanSno), QString::number(loanA_));
  // A serial that is found fills the party cells, so the cursor skips them and goes straight to
  // Amount.
  EXPECT_EQ(entry->grid()->Col(), static_cast<int>(Amount));
  EXPECT_TRUE(entry->duesPanel()->isVisible());
  // The three Enters leave Amount, Default and Add/Less; the last one opens row 2.
  typeKeys(QStringLiteral("500{Enter}{Enter}{Enter}"));
  EXPECT_EQ(cell(*entry, 1, Amount), QStringLiteral("500.00"));
  ASSERT_EQ(entry->grid()->Row(), 2);
  // Enter on the empty serial moves on to the party ID, which finds the loan just as well.
  typeKeys(QStringLiteral("{Enter}P2{Enter}"));
  EXPECT_EQ(cell(*entry, 2, LoanSno), QString::number(loanB_));
  // The first Enter accepts the 1200 proposed as due, then 5 goes into Default.
  typeKeys(QStringLiteral("{Enter}5{Enter}{Enter}"));
  // 500 + 1200 + 5 = 1705, over two rows with a loan.
  EXPECT_EQ(entry->grid()->FooterText(Total), QStringLiteral("1705.00"));
  EXPECT_EQ(entry->grid()->FooterText(PartyName), QStringLiteral("Total : 2"));
  // An empty name on a later row ends the rows; Excess/Shortage, then the save.
  typeKeys(QStringLiteral("{Enter}{Enter}{Enter}"));
  ASSERT_EQ(QApplication::focusWidget(), entry->box(Form::ExcessBox));
  typeKeys(QStringLiteral("-5"));
  saveYes();
  typeKeys(QStringLiteral("{Enter}"));

  ASSERT_EQ(receipts(), 1);
  // There is one receipt so far, so the highest number is the one just saved.
  const int rcpt = count(QStringLiteral("SELECT max(Mas_Sno) FROM ColLoanReceipt_Master"));
  EXPECT_EQ(database_.value(QStringLiteral("SELECT string_agg(Loan_Sno::text || ':' || Rcpt_Amount::numeric(19,2)::text || ':' || "
                                           "Rcpt_Default::numeric(19,2)::text, ',' ORDER BY Det_Sno) FROM ColLoanReceipt_Detail")),
            QStringLiteral("%1:500.00:0.00,%2:1200.00:5.00").arg(loanA_).arg(loanB_));
  // The shortage of 5 is taken off the rows' total: 1705 - 5 = 1700.
  EXPECT_EQ(database_.value(QStringLiteral("SELECT Rcpt_Total::numeric(19,2)::text FROM ColLoanReceipt_Master")), QStringLiteral("1700.00"));
  EXPECT_EQ(received(loanA_), QStringLiteral("500.00"));
  // The Default of 5 is stored on the line but does not count as paid on the loan, which stays at
  // 1200.
  EXPECT_EQ(received(loanB_), QStringLiteral("1200.00"));
  // Its voucher points back at it and balances.
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM AccVoucher_Master M JOIN ColLoanReceipt_Master R ON R.Rcpt_VchSno = M.Mas_Sno "
                                 "WHERE R.Mas_Sno = $1 AND M.Ref_No = $1 AND (SELECT sum(Debit) - sum(Credit) "
                                 "FROM AccVoucher_Detail D WHERE D.Mas_Sno = M.Mas_Sno) = 0"),
                  {db::Value::integer(rcpt)}),
            1);
  // Cleared for the next agent of the day.
  EXPECT_EQ(gCompany->lEntry(), day(2024, 5, 1));
  // Agent and area are emptied with their numbers, not just their texts; a number left behind
  // would go into the next receipt unseen.
  EXPECT_EQ(entry->AgentSno(), 0);
  EXPECT_EQ(entry->AreaSno(), 0);
  EXPECT_TRUE(entry->box(Form::AgentBox)->text().isEmpty());
  EXPECT_TRUE(entry->box(Form::ExcessBox)->text().isEmpty());
  // Heading and one blank row.
  EXPECT_EQ(entry->grid()->Rows(), 2);
  EXPECT_TRUE(cell(*entry, 1, LoanSno).isEmpty());
  EXPECT_EQ(QApplication::focusWidget(), entry->box(Form::AgentBox));

  // The Enter pressed once too often opens the agent list and saves nothing.
  typeKeys(QStringLiteral("{Enter}"));
  EXPECT_EQ(receipts(), 1);
  EXPECT_TRUE(prompts_->unexpected().isEmpty()) << prompts_->unexpected().join(u'\n').toStdString();
}

// Repeats the entry on one open screen, to show that the focus and the cleared header are right
// again after each save, so that a single Enter from Excess/Shortage is enough.
TEST_F(ReceiptEntryScreen, ThreeReceiptsInARowEachSavedByOneEnterFromExcessShortage) {
  Form* entry = openEntry();
  ASSERT_NE(entry, nullptr);
  // The scripted prompts now take the window's activation as a real box would, so the screen has
  // to get the focus back by itself after each save.
  prompts_->takeActivationLikeABox(true);
  typeKeys(QStringLiteral("{Enter}"));  // from the date to the agent
  for (int receipt = 1; receipt <= 3; ++receipt) {
    SCOPED_TRACE(receipt);
    ASSERT_EQ(QApplication::focusWidget(), entry->box(Form::AgentBox));
    EXPECT_TRUE(entry->box(Form::AgentBox)->hasFocus()) << "the window is active with the focus shown";
    chooseAgent();
    typeKeys(QStringLiteral("{Enter}{Enter}{Down}Market{Enter}"));
    // Each receipt takes the next 500 of the same loan, then an empty row ends the rows.
    typeKeys(serialOf(loanA_) + QStringLiteral("{Enter}500{Enter}{Enter}{Enter}"));
    ASSERT_EQ(cell(*entry, 1, Amount), QStringLiteral("500.00"));
    // Three Enters pass the empty serial, party ID and name of row 2, which ends the rows.
    typeKeys(QStringLiteral("{Enter}{Enter}{Enter}"));
    ASSERT_EQ(QApplication::focusWidget(), entry->box(Form::ExcessBox));
    saveYes();
    typeKeys(QStringLiteral("{Enter}"));
    ASSERT_EQ(receipts(), receipt) << "the first Enter from Excess/Shortage saved nothing";
    // The receipts add up on the one loan: 500, then 1000, then 1500.
    EXPECT_EQ(received(loanA_), Money::fromUnits(500 * receipt).toText2());
    EXPECT_TRUE(prompts_->pending().isEmpty());
  }
  EXPECT_TRUE(prompts_->unexpected().isEmpty()) << prompts_->unexpected().join(u'\n').toStdString();
}

TEST_F(ReceiptEntryScreen, AVchNoAnotherDeskTookMeanwhileIsToldAndTheReceiptIsStoredUnderTheNext) {
  Form* entry = openEntry();
  ASSERT_NE(entry, nullptr);
  // The number this screen proposed on opening; nothing reserves it until the save.
  const QString shown = entry->box(Form::VchNoBox)->text();
  ASSERT_FALSE(shown.isEmpty());
  // Desk B, on a connection of its own, stores a receipt of loan B under the number shown.
  {
    devtools::CompanyBook deskB(cnn() + QStringLiteral(" application_name=deskB"));
    // Built from the same series as the screen's own receipt, so both desks compete for the same
    // next number.
    auto other = devtools::newReceipt(book().series(13, MainBranch), day(2024, 5, 1), agent_);
    clsLoanLedger loan;
    loan.Load(cnn(), loanB_);
    devtools::addReceiptLine(*other, loanB_, loan.Party()->Ledger()->LedSno(), Money::fromUnits(100));
    ASSERT_GT(deskB.saveReceipt(*other), 0);
  }
  // Makes sure that desk B really took the number on show; otherwise the rest would prove nothing.
  ASSERT_EQ(database_.value(QStringLiteral("SELECT V.Vch_No FROM ColLoanReceipt_Master M "
                                           "JOIN AccVoucher_Master V ON V.Mas_Sno = M.Rcpt_VchSno")),
            shown);

  fillHeaderToGrid(*entry);
  // One row of 500 for loan A, then three Enters through the empty second row to Excess/Shortage.
  typeKeys(serialOf(loanA_) + QStringLiteral("{Enter}500{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}"));
  ASSERT_EQ(QApplication::focusWidget(), entry->box(Form::ExcessBox));
  saveYes();
  // Just the beginning of the message is scripted, since the number is not known yet; the full
  // text is checked below against the stored voucher.
  prompts_->expect(PromptKind::Message, QStringLiteral("Saved as Vch No "), basekit::AnswerOk);
  typeKeys(QStringLiteral("{Enter}"));
  ASSERT_EQ(receipts(), 2);
  // Two receipts exist now, so this one is found by its line for loan A, desk B's being for loan
  // B.
  const QString stored = database_.value(
      QStringLiteral("SELECT V.Vch_No FROM ColLoanReceipt_Master M JOIN ColLoanReceipt_Detail D ON D.Mas_Sno = M.Mas_Sno "
                     "JOIN AccVoucher_Master V ON V.Mas_Sno = M.Rcpt_VchSno WHERE D.Loan_Sno = $1"),
      {db::Value::integer(loanA_)});
  EXPECT_NE(stored, shown);
  EXPECT_TRUE(prompts_->wasShown(QStringLiteral("Saved as Vch No %1..").arg(stored)));
  EXPECT_TRUE(prompts_->pending().isEmpty());
}

// A save that cannot reach the server must say so, store nothing later on, keep what was typed and
// leave the keyboard working.
TEST_F(ReceiptEntryScreen, ASaveWithTheServerStoppedSaysNothingWasStoredAndTheKeyboardIsTheScreensAgain) {
  Form* entry = openEntry();
  ASSERT_NE(entry, nullptr);
  prompts_->takeActivationLikeABox(true);
  fillHeaderToGrid(*entry);
  typeKeys(serialOf(loanA_) + QStringLiteral("{Enter}500{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}"));
  ASSERT_EQ(QApplication::focusWidget(), entry->box(Form::ExcessBox));
  // The server stops as the user confirms the save.
  std::optional<loanstest::ServerGone> stopped;
  saveYes();
  // Runs when the question is answered, which is after the checks and before the save reaches the
  // database. Creating the object stops the server.
  prompts_->thenDo([&] { stopped.emplace(); });
  prompts_->expect(PromptKind::Message, QString(), basekit::AnswerOk);
  typeKeys(QStringLiteral("{Enter}"));
  // Brings the server back; the counts below need it, and they would also show a receipt stored
  // late.
  stopped.reset();
  // The save question and the failure, and no further box.
  ASSERT_EQ(prompts_->shown().size(), 2u);
  EXPECT_EQ(prompts_->shown().back().text, QStringLiteral("The Server cannot be reached.. the Record was not stored.."));
  EXPECT_EQ(receipts(), 0) << "stored once the server was back";
  EXPECT_EQ(received(loanA_), QStringLiteral("0.00"));
  EXPECT_EQ(cell(*entry, 1, Amount), QStringLiteral("500.00")) << "what was typed is kept";
  // The keyboard is the screen's again: from Save, the key back reaches Excess/Shortage.
  ASSERT_EQ(QApplication::focusWidget(), entry->saveButton());
  // Shift+Tab goes back to Excess/Shortage and the digit must arrive there. Just the last
  // character is compared, so that other text in the box does not matter.
  typeKeys(QStringLiteral("{Shift+Tab}5"));
  EXPECT_EQ(QApplication::focusWidget(), entry->box(Form::ExcessBox));
  EXPECT_EQ(entry->box(Form::ExcessBox)->text().right(1), QStringLiteral("5"));
}

TEST_F(ReceiptEntryScreen, ASaveWhoseConnectionBreaksAfterItsCommitReachedTheServerIsStoredOnceAndSaysItsNumber) {
  Form* entry = openEntry();
  ASSERT_NE(entry, nullptr);
  fillHeaderToGrid(*entry);
  typeKeys(serialOf(loanA_) + QStringLiteral("{Enter}500{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}"));
  ASSERT_EQ(QApplication::focusWidget(), entry->box(Form::ExcessBox));
  // The server has stored the receipt when the connection breaks; its answer never arrives.
  db::setAfterCommitSent([](db::Connection& connection) {
    // The answer is awaited first, so the commit is certain to have been carried out when the
    // socket is dropped; the client still learns nothing of it.
    db::waitForAnswer(connection);
    db::dropSocket(connection);
  });
  saveYes();
  // Found stored by asking the server: the user is told so, with its number.
  prompts_->expect(PromptKind::Message, QStringLiteral("Saved as Vch No "), basekit::AnswerOk);
  typeKeys(QStringLiteral("{Enter}"));
  // The hook is cleared as soon as the save is over, or the next commit would lose its connection
  // too.
  db::setAfterCommitSent({});
  // Exactly one: the save was neither given up as lost nor sent a second time.
  EXPECT_EQ(receipts(), 1);
  EXPECT_EQ(received(loanA_), QStringLiteral("500.00"));
  EXPECT_TRUE(prompts_->pending().isEmpty());
  // The number told is compared with the voucher's own, since the client had to find it out again
  // after losing the server's answer.
  EXPECT_TRUE(prompts_->wasShown(
      QStringLiteral("Saved as Vch No %1..")
          .arg(database_.value(QStringLiteral("SELECT V.Vch_No FROM ColLoanReceipt_Master M "
                                              "JOIN AccVoucher_Master V ON V.Mas_Sno = M.Rcpt_VchSno")))));
  EXPECT_TRUE(prompts_->unexpected().isEmpty()) << prompts_->unexpected().join(u'\n').toStdString();
  // Cleared for the next receipt as after any save.
  EXPECT_TRUE(cell(*entry, 1, LoanSno).isEmpty());
  EXPECT_EQ(QApplication::focusWidget(), entry->box(Form::AgentBox));
}

// Takes one row through the refusals of the grid's cells, with the limits tested on the very
// paisa. A refused cell keeps the cursor, and an accepted one moves it on.
TEST_F(ReceiptEntryScreen, GridLookUpsAnswerAsTheUserTyped) {
  Form* entry = openEntry();
  ASSERT_NE(entry, nullptr);
  fillHeaderToGrid(*entry);
  const QString serialA = serialOf(loanA_);
  // An unknown serial keeps the typed text and the cursor.
  info("Invalid Loan No..");
  typeKeys(QStringLiteral("NOPE{Enter}"));
  // Refused, so the cursor stays in Serial and the user can correct what was typed.
  EXPECT_EQ(entry->grid()->Col(), static_cast<int>(Serial));
  EXPECT_EQ(entry->grid()->EditText(), QStringLiteral("NOPE"));
  typeKeys(serialA + QStringLiteral("{Enter}"));  // over the selected text
  EXPECT_EQ(cell(*entry, 1, LoanSno), QString::number(loanA_));
  // Back to the serial: the same match key typed otherwise counts as unchanged and restores
  // the party cells.
  entry->grid()->setCol(PartyId);
  // Spoils the party cell on purpose, to show that entering the same serial writes the loan's own
  // party back.
  entry->grid()->setTextMatrix(1, PartyId, QStringLiteral("typed over"));
  entry->grid()->setCol(Serial);
  typeKeys(serialA.toLower() + QStringLiteral("{Enter}"));
  EXPECT_EQ(cell(*entry, 1, PartyId), QStringLiteral("P1"));
  EXPECT_EQ(entry->grid()->Col(), static_cast<int>(Amount));
  // Amount: not a number, negative made positive, above the balance.
  info("Enter Valid Amount..");
  typeKeys(QStringLiteral("abc{Enter}"));
  EXPECT_EQ(entry->grid()->Col(), static_cast<int>(Amount));
  // The minus sign is dropped: -150 is taken as 150.00.
  typeKeys(QStringLiteral("-150{Enter}"));
  EXPECT_EQ(cell(*entry, 1, Amount), QStringLiteral("150.00"));
  entry->grid()->setCol(Amount);
  info("Amount exceed than balance..");
  // One paisa above the balance of 12000 is refused; exactly 12000 passes further down.
  typeKeys(QStringLiteral("12000.01{Enter}"));
  EXPECT_EQ(entry->grid()->Col(), static_cast<int>(Amount));
  // The last accepted amount is kept apart from the text being typed, so the refusal has not
  // touched it.
  EXPECT_EQ(cell(*entry, 1, LastAmount), QStringLiteral("150"));
  typeKeys(QStringLiteral("12000{Enter}"));
  EXPECT_EQ(cell(*entry, 1, Amount), QStringLiteral("12000.00"));
  // Add/Less exactly minus the row's amounts passes, lower is refused.
  typeKeys(QStringLiteral("{Enter}"));
  ASSERT_EQ(entry->grid()->Col(), static_cast<int>(AddLess));
  info("Less Amount Exceed..");
  // 12000 - 12000.01 would make the row's total -0.01, which is refused.
  typeKeys(QStringLiteral("-12000.01{Enter}"));
  EXPECT_EQ(cell(*entry, 1, AddLess), QString());
  // Here the total is exactly 0, which is allowed; the Total cell then shows nothing instead of a
  // zero.
  typeKeys(QStringLiteral("-12000{Enter}"));
  EXPECT_EQ(cell(*entry, 1, AddLess), QStringLiteral("-12000.00"));
  EXPECT_EQ(cell(*entry, 1, Total), QString());
  // The same loan on the new row: held earlier, so the row empties.
  ASSERT_EQ(entry->grid()->Row(), 2);
  // A loan already held in an earlier row is not taken twice.
  info("Loan Already Entered..");
  typeKeys(serialA + QStringLiteral("{Enter}"));
  EXPECT_FALSE(entry->rows().holdsLoan(2));
  // F7 on a row without a loan does nothing; the row, emptied, holds nothing to lose and is
  // left without a word.
  typeKeys(QStringLiteral("{F7}"));
  typeKeys(QStringLiteral("{Up}"));
  EXPECT_EQ(entry->grid()->Row(), 1);
  EXPECT_TRUE(prompts_->unexpected().isEmpty()) << prompts_->unexpected().join(u'\n').toStdString();
}

// Finding a loan by the start of its party's name gives the same row as a serial or a party ID:
// the loan, the party's ID, the proposed amount and the cursor on Amount.
TEST_F(ReceiptEntryScreen, ALoanPickedByPartyNameFillsTheRow) {
  Form* entry = openEntry();
  ASSERT_NE(entry, nullptr);
  fillHeaderToGrid(*entry);
  // Past the empty serial and party ID; a small letter opens the live-loan list.
  typeKeys(QStringLiteral("{Enter}{Enter}mee"));
  ASSERT_TRUE(entry->list()->isVisible());
  typeKeys(QStringLiteral("{Enter}"));
  EXPECT_EQ(cell(*entry, 1, LoanSno), QString::number(loanB_));
  EXPECT_EQ(cell(*entry, 1, PartyId), QStringLiteral("P2"));
  EXPECT_EQ(cell(*entry, 1, Amount), QStringLiteral("1200.00"));
  EXPECT_EQ(entry->grid()->Col(), static_cast<int>(Amount));
  EXPECT_FALSE(entry->list()->isVisible());
}

// A letter that chooses no row of a pick list is never taken for a choice: the area box and the
// party's name cell say so and keep the focus, Backspace still steps back, and a name that
// does name a row is then taken.
TEST_F(ReceiptEntryScreen, ATamilLetterThatChoosesNoRowIsRefused) {
  Form* entry = openEntry();
  ASSERT_NE(entry, nullptr);
  typeKeys(QStringLiteral("{Enter}"));
  chooseAgent();
  typeKeys(QStringLiteral("{Enter}{Enter}"));
  ASSERT_EQ(QApplication::focusWidget(), entry->box(Form::AreaBox));
  info("No such Area..");
  // One letter that matches no area; the box keeps it after the refusal, so it can be deleted.
  typeKeys(QStringLiteral("ம{Enter}"));
  EXPECT_EQ(QApplication::focusWidget(), entry->box(Form::AreaBox));
  // The first Backspace deletes the letter, the second finds the box empty and steps back to the
  // box before.
  typeKeys(QStringLiteral("{Backspace}{Backspace}"));
  EXPECT_NE(QApplication::focusWidget(), entry->box(Form::AreaBox)) << "a box back";
  typeKeys(QStringLiteral("{Enter}"));
  ASSERT_EQ(QApplication::focusWidget(), entry->box(Form::AreaBox));
  typeKeys(QStringLiteral("{Down}Market{Enter}"));

  // Two Enters pass the empty serial and party ID to reach the party's name.
  typeKeys(QStringLiteral("{Enter}{Enter}மு"));
  ASSERT_EQ(entry->grid()->Col(), static_cast<int>(PartyName));
  info("No such Party..");
  typeKeys(QStringLiteral("{Enter}"));
  EXPECT_EQ(entry->grid()->Col(), static_cast<int>(PartyName));
  // The refused name put no loan into the row.
  EXPECT_EQ(cell(*entry, 1, LoanSno), QString());
  // The old text is selected whole, so "mee" replaces it and finds Meena.
  typeKeys(QStringLiteral("{Home}{Shift+End}mee{Enter}"));
  EXPECT_EQ(cell(*entry, 1, LoanSno), QString::number(loanB_));
  EXPECT_TRUE(prompts_->pending().isEmpty());
}

// The live-loan list open under the name cell shows a loan desk B issued meanwhile to a new
// borrower as soon as the name typed finds nothing in the rows read before; Enter takes it.
TEST_F(ReceiptEntryScreen, TheOpenLoanListShowsALoanAnotherDeskStoredMeanwhile) {
  Form* entry = openEntry();
  ASSERT_NE(entry, nullptr);
  fillHeaderToGrid(*entry);
  typeKeys(QStringLiteral("{Enter}{Enter}m"));
  ASSERT_TRUE(entry->list()->isVisible());
  // Both live loans are listed at this point; this is the state read before desk B adds a third.
  ASSERT_EQ(entry->list()->rowCount(), 2);
  int issued = 0;
  {
    // The block ends desk B's session before the typing goes on.
    devtools::CompanyBook deskB(cnn() + QStringLiteral(" application_name=deskB"));
    const int party = deskB.addParty(MainBranch, QStringLiteral("P3"), QStringLiteral("Meenakshi Sundaram"),
                                     QStringLiteral("Temple Street"), area_, group_);
    LoanTerms terms{.partySno = party, .loanType = 2};
    terms.date = day(2024, 4, 12);
    terms.agentSno = agent_;
    issued = deskB.issueLoan(terms);
  }
  ASSERT_GT(issued, 0);
  // Completes "meenaks", which fits neither Lakshmi nor Meena. Finding nothing among the rows it
  // holds, the list reads the loans again and now has three.
  typeKeys(QStringLiteral("eenaks"));
  EXPECT_EQ(entry->list()->rowCount(), 3);
  typeKeys(QStringLiteral("{Enter}"));
  EXPECT_EQ(cell(*entry, 1, LoanSno), QString::number(issued));
  EXPECT_EQ(cell(*entry, 1, PartyId), QStringLiteral("P3"));
  EXPECT_TRUE(prompts_->unexpected().isEmpty()) << prompts_->unexpected().join(u'\n').toStdString();
}

// " All Areas", the row the area list opens on, is taken by Enter: AutoLoad fills the loans of
// every area of the branch; a text that names no row is still refused.
TEST_F(ReceiptEntryScreen, AllAreasChosenByKeysLoadsTheLoansOfEveryArea) {
  // A second area of the same branch with a loan of its own, so that loading one area and loading
  // all of them give different results.
  const int river = book().addArea(MainBranch, QStringLiteral("River Side"), 2, 3);
  const int far = book().addParty(MainBranch, QStringLiteral("P9"), QStringLiteral("Ganga"), QStringLiteral("Ghat Road"), river, group_);
  const int farLoan = saveLoan({.partySno = far, .loanType = 2});
  Form* entry = openEntry();
  ASSERT_NE(entry, nullptr);
  typeKeys(QStringLiteral("{Enter}"));
  chooseAgent();
  // Space turns Fed In to AutoLoad, three Enters pass Fed In, Sort By and Type, and Down opens the
  // area list.
  typeKeys(QStringLiteral("{Space}{Enter}{Enter}{Enter}{Down}"));
  ASSERT_TRUE(entry->list()->isVisible());
  EXPECT_EQ(entry->list()->ColValue(0), QStringLiteral(" All Areas"));
  typeKeys(QStringLiteral("{Enter}"));
  EXPECT_EQ(entry->box(Form::AreaBox)->text(), QStringLiteral(" All Areas"));
  // Area 0 stands for every area here. Elsewhere it also means that none is chosen, so the text in
  // the box is what tells the two apart.
  EXPECT_EQ(entry->AreaSno(), 0);
  QStringList loaded;
  for (int row = 1; row < entry->grid()->Rows(); ++row)
    if (!cell(*entry, row, LoanSno).isEmpty()) loaded << cell(*entry, row, LoanSno);
  // The order of the rows is not in question here, so both lists are sorted before they are
  // compared.
  loaded.sort();
  QStringList expected{QString::number(loanA_), QString::number(loanB_), QString::number(farLoan)};
  expected.sort();
  EXPECT_EQ(loaded, expected);
  // The focus moved on, so the choice was accepted.
  EXPECT_NE(QApplication::focusWidget(), entry->box(Form::AreaBox));

  // Back in the box, a text that names no area is refused as before.
  entry->box(Form::AreaBox)->setFocus();
  info("No such Area..");
  typeKeys(QStringLiteral("{Home}{Shift+End}Nowhere{Enter}"));
  EXPECT_EQ(QApplication::focusWidget(), entry->box(Form::AreaBox));
  EXPECT_TRUE(prompts_->pending().isEmpty());
}

// Looks at what happens when a party ID already loaded is entered again: a wrong one is undone,
// the same one is left alone, and Ctrl+Enter forces a new load.
TEST_F(ReceiptEntryScreen, PartyIdLookUpsRestoreOrRepeatAsAsked) {
  Form* entry = openEntry();
  ASSERT_NE(entry, nullptr);
  fillHeaderToGrid(*entry);
  // The loan found by P1 proposes 1200, and 77 is typed over it. That odd amount shows later
  // whether the row was loaded again.
  typeKeys(QStringLiteral("{Enter}P1{Enter}77{Enter}"));
  ASSERT_EQ(cell(*entry, 1, Amount), QStringLiteral("77.00"));
  // An unknown party ID gives the loaded one back.
  entry->grid()->setCol(PartyId);
  info("Invalid Party ID..");
  typeKeys(QStringLiteral("ZZZ{Enter}"));
  EXPECT_EQ(cell(*entry, 1, PartyId), QStringLiteral("P1"));
  EXPECT_EQ(entry->grid()->EditText(), QStringLiteral("P1"));
  // Enter on the unchanged ID looks nothing up; Ctrl+Enter loads the loan again.
  typeKeys(QStringLiteral("{Enter}"));
  // Still 77, so the loan was not read again; a new load would have put 1200 back.
  EXPECT_EQ(cell(*entry, 1, Amount), QStringLiteral("77.00"));
  entry->grid()->setCol(PartyId);
  typeKeys(QStringLiteral("{Ctrl+Enter}"));
  EXPECT_EQ(cell(*entry, 1, Amount), QStringLiteral("1200.00"));
  EXPECT_TRUE(prompts_->unexpected().isEmpty()) << prompts_->unexpected().join(u'\n').toStdString();
}

// A loan typed into a row must be of the header's type. One paid off after the receipt's date can
// still be entered, with nothing left to pay.
TEST_F(ReceiptEntryScreen, TheSingleLoadFollowsTheHeaderTypeAndTheLaterReceipts) {
  receive(loanB_, Money::fromUnits(12000), day(2024, 5, 10));  // paid off after the receipt date
  Form* entry = openEntry();
  ASSERT_NE(entry, nullptr);
  typeKeys(QStringLiteral("{Enter}"));
  chooseAgent();
  // Enter leaves Fed In and one Space turns Type from All to Daily.
  typeKeys(QStringLiteral("{Enter}{Space}{Enter}{Down}Market{Enter}"));
  ASSERT_EQ(entry->LoanType(), 1);
  info("Invalid Loan No..");
  typeKeys(serialOf(loanA_) + QStringLiteral("{Enter}"));  // weekly, the header says Daily
  EXPECT_FALSE(entry->rows().holdsLoan(1));
  // Accepted although the loan is closed by now: on 1 May, the receipt's date, it was still open.
  typeKeys(serialOf(loanB_) + QStringLiteral("{Enter}"));
  EXPECT_EQ(cell(*entry, 1, LoanSno), QString::number(loanB_));
  // The receipt of 10 May counts in the balance, so 0 is left and 0 is proposed.
  EXPECT_EQ(cell(*entry, 1, Amount), QStringLiteral("0.00"));
  EXPECT_EQ(cell(*entry, 1, Balance), QStringLiteral("0"));
}

TEST_F(ReceiptEntryScreen, AutoLoadOrdersByIndexOrByPartyId) {
  // P1 gets position 2 and P2 position 1, so order by index puts loan B first and order by party
  // ID puts loan A first; the two settings cannot be mistaken for each other.
  database_.exec(QStringLiteral("UPDATE ColPartyMaster SET Party_IndexPos = CASE Party_ID WHEN 'P1' THEN 2 ELSE 1 END"));
  struct Case {
    const char* sortKeys;  // in Sort By, which starts at Index
    const char* word;
    bool firstIsA;
  } const cases[] = {{"", "Index", false}, {"{Space}", "Party ID", true}};
  for (const Case& c : cases) {
    Form* entry = openEntry();
    ASSERT_NE(entry, nullptr);
    // Set outright, so both cases start from the same word whatever setting the entry opened with.
    entry->box(Form::SortByBox)->setText(QStringLiteral("Index"));
    typeKeys(QStringLiteral("{Enter}"));
    chooseAgent();
    typeKeys(QStringLiteral("{Space}{Enter}") + QString::fromLatin1(c.sortKeys) + QStringLiteral("{Enter}{Enter}{Down}Market{Enter}"));
    EXPECT_EQ(entry->box(Form::SortByBox)->text(), QString::fromLatin1(c.word));
    ASSERT_EQ(entry->grid()->Rows(), 3) << c.word;
    EXPECT_EQ(cell(*entry, 1, LoanSno), QString::number(c.firstIsA ? loanA_ : loanB_)) << c.word;
    closeScreen(entry);
    flushClosedScreens();
  }
}

// AutoLoad with Type "All" brings every loan of the area, each proposing only what falls due
// on the receipt date by its own rhythm; with Type "Weekly" the chosen loans propose their due
// whatever the day. Every weekday of one week, for loans of each rhythm (all collected on
// Tuesdays).
TEST_F(ReceiptEntryScreen, AutoLoadUnderAllProposesOnlyWhatFallsDueThatDay) {
  // The week of Sunday 12 May 2024. Loan A (weekly) falls due on its Tuesdays; loan B (daily,
  // dues 11 to 20 April) is past its last due.
  const int daily = saveLoan({.partySno = first_, .loanType = 1, .date = day(2024, 5, 11)});       // 12 to 21 May
  // Two weeks apart from 10 April, its Tuesdays are 7 and 21 May, so nothing falls due in the week
  // tested.
  const int biWeeklyOff = saveLoan({.partySno = first_, .loanType = 4, .date = day(2024, 4, 10)});  // 7 and 21 May
  // Starts a week later than the loan above, which puts its due on Tuesday 14 May, inside the
  // week.
  const int biWeeklyOn = saveLoan({.partySno = second_, .loanType = 4, .date = day(2024, 4, 17)});  // 14 May
  const int monthly = saveLoan({.partySno = second_, .loanType = 3, .date = day(2024, 4, 15)});     // Wednesday 15 May
  const QString due = QStringLiteral("1200.00");
  const QString none = QStringLiteral("0.00");
  for (int weekday = 1; weekday <= 7; ++weekday) {
    // Weekdays count from Sunday as 1: 11 May + 1 is Sunday 12 May, and 11 May + 3 is Tuesday 14
    // May.
    const core::DayNumber on = day(2024, 5, 11) + weekday;
    SCOPED_TRACE(core::dayNumberToText(on).toStdString());
    ASSERT_EQ(core::weekdayOf(on), weekday);
    // Loans with nothing due are still in the map with 0.00, since AutoLoad lists them as well and
    // just proposes no amount.
    const std::map<int, QString> expected = {{loanA_, weekday == 3 ? due : none},
                                             {loanB_, none},
                                             {daily, due},
                                             {biWeeklyOff, none},
                                             {biWeeklyOn, weekday == 3 ? due : none},
                                             {monthly, weekday == 4 ? due : none}};
    // The entry takes its date from here when it opens, so it is set before and the screen is
    // closed at the end of each turn.
    gCompany->setlEntry(on);
    Form* entry = openEntry();
    ASSERT_NE(entry, nullptr);
    typeKeys(QStringLiteral("{Enter}"));
    chooseAgent();
    typeKeys(QStringLiteral("{Space}{Enter}{Enter}{Enter}{Down}Market{Enter}"));
    ASSERT_EQ(entry->LoanType(), 0);
    EXPECT_EQ(amountsByLoan(*entry), expected);
    closeScreen(entry);
    flushClosedScreens();
  }
  // Type "Weekly" with Tuesday chosen, on a Wednesday: the chosen loans propose their due.
  gCompany->setlEntry(day(2024, 5, 15));
  Form* entry = openEntry();
  ASSERT_NE(entry, nullptr);
  typeKeys(QStringLiteral("{Enter}"));
  chooseAgent();
  // AutoLoad, past Sort By, then two Spaces turn Type from All over Daily to Weekly. This enables
  // Day, where Tuesday is picked before the area.
  typeKeys(QStringLiteral("{Space}{Enter}{Enter}{Space}{Space}{Enter}{Down}Tuesday{Enter}{Down}Market{Enter}"));
  ASSERT_EQ(entry->LoanType(), 2);
  ASSERT_EQ(entry->GathDay(), 3);
  // Loan A is the only weekly one. It proposes 1200 although the 15th is a Wednesday, because its
  // day was asked for by name.
  EXPECT_EQ(amountsByLoan(*entry), (std::map<int, QString>{{loanA_, due}}));
  EXPECT_TRUE(prompts_->unexpected().isEmpty()) << prompts_->unexpected().join(u'\n').toStdString();
}

// A loan an earlier version left with a part of a paisa to pay (a collection of 100.125 stored
// before money was held to two places): once the upgrade's settlement has taken that part as
// Less, the balance the row shows is the balance kept, and paying it at the counter closes the
// loan.
TEST_F(ReceiptEntryScreen, ALoanLeftWithAPartOfAPaisaIsPaidOffAndClosedOnceSettled) {
  const int old = receive(loanA_, Money::fromUnits(100), day(2024, 4, 20));
  for (const char* check : {"ColLoanReceipt_Detail DROP CONSTRAINT CK_ColLoanReceipt_Detail_Cents",
                            "ColLoanReceipt_Master DROP CONSTRAINT CK_ColLoanReceipt_Master_Cents",
                            "AccVoucher_Detail DROP CONSTRAINT CK_AccVoucher_Detail_Cents",
                            "AccBillBreak_Detail DROP CONSTRAINT CK_AccBillBreak_Detail_Cents"})
    database_.exec(QStringLiteral("ALTER TABLE ") + QString::fromLatin1(check));
  // Writes the amount as it was once stored; the checks dropped above would refuse a third
  // decimal.
  database_.exec(QStringLiteral("UPDATE ColLoanReceipt_Detail SET Rcpt_Amount = 100.125 WHERE Mas_Sno = %1").arg(old));
  // Loan amount plus interest, less both received figures. The conversion to float8 keeps a third
  // decimal visible and drops trailing zeros.
  const auto balance = [&] {
    return database_.value(QStringLiteral("SELECT (Loan_Amount + Loan_Interest - Loan_RcvdAmt - Loan_RcptAmt)::float8::text "
                                          "FROM ColLoanPayment WHERE Loan_Sno = $1"),
                           {db::Value::integer(loanA_)});
  };
  // 12000 - 100.125 = 11899.875. The settlement takes the 0.005 as Less, which leaves 11899.87.
  ASSERT_EQ(balance(), QStringLiteral("11899.875"));
  ASSERT_EQ(company::settlePartsOfAPaisa(gCnnStr), 1);
  ASSERT_EQ(balance(), QStringLiteral("11899.87"));

  Form* entry = openEntry();
  ASSERT_NE(entry, nullptr);
  fillHeaderToGrid(*entry);
  typeKeys(serialOf(loanA_) + QStringLiteral("{Enter}"));
  EXPECT_EQ(cell(*entry, 1, Balance), QStringLiteral("11899.87"));
  // Pays the very figure on show; if the kept balance were half a paisa more, the loan would stay
  // open.
  typeKeys(QStringLiteral("11899.87{Enter}{Enter}{Enter}"));
  ASSERT_EQ(cell(*entry, 1, Amount), QStringLiteral("11899.87"));
  typeKeys(QStringLiteral("{Enter}{Enter}{Enter}"));
  ASSERT_EQ(QApplication::focusWidget(), entry->box(Form::ExcessBox));
  saveYes();
  typeKeys(QStringLiteral("{Enter}"));
  EXPECT_EQ(balance(), QStringLiteral("0"));
  // Being in the view of closed loans is what counts, not just a balance that reads 0.
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Vi_ColClosedLoanList WHERE Loan_Sno = $1"), {db::Value::integer(loanA_)}), 1);
  EXPECT_TRUE(prompts_->unexpected().isEmpty()) << prompts_->unexpected().join(u'\n').toStdString();
}

// The series decides how the voucher number is handled: method 0 shows it locked, method 1 lets
// the user type it and starts there, and method 2 hides it.
TEST_F(ReceiptEntryScreen, TheNumberShowsByTheSeriesMethodAndStaysOnAChangeOfDate) {
  const int series = book().series(13, MainBranch);
  struct Case {
    int method;
    bool visible;
    bool locked;
    bool numberFirst;
  } const cases[] = {{0, true, true, false}, {1, true, false, true}, {2, false, false, false}};
  for (const Case& c : cases) {
    // Stored before the entry is opened, so the screen that opens goes by this method.
    database_.exec(QStringLiteral("UPDATE AccVchSeries_Table SET NumMethod = %1 WHERE Series_Sno = %2").arg(c.method).arg(series));
    Form* entry = openEntry();
    ASSERT_NE(entry, nullptr);
    vorn::Txt& number = *entry->box(Form::VchNoBox);
    EXPECT_EQ(number.isVisible(), c.visible) << c.method;
    // A hidden box's lock has no meaning, so it is compared only when the box shows.
    if (c.visible) {
      EXPECT_EQ(number.Locked(), c.locked) << c.method;
    }
    EXPECT_EQ(QApplication::focusWidget(), c.numberFirst ? entry->box(Form::VchNoBox) : entry->box(Form::DateBox)) << c.method;
    if (c.method == 0) {
      const QString shown = number.text();
      EXPECT_FALSE(shown.isEmpty());
      // Moves the date on by a day: the number on show must not be replaced by another one.
      entry->box(Form::DateBox)->setText(QStringLiteral("02/05/2024"));
      typeKeys(QStringLiteral("{Enter}"));
      EXPECT_EQ(entry->box(Form::DateBox)->text(), QStringLiteral("02/05/2024"));
      EXPECT_EQ(number.text(), shown);
    }
    closeScreen(entry);
    flushClosedScreens();
  }
}

// The slash is part of the serial and must not stop the look-up. The loan typed into row 1 is also
// held further down, and there it is the later row that gives way.
TEST_F(ReceiptEntryScreen, APunctuatedSerialIsFoundAndALaterLoanRowIsRemoved) {
  database_.exec(QStringLiteral("UPDATE ColLoanPayment SET Loan_Serial = 'L/101' WHERE Loan_Sno = %1").arg(loanA_));
  Form* entry = openEntry();
  ASSERT_NE(entry, nullptr);
  // A heading and three rows, so that loan A can be put into row 3 before anything is typed.
  entry->grid()->setRows(4);
  // Just the loan number is filled in; it is enough for the row to count as holding the loan.
  LoanFigures held;
  held.loanSno = loanA_;
  entry->rows().writeLoan(3, held);
  fillHeaderToGrid(*entry);
  typeKeys(QStringLiteral("L/101{Enter}"));
  EXPECT_EQ(cell(*entry, 1, LoanSno), QString::number(loanA_));
  // From 4 rows to 3: the later row was removed, not emptied. A loan found in an earlier row is
  // refused instead.
  EXPECT_EQ(entry->grid()->Rows(), 3);
}

TEST_F(ReceiptEntryScreen, AnAgentTextThatChoosesNoRowKeepsTheFocus) {
  Form* entry = openEntry();
  ASSERT_NE(entry, nullptr);
  typeKeys(QStringLiteral("{Enter}"));
  ASSERT_EQ(QApplication::focusWidget(), entry->box(Form::AgentBox));
  // Text put in without choosing from the list, so no agent number goes with it.
  entry->box(Form::AgentBox)->setText(QStringLiteral("Nobody"));
  typeKeys(QStringLiteral("{Enter}"));
  EXPECT_EQ(QApplication::focusWidget(), entry->box(Form::AgentBox));
  EXPECT_EQ(entry->AgentSno(), 0);
  // An empty box is the case with this message, so it is scripted only now.
  info("Empty Agent Name..");
  entry->box(Form::AgentBox)->clear();
  typeKeys(QStringLiteral("{Tab}"));
  EXPECT_EQ(QApplication::focusWidget(), entry->box(Form::AgentBox));
}

// An agent is needed to go forward, but the empty box must not trap the user: the three ways back
// to the date are tried, and Tab is refused afterwards in each case.
TEST_F(ReceiptEntryScreen, AnEmptyAgentBoxLetsTheUserBackToTheDateAndNoFurther) {
  const struct {
    const char* how;
    const char* keys;  // "" a click on the date box
  } ways[] = {{"Backspace", "{Backspace}"}, {"Shift+Tab", "{Shift+Tab}"}, {"a click on the date", ""}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    Form* entry = openEntry();
    ASSERT_NE(entry, nullptr);
    typeKeys(QStringLiteral("{Enter}"));
    ASSERT_EQ(QApplication::focusWidget(), entry->box(Form::AgentBox));
    // An empty keys text stands for the click, as its first character is the end of the text.
    if (*way.keys) {
      typeKeys(QString::fromLatin1(way.keys));
    } else {
      // A click moves the focus with a different reason than a key does, so the check on leaving
      // the box has to recognise this way back as well.
      QTest::mouseClick(entry->box(Form::DateBox), Qt::LeftButton);
      testsupport::letLoopRun();
    }
    ASSERT_EQ(QApplication::focusWidget(), entry->box(Form::DateBox));
    // The date can be typed again, and forwards the agent is still required.
    entry->box(Form::DateBox)->selectAll();
    // The new date is accepted and the focus comes to the agent again, so going back did no harm
    // to the entry.
    typeKeys(QStringLiteral("02/05/2024{Enter}"));
    EXPECT_EQ(QApplication::focusWidget(), entry->box(Form::AgentBox));
    info("Empty Agent Name..");
    typeKeys(QStringLiteral("{Tab}"));
    EXPECT_EQ(QApplication::focusWidget(), entry->box(Form::AgentBox));
    chooseAgent();
    EXPECT_GT(entry->AgentSno(), 1);
    EXPECT_TRUE(prompts_->pending().isEmpty());
    closeScreen(entry);
    flushClosedScreens();
  }
}

TEST_F(ReceiptEntryScreen, AUserLevelClerkIsRefusedADateFurtherBackThanTheDaysAllowedFromToday) {
  // The book's year lies years before today: every date of it is back-dated past five days.
  gCurUser->SecurityType().setAccessLevel(1);
  // Allows five days back from the real current date, not from the book's last entry.
  gGenSetup->setDaysForBackDt(5);
  Form* entry = openEntry();
  ASSERT_NE(entry, nullptr);
  info("Back-dated entries are allowed up to 5 Days..");
  typeKeys(QStringLiteral("{Enter}"));
  EXPECT_EQ(QApplication::focusWidget(), entry->box(Form::DateBox));
  EXPECT_TRUE(prompts_->pending().isEmpty());
  // An administrator is not limited.
  gCurUser->SecurityType().setAccessLevel(0);
  // The screen is still open from the refusal and the same date now passes, so the access level is
  // looked up when the date is left and not once at opening.
  typeKeys(QStringLiteral("{Enter}"));
  EXPECT_EQ(QApplication::focusWidget(), entry->box(Form::AgentBox));
}

// Closing the window from outside must ask before typed rows are lost: No keeps the screen as it
// was, Yes closes it and stores nothing.
TEST_F(ReceiptEntryScreen, TheWindowsCloseButtonOnAReceiptWithLinesAsksFirst) {
  Form* entry = openEntry();
  ASSERT_NE(entry, nullptr);
  fillHeaderToGrid(*entry);
  typeKeys(serialOf(loanA_) + QStringLiteral("{Enter}500{Enter}"));
  ASSERT_EQ(cell(*entry, 1, LoanSno), QString::number(loanA_));
  // The entry sits inside an MDI subwindow, and it is this window's close button the user presses.
  auto* window = qobject_cast<QMdiSubWindow*>(entry->parentWidget());
  ASSERT_NE(window, nullptr);
  prompts_->expect(PromptKind::Message, QString(), basekit::AnswerNo);
  window->close();  // as its close button does
  flushClosedScreens();
  // The same screen is found again, so it was not closed and opened anew.
  ASSERT_EQ(findEntry(), entry);
  EXPECT_EQ(cell(*entry, 1, LoanSno), QString::number(loanA_));
  prompts_->expect(PromptKind::Message, QString(), basekit::AnswerYes);
  window->close();
  flushClosedScreens();
  EXPECT_EQ(findEntry(), nullptr);
  EXPECT_EQ(receipts(), 0);
  EXPECT_TRUE(prompts_->pending().isEmpty());
}

// Follows the header's switches: the frames shown for each Fed In, the Day box that goes with
// Type, and the loading that starts when the area is completed after a change.
TEST_F(ReceiptEntryScreen, FedInFramesTypeAndAutoLoadOnlyAfterAChangedSelection) {
  receive(loanB_, Money::fromUnits(100), day(2024, 5, 1));  // collected that day: left out
  // Dated a day after the receipt, so it must not be loaded.
  const int later = saveLoan({.partySno = second_, .loanType = 3, .date = day(2024, 5, 2)});
  Form* entry = openEntry();
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(entry->automaticFrame()->isVisible());
  EXPECT_FALSE(entry->sortFrame()->isVisible());
  typeKeys(QStringLiteral("{Enter}"));
  chooseAgent();
  // Space goes round the three ways of feeding in: the first, AutoLoad, the mobile file, and the
  // first again.
  typeKeys(QStringLiteral("{Space}"));
  EXPECT_EQ(entry->box(Form::FedInBox)->text(), QStringLiteral("AutoLoad"));
  EXPECT_TRUE(entry->sortFrame()->isVisible());
  typeKeys(QStringLiteral("{Space}"));
  EXPECT_TRUE(entry->mobileFrame()->isVisible());
  EXPECT_FALSE(entry->automaticFrame()->isVisible());
  // Two more presses come past the first way to AutoLoad again.
  typeKeys(QStringLiteral("{Space}{Space}"));
  ASSERT_EQ(entry->box(Form::FedInBox)->text(), QStringLiteral("AutoLoad"));
  // Past Sort By to Type: Weekly enables Day; Monthly empties it.
  typeKeys(QStringLiteral("{Enter}{Enter}{Space}{Space}"));
  EXPECT_EQ(entry->LoanType(), 2);
  EXPECT_TRUE(entry->box(Form::DayBox)->isEnabled());
  typeKeys(QStringLiteral("{Space}"));
  EXPECT_EQ(entry->LoanType(), 3);
  EXPECT_FALSE(entry->box(Form::DayBox)->isEnabled());
  // Monthly loans have no weekday, so a day chosen earlier may not stay behind and narrow the
  // loading.
  EXPECT_EQ(entry->GathDay(), 0);
  // After Monthly the round is back at All, type 0.
  typeKeys(QStringLiteral("{Space}"));
  ASSERT_EQ(entry->LoanType(), 0);
  typeKeys(QStringLiteral("{Enter}{Down}Market{Enter}"));
  // Only loan A: B has a line that day, the later loan is dated after it.
  EXPECT_EQ(cell(*entry, 1, LoanSno), QString::number(loanA_));
  // Heading and one loan, with no blank row after it.
  EXPECT_EQ(entry->grid()->Rows(), 2);
  EXPECT_NE(cell(*entry, 1, LoanSno), QString::number(later));
  EXPECT_FALSE(entry->grid()->FooterText(Amount).isEmpty());
  // Completing the Area again unchanged loads nothing.
  entry->grid()->setTextMatrix(1, RefNo, QStringLiteral("kept"));
  entry->box(Form::AreaBox)->setFocus();
  typeKeys(QStringLiteral("{Enter}"));
  // A second load would have rewritten the row and lost this mark, and with it anything the user
  // had typed.
  EXPECT_EQ(cell(*entry, 1, RefNo), QStringLiteral("kept"));
}

TEST_F(ReceiptEntryScreen, AutoLoadFindingNothingZeroesTheTotalsAndKeepsTheSortSetting) {
  // Both loans have a collection on the receipt's date, so AutoLoad leaves both out.
  receive(loanA_, Money::fromUnits(100), day(2024, 5, 1));
  receive(loanB_, Money::fromUnits(100), day(2024, 5, 1));
  Form* entry = openEntry();
  ASSERT_NE(entry, nullptr);
  // Puts a made-up loan and amount into the grid, to show that an empty result clears the old row
  // instead of leaving it to be saved.
  entry->grid()->setTextMatrix(1, LoanSno, QStringLiteral("99"));
  entry->grid()->setTextMatrix(1, Amount, QStringLiteral("10.00"));
  typeKeys(QStringLiteral("{Enter}"));
  chooseAgent();
  typeKeys(QStringLiteral("{Space}{Enter}{Enter}{Enter}{Down}Market{Enter}"));
  EXPECT_FALSE(entry->rows().holdsLoan(1));
  // The totals are worked out again for the empty grid; the 10.00 planted above may not linger.
  EXPECT_EQ(entry->grid()->FooterText(Amount), QStringLiteral("0.00"));
  EXPECT_EQ(entry->box(Form::TotalAmtBox)->text(), QStringLiteral("0.00"));
}

// The save button checks the rows once more, because cells can be wrong without having been left
// by a key. The test changes them directly to get past the checks in the grid.
TEST_F(ReceiptEntryScreen, SaveChecksStopWithTheCursorOnTheRow) {
  Form* entry = openEntry();
  ASSERT_NE(entry, nullptr);
  fillHeaderToGrid(*entry);
  typeKeys(serialOf(loanA_) + QStringLiteral("{Enter}"));
  // No amount on the only loan row.
  entry->grid()->setTextMatrix(1, Amount, QString());
  info("No Transaction Found..");
  reachSave(*entry);
  EXPECT_EQ(receipts(), 0);
  // A negative row total stops on Add/Less.
  entry->grid()->setTextMatrix(1, Amount, QStringLiteral("10.00"));
  // 10 - 20 = -10. A single row below zero stops the save with the cursor on the cell to blame.
  entry->grid()->setTextMatrix(1, AddLess, QStringLiteral("-20.00"));
  info("Less Amount Exceed..");
  reachSave(*entry);
  EXPECT_EQ(entry->grid()->Col(), static_cast<int>(AddLess));
  EXPECT_EQ(entry->grid()->Row(), 1);
  // "No" to the confirmation saves nothing and goes to Excess/Shortage.
  entry->grid()->setTextMatrix(1, AddLess, QString());
  // The rows are good now, so the question comes; No leads to Excess/Shortage.
  prompts_->expect(PromptKind::Message, QString(), basekit::AnswerNo);
  reachSave(*entry);
  EXPECT_EQ(receipts(), 0);
  EXPECT_EQ(QApplication::focusWidget(), entry->box(Form::ExcessBox));
}

// The row was right when typed, but a receipt stored meanwhile leaves too little balance. The save
// is refused by the database, nothing typed is lost, and the new balance lets the screen catch the
// error by itself next time.
TEST_F(ReceiptEntryScreen, ARefusedSaveKeepsEverythingAndTheNextCheckStopsOnTheRow) {
  Form* entry = openEntry();
  ASSERT_NE(entry, nullptr);
  fillHeaderToGrid(*entry);
  typeKeys(serialOf(loanB_) + QStringLiteral("{Enter}11000{Enter}{Enter}{Enter}"));
  ASSERT_EQ(cell(*entry, 1, Amount), QStringLiteral("11000.00"));
  // Another receipt takes the balance meanwhile.
  receive(loanB_, Money::fromUnits(5000), day(2024, 4, 20));
  // The series' counters before the save. They must be the same afterwards, so a refused receipt
  // uses up no voucher number.
  const QString counter = database_.value(QStringLiteral("SELECT string_agg(CurrentNo::text, ',' ORDER BY Series_Sno) FROM AccVchSeries_Table"));
  saveYes();
  prompts_->expect(PromptKind::Message, QStringLiteral("Receipt Amt exceed than the Loan Amt"), basekit::AnswerOk);
  reachSave(*entry);
  EXPECT_EQ(receipts(), 1);  // the other one
  EXPECT_EQ(received(loanB_), QStringLiteral("5000.00"));
  EXPECT_EQ(database_.value(QStringLiteral("SELECT string_agg(CurrentNo::text, ',' ORDER BY Series_Sno) FROM AccVchSeries_Table")), counter);
  EXPECT_EQ(cell(*entry, 1, Amount), QStringLiteral("11000.00"));
  EXPECT_FALSE(entry->box(Form::AgentBox)->text().isEmpty());
  // 12000 - 5000 = 7000, read again after the refusal.
  EXPECT_EQ(cell(*entry, 1, Balance), QStringLiteral("7000"));
  info("Amount exceed than balance..");
  // Leaves the save button and comes back, which runs the checks again. Now 11000 is above the
  // 7000 on show, so the row is stopped before the save question is asked.
  typeKeys(QStringLiteral("{Shift+Tab}{Tab}"));
  EXPECT_EQ(entry->grid()->Col(), static_cast<int>(Amount));
  EXPECT_TRUE(prompts_->unexpected().isEmpty()) << prompts_->unexpected().join(u'\n').toStdString();
}

// When the balances cannot be read again after a refused save, the old ones must stay. Blank or
// zero balances would make the next save fail on an amount that is right.
TEST_F(ReceiptEntryScreen, AFailedReReadAfterARefusedSaveKeepsTheBalancesAndTheNextSaveGoesThrough) {
  Form* entry = openEntry();
  ASSERT_NE(entry, nullptr);
  fillHeaderToGrid(*entry);
  typeKeys(serialOf(loanB_) + QStringLiteral("{Enter}1000{Enter}{Enter}{Enter}"));
  ASSERT_EQ(cell(*entry, 1, Amount), QStringLiteral("1000.00"));
  const QString balance = cell(*entry, 1, Balance);
  ASSERT_FALSE(balance.isEmpty());
  // Renaming the two functions makes both the save and the reading of the balances fail, and they
  // can be put back later.
  database_.exec(QStringLiteral("ALTER FUNCTION Stp_ColLoanReceiptInsert RENAME TO Stp_ColLoanReceiptInsert_Gone"));
  database_.exec(QStringLiteral("ALTER FUNCTION Stp_GetPartyLoanList RENAME TO Stp_GetPartyLoanList_Gone"));
  saveYes();
  // In small letters, as PostgreSQL folds unquoted names and its error text carries them so.
  prompts_->expect(PromptKind::Message, QStringLiteral("stp_colloanreceiptinsert"), basekit::AnswerOk);
  prompts_->expect(PromptKind::Message, QStringLiteral("stp_getpartyloanlist"), basekit::AnswerOk);
  reachSave(*entry);
  EXPECT_EQ(receipts(), 0);
  EXPECT_EQ(cell(*entry, 1, Balance), balance);
  // The failed read is logged once, with the method it happened in.
  EXPECT_EQ(errorLog().filter(QStringLiteral("stp_getpartyloanlist")).filter(QStringLiteral("SaveData")).size(), 1);

  database_.exec(QStringLiteral("ALTER FUNCTION Stp_ColLoanReceiptInsert_Gone RENAME TO Stp_ColLoanReceiptInsert"));
  database_.exec(QStringLiteral("ALTER FUNCTION Stp_GetPartyLoanList_Gone RENAME TO Stp_GetPartyLoanList"));
  // The button already has the focus, so the focus has to leave and come back before another save
  // starts.
  EXPECT_EQ(QApplication::focusWidget(), entry->saveButton());
  saveYes();
  typeKeys(QStringLiteral("{Shift+Tab}{Tab}"));  // back onto the save button
  EXPECT_EQ(receipts(), 1);
  EXPECT_EQ(received(loanB_), QStringLiteral("1000.00"));
  // The balance that was kept still covers the 1000, so the check of the amount lets it pass.
  EXPECT_FALSE(prompts_->wasShown(QStringLiteral("Amount exceed than balance..")));
  EXPECT_TRUE(prompts_->unexpected().isEmpty()) << prompts_->unexpected().join(u'\n').toStdString();
}

// Opens a stored receipt from its voucher, changes its amount and saves. The figures on show leave
// the receipt itself out, the area stays, and the screen closes after the save instead of
// clearing.
TEST_F(ReceiptEntryScreen, AlterationShowsTheReceiptKeepsItsAreaAndCloses) {
  auto stored = devtools::newReceipt(book().series(13, MainBranch), day(2024, 5, 1), agent_);
  stored->setAreaSno(area_);
  stored->setAreaName(QStringLiteral("Market"));
  clsLoanLedger loan;
  loan.Load(cnn(), loanA_);
  devtools::addReceiptLine(*stored, loanA_, loan.Party()->Ledger()->LedSno(), Money::fromUnits(300));
  const int rcpt = book().saveReceipt(*stored);
  ASSERT_GT(rcpt, 0);
  // A second receipt outside the one altered, so that its 900 can be told from the receipt's own
  // 300.
  receive(loanA_, Money::fromUnits(900), day(2024, 4, 20));

  // 13 is the same number by which the receipts' series is looked up above.
  OpenLoanVoucher(rcpt, 13);
  testsupport::letLoopRun();
  Form* entry = findEntry();
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->heading()->text(), QStringLiteral("  Loan Receipt Alteration"));
  EXPECT_EQ(cell(*entry, 1, Amount), QStringLiteral("300.00"));
  EXPECT_EQ(cell(*entry, 1, Received), QStringLiteral("900"));  // this receipt's own 300 left out
  EXPECT_EQ(entry->box(Form::AreaBox)->text(), QStringLiteral("Market"));
  EXPECT_EQ(entry->AreaSno(), area_);
  // The first Enter moves to Amount, where 400 replaces the stored 300.
  typeKeys(QStringLiteral("{Enter}400{Enter}"));
  EXPECT_EQ(entry->box(Form::TotalAmtBox)->text(), QStringLiteral("400.00"));
  saveYes();
  reachSave(*entry);
  testsupport::letLoopRun();
  EXPECT_TRUE(gReloadLists);
  EXPECT_EQ(findEntry(), nullptr);
  // 900 + 400 = 1300: the old 300 was replaced and not added to.
  EXPECT_EQ(received(loanA_), QStringLiteral("1300.00"));
  // The area was not touched, so it must be stored again just as it was.
  EXPECT_EQ(count(QStringLiteral("SELECT Rcpt_AreaSno FROM ColLoanReceipt_Master WHERE Mas_Sno = $1"), {db::Value::integer(rcpt)}), area_);
}

TEST_F(ReceiptEntryScreen, APickWhileAlteringLeavesOutWhatTheReceiptHoldsForTheLoan) {
  // Received outside the receipt being altered, so it is the part that has to be counted for loan
  // B.
  receive(loanB_, Money::fromUnits(1000), day(2024, 4, 20));
  auto stored = devtools::newReceipt(book().series(13, MainBranch), day(2024, 5, 1), agent_);
  // One receipt with two lines, 300 for loan A and 200 for loan B.
  for (const auto& [loanSno, amount] : {std::pair{loanA_, 300}, std::pair{loanB_, 200}}) {
    clsLoanLedger loan;
    loan.Load(cnn(), loanSno);
    devtools::addReceiptLine(*stored, loanSno, loan.Party()->Ledger()->LedSno(), Money::fromUnits(amount));
  }
  const int rcpt = book().saveReceipt(*stored);
  ASSERT_GT(rcpt, 0);
  OpenLoanReceiptEntry(rcpt);
  testsupport::letLoopRun();
  Form* entry = findEntry();
  ASSERT_NE(entry, nullptr);
  ASSERT_EQ(entry->grid()->Rows(), 3);
  // Loan B picked by name into row 1: its row 2 goes, and its 200 on this receipt is not
  // counted as received before it.
  entry->grid()->setCol(PartyName);
  typeKeys(QStringLiteral("mee{Enter}"));
  EXPECT_EQ(cell(*entry, 1, LoanSno), QString::number(loanB_));
  // 1000 and not 1200: the 200 is on the receipt being altered and would otherwise be counted
  // against itself.
  EXPECT_EQ(cell(*entry, 1, Received), QStringLiteral("1000"));
  EXPECT_EQ(entry->grid()->Rows(), 2);
}

// Each row alone is below the loan's 12000, but 7000 + 7000 = 14000 is not. The rows pass the
// screen's checks one by one and the refusal comes from the save, naming the party and the serial.
TEST_F(ReceiptEntryScreen, TwoRowsOfOneLoanOverItsTotalAreRefusedWithTheSystemText) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QByteArray line = QByteArray::number(loanB_) + ",7000,0,0\n";
  // The same line twice; two equal lines count as two collections, so both are loaded.
  const QString path = writeMobileFile(dir, line + line);
  Form* entry = openEntry();
  ASSERT_NE(entry, nullptr);
  typeKeys(QStringLiteral("{Enter}"));
  chooseAgent();
  summary("Loaded: 2 Lines");
  entry->importMobileFile(path);
  ASSERT_EQ(entry->grid()->Rows(), 3);
  saveYes();
  prompts_->expect(PromptKind::Message,
                   QStringLiteral("Receipt Amt exceed than the Loan Amt..Party Name : Meena  Serial : ") + serialOf(loanB_),
                   basekit::AnswerOk);
  reachSave(*entry);
  EXPECT_EQ(receipts(), 0);
  EXPECT_EQ(received(loanB_), QStringLiteral("0.00"));
  // Both rows are still there, for the user to correct one of them.
  EXPECT_EQ(entry->grid()->Rows(), 3);
  EXPECT_TRUE(prompts_->unexpected().isEmpty()) << prompts_->unexpected().join(u'\n').toStdString();
}

// Loads one agent's file four times, once grown and twice on a second day. The stored lines and
// their sum must show that no collection is doubled and none is lost.
TEST_F(ReceiptEntryScreen, AMobileFileIsStoredOnceWhetherItGrowsOrComesBackTheNextDay) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Lines are counted apart from receipts, since one receipt holds several collections.
  const auto detailLines = [&] { return count(QStringLiteral("SELECT count(*) FROM ColLoanReceipt_Detail")); };
  const auto storedAmount = [&] {
    return database_.value(QStringLiteral("SELECT sum(Rcpt_Amount + Rcpt_Default + Rcpt_Less)::numeric(19,2)::text "
                                          "FROM ColLoanReceipt_Detail"));
  };
  const QByteArray a100 = QByteArray::number(loanA_) + ",100,0,0\n";
  const QByteArray b200 = QByteArray::number(loanB_) + ",200,0,0\n";
  // Two equal lines are two collections of the same loan, day and amount: both are kept.
  const QString path = writeMobileFile(dir, a100 + a100 + b200);
  Form* entry = openEntry();
  ASSERT_NE(entry, nullptr);
  typeKeys(QStringLiteral("{Enter}"));
  chooseAgent();
  // 100 + 100 + 200 = 400.
  summary("Loaded: 3 Lines, Amount 400.00");
  entry->importMobileFile(path);
  ASSERT_EQ(entry->grid()->Rows(), 4);
  saveYes();
  // After an import the focus is in Excess/Shortage, so one Enter leads to the save.
  typeKeys(QStringLiteral("{Enter}"));
  ASSERT_EQ(receipts(), 1);
  ASSERT_EQ(detailLines(), 3);
  EXPECT_EQ(storedAmount(), QStringLiteral("400.00")) << "the summary's figure";

  // The same file loaded again that day: every line is left out without a question.
  chooseAgent();
  summary("Loaded: 0 Lines, Amount 0.00\r\nAlready Stored: 3 Lines");
  entry->importMobileFile(path);
  // No line was new, so the grid holds no loan and there is nothing to save by mistake.
  EXPECT_EQ(cell(*entry, 1, LoanSno), QString());

  // The agent's file grew by a line and is loaded the next day: its stored lines are asked
  // about whatever date they were stored under, skipped by default; only the new one loads.
  writeMobileFile(dir, a100 + a100 + b200 + QByteArray::number(loanB_) + ",50,0,0\n");
  // Moves the receipt to the next day, so the old lines no longer match by date and the user has
  // to be asked.
  entry->box(Form::DateBox)->setText(QStringLiteral("02/05/2024"));
  entry->box(Form::AgentBox)->setFocus();
  testsupport::letLoopRun();
  chooseAgent();
  prompts_->expect(PromptKind::Message,
                   QStringLiteral("3 Lines match Collections already stored.. Skip them?\r\nLine 5: Loan %1, 100.00, "
                                  "stored from a Mobile file on 01/05/2024")
                       .arg(loanA_),
                   basekit::AnswerYes);
  summary("Loaded: 1 Line, Amount 50.00");
  entry->importMobileFile(path);
  EXPECT_TRUE(prompts_->shown().back().text.contains(QStringLiteral("Skipped, as Collections already stored: 3 Lines")));
  // The summary came last, so the question is the one before it.
  const testsupport::ShownPrompt& question = prompts_->shown()[prompts_->shown().size() - 2];
  EXPECT_TRUE(question.flag) << "Yes, skipping them, is the default";
  ASSERT_EQ(entry->grid()->Rows(), 2);
  EXPECT_EQ(cell(*entry, 1, LoanSno), QString::number(loanB_));
  EXPECT_EQ(cell(*entry, 1, Amount), QStringLiteral("50.00"));
  saveYes();
  typeKeys(QStringLiteral("{Enter}"));
  EXPECT_EQ(receipts(), 2);
  EXPECT_EQ(detailLines(), 4);
  // 400 from the first day and 50 from the second.
  EXPECT_EQ(storedAmount(), QStringLiteral("450.00"));

  // Sent again that next day: known line by line, nothing asked, nothing doubled.
  chooseAgent();
  summary("Loaded: 0 Lines, Amount 0.00\r\nAlready Stored: 4 Lines");
  entry->importMobileFile(path);
  EXPECT_EQ(cell(*entry, 1, LoanSno), QString());
  EXPECT_EQ(receipts(), 2);
  EXPECT_EQ(detailLines(), 4);
  EXPECT_TRUE(prompts_->unexpected().isEmpty()) << prompts_->unexpected().join(u'\n').toStdString();
}

// Keys stored in the older form must still be recognised. The test stores such a key by hand for a
// receipt already in the book and expects the file's one line to be left out.
TEST_F(ReceiptEntryScreen, AMobileFileStoredBeforeItsLinesWereKeyedByThemselvesIsStillKnown) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Held without its line end, as the digest is made of the fields alone.
  const QByteArray line = QByteArray::number(loanA_) + ",100,0,0";
  const QString path = writeMobileFile(dir, line + "\n");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The key as the earlier program stored it: the whole file's digest, the line's fields.
  const QString origin = QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex());
  // The receipt the key belongs to, with the loan, day and amount of the file's line.
  const int stored = receive(loanA_, Money::fromUnits(100), day(2024, 5, 1));
  database_.query(QStringLiteral("INSERT INTO ColImportKey (Imp_Source, Imp_Origin, Imp_RecordNo, Imp_Date, Imp_Digest, "
                                 "Imp_Occurrence, Imp_MasSno) VALUES ('Mobile', $1, $2, $3, $4, 1, $5)"),
                  {db::Value::text(origin), db::Value::text(QString::number(loanA_)), db::Value::integer(day(2024, 5, 1)),
                   db::Value::text(exchange::importDigest(QString::fromLatin1(line).split(u','))),
                   db::Value::integer(stored)});
  Form* entry = openEntry();
  ASSERT_NE(entry, nullptr);
  typeKeys(QStringLiteral("{Enter}"));
  chooseAgent();
  summary("Loaded: 0 Lines, Amount 0.00\r\nAlready Stored: 1 Line");
  entry->importMobileFile(path);
  EXPECT_EQ(cell(*entry, 1, LoanSno), QString());
  EXPECT_TRUE(prompts_->unexpected().isEmpty()) << prompts_->unexpected().join(u'\n').toStdString();
}

// Money for a closed loan meets the rule of every road: it goes in as Add/Less, and the summary
// names the line and says so.
TEST_F(ReceiptEntryScreen, AMobileLineOnAClosedLoanLoadsAsAddLessAndTheSummarySaysSo) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  receive(loanB_, Money::fromUnits(12000), day(2024, 4, 20));  // paid in full at the counter
  const QString path =
      writeMobileFile(dir, QByteArray::number(loanA_) + ",100,0,0\n" + QByteArray::number(loanB_) + ",50,0,0\n");
  Form* entry = openEntry();
  ASSERT_NE(entry, nullptr);
  typeKeys(QStringLiteral("{Enter}"));
  chooseAgent();
  summary("Stored as Add/Less: 1 Line\r\n    Line 6: 50.00 stored as Add/Less: loan closed");
  entry->importMobileFile(path);
  EXPECT_FALSE(prompts_->wasShown(QStringLiteral("Invalid Loan Sno..")));
  ASSERT_EQ(entry->grid()->Rows(), 3);
  EXPECT_EQ(cell(*entry, 2, LoanSno), QString::number(loanB_));
  // The whole 50 goes to Add/Less and the Amount is 0.00, as a closed loan has nothing left to be
  // paid off.
  EXPECT_EQ(cell(*entry, 2, Amount), QStringLiteral("0.00"));
  EXPECT_EQ(cell(*entry, 2, AddLess), QStringLiteral("50.00"));
  // The line was loaded, so it must not be kept for correction as well.
  EXPECT_FALSE(QFile::exists(mobileRejectsFile())) << "nothing set aside";
  saveYes();
  reachSave(*entry);
  EXPECT_EQ(receipts(), 2) << "the counter's and this one";
  // Loan B also has the counter's line of 12000; asking for a Less other than 0 picks out the one
  // from the file.
  EXPECT_EQ(database_.value(QStringLiteral("SELECT Rcpt_Amount::text || '/' || Rcpt_Less::text FROM ColLoanReceipt_Detail "
                                           "WHERE Loan_Sno = $1 AND Rcpt_Less <> 0"),
                            {db::Value::integer(loanB_)}),
            QStringLiteral("0.0000/50.0000"));
  EXPECT_TRUE(prompts_->unexpected().isEmpty()) << prompts_->unexpected().join(u'\n').toStdString();
}

// A line whose amount does not read is set aside with what reads of it: its loan, agent and
// date, and the amount as written, to be corrected and loaded from the set-aside lines.
TEST_F(ReceiptEntryScreen, AMobileLineWhoseAmountDoesNotReadIsSetAsideWithWhatReads) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path =
      writeMobileFile(dir, QByteArray::number(loanA_) + ",100,0,0\n" + QByteArray::number(loanB_) + ",90.125,0,0\n");
  Form* entry = openEntry();
  ASSERT_NE(entry, nullptr);
  typeKeys(QStringLiteral("{Enter}"));
  chooseAgent();
  summary(QStringLiteral("Line 6: %1\tAmount has more than 2 decimals: Amount \"90.125\"").arg(loanB_).toUtf8().constData());
  entry->importMobileFile(path);
  // Heading and loan A: one bad line does not hold back the good one.
  EXPECT_EQ(entry->grid()->Rows(), 2);
  QFile rejects(mobileRejectsFile());
  ASSERT_TRUE(rejects.open(QIODevice::ReadOnly));
  const QList<exchange::SetAsideLine> kept = exchange::readRejects(rejects.readAll());
  ASSERT_EQ(kept.size(), 1);
  EXPECT_EQ(kept[0].reason, QStringLiteral("Amount has more than 2 decimals: Amount \"90.125\""));
  // The record is read back by the same code that loads corrected lines, so the test shows that it
  // can really be used again.
  const auto line = exchange::readSetAsideRecord(kept[0].record);
  ASSERT_TRUE(line.has_value()) << kept[0].record.toStdString();
  EXPECT_EQ(line->receipt.loanKey, QString::number(loanB_));
  // The file's line names no agent; it comes from the receipt that was open when the file was
  // loaded.
  EXPECT_EQ(line->receipt.agentSno, entry->AgentSno());
  EXPECT_EQ(line->receipt.date, day(2024, 5, 1));
  // The amount is the one field that has to be corrected.
  EXPECT_EQ(line->unread.keys(), QStringList{QStringLiteral("Amount")});
  EXPECT_TRUE(line->receipt.key.tracked()) << "loaded once corrected, it is stored once";
  EXPECT_TRUE(prompts_->unexpected().isEmpty()) << prompts_->unexpected().join(u'\n').toStdString();
}

// More than two decimals are rounded with a message that names the result, and a comma that could
// be read two ways is refused. The stored line must hold the rounded figures.
TEST_F(ReceiptEntryScreen, AnAmountTypedOrPastedWithMorePlacesIsRoundedWithOneWordAndAnAmbiguousCommaIsRefused) {
  Form* entry = openEntry();
  ASSERT_NE(entry, nullptr);
  fillHeaderToGrid(*entry);
  typeKeys(serialOf(loanA_) + QStringLiteral("{Enter}"));
  ASSERT_EQ(entry->grid()->Col(), static_cast<int>(Amount));
  info("Amount rounded to 500.13..");
  // The half paisa goes up: 500.125 becomes 500.13, and below 2.005 becomes 2.01.
  typeKeys(QStringLiteral("500.125{Enter}"));
  EXPECT_EQ(cell(*entry, 1, Amount), QStringLiteral("500.13"));
  info("Amount rounded to 2.01..");
  typeKeys(QStringLiteral("2.005{Enter}"));
  EXPECT_EQ(cell(*entry, 1, Default), QStringLiteral("2.01"));
  // Back on the amount and on again: it says nothing a second time.
  typeKeys(QStringLiteral("{Shift+Tab}{Shift+Tab}{Enter}{Enter}"));
  EXPECT_EQ(cell(*entry, 1, Amount), QStringLiteral("500.13"));
  // 500.13 + 2.01 = 502.14: the total is made of the rounded figures, not of those typed.
  EXPECT_EQ(entry->grid()->FooterText(Total), QStringLiteral("502.14"));
  // "0,500" may be half a rupee written with a decimal comma: refused, never read as 500.
  entry->grid()->setCol(AddLess);
  // Put into the cell's editor as one text, the way a pasted amount arrives.
  entry->grid()->Editor()->setText(QStringLiteral("0,500"));
  info("Enter Valid Amount..");
  typeKeys(QStringLiteral("{Enter}"));
  EXPECT_EQ(cell(*entry, 1, AddLess), QString());
  EXPECT_EQ(entry->grid()->FooterText(Total), QStringLiteral("502.14"));
  // The first Enter leaves the now empty Add/Less, and the other three pass the empty row to
  // Excess/Shortage.
  typeKeys(QStringLiteral("{Enter}{Enter}{Enter}{Enter}"));
  ASSERT_EQ(QApplication::focusWidget(), entry->box(Form::ExcessBox));
  saveYes();
  typeKeys(QStringLiteral("{Enter}"));
  ASSERT_EQ(receipts(), 1);
  EXPECT_EQ(database_.value(QStringLiteral("SELECT Rcpt_Amount::text || '/' || Rcpt_Default::text FROM ColLoanReceipt_Detail")),
            QStringLiteral("500.1300/2.0100"));
  EXPECT_TRUE(prompts_->unexpected().isEmpty()) << prompts_->unexpected().join(u'\n').toStdString();
}

// An empty serial normally leads on to the party ID and the name. With both columns hidden nothing
// is left to ask for, so the rows end at once.
TEST_F(ReceiptEntryScreen, AnEmptySerialWithTheNameColumnsHiddenEndsTheRows) {
  Form* entry = openEntry();
  ASSERT_NE(entry, nullptr);
  fillHeaderToGrid(*entry);
  // A column of width 0 is a hidden one.
  entry->grid()->setColWidth(PartyId, 0);
  entry->grid()->setColWidth(PartyName, 0);
  typeKeys(QStringLiteral("{Enter}"));
  EXPECT_EQ(QApplication::focusWidget(), entry->box(Form::ExcessBox));
}

// Asking for a receipt that is not stored gives a message and leaves no empty entry behind that
// could be taken for a new receipt.
TEST_F(ReceiptEntryScreen, AMissingReceiptSaysSoAndCloses) {
  info("No Receipt Found..");
  OpenLoanReceiptEntry(4242);
  testsupport::letLoopRun();
  EXPECT_EQ(findEntry(), nullptr);
}

// A read that fails is not the same as a receipt that is missing: the server's own error is shown
// and logged, and the message for a missing receipt must not appear.
TEST_F(ReceiptEntryScreen, AFailedReadOfTheReceiptIsShownAndLoggedAsAFailureAndCloses) {
  auto stored = devtools::newReceipt(book().series(13, MainBranch), day(2024, 5, 1), agent_);
  clsLoanLedger loan;
  loan.Load(cnn(), loanA_);
  devtools::addReceiptLine(*stored, loanA_, loan.Party()->Ledger()->LedSno(), Money::fromUnits(300));
  const int rcpt = book().saveReceipt(*stored);
  ASSERT_GT(rcpt, 0);
  // With its function renamed the receipt cannot be read, though it is still stored.
  database_.exec(QStringLiteral("ALTER FUNCTION Stp_ColLoanReceiptAlter RENAME TO Stp_ColLoanReceiptAlter_Gone"));
  prompts_->expect(PromptKind::Message, QStringLiteral("does not exist"), basekit::AnswerOk);
  OpenLoanVoucher(rcpt, 13);
  testsupport::letLoopRun();
  EXPECT_EQ(findEntry(), nullptr);
  EXPECT_FALSE(prompts_->wasShown(QStringLiteral("No Receipt Found..")));
  const QStringList logged = errorLog().filter(QStringLiteral("does not exist"));
  ASSERT_EQ(logged.size(), 1);
  // The log line names the screen and the method, so the place of the failure can be found.
  EXPECT_TRUE(logged.front().contains(QStringLiteral("frmLoanReceipt_Cre")));
  EXPECT_TRUE(logged.front().contains(QStringLiteral("LoadData")));
  EXPECT_EQ(received(loanA_), QStringLiteral("300.00"));
  EXPECT_TRUE(prompts_->unexpected().isEmpty()) << prompts_->unexpected().join(u'\n').toStdString();
}

TEST_F(ReceiptEntryScreen, AFailedLoanLookUpInTheMobileFileIsShownAsTheFailureNotAsAnInvalidLoan) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path =
      writeMobileFile(dir, QByteArray::number(loanA_) + ",100,0,0\n" + QByteArray::number(loanB_) + ",200,0,0\n");
  Form* entry = openEntry();
  ASSERT_NE(entry, nullptr);
  typeKeys(QStringLiteral("{Enter}"));
  chooseAgent();
  // Renamed once the screen is open and the agent chosen, so that the import is the first to meet
  // the failure.
  database_.exec(QStringLiteral("ALTER FUNCTION Stp_GetPartyLoanList RENAME TO Stp_GetPartyLoanList_Gone"));
  // The failure is shown once, though both lines of the file run into it.
  prompts_->expect(PromptKind::Box, QStringLiteral("does not exist"), basekit::AnswerOk);
  summary("Some records are failed to update \r\n2 / 2");
  entry->importMobileFile(path);
  const auto& shown = prompts_->shown();
  ASSERT_GE(shown.size(), 2u);
  // The first box is the failure and the second is the summary, which lists the lines that were
  // not loaded.
  EXPECT_EQ(shown[0].title, QStringLiteral("Error in Load - Party From Mobile"));
  EXPECT_FALSE(prompts_->wasShown(QStringLiteral("Invalid Loan Sno..")));
  EXPECT_TRUE(shown[1].text.contains(QStringLiteral("Line 5: %1\t").arg(loanA_)));
  EXPECT_EQ(cell(*entry, 1, LoanSno), QString());
  EXPECT_TRUE(prompts_->unexpected().isEmpty()) << prompts_->unexpected().join(u'\n').toStdString();
}

// Takes the import through its refusals before a good file. A mark in the first row shows that a
// refused file leaves the grid alone and that an accepted one replaces it.
TEST_F(ReceiptEntryScreen, TheMobileFileFillsTheRowsOrIsRefusedWithTheGridUntouched) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const auto write = [&](const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  };
  // Written in capitals here, so the comparison with the open company must not depend on the case.
  const QByteArray company = gCompany->File().toUpper().toLatin1();
  // Two good lines and one for a loan that does not exist, with Windows line ends.
  const QByteArray lines = QByteArray::number(loanA_) + ",1200,0,0\r\n" + QByteArray::number(loanB_) + ",100,5,0\r\n424242,1,0,0\r\n";
  const QString good = write(QStringLiteral("ZavCol.csv"), "h\r\nh\r\nM," + company + "\r\nx\r\n" + lines);
  QDir(dir.path()).mkdir(QStringLiteral("other"));
  const QString otherCompany = write(QStringLiteral("other/ZavCol.csv"), "h\nh\nM,Col_99_001\nx\n" + lines);
  // The names differ in their capitals alone, so this needs a file system that tells them apart;
  // elsewhere it would write over the good file.
  const QString wrongName = write(QStringLiteral("zavcol.csv"), "h\nh\nM," + company + "\nx\n");

  Form* entry = openEntry();
  ASSERT_NE(entry, nullptr);
  gCompany->setlEntry(day(2024, 5, 1));
  // The mark that has to survive every refusal below.
  entry->grid()->setTextMatrix(1, RefNo, QStringLiteral("kept"));
  // A mobile line's key holds the receipt's agent: without one the file is not read.
  info("Empty Agent Name..");
  entry->importMobileFile(good);
  EXPECT_EQ(QApplication::focusWidget(), entry->box(Form::AgentBox));
  EXPECT_EQ(cell(*entry, 1, RefNo), QStringLiteral("kept"));
  chooseAgent();
  info("Invalid File Name..");
  entry->importMobileFile(wrongName);
  EXPECT_TRUE(entry->pathLabel()->text().isEmpty());
  info("Company DataBase Not Match..");
  entry->importMobileFile(otherCompany);
  EXPECT_EQ(cell(*entry, 1, RefNo), QStringLiteral("kept"));

  // The scripted answer of the file dialog that the Browse button opens.
  prompts_->expectFile(good);
  summary("Some records are failed to update \r\n1 / 3");
  entry->CmdBrowse_Click();
  // The label shows the path with its links resolved, so the expected path is resolved in the same
  // way.
  EXPECT_EQ(entry->pathLabel()->text(), QFileInfo(good).canonicalFilePath());
  ASSERT_EQ(entry->grid()->Rows(), 3);
  // The mark is gone: the file's rows took the place of what the grid held.
  EXPECT_EQ(cell(*entry, 1, RefNo), QString());
  EXPECT_EQ(cell(*entry, 1, Amount), QStringLiteral("1200.00"));
  EXPECT_EQ(cell(*entry, 2, Default), QStringLiteral("5.00"));
  // 1200 + 100 + 5 = 1305, the unknown loan's 1 left out.
  EXPECT_EQ(entry->grid()->FooterText(Total), QStringLiteral("1305.00"));
  EXPECT_EQ(QApplication::focusWidget(), entry->box(Form::ExcessBox));
  EXPECT_TRUE(prompts_->wasShown(QStringLiteral("Line 7: 424242\tInvalid Loan Sno..")));

  // A cancelled dialog changes nothing.
  prompts_->expectFile(QString());
  entry->CmdBrowse_Click();
  EXPECT_EQ(entry->grid()->Rows(), 3);
  EXPECT_TRUE(prompts_->unexpected().isEmpty()) << prompts_->unexpected().join(u'\n').toStdString();
}

}  // namespace
