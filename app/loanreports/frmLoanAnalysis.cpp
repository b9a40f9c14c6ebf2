/*
 * Shows loans closed and issued month by month, and opens the loans behind a figure on Enter.
 * formLoad sets the headings, then LoadData reads the period's records, has analysisRows turn them
 * into row texts and totals, and fills the grid and footers. Each month's first and last day
 * travel in two hidden columns, which onGridKeyDown reads back to set the period of the list it
 * opens. Refresh runs LoadData alone, so the headings stay as they are.
 */
#include "frmLoanAnalysis.h"
#include <exception>
#include "Msf.h"
#include "clsBranch.h"
#include "clsColReport.h"
#include "clsGenCompany.h"
#include "clsGridPrint.h"
#include "clsUtility.h"
#include "frmLoanClosedList.h"
#include "frmLoanPayment_Dis.h"
#include "globals.h"
#include "key_codes.h"
#include "loan_analysis_rows.h"
#include "report_branch.h"
#include "screen_host.h"
#include "load_progress.h"
#include "report_connection.h"

using namespace enquiry;

namespace {
// Rows 0 to 2 are headings and row 3 stays blank, so the first month added lands on row 4.
constexpr int FirstMonthRow = 4;
constexpr int GridRows = 18;
constexpr quint32 DarkGrey = 0x404040;
}  // namespace

frmLoanAnalysis::frmLoanAnalysis(QWidget* parent)
    : EnquiryScreen(QStringLiteral("frmLoanAnalysis"), QStringLiteral("   Loan Analysis Report"),
                    {QStringLiteral("&Refresh"), QStringLiteral("&Print")}, parent) {
  connect(msf_, &vorn::Msf::MsfKeyDown, this, [this](int& keyCode, int) { onGridKeyDown(keyCode); });
  wireActions();
}

// Zero stands for no date set, and the company's year then gives the limit; ToDt does the same.
core::DayNumber frmLoanAnalysis::FromDt() const { return fromDt_ != 0 ? fromDt_ : gCompany->YearFrom(); }

core::DayNumber frmLoanAnalysis::ToDt() const { return toDt_ != 0 ? toDt_ : gCompany->YearTo(); }

void frmLoanAnalysis::takeNewPeriod() {
  // Clearing both dates drops any period set earlier, so the reload covers the company's current
  // year.
  fromDt_ = toDt_ = 0;
  formLoad();
}

void frmLoanAnalysis::formLoad() {
  // Row 3, the blank one, marks that no month has been picked yet; LoadData replaces it with the
  // first month holding data.
  rememberedRow_ = 3;
  SetGridHeader();
  LoadData();
}

void frmLoanAnalysis::activated() {
  focusGrid();
  gReloadLists = false;
}

void frmLoanAnalysis::SetGridHeader() {
  msf_->setRows(3);
  msf_->setCols(7);
  msf_->setfixedRows(3);
  msf_->Clear();
  // Width 0 hides the day columns, but their texts stay readable for onGridKeyDown.
  msf_->SetColumn(FirstDayCol, QString(), 0);
  msf_->SetColumn(LastDayCol, QString(), 0);
  msf_->SetColumn(MonthCol, QStringLiteral("Month"), 4700, 1, 0, 1);
  msf_->SetColumn(ClosedCol, QStringLiteral("Closed"), 1300, 0, 0, 0);
  msf_->SetColumn(NewCol, QStringLiteral("New Party"), 1200, 0, 0, 0);
  msf_->SetColumn(OldCol, QStringLiteral("Old Party"), 1200, 0, 0, 0);
  msf_->SetColumn(TotalCol, QStringLiteral("Total"), 1200, 0, 0, 0);
  for (int col = ClosedCol; col <= TotalCol; ++col) msf_->setColumnFitsText(col, true);  // counts
  // The visible heading is rows 1 and 2; row 0 is folded away.
  msf_->setRowHeight(0, 0);
  msf_->setMergeCells(2);
  // Equal neighbouring texts in row 1 merge, so "Loan Issued" stands once over its three columns.
  msf_->setMergeRow(1, true);
  const QString issued = QStringLiteral("Loan Issued");
  msf_->setTextMatrix(1, MonthCol, QStringLiteral("Month"));
  msf_->setTextMatrix(1, ClosedCol, QStringLiteral("Closed"));
  msf_->setTextMatrix(2, ClosedCol, QStringLiteral("Loan"));
  for (int col : {NewCol, OldCol, TotalCol}) msf_->setTextMatrix(1, col, issued);
  msf_->setTextMatrix(2, NewCol, QStringLiteral("New Party"));
  msf_->setTextMatrix(2, OldCol, QStringLiteral("Old Party"));
  msf_->setTextMatrix(2, TotalCol, QStringLiteral("Total"));
}

void frmLoanAnalysis::LoadData() {
  vorn::LoadProgress progress(*this, msf_);
  beginLoad();
  // Old months and footers go before the read, so a failed one cannot leave the previous figures
  // on show.
  msf_->setRows(3);
  for (int col = ClosedCol; col <= TotalCol; ++col) msf_->setFooterText(col, QString());
  const int branch = reportBranchSno();
  clsColReport report;
  std::unique_ptr<db::Recordset> months = report.GetLoanAnalysisRs(reportCnnStr(), FromDt(), ToDt(), branch);
  if (!months) {
    // Said once; a list that could not be read is not a period without records.
    reportFailure(report.SQLError());
    endLoad();
    return;
  }
  try {
    const AnalysisRows rows = analysisRows(months.get(), FromDt(), ToDt());
    // With firstWithData at 2, for example, the cursor goes to row 6. A row other than 3 is kept,
    // so a Refresh does not jump back to the first month.
    if (rememberedRow_ == 3 && rows.firstWithData >= 0) rememberedRow_ = FirstMonthRow + rows.firstWithData;
    msf_->setRows(FirstMonthRow);
    for (const QString& text : rows.rows) {
      msf_->AddItem(text);
      const int row = msf_->Rows() - 1;
      for (int col : {NewCol, OldCol}) msf_->SetCellStyle(row, col, 0, false, false, false, DarkGrey);
    }
    msf_->setFooterText(ClosedCol, QString::number(rows.closed));
    msf_->setFooterText(NewCol, QString::number(rows.toNew));
    msf_->setFooterText(OldCol, QString::number(rows.toOld));
    msf_->setFooterText(TotalCol, QString::number(rows.issued));
  } catch (const std::exception& error) {
    reportFailure(QString::fromUtf8(error.what()));
  }
  // Pads a short list to 18 rows; the added rows have no first day, so Enter on them does nothing.
  if (msf_->Rows() < GridRows) msf_->setRows(GridRows);
  endLoad();
  placeOnRememberedRow(MonthCol);
}

void frmLoanAnalysis::onGridKeyDown(int keyCode) {
  // A group company gets no list from here.
  if (gCompany->IsGroup() || keyCode != vorn::KeyCode::Enter) return;
  const int row = msf_->Row();
  if (row < FirstMonthRow || msf_->TextMatrix(row, FirstDayCol).isEmpty()) return;
  const core::DayNumber start = msf_->TextMatrix(row, FirstDayCol).toInt();
  const core::DayNumber end = msf_->TextMatrix(row, LastDayCol).toInt();
  const int col = msf_->Col();
  if (col == ClosedCol) {
    if (frmLoanClosedList* open = openSharedScreen<frmLoanClosedList>(); open && open->loaded()) {
      // An open list shows the month asked for at once, not the one it was showing.
      open->showPeriod(start, end);
      showScreen(open);
      return;
    }
    auto& closed = sharedScreen<frmLoanClosedList>();
    // The dates go in before showScreen, so the list's first load already uses this month.
    closed.setFromDt(start);
    closed.setToDt(end);
    showScreen(&closed);
  } else if (col == NewCol || col == OldCol || col == TotalCol) {
    auto& loans = sharedScreen<frmLoanPayment_Dis>();
    loans.setFromDt(start);
    loans.setToDt(end);
    // The column chooses the parties: 1 for new, 2 for old, 0 for the total of both.
    loans.setLedType(col == NewCol ? 1 : col == OldCol ? 2 : 0);
    showScreen(&loans);
  }
}

void frmLoanAnalysis::buttonClicked(int index) {
  if (index == RefreshButton) {
    LoadData();
    focusGrid();
  } else if (index == PrintButton) {
    printAnalysis();
  }
}

// Closes at once, without the question the base class asks.
void frmLoanAnalysis::escapePressed() { closeScreen(this); }

void frmLoanAnalysis::printAnalysis() {
  clsGridPrint print;
  // `line` is raised just before each further heading, and empty address lines take no number, so
  // no gap is left. With two address lines the name is on 2, the addresses on 3 and 4, the blank
  // on 5 and "Monthly Summary" on 6.
  int line = 2;
  print.AddHeading(0, gCompany->PrintName(), line, 2);
  for (const QString& address : {gCompany->Add1(), gCompany->Add2(), gCompany->Add3(), gCompany->Add4(), gCompany->Add5()})
    if (!address.isEmpty()) print.AddHeading(0, address, ++line, 2);
  print.AddHeading(0, QStringLiteral(" "), ++line, 2);
  print.AddHeading(0, QStringLiteral("Monthly Summary"), ++line, 2);
  print.AddHeading(1, gCompany->PrintName(), 1, 2);
  print.AddHeading(1, QStringLiteral("Loan Analysis Monthly"), 3, 2);
  print.AddHeading(1, clsUtility::DateToText(FromDt()) + QStringLiteral(" To ") + clsUtility::DateToText(ToDt()), 3, 1);
  print.PrintGrid(*msf_, QStringLiteral("Vorn Printing"), false);
}
