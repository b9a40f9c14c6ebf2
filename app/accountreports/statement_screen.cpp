/*
 * Runs a two-sided statement window: the selection (branch, period, view) lives in fields, and a
 * change of it ends in LoadData, which has the derived class build a layout and then lays that
 * into the grid. The first activation fills the period boxes, makes the headings and loads; until
 * then retarget and takeNewPeriod do nothing. The width-0 columns of each side carry the keys that
 * currentEntry reads back, and openGroup and openLedger pass the window's branch and period on to
 * the next report.
 */
#include "statement_screen.h"
#include <QLabel>
#include <algorithm>
#include <exception>
#include "CmdButton.h"
#include "Msf.h"
#include "Txt.h"
#include "busy_pointer.h"
#include "clsAccSetup.h"
#include "clsGenCompany.h"
#include "clsUtility.h"
#include "color_value.h"
#include "globals.h"
#include "helpers.h"
#include "key_codes.h"
#include "schema/clsGenSetup.h"
#include "load_progress.h"
#include "latest_entry_day.h"

namespace accountreports {
namespace {

enum { Refresh = 0, Print = 1, Detail = 2 };
constexpr quint32 InfoText = 0x80000018;
constexpr quint32 ButtonFace = 0x8000000F;
// Both sides' particulars and amounts fit the window's grid beside a vertical scroll bar.
constexpr int ParticularsWidth = 3300;

AccountReportFrame::Pieces pieces() {
  AccountReportFrame::Pieces p;
  p.periodBoxes = true;
  p.nameLabel = true;
  p.branchKey = true;
  p.selectionColour = false;
  return p;
}

// Drops spaces at the front and keeps those at the end, so an indented row name can serve as a
// ledger name.
QString withoutLeadingBlanks(QString text) {
  while (text.startsWith(u' ')) text.remove(0, 1);
  return text;
}

}  // namespace

// Nothing is loaded here: build is pure virtual and the derived part does not exist yet, so the
// grid stays hidden until activate.
StatementScreen::StatementScreen(const QString& objectName, const QString& statement,
                                 const Sides& sides, QWidget* parent)
    : AccountReportFrame(objectName, pieces(), parent), sides_(sides) {
  QFont titleFont = lbTitle().font();
  titleFont.setPointSizeF(9.75);
  lbTitle().setFont(titleFont);
  QLabel& label = lb2();
  label.setObjectName(QStringLiteral("lb2"));
  label.setText(statement);
  QFont font(QStringLiteral("Arial"), 12);
  font.setBold(true);
  font.setUnderline(true);
  label.setFont(font);
  label.setAlignment(Qt::AlignCenter);
  label.setStyleSheet(QStringLiteral("color: %1;").arg(basekit::colorFromValue(InfoText).name()));
  addButton(Detail, QStringLiteral("&Detail"), true);
  Msf().setVisible(false);
  checkPeriodOnLeavingTo();
}

// Both dates are stored before the load, so FromDt and ToDt already answer with them while it
// runs.
void StatementScreen::periodChanged(core::DayNumber from, core::DayNumber to) {
  fromDt_ = from;
  toDt_ = to;
  LoadData();
}

// The fallback is worked out at each call and not stored, so an unset date follows the company's
// year.
core::DayNumber StatementScreen::FromDt() const {
  return fromDt_ == 0 ? gCompany->YearFrom() : fromDt_;
}

core::DayNumber StatementScreen::ToDt() const { return toDt_ == 0 ? gCompany->lDo() : toDt_; }

void StatementScreen::takeNewPeriod() {
  if (!formLoaded_) return;
  // Zeroing comes before SetPeriod, which takes the latest entry day when toDt_ is 0 and then
  // shows the company's dates in the boxes.
  fromDt_ = toDt_ = 0;
  SetPeriod();
  LoadData();
}

void StatementScreen::SetPeriod() {
  // Has to come before ToDt() is read below, as that falls back to the company's last entry date;
  // a To date that was set needs no such refresh.
  if (toDt_ == 0) company::takeLatestEntryDay();
  showPeriod(FromDt(), ToDt());
  setPeriodLimits(gCompany->YearFrom(), gCompany->YearTo());
  Txt(0).setDateRole(1);
  Txt(1).setDateRole(2);
}

void StatementScreen::SetGridHeading() {
  vorn::Msf& grid = Msf();
  grid.Clear();
  // Each side takes sideCols columns: with 4, the left side is columns 0 to 3 and the right side 4
  // to 7.
  grid.setCols(2 * sides_.sideCols);
  grid.setRows(TwoSidedLayout::StartRows);
  grid.setfixedRows(TwoSidedLayout::FixedRows);
  grid.setRow(0);
  grid.setCol(0);
  const QString captions[2][3] = {{sides_.left, sides_.leftPart, sides_.leftAmount},
                                  {sides_.right, sides_.rightPart, sides_.rightAmount}};
  for (int side = 0; side < 2; ++side) {
    const int first = side * sides_.sideCols;
    // Every column of the side starts without a key and at width 0; the two calls below widen the
    // particulars and the amount, and the others stay as carriers of the row's keys.
    for (int offset = 0; offset < sides_.sideCols; ++offset) grid.SetColumn(first + offset, {}, 0);
    grid.SetColumn(first + TwoSidedLayout::Particulars, captions[side][1], ParticularsWidth, 1, 0,
                   1);
    grid.SetColumn(first + TwoSidedLayout::AmountCol, captions[side][2], 1500, 7, 7, 7);
    grid.setColumnGivesWay(first + TwoSidedLayout::Particulars, true);  // both sides' amounts in view
  }
  grid.setRowHeight(0, 0);
  grid.setMergeCells(2);
  grid.setMergeRow(1, true);
  for (int side = 0; side < 2; ++side) {
    const int name = side * sides_.sideCols + TwoSidedLayout::Particulars;
    grid.setTextMatrix(1, name, captions[side][0]);
    // The same caption in two neighbouring cells lets merged row 1 show it once across both
    // columns.
    grid.setTextMatrix(1, name + 1, captions[side][0]);
    grid.SetCellStyle(1, name, 0, true);
    grid.setTextMatrix(2, name, QStringLiteral("Particulars"));
    grid.setTextMatrix(2, name + 1, QStringLiteral("Amount"));
  }
}

bool StatementScreen::LoadData() {
  vorn::LoadProgress progress(*this, &Msf());
  vorn::Msf& grid = Msf();
  setMousePointer(99);
  grid.setVisible(false);
  const AmountLook look = maskLook(gGenSetup->NumberFormatStr());
  // A load can fail in two ways: build returns a layout with its fault set, whose rows are still
  // shown, or it throws, and this blank layout carries the message instead.
  TwoSidedLayout laid(sides_.sideCols, normalView_, look);
  try {
    laid = build(look);
  } catch (const std::exception& error) {  // the fetchers' basekit::Error among them
    laid.fault = QString::fromUtf8(error.what());
  }
  showLaid(laid);
  const bool complete = laid.fault.isEmpty();
  if (complete) {
    grid.setRow(TwoSidedLayout::FixedRows);
    // The left side's column is made current, so currentEntry answers for the left until the user
    // moves.
    grid.setCol(TwoSidedLayout::Particulars);
    if (gAccSetup->MultiBranch() && branchSno_ != 0)
      lbTitle().setText(QStringLiteral("  ") + branchName_);
  } else {
    LogError(laid.fault, objectName(), QStringLiteral("LoadData"), true);
  }
  // A failed load counts as done too, so that it is reported once: Refresh tries again.
  isLoaded_ = true;
  // Cleared once the load is done, or the next activation would load again for the same change.
  gReloadLists = false;
  grid.setVisible(true);
  setMousePointer(0);
  return complete;
}

void StatementScreen::showLaid(const TwoSidedLayout& laid) {
  vorn::Msf& grid = Msf();
  // Cuts away the body rows of the previous load and leaves the headings in place.
  grid.setRows(TwoSidedLayout::FixedRows);
  // A blank or failed layout may have fewer rows than the headings, so the smaller count bounds
  // the copy.
  const int headingRows = std::min(laid.rows(), TwoSidedLayout::FixedRows);
  for (int row = 0; row < headingRows; ++row)
    for (int col = 0; col < laid.cols(); ++col)
      if (const QString text = laid.cell(row, col); !text.isEmpty()) grid.setTextMatrix(row, col, text);
  // The rows under the headings go in whole: a row's texts are packed once, not again for each
  // cell set (a large book's balance sheet lays 50,000 rows).
  QStringList cells;
  for (int row = headingRows; row < laid.rows(); ++row) {
    cells.clear();
    for (int col = 0; col < laid.cols(); ++col) cells << laid.cell(row, col);
    grid.AddItemCells(cells);
  }
  // Looks are keyed by grid row, so they wait until the rows exist.
  for (const auto& [row, look] : laid.looks()) applyLooks(grid, row, {look});
  for (Side side : {Side::Left, Side::Right}) {
    const int col = laid.col(side, TwoSidedLayout::AmountCol);
    const auto total = laid.totalLine().find(col);
    // A side without a total gets an empty text, which wipes the total of an earlier load.
    grid.setFooterText(col, total == laid.totalLine().end() ? QString() : total->second);
    grid.SetCellFont(col, 0, QStringLiteral("Arial"), 9, true, false, 0, ButtonFace);
  }
}

void StatementScreen::retarget() {
  if (!formLoaded_) return;  // its first showing loads the selection
  SetPeriod();
  LoadData();
  focusGrid();
}

// Later showings load again just when no load has run yet or gReloadLists asks for it; otherwise
// the rows and the chosen view stay.
void StatementScreen::activate() {
  if (!formLoaded_) {
    formLoaded_ = true;
    SetPeriod();
    SetGridHeading();
    // View and caption are set together, as buttonClicked reads the view back from the caption.
    normalView_ = true;
    Cmd(Detail).setText(QStringLiteral("&Detail"));
    LoadData();
  } else if (!isLoaded_ || gReloadLists) {
    LoadData();
  }
  Msf().setVisible(true);
  focusGrid();
}

void StatementScreen::branchChanged() {
  LoadData();
  Msf().setRow(TwoSidedLayout::FixedRows);
  focusGrid();
}

void StatementScreen::buttonClicked(int index) {
  switch (index) {
    case Refresh:
      LoadData();
      focusGrid();
      break;
    case Print:
      printWithPeriod(lb2().text(), QStringLiteral("Vorn Printing"));
      break;
    case Detail: {
      // The caption names the view a press leads to: under "&Detail" a press makes normalView_
      // false and the caption "&Normal", and the next press turns both back.
      normalView_ = clsUtility::KeyText(Cmd(Detail).text()) != QStringLiteral("DETAIL");
      Cmd(Detail).setText(normalView_ ? QStringLiteral("&Detail") : QStringLiteral("&Normal"));
      LoadData();
      focusGrid();
      break;
    }
    default:
      break;
  }
}

bool StatementScreen::currentEntry(CurrentEntry& entry) const {
  const vorn::Msf& grid = Msf();
  entry.row = grid.Row();
  if (entry.row < grid.fixedRows() || entry.row >= grid.Rows()) return false;
  // With 4 columns a side, column 5 lies on the right, and first becomes 4.
  entry.side = grid.Col() >= sides_.sideCols ? Side::Right : Side::Left;
  const int first = entry.side == Side::Right ? sides_.sideCols : 0;
  entry.serial = grid.TextMatrix(entry.row, first + TwoSidedLayout::Serial);
  entry.groupFlag = grid.TextMatrix(entry.row, first + TwoSidedLayout::GroupFlag);
  entry.particulars = grid.TextMatrix(entry.row, first + TwoSidedLayout::Particulars);
  // Sides too narrow for a nature column give an empty text; reading it anyway would land outside
  // the side.
  entry.nature = sides_.sideCols > TwoSidedLayout::NatureCol
                     ? grid.TextMatrix(entry.row, first + TwoSidedLayout::NatureCol)
                     : QString();
  return true;
}

bool StatementScreen::isTrue(const QString& cell) {
  return cell.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
}

void StatementScreen::openGroup(int grpSno, const QString& particulars, bool showClsStock) const {
  LedgerSelection group;
  group.isGrp = true;
  group.ledSno = grpSno;
  group.ledName = particulars;
  // The resolved dates are handed over, not the fields, which may be 0 for unset.
  group.fromDt = FromDt();
  group.toDt = ToDt();
  group.branchSno = branchSno_;
  group.branchName = branchName_;
  showGroupTrialBalance(group, showClsStock);
}

void StatementScreen::openLedger(int ledSno, const QString& particulars, int row) {
  LedgerSelection ledger;
  ledger.ledSno = ledSno;
  ledger.ledName = withoutLeadingBlanks(particulars);
  ledger.fromDt = FromDt();
  ledger.toDt = ToDt();
  ledger.branchSno = branchSno_;
  ledger.branchName = branchName_;
  showLedgerMonthly(ledger, Window::Shared);
  // The caller passes the row it read the entry from, and the grid is set back to it after the
  // summary is shown.
  Msf().setRow(row);
}

}  // namespace accountreports
