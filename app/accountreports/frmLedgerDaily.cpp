/*
 * Shows a ledger or group day by day and opens the voucher list of a single day. The first
 * activate draws the heading and, if a ledger is already selected, loads; retarget and
 * takeNewPeriod load again for a changed selection. Each load reads the days for sel_, builds
 * summary rows from them and lays these in the grid. Column 0 of a day's row holds its day number,
 * which gridKeyDown turns back into a period and buttonLabel into a label.
 */
#include "frmLedgerDaily.h"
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
#include "modColFunction.h"
#include "schema/clsGenSetup.h"
#include "summary_grid.h"
#include "load_progress.h"
#include "latest_entry_day.h"

using namespace accountreports;

namespace {
AccountReportFrame::Pieces pieces() {
  AccountReportFrame::Pieces p;
  p.title = QStringLiteral("   Ledger Daily Report");
  p.nameLabel = true;
  p.selectionColour = false;
  return p;
}
constexpr int Widths[4] = {5000, 1500, 1500, 1600};
}  // namespace

frmLedgerDaily::frmLedgerDaily(QWidget* parent) : AccountReportFrame(QStringLiteral("frmLedgerDaily"), pieces(), parent) {
  releaseShared = [] { sharedScreenSlot<frmLedgerDaily>().clear(); };
}

void frmLedgerDaily::SetGridHeading() { setSummaryHeading(Msf(), QStringLiteral("Date"), Widths); }

void frmLedgerDaily::activate() {
  if (!formLoaded_) {
    formLoaded_ = true;
    curRow_ = 1;
    SetGridHeading();
    // Serial 0 means no ledger is chosen yet: the grid keeps its bare heading until a later load.
    if (sel_.ledSno != 0) {
      lbName()->setText(sel_.ledName);
      LoadData();
    }
    gReloadLists = false;
  } else if (gReloadLists) {
    gReloadLists = false;
  }
  Msf().setVisible(true);
  focusGrid();
}

void frmLedgerDaily::takeNewPeriod() {
  if (!formLoaded_ || sel_.ledSno == 0) return;
  // sel_ has to take the new period before retarget runs, because LoadData reads its dates from
  // there.
  takeChangedPeriod(sel_);
  retarget();
}

void frmLedgerDaily::retarget() {
  lbName()->setText(sel_.ledName);
  LoadData();
}

void frmLedgerDaily::LoadData() {
  vorn::LoadProgress progress(*this, &Msf());
  vorn::Msf& grid = Msf();
  setMousePointer(99);
  grid.setVisible(false);
  // Cutting back to the heading rows drops the last load's days but keeps the heading, which is
  // not drawn again here. The footers are emptied too, so a failed read leaves no old totals
  // standing.
  grid.setRows(SummaryHeadingRows);
  grid.setFooterText(3, {});
  grid.setFooterText(4, {});
  try {
    core::Money opening;
    auto days = GetLedgerDailyData(sel_.isGrp, sel_.ledSno, sel_.fromDt, sel_.toDt, sel_.yearFrom, sel_.branchSno,
                                   opening);
    const SummaryRows rows =
        ledgerDailyRows(*days, sel_.fromDt, sel_.toDt, opening, maskLook(gGenSetup->NumberFormatStr()));
    laySummary(grid, rows);
    // A curRow_ of 1 means no row has been placed yet, and a firstMoving of 0 that no day has
    // movements. Once placed, the row is kept by later loads.
    if (curRow_ == 1 && rows.firstMoving != 0) curRow_ = rows.firstMoving;
    if (!rows.fault.isEmpty()) LogError(rows.fault, objectName(), QStringLiteral("LoadData"), true);
  } catch (const basekit::Error& error) {
    LogError(error.text(), objectName(), QStringLiteral("LoadData"), true);
  }
  lbTitle().setText(gAccSetup->MultiBranch() && sel_.branchSno != 0
                        ? QStringLiteral("   Ledger Daily Report - ") + sel_.branchName
                        : QStringLiteral("   Ledger Daily Report"));
  // Keeps the cursor on a day row when the new list is shorter: with curRow_ 25 and 20 rows it
  // lands on row 19.
  if (grid.Rows() > SummaryHeadingRows) grid.setRow(qBound(SummaryHeadingRows, curRow_, grid.Rows() - 1));
  grid.setCol(2);
  setMousePointer(0);
  grid.setVisible(true);
}

QString frmLedgerDaily::buttonLabel() const {
  const vorn::Msf& grid = Msf();
  const QString day = grid.Row() < grid.Rows() ? grid.TextMatrix(grid.Row(), 0) : QString();
  return QStringLiteral("Cmd_Click (No:") + (day.isEmpty() ? QStringLiteral("0") : day) + u')';
}

void frmLedgerDaily::gridKeyDown(int& keyCode, int) {
  const vorn::Msf& grid = Msf();
  if (gCompany->IsGroup() || keyCode != vorn::KeyCode::Enter) return;
  if (grid.Row() < SummaryHeadingRows || grid.Row() >= grid.Rows()) return;
  const QString day = grid.TextMatrix(grid.Row(), 0);
  // Rows without a day number open nothing.
  if (day.isEmpty()) return;
  LedgerSelection s = sel_;
  // Both ends become the same day, so a cell of 45047 asks for 45047 to 45047. The change is made
  // on a copy, so this screen keeps its own period.
  s.fromDt = s.toDt = day.toInt();
  showLedgerVoucher(s, Window::New);
}

// Button 0 reads the days again; button 1 prints the grid as last loaded, without a new read.
void frmLedgerDaily::buttonClicked(int index) {
  if (index == 0) {
    LoadData();
    focusGrid();
  } else if (index == 1) {
    const QString name = lbName()->text();
    const QString title = QStringLiteral("Daily Summary");
    const QString period = dayText(sel_.fromDt) + QStringLiteral(" To ") + dayText(sel_.toDt);
    printReport(Msf(), {name, title, period}, 1, {{name, 3, 0}, {title, 3, 2}, {period, 3, 1}},
                QStringLiteral("Vorn Printing"));
  }
}
