/*
 * Lists the outstanding balances under one group, expands a subgroup in place, and opens the
 * outstanding screen of a group or ledger. The first activate sets the period and loads; changes
 * of period, branch or view load again. viewType_ goes both to the query and to the row builder,
 * so a change shows only after a load. Column 0 holds a row's serial, column 1 whether it is a
 * group, and column 6 how many records its expansion read; gridKeyDown chooses its action by
 * these.
 */
#include "frmOutStandingGroup.h"
#include <QLabel>
#include <cmath>
#include "CmdButton.h"
#include "Msf.h"
#include "Txt.h"
#include "busy_pointer.h"
#include "clsAccQuery.h"
#include "clsGenCompany.h"
#include "clsUtility.h"
#include "globals.h"
#include "helpers.h"
#include "key_codes.h"
#include "later_screens.h"
#include "outstanding_group_rows.h"
#include "report_openers.h"
#include "report_texts.h"
#include "load_progress.h"
#include "report_connection.h"
#include "latest_entry_day.h"

using namespace accountreports;

namespace {
enum { Refresh = 0, Print = 1, Detail = 2, LedWise = 3 };
// Holds the number of records AddDetail read for a group row; anything but 0 means the row is
// already expanded.
constexpr int MarkCol = 6;

AccountReportFrame::Pieces pieces() {
  AccountReportFrame::Pieces p;
  p.title = QStringLiteral("   Group OutStanding");
  p.periodBoxes = true;
  p.branchKey = true;
  return p;
}

// The flag is kept as cell text: "True" and "true" count, while an empty cell or "1" does not.
bool isTrue(const QString& cell) { return cell.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0; }
}  // namespace

frmOutStandingGroup::frmOutStandingGroup(QWidget* parent)
    : AccountReportFrame(QStringLiteral("frmOutStandingGroup"), pieces(), parent) {
  lbTotal_ = addCountLabel(QStringLiteral("Total Records"));
  addButton(Detail, QStringLiteral("&Detail"), true);
  addButton(LedWise, QStringLiteral("&Led wise"), true);
  checkPeriodOnLeavingTo();
}

core::DayNumber frmOutStandingGroup::FromDt() const { return fromDt_ == 0 ? gCompany->YearFrom() : fromDt_; }

core::DayNumber frmOutStandingGroup::ToDt() const { return toDt_ == 0 ? gCompany->YearTo() : toDt_; }

void frmOutStandingGroup::setGroupName(const QString& value) {
  // A name taken from a list row can carry its indent, which would show up inside the brackets of
  // the title.
  groupName_ = value;
  while (groupName_.startsWith(u' ')) groupName_.remove(0, 1);
}

void frmOutStandingGroup::setHandedPeriod(core::DayNumber fromDt, core::DayNumber toDt) {
  // Only stored here; the period takes effect at the next SetPeriod.
  handedFrom_ = fromDt;
  handedTo_ = toDt;
}

void frmOutStandingGroup::SetPeriod() {
  setPeriodLimits(gCompany->BookFrom(), gCompany->YearTo());
  // Both ends are needed: a From of 45017 with a To of 0 is ignored, and the period runs from the
  // year start to the default report day.
  const bool handed = handedFrom_ != 0 && handedTo_ != 0;
  showPeriod(handed ? handedFrom_ : gCompany->YearFrom(), handed ? handedTo_ : company::defaultReportDay());
  // Read back from the boxes, so that the dates used for loading are the ones on screen.
  fromDt_ = clsUtility::TextToDate(Txt(0).text());
  toDt_ = clsUtility::TextToDate(Txt(1).text());
}

void frmOutStandingGroup::SetGridHeading() {
  vorn::Msf& grid = Msf();
  grid.Clear();
  grid.setRows(2);
  grid.setCols(OutstandingGroupCols);
  grid.setfixedRows(2);
  grid.setRow(0);
  grid.setCol(0);
  grid.SetColumn(0, {}, 0);
  grid.SetColumn(1, {}, 0);
  grid.SetColumn(2, QStringLiteral(" Particulars"), 5000, 1, 0, 1);
  grid.setColumnGivesWay(2, true);  // the amounts stay in view
  grid.SetColumn(3, QStringLiteral("Credit"), 1500, 7, 7, 7);
  grid.SetColumn(4, QStringLiteral("Debit"), 1500, 7, 7, 7);
  grid.SetColumn(5, QStringLiteral("Net Bal"), 1600, 7, 7, 7);
  grid.SetColumn(6, {}, 0);
  grid.SetColumn(7, {}, 0);
  // Adds the first row below the two heading rows. LoadData starts writing at Rows() - 1, here 3 -
  // 1 = 2; without this line it would start in the heading.
  grid.setRows(3);
}

void frmOutStandingGroup::activate() {
  if (!formLoaded_) {
    formLoaded_ = true;
    rowToSelect_ = 2;
    lbTitle().setText(QStringLiteral("   Group OutStanding ( ") + groupName_ + QStringLiteral(" )"));
    SetPeriod();
    LoadData();
    gReloadLists = false;
    isLoaded_ = true;
  } else if (!isLoaded_ || gReloadLists) {
    // Both flags are settled before the load, so a failed read is not repeated at each return to
    // the window.
    isLoaded_ = true;
    gReloadLists = false;
    LoadData();
  }
  Msf().setVisible(true);
  focusGrid();
}

void frmOutStandingGroup::takeNewPeriod() {
  if (!formLoaded_) return;
  // Drops the handed period, otherwise SetPeriod would choose it again over the company's new
  // dates.
  handedFrom_ = handedTo_ = 0;
  SetPeriod();
  LoadData();
  Msf().setVisible(true);
}

void frmOutStandingGroup::LoadData() {
  vorn::LoadProgress progress(*this, &Msf());
  vorn::Msf& grid = Msf();
  setMousePointer(99);
  grid.setVisible(false);
  SetGridHeading();
  clsAccQuery query;
  // Only the To day goes into the query; the From day has no part in these figures.
  auto groups = query.OutstandingGroup(reportCnnStr(), grpSno_, ToDt(), viewType_, branchSno_, gAccountsType);
  OutstandingGroupRows rows;
  rows.grpLevel = grpLevel_;
  if (!groups) {
    LogError(query.ErrorText(), objectName(), QStringLiteral("LoadData"), true);
  } else {
    rows = outstandingGroupRows(*groups, grpLevel_, viewType_);
    // The builder may return another level than it was given. It is kept because AddDetail builds
    // the child rows from it.
    grpLevel_ = rows.grpLevel;
    int at = grid.Rows() - 1;
    for (const ReportRow& row : rows.rows) layRow(grid, row, at++);
    if (!rows.fault.isEmpty()) LogError(rows.fault, objectName(), QStringLiteral("LoadData"), true);
  }
  // After a failed read rows is still empty, so the count shows 0 and the footer an empty total,
  // not the figures of the last load.
  lbTotal_->setText(QStringLiteral("Total Records : ") + QString::number(rows.rows.size()));
  grid.setFooterText(5, balanceText(rows.total, fixedLook()));
  grid.setSettingsKey(gMsfSettingsKey);
  // A group company has a saved layout of its own, apart from that of a single company.
  grid.setLayoutName(objectName() + (gCompany->IsGroup() ? QStringLiteral("True") : QStringLiteral("False")));
  grid.LoadLayout();
  // Only brings the remembered row within the grid: 10 with 8 rows becomes 7. Moving the cursor
  // there is left to the caller.
  if (rowToSelect_ > grid.Rows() - 1) rowToSelect_ = grid.Rows() - 1;
  grid.setCol(2);
  grid.setVisible(true);
  setMousePointer(0);
}

void frmOutStandingGroup::AddDetail(int row) {
  vorn::Msf& grid = Msf();
  setMousePointer(99);
  // Only group rows have anything to expand.
  if (!isTrue(grid.TextMatrix(row, 1))) {
    setMousePointer(0);
    return;
  }
  const int sno = grid.TextMatrix(row, 0).toInt();
  clsAccQuery query;
  // The same query as in LoadData, asked for the row's own group, with the same To day, view and
  // branch.
  auto groups = query.OutstandingGroup(reportCnnStr(), sno, ToDt(), viewType_, branchSno_, gAccountsType);
  if (!groups) {
    LogError(query.ErrorText(), objectName(), QStringLiteral("AddDetail"), true);
    return;
  }
  const OutstandingGroupRows children = outstandingGroupChildren(*groups, grpLevel_, viewType_, sno);
  // Children go directly below their group: for row 4 the first is laid at 5, the second at 6.
  int at = row + 1;
  for (const ReportRow& child : children.rows) layRow(grid, child, at++);
  if (children.recordsRead > 0) {
    // CellBold() takes no row or column and answers for the current cell, so the cursor must be on
    // the group's name before the looks are worked out.
    grid.setRow(row);
    grid.setCol(2);
    applyLooks(grid, row, expandedRowLooks(grid.CellBold()));
  }
  // The count also serves as the expanded mark. A group that gave no records gets 0 and can be
  // tried again.
  grid.setTextMatrix(row, MarkCol, QString::number(children.recordsRead));
  if (!children.fault.isEmpty()) LogError(children.fault, objectName(), QStringLiteral("AddDetail"), true);
  setMousePointer(0);
}

void frmOutStandingGroup::gridKeyDown(int& keyCode, int shift) {
  vorn::Msf& grid = Msf();
  const int row = grid.Row();
  if (keyCode != vorn::KeyCode::Enter || row < grid.fixedRows() || row >= grid.Rows()) return;
  const QString serial = grid.TextMatrix(row, 0);
  const QString groupFlag = grid.TextMatrix(row, 1);
  if (shift == vorn::ShiftMask) {
    // A second Shift+Enter on an expanded group stops here; otherwise its children would be laid
    // twice.
    if (!isTrue(groupFlag) || grid.TextMatrix(row, MarkCol).toInt() != 0) return;
    grid.setVisible(false);
    guarded(QStringLiteral("AddDetail"), [&] { AddDetail(row); });
    // AddDetail can move the cursor and the grid was hidden for it, so column, row and visibility
    // are put back afterwards.
    grid.setCol(2);
    grid.setRow(row);
    grid.setVisible(true);
    focusGrid();
  } else if (shift == vorn::CtrlMask) {
    // Text that is not a number converts to 0, and then nothing is opened.
    const int sno = static_cast<int>(std::lround(serial.toDouble()));
    if (sno != 0) outsideOpeners().ledgerAlter(isTrue(groupFlag), sno);
  } else if (!serial.isEmpty()) {
    // The next screen gets the period from the tags, which hold day numbers, and not from the date
    // text of the boxes.
    setMousePointer(99);
    if (isTrue(groupFlag))
      showGroupOutstanding(serial.toInt(), grid.TextMatrix(row, 2), 0, Txt(0).Tag().toInt(), Txt(1).Tag().toInt());
    else
      showLedgerOutstanding(serial.toInt(), grid.TextMatrix(row, 2).trimmed(), Window::Shared, Txt(0).Tag().toInt(),
                            Txt(1).Tag().toInt());
    setMousePointer(0);
  }
}

void frmOutStandingGroup::periodChanged(core::DayNumber from, core::DayNumber to) {
  // Stored before the reload, because LoadData asks ToDt() for its day.
  fromDt_ = from;
  toDt_ = to;
  reloadShown();
}

void frmOutStandingGroup::reloadShown() {
  Msf().setVisible(false);
  LoadData();
  Msf().setVisible(true);
}

void frmOutStandingGroup::branchChanged() {
  LoadData();
  Msf().setVisible(true);
  focusGrid();
}

QString frmOutStandingGroup::buttonLabel() const {
  const vorn::Msf& grid = Msf();
  const QString serial = grid.Row() < grid.Rows() ? grid.TextMatrix(grid.Row(), 0) : QString();
  return QStringLiteral("Cmd_Click (No:") + (serial.isEmpty() ? QStringLiteral("0") : serial) + u')';
}

void frmOutStandingGroup::buttonClicked(int index) {
  switch (index) {
    case Refresh:
      LoadData();
      Msf().setVisible(true);
      focusGrid();
      break;
    case Print:
      printWithPeriod(lbTitle().text(), QStringLiteral("Vorn ") + lbTitle().text() + QStringLiteral(" Printing"));
      break;
    case Detail:
      // The caption is the switch: it names the view a click leads to. "&Detail" reads as DETAIL
      // and gives view 1 with the caption "&Normal"; the next click finds no DETAIL and returns to
      // 0. Changing a caption therefore means changing this test.
      viewType_ = clsUtility::KeyText(Cmd(Detail).text()) == QStringLiteral("DETAIL") ? 1 : 0;
      Cmd(Detail).setText(viewType_ == 1 ? QStringLiteral("&Normal") : QStringLiteral("&Detail"));
      LoadData();
      // Follows the load, which has already brought rowToSelect_ within the new row count.
      Msf().setRow(rowToSelect_);
      Msf().setVisible(true);
      focusGrid();
      break;
    case LedWise:
      // The same switch by caption; "&Led wise" and "&Led Wise" must both come out as LEDWISE. It
      // sets the same viewType_ as Detail, so the two views cannot be combined.
      viewType_ = clsUtility::KeyText(Cmd(LedWise).text()) == QStringLiteral("LEDWISE") ? LedgerWise : 0;
      Cmd(LedWise).setText(viewType_ == LedgerWise ? QStringLiteral("&Grouped") : QStringLiteral("&Led Wise"));
      LoadData();
      Msf().setVisible(true);
      Msf().setRow(rowToSelect_);
      focusGrid();
      break;
    default: break;
  }
}
