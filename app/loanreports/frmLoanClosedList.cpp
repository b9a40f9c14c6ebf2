/*
 * Lists the loans closed within a period and counts them. The period lives in fromDt_ and toDt_:
 * callers set it, or showPeriod replaces it, and SetDefaults copies it to the date boxes before
 * LoadData reads with it. closedLoanRows turns the recordset into grid rows whose first two
 * columns, of zero width, carry the loan and party numbers. The key handler takes those numbers to
 * open the loan summary, the payment entry or the party history, and remembers the row so that the
 * cursor can return to it.
 */
#include "frmLoanClosedList.h"
#include <QHBoxLayout>
#include <QLabel>
#include <exception>
#include "Msf.h"
#include "report_branch.h"
#include "Txt.h"
#include "clsBranch.h"
#include "clsColReport.h"
#include "clsGenCompany.h"
#include "clsGridPrint.h"
#include "clsUtility.h"
#include "closed_loan_rows.h"
#include "color_value.h"
#include "enquiry_windows.h"
#include "enquiry_words.h"
#include "globals.h"
#include "key_codes.h"
#include "later_screens.h"
#include "schema/clsGenSetup.h"
#include "screen_host.h"
#include "load_progress.h"
#include "working_period.h"
#include "report_connection.h"

using namespace enquiry;

namespace {
// The count label before a load has counted.
const QString NoCount = QStringLiteral("Total");
constexpr int F4 = 115;
constexpr int F7 = 118;
constexpr int F8 = 119;
// Must stay the index of "Print Name" in Columns, since LoadData sets the regional font on this
// column.
constexpr int PrintNameCol = 6;

struct Column {
  const char* heading;
  int width;
  int align;  // 0: the grid's own
  bool figures = false;  // shown whole
};
// The position in the table is the grid column. Columns 0 and 1 have no heading or width because
// they only carry the numbers onGridKeyDown reads.
const Column Columns[10] = {{"", 0, 0},           {"", 0, 0},         {"Rcpt Date", 1200, 0, true}, {"Serial", 1000, 0, true},
                            {"Party ID", 1200, 1}, {"Party Name", 3200, 1}, {"Print Name", 0, 1}, {"Type", 900, 1},
                            {"Area Name", 2000, 1}, {"", 0, 0}};
}  // namespace

frmLoanClosedList::frmLoanClosedList(QWidget* parent)
    : EnquiryScreen(QStringLiteral("frmLoanClosedList"), QStringLiteral("    Loan Closed List"),
                    {QStringLiteral("&Refresh"), QStringLiteral("&Print")}, parent) {
  fromBox_ = addDateBox(QStringLiteral("&From"), 0);
  toBox_ = addDateBox(QStringLiteral("&To"), 1);
  lbCount_ = addCountLabel(NoCount);
  // Only the To box is connected here, and takePeriod gets both boxes, so the two dates are taken
  // together.
  connect(toBox_, &vorn::Txt::EntryDone, this,
          [this](int, bool& valid) { takePeriod(*fromBox_, *toBox_, fromDt_, toDt_, valid, [this] { LoadData(); }); });
  connect(msf_, &vorn::Msf::MsfKeyDown, this, [this](int& keyCode, int) { onGridKeyDown(keyCode); });
  wireActions();
}

void frmLoanClosedList::takeNewPeriod() {
  showPeriod(gCompany->YearFrom(), gCompany->YearTo());
}

void frmLoanClosedList::formLoad() {
  // Keeps the period already in the fields; unlike takeNewPeriod, nothing here works one out.
  SetDefaults();
  rememberedRow_ = 1;
  LoadData();
}

void frmLoanClosedList::activated() {
  // Coming back to a loaded list keeps its rows and cursor unless gReloadLists asks for a fresh
  // read.
  if (loaded() && !gReloadLists) return;
  LoadData();
  focusGrid();
}

void frmLoanClosedList::SetDefaults() {
  for (vorn::Txt* box : {fromBox_, toBox_}) boundByWorkingPeriod(*box);
  fromBox_->setText(clsUtility::DateToText(fromDt_));
  toBox_->setText(clsUtility::DateToText(toDt_));
}

void frmLoanClosedList::showPeriod(core::DayNumber fromDt, core::DayNumber toDt) {
  fromDt_ = fromDt;
  toDt_ = toDt;
  // The fields must be set first, as SetDefaults writes the boxes from them.
  SetDefaults();
  LoadData();
}

void frmLoanClosedList::LoadData() {
  vorn::LoadProgress progress(*this, msf_);
  lbCount_->setText(NoCount);  // the last load's count goes with its rows
  beginLoad();
  clsColReport report;
  std::unique_ptr<db::Recordset> loans = report.GetClosedLoanList(reportCnnStr(), fromDt_, toDt_, reportBranchSno());
  msf_->setRows(1);
  msf_->setCols(10);
  for (int col = 0; col < 10; ++col) {
    const Column& c = Columns[col];
    if (c.align == 0)
      msf_->SetColumn(col, QString::fromLatin1(c.heading), c.width);
    else
      msf_->SetColumn(col, QString::fromLatin1(c.heading), c.width, c.align, c.align);
    msf_->setColumnFitsText(col, c.figures);
  }
  int count = 0;
  try {
    // The null check waits until the headings are laid, so a failed read still leaves a proper
    // empty grid, and the throw sends it down the same reporting path as a failure in
    // closedLoanRows.
    if (!loans) throw std::runtime_error(report.SQLError().toStdString());
    // All rows are built before the first is added, so a recordset that fails midway adds none and
    // the label reads "Total : 0".
    const QStringList rows = closedLoanRows(*loans);
    for (const QString& row : rows) {
      msf_->AddItem(row);
      // The font applies to the current cell, so the cursor is moved to each new row;
      // placeOnRememberedRow puts it back after the load.
      msf_->setRow(msf_->Rows() - 1);
      msf_->setCol(PrintNameCol);
      msf_->setCellFontName(gGenSetup->RegionalFont());
    }
    count = static_cast<int>(rows.size());
  } catch (const std::exception& error) {
    reportFailure(QString::fromUtf8(error.what()));
  }
  lbCount_->setText(QStringLiteral("Total : %1").arg(count));
  // The layout name carries the group word, so a group and a single company have separate layouts.
  applyLayout(objectName() + groupWord(gCompany->IsGroup()));
  placeOnRememberedRow(2);
  // Reached after a reported failure too, so activated() does not try again by itself while
  // gReloadLists is off.
  markLoaded();
  endLoad();
}

bool frmLoanClosedList::keepsKey(int keyCode, int) const { return keyCode == F4 || keyCode == F7 || keyCode == F8; }

void frmLoanClosedList::onGridKeyDown(int keyCode) {
  if (gCompany->IsGroup()) return;
  try {
    const int loan = msf_->TextMatrix(msf_->Row(), 0).toInt();
    // An empty or non-numeric cell reads as 0, so a row without a loan number is ignored.
    if (loan < 1) return;
    rememberedRow_ = msf_->Row();
    if (keyCode == vorn::KeyCode::Enter || keyCode == F7)
      ShowLoanSummary(loan, toDt_);
    else if (keyCode == F4)
      OpenLoanPaymentEntry(loan);
    else if (keyCode == F8)
      ShowPartyHistory(msf_->TextMatrix(rememberedRow_, 1).toInt(), gCompany->lDo());
    msf_->setRow(rememberedRow_);
  } catch (const std::exception& error) {
    reportFailure(QString::fromUtf8(error.what()), QStringLiteral("Msf_KeyDown"));
  }
}

void frmLoanClosedList::buttonClicked(int index) {
  if (index == RefreshButton) {
    LoadData();
    focusGrid();
  } else if (index == PrintButton) {
    printList();
  }
}

void frmLoanClosedList::escapePressed() { closeScreen(this); }

void frmLoanClosedList::printList() {
  clsGridPrint print;
  print.AddHeading(0, gCompany->PrintName(), 1, 2);
  print.AddHeading(1, gCompany->PrintName(), 1, 2);
  print.AddHeading(0, QStringLiteral("List of Closed Loans"), 3, 0);
  // Made from the fields LoadData reads with, not from the box text, so an unfinished entry in a
  // box is not printed.
  print.AddHeading(0, QStringLiteral("From :") + clsUtility::DateToText(fromDt_) + QStringLiteral("  To: ") +
                          clsUtility::DateToText(toDt_),
                   3, 1);
  print.AddHeading(1, QStringLiteral("List of Closed Loans"), 3, 0);
  print.PrintGrid(*msf_, QStringLiteral("Vorn Printing"), false);
}
