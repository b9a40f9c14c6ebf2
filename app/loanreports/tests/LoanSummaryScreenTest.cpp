// The loan summary on the report book: particulars, ledger and totals, the as-on box, Enter and
// F8, the shared window and its clearing, a loan that is gone, a failed report call, the print
// and the layout.
#include <QHeaderView>
#include <QLabel>
#include "load_progress.h"
#include "CmdButton.h"
#include "Msf.h"
#include "Txt.h"
#include "busy_pointer.h"
#include "clsGenCompany.h"
#include "color_value.h"
#include "enquiry_fixture.h"
#include "enquiry_windows.h"
#include "figures_fit.h"
#include "enquiry_words.h"
#include "frmLoanPartyHistory.h"
#include "frmLoanPayment_Cre.h"
#include "frmLoanSummary.h"
#include "globals.h"
#include "key_driver.h"
#include "loan_summary_view.h"
#include "print_sink.h"
#include "screen_host.h"

namespace {

using enquirytest::D;
using testsupport::PromptKind;
using testsupport::typeKeys;

// Opens the loan summary over the fixture's book and checks its labels, its ledger grid, the keys
// that lead on to other screens, and how the shared window is reused, reloaded and replaced. Most
// tests go through shared(), which requests a loan as of a day, lets the event loop finish the
// load and returns the one shared window. A request made while that window is open changes only
// what the next Refresh will load, so several tests click RefreshButton before they read again.
// The opener for receipts is static and is reset after each test.
class LoanSummary : public enquirytest::EnquiryFixture {
protected:
  // The opener belongs to the class and not to a window, so it would outlive the test together
  // with its reference to the test's local vector. It is emptied before the base fixture takes the
  // rest down.
  void TearDown() override {
    frmLoanSummary::setReceiptEntryOpener({});
    EnquiryFixture::TearDown();
  }
  // Returns the shared window, which is not necessarily showing the loan asked for: if it was
  // already open, it keeps the old display until Refresh.
  frmLoanSummary& shared(const QString& loan, core::DayNumber asOn) {
    ShowLoanSummary(book_.loan(loan), asOn);
    testsupport::letLoopRun();
    frmLoanSummary* summary = openSharedScreen<frmLoanSummary>();
    EXPECT_NE(summary, nullptr);
    return *summary;
  }
  static QString value(const frmLoanSummary& s, int pair) { return s.value(pair)->text(); }
  // The colour is read from the label's own palette, where the screen marks the state of the
  // pending dues.
  static QColor pendingColour(const frmLoanSummary& s) {
    return s.value(enquiry::PendDues)->palette().color(QPalette::WindowText);
  }
};

TEST_F(LoanSummary, ShowsTheLoanItsDuesAndItsLedgerWithTheRunningBalance) {
  frmLoanSummary& summary = shared("L2", D(2024, 3, 31));
  EXPECT_EQ(summary.title()->text(), "    Loan Summary");
  EXPECT_EQ(summary.asOnBox()->text(), "31/03/2024");
  EXPECT_EQ(value(summary, enquiry::PartyId), "RAVI");
  EXPECT_EQ(value(summary, enquiry::LoanTypeText), "Daily");
  EXPECT_EQ(value(summary, enquiry::LoanAmt), "1100 (1000 + 100)");
  // The receipt of 3 April counts although the as-on day is 31 March: the balance takes in the
  // whole ledger, and the as-on day bears on the pending dues.
  EXPECT_EQ(value(summary, enquiry::Balance), "0") << "paid off on 3 April";
  EXPECT_EQ(value(summary, enquiry::PaidDues), "11");
  EXPECT_EQ(value(summary, enquiry::PendDues), "0");
  EXPECT_EQ(pendingColour(summary), basekit::colorFromValue(enquiry::Blue)) << "past maturity, before bad debt";
  EXPECT_EQ(summary.PartySno(), book_.party("RAVI"));
  vorn::Msf& grid = *summary.grid();
  EXPECT_TRUE(grid.isVisible());
  // One heading row, the loan line in row 1 and four receipts in rows 2 to 5. The first receipt
  // brings the balance from 1100.00 to 900.00, so it was 200.00.
  ASSERT_EQ(grid.Rows(), 6);
  EXPECT_EQ(grid.TextMatrix(1, 8), "1100.00");
  EXPECT_EQ(grid.TextMatrix(2, 8), "900.00");
  EXPECT_EQ(grid.TextMatrix(5, 8), "") << "nothing left after the last receipt";
  EXPECT_EQ(grid.FooterText(6), "1100.00");
  EXPECT_EQ(grid.FooterText(7), "1100.00");
  // A balance of nothing is blank in its ledger row but written out as 0.00 in the footer.
  EXPECT_EQ(grid.FooterText(8), "0.00");
  EXPECT_EQ(grid.Row(), 1);
  EXPECT_EQ(grid.Col(), 4);
  EXPECT_EQ(mousePointer(), 0);
}

TEST_F(LoanSummary, ElevenThousandOverThirtyDuesCountsTenPaidAfterTenDuesAndAllOncePaidOff) {
  // The due is given in ten-thousandths, 3666700 for 366.67, while the receipts below are in
  // hundredths, 366670 for 3666.70. Thirty dues of 366.67 make 11000.10, ten paise more than the
  // loan, and that is what makes the count of paid dues delicate.
  book_.addLoan({"E3", "SELVI", 1, 1, 0, D(2024, 1, 1), 11000, 0, 0, 30, 3666700, D(2024, 1, 2), D(2024, 1, 31), false});
  // This loan serves only the last check. Its dues run weekly from 9 January to 12 March 2024,
  // both Tuesdays, which makes ten.
  book_.addLoan({"E4", "RAVI", 1, 2, 3, D(2024, 1, 2), 1000, 100, 0, 10, 1100000, D(2024, 1, 9), D(2024, 3, 12), false});
  book_.addReceipt(1, D(2024, 2, 1), QStringLiteral("E3"), 366670);
  frmLoanSummary& summary = shared("E3", D(2024, 3, 31));
  EXPECT_EQ(value(summary, enquiry::DueAmt), "366.67") << "the database holds a due to the paisa";
  EXPECT_EQ(value(summary, enquiry::PaidDues), "10") << "ten dues of 366.67 are ten dues";
  EXPECT_EQ(value(summary, enquiry::PendDues), "20");
  // With this receipt 3666.70 + 7333.30 = 11000.00 is paid. Dividing that by 366.67 gives a little
  // less than 30, so plain rounding down would report 29 dues on a loan that is paid off.
  book_.addReceipt(1, D(2024, 3, 1), QStringLiteral("E3"), 733330);
  summary.button(frmLoanSummary::RefreshButton).click();
  testsupport::letLoopRun();
  EXPECT_EQ(value(summary, enquiry::Balance), "0");
  EXPECT_EQ(value(summary, enquiry::PaidDues), "30") << "paid off: every due, not one short";
  EXPECT_EQ(value(summary, enquiry::PendDues), "0");
  // On the open window the request only names the new loan; the Refresh after it brings the
  // particulars in.
  ShowLoanSummary(book_.loan("E4"), D(2024, 3, 31));
  summary.button(frmLoanSummary::RefreshButton).click();
  testsupport::letLoopRun();
  EXPECT_EQ(value(summary, enquiry::LoanTypeText), "Weekly-Tuesday");
}

TEST_F(LoanSummary, TheSameAsOnDayDoesNotReloadAndAnotherChangesOnlyThePendingDues) {
  frmLoanSummary& summary = shared("L3", D(2024, 3, 31));
  EXPECT_EQ(value(summary, enquiry::LoanTypeText), "Weekly-Monday");
  EXPECT_EQ(value(summary, enquiry::PendDues), "11") << "12 dues fallen by maturity, one paid";
  EXPECT_EQ(pendingColour(summary), basekit::colorFromValue(enquiry::Blue));
  // A mark in a ledger cell shows whether a reload took place, since loading writes the cells
  // anew.
  summary.grid()->setTextMatrix(1, 9, "untouched");
  summary.asOnBox()->setFocus();
  // Home and Shift+End select the old date so that the typing replaces it, and Tab leaves the box,
  // which is when the day is taken over.
  typeKeys("{Home}{Shift+End}31/03/2024{Tab}");
  EXPECT_EQ(summary.grid()->TextMatrix(1, 9), "untouched") << "the same day reloads nothing";
  summary.asOnBox()->setFocus();
  typeKeys("{Home}{Shift+End}01/02/2024{Tab}");
  EXPECT_EQ(summary.AsOn(), D(2024, 2, 1));
  EXPECT_NE(summary.grid()->TextMatrix(1, 9), "untouched");
  // The paid count stays at one and only the fallen dues change: 12 - 1 = 11 at maturity, 4 - 1 =
  // 3 on 1 February. The day now lies before maturity, so the colour goes from blue to black.
  EXPECT_EQ(value(summary, enquiry::PendDues), "3") << "four dues fallen by 1 February, one paid";
  EXPECT_EQ(pendingColour(summary), basekit::colorFromValue(enquiry::Black));
  EXPECT_EQ(value(summary, enquiry::Balance), "1000.5");
}

TEST_F(LoanSummary, EnterOpensTheLoanOrTheReceiptAndNothingInAGroupCompany) {
  std::vector<int> receipts;
  // Stands in for the receipt entry and notes the serial it is asked to open. No window comes up,
  // so the focus stays on the grid for the keys that follow.
  frmLoanSummary::setReceiptEntryOpener([&](int sno) { receipts.push_back(sno); });
  frmLoanSummary& summary = shared("L2", D(2024, 3, 31));
  summary.grid()->setFocus();
  typeKeys("{Enter}");
  frmLoanPayment_Cre* entry = shown<frmLoanPayment_Cre>();
  ASSERT_NE(entry, nullptr);
  // The cursor starts on the loan line, where Enter opens the loan itself by its serial. On the
  // rows below, Enter passes the receipt serial held in column 1 to the opener.
  EXPECT_EQ(entry->AlterSno(), book_.loan("L2"));
  closeScreen(entry);
  summary.grid()->setFocus();
  typeKeys("{Down}{Enter}");
  ASSERT_EQ(receipts.size(), 1u);
  EXPECT_EQ(receipts[0], summary.grid()->TextMatrix(2, 1).toInt());
  EXPECT_GT(receipts[0], 0);
  EXPECT_EQ(summary.RememberedRow(), 2);
  // The cursor still stands on the receipt that opened a moment ago, so the unchanged count shows
  // that the group company alone stops Enter, and F8 with it.
  gCompany->setIsGroup(true);
  typeKeys("{Enter}{F8}");
  EXPECT_EQ(receipts.size(), 1u);
  EXPECT_EQ(countShown("frmLoanPartyHistory"), 0);
}

TEST_F(LoanSummary, EachF8OpensAnotherPartyHistory) {
  frmLoanSummary& summary = shared("L2", D(2024, 3, 31));
  summary.grid()->setFocus();
  typeKeys("{F8}");
  // The first history has taken the focus, so it must go back to the summary's grid before F8 can
  // reach it again.
  summary.grid()->setFocus();
  typeKeys("{F8}");
  EXPECT_EQ(countShown("frmLoanPartyHistory"), 2);
  frmLoanPartyHistory* history = shown<frmLoanPartyHistory>();
  ASSERT_NE(history, nullptr);
  EXPECT_EQ(history->PartySno(), book_.party("RAVI"));
}

TEST_F(LoanSummary, ASecondRequestKeepsTheOldDisplayUntilRefreshAndAReloadCapsTheRow) {
  frmLoanSummary& summary = shared("L2", D(2024, 3, 31));
  summary.grid()->setFocus();
  typeKeys("{Down*3}{Left}");  // any key on the grid remembers its row
  // Three steps down from the loan line in row 1.
  EXPECT_EQ(summary.RememberedRow(), 4);
  const QString oldName = value(summary, enquiry::PartyId);
  frmLoanSummary& again = shared("L8", D(2024, 3, 31));
  EXPECT_EQ(&again, &summary);
  EXPECT_EQ(value(summary, enquiry::PartyId), oldName);
  EXPECT_EQ(summary.grid()->Rows(), 6) << "still the old loan";
  summary.button(frmLoanSummary::RefreshButton).click();
  testsupport::letLoopRun();
  EXPECT_EQ(value(summary, enquiry::PartyId), "SELVI");
  EXPECT_EQ(summary.grid()->Rows(), 2) << "the loan line alone";
  // The remembered row 4 does not exist in the new ledger, whose last line is row 1. Without the
  // cap the cursor would be sent past the end of the grid.
  EXPECT_EQ(summary.grid()->Row(), 1) << "the remembered row is capped at the last line";
  // A loan without receipts shows 0.00 in the footer while its cell in the loan line stays blank.
  EXPECT_EQ(summary.grid()->FooterText(6), "0.00");
  EXPECT_EQ(summary.grid()->TextMatrix(1, 6), "");
}

TEST_F(LoanSummary, ClosingAnySummaryLetsTheNextRequestLoadAFreshSharedWindow) {
  frmLoanSummary& first = shared("L2", D(2024, 3, 31));
  // Unlike ShowLoanSummary, this opens a window of its own beside the shared one.
  OpenNewLoanSummary(book_.loan("L3"));
  testsupport::letLoopRun();
  EXPECT_EQ(countShown("frmLoanSummary"), 2);
  frmLoanSummary* menuWindow = nullptr;
  // The shared window is already known, so the other one of the two is the window just opened.
  for (frmLoanSummary* window : windows<frmLoanSummary>())
    if (window != &first) menuWindow = window;
  ASSERT_NE(menuWindow, nullptr);
  EXPECT_EQ(menuWindow->AsOn(), D(2024, 3, 31)) << "a new window takes the default entry day";
  closeScreen(menuWindow);
  testsupport::letLoopRun();
  // The first window was not the one closed, yet the request no longer goes to it. Closing any
  // summary makes the screen forget its shared window, so a new one is made, and a new window
  // loads at once without a Refresh.
  frmLoanSummary& fresh = shared("L8", D(2024, 3, 31));
  EXPECT_NE(&fresh, &first);
  EXPECT_EQ(value(fresh, enquiry::PartyId), "SELVI") << "the fresh window loads the new loan at once";
}

TEST_F(LoanSummary, ALoanThatIsGoneSaysSoAndAFailedCallShowsOneErrorBox) {
  prompts_->expect(PromptKind::Message, "No Records Found..", basekit::AnswerOk);
  // No loan of the book has this serial. The window still opens, but with its grid hidden and its
  // labels empty.
  ShowLoanSummary(999999, D(2024, 3, 31));
  testsupport::letLoopRun();
  frmLoanSummary* summary = openSharedScreen<frmLoanSummary>();
  ASSERT_NE(summary, nullptr);
  EXPECT_FALSE(summary->grid()->isVisible());
  EXPECT_EQ(summary->value(enquiry::PartyId)->text(), "");
  // Now the call itself fails. The total of two prompts is one for the missing loan and one for
  // the error, so the failure must not bring up "No Records Found.." as well.
  book_.exec(QStringLiteral("DROP FUNCTION Stp_ColLoanSummary"));
  prompts_->expect(PromptKind::Message, "stp_colloansummary", basekit::AnswerOk);
  summary->button(frmLoanSummary::RefreshButton).click();
  testsupport::letLoopRun();
  EXPECT_EQ(prompts_->shown().size(), 2u) << "a loan that could not be read is not a loan that is not there";
  EXPECT_EQ(summary->grid()->notice(), vorn::LoadProgress::failedNotice());
  EXPECT_EQ(mousePointer(), 0);
}

TEST_F(LoanSummary, PrintsTheLeftParticularsOverTheLedger) {
  frmLoanSummary& summary = shared("L2", D(2024, 3, 31));
  basekit::ScopedRecordingSink sink;
  summary.button(frmLoanSummary::PrintButton).click();
  testsupport::letLoopRun();
  const QStringList texts = printedTexts(*sink);
  EXPECT_TRUE(texts.contains("Book Finance")) << texts.join('|').toStdString();
  // Label and value are printed as one text, with blanks that line up the colons, so the match
  // must include them.
  EXPECT_TRUE(texts.contains("Party ID    : RAVI")) << texts.join('|').toStdString();
  EXPECT_TRUE(texts.contains("1100.00"));
  // The loan type is on the screen but not among the particulars that are printed.
  EXPECT_FALSE(texts.join('|').contains("Loan Type"));
}

TEST_F(LoanSummary, AResizedColumnSurvivesAReloadAndIsKeptApartForAGroupCompany) {
  frmLoanSummary& summary = shared("L2", D(2024, 3, 31));
  // The layout name ends in the group flag, so the two kinds of company keep their column widths
  // under different names.
  EXPECT_EQ(summary.grid()->LayoutName(), "frmLoanSummaryFalse");
  summary.grid()->horizontalHeader()->resizeSection(5, 300);  // as a drag does
  const int dragged = summary.grid()->ColWidth(5);
  // Makes sure the drag took effect. If the width were still the default 2880, the check after the
  // reload would prove nothing.
  EXPECT_NE(dragged, 2880);
  summary.button(frmLoanSummary::RefreshButton).click();
  testsupport::letLoopRun();
  EXPECT_EQ(summary.grid()->ColWidth(5), dragged);
  gCompany->setIsGroup(true);
  // The flag alone changes nothing on the open window; the reload picks the other layout, in which
  // this column was never dragged.
  summary.button(frmLoanSummary::RefreshButton).click();
  testsupport::letLoopRun();
  EXPECT_EQ(summary.grid()->LayoutName(), "frmLoanSummaryTrue");
  EXPECT_EQ(summary.grid()->ColWidth(5), 2880);
}

// The summary holds nothing to save: Esc closes it without a question (an unscripted prompt
// fails the test), and an Esc pressed once too often after it harms nothing.
TEST_F(LoanSummary, EscClosesTheWindowAtOnceWithoutAQuestion) {
  frmLoanSummary& summary = shared("L2", D(2024, 3, 31));
  summary.grid()->setFocus();
  typeKeys("{Esc}");
  EXPECT_EQ(countShown("frmLoanSummary"), 0);
  typeKeys("{Esc}");
  EXPECT_EQ(countShown("frmLoanSummary"), 0);
}

}  // namespace

// A loan of the largest amounts a loan holds, with a receipt as large, to a party of the longest
// name and address: every figure of the summary's particulars, its ledger (the loan line's
// "amount+interest" among them) and the party's history shows whole, on screen and on paper.
TEST_F(LoanSummary, TheLargestAmountsShowWholeInTheSummaryAndThePartyHistory) {
  const QString largest = QStringLiteral("9999999999.99");
  // All loans of the book are raised, not only L2, so that the party history opened at the end
  // holds the large amounts too.
  book_.exec(QStringLiteral("UPDATE ColLoanPayment SET Loan_Amount = %1, Loan_Interest = %1, Loan_DueAmt = %1")
                 .arg(largest));
  book_.exec(QStringLiteral("UPDATE AccLedger_Address SET Led_Add1 = repeat('Long Street ', 4)"));
  book_.exec(QStringLiteral("UPDATE AccLedger_Master SET Led_PrintName = repeat('Ravichandran ', 3)"));
  // One receipt as large; the loan's received total follows it.
  book_.exec(QStringLiteral("UPDATE ColLoanReceipt_Detail SET Rcpt_Amount = %1 WHERE ctid = (SELECT ctid FROM "
                            "ColLoanReceipt_Detail WHERE Loan_Sno = %2 LIMIT 1)")
                 .arg(largest)
                 .arg(book_.loan("L2")));
  // Guards the fit checks: a grid without the large figures would have nothing to cut and would
  // pass them. The search leaves out the decimals, so that it also finds sums such as
  // 19999999999.98.
  const auto holdsLargest = [](const vorn::Msf& grid) {
    for (int row = 1; row < grid.Rows(); ++row)
      for (int col = 0; col < grid.Cols(); ++col)
        if (grid.TextMatrix(row, col).contains(QStringLiteral("9999999999"))) return true;
    return false;
  };
  frmLoanSummary& summary = shared("L2", D(2024, 3, 31));
  EXPECT_TRUE(holdsLargest(*summary.grid()));
  EXPECT_EQ(value(summary, enquiry::LoanAmt), "19999999999.98 (9999999999.99 + 9999999999.99)");
  // These columns are named because they hold texts that carry figures, which the fit check looks
  // at only when told to.
  const QList<int> particulars = {4, 5};  // the date and "amount+interest"
  EXPECT_EQ(testsupport::figuresCutOnScreen(*summary.grid(), particulars).join(u'|').toStdString(), "");
  using namespace enquiry;
  // The serial, the dates, the amounts and the counts must fit their labels: the text's width in
  // the label's font may not exceed the room inside it. The long name and address are not held to
  // this.
  for (int pair : {SerialNo, LoanDate, LoanAmt, Balance, DueAmt, DueStarts, DueMature, TotDues, PaidDues, PendDues}) {
    const QLabel& label = *summary.value(pair);
    EXPECT_GE(label.contentsRect().width(), label.fontMetrics().horizontalAdvance(label.text()))
        << label.text().toStdString();
  }
  {
    // The block ends the recording before the history opens, so the sink holds the summary's
    // document alone.
    basekit::ScopedRecordingSink sink;
    summary.button(frmLoanSummary::PrintButton).click();
    testsupport::letLoopRun();
    ASSERT_EQ(sink->documents().size(), 1u);
    EXPECT_EQ(testsupport::figuresCutInPrint(sink->documents().front(), summary.grid(), particulars)
                  .join(u'|')
                  .toStdString(),
              "");
  }
  ShowPartyHistory(book_.party("RAVI"), D(2024, 1, 1));
  testsupport::letLoopRun();
  frmLoanPartyHistory* history = shown<frmLoanPartyHistory>();
  ASSERT_NE(history, nullptr);
  EXPECT_TRUE(holdsLargest(*history->grid()));
  const QList<int> serialsAndDates = {1, 2, 13, 14, 16};
  EXPECT_EQ(testsupport::figuresCutOnScreen(*history->grid(), serialsAndDates).join(u'|').toStdString(), "");
  EXPECT_TRUE(prompts_->pending().isEmpty());
}
