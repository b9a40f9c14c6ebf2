/*
 * Loads the balances of the whole book or of one group into a grid and lets the user expand a row
 * or drill down from it. The first activation, or an earlier setTitleCaption, runs formLoad, which
 * fills the period boxes and then loads. LoadData reads the period from the boxes' tags, not from
 * the date members, so SetPeriod has to come before the first load. Buttons, branch and period
 * changes run LoadData again, which rebuilds headings and rows. The serial, group flag and child
 * count kept in the grid rows decide what Enter does.
 */
#include "frmTrialBalance.h"
#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <exception>
#include <stdexcept>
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
#include "modColFunction.h"
#include "report_openers.h"
#include "schema/clsGenSetup.h"
#include "screen_host.h"
#include "twips_geometry.h"
#include "load_progress.h"
#include "latest_entry_day.h"

using namespace accountreports;

namespace {
enum { Refresh = 0, Print = 1, Monthly = 2, Detail = 3, LedWise = 4, Option = 5, Ok = 6 };
// Rows count from 0, so the number of heading rows is also the index of the first row under them.
constexpr int FirstDataRow = TrialBalanceHeadingRows;
constexpr quint32 PanelColour = 0x00608040;
const QString RecordsCaption = QStringLiteral("Total Records : ");

AccountReportFrame::Pieces pieces() {
  AccountReportFrame::Pieces p;
  p.title = QStringLiteral("   Trial Balance");
  p.periodBoxes = true;
  p.branchKey = true;
  return p;
}

// Anything but "True" in either case, an empty cell included, counts as no group.
bool isTrue(const QString& cell) {
  return cell.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
}

}  // namespace

frmTrialBalance::frmTrialBalance(QWidget* parent)
    : AccountReportFrame(QStringLiteral("frmTrialBalance"), pieces(), parent) {
  releaseShared = [] { sharedScreenSlot<frmTrialBalance>().clear(); };
  // Stays hidden for the whole book; LoadData shows it once a group is set.
  addButton(Monthly, QStringLiteral("&Monthly")).setVisible(false);
  lbCount_ = addCountLabel(QStringLiteral("Total Records"));
  lbCount_->setObjectName(QStringLiteral("lb2"));
  addButton(Detail, QStringLiteral("&Detail"), true);
  addButton(LedWise, QStringLiteral("&Led wise"), true);
  addButton(Option, QStringLiteral("&Option"), true);
  buildOptionPanel();
  checkPeriodOnLeavingTo();
}

void frmTrialBalance::buildOptionPanel() {
  frOption_ = new QFrame(this);
  frOption_->setObjectName(QStringLiteral("frOption"));
  frOption_->setFrameShape(QFrame::Box);
  // Without this the panel would not paint the window colour set in its palette.
  frOption_->setAutoFillBackground(true);
  QPalette panel = frOption_->palette();
  panel.setColor(QPalette::Window, basekit::colorFromValue(PanelColour));
  frOption_->setPalette(panel);
  vorn::setGeometryTwips(frOption_, 3390, 3270, 3375, 1410);
  const char* const captions[] = {"Show Balance Only", "Show Transactions Also"};
  const int places[][4] = {{480, 210, 2220, 225}, {480, 555, 2415, 225}};
  for (int i = 0; i < 2; ++i) {
    // Both radio buttons have the panel as parent, which makes Qt keep just one of them checked.
    // The second one is read by SetGridHeading and LoadData to choose the columns.
    opt_[i] = new QRadioButton(QString::fromLatin1(captions[i]), frOption_);
    opt_[i]->setObjectName(QStringLiteral("Opt%1").arg(i));
    opt_[i]->setStyleSheet(QStringLiteral("color: yellow;"));
    vorn::setGeometryTwips(opt_[i], places[i][0], places[i][1], places[i][2], places[i][3]);
  }
  opt_[0]->setChecked(true);
  // "Ok" is one of the screen's buttons (its clicks go through the screen's error handling) but
  // stands in the panel, not on the button line.
  vorn::CmdButton& ok = addButton(Ok, QStringLiteral("Ok"), true);
  ok.setParent(frOption_);
  // Placed after the change of parent, since the position is relative to the panel.
  vorn::setGeometryTwips(&ok, 1290, 960, 690, 255);
  frOption_->hide();
}

QLabel& frmTrialBalance::lb(int index) const {
  if (index != 2)
    throw std::out_of_range("frmTrialBalance has no label lb(" + std::to_string(index) + ")");
  return *lbCount_;
}

core::DayNumber frmTrialBalance::FromDt() const {
  return fromDt_ == 0 ? gCompany->YearFrom() : fromDt_;
}

core::DayNumber frmTrialBalance::ToDt() const { return toDt_ == 0 ? gCompany->lDo() : toDt_; }

void frmTrialBalance::setLedName(const QString& value) {
  ledName_ = value;
  while (ledName_.startsWith(u' ')) ledName_.remove(0, 1);
}

void frmTrialBalance::setTitleCaption(const QString& caption) {
  // The load has to come first because LoadData writes its own title. The next activation then
  // finds the window loaded and keeps the caption, unless a reload of the lists is asked for.
  if (!formLoaded_) formLoad();
  lbTitle().setText(caption);
}

void frmTrialBalance::formLoad() {
  formLoaded_ = true;
  rowToSelect_ = FirstDataRow;
  SetPeriod();
  LoadData();
}

void frmTrialBalance::activate() {
  if (!formLoaded_)
    formLoad();
  else if (!isLoaded_ || gReloadLists)
    LoadData();
  // LoadData leaves the grid hidden, so it is shown here whichever branch ran.
  Msf().setVisible(true);
  focusGrid();
}

void frmTrialBalance::takeNewPeriod() {
  if (!formLoaded_) return;
  // With both dates at 0, FromDt() and ToDt() fall back on the company's dates. A window not
  // loaded yet returns above and keeps the dates its opener set.
  fromDt_ = toDt_ = 0;
  SetPeriod();
  LoadData();
  Msf().setVisible(true);
}

void frmTrialBalance::SetPeriod() {
  // Has to run before ToDt() is read below, which uses the company's lDo() while no To date is
  // set.
  if (toDt_ == 0) company::takeLatestEntryDay();
  setPeriodLimits(gCompany->YearFrom(), gCompany->YearTo());
  showPeriod(FromDt(), ToDt());
  Txt(0).setDateRole(1);
  Txt(1).setDateRole(2);
}

void frmTrialBalance::SetGridHeading() {
  vorn::Msf& grid = Msf();
  grid.Clear();
  grid.setRows(TrialBalanceHeadingRows);
  grid.setCols(TrialBalanceCols);
  grid.setfixedRows(TrialBalanceHeadingRows);
  grid.setRow(0);
  grid.setCol(0);
  // The choice only changes widths; all nine amount columns exist in both forms. Balances only
  // shows the closing debit and credit (columns 9 and 10), the other form the transaction debit
  // and credit and the closing balance (6, 7 and 11). Both add up to 9600 with the name column:
  // 5600 + 2 x 2000 or 4800 + 3 x 1600.
  const bool withTransactions = opt_[1]->isChecked();
  grid.SetColumn(0, {}, 0);
  grid.SetColumn(1, {}, 0);
  grid.SetColumn(TrialNameCol, QStringLiteral(" Particulars"), withTransactions ? 4800 : 5600, 1, 0,
                 1);
  const char* const keys[] = {" OpnDr", " OpnCr", "OpnBal", " TrnDr", " TrnCr",
                              "TrnBal", " ClsDr", " ClsCr", "ClsBal"};
  const int balanceOnly[] = {0, 0, 0, 0, 0, 0, 2000, 2000, 0};
  const int transactions[] = {0, 0, 0, 1600, 1600, 0, 0, 0, 1600};
  for (int i = 0; i < 9; ++i)
    grid.SetColumn(3 + i, QString::fromLatin1(keys[i]),
                   withTransactions ? transactions[i] : balanceOnly[i], 7, 7, 7);
  grid.setColumnGivesWay(TrialNameCol, true);  // the amounts stay in view
  grid.SetColumn(TrialCountCol, {}, 0);
  // Row 0 holds the column keys given to SetColumn and is kept out of sight; the readable headings
  // are in rows 1 and 2.
  grid.setRowHeight(0, 0);
  grid.setMergeRow(1, true);
  grid.setTextMatrix(1, TrialNameCol, QStringLiteral("Particulars"));
  const char* const groups[] = {"Opening", "Transaction", "Closing"};
  const char* const sides[] = {"Debit", "Credit", "Balance"};
  for (int g = 0; g < 3; ++g)
    for (int s = 0; s < 3; ++s) {
      // The group name is repeated over its three columns so that the merged row can join them.
      // For g = 1 and s = 2 the column is 3 + 3 + 2 = 8, with "Transaction" above "Balance".
      grid.setTextMatrix(1, 3 + g * 3 + s, QString::fromLatin1(groups[g]));
      grid.setTextMatrix(2, 3 + g * 3 + s, QString::fromLatin1(sides[s]));
    }
  // LoadData lays its rows at Rows() - 1, so one row under the headings must exist before the
  // first is laid.
  grid.setRows(TrialBalanceHeadingRows + 1);
}

// Rebuilds headings, rows, footer and title from the tags, the view and the options. The grid is
// hidden at the start and not shown again here, on success or failure; that is left to the
// callers.
bool frmTrialBalance::LoadData() {
  vorn::LoadProgress progress(*this, &Msf());
  vorn::Msf& grid = Msf();
  lbCount_->setText(RecordsCaption);  // the last load's count goes with its rows
  grid.setVisible(false);
  setMousePointer(99);
  // Both flags are settled before the fetch, so a load that fails is not repeated by the next
  // activation alone.
  isLoaded_ = true;
  gReloadLists = false;
  // Tests the member and not GrpSno(), which gives WholeBook for 0.
  if (grpSno_ != 0) {
    Cmd(Monthly).setVisible(true);
    Cmd(Detail).setVisible(false);
  }
  std::unique_ptr<db::Recordset> records;
  QString failure;
  try {
    records = GetTrialBalanceData(GrpSno(), Txt(0).Tag().toInt(), Txt(1).Tag().toInt(),
                                  static_cast<int>(view_), branchSno_, showClsStock_ ? 1 : 0, 0);
  } catch (const std::exception& error) {
    // The failure is only kept here, so that SetGridHeading can still clear the rows of the last
    // load. It is thrown again after that and reported by the one handler below.
    failure = QString::fromUtf8(error.what());
  }
  rowToSelect_ = FirstDataRow;
  try {
    SetGridHeading();
    if (!records) throw std::runtime_error(failure.toStdString());
    const AmountLook look = maskLook(gGenSetup->NumberFormatStr());
    const TrialBalanceRows rows =
        trialBalanceRows(*records, {GrpSno(), view_, opt_[1]->isChecked(), grpLevel_, look});
    // The level comes back from the rows and is needed later by AddDetail to build the children.
    grpLevel_ = rows.grpLevel;
    for (const ReportRow& row : rows.rows) layRow(grid, row, grid.Rows() - 1);
    // Rows built before the fault stay in the grid, but the difference row, footer, count and
    // title are skipped.
    if (!rows.fault.isEmpty()) throw std::runtime_error(rows.fault.toStdString());
    if (rows.hasDifference) layRow(grid, rows.difference, grid.Rows() - 1);
    const auto footer = trialBalanceFooter(rows.totals, look);
    for (int col = 0; col < TrialBalanceCols; ++col)
      grid.setFooterText(col, footer[static_cast<size_t>(col)]);
    applyLooks(grid, grid.Rows() - 1, amountCellLooks(false, false));
    lbCount_->setText(RecordsCaption + QString::number(rows.rows.size()));
    grid.setSettingsKey(gMsfSettingsKey);
    // Group companies and single companies get separate layout names, so the two do not share a
    // saved layout.
    grid.setLayoutName(objectName() +
                       (gCompany->IsGroup() ? QStringLiteral("True") : QStringLiteral("False")));
    grid.LoadLayout();
    grid.setRow(FirstDataRow);
    grid.setCol(TrialNameCol);
    lbTitle().setText(
        trialBalanceTitle(ledName_, gAccSetup->MultiBranch(), branchSno_, branchName_));
  } catch (const std::exception& error) {
    LogError(QString::fromUtf8(error.what()), objectName(), QStringLiteral("LoadData"), true);
    return false;
  }
  setMousePointer(0);
  return true;
}

void frmTrialBalance::FormatRow(int row, bool bold, bool flag) {
  applyLooks(Msf(), row, amountCellLooks(bold, flag));
}

void frmTrialBalance::AddDetail(int row) {
  vorn::Msf& grid = Msf();
  setMousePointer(99);
  if (!isTrue(grid.TextMatrix(row, TrialGroupFlagCol))) {
    setMousePointer(0);
    return;
  }
  // Children are fetched as a grouped view whatever view_ holds, for the period the tags hold.
  auto records = GetTrialBalanceData(grid.TextMatrix(row, TrialSerialCol).toInt(),
                                     Txt(0).Tag().toInt(), Txt(1).Tag().toInt(),
                                     static_cast<int>(TrialView::Grouped), branchSno_, 0, 0);
  const TrialBalanceChildren children =
      trialBalanceChildren(*records, grpLevel_, maskLook(gGenSetup->NumberFormatStr()));
  int at = row + 1;
  for (const ReportRow& child : children.rows) {
    // Only true for the first child, so a group without children keeps its look. The cursor is
    // moved to the name cell first because CellBold() reads the current cell. For a group in row 5
    // the children go to rows 6, 7 and so on.
    if (at == row + 1) {
      grid.setRow(row);
      grid.setCol(TrialNameCol);
      FormatRow(row, grid.CellBold(), true);
    }
    layRow(grid, child, at++);
  }
  // gridKeyDown refuses to expand a row whose count is not 0, which keeps children from being
  // inserted twice. The count is written before a fault is thrown, so a partly expanded group is
  // covered too.
  grid.setTextMatrix(row, TrialCountCol, QString::number(children.rows.size()));
  if (!children.fault.isEmpty()) throw std::runtime_error(children.fault.toStdString());
  setMousePointer(0);
}

void frmTrialBalance::gridKeyDown(int& keyCode, int shift) {
  vorn::Msf& grid = Msf();
  const int row = grid.Row();
  if (keyCode != vorn::KeyCode::Enter || row < FirstDataRow || row >= grid.Rows()) return;
  const QString serial = grid.TextMatrix(row, TrialSerialCol);
  const bool group = isTrue(grid.TextMatrix(row, TrialGroupFlagCol));
  // The shift state is compared as a whole: Shift and Ctrl together match neither branch and drill
  // down like plain Enter.
  if (shift == vorn::ShiftMask) {
    if (!group || grid.TextMatrix(row, TrialCountCol).toInt() != 0) return;
    grid.setVisible(false);
    // AddDetail throws on a faulty record, so it runs through guarded while the grid is hidden.
    guarded(QStringLiteral("AddDetail"), [&] { AddDetail(row); });
    grid.setRow(row);
    grid.setCol(TrialNameCol);
    grid.setVisible(true);
    focusGrid();
  } else if (shift == vorn::CtrlMask) {
    // Rows of the engine with a serial below 1 are neither group nor ledger: no master.
    if (serial.toInt() >= 1) outsideOpeners().ledgerAlter(group, serial.toInt());
  } else if (!serial.isEmpty()) {
    drillDown(row);
  }
}

// Fills branch and period only; the callers add the serial, the name and whether it is a group.
LedgerSelection frmTrialBalance::boxSelection() const {
  LedgerSelection selection;
  selection.branchSno = branchSno_;
  selection.branchName = branchName_;
  selection.fromDt = clsUtility::TextToDate(Txt(0).text());
  selection.toDt = clsUtility::TextToDate(Txt(1).text());
  return selection;
}

void frmTrialBalance::drillDown(int row) {
  vorn::Msf& grid = Msf();
  const int sno = grid.TextMatrix(row, TrialSerialCol).toInt();
  const QString name = grid.TextMatrix(row, TrialNameCol);
  const core::DayNumber fromTag = Txt(0).Tag().toInt();
  const core::DayNumber toTag = Txt(1).Tag().toInt();
  setMousePointer(99);
  if (isTrue(grid.TextMatrix(row, TrialGroupFlagCol))) {
    LedgerSelection group;
    group.ledSno = sno;
    group.ledName = name;
    group.fromDt = fromTag;
    group.toDt = toTag;
    group.branchSno = branchSno_;
    group.branchName = branchName_;
    showGroupTrialBalance(group, false);
  } else if (sno < 1) {
    // Opening stock belongs to the day before the period, so a From day of 45000 hands over 44999;
    // other rows without a ledger hand over the To day.
    const bool openingStock = clsUtility::KeyText(name) == QStringLiteral("OPENINGSTOCK");
    outsideOpeners().emptyDrillDown(fromTag, toTag, openingStock ? fromTag - 1 : toTag);
  } else {
    rowToSelect_ = row;
    LedgerSelection ledger = boxSelection();
    ledger.ledSno = sno;
    ledger.isGrp = false;
    // Row names can be indented, and the blanks must not reach the ledger's title.
    ledger.ledName = name.trimmed();
    showLedgerMonthly(ledger, Window::Shared);
    grid.setRow(rowToSelect_);
  }
  setMousePointer(0);
}

void frmTrialBalance::showMonthly() {
  LedgerSelection group = boxSelection();
  group.ledSno = GrpSno();
  group.isGrp = true;
  group.ledName = ledName_;
  showLedgerMonthly(group, Window::Shared);
  // The remembered row is used only if the grid still has that many rows.
  if (rowToSelect_ < Msf().Rows()) Msf().setRow(rowToSelect_);
}

void frmTrialBalance::periodRefused() {
  clsUtility::ShowMessage(QStringLiteral("Below than from Date.."), 1, true, QString());
}

// The loads read the boxes' tags.
void frmTrialBalance::periodChanged(core::DayNumber, core::DayNumber) {
  LoadData();
  Msf().setVisible(true);
}

void frmTrialBalance::reloadToFirstRow() {
  LoadData();
  Msf().setVisible(true);
  if (Msf().Rows() > FirstDataRow) Msf().setRow(FirstDataRow);
  focusGrid();
}

void frmTrialBalance::branchChanged() { reloadToFirstRow(); }

bool frmTrialBalance::screenKeyDown(int& keyCode, int) {
  // Esc closes the panel without a load. A changed option stays checked and is picked up by
  // whichever load comes next.
  if (keyCode == vorn::KeyCode::Esc && frOption_->isVisible()) {
    frOption_->hide();
    focusGrid();
    return true;
  }
  // Enter on an option only moves on to "Ok", whose click hides the panel and reloads.
  if (keyCode == vorn::KeyCode::Enter && (opt_[0]->hasFocus() || opt_[1]->hasFocus())) {
    Cmd(Ok).setFocus();
    return true;
  }
  return false;
}

void frmTrialBalance::buttonClicked(int index) {
  switch (index) {
    case Refresh:
      reloadToFirstRow();
      break;
    case Print:
      printWithPeriod(lbTitle().text(),
                      QStringLiteral("Vorn ") + lbTitle().text() + QStringLiteral(" Printing"));
      break;
    case Monthly:
      showMonthly();
      break;
    case Detail:
      // The caption tells which view the click asks for: "&Detail" compares as DETAIL, sets the
      // detail view and becomes "&Normal", and the next click returns to the grouped view.
      view_ = clsUtility::KeyText(Cmd(Detail).text()) == QStringLiteral("DETAIL")
                  ? TrialView::Detail
                  : TrialView::Grouped;
      Cmd(Detail).setText(view_ == TrialView::Detail ? QStringLiteral("&Normal")
                                                     : QStringLiteral("&Detail"));
      reloadToFirstRow();
      break;
    case LedWise:
      // KeyText makes LEDWISE of both "&Led wise" from the constructor and "&Led Wise" set below,
      // so the different case does no harm.
      view_ = clsUtility::KeyText(Cmd(LedWise).text()) == QStringLiteral("LEDWISE")
                  ? TrialView::LedgerWise
                  : TrialView::Grouped;
      Cmd(LedWise).setText(view_ == TrialView::LedgerWise ? QStringLiteral("&Grouped")
                                                          : QStringLiteral("&Led Wise"));
      reloadToFirstRow();
      break;
    case Option:
      frOption_->show();
      // Lifts the panel above the grid; the focus then goes to the option that is checked.
      frOption_->raise();
      (opt_[1]->isChecked() ? opt_[1] : opt_[0])->setFocus();
      break;
    case Ok:
      frOption_->hide();
      // A full load is needed because the column widths and the row contents both depend on the
      // option.
      reloadToFirstRow();
      break;
    default:
      break;
  }
}
