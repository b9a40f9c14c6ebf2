// Every report, statement and register opened while its company's server cannot be reached:
// the failure is said once, and nothing on the screen reads as data (no count, total or
// balance in a label, the grid's footer or its rows).
#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include "CmdButton.h"
#include "GridBase.h"
#include "ScriptedPrompts.h"
#include "globals.h"
#include "load_progress.h"
#include "report_list_screen.h"
#include "screen_catalogue.h"
#include "screen_fixture.h"

namespace {

// The collection list and the pending dues are read when the user asks, with Refresh.
void refresh(QWidget& screen) {
  dynamic_cast<loanreports::ReportListScreen&>(screen).button(loanreports::ReportListScreen::RefreshButton)->click();
  QApplication::processEvents();
}

// The screens that show what they read as a list with counts or totals, and what reads it
// once the screen is open (nothing: it reads as it opens).
const struct {
  const char* name;
  void (*read)(QWidget&);
} Reports[] = {
    {"frmAccDayBook", nullptr},        {"frmLedgerVoucher", nullptr},      {"frmLedgerDaily", nullptr},
    {"frmLedgerMonthly", nullptr},     {"frmOutStandingLedger", nullptr},  {"frmOutStandingGroup", nullptr},
    {"frmProfitLoss", nullptr},        {"frmBalanceSheet", nullptr},       {"frmTrialBalance", nullptr},
    {"frmLoanSummary", nullptr},       {"frmLoanPartyHistory", nullptr},   {"frmLoanBusinessStatus", nullptr},
    {"frmLoanAnalysis", nullptr},      {"frmLoanClosedList", nullptr},     {"frmPartyAnalysis", nullptr},
    {"frmLoanCollectionList", refresh}, {"frmLoanPendingReport", refresh}, {"frmAccVoucher_Dis", nullptr},
    {"frmLoanReceipt_Dis", nullptr},   {"frmLoanPayment_Dis", nullptr},    {"frmAccBankRecReport", nullptr},
    {"frmAccBankRecEntry", nullptr},
};

const QString Unreachable = QStringLiteral("The Server cannot be reached..");

const CatalogueScreen& catalogued(const QString& name) {
  for (const CatalogueScreen& row : screenCatalogue())
    if (row.name == name) return row;
  throw std::logic_error("not in the catalogue");
}

// A figure as the reports write them: a count after a caption, an amount, a balance.
bool holdsFigure(const QString& text) {
  static const QRegularExpression figure(QStringLiteral("\\d+\\.\\d\\d|(Total|Records|Vouchers|Count)[^\\d]*\\d"));
  return figure.match(text).hasMatch();
}

void expectNothingReadsAsData(QWidget& screen) {
  for (QLabel* label : screen.findChildren<QLabel*>()) {
    if (!label->isVisibleTo(&screen)) continue;
    EXPECT_FALSE(holdsFigure(label->text())) << "label " << label->objectName().toStdString() << ": "
                                             << label->text().toStdString();
  }
  for (vorn::GridBase* grid : screen.findChildren<vorn::GridBase*>()) {
    if (!grid->isVisibleTo(&screen)) continue;
    for (int col = 0; col < grid->Cols(); ++col)
      EXPECT_TRUE(grid->FooterText(col).isEmpty()) << "footer " << col << ": " << grid->FooterText(col).toStdString();
    for (int row = grid->fixedRows(); row < grid->Rows(); ++row)
      for (int col = 0; col < grid->Cols(); ++col)
        EXPECT_FALSE(holdsFigure(grid->TextMatrix(row, col)))
            << "cell " << row << "," << col << ": " << grid->TextMatrix(row, col).toStdString();
  }
}

// The screen's own Refresh button, if it has one.
vorn::CmdButton* refreshButton(QWidget& screen) {
  for (vorn::CmdButton* button : screen.findChildren<vorn::CmdButton*>())
    if (button->text() == QStringLiteral("&Refresh") && button->isVisibleTo(&screen)) return button;
  return nullptr;
}

int saidUnreachable(const testsupport::ScriptedPrompts& prompts) {
  const auto& shown = prompts.shown();
  return static_cast<int>(std::count_if(shown.begin(), shown.end(), [](const testsupport::ShownPrompt& prompt) {
    return prompt.text.contains(Unreachable);
  }));
}

using ReportReadFailure = ScreenFixtureTest;

TEST_F(ReportReadFailure, EveryReportSaysTheServerCannotBeReachedOnceAndShowsNoFigure) {
  const QString reachable = gCnnStr;
  for (const auto& report : Reports) {
    SCOPED_TRACE(report.name);
    prompts_->reset();
    prompts_->answerUnscriptedWith(basekit::AnswerOk);
    // The company's server as a desk sees it when the server is stopped: nothing answers.
    gCnnStr = reachable + QStringLiteral(" host=/nonexistent");
    bool looked = false;
    catalogued(QString::fromLatin1(report.name)).open([&](QWidget& screen) {
      looked = true;
      if (report.read) report.read(screen);
      expectNothingReadsAsData(screen);
      EXPECT_EQ(saidUnreachable(*prompts_), 1);
      for (const testsupport::ShownPrompt& prompt : prompts_->shown())
        EXPECT_TRUE(prompt.text.contains(Unreachable)) << "also said: " << prompt.text.toStdString();
    });
    gCnnStr = reachable;
    EXPECT_TRUE(looked) << "the screen did not open";
  }
}

TEST_F(ReportReadFailure, ARefreshThatCannotReachTheServerTakesAwayTheFiguresShownBefore) {
  const QString reachable = gCnnStr;
  for (const auto& report : Reports) {
    SCOPED_TRACE(report.name);
    prompts_->reset();
    prompts_->answerUnscriptedWith(basekit::AnswerOk);
    catalogued(QString::fromLatin1(report.name)).open([&](QWidget& screen) {
      if (report.read) report.read(screen);
      vorn::CmdButton* refresh = refreshButton(screen);
      if (!refresh) return;  // read once, as it opens: the test above covers it
      prompts_->reset();
      prompts_->answerUnscriptedWith(basekit::AnswerOk);
      gCnnStr = reachable + QStringLiteral(" host=/nonexistent");
      refresh->click();
      QApplication::processEvents();
      gCnnStr = reachable;
      expectNothingReadsAsData(screen);
      EXPECT_EQ(saidUnreachable(*prompts_), 1);
    });
    gCnnStr = reachable;
  }
}

}  // namespace
