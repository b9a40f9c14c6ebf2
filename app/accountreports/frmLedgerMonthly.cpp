/*
 * Shows a ledger or group month by month and opens the days or vouchers of the month under the
 * cursor. The first activate draws the heading and loads if a ledger is selected; later ones load
 * only when no load has run or gReloadLists is set. LoadData takes its period from FromDt and
 * ToDt, and columns 0 and 1 of a month's row carry the first and last day to open. gridKeyDown
 * puts these in a copy of sel_, so the screen's own period is untouched.
 */
#include "frmLedgerMonthly.h"
#include <QLabel>
#include "Msf.h"
#include "basekit_error.h"
#include "busy_pointer.h"
#include "clsAccSetup.h"
#include "clsGenCompany.h"
#include "globals.h"
#include "screen_host.h"
#include "helpers.h"
#include "key_codes.h"
#include "ledger_monthly_rows.h"
#include "modColFunction.h"
#include "schema/clsGenSetup.h"
#include "summary_grid.h"
#include "load_progress.h"

using namespace accountreports;

namespace {
AccountReportFrame::Pieces pieces() {
  AccountReportFrame::Pieces p;
  p.title = QStringLiteral("   Ledger Monthly Report");
  p.nameLabel = true;
  p.selectionColour = false;
  return p;
}
constexpr int Widths[4] = {4700, 1600, 1600, 1700};
}  // namespace

frmLedgerMonthly::frmLedgerMonthly(QWidget* parent)
    : AccountReportFrame(QStringLiteral("frmLedgerMonthly"), pieces(), parent) {
  releaseShared = [] { sharedScreenSlot<frmLedgerMonthly>().clear(); };
  addMessageLine(QStringLiteral("Shift+Enter => DailyBreakup")).setObjectName(QStringLiteral("lbMessage"));
}

core::DayNumber frmLedgerMonthly::FromDt() const { return sel_.fromDt == 0 ? gCompany->YearFrom() : sel_.fromDt; }

core::DayNumber frmLedgerMonthly::ToDt() const { return sel_.toDt == 0 ? gCompany->YearTo() : sel_.toDt; }

void frmLedgerMonthly::activate() {
  if (!formLoaded_) {
    formLoaded_ = true;
    rowToSelect_ = 3;
    setSummaryHeading(Msf(), QStringLiteral("Month"), Widths);
    if (sel_.ledSno != 0) {
      lbName()->setText(sel_.ledName);
      LoadData();
    }
  } else if (!isLoaded_ || gReloadLists) {
    LoadData();
  }
  Msf().setVisible(true);
  focusGrid();
}

void frmLedgerMonthly::takeNewPeriod() {
  if (!formLoaded_ || sel_.ledSno == 0) return;
  // Zeros make FromDt and ToDt follow the company's current year again, dropping the period the
  // screen was opened with.
  sel_.fromDt = sel_.toDt = 0;
  sel_.yearFrom = 0;
  retarget();
}

void frmLedgerMonthly::retarget() {
  lbName()->setText(sel_.ledName);
  // Back to the starting mark, so that LoadData looks for the new ledger's own first month with
  // movements.
  rowToSelect_ = 3;
  LoadData();
}

void frmLedgerMonthly::LoadData() {
  vorn::LoadProgress progress(*this, &Msf());
  vorn::Msf& grid = Msf();
  setMousePointer(99);
  grid.setVisible(false);
  grid.setRows(SummaryHeadingRows);
  grid.setFooterText(3, {});
  grid.setFooterText(4, {});
  try {
    core::Money opening;
    // FromDt() is also passed as the year start, so sel_.yearFrom plays no part in this read.
    auto months = GetLedgerMonthlyData(sel_.isGrp, sel_.ledSno, FromDt(), ToDt(), FromDt(), sel_.branchSno, opening);
    const SummaryRows rows = ledgerMonthlyRows(*months, FromDt(), ToDt(), gCompany->YearTo(), opening,
                                               maskLook(gGenSetup->NumberFormatStr()));
    laySummary(grid, rows);
    // 3 doubles as the mark for a row not yet placed: with firstMoving 6 the cursor goes to row 6,
    // and a later refresh keeps 6 because the mark is gone.
    if (rowToSelect_ == 3 && rows.firstMoving != 0) rowToSelect_ = rows.firstMoving;
    if (!rows.fault.isEmpty()) LogError(rows.fault, objectName(), QStringLiteral("LoadData"), true);
  } catch (const basekit::Error& error) {
    LogError(error.text(), objectName(), QStringLiteral("LoadData"), true);
  }
  lbTitle().setText(gAccSetup->MultiBranch() && sel_.branchSno != 0
                        ? QStringLiteral("   Ledger Monthly Report - ") + sel_.branchName
                        : QStringLiteral("   Ledger Monthly Report"));
  grid.setVisible(true);
  if (grid.Rows() > SummaryHeadingRows) grid.setRow(qBound(SummaryHeadingRows, rowToSelect_, grid.Rows() - 1));
  grid.setCol(2);
  setMousePointer(0);
  // Set after a failed read as well, so returning to the window does not repeat the read unless
  // gReloadLists asks for it.
  isLoaded_ = true;
  // Any load answers a pending reload request, one started by the button included.
  gReloadLists = false;
}

QString frmLedgerMonthly::buttonLabel() const {
  const vorn::Msf& grid = Msf();
  const QString day = grid.Row() < grid.Rows() ? grid.TextMatrix(grid.Row(), 0) : QString();
  return QStringLiteral("Cmd_Click (No:") + day + u')';
}

void frmLedgerMonthly::gridKeyDown(int& keyCode, int shift) {
  const vorn::Msf& grid = Msf();
  if (gCompany->IsGroup() || keyCode != vorn::KeyCode::Enter) return;
  if (grid.Row() < SummaryHeadingRows || grid.Row() >= grid.Rows()) return;
  const QString spanStart = grid.TextMatrix(grid.Row(), 0);
  if (spanStart.isEmpty()) return;
  LedgerSelection s = sel_;
  s.fromDt = spanStart.toInt();
  s.toDt = grid.TextMatrix(grid.Row(), 1).toInt();
  // The next screen gets this screen's period start as its year start. For a period from 45017 and
  // a month of 45047 to 45077, it receives those two days with yearFrom 45017.
  s.yearFrom = FromDt();
  // The test is for equality, so Shift held together with another modifier opens the vouchers.
  if (shift == vorn::ShiftMask)
    showLedgerDaily(s, Window::Shared);
  else
    showLedgerVoucher(s, Window::Shared);
}

void frmLedgerMonthly::buttonClicked(int index) {
  if (index == 0) {
    LoadData();
    focusGrid();
  } else if (index == 1) {
    const QString name = lbName()->text().trimmed();
    const QString title = QStringLiteral("Monthly Summary");
    // Taken through FromDt() and ToDt(), so a selection left at 0 prints the year's dates.
    const QString period = dayText(FromDt()) + QStringLiteral(" To ") + dayText(ToDt());
    printReport(Msf(), {name, title}, 1, {{name, 3, 0}, {title, 3, 2}, {period, 3, 1}},
                QStringLiteral("Vorn Printing"));
  }
}
