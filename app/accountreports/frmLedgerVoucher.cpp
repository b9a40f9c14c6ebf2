/*
 * Lists the vouchers of a ledger or group for a period the user can change, and opens from there a
 * voucher or the daily or monthly summary. The selection has to be set before the first activate,
 * which fills the period boxes from sel_ and loads. Each load rebuilds the columns, reads the book
 * in pieces and lays the rows as they come. An edited period comes back through onToDone, which
 * updates sel_ and loads again. Columns 0 to 2 have no width and carry the numbers gridKeyDown
 * needs to open a voucher.
 */
#include "frmLedgerVoucher.h"
#include <QLabel>
#include "CmdButton.h"
#include "Msf.h"
#include "Txt.h"
#include "basekit_error.h"
#include "busy_pointer.h"
#include "clsAccSetup.h"
#include "clsGenCompany.h"
#include "clsUtility.h"
#include "globals.h"
#include "screen_host.h"
#include "helpers.h"
#include "key_codes.h"
#include "ledger_voucher_rows.h"
#include "modColFunction.h"
#include "schema/clsGenSetup.h"
#include "load_progress.h"
#include "latest_entry_day.h"

using namespace accountreports;

namespace {
enum { Refresh = 0, Print = 1, DailyBreakup = 2, Monthly = 3, Cancel = 5 };

AccountReportFrame::Pieces pieces() {
  AccountReportFrame::Pieces p;
  p.title = QStringLiteral("   Ledger Vouchers");
  p.periodBoxes = true;
  return p;
}
}  // namespace

frmLedgerVoucher::frmLedgerVoucher(QWidget* parent)
    : AccountReportFrame(QStringLiteral("frmLedgerVoucher"), pieces(), parent) {
  releaseShared = [] { sharedScreenSlot<frmLedgerVoucher>().clear(); };
  addButton(DailyBreakup, QStringLiteral("Dly &Brk up"));
  addButton(Monthly, QStringLiteral("&Monthly"));
  lbTotal_ = addCountLabel(QStringLiteral("Total Records : "));
  addButton(Cancel, QStringLiteral("&Cancel"), true);
  // Only the To box is connected here, so a changed From date is taken up by onToDone once the To
  // box is done.
  connect(&Txt(1), &vorn::Txt::EntryDone, this, [this](int, bool& valid) {
    guarded(QStringLiteral("Txt_EntryDone"), [&] { onToDone(valid); });
  });
}

void frmLedgerVoucher::setSelection(const LedgerSelection& selection) {
  // Only leading spaces go, so an indented name from a list reads properly in the title: "   Cash"
  // becomes "Cash".
  sel_ = selection;
  while (sel_.ledName.startsWith(u' ')) sel_.ledName.remove(0, 1);
}

LedgerSelection frmLedgerVoucher::selection() const {
  LedgerSelection s = sel_;
  // The copy carries the resolved year start, so the screen it is handed to gets a date even where
  // sel_ holds 0.
  s.yearFrom = YearFrom();
  return s;
}

core::DayNumber frmLedgerVoucher::YearFrom() const { return sel_.yearFrom == 0 ? gCompany->YearFrom() : sel_.yearFrom; }

void frmLedgerVoucher::SetPeriod() {
  // The limits are the company's year even when the selection brings a year start of its own.
  setPeriodLimits(gCompany->YearFrom(), gCompany->YearTo());
  showPeriod(sel_.fromDt, sel_.toDt);
}

void frmLedgerVoucher::activate() {
  if (!formLoaded_) {
    formLoaded_ = true;
    lastRow_ = 1;
    SetPeriod();
    Cmd(Cancel).setVisible(CheckRights(QStringLiteral("mEntry_Vch_Dis_Cnl")));
    LoadData();
  } else if (gReloadLists || !isLoaded_) {
    LoadData();
  }
  Msf().setVisible(true);
  focusGrid();
}

void frmLedgerVoucher::takeNewPeriod() {
  if (!formLoaded_) return;
  takeChangedPeriod(sel_);
  retarget();
}

void frmLedgerVoucher::retarget() {
  SetPeriod();
  LoadData();
}

void frmLedgerVoucher::setColumns() {
  vorn::Msf& grid = Msf();
  const bool group = gCompany->IsGroup();
  // Clears rows and columns alike, so LoadData also uses this to empty the grid after a failed
  // read. The widths are starting values; LoadData loads the saved layout after them.
  grid.Clear();
  grid.setRows(1);
  grid.setCols(LedgerVoucherCols);
  grid.SetColumn(0, {}, 0);
  grid.SetColumn(1, {}, 0);
  grid.SetColumn(2, {}, 0);
  // The company column has a width only in a group company; elsewhere it stays in place at width
  // 0, so the column numbers are the same in both.
  grid.SetColumn(3, group ? QStringLiteral("Comp") : QString(), group ? 800 : 0, 1);
  grid.SetColumn(4, QStringLiteral("Date"), 1200);
  grid.SetColumn(5, QStringLiteral("Particular"), 3700, 1);
  grid.SetColumn(6, QStringLiteral("Vch Type"), 1000, 1);
  grid.SetColumn(7, QStringLiteral("Vch No"), 0, 1);
  grid.SetColumn(8, QStringLiteral("Debit"), 1800, 7);
  grid.SetColumn(9, QStringLiteral("Credit"), 1800, 7);
  grid.SetColumn(10, QStringLiteral("User"), 0, 1);
  grid.setColumnFitsText(6, true);   // "Loan Payment" whole
  grid.setColumnGivesWay(5, true);   // the amounts of a year stay in view
}

void frmLedgerVoucher::LoadData() {
  vorn::LoadProgress progress(*this, &Msf());
  vorn::Msf& grid = Msf();
  lbTotal_->setText(QStringLiteral("Total Records : "));  // no count of the last load beside this one's rows
  setMousePointer(99);
  grid.setVisible(false);
  setColumns();
  try {
    if (sel_.fromFirstTransaction) {
      // Has to come before the read, which takes its dates from sel_; SetPeriod then shows the
      // dates found in the boxes.
      resolveFirstTransactionPeriod(sel_);
      SetPeriod();
    }
    // The book is read a piece at a time, each piece's rows laid and shown and the piece let go
    // before the next: a year of the cash ledger is millions of lines.
    core::Money opening;
    LedgerVoucherLayer layer(maskLook(gGenSetup->NumberFormatStr()), [&grid](const ReportRow& row) { layRow(grid, row); });
    vorn::GrowingRows growing(grid);
    ReadLedgerVoucherData(sel_.isGrp, sel_.ledSno, sel_.fromDt, sel_.toDt, YearFrom(), sel_.branchSno, opening,
                          [&](db::Recordset& piece) {
                            layer.add(piece);
                            growing.showSoFar();
                          });
    // finish runs after the last piece because opening is filled by the read. A fault reported
    // here is logged while the rows stay and are counted; a thrown error skips the count, so the
    // label keeps no number.
    const LedgerVoucherRows built = layer.finish(opening);
    if (!built.fault.isEmpty()) LogError(built.fault, objectName(), QStringLiteral("LoadData"), true);
    lbTotal_->setText(QStringLiteral("Total Records : ") + QString::number(built.vouchers));
  } catch (const basekit::Error& error) {
    // A book cut short by a failure is not shown; one its user stopped shows what came.
    if (!progress.stopped()) setColumns();
    LogError(error.text(), objectName(), QStringLiteral("LoadData"), true);
  }
  // After a failure only the heading row is left; the added row gives the cursor a place to stand.
  if (grid.Rows() < 2) grid.setRows(2);
  // Keeps the remembered row if it still exists. With 40 rows, 12 stays 12, while 39 or more, or
  // anything below 1, becomes 39, the last row.
  if (lastRow_ >= grid.Rows() - 1 || lastRow_ < 1) lastRow_ = grid.Rows() - 1;
  lbTitle().setText(QStringLiteral("   Ledger Vouchers  ( ") + sel_.ledName +
                    (gAccSetup->MultiBranch() && sel_.branchSno != 0 ? QStringLiteral(" ) - ") + sel_.branchName
                                                                       : QStringLiteral(" )")));
  // The key and the name say which layout is meant, so both are set before LoadLayout.
  grid.setSettingsKey(gMsfSettingsKey);
  grid.setLayoutName(objectName());
  grid.LoadLayout();
  grid.setRow(lastRow_);
  grid.setCol(5);
  isLoaded_ = true;
  gReloadLists = false;
  grid.setVisible(true);
  setMousePointer(0);
}

void frmLedgerVoucher::onToDone(bool& valid) {
  const core::DayNumber from = clsUtility::TextToDate(Txt(0).text());
  const core::DayNumber to = clsUtility::TextToDate(Txt(1).text());
  // A reversed period is refused before sel_ or the tags change, so the rows shown still match the
  // stored period.
  if (from > to) {
    valid = false;
    return;
  }
  // The tags hold the loaded period as day numbers in text, such as "45017". Passing through the
  // box without a change therefore costs no new read.
  if (QString::number(from) == Txt(0).Tag() && QString::number(to) == Txt(1).Tag()) return;
  Txt(0).setTag(QString::number(from));
  Txt(1).setTag(QString::number(to));
  sel_.fromDt = from;
  sel_.toDt = to;
  LoadData();
}

void frmLedgerVoucher::gridKeyDown(int& keyCode, int) {
  vorn::Msf& grid = Msf();
  // Noted on every key, not just Enter, so that a later load can return to the row.
  lastRow_ = grid.Row();
  if (keyCode != vorn::KeyCode::Enter || grid.Row() < 1) return;
  // The cursor's row need not be the one carrying the voucher's numbers; voucherKeyRow gives the
  // row to read. An empty cell converts to 0, so a row without a voucher opens nothing.
  const int row = voucherKeyRow(grid, grid.Row());
  const int masSno = grid.TextMatrix(row, 1).toInt();
  if (masSno == 0) return;
  openVoucherOfRow(grid.TextMatrix(row, 0).toInt(), masSno, grid.TextMatrix(row, 2).toInt());
}

void frmLedgerVoucher::buttonClicked(int index) {
  switch (index) {
    case Refresh:
      // The load rebuilds the grid and loses the cursor, so its row is saved first.
      lastRow_ = Msf().Row();
      LoadData();
      focusGrid();
      break;
    case Print:
      printWithPeriod(sel_.ledName + QStringLiteral(" Book"), QStringLiteral("Vorn Printing"));
      break;
    case DailyBreakup: showLedgerDaily(selection(), Window::New); break;
    case Monthly: {
      LedgerSelection s = selection();
      // The monthly summary covers the whole company year whatever period is shown here, whereas
      // the daily one gets the shown period. yearFrom returns to 0, undoing the value selection()
      // filled in.
      s.fromDt = gCompany->YearFrom();
      s.toDt = gCompany->YearTo();
      s.yearFrom = 0;
      showLedgerMonthly(s, Window::New);
      break;
    }
    case Cancel: focusGrid(); break;
    default: break;
  }
}
