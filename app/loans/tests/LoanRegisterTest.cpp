// The loan register on a company database: selections, counts, marks, totals, order, the
// period boxes, delete, print and the group company.
#include <QApplication>
#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <functional>
#include <set>
#include <tuple>
#include "CmdButton.h"
#include "Msf.h"
#include "Txt.h"
#include "clsAppUser.h"
#include "clsGenCompany.h"
#include "clsUtility.h"
#include "command_dispatcher.h"
#include "frmLoanPayment_Cre.h"
#include "frmLoanPayment_Dis.h"
#include "globals.h"
#include "Connection.h"
#include "clsLoanLedger.h"
#include "key_driver.h"
#include "row_version.h"
#include "loan_issue_fixture.h"
#include "loan_register_rows.h"
#include "print_document.h"
#include "print_sink.h"
#include "screen_host.h"
#include "test_days.h"

namespace {

using loanstest::LoanTerms;
using loanstest::MainBranch;
using testsupport::PromptKind;
using testsupport::typeKeys;

using loanstest::day;

class LoanRegister : public loanstest::LoanIssueFixture {
protected:
  void SetUp() override {
    LoanIssueFixture::SetUp();
    logIn(MainBranch);
    gCompany->setlEntry(day(2024, 4, 10));
    const int anand = addBorrower(QStringLiteral("P1"), QStringLiteral("Anand"));
    const int bala = addBorrower(QStringLiteral("P2"), QStringLiteral("Bala"));
    const int chitra = addBorrower(QStringLiteral("P3"), QStringLiteral("Chitra"));
    first_ = saveLoan({.partySno = anand, .date = day(2024, 4, 2)});
    later_ = saveLoan({.partySno = anand, .date = day(2024, 4, 10)});
    daily_ = saveLoan({.partySno = bala, .loanType = 1, .date = day(2024, 4, 10),
                       .amount = core::Money::fromUnits(5000), .interest = core::Money::fromUnits(500)});
    opening_ = saveLoan({.partySno = chitra, .entryType = 2, .date = day(2024, 3, 15),
                         .received = core::Money::fromUnits(2000)});
    receive(daily_, core::Money::fromUnits(5500), day(2024, 4, 10));  // paid off the same day: closed
    activateMainWindow();
  }
  void TearDown() override {
    closeScreen(openSharedScreen<frmLoanPayment_Dis>());
    for (QWidget* widget : QApplication::allWidgets())
      if (widget->objectName() == QStringLiteral("frmLoanPayment_Cre")) closeScreen(widget);
    LoanIssueFixture::TearDown();
  }
  frmLoanPayment_Dis& registerFromMenu() {
    commandRows().at(QStringLiteral("mEntry_LoanPayment_Dis"))();
    testsupport::letLoopRun();
    return *openSharedScreen<frmLoanPayment_Dis>();
  }
  static std::set<int> listed(const frmLoanPayment_Dis& list) {
    std::set<int> loans;
    for (int row = 1; row < list.grid()->Rows(); ++row)
      if (const int sno = list.grid()->TextMatrix(row, 0).toInt(); sno != 0) loans.insert(sno);
    return loans;
  }
  int first_ = 0, later_ = 0, daily_ = 0, opening_ = 0;
};

TEST_F(LoanRegister, OpensOnTheDefaultDayAndSelectionsReachTheServer) {
  frmLoanPayment_Dis& list = registerFromMenu();
  EXPECT_EQ(list.heading()->text(), "    Loan Payment Display");
  EXPECT_EQ(list.fromBox()->text(), "10/04/2024");
  EXPECT_EQ(list.toBox()->text(), "10/04/2024");
  EXPECT_EQ(listed(list), (std::set<int>{later_, daily_}));
  EXPECT_EQ(list.countLabel()->text(), "Total : 2");

  struct Case {
    const char* what;
    core::DayNumber from;
    int ledType, entryType, status, loanType, gathDay;
    std::set<int> loans;
    const char* caption;
  } cases[] = {
      {"everything", day(2024, 3, 1), 0, 0, 0, 0, 0, {first_, later_, daily_, opening_}, "Total : 3+1 (Opn)"},
      {"new loans", day(2024, 3, 1), 0, 1, 0, 0, 0, {first_, later_, daily_}, "Total : 3"},
      {"opening loans", day(2024, 3, 1), 0, 2, 0, 0, 0, {opening_}, "Total : 1 (Opn)"},
      {"first loans, one before the period", day(2024, 4, 5), 1, 0, 0, 0, 0, {daily_}, "Total : 1"},
      {"later loans", day(2024, 4, 5), 2, 0, 0, 0, 0, {later_}, "Total : 1"},
      {"all loans of the period", day(2024, 4, 5), 0, 0, 0, 0, 0, {later_, daily_}, "Total : 2"},
      {"closed", day(2024, 3, 1), 0, 0, 1, 0, 0, {daily_}, "Total : 1"},
      {"live", day(2024, 3, 1), 0, 0, 2, 0, 0, {first_, later_, opening_}, "Total : 2+1 (Opn)"},
      {"daily", day(2024, 3, 1), 0, 0, 0, 1, 0, {daily_}, "Total : 1"},
      {"weekly on Tuesdays", day(2024, 3, 1), 0, 0, 0, 2, 3, {first_, later_, opening_}, "Total : 2+1 (Opn)"},
      {"weekly on Wednesdays", day(2024, 3, 1), 0, 0, 0, 2, 4, {}, "Total : 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    list.setFromDt(c.from);
    list.setToDt(day(2025, 3, 31));
    list.setLedType(c.ledType);
    list.setEntryType(c.entryType);
    list.setStatus(c.status);
    list.setLoanType(c.loanType);
    list.setGathDay(c.gathDay);
    list.Cmd(RegisterScreen::RefreshButton).click();
    EXPECT_EQ(listed(list), c.loans);
    EXPECT_EQ(list.countLabel()->text(), c.caption);
  }
  // Properties set on the open register show in their boxes.
  list.setLedType(2);
  list.setLoanType(4);
  EXPECT_EQ(list.box(frmLoanPayment_Dis::LedTypeBox)->text(), "Old");
  EXPECT_EQ(list.box(frmLoanPayment_Dis::LoanTypeBox)->text(), "Bi Weekly");
  EXPECT_EQ(list.fromBox()->text(), "01/03/2024");
}

TEST_F(LoanRegister, OpeningLoansAreGreyTotalsSitUnderTheGridAndOrdersSort) {
  frmLoanPayment_Dis& list = registerFromMenu();
  list.setFromDt(day(2024, 3, 1));
  list.setToDt(day(2025, 3, 31));
  list.Cmd(RegisterScreen::RefreshButton).click();
  vorn::Msf& grid = *list.grid();
  ASSERT_EQ(grid.Rows(), 5);
  EXPECT_EQ(grid.TextMatrix(1, 0).toInt(), opening_);  // by date: the opening loan comes first
  EXPECT_EQ(grid.TextMatrix(1, 5), "Opn");
  EXPECT_EQ(grid.printCell(1, 3).foreColor, QColor(128, 128, 128));
  EXPECT_EQ(grid.printCell(1, 4).foreColor, QColor(128, 128, 128));
  EXPECT_NE(grid.printCell(2, 3).foreColor, QColor(128, 128, 128));
  EXPECT_EQ(grid.TextMatrix(2, 16), "Weekly");
  EXPECT_EQ(grid.TextMatrix(2, 17), "Tuesday");
  EXPECT_EQ(grid.TextMatrix(2, 28), "False");
  EXPECT_EQ(grid.FooterText(18), "35000.00");
  EXPECT_EQ(grid.FooterText(19), "6500.00");
  EXPECT_EQ(grid.FooterText(20), "0.00");
  EXPECT_EQ(grid.LayoutName(), "frmLoanPayment_DisFalse");
  EXPECT_EQ(grid.Col(), 3);

  list.order(loanregister::NameOrder)->setChecked(true);
  list.Cmd(RegisterScreen::RefreshButton).click();
  QStringList names;
  for (int row = 1; row < grid.Rows(); ++row) names << grid.TextMatrix(row, 7);
  EXPECT_EQ(names, (QStringList{"Anand", "Anand", "Bala", "Chitra"}));
  EXPECT_EQ(grid.TextMatrix(1, 0).toInt(), first_);
}

TEST_F(LoanRegister, AnEmptySelectionShowsOneEmptyRow) {
  frmLoanPayment_Dis& list = registerFromMenu();
  list.setFromDt(day(2024, 5, 1));
  list.setToDt(day(2024, 5, 2));
  list.Cmd(RegisterScreen::RefreshButton).click();
  EXPECT_EQ(list.grid()->Rows(), 2);
  EXPECT_EQ(list.grid()->Row(), 1);
  EXPECT_EQ(list.countLabel()->text(), "Total : 0");
  for (int col : {18, 19, 20}) EXPECT_EQ(list.grid()->FooterText(col), "0.00");
  EXPECT_TRUE(list.IsLoaded());
}

TEST_F(LoanRegister, DeleteKeepsALoanWithReceiptsAndClampsTheRowAfterTheLast) {
  const int last = saveLoan({.partySno = addBorrower(QStringLiteral("P4"), QStringLiteral("Devi")),
                             .date = day(2024, 4, 10)});
  frmLoanPayment_Dis& list = registerFromMenu();
  ASSERT_EQ(list.grid()->Rows(), 4);
  ASSERT_EQ(list.grid()->TextMatrix(2, 0).toInt(), daily_);
  ASSERT_EQ(list.grid()->TextMatrix(3, 0).toInt(), last);

  list.grid()->setRow(2);
  prompts_->expect(PromptKind::Message, "Are You Sure..?", basekit::AnswerYes)
      .expect(PromptKind::Message, "Having Receipts..", basekit::AnswerOk);
  list.Cmd(RegisterScreen::DeleteButton).click();
  list.grid()->setRow(1);
  prompts_->expect(PromptKind::Message, "Are You Sure..?", basekit::AnswerNo);
  list.Cmd(RegisterScreen::DeleteButton).click();
  EXPECT_EQ(listed(list), (std::set<int>{later_, daily_, last}));

  list.grid()->setRow(3);
  prompts_->expect(PromptKind::Message, "Are You Sure..?", basekit::AnswerYes)
      .expect(PromptKind::Message, "Deleted Successfully..", basekit::AnswerOk);
  list.Cmd(RegisterScreen::DeleteButton).click();
  EXPECT_EQ(listed(list), (std::set<int>{later_, daily_}));
  EXPECT_EQ(list.grid()->Row(), 2);
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ColLoanPayment WHERE Loan_Sno = $1"), {db::Value::integer(last)}), 0);
}

TEST_F(LoanRegister, AGroupCompanyListsAndPrintsButNeitherOpensNorDeletes) {
  gCompany->setIsGroup(true);
  basekit::ScopedRecordingSink sink;
  frmLoanPayment_Dis& list = registerFromMenu();
  EXPECT_EQ(list.grid()->LayoutName(), "frmLoanPayment_DisTrue");
  list.grid()->setFocus();
  typeKeys(QStringLiteral("{Enter}{F4}"));
  list.Cmd(RegisterScreen::DeleteButton).click();  // no question may come
  for (QWidget* widget : QApplication::allWidgets())
    EXPECT_FALSE(widget->objectName() == QStringLiteral("frmLoanPayment_Cre") && widget->isVisible());
  list.Cmd(RegisterScreen::PrintButton).click();
  const std::vector<basekit::PrintDocument> printed = sink->previewed();
  ASSERT_EQ(printed.size(), 1u);
  ASSERT_FALSE(printed.front().pages.empty());
  QStringList texts;
  for (const basekit::PrintOp& op : printed.front().pages.front().ops)
    if (const auto* text = std::get_if<basekit::TextOp>(&op)) texts << text->text;
  EXPECT_TRUE(texts.contains("Masters Finance")) << texts.join('|').toStdString();
  EXPECT_TRUE(texts.contains("List of Loan Payment"));
  EXPECT_TRUE(texts.contains("Bala"));
}

TEST_F(LoanRegister, WithoutTheSubRightsPrintAndDeleteAreAbsentAndEnterStillOpensTheLoan) {
  gCurUser = std::make_shared<clsAppUser>();
  gUserSno = 5;
  frmLoanPayment_Dis& list = registerFromMenu();
  EXPECT_FALSE(list.Cmd(RegisterScreen::PrintButton).isVisibleTo(&list));
  EXPECT_FALSE(list.Cmd(RegisterScreen::DeleteButton).isVisibleTo(&list));
  list.grid()->setFocus();
  list.grid()->setRow(1);
  typeKeys(QStringLiteral("{F4}"));
  bool opened = false;
  for (QWidget* widget : QApplication::allWidgets())
    if (auto* entry = qobject_cast<frmLoanPayment_Cre*>(widget); entry && entry->isVisible())
      opened = entry->AlterSno() == later_;
  EXPECT_TRUE(opened);
}

TEST_F(LoanRegister, ToDateBeforeTheFromDateIsRefusedAndEqualDatesLoad) {
  frmLoanPayment_Dis& list = registerFromMenu();
  list.fromBox()->setFocus();
  typeKeys(QStringLiteral("{Home}{Shift+End}02/04/2024{Enter}{Home}{Shift+End}01/04/2024{Enter}"));
  EXPECT_EQ(QApplication::focusWidget(), list.toBox());
  EXPECT_EQ(list.toBox()->text(), "10/04/2024");
  EXPECT_EQ(list.ToDt(), day(2024, 4, 10));
  typeKeys(QStringLiteral("{Home}{Shift+End}02/04/2024{Enter}"));
  EXPECT_EQ(listed(list), (std::set<int>{first_}));
  EXPECT_EQ(QApplication::focusWidget(), list.grid());
}

TEST_F(LoanRegister, ALoanSavedElsewhereIsListedAtTheNextActivation) {
  frmLoanPayment_Dis& list = registerFromMenu();
  ASSERT_EQ(list.grid()->Rows(), 3);
  saveLoan({.partySno = addBorrower(QStringLiteral("P4"), QStringLiteral("Devi")), .date = day(2024, 4, 10)});
  gReloadLists = true;  // as the entry's save raises it
  ASSERT_NE(frmLoanPayment_Cre::open(0, 1), nullptr);
  testsupport::letLoopRun();
  showScreen(&list);
  testsupport::letLoopRun();
  EXPECT_EQ(list.grid()->Rows(), 4);
  EXPECT_FALSE(gReloadLists);
}

TEST_F(LoanRegister, EscClosesTheOptionPanelFirstThenTheRegisterWithoutAQuestion) {
  QPointer<frmLoanPayment_Dis> list = &registerFromMenu();
  list->button(frmLoanPayment_Dis::OptionButton).click();
  ASSERT_TRUE(list->optionPanel()->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), list->box(frmLoanPayment_Dis::EntryTypeBox));
  typeKeys(QStringLiteral("{Space}"));  // "Cre" after "All"
  EXPECT_EQ(list->EntryType(), 1);
  typeKeys(QStringLiteral("{Esc}"));
  EXPECT_FALSE(list->optionPanel()->isVisible());
  typeKeys(QStringLiteral("{Esc}"));
  flushClosedScreens();
  EXPECT_FALSE(list);
}

TEST_F(LoanRegister, EnterOnAnOrderOptionGoesOnToLoadAndBackspaceBackToParty) {
  frmLoanPayment_Dis& list = registerFromMenu();
  list.button(frmLoanPayment_Dis::OptionButton).click();
  ASSERT_TRUE(list.optionPanel()->isVisible());
  list.order(loanregister::DefaultOrder)->setFocus();
  typeKeys(QStringLiteral("{Backspace}"));
  EXPECT_EQ(QApplication::focusWidget(), list.box(frmLoanPayment_Dis::PartyBox));
  list.order(loanregister::DefaultOrder)->setFocus();
  typeKeys(QStringLiteral("{Enter}"));
  EXPECT_EQ(QApplication::focusWidget(), &list.button(frmLoanPayment_Dis::LoadButton));
  EXPECT_TRUE(list.optionPanel()->isVisible()) << "Enter moves on; it loads nothing by itself";
}

TEST_F(LoanRegister, AFailedListIsLoggedAndShowsTheEmptyRow) {
  frmLoanPayment_Dis& list = registerFromMenu();
  list.setLedType(7);  // no result set for an unknown ledger type
  prompts_->answerUnscriptedWith(basekit::AnswerOk);
  list.Cmd(RegisterScreen::RefreshButton).click();
  EXPECT_EQ(list.grid()->Rows(), 2);
  EXPECT_EQ(list.countLabel()->text(), "Total : 0");
  EXPECT_EQ(list.grid()->FooterText(18), "0.00");
  EXPECT_TRUE(list.IsLoaded());
}

}  // namespace

TEST_F(LoanRegister, EnterOnceTooOftenOpensOneLoanEntry) {
  frmLoanPayment_Dis& list = registerFromMenu();
  list.grid()->setFocus();
  list.grid()->setRow(1);
  const int loan = list.grid()->TextMatrix(1, 0).toInt();
  ASSERT_NE(loan, 0);
  typeKeys(QStringLiteral("{Enter}{Enter}"));  // the second reaches the opened entry
  int open = 0;
  for (QWidget* widget : QApplication::allWidgets())
    if (auto* entry = qobject_cast<frmLoanPayment_Cre*>(widget); entry && entry->isVisible()) {
      ++open;
      EXPECT_EQ(entry->AlterSno(), loan);
    }
  EXPECT_EQ(open, 1);
}

// Desk A's register lists the day's loans; desk B (a session of its own) alters one and deletes
// another. A's delete from either row is refused and deletes nothing; the register loads again
// with what is stored.
TEST_F(LoanRegister, ADeleteFromARowAnotherDeskChangedOrDeletedSinceIsRefused) {
  const int gone = saveLoan({.partySno = addBorrower(QStringLiteral("P4"), QStringLiteral("Devi")),
                             .date = day(2024, 4, 10)});
  const QString deskB = gCnnStr + QStringLiteral(" application_name=deskB");
  frmLoanPayment_Dis& list = registerFromMenu();
  ASSERT_EQ(listed(list), (std::set<int>{later_, daily_, gone}));
  const auto rowOf = [&](int loan) {
    for (int row = 1; row < list.grid()->Rows(); ++row)
      if (list.grid()->TextMatrix(row, 0).toInt() == loan) return row;
    return -1;
  };
  const auto deskBAlters = [&] {
    db::Connection other;
    other.open(deskB);
    other.execute(QStringLiteral("UPDATE ColLoanPayment SET Loan_Remarks = 'desk B' WHERE Loan_Sno = $1"),
                  {db::Value::integer(later_)});
  };
  const auto deskBDeletes = [&] {
    clsLoanLedger loan;
    ASSERT_TRUE(loan.Delete(deskB, gone)) << loan.SQLError().toStdString();
  };
  for (const auto& [loan, deskBActs, answer] :
       {std::tuple{later_, std::function<void()>(deskBAlters), db::changedAtAnotherDeskText()},
        std::tuple{gone, std::function<void()>(deskBDeletes), QStringLiteral("No Loan Found..")}}) {
    SCOPED_TRACE(loan == later_ ? "altered at desk B" : "deleted at desk B");
    list.grid()->setFocus();
    list.grid()->setRow(rowOf(loan));
    deskBActs();
    prompts_->expect(PromptKind::Message, "Are You Sure..?", basekit::AnswerYes)
        .expect(PromptKind::Message, answer, basekit::AnswerOk);
    typeKeys(QStringLiteral("{Alt+D}"));
    EXPECT_TRUE(prompts_->pending().isEmpty());
  }
  EXPECT_EQ(listed(list), (std::set<int>{later_, daily_}));
  EXPECT_EQ(database_.value(QStringLiteral("SELECT Loan_Remarks FROM ColLoanPayment WHERE Loan_Sno = $1"),
                  {db::Value::integer(later_)}),
            "desk B");
}
