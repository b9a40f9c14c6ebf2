// The last entry date and the reports that open on it: an entry dated before the last one leaves
// the date where it was, and every statement opened on its default dates runs to the latest
// voucher stored, by this desk or by another.
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>
#include "EditGrid.h"
#include "Msf.h"
#include "Txt.h"
#include "account_report_frame.h"
#include "clsGenCompany.h"
#include "command_dispatcher.h"
#include "frmAccVoucher_Cre.h"
#include "globals.h"
#include "key_driver.h"
#include "screen_host.h"
#include "voucher_fixture.h"

using core::Money;
using testsupport::PromptKind;
using testsupport::typeKeys;
using vouchertest::Cash;
using vouchertest::day;
using vouchertest::Line;

namespace {

class LastEntryDate : public vouchertest::VoucherFixture {
protected:
  void TearDown() override {
    for (QWidget* widget : QApplication::allWidgets())
      if (qobject_cast<accountreports::AccountReportFrame*>(widget)) closeScreen(widget);
    flushClosedScreens();
    VoucherFixture::TearDown();
  }
  // A receipt of commission into cash typed on the entry screen from its date box, and saved.
  void typeReceipt(frmAccVoucher_Cre& entry, const QString& date, const QString& amount) {
    prompts_->expect(PromptKind::Message, QString(), basekit::AnswerYes);
    entry.grid()->setFocus();
    typeKeys(QStringLiteral("{F6}"));  // a receipt, whatever type the last voucher had
    entry.box(frmAccVoucher_Cre::DateBox)->setFocus();
    typeKeys(QStringLiteral("{Home}{Shift+End}") + date + QStringLiteral("{Enter}"));
    typeKeys(QStringLiteral("Commission{Enter}"));
    typeKeys(amount + QStringLiteral("{Enter}{Enter}Cash{Enter}{Enter}"));
    // In the narration, Enter saves.
    ASSERT_TRUE(entry.narration()->hasFocus());
    typeKeys(QStringLiteral("{Enter}"));
  }
  // The report a menu command opened: its From and To boxes and every text of its grid.
  struct Opened {
    QString from;
    QString to;
    QStringList cells;
  };
  static Opened open(const QString& command) {
    std::vector<accountreports::AccountReportFrame*> before = shownReports();
    commandRows().at(command)();
    QCoreApplication::processEvents();
    for (accountreports::AccountReportFrame* report : shownReports()) {
      if (std::find(before.begin(), before.end(), report) != before.end()) continue;
      Opened opened{report->Txt(0).text(), report->Txt(1).text(), {}};
      const vorn::Msf& grid = report->Msf();
      for (int row = 0; row < grid.Rows(); ++row)
        for (int col = 0; col < grid.Cols(); ++col) opened.cells << grid.TextMatrix(row, col).remove(u',');
      // Closed again: the next command opens a window of its own, not this shared one.
      closeScreen(report);
      flushClosedScreens();
      return opened;
    }
    ADD_FAILURE() << command.toStdString() << " opened no report";
    return {};
  }
  static std::vector<accountreports::AccountReportFrame*> shownReports() {
    std::vector<accountreports::AccountReportFrame*> reports;
    for (QWidget* widget : QApplication::allWidgets())
      if (auto* report = qobject_cast<accountreports::AccountReportFrame*>(widget); report && report->isVisible())
        reports.push_back(report);
    return reports;
  }
};

// The reports that open on the year up to the last entry date, and the figure each shows for
// the commission received when both vouchers are in it.
struct YearReport {
  const char* command;
  const char* whole;  // the figure holding both vouchers (digit groups left out); the later one alone would leave 300.00
};
const YearReport YearReports[] = {
    {"mRep_Trailbalance", "1000.00"},
    {"mRep_ProfitLoss", "1000.00"},
    {"mRep_Balancesheet", "1000.00"},
    {"mRep_Accbook_Cashbook", "1000.00"},
};

}  // namespace

TEST_F(LastEntryDate, AVoucherDatedBeforeTheLastOneLeavesTheDateAndEveryStatementRunsToTheLastVoucher) {
  frmAccVoucher_Cre& entry = openEntry();
  typeReceipt(entry, QStringLiteral("31/03/2025"), QStringLiteral("700"));
  ASSERT_EQ(count(QStringLiteral("SELECT count(*) FROM AccVoucher_Master")), 1) << prompts_->unexpected().join('\n').toStdString();
  EXPECT_EQ(gCompany->lEntry(), day(2025, 3, 31));
  typeReceipt(entry, QStringLiteral("20/03/2025"), QStringLiteral("300"));
  ASSERT_EQ(count(QStringLiteral("SELECT count(*) FROM AccVoucher_Master")), 2) << prompts_->unexpected().join('\n').toStdString();
  EXPECT_EQ(gCompany->lEntry(), day(2025, 3, 31)) << "the earlier voucher does not move the date back";
  EXPECT_EQ(gCompany->lDo(), day(2025, 3, 31));
  closeScreen(&entry);
  flushClosedScreens();

  for (const YearReport& report : YearReports) {
    const Opened opened = open(QString::fromLatin1(report.command));
    EXPECT_EQ(opened.from, QStringLiteral("01/04/2024")) << report.command;
    EXPECT_EQ(opened.to, QStringLiteral("31/03/2025")) << report.command;
    EXPECT_TRUE(opened.cells.contains(QString::fromLatin1(report.whole))) << report.command << ": " << opened.cells.join('|').toStdString();
    EXPECT_FALSE(opened.cells.contains(QStringLiteral("300.00"))) << report.command;
  }
  // The day book opens on the last day, the later voucher's.
  const Opened dayBook = open(QStringLiteral("mRep_Daybook"));
  EXPECT_EQ(dayBook.from, QStringLiteral("31/03/2025"));
  EXPECT_EQ(dayBook.to, QStringLiteral("31/03/2025"));
  EXPECT_TRUE(dayBook.cells.contains(QStringLiteral("700.00"))) << dayBook.cells.join('|').toStdString();
  EXPECT_TRUE(prompts_->unexpected().isEmpty()) << prompts_->unexpected().join('\n').toStdString();
}

// A voucher another desk stored after this desk opened the company is in every statement opened
// on its defaults; a cancelled one moves nothing.
TEST_F(LastEntryDate, AVoucherAnotherDeskStoredMeanwhileIsInTheStatementsOpenedOnTheirDefaults) {
  ASSERT_EQ(gCompany->lEntry(), day(2024, 5, 10));
  post(1, {Line{income_, Money::fromUnits(1000), {}}, Line{Cash, {}, Money::fromUnits(1000)}}, day(2025, 2, 14));
  const int cancelled = post(1, {Line{income_, Money::fromUnits(50), {}}, Line{Cash, {}, Money::fromUnits(50)}}, day(2025, 3, 30));
  database_.exec(QStringLiteral("UPDATE AccVoucher_Master SET Vch_Cancel = true WHERE Mas_Sno = %1").arg(cancelled));
  for (const YearReport& report : YearReports) {
    const Opened opened = open(QString::fromLatin1(report.command));
    EXPECT_EQ(opened.to, QStringLiteral("14/02/2025")) << report.command;
    EXPECT_TRUE(opened.cells.contains(QString::fromLatin1(report.whole))) << report.command << ": " << opened.cells.join('|').toStdString();
  }
  EXPECT_EQ(gCompany->lEntry(), day(2025, 2, 14));
}
