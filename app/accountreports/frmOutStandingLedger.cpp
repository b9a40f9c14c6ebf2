/*
 * Lists pending bills as on the To date and opens the entry behind a chosen line. Openers store
 * ledger, type and period through the setters; the first activate then sets period, title and
 * headings and loads, so a ledger changed later needs retarget() to show. LoadData queries with
 * the stored members, turns the records into rows and lays them in the grid. Columns 1 to 4 have
 * no width and carry the numbers gridKeyDown needs to find the ledger or voucher.
 */
#include "frmOutStandingLedger.h"
#include <QLabel>
#include "CmdButton.h"
#include "Msf.h"
#include "Txt.h"
#include "busy_pointer.h"
#include "clsAccQuery.h"
#include "clsGenCompany.h"
#include "clsUtility.h"
#include "globals.h"
#include "screen_host.h"
#include "helpers.h"
#include "key_codes.h"
#include "later_screens.h"
#include "outstanding_ledger_rows.h"
#include "report_openers.h"
#include "report_texts.h"
#include "load_progress.h"
#include "report_connection.h"
#include "latest_entry_day.h"

using namespace accountreports;

namespace {
enum { Refresh = 0, Print = 1, Detail = 2 };
constexpr int OpeningEntry = 8;

AccountReportFrame::Pieces pieces() {
  AccountReportFrame::Pieces p;
  p.title = QStringLiteral("    Ledger OutStanding");
  p.periodBoxes = true;
  return p;
}
}  // namespace

frmOutStandingLedger::frmOutStandingLedger(QWidget* parent)
    : AccountReportFrame(QStringLiteral("frmOutStandingLedger"), pieces(), parent) {
  releaseShared = [] { sharedScreenSlot<frmOutStandingLedger>().clear(); };
  lbTotal_ = addCountLabel(QStringLiteral("Total"));
  addButton(Detail, QStringLiteral("&Detail"), true);
  // Only the To box is watched, so a new From date takes effect when the entry of the To box is
  // done.
  connect(&Txt(1), &vorn::Txt::EntryDone, this, [this](int, bool& valid) {
    guarded(QStringLiteral("Txt_EntryDone"), [&] { onToDone(valid); });
  });
}

void frmOutStandingLedger::setLedName(const QString& value) {
  ledName_ = value;
  while (ledName_.startsWith(u' ')) ledName_.remove(0, 1);
}

void frmOutStandingLedger::setHandedPeriod(core::DayNumber fromDt, core::DayNumber toDt) {
  handedFrom_ = fromDt;
  handedTo_ = toDt;
}

void frmOutStandingLedger::SetPeriod() {
  setPeriodLimits(gCompany->BookFrom(), gCompany->YearTo());
  // Both dates must be set for a handed period to count; with either at 0 the year start and the
  // default report day are used.
  const bool handed = handedFrom_ != 0 && handedTo_ != 0;
  showPeriod(handed ? handedFrom_ : gCompany->YearFrom(), handed ? handedTo_ : company::defaultReportDay());
  fromDt_ = clsUtility::TextToDate(Txt(0).text());
  toDt_ = clsUtility::TextToDate(Txt(1).text());
}

void frmOutStandingLedger::setTitle() { lbTitle().setText(outstandingLedgerTitle(outStandingType_, ledName_)); }

void frmOutStandingLedger::SetGridHeading() {
  vorn::Msf& grid = Msf();
  grid.Clear();
  grid.setRows(1);
  grid.setCols(OutstandingLedgerCols);
  for (int col = 0; col < 5; ++col) grid.SetColumn(col, {}, 0);
  grid.SetColumn(5, QStringLiteral("Date"), 1200, 0, 0, 0);
  grid.SetColumn(6, QStringLiteral("Ref No."), 1100, 1, 1, 1);
  grid.SetColumn(7, QStringLiteral("Description"), 2800, 1, 0, 1);
  grid.SetColumn(8, QStringLiteral("Bill Amt"), 1200, 7, 7, 7);
  grid.SetColumn(9, QStringLiteral("Balance"), 1350, 7, 7, 7);
  grid.SetColumn(10, QStringLiteral("DueDays"), 0, 7, 7, 7);
  grid.SetColumn(11, QStringLiteral("DueDate"), 1100, 0, 0, 0);
  grid.SetColumn(12, QStringLiteral("OverDue"), 800, 0, 0, 0);
  grid.setColumnGivesWay(7, true);  // the amounts stay in view
}

void frmOutStandingLedger::activate() {
  if (!formLoaded_) {
    // Set before the load, so that a further activation cannot start the first load twice.
    formLoaded_ = true;
    rowToSelect_ = 1;
    SetPeriod();
    setTitle();
    SetGridHeading();
    LoadData();
  } else if (gReloadLists) {
    gReloadLists = false;
    LoadData();
  }
  focusGrid();
}

void frmOutStandingLedger::takeNewPeriod() {
  if (!formLoaded_) return;
  handedFrom_ = handedTo_ = 0;
  retarget();
}

void frmOutStandingLedger::retarget() {
  SetPeriod();
  setTitle();
  LoadData();
}

void frmOutStandingLedger::LoadData() {
  vorn::LoadProgress progress(*this, &Msf());
  vorn::Msf& grid = Msf();
  setMousePointer(99);
  grid.setVisible(false);
  clsAccQuery query;
  // The bills depend on the To date alone; fromDt_ does not enter the query.
  auto bills = query.OutstandingLedger(reportCnnStr(), ledSno_, ledGrpSno_, toDt_, adjNature_, outStandingType_, detailView_,
                                       gAccountsType);
  grid.setRows(1);
  grid.setFooterText(9, {});
  OutstandingLedgerRows rows;
  if (!bills) {
    // A failed query is reported and the load goes on with no rows, so that the pointer and the
    // grid are restored below.
    LogError(query.ErrorText(), objectName(), QStringLiteral("LoadData"), true);
  } else {
    rows = outstandingLedgerRows(*bills, toDt_, outStandingType_, detailView_);
    bills.reset();  // the grid's rows are what stays
    layRows(grid, std::move(rows.rows));
    if (!rows.fault.isEmpty()) LogError(rows.fault, objectName(), QStringLiteral("LoadData"), true);
  }
  lbTotal_->setText(QStringLiteral("Total Records : ") + QString::number(rows.bills));
  // One row under the heading is kept even without bills, so that the remembered row can be
  // brought into range: with 5 grid rows a remembered 7 becomes 4, with 2 rows it becomes 1.
  if (grid.Rows() < 2) grid.setRows(2);
  if (rowToSelect_ >= grid.Rows() - 1) rowToSelect_ = grid.Rows() - 1;
  grid.setFooterText(9, balanceText(rows.total, fixedLook()));
  applyLooks(grid, grid.Rows() - 1, outstandingLastRowLooks());
  grid.setSettingsKey(gMsfSettingsKey);
  grid.setLayoutName(objectName());
  grid.LoadLayout();
  grid.setRow(rowToSelect_);
  grid.setCol(5);
  setMousePointer(0);
  grid.setVisible(true);
}

void frmOutStandingLedger::onToDone(bool& valid) {
  const core::DayNumber from = clsUtility::TextToDate(Txt(0).text());
  const core::DayNumber to = clsUtility::TextToDate(Txt(1).text());
  if (to < from) {
    valid = false;
    return;
  }
  // The tags hold the day numbers of the period last taken, so finishing the entry without a
  // change does not reload.
  if (QString::number(from) == Txt(0).Tag() && QString::number(to) == Txt(1).Tag()) return;
  Txt(1).setTag(QString::number(to));
  Txt(0).setTag(QString::number(from));
  fromDt_ = from;
  toDt_ = to;
  LoadData();
}

void frmOutStandingLedger::gridKeyDown(int& keyCode, int) {
  const vorn::Msf& grid = Msf();
  if (keyCode != vorn::KeyCode::Enter || grid.Row() < 1 || grid.Row() >= grid.Rows()) return;
  const int row = grid.Row();
  const int masSno = grid.TextMatrix(row, 2).toInt();
  if (masSno == 0) return;
  rowToSelect_ = row;
  const int vchType = grid.TextMatrix(row, 3).toInt();
  const int refNo = grid.TextMatrix(row, 4).toInt();
  // With type 8 and reference 0 Enter opens the ledger of column 1; type 8 with reference 12 goes
  // to the voucher opener.
  if (refNo == 0 && vchType == OpeningEntry)
    outsideOpeners().ledgerAlter(false, grid.TextMatrix(row, 1).toInt());
  else
    openVoucherOfRow(vchType, masSno, refNo);
}

void frmOutStandingLedger::buttonClicked(int index) {
  switch (index) {
    case Refresh:
      LoadData();
      focusGrid();
      break;
    case Print:
      printWithPeriod(lbTitle().text(), QStringLiteral("Vorn Printing"));
      break;
    case Detail:
      // The caption holds the state: "&Detail" compares as DETAIL, switches the entry lines on and
      // becomes "&Normal", so the next click switches them off.
      detailView_ = clsUtility::KeyText(Cmd(Detail).text()) == QStringLiteral("DETAIL");
      Cmd(Detail).setText(detailView_ ? QStringLiteral("&Normal") : QStringLiteral("&Detail"));
      LoadData();
      Msf().setVisible(true);
      // The remembered row may be another entry in the changed view, so the cursor goes to the
      // first row, which LoadData leaves in place even without bills.
      Msf().setRow(1);
      focusGrid();
      break;
    default: break;
  }
}
