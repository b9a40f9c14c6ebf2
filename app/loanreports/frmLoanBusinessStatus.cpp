/*
 * Shows the business status of one loan type over a period as styled lines in a grid. Opening the
 * form or taking a new working period sets both dates from the company's day and loads. A load
 * reads a recordset through clsColReport, has businessStatement turn it into lines and styles each
 * by its look. A line's code travels in a zero-width last column, where Enter finds it to build
 * the row filter for the collection list. Load and drill share the same period and loan type
 * fields.
 */
#include "frmLoanBusinessStatus.h"
#include <QLabel>
#include <exception>
#include "Msf.h"
#include "report_branch.h"
#include "Txt.h"
#include "business_statement.h"
#include "clsBranch.h"
#include "clsColReport.h"
#include "clsGenCompany.h"
#include "clsGridPrint.h"
#include "clsUtility.h"
#include "globals.h"
#include "key_codes.h"
#include "later_screens.h"
#include "screen_host.h"
#include "load_progress.h"
#include "working_period.h"
#include "report_connection.h"

using namespace enquiry;

namespace {
// Colours run blue, green, red from the high byte down, as the italic cases in LoadData show
// (0xFF0000 is blue), so this is a dark red and HeadingBack a pale yellow.
constexpr quint32 HeadingFore = 0x0000C0;
constexpr quint32 HeadingBack = 0xC0FFFF;

// One opener serves every instance of the form.
frmLoanBusinessStatus::CollectionListOpener& opener() {
  static frmLoanBusinessStatus::CollectionListOpener open = ShowCollectionList;
  return open;
}
}  // namespace

void frmLoanBusinessStatus::setCollectionListOpener(CollectionListOpener open) {
  // An empty opener brings back ShowCollectionList; stored as it is, it would throw
  // std::bad_function_call at the next drill.
  opener() = open ? std::move(open) : CollectionListOpener(ShowCollectionList);
}

frmLoanBusinessStatus::frmLoanBusinessStatus(QWidget* parent)
    : EnquiryScreen(QStringLiteral("frmLoanBusinessStatus"), QStringLiteral("    Loan Business Status"),
                    {QStringLiteral("&Refresh"), QStringLiteral("&Print")}, parent) {
  fromBox_ = addDateBox(QStringLiteral("&From"), 0);
  toBox_ = addDateBox(QStringLiteral("&To"), 1);
  connect(toBox_, &vorn::Txt::EntryDone, this,
          [this](int, bool& valid) { takePeriod(*fromBox_, *toBox_, fromDt_, toDt_, valid, [this] { LoadData(); }); });
  connect(msf_, &vorn::Msf::MsfKeyDown, this, [this](int& keyCode, int) { onGridKeyDown(keyCode); });
  wireActions();
}

void frmLoanBusinessStatus::takeNewPeriod() {
  formLoad();
}

void frmLoanBusinessStatus::formLoad() {
  for (vorn::Txt* box : {fromBox_, toBox_}) boundByWorkingPeriod(*box);
  // Both dates are worked out anew from the company's day, so dates set earlier through the
  // setters do not outlast this call.
  const core::DayNumber day = gCompany->lDo();
  fromDt_ = clsUtility::PeriodStart(day);
  toDt_ = clsUtility::PeriodEnd(day);
  fromBox_->setText(clsUtility::DateToText(fromDt_));
  toBox_->setText(clsUtility::DateToText(toDt_));
  rememberedRow_ = 1;
  LoadData();
}

void frmLoanBusinessStatus::LoadData() {
  vorn::LoadProgress progress(*this, msf_);
  beginLoad();
  if (const QString caption = businessStatusTitle(loanType_); !caption.isEmpty()) title()->setText(caption);
  msf_->setRows(1);
  msf_->setCols(6);
  msf_->SetColumn(0, QString(), 0);
  msf_->SetColumn(1, QStringLiteral("Particulars"), 5000);
  msf_->setColumnFitsText(1, true);  // "Loan Paid (amount+interest)"
  msf_->SetColumn(2, QStringLiteral("Total"), 1000, 7, 7, 7);
  msf_->SetColumn(3, QStringLiteral("Credit"), 1750, 7, 7, 7);
  msf_->SetColumn(4, QStringLiteral("Debit"), 1750, 7, 7, 7);
  // Holds the line's code at zero width; onGridKeyDown reads it back from column 5, so the two
  // must agree on the number.
  msf_->SetColumn(5, QString(), 0);
  try {
    clsColReport report;
    std::unique_ptr<db::Recordset> first =
        report.GetBusinessStatusRs(reportCnnStr(), fromDt_, toDt_, loanType_, static_cast<std::int16_t>(status_),
                                   reportBranchSno());
    // A failed read does not end the load: the null recordset goes on to businessStatement, and
    // the lines it gives for no data still fill the grid.
    if (!first) reportFailure(report.SQLError());
    std::vector<StatementLine> lines;
    try {
      lines = businessStatement(first.get());
    } catch (const std::exception& error) {
      reportFailure(QString::fromUtf8(error.what()));
      // When reading breaks off midway the lines are made afresh without data, so half-read
      // amounts are not shown.
      lines = businessStatement(nullptr);
    }
    for (const StatementLine& line : lines) {
      msf_->AddItem(line.rowText());
      const int row = msf_->Rows() - 1;
      switch (line.look) {
        case LineLook::Heading:
          msf_->SetCellStyle(row, 1, 0, true, false, false, HeadingFore, HeadingBack, true);
          break;
        case LineLook::Total:
          for (int col = 1; col <= 4; ++col) msf_->SetCellStyle(row, col, 0, true);
          break;
        case LineLook::Closing:
          // Column 2 is passed over here, unlike in a Total line.
          for (int col : {1, 3, 4}) msf_->SetCellStyle(row, col, 0, true);
          break;
        case LineLook::ItalicBlue:
        case LineLook::ItalicRed:
          for (int col = 1; col <= 3; ++col)
            msf_->SetCellStyle(row, col, 0, false, true, false, line.look == LineLook::ItalicBlue ? 0xFF0000 : 0x0000FF);
          break;
        case LineLook::Plain:
          break;
      }
    }
  } catch (const std::exception& error) {
    reportFailure(QString::fromUtf8(error.what()));
  }
  placeOnRememberedRow(2);
  endLoad();
}

void frmLoanBusinessStatus::onGridKeyDown(int keyCode) {
  if (keyCode != vorn::KeyCode::Enter || gCompany->IsGroup()) return;
  // toInt gives 0 for empty or non-numeric text, so a line without a code opens nothing.
  const int code = msf_->TextMatrix(msf_->Row(), 5).toInt();
  if (code == 0) return;
  opener()(fromDt_, toDt_, loanType_, drillFilter(code, fromDt_, toDt_));
}

void frmLoanBusinessStatus::buttonClicked(int index) {
  if (index == RefreshButton) {
    LoadData();
    focusGrid();
  } else if (index == PrintButton) {
    printStatus();
  }
}

void frmLoanBusinessStatus::escapePressed() { closeScreen(this); }

void frmLoanBusinessStatus::printStatus() {
  clsGridPrint print;
  print.AddHeading(0, gCompany->PrintName(), 1, 2);
  print.AddHeading(1, gCompany->PrintName(), 1, 2);
  print.AddHeading(0, QStringLiteral("Loan Business Status"), 3, 0);
  print.AddHeading(1, QStringLiteral("List Business Status"), 3, 0);
  print.PrintGrid(*msf_, QStringLiteral("Vorn Printing"), false);
}
