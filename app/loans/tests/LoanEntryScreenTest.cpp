// Loan entry on a company database: a new loan typed by keys, the save checks, opening loans,
// alteration and the party look-up.
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QImage>
#include <QLabel>
#include "CmdButton.h"
#include "Txt.h"
#include "clsAppUser.h"
#include "clsGenCompany.h"
#include "schema/clsGenSetup.h"
#include "clsLoanSetup.h"
#include "clsSettings.h"
#include "command_dispatcher.h"
#include "frmLoanPayment_Cre.h"
#include "globals.h"
#include "key_driver.h"
#include "loan_issue_fixture.h"
#include "modColFunction.h"
#include "product.h"
#include "screen_host.h"
#include "test_days.h"

namespace {

using loanstest::LoanTerms;
using loanstest::MainBranch;
using testsupport::PromptKind;
using testsupport::typeKeys;
using namespace loanentry;

using loanstest::day;

// Tests share one borrower, P1 Lakshmi, and a last entry date of 10 April 2024, from which the
// expected dates below follow.
class LoanEntryScreen : public loanstest::LoanIssueFixture {
protected:
  void SetUp() override {
    LoanIssueFixture::SetUp();
    logIn(MainBranch);
    gGenSetup->setLastEntryDt(true);
    // The first dues expected in these tests, 11 April for a daily loan and 23 April for a weekly
    // one on Tuesdays, hold with this setting off.
    gLoanSetup->setDueStartAsAdvance(false);
    // Together with the last-entry-date setting above, this makes a new entry open on 10/04/2024.
    gCompany->setlEntry(day(2024, 4, 10));
    borrower_ = addBorrower(QStringLiteral("P1"), QStringLiteral("Lakshmi"));
    activateMainWindow();
  }
  // Entries are found by object name because the tests keep no pointer in the fixture. They are
  // closed before the base fixture's own teardown.
  void TearDown() override {
    for (QWidget* widget : QApplication::allWidgets())
      if (widget->objectName() == QStringLiteral("frmLoanPayment_Cre")) closeScreen(widget);
    LoanIssueFixture::TearDown();
  }
  // Runs the menu row and then looks for the visible entry. Null means the command showed none; if
  // two were visible the last one found would be returned, so a test should have just one open.
  static frmLoanPayment_Cre* openEntry(const char* command) {
    commandRows().at(QString::fromLatin1(command))();
    testsupport::letLoopRun();
    frmLoanPayment_Cre* found = nullptr;
    for (QWidget* widget : QApplication::allWidgets())
      if (auto* entry = qobject_cast<frmLoanPayment_Cre*>(widget); entry && entry->isVisible()) found = entry;
    return found;
  }
  void saveYes() { prompts_->expect(PromptKind::Message, QString(), basekit::AnswerYes); }
  // Counts the whole table, so an alteration must leave the number as it was and a refused save
  // must not raise it.
  int loans() { return count(QStringLiteral("SELECT count(*) FROM ColLoanPayment")); }
  // The column name is put into the statement text, as a column cannot be a bound value; it must
  // be a literal from a test. The cast gives the value as text whatever its type, so a date column
  // kept as a day number reads as digits.
  QString loanField(const QString& column, int loanSno) {
    return database_.value(QStringLiteral("SELECT %1::text FROM ColLoanPayment WHERE Loan_Sno = $1").arg(column),
                           {db::Value::integer(loanSno)});
  }
  // Fills a daily loan of P1 straight into the boxes, up to the save button's checks.
  static void fillDailyLoan(frmLoanPayment_Cre& entry, const QString& dues, const QString& due,
                            const QString& charge = QStringLiteral("200")) {
    // Sets the old text along with the new, so that the two agree and the box does not look
    // edited.
    const auto set = [&](int index, const QString& text) {
      entry.box(index)->setText(text);
      entry.box(index)->setOldText(text);
    };
    // Set without its old text, unlike the boxes below. The entry still has to look the party up,
    // which is how the name Lakshmi gets into its box in the tests that use this helper.
    entry.box(PartyIdBox)->setText(QStringLiteral("P1"));
    set(PrincipalBox, QStringLiteral("10000"));
    set(InterestBox, QStringLiteral("2000"));
    set(TotalBox, QStringLiteral("12000.00"));
    set(ChargeBox, charge);
    set(NetBox, entry.EntryType() == 2 ? QStringLiteral("0.00") : QStringLiteral("9800.00"));
    set(TotDuesBox, dues);
    set(DueAmtBox, due);
    set(PaidByBox, QStringLiteral("Cash"));
    // The pay mode's ledger number travels in the tag; the text is just the word shown. Without
    // the tag the loan would have no ledger to be paid from.
    entry.box(PaidByBox)->setTag(QString::number(devtools::CashLedger));
  }
  // Moving the focus to the button is enough to start the checks and the save; nothing is clicked.
  // The loop is run twice so that work queued during the first turn is also done. Prompts must be
  // queued before this call.
  static void reachSave(frmLoanPayment_Cre& entry) {
    entry.saveButton()->setFocus(Qt::TabFocusReason);
    testsupport::letLoopRun();
    testsupport::letLoopRun();
  }
  int borrower_ = 0;
};

// Follows one loan through every stage: proposals on opening, boxes filled from the party, totals,
// due dates, the stored row with its voucher, and the entry made ready for the next loan.
TEST_F(LoanEntryScreen, NewWeeklyLoanTypedByKeysIsStoredWithItsVoucherAndTheEntryClearsForTheNext) {
  frmLoanPayment_Cre* entry = openEntry("mEntry_LoanPayment_Cre");
  ASSERT_NE(entry, nullptr);
  // Kept to show below that the loan is stored under the number the user saw and that the cleared
  // entry offers a different one.
  const QString proposed = entry->box(SerialBox)->text();
  EXPECT_FALSE(proposed.isEmpty());
  EXPECT_EQ(entry->box(SerialBox)->ForeColor(), 255u);
  EXPECT_TRUE(entry->box(SerialBox)->Locked());
  EXPECT_EQ(entry->heading()->text(), "  Loan Payment Creation");
  // The proposed serial is locked, so typing starts at the date.
  ASSERT_EQ(QApplication::focusWidget(), entry->box(DateBox));
  EXPECT_EQ(entry->box(DateBox)->text(), "10/04/2024");

  // The first Enter accepts the date. The one after P1 looks the party up and fills name, area and
  // group.
  typeKeys(QStringLiteral("{Enter}P1{Enter}"));
  EXPECT_EQ(entry->box(PartyNameBox)->text(), "Lakshmi");
  EXPECT_EQ(entry->box(AreaBox)->text(), "Market");
  EXPECT_EQ(entry->box(GroupBox)->text(), "Weavers");
  // Four Enters go from the box after the party ID to the loan type, where Space changes Daily to
  // Weekly. The collection day box can then be used.
  typeKeys(QStringLiteral("{Enter*4}{Space}"));
  ASSERT_EQ(QApplication::focusWidget(), entry->box(LoanTypeBox));
  EXPECT_EQ(entry->box(LoanTypeBox)->text(), "Weekly");
  EXPECT_TRUE(entry->box(ColnDayBox)->isEnabled());
  // Down opens the list and "Tue" picks from it. The day is kept as a number with Sunday as 1, so
  // Tuesday is 3.
  typeKeys(QStringLiteral("{Enter}{Down}Tue{Enter}"));
  EXPECT_EQ(entry->GathDay(), 3);
  // Three amounts are typed: principal, interest and charge. The total needs no Enter of its own,
  // being worked out as 10000 + 2000; the net is 10000 - 200.
  typeKeys(QStringLiteral("10000{Enter}2000{Enter}200{Enter}"));
  EXPECT_EQ(entry->box(TotalBox)->text(), "12000.00");
  EXPECT_EQ(entry->box(NetBox)->text(), "9800.00");
  // Ten dues on 12000 give 1200 each.
  typeKeys(QStringLiteral("{Down}Cash{Enter}10{Enter}"));
  EXPECT_EQ(entry->box(DueAmtBox)->text(), "1200.00");
  // A week after Tuesday 16 April, the first collection day after the loan, then nine weeks on.
  EXPECT_EQ(entry->box(DueStartsBox)->text(), "23/04/2024");
  EXPECT_EQ(entry->box(MatureBox)->text(), "25/06/2024");

  saveYes();
  // Presses Enter through the remaining boxes until the loan is stored, four times at most, so a
  // form that never saves fails here and does not loop.
  ASSERT_TRUE(testsupport::enterUntil([&] { return loans() == 1; }, 4));
  const int loan = count(QStringLiteral("SELECT max(Loan_Sno) FROM ColLoanPayment"));
  EXPECT_EQ(loanField(QStringLiteral("Loan_Serial"), loan), proposed);
  EXPECT_EQ(loanField(QStringLiteral("Loan_LedType"), loan), "1");  // the party's first loan
  EXPECT_EQ(loanField(QStringLiteral("Loan_TotDues"), loan), "10");
  // The column holds a day number, so the expected date is turned into the same form.
  EXPECT_EQ(loanField(QStringLiteral("Loan_DueStarts"), loan), QString::number(day(2024, 4, 23)));
  // Exactly one voucher refers to the loan; none or two would put the accounts out of step with
  // the loan table.
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM AccVoucher_Master WHERE Ref_No = $1"), {db::Value::integer(loan)}), 1);
  // The type just used, 2 for weekly, is remembered in the settings.
  EXPECT_EQ(clsSettings::GetValue(product::name(), QStringLiteral("LoanPayment"), QStringLiteral("LastLoanType")), "2");
  EXPECT_EQ(gCompany->lEntry(), day(2024, 4, 10));

  // Cleared for the next loan, which keeps the date, the type and the day.
  for (int index : {PartyIdBox, PartyNameBox, AreaBox, PrincipalBox, TotalBox, TotDuesBox, DueAmtBox})
    EXPECT_TRUE(entry->box(index)->text().isEmpty()) << index;
  EXPECT_EQ(entry->box(DateBox)->text(), "10/04/2024");
  EXPECT_EQ(entry->box(LoanTypeBox)->text(), "Weekly");
  EXPECT_EQ(entry->box(ColnDayBox)->text(), "Tuesday");
  // The next number is proposed at once, the first being taken by the stored loan.
  EXPECT_NE(entry->box(SerialBox)->text(), proposed);
  EXPECT_EQ(entry->box(SerialBox)->ForeColor(), 255u);
  // The date is kept, so the focus goes to the party ID and not to the date box where the first
  // loan began.
  EXPECT_EQ(QApplication::focusWidget(), entry->box(PartyIdBox));
  // As the entry stays open for more loans, the save does not raise the reload flag.
  EXPECT_FALSE(gReloadLists);

  // Enter once too often: the empty entry is not saved again.
  typeKeys(QStringLiteral("{Enter}"));
  EXPECT_EQ(loans(), 1);
}

// Counts the Enters the first loan needs from the due amount to the save and holds the next two to
// the same number, so a lost or doubled Enter after a save is noticed.
TEST_F(LoanEntryScreen, ThreeLoansInARowTakeTheSameEntersToSaveEveryTime) {
  frmLoanPayment_Cre* entry = openEntry("mEntry_LoanPayment_Cre");
  ASSERT_NE(entry, nullptr);
  prompts_->takeActivationLikeABox(true);
  // Needed once: after a save the focus comes straight back to the party ID.
  typeKeys(QStringLiteral("{Enter}"));  // from the date to the party ID
  int firstEnters = 0;
  for (int loan = 1; loan <= 3; ++loan) {
    ASSERT_EQ(QApplication::focusWidget(), entry->box(PartyIdBox)) << loan;
    EXPECT_TRUE(entry->box(PartyIdBox)->hasFocus()) << "the window is active with the focus shown";
    typeKeys(QStringLiteral("P1{Enter}"));
    // The first loan makes the type weekly; the next ones keep the type and the day.
    typeKeys(loan == 1 ? QStringLiteral("{Enter*4}{Space}{Enter}{Down}Tue{Enter}") : QStringLiteral("{Enter*4}{Enter*2}"));
    typeKeys(QStringLiteral("10000{Enter}2000{Enter}200{Enter}{Down}Cash{Enter}10{Enter}"));
    ASSERT_EQ(entry->box(DueAmtBox)->text(), "1200.00") << loan;
    saveYes();
    int enters = 0;
    // The limit of six ends the loop when the loan is never stored; the assertion after it then
    // reports the failure.
    while (loans() < loan && enters < 6) {
      typeKeys(QStringLiteral("{Enter}"));
      ++enters;
    }
    ASSERT_EQ(loans(), loan);
    // The first loan sets the measure. No number is written into the test, so adding a box to the
    // form does not break it as long as the loans agree.
    if (loan == 1) firstEnters = enters;
    EXPECT_EQ(enters, firstEnters) << "loan " << loan << " took another Enter to save";
    EXPECT_TRUE(prompts_->pending().isEmpty()) << loan;
  }
}

// The serial on the screen is a proposal and not a reservation. When another desk uses it first,
// the save takes the next number and must tell the user, who may already have noted the old one.
TEST_F(LoanEntryScreen, ASerialAnotherDeskTookMeanwhileIsToldAndTheLoanIsStoredUnderTheNext) {
  frmLoanPayment_Cre* entry = openEntry("mEntry_LoanPayment_Cre");
  ASSERT_NE(entry, nullptr);
  const QString shown = entry->box(SerialBox)->text();
  ASSERT_FALSE(shown.isEmpty());
  // Desk B, on a connection of its own, stores a loan under the serial shown.
  LoanTerms terms;
  // Desk B's loan goes to a different party, so the two loans can be told apart later by borrower.
  terms.partySno = addBorrower(QStringLiteral("P2"), QStringLiteral("Meena"));
  terms.date = day(2024, 4, 10);
  terms.agentSno = agent_;
  const int taken = devtools::CompanyBook(cnn() + QStringLiteral(" application_name=deskB")).issueLoan(terms);
  // Makes sure the clash really happened; without it the rest would pass without testing anything.
  ASSERT_EQ(loanField(QStringLiteral("Loan_Serial"), taken), shown);

  typeKeys(QStringLiteral("{Enter}P1{Enter}{Enter*4}{Space}{Enter}{Down}Tue{Enter}"));
  typeKeys(QStringLiteral("10000{Enter}2000{Enter}200{Enter}{Down}Cash{Enter}10{Enter}"));
  ASSERT_EQ(entry->box(DueAmtBox)->text(), "1200.00");
  saveYes();
  // Queued after the confirmation, because the new number is known only once the loan is stored.
  prompts_->expect(PromptKind::Message, QStringLiteral("Saved as Serial No "), basekit::AnswerOk);
  // Two loans in all: desk B's and the one typed here.
  ASSERT_TRUE(testsupport::enterUntil([&] { return loans() == 2; }, 6));
  // Limited to P1, so that desk B's loan cannot be picked up by mistake.
  const int loan = count(QStringLiteral("SELECT max(Loan_Sno) FROM ColLoanPayment WHERE Loan_PartySno = $1"),
                         {db::Value::integer(borrower_)});
  const QString stored = loanField(QStringLiteral("Loan_Serial"), loan);
  EXPECT_NE(stored, shown);
  // The number told to the user must be the one in the table, not just some other number.
  EXPECT_TRUE(prompts_->wasShown(QStringLiteral("Saved as Serial No %1..").arg(stored)));
  EXPECT_TRUE(prompts_->pending().isEmpty());
}

// Each row has one wrong value, the message for it and the box that gets the focus. The last row
// passes the checks, with a due equal to the whole total, and is stopped by answering No.
TEST_F(LoanEntryScreen, SaveButtonChecksRunInOrderWithTheirMessages) {
  struct Case {
    const char* dues;
    const char* due;
    const char* message;  // "" passes to the confirmation
    int focusBox;
  } cases[] = {
      {"10", "0.50", "Invalid Due Amount..", DueAmtBox},
      {"10", "12001", "Due Amount exceed..", DueAmtBox},
      {"0", "1200", "Invalid Tot Dues..", TotDuesBox},
      {"40000", "1200", "Invalid Tot Dues..", TotDuesBox},
      {"1", "12000", "", DueStartsBox},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.due);
    // The first argument is the loan to alter, 0 for a new one; the second is the entry type, 1
    // for an ordinary loan and 2 for an opening loan.
    frmLoanPayment_Cre* entry = frmLoanPayment_Cre::open(0, 1);
    ASSERT_NE(entry, nullptr);
    fillDailyLoan(*entry, QString::fromLatin1(c.dues), QString::fromLatin1(c.due));
    if (*c.message)
      prompts_->expect(PromptKind::Message, QString::fromLatin1(c.message), basekit::AnswerOk);
    else
      prompts_->expect(PromptKind::Message, QString(), basekit::AnswerNo);  // the confirmation
    reachSave(*entry);
    // A refused value brings the user back to its box. After No at the confirmation the focus goes
    // to the first due date.
    EXPECT_EQ(QApplication::focusWidget(), entry->box(c.focusBox));
    EXPECT_EQ(loans(), 0);
    // Closed and flushed so that the next case starts with a fresh entry and no values left over.
    closeScreen(entry);
    flushClosedScreens();
  }
}

// Two things are wrong at once, the missing day and the empty principal. The message that appears
// shows which check comes first.
TEST_F(LoanEntryScreen, WeeklyLoanWithoutACollectionDayStopsAfterTheAreaCheck) {
  frmLoanPayment_Cre* entry = frmLoanPayment_Cre::open(0, 1);
  ASSERT_NE(entry, nullptr);
  fillDailyLoan(*entry, QStringLiteral("10"), QStringLiteral("1200"));
  entry->box(LoanTypeBox)->setText(QStringLiteral("Weekly"));
  // Setting the text does not tell the entry that the type has changed, so the signal a user's
  // choice would send is sent by hand.
  emit entry->box(LoanTypeBox)->TxtClick(LoanTypeBox);
  entry->box(PrincipalBox)->clear();  // the principal check would fail next
  prompts_->expect(PromptKind::Message, QStringLiteral("Invalid Coln Day.."), basekit::AnswerOk);
  reachSave(*entry);
  EXPECT_EQ(QApplication::focusWidget(), entry->box(ColnDayBox));
}

// The amount already paid equals the total, 12000, so nothing is left to collect. This is found
// after the user has confirmed the save, hence the two prompts in that order.
TEST_F(LoanEntryScreen, OpeningLoanWithNothingLeftToPayIsRefusedAndTheEntryKept) {
  frmLoanPayment_Cre* entry = openEntry("mEntry_LoanPayment_Opn");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->heading()->text(), "  Loan Payment Creation (Opn)");
  // The charge and net boxes serve an opening loan under other captions; the paid amount is typed
  // where a new loan has its charge.
  EXPECT_EQ(entry->label(ChargeBox)->text(), "Opn Paid");
  EXPECT_EQ(entry->label(NetBox)->text(), "Opn Balance");
  // Opening loans use voucher type 8, where the ordinary loans in these tests use 12.
  EXPECT_EQ(entry->VchTypeSno(), 8);
  EXPECT_EQ(entry->box(DateBox)->text(), "31/03/2024");  // the day before the books start
  fillDailyLoan(*entry, QStringLiteral("10"), QStringLiteral("1200"), QStringLiteral("12000"));
  entry->box(SerialBox)->setText(QStringLiteral("OP1"));  // opening loans are numbered by hand
  saveYes();
  prompts_->expect(PromptKind::Message, QStringLiteral("Net Payable is 0 for this Opening Loan.."), basekit::AnswerOk);
  reachSave(*entry);
  EXPECT_EQ(loans(), 0);
  // The typed values stay, so the user can correct the paid amount without starting again.
  EXPECT_EQ(entry->box(PartyNameBox)->text(), "Lakshmi");
  EXPECT_EQ(entry->box(ChargeBox)->text(), "12000");
}

// Paid may equal the total but not exceed it. The box itself refuses more, while a balance of
// exactly zero passes here and is refused at the save, as the test above shows.
TEST_F(LoanEntryScreen, OpnPaidAboveTheTotalIsRefusedAndEmptied) {
  frmLoanPayment_Cre* entry = frmLoanPayment_Cre::open(0, 2);
  ASSERT_NE(entry, nullptr);
  // Starting at the principal leaves out the party boxes, which play no part in these sums.
  entry->box(PrincipalBox)->setFocus();
  prompts_->expect(PromptKind::Message, QStringLiteral("Invalid Amount.."), basekit::AnswerOk);
  typeKeys(QStringLiteral("10000{Enter}2000{Enter}12500{Enter}"));
  EXPECT_TRUE(entry->box(ChargeBox)->text().isEmpty());
  EXPECT_EQ(QApplication::focusWidget(), entry->box(ChargeBox));
  // With the paid box emptied, the balance goes back to the whole total and no -500.00 is left
  // standing.
  EXPECT_EQ(entry->box(NetBox)->text(), "12000.00");
  typeKeys(QStringLiteral("3000{Enter}"));
  EXPECT_EQ(entry->box(NetBox)->text(), "9000.00");
  entry->box(ChargeBox)->setFocus();
  // Home and Shift+End select the old text, so the new amount replaces it and is not added to it.
  typeKeys(QStringLiteral("{Home}{Shift+End}12000{Enter}"));
  EXPECT_EQ(entry->box(NetBox)->text(), "0.00");
}

// The boxes are correct and the refusal comes from the database, so it shows what the save leaves
// behind when it fails halfway.
TEST_F(LoanEntryScreen, RefusedSaveShowsTheDatabasesTextAndStoresNothing) {
  frmLoanPayment_Cre* entry = frmLoanPayment_Cre::open(0, 1);
  ASSERT_NE(entry, nullptr);
  fillDailyLoan(*entry, QStringLiteral("10"), QStringLiteral("1200"));
  entry->box(PaidByBox)->setTag(QStringLiteral("99999"));  // a ledger that is gone
  saveYes();
  // The database's wording is not fixed by the test, so whatever message follows the confirmation
  // is answered OK.
  prompts_->answerUnscriptedWith(basekit::AnswerOk);
  reachSave(*entry);
  EXPECT_EQ(loans(), 0);
  // Neither a loan nor a voucher may remain; a voucher alone would be an entry in the books
  // without its loan.
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM AccVoucher_Master")), 0);
  EXPECT_EQ(entry->box(PartyNameBox)->text(), "Lakshmi");
}

// Covers an alteration from loading to closing. Unlike a new loan from the menu, the entry closes
// after the save and raises the reload flag.
TEST_F(LoanEntryScreen, AlterationLoadsTheLoanSavesItClosesAndRaisesTheReload) {
  // Method 0 has the program number the loans, which the check of the serial against the date
  // below depends on.
  database_.value(QStringLiteral("UPDATE AccVchSeries_Table SET NumMethod = 0 WHERE Series_Sno = $1"),
                  {db::Value::integer(book().series(12, MainBranch))});
  // An earlier loan comes first, so that the one altered is not the only row.
  saveLoan({borrower_});
  const int loan = saveLoan({borrower_});
  frmLoanPayment_Cre* entry = frmLoanPayment_Cre::open(loan, 1);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->heading()->text(), "  Loan Payment Alteration");
  EXPECT_EQ(entry->box(DateBox)->text(), "10/04/2024");
  EXPECT_EQ(entry->box(PartyIdBox)->text(), "P1");
  EXPECT_EQ(entry->box(PartyNameBox)->text(), "Lakshmi");
  EXPECT_EQ(entry->box(AreaBox)->text(), "Market");
  EXPECT_EQ(entry->box(LoanTypeBox)->text(), "Weekly");
  EXPECT_EQ(entry->box(ColnDayBox)->text(), "Tuesday");
  EXPECT_EQ(entry->box(PrincipalBox)->text(), "10000.00");
  EXPECT_EQ(entry->box(TotalBox)->text(), "12000.00");
  EXPECT_EQ(entry->box(TotDuesBox)->text(), "10");
  EXPECT_EQ(entry->box(DueAmtBox)->text(), "1200.00");
  // The ledger must come back into the tag as well, since the save reads it from there and not
  // from the word shown.
  EXPECT_EQ(entry->box(PaidByBox)->Tag(), QString::number(devtools::CashLedger));
  EXPECT_EQ(entry->box(SerialBox)->text(), loanField(QStringLiteral("Loan_Serial"), loan));
  EXPECT_TRUE(entry->box(PartyNameBox)->isEnabled());
  EXPECT_TRUE(entry->saveButton()->isEnabled());

  // Another date proposes the next number; the loan's own date shows its serial again.
  const QString own = entry->box(SerialBox)->text();
  entry->box(DateBox)->setFocus();
  typeKeys(QStringLiteral("{Home}{Shift+End}11/04/2024{Enter}"));
  EXPECT_EQ(entry->box(DateBox)->text(), "11/04/2024");
  // 11 April is still before Tuesday the 16th, so the first collection day and with it the first
  // due stay the same.
  EXPECT_EQ(entry->box(DueStartsBox)->text(), "23/04/2024");
  EXPECT_NE(entry->box(SerialBox)->text(), own);
  entry->box(DateBox)->setFocus();
  typeKeys(QStringLiteral("{Home}{Shift+End}10/04/2024{Enter}"));
  // Going back to the original date must bring back the loan's own serial, or merely looking at
  // another date would renumber it.
  EXPECT_EQ(entry->box(SerialBox)->text(), own);

  entry->box(RemarksBox)->setText(QStringLiteral("moved"));
  // The entry may be deleted when it closes. The QPointer then turns null, where the plain pointer
  // would be left dangling.
  QPointer<frmLoanPayment_Cre> watched(entry);
  saveYes();
  reachSave(*entry);
  flushClosedScreens();
  EXPECT_TRUE(watched.isNull() || !watched->isVisible());
  EXPECT_TRUE(gReloadLists);
  EXPECT_EQ(loanField(QStringLiteral("Loan_Remarks"), loan), "moved");
  // Still two loans: the save changed the row and did not add one.
  EXPECT_EQ(loans(), 2);
}

// Opening the voucher of a loan leads to the loan entry with that loan loaded, here for voucher
// type 12.
TEST_F(LoanEntryScreen, TheLoanVoucherOpensItsLoanForAlteration) {
  const int loan = saveLoan({borrower_});
  OpenLoanVoucher(loan, 12);
  testsupport::letLoopRun();
  // Starts at 0, which is no loan, so the test fails when no entry opens.
  int opened = 0;
  for (QWidget* widget : QApplication::allWidgets())
    if (auto* entry = qobject_cast<frmLoanPayment_Cre*>(widget); entry && entry->isVisible()) opened = entry->AlterSno();
  EXPECT_EQ(opened, loan);
}

// Once money has been received the loan must stay with its borrower, so ID and name are closed.
// The principal can still be changed.
TEST_F(LoanEntryScreen, AlteringALoanWithReceiptsKeepsItsBorrower) {
  const int loan = saveLoan({borrower_});
  receive(loan, core::Money::fromUnits(100), day(2024, 4, 20));
  frmLoanPayment_Cre* entry = frmLoanPayment_Cre::open(loan, 1);
  ASSERT_NE(entry, nullptr);
  EXPECT_FALSE(entry->box(PartyIdBox)->isEnabled());
  EXPECT_FALSE(entry->box(PartyNameBox)->isEnabled());
  EXPECT_TRUE(entry->box(PrincipalBox)->isEnabled());
}

// When the loan is not there, open tells the user and returns null; callers must test for it. No
// empty entry may stay on the screen.
TEST_F(LoanEntryScreen, MissingLoanSaysSoAndTheScreenCloses) {
  prompts_->expect(PromptKind::Message, QStringLiteral("No Loan Found.."), basekit::AnswerOk);
  EXPECT_EQ(frmLoanPayment_Cre::open(99999, 1), nullptr);
  flushClosedScreens();
  for (QWidget* widget : QApplication::allWidgets())
    EXPECT_FALSE(widget->objectName() == QStringLiteral("frmLoanPayment_Cre") && widget->isVisible());
}

// A read that fails must not be mistaken for a loan that is not there. The user sees the
// database's own text, the log gets one line naming the screen and the method, and the stored loan
// is untouched.
TEST_F(LoanEntryScreen, AFailedReadOfTheLoanIsShownAndLoggedAsAFailureAndTheScreenCloses) {
  const int loan = saveLoan({borrower_});
  const QString stored = loanField(QStringLiteral("Loan_Amount"), loan);
  // Renaming the function the entry reads with makes the call itself fail, where a wrong loan
  // number would just find nothing.
  database_.exec(QStringLiteral("ALTER FUNCTION Stp_ColLoanPaymentAlter RENAME TO Stp_ColLoanPaymentAlter_Gone"));
  prompts_->expect(PromptKind::Message, QStringLiteral("does not exist"), basekit::AnswerOk);
  OpenLoanVoucher(loan, 12);
  testsupport::letLoopRun();
  flushClosedScreens();
  for (QWidget* widget : QApplication::allWidgets())
    EXPECT_FALSE(widget->objectName() == QStringLiteral("frmLoanPayment_Cre") && widget->isVisible());
  EXPECT_FALSE(prompts_->wasShown(QStringLiteral("No Loan Found..")));
  const QStringList logged = errorLog().filter(QStringLiteral("does not exist"));
  // One failure gives one line; a second would mean that the error was logged on two levels.
  ASSERT_EQ(logged.size(), 1);
  EXPECT_TRUE(logged.front().contains(QStringLiteral("frmLoanPayment_Cre")));
  EXPECT_TRUE(logged.front().contains(QStringLiteral("LoadData")));
  EXPECT_EQ(loanField(QStringLiteral("Loan_Amount"), loan), stored);
  EXPECT_TRUE(prompts_->unexpected().isEmpty()) << prompts_->unexpected().join(u'\n').toStdString();
}

// The new user object has been given no rights. The loan may still be looked at, so the boxes are
// filled and only saving is closed.
TEST_F(LoanEntryScreen, WithoutTheAlterationRightTheLoanShowsWithSaveDisabled) {
  const int loan = saveLoan({borrower_});
  gUserSno = 3;
  gCurUser = std::make_shared<clsAppUser>();
  frmLoanPayment_Cre* entry = frmLoanPayment_Cre::open(loan, 1);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->box(PartyNameBox)->text(), "Lakshmi");
  EXPECT_FALSE(entry->saveButton()->isEnabled());
}

// The method decides the serial box: 0 and 3 show a locked proposal, 1 leaves it empty for typing
// and puts the focus there, and 2 hides it.
TEST_F(LoanEntryScreen, TheSerialBoxFollowsTheNumberingMethodOfTheSeries) {
  struct Case {
    int method;
    bool visible, locked, serialFirst;
    quint32 color;
  } cases[] = {{0, true, true, false, 255}, {1, true, false, true, 0}, {2, false, false, false, 0},
               {3, true, true, false, 255}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    // The method is changed before the entry is opened, because the box is set up from it on
    // opening.
    database_.value(QStringLiteral("UPDATE AccVchSeries_Table SET NumMethod = $1 WHERE Series_Sno = $2"),
                    {db::Value::integer(c.method), db::Value::integer(book().series(12, MainBranch))});
    frmLoanPayment_Cre* entry = frmLoanPayment_Cre::open(0, 1);
    ASSERT_NE(entry, nullptr);
    vorn::Txt& serial = *entry->box(SerialBox);
    // Asked relative to the entry, so the answer depends on the box's own state and not on whether
    // the window is showing.
    EXPECT_EQ(serial.isVisibleTo(entry), c.visible);
    EXPECT_EQ(QApplication::focusWidget(), c.serialFirst ? &serial : entry->box(DateBox));
    if (c.visible) {
      EXPECT_EQ(serial.Locked(), c.locked);
      EXPECT_EQ(serial.ForeColor(), c.color);
      // A locked box is left out of the Tab order, as there is nothing to type in it.
      EXPECT_EQ(serial.TabStop(), !c.locked);
    }
    // When the user types the serial or the box is hidden nothing is proposed, so the text is
    // empty.
    EXPECT_EQ(c.method == 1 || c.method == 2, serial.text().isEmpty());
    // A hidden serial box asks for nothing; a typed one for a serial.
    if (c.method == 1) prompts_->expect(PromptKind::Message, QStringLiteral("Empty Serial No.."), basekit::AnswerOk);
    EXPECT_EQ(entry->CheckValid(SerialBox), c.method != 1);
    closeScreen(entry);
    flushClosedScreens();
  }
}

// The USB collection device's day files name a loan by its serial, so a typed serial holds only
// what the device gives back as it is; the box says so when it is left.
TEST_F(LoanEntryScreen, ATypedSerialTheCollectionDeviceCannotHoldIsRefusedWhereItWasTyped) {
  // Method 1 makes the serial a typed one; a proposed serial is locked and could not be given
  // these characters.
  database_.value(QStringLiteral("UPDATE AccVchSeries_Table SET NumMethod = 1 WHERE Series_Sno = $1"),
                  {db::Value::integer(book().series(12, MainBranch))});
  frmLoanPayment_Cre* entry = openEntry("mEntry_LoanPayment_Cre");
  ASSERT_NE(entry, nullptr);
  vorn::Txt& serial = *entry->box(SerialBox);
  ASSERT_EQ(QApplication::focusWidget(), &serial);
  const struct {
    QString typed;
    const char* named;
  } refused[] = {{QString::fromUtf8("1207、4"), "\"、\""}, {"12,5", "\",\""}, {QString::fromUtf8("க12"), "\"க\""}};
  // The refused text stays in the box with the focus, so each round selects it and types over it.
  // The message has to name the character that was refused.
  for (const auto& c : refused) {
    SCOPED_TRACE(c.named);
    prompts_->expect(PromptKind::Message, QStringLiteral("The Collection Device cannot hold ") + QString::fromUtf8(c.named),
                     basekit::AnswerOk);
    typeKeys(QStringLiteral("{Home}{Shift+End}") + c.typed + QStringLiteral("{Enter}"));
    EXPECT_EQ(prompts_->pending(), QStringList());
    EXPECT_EQ(QApplication::focusWidget(), &serial);
  }
  typeKeys(QStringLiteral("{Home}{Shift+End}1207-4 Zoë{Enter}"));
  EXPECT_EQ(QApplication::focusWidget(), entry->box(DateBox)) << "letters of the device's code page pass";
}

// P1 has a picture that exists, and P2 names a file that does not. Changing from one to the other
// must hide the first party's photo and not leave it beside the wrong name.
TEST_F(LoanEntryScreen, PartyIdFillsTheBoxesShowsThePhotoAndRefusesAnUnknownId) {
  QDir folder(home_.path());
  QImage(8, 8, QImage::Format_RGB32).save(folder.filePath(QStringLiteral("p1.png")));
  // The path is given with its closing slash, ready for the file name to be added.
  gLoanSetup->setImagePath(folder.path() + u'/');
  database_.value(QStringLiteral("UPDATE ColPartyMaster SET Party_ImgFile = 'p1.png' WHERE Party_Sno = $1"),
                  {db::Value::integer(borrower_)});
  addBorrower(QStringLiteral("P2"), QStringLiteral("Meena"));
  database_.value(QStringLiteral("UPDATE ColPartyMaster SET Party_ImgFile = 'gone.png' WHERE Party_ID = 'P2'"));

  frmLoanPayment_Cre* entry = frmLoanPayment_Cre::open(0, 1);
  ASSERT_NE(entry, nullptr);
  entry->box(PartyIdBox)->setFocus();
  // Typed in small letters on purpose: the ID is found without regard to case.
  typeKeys(QStringLiteral("p1{Enter}"));
  // The tag holds the party's serial, which identifies the borrower however the ID was typed.
  EXPECT_EQ(entry->box(PartyIdBox)->Tag(), QString::number(borrower_));
  EXPECT_EQ(entry->box(PrintNameBox)->text(), "Lakshmi");
  EXPECT_TRUE(entry->photo()->isVisibleTo(entry));

  entry->box(PartyIdBox)->setFocus();
  // Two Backspaces take away the two characters of the old ID before the new one is typed.
  typeKeys(QStringLiteral("{End}{Backspace*2}P2{Enter}"));
  EXPECT_EQ(entry->box(PartyNameBox)->text(), "Meena");
  EXPECT_FALSE(entry->photo()->isVisibleTo(entry));

  entry->box(PartyIdBox)->setFocus();
  prompts_->expect(PromptKind::Message, QStringLiteral("Invalid Party ID.."), basekit::AnswerOk);
  typeKeys(QStringLiteral("{End}{Backspace*2}P9{Enter}"));
  EXPECT_EQ(QApplication::focusWidget(), entry->box(PartyIdBox));
  // An unknown ID is put back to the last valid one, so ID and name still belong to the same
  // party.
  EXPECT_EQ(entry->box(PartyIdBox)->text(), "P2");
  EXPECT_EQ(entry->box(PartyNameBox)->text(), "Meena");
}

TEST_F(LoanEntryScreen, PartyPickedByNameFillsTheBoxesAndATypedNameWithoutARowKeepsTheFocus) {
  frmLoanPayment_Cre* entry = frmLoanPayment_Cre::open(0, 1);
  ASSERT_NE(entry, nullptr);
  entry->box(PartyNameBox)->setFocus();
  // Down opens the list of names and the first letters are enough to find the row; Enter takes it
  // and moves on to the print name.
  typeKeys(QStringLiteral("{Down}Laks{Enter}"));
  EXPECT_EQ(entry->box(PartyNameBox)->text(), "Lakshmi");
  EXPECT_EQ(entry->box(PartyIdBox)->text(), "P1");
  EXPECT_EQ(entry->box(AreaBox)->text(), "Market");
  EXPECT_EQ(QApplication::focusWidget(), entry->box(PrintNameBox));

  entry->box(PartyNameBox)->setFocus();
  // Seven Backspaces clear "Lakshmi". A name without a row in the list names no party, so the
  // focus may not leave the box.
  typeKeys(QStringLiteral("{End}{Backspace*7}Nobody{Enter}"));
  EXPECT_EQ(QApplication::focusWidget(), entry->box(PartyNameBox));
}

TEST_F(LoanEntryScreen, TheMobileBoxShowsTheMobileNumberWhetherThePartyIsPickedByNameOrById) {
  addBorrower(QStringLiteral("P2"), QStringLiteral("Meena"));
  // The two numbers of a party differ in their first part, 0422 for the home and 98430 for the
  // mobile, so a box filled from the wrong column is noticed. They belong to the ledger's address,
  // reached through the party's ledger serial.
  for (const char* id : {"P1", "P2"})
    database_.exec(QStringLiteral("UPDATE AccLedger_Address SET Ph_Resi = '0422 %1', Ph_Mobile = '98430 %1' "
                                  "WHERE Led_Sno = (SELECT Party_LedSno FROM ColPartyMaster WHERE Party_ID = '%1')")
                       .arg(QLatin1String(id)));
  frmLoanPayment_Cre* entry = frmLoanPayment_Cre::open(0, 1);
  ASSERT_NE(entry, nullptr);
  entry->box(PartyNameBox)->setFocus();
  typeKeys(QStringLiteral("{Down}Laks{Enter}"));
  EXPECT_EQ(entry->box(PartyIdBox)->text(), "P1");
  EXPECT_EQ(entry->box(MobileBox)->text(), "98430 P1");
  // The second party is looked up by ID, since the two ways of choosing a party must fill the same
  // box from the same column.
  entry->box(PartyIdBox)->setFocus();
  typeKeys(QStringLiteral("{End}{Backspace*2}P2{Enter}"));
  EXPECT_EQ(entry->box(PartyNameBox)->text(), "Meena");
  EXPECT_EQ(entry->box(MobileBox)->text(), "98430 P2");
}

// A daily loan of 10 April has its first due on the 11th, and the arrows move it a day at a time.
TEST_F(LoanEntryScreen, ArrowsStepTheFirstDue) {
  frmLoanPayment_Cre* entry = frmLoanPayment_Cre::open(0, 1);
  ASSERT_NE(entry, nullptr);
  ASSERT_EQ(entry->LoanType(), 1);
  EXPECT_EQ(entry->box(DueStartsBox)->text(), "11/04/2024");
  // Thirty dues give the last date something to be worked out from: first due 10 April plus 29
  // days is 9 May.
  entry->box(TotDuesBox)->setText(QStringLiteral("30"));
  entry->box(DueStartsBox)->setFocus();
  typeKeys(QStringLiteral("{Down}"));
  EXPECT_EQ(entry->box(DueStartsBox)->text(), "10/04/2024");
  EXPECT_EQ(entry->box(MatureBox)->text(), "09/05/2024");
  typeKeys(QStringLiteral("{Down}"));  // not before the loan date
  EXPECT_EQ(entry->box(DueStartsBox)->text(), "10/04/2024");
  // Two steps up from the 10th reach the 12th, so the refused step down before them left no trace.
  typeKeys(QStringLiteral("{Up}{Up}"));
  EXPECT_EQ(entry->box(DueStartsBox)->text(), "12/04/2024");
}

}  // namespace
