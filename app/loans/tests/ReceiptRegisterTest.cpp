// The receipt register on a company database: the period's receipts of the branch and book,
// their cells and sums, Enter, delete, rights, print and the period boxes.
#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QPointer>
#include "CmdButton.h"
#include "Msf.h"
#include "Txt.h"
#include "clsAppUser.h"
#include "clsGenCompany.h"
#include "Connection.h"
#include "clsLoanLedger.h"
#include "clsLoanReceipt.h"
#include "command_dispatcher.h"
#include "frmLoanPayment_Cre.h"
#include "frmLoanReceipt_Dis.h"
#include "globals.h"
#include "key_driver.h"
#include "row_version.h"
#include "loan_issue_fixture.h"
#include "print_document.h"
#include "print_sink.h"
#include "screen_host.h"
#include "test_days.h"

namespace {

using loanstest::MainBranch;
using loanstest::TownBranch;
using testsupport::PromptKind;
using testsupport::typeKeys;
using Col = frmLoanReceipt_Dis::Column;

using loanstest::day;
// Expectations are in whole currency units: units(500) is what the grid shows as 500.00.
core::Money units(int n) { return core::Money::fromUnits(n); }

// Each test starts from the same four receipts. Two belong to the Main branch on 10 April: 500 on
// loan A, and 300 on loan B with a shortage of 25.50. The other two are there to be left out, one
// by its date (9 April) and one by its branch (Town). Counts, sums and row numbers in the tests
// follow from these four, so a change here shifts the expected figures throughout.
class ReceiptRegister : public loanstest::LoanIssueFixture {
protected:
  // The login and the entry date come before any register is opened, because the tests expect both
  // period boxes to start on 10 April. The loans are dated 2 April, ahead of every receipt on
  // them.
  void SetUp() override {
    LoanIssueFixture::SetUp();
    logIn(MainBranch);
    gCompany->setlEntry(day(2024, 4, 10));
    loanA_ = saveLoan({.partySno = addBorrower(QStringLiteral("P1"), QStringLiteral("Anand")),
                       .date = day(2024, 4, 2)});
    loanB_ = saveLoan({.partySno = addBorrower(QStringLiteral("P2"), QStringLiteral("Bala")),
                       .date = day(2024, 4, 2)});
    plain_ = saveReceipt(loanA_, units(500), day(2024, 4, 10));
    // The loan is credited with the full 300 while the receipt's total is 300 - 25.50 = 274.50, so
    // loan figures and list figures differ for this one.
    short_ = saveReceipt(loanB_, units(300), day(2024, 4, 10), *core::Money::parse(QStringLiteral("-25.50")));
    earlier_ = saveReceipt(loanA_, units(100), day(2024, 4, 9));
    // Same loan and same day as short_, but another branch: it stays out of the list and still
    // counts in loan B's received amount, 300 + 50 = 350.
    town_ = saveReceipt(loanB_, units(50), day(2024, 4, 10), {}, TownBranch);
    activateMainWindow();
  }
  // The screens go before the base fixture is torn down. The payment entry is looked up by object
  // name because the test that opens it keeps no pointer to it.
  void TearDown() override {
    closeScreen(openSharedScreen<frmLoanReceipt_Dis>());
    for (QWidget* widget : QApplication::allWidgets())
      if (widget->objectName() == QStringLiteral("frmLoanPayment_Cre")) closeScreen(widget);
    LoanIssueFixture::TearDown();
  }

  // A receipt of one line, with its shortage (negative) or excess, in a branch's series.
  int saveReceipt(int loanSno, core::Money amount, core::DayNumber date, core::Money excess = {},
                  int branch = MainBranch) {
    auto receipt = devtools::newReceipt(book().series(13, branch), date, agent_);
    clsLoanLedger loan;
    loan.Load(cnn(), loanSno);
    devtools::addReceiptLine(*receipt, loanSno, loan.Party()->Ledger()->LedSno(), amount);
    // The shortage sits on the receipt's header and not on its line, so the line keeps the whole
    // amount and only the total is reduced.
    receipt->setExcessAmt(excess);
    receipt->setTotalAmt(amount + excess);
    return book().saveReceipt(*receipt);
  }

  // Runs the menu's own command instead of building the form, lets the event loop run so the
  // opening can finish, and then hands out the shared instance.
  frmLoanReceipt_Dis& registerFromMenu() {
    commandRows().at(QStringLiteral("mEntry_LoanReceipt_Dis"))();
    testsupport::letLoopRun();
    return *openSharedScreen<frmLoanReceipt_Dis>();
  }
  // Receipt numbers in grid order. Row 0 is the heading. The blank number on the empty row
  // converts to 0 and is skipped, so a grid without receipts gives an empty list even though it
  // still has two rows.
  static QList<int> listed(const frmLoanReceipt_Dis& list) {
    QList<int> receipts;
    for (int row = 1; row < list.grid()->Rows(); ++row)
      if (const int sno = list.grid()->TextMatrix(row, Col::SnoCol).toInt(); sno != 0) receipts << sno;
    return receipts;
  }
  // Loads the loan anew on every call, so the result is what the database holds and not what a
  // screen remembers.
  core::Money receivedOn(int loanSno) {
    clsLoanLedger loan;
    loan.Load(cnn(), loanSno);
    return loan.RcptAmt();
  }

  int loanA_ = 0, loanB_ = 0;
  int plain_ = 0, short_ = 0, earlier_ = 0, town_ = 0;
};

TEST_F(ReceiptRegister, ListsTheDaysReceiptsOfTheBranchAndBookWithTheirCellsAndSums) {
  frmLoanReceipt_Dis& list = registerFromMenu();
  EXPECT_EQ(list.heading()->text(), "    Loan Receipt Display");
  EXPECT_EQ(list.fromBox()->text(), "10/04/2024");
  EXPECT_EQ(list.toBox()->text(), "10/04/2024");
  vorn::Msf& grid = *list.grid();
  // The order counts here: the cell checks below read plain_ from row 1 and short_ from row 2, so
  // the test stops if the list differs.
  ASSERT_EQ(listed(list), (QList<int>{plain_, short_}));
  EXPECT_EQ(list.countLabel()->text(), "Total : 2");
  EXPECT_EQ(grid.TextMatrix(1, Col::DateCol), "10/04/2024");
  EXPECT_EQ(grid.TextMatrix(1, Col::AgentCol), "Ravi Agent");
  EXPECT_EQ(grid.TextMatrix(1, Col::ExcessCol), "") << "no excess or shortage";
  EXPECT_EQ(grid.TextMatrix(1, Col::TotalCol), "500.00");
  EXPECT_EQ(grid.TextMatrix(1, Col::CancelCol), "False");
  EXPECT_EQ(grid.TextMatrix(2, Col::ExcessCol), "-25.50");
  EXPECT_EQ(grid.TextMatrix(2, Col::TotalCol), "274.50");
  // The footers add up the listed rows: the excess is short_'s alone, and the total is 500.00 +
  // 274.50 = 774.50.
  EXPECT_EQ(grid.FooterText(Col::ExcessCol), "-25.50");
  EXPECT_EQ(grid.FooterText(Col::TotalCol), "774.50");
  EXPECT_EQ(grid.LayoutName(), "frmLoanReceipt_DisNormal-False");
  EXPECT_EQ(grid.Col(), Col::VchNoCol);
  // The number column has no width but still holds its text; listed() reads the receipts from it.
  EXPECT_EQ(grid.ColWidth(Col::SnoCol), 0);
  EXPECT_EQ(grid.ColWidth(Col::AreaCol), 0);

  // The two-day period adds the receipt of 9 April: 100.00 + 500.00 + 274.50 = 874.50. The same
  // two days under book 2 list nothing, and book 1 lists the fixture's receipts just as 0 does.
  // Sums over no rows read 0.00, unlike a row's zero excess, which is blank.
  const struct {
    const char* what;
    core::DayNumber from, to;
    int accountsType;
    QList<int> receipts;
    const char* excess;
    const char* total;
  } cases[] = {
      {"two days", day(2024, 4, 9), day(2024, 4, 10), 0, {earlier_, plain_, short_}, "-25.50", "874.50"},
      {"a day without receipts", day(2024, 4, 11), day(2024, 4, 11), 0, {}, "0.00", "0.00"},
      {"the suspense book only", day(2024, 4, 9), day(2024, 4, 10), 2, {}, "0.00", "0.00"},
      {"the original book only", day(2024, 4, 10), day(2024, 4, 10), 1, {plain_, short_}, "-25.50", "774.50"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The book and both dates are set before Refresh is clicked, so the load sees the whole case
    // at once.
    gAccountsType = c.accountsType;
    list.setFromDt(c.from);
    list.setToDt(c.to);
    list.Cmd(RegisterScreen::RefreshButton).click();
    // Both sides are sorted because this loop checks which receipts are listed, not their order
    // across days.
    auto sorted = listed(list);
    std::sort(sorted.begin(), sorted.end());
    auto expected = c.receipts;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sorted, expected);
    EXPECT_EQ(list.countLabel()->text(), QStringLiteral("Total : %1").arg(c.receipts.size()));
    EXPECT_GE(grid.Rows(), 2) << "at least the empty row";
    EXPECT_EQ(grid.FooterText(Col::ExcessCol), c.excess);
    EXPECT_EQ(grid.FooterText(Col::TotalCol), c.total);
  }
  // The last case leaves the global at 1, so it is put back for whatever runs next.
  gAccountsType = 0;
}

TEST_F(ReceiptRegister, ACancelledReceiptIsListedSummedAndDeletedLikeAnyOther) {
  // The cancellation is stored before the register opens, so the first load already finds it. The
  // receipt's 274.50 stays in the footer's sum.
  ASSERT_EQ(count(QStringLiteral("SELECT Stp_ColLoanReceiptCancel($1, false)"), {db::Value::integer(short_)}), 1);
  frmLoanReceipt_Dis& list = registerFromMenu();
  ASSERT_EQ(listed(list), (QList<int>{plain_, short_}));
  EXPECT_EQ(list.grid()->TextMatrix(2, Col::CancelCol), "True");
  EXPECT_EQ(list.grid()->FooterText(Col::TotalCol), "774.50");
  list.grid()->setRow(2);
  // The answers are scripted ahead of the click because the prompts come up while the click is
  // being handled.
  prompts_->expect(PromptKind::Message, "Are You Sure..?", basekit::AnswerYes)
      .expect(PromptKind::Message, "Deleted Successfully..", basekit::AnswerOk);
  list.Cmd(RegisterScreen::DeleteButton).click();
  EXPECT_EQ(listed(list), (QList<int>{plain_}));
  EXPECT_EQ(receivedOn(loanB_), units(50)) << "only the Town receipt's line is left";
}

// Enter opens the receipt in a receipt entry window.
TEST_F(ReceiptRegister, EnterOpensTheAlterationButNotOnTheEmptyRowNorForAGroupCompany) {
  frmLoanReceipt_Dis& list = registerFromMenu();
  list.grid()->setFocus();
  list.grid()->setRow(2);
  prompts_->answerUnscriptedWith(basekit::AnswerOk);
  typeKeys(QStringLiteral("{Enter}"));
  bool opened = false;
  // The entry window is recognised by its object name and has to be visible; a hidden widget of
  // that name does not count.
  for (QWidget* widget : QApplication::allWidgets())
    opened = opened || (widget->objectName() == QStringLiteral("frmLoanReceipt_Cre") && widget->isVisible());
  EXPECT_TRUE(opened);
  EXPECT_EQ(list.CurRow(), 2);

  // Each case has one reason for Enter to do nothing. 11 April has no receipts in an ordinary
  // company, while 10 April has receipts and only the group flag stands in the way.
  const struct {
    const char* what;
    core::DayNumber from;
    bool group;
  } quiet[] = {{"the empty row", day(2024, 4, 11), false}, {"a group company", day(2024, 4, 10), true}};
  for (const auto& c : quiet) {
    SCOPED_TRACE(c.what);
    // The check for no prompts is made per case, so messages from the opening above must not carry
    // over.
    prompts_->reset();
    gCompany->setIsGroup(c.group);
    list.setFromDt(c.from);
    list.setToDt(c.from);
    list.Cmd(RegisterScreen::RefreshButton).click();
    list.grid()->setFocus();
    list.grid()->setRow(1);
    typeKeys(QStringLiteral("{Enter}{Enter}"));  // the second once too often
    EXPECT_TRUE(prompts_->shown().empty());
    EXPECT_TRUE(list.isVisible());
  }
  gCompany->setIsGroup(false);
}

TEST_F(ReceiptRegister, DeleteAsksThenLowersTheLoansAndStandsOnTheNewLastRowInColumnTwo) {
  frmLoanReceipt_Dis& list = registerFromMenu();
  list.grid()->setRow(2);
  prompts_->expect(PromptKind::Message, "Are You Sure..?", basekit::AnswerNo);
  list.Cmd(RegisterScreen::DeleteButton).click();
  EXPECT_EQ(listed(list), (QList<int>{plain_, short_}));
  // Answering No leaves loan B at 300 + 50 = 350; the Yes below takes off the 300 and leaves the
  // Town branch's 50.
  EXPECT_EQ(receivedOn(loanB_), units(350));

  prompts_->expect(PromptKind::Message, "Are You Sure..?", basekit::AnswerYes)
      .expect(PromptKind::Message, "Deleted Successfully..", basekit::AnswerOk);
  list.Cmd(RegisterScreen::DeleteButton).click();
  EXPECT_EQ(listed(list), (QList<int>{plain_}));
  EXPECT_EQ(receivedOn(loanB_), units(50));
  // The deleted row was the last one, so the cursor moves up to the row that is now last.
  EXPECT_EQ(list.grid()->Row(), 1);
  EXPECT_EQ(list.grid()->Col(), Col::DateCol);
  EXPECT_EQ(list.countLabel()->text(), "Total : 1");
  // The receipt's record is gone from the table, not merely left out of the list.
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ColLoanReceipt_Master WHERE Mas_Sno = $1"),
                  {db::Value::integer(short_)}),
            0);
}

// Another user deleted the receipt meanwhile: the refusal is shown and the list loads again
// with what is stored.
TEST_F(ReceiptRegister, ARefusedDeleteShowsItsTextAndListsWhatIsStored) {
  frmLoanReceipt_Dis& list = registerFromMenu();
  clsLoanReceipt other;
  // Deleting through a separate object tells the register nothing, so its row 2 still shows the
  // receipt when Delete is clicked.
  ASSERT_TRUE(other.Delete(cnn(), short_)) << other.SQLError().toStdString();
  list.grid()->setRow(2);
  prompts_->expect(PromptKind::Message, "Are You Sure..?", basekit::AnswerYes)
      .expect(PromptKind::Message, "No Receipt Found..", basekit::AnswerOk);
  list.Cmd(RegisterScreen::DeleteButton).click();
  EXPECT_EQ(listed(list), (QList<int>{plain_}));
  EXPECT_EQ(list.grid()->Row(), 1);
}

TEST_F(ReceiptRegister, WithoutTheSubRightsPrintAndDeleteAreAbsent) {
  // The user is replaced before the register opens, so its buttons are set up under that user's
  // rights.
  gCurUser = std::make_shared<clsAppUser>();
  gUserSno = 5;
  frmLoanReceipt_Dis& list = registerFromMenu();
  // isVisibleTo asks whether the button would show along with its window, so the result depends on
  // the button having been hidden and not on the window's own state.
  EXPECT_FALSE(list.Cmd(RegisterScreen::PrintButton).isVisibleTo(&list));
  EXPECT_FALSE(list.Cmd(RegisterScreen::DeleteButton).isVisibleTo(&list));
  EXPECT_TRUE(list.Cmd(RegisterScreen::RefreshButton).isVisibleTo(&list));
}

TEST_F(ReceiptRegister, PrintSendsTheListUnderTheCompanyName) {
  // The sink has to exist before the print click, since it records the documents sent while it is
  // in scope.
  basekit::ScopedRecordingSink sink;
  frmLoanReceipt_Dis& list = registerFromMenu();
  list.Cmd(RegisterScreen::PrintButton).click();
  const std::vector<basekit::PrintDocument> printed = sink->previewed();
  ASSERT_EQ(printed.size(), 1u);
  ASSERT_FALSE(printed.front().pages.empty());
  QStringList texts;
  // Only the text pieces of the first page are collected; other drawing operations are passed
  // over. The 274.50 looked for below is short_'s total, which shows that rows are printed and not
  // just headings.
  for (const basekit::PrintOp& op : printed.front().pages.front().ops)
    if (const auto* text = std::get_if<basekit::TextOp>(&op)) texts << text->text;
  EXPECT_TRUE(texts.contains("Masters Finance")) << texts.join('|').toStdString();
  EXPECT_TRUE(texts.contains("List of Loan Receipt"));
  EXPECT_TRUE(texts.contains("274.50"));
}

TEST_F(ReceiptRegister, AToDateBeforeTheFromDateIsRefusedAndAGoodPeriodLoads) {
  frmLoanReceipt_Dis& list = registerFromMenu();
  list.fromBox()->setFocus();
  // Home with Shift+End selects the old date so that typing replaces it. 9 April is accepted as
  // the from date and Enter moves on; 8 April lies before it, so the to box keeps the focus and
  // returns to 10 April.
  typeKeys(QStringLiteral("{Home}{Shift+End}09/04/2024{Enter}{Home}{Shift+End}08/04/2024{Enter}"));
  EXPECT_EQ(QApplication::focusWidget(), list.toBox());
  EXPECT_EQ(list.toBox()->text(), "10/04/2024");
  EXPECT_EQ(list.ToDt(), day(2024, 4, 10));
  // With both dates on 9 April the period is valid: the list loads with that day's single receipt
  // and the focus passes to the grid.
  typeKeys(QStringLiteral("{Home}{Shift+End}09/04/2024{Enter}"));
  EXPECT_EQ(listed(list), (QList<int>{earlier_}));
  EXPECT_EQ(QApplication::focusWidget(), list.grid());
}

TEST_F(ReceiptRegister, AReceiptSavedElsewhereIsListedAtTheNextActivationAndViewDetailKeepsTheGrid) {
  frmLoanReceipt_Dis& list = registerFromMenu();
  // Three rows are the heading and the two receipts; the receipt saved next makes four.
  ASSERT_EQ(list.grid()->Rows(), 3);
  saveReceipt(loanA_, units(10), day(2024, 4, 10));
  gReloadLists = true;  // as the entry's save raises it
  ASSERT_NE(frmLoanPayment_Cre::open(0, 1), nullptr);  // another screen comes forward
  testsupport::letLoopRun();
  showScreen(&list);
  testsupport::letLoopRun();
  EXPECT_EQ(list.grid()->Rows(), 4);
  EXPECT_FALSE(gReloadLists);

  // With the detail view on, the refresh still lowers the reload flag but leaves the grid alone:
  // it stays at 4 rows although a further receipt has been stored.
  list.setViewDetail(true);
  saveReceipt(loanA_, units(10), day(2024, 4, 10));
  gReloadLists = true;
  list.RefreshList();
  EXPECT_EQ(list.grid()->Rows(), 4);
  EXPECT_FALSE(gReloadLists);
  EXPECT_TRUE(list.IsLoaded());
}

TEST_F(ReceiptRegister, EscClosesTheRegisterWithoutAQuestion) {
  // A QPointer becomes null when its widget is destroyed, so the last check asks for a destroyed
  // window and not just a hidden one. The flush comes first so that the closed screen is really
  // gone by then.
  QPointer<frmLoanReceipt_Dis> list = &registerFromMenu();
  list->grid()->setFocus();
  typeKeys(QStringLiteral("{Esc}"));
  flushClosedScreens();
  EXPECT_FALSE(list);
}

}  // namespace

// Desk A's register lists the day's receipts; desk B (a session of its own) alters one. A's
// delete from its row is refused and deletes nothing; the register loads again, and the delete
// from the reloaded row goes through.
TEST_F(ReceiptRegister, ADeleteFromARowAnotherDeskChangedSinceIsRefusedAndTheListLoadsAgain) {
  const QString deskB = cnn() + QStringLiteral(" application_name=deskB");
  frmLoanReceipt_Dis& list = registerFromMenu();
  ASSERT_EQ(listed(list), (QList<int>{plain_, short_}));
  list.grid()->setFocus();
  list.grid()->setRow(2);
  db::Connection deskBSession;
  deskBSession.open(deskB);
  // Only a remark changes. The amounts stay as they were, and the delete from the old row must be
  // refused all the same.
  deskBSession.execute(QStringLiteral("UPDATE ColLoanReceipt_Master SET Rcpt_CRemarks = 'desk B' WHERE Mas_Sno = $1"),
                       {db::Value::integer(short_)});
  prompts_->expect(PromptKind::Message, "Are You Sure..?", basekit::AnswerYes)
      .expect(PromptKind::Message, db::changedAtAnotherDeskText(), basekit::AnswerOk);
  testsupport::typeKeys(QStringLiteral("{Alt+D}"));
  // Nothing left pending means that both scripted prompts came up, the question first and then the
  // refusal.
  EXPECT_TRUE(prompts_->pending().isEmpty());
  EXPECT_EQ(listed(list), (QList<int>{plain_, short_}));
  // The loan still has its 350 and desk B's remark is still stored, so the refused delete left no
  // partial change behind.
  EXPECT_EQ(receivedOn(loanB_), units(350));
  EXPECT_EQ(database_.value(QStringLiteral("SELECT Rcpt_CRemarks FROM ColLoanReceipt_Master WHERE Mas_Sno = $1"),
                  {db::Value::integer(short_)}),
            "desk B");

  // The row is chosen again after the reload, which has taken in desk B's change; the same keys
  // now delete it.
  list.grid()->setRow(2);
  prompts_->expect(PromptKind::Message, "Are You Sure..?", basekit::AnswerYes)
      .expect(PromptKind::Message, "Deleted Successfully..", basekit::AnswerOk);
  testsupport::typeKeys(QStringLiteral("{Alt+D}"));
  EXPECT_TRUE(prompts_->pending().isEmpty());
  EXPECT_EQ(listed(list), (QList<int>{plain_}));
}
