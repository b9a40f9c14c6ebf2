/*
 * Splits the amount of one voucher line over bill references in a modal grid. LoadBillDetails
 * stores the line's details, fills the grid and blocks in exec until the user finishes or cancels.
 * Meanwhile onGridKeyDown opens the pick lists and sets the side, and onCheckValid tests each cell
 * and fills the cells derived from it. Both lean on billTotal_, which CalcTotal refreshes: amount_
 * less billTotal_ is what remains to be split. When a row's side is confirmed with nothing
 * remaining, the window accepts itself and the rows are collected into a new list of bills.
 */
#include "frmBillBreak.h"
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include "EditGrid.h"
#include "Sel.h"
#include "bill_breakup.h"
#include "clsBills.h"
#include "clsGenCompany.h"
#include "clsUtility.h"
#include "globals.h"
#include "key_codes.h"
#include "key_router.h"
#include "stored_rows_mark.h"
#include "twips_geometry.h"
#include "voucher_lines.h"

using core::Money;
using namespace vouchers;

namespace {
// Set just around exec, so current() gives null whenever no break-up is being typed.
QPointer<frmBillBreak> shownPopup;
constexpr int FirstBillRows = 5;
constexpr int PendingBillsShown = 10;
constexpr quint32 DarkRed = 192;
// These colour numbers hold blue in the high byte and red in the low one, the reverse of the usual
// web order.
constexpr quint32 Yellow = 0x00FFFF;
constexpr quint32 Cyan = 0xFFFF00;
constexpr int KeyC = 67;
constexpr int KeyD = 68;
}  // namespace

frmBillBreak* frmBillBreak::current() { return shownPopup.data(); }

frmBillBreak::frmBillBreak()
    : lbCaption_(new QLabel(this)), ed_(new vorn::EditGrid(this)), sel_(new vorn::Sel(this)) {
  setObjectName(QStringLiteral("frmBillBreak"));
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  lbCaption_->setAlignment(Qt::AlignCenter);
  lbCaption_->setAutoFillBackground(true);
  lbCaption_->setStyleSheet(QStringLiteral("background: yellow; font: bold 9pt Arial;"));
  layout->addWidget(lbCaption_);
  layout->addWidget(ed_);
  // The columns fill the window's width and the cursor scrolls the rows: bars would only take
  // room from the rows and the Type column.
  ed_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ed_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  sel_->hide();
  sel_->setTitleColors(Yellow, 0x000080);
  vorn::setScreenSizeTwips(this, 6705, 1605);
  clsUtility::SetupForm(this, true);
  connect(ed_, &vorn::EditGrid::CheckValid, this, [this](bool& valid) { onCheckValid(valid); });
  connect(ed_, &vorn::EditGrid::GridKeyDown, this, [this](int& keyCode, int& shift) { onGridKeyDown(keyCode, shift); });
  // The side cell takes no typed characters, because onGridKeyDown writes Cr or Dr itself; Enter
  // and Backspace still pass so the cursor can move.
  connect(ed_, &vorn::EditGrid::GridKeyPress, this, [this](int& keyAscii) {
    if (ed_->Col() == BillSide && keyAscii != vorn::KeyCode::Enter && keyAscii != vorn::KeyCode::Backspace) keyAscii = 0;
  });
  connect(ed_, &vorn::EditGrid::GridClick, this, [this] {
    if (sel_->isVisible()) sel_->setListOpen(!sel_->ListOpen());
  });
  // The list belongs to the cell it was opened for, so scrolling or leaving that cell hides it.
  connect(ed_, &vorn::EditGrid::GridScroll, this, [this] { sel_->hide(); });
  connect(ed_, &vorn::EditGrid::LeaveCell, this, [this] { sel_->hide(); });
  vorn::setKeyPreview(this, {[this](int& keyCode, int) {
                               if (keyCode != vorn::KeyCode::Esc) return;
                               keyCode = 0;
                               // Esc works in two steps: the first closes an open list, the next
                               // abandons the break-up.
                               if (sel_->isVisible()) {
                                 sel_->hide();
                                 return;
                               }
                               cancel();
                             },
                             {}});
  SetGrid();
}

// Leaves accepted_ false, so LoadBillDetails returns false and does not collect the typed rows.
void frmBillBreak::cancel() {
  accepted_ = false;
  reject();
}

// Runs in the constructor and again for each bill-wise line, since the columns depend on vchType_.
// An opening voucher shows Date where others show Type of Adj, both 1180 wide, so the widths add
// up to 6680 either way, within the 6705 given to the window.
void frmBillBreak::SetGrid() {
  ed_->setHoldRedraw(true);
  ed_->setCols(BillCols);
  ed_->setRows(FirstBillRows);
  const bool opening = vchType_ == 8;
  struct Column {
    const char* caption;
    int width;
    int align;
  };
  const Column columns[BillCols] = {{"", 0, 1},        {"", 0, 1},          {"", 0, 1},
                                    {"", 0, 1},        {opening ? "Date" : "", opening ? 1180 : 0, 1},
                                    {opening ? "" : "Type of Adj", opening ? 0 : 1180, 1},
                                    {"Bill Reference", 2000, 1}, {"Days", 700, 4}, {"Due Date", 1000, 4},
                                    {"Amount", 1300, 7}, {"Type", 500, 4}};
  for (int col = 0; col < BillCols; ++col) {
    ed_->SetColumn(col, QString::fromLatin1(columns[col].caption), columns[col].width, columns[col].align);
  }
  ed_->setHeadingColors(0, Cyan);
  ed_->setLockedCol(BillDue, true);
  // Only the first bill row starts open. Confirming a side with an amount still remaining unlocks
  // the row below, so rows are filled from the top down.
  for (int row = 1; row < ed_->Rows(); ++row) ed_->setRowLocked(row, row >= 2);
  ed_->setRow(1);
  ed_->setCol(opening ? BillDate : BillType);
  ed_->setHoldRedraw(false);
}

// Totals the rows down to lastRow, so a caller can leave out the rows below the one being typed.
// The total is signed with credit positive; the footer shows it without sign beside Cr or Dr, and
// a zero total shows Dr.
void frmBillBreak::CalcTotal(int lastRow) {
  GridCells cells(*ed_);
  billTotal_ = billTotal(cells, lastRow);
  ed_->setFooterText(BillSide, billTotal_ > Money() ? QStringLiteral("Cr") : QStringLiteral("Dr"));
  ed_->setFooterText(BillAmount, billTotal_.abs().toText2());
  ed_->SetCellFont(BillAmount, 0, QStringLiteral("Arial"), 9, false, false, DarkRed);
}

// Empties the rows below the one that completed the amount, so leftovers of an earlier, longer
// break-up are not there when the grid is collected.
void frmBillBreak::ClearNextRows(int row) {
  for (int r = row + 1; r < ed_->Rows(); ++r) {
    for (int col : {BillCode, BillDate, BillType, BillRef, BillDays, BillAmount, BillSide}) ed_->setTextMatrix(r, col, QString());
  }
}

void frmBillBreak::FillBills(const clsBills& bills) {
  // Row 0 is the heading: four bills fit the five starting rows, while a fifth makes it six.
  if (bills.Count() >= ed_->Rows()) ed_->setRows(bills.Count() + 1);
  GridCells cells(*ed_);
  fillRows(cells, bills);
  int row = 1;
  for (const auto& bill : bills) {
    ed_->setRowLocked(row, false);
    if (bill->RefType() == OnAccount) applyLocks(row, OnAccount);
    ++row;
  }
}

std::unique_ptr<db::Recordset> frmBillBreak::GetPendingBills() {
  return clsBills().OpenBills(gCnnStr, ledSno_, vchDate_, alterSno_, accType_);
}

std::unique_ptr<db::Recordset> frmBillBreak::GetRefTypes() { return clsBills::RefTypes(); }

// Returns true when bills holds a break-up to use and false when the user cancelled. A ledger that
// is not bill-wise gets a single allocation of the whole amount without any window.
bool frmBillBreak::LoadBillDetails(int lineNo, int ledSno, const QString& ledName, bool billWise,
                                   const QString& vchNo, core::DayNumber vchDate, int alterSno, Money amount,
                                   std::shared_ptr<clsBills>& bills) {
  lineNo_ = lineNo;
  ledSno_ = ledSno;
  vchNo_ = vchNo;
  vchDate_ = vchDate;
  alterSno_ = alterSno;
  amount_ = amount;
  accepted_ = false;
  if (!billWise) {
    bills = std::make_shared<clsBills>();
    addSingleAllocation(*bills, ledSno, lineNo, vchDate, amount);
    accepted_ = true;
    return true;
  }
  SetGrid();
  lbCaption_->setText(QStringLiteral("BillDetails of: ") + ledName);
  if (bills) {
    FillBills(*bills);
  } else {
    bills = std::make_shared<clsBills>();
  }
  // Counts all rows, so the footer already shows the total of an earlier break-up before a key is
  // pressed.
  CalcTotal(ed_->Rows() - 1);
  // The window the break-up is typed for owns it, and takes the activation back when it closes:
  // left without one, the next line's cells got no key typed after the break-up.
  const QPointer<QWidget> owner = QApplication::activeWindow();
  // The flags are passed again because setParent without them would turn the dialog into an
  // ordinary child widget.
  if (owner && owner != this && !parentWidget()) setParent(owner, windowFlags());
  shownPopup = this;
  exec();
  shownPopup = nullptr;
  if (owner && !owner->isActiveWindow()) owner->activateWindow();
  if (!accepted_) return false;
  // The rows go into a fresh list that replaces the caller's only after acceptance, so a cancelled
  // edit leaves an existing break-up untouched.
  auto collected = std::make_shared<clsBills>();
  GridCells cells(*ed_);
  collectBills(cells, *collected, ledSno_, lineNo_, vchDate_);
  bills = collected;
  return true;
}

// Refills a row whose type has changed. For a new reference the total stops at the row above, so
// the row's own old amount does not count: with 1000 to split and 600 above, 400 is offered to
// resetForType. Values it leaves unset keep their cells as they are.
void frmBillBreak::resetRow(int row, int code) {
  if (code == NewRef) CalcTotal(row - 1);
  const RowReset reset = resetForType(code, amount_ - billTotal_, vchNo_);
  if (reset.reference) ed_->setTextMatrix(row, BillRef, *reset.reference);
  if (reset.days) ed_->setTextMatrix(row, BillDays, *reset.days);
  if (reset.refNo) ed_->setTextMatrix(row, BillRefNo, *reset.refNo);
  if (reset.amount) ed_->setTextMatrix(row, BillAmount, *reset.amount);
  ed_->setTextMatrix(row, BillSide, reset.side);
  // Remembers the type this row was reset for; onCheckValid compares against it, so passing
  // through the cell again does not wipe typed values.
  ed_->setTextMatrix(row, BillTypeKey, clsUtility::KeyText(ed_->TextMatrix(row, BillType)));
}

// Sets which of the reference, days and due cells can be edited for a type; a code without lock
// rules leaves the locks as they were.
void frmBillBreak::applyLocks(int row, int code) {
  const auto locks = locksForType(code);
  if (!locks) return;
  ed_->setCellLocked(BillRef, row, locks->reference);
  ed_->setCellLocked(BillDays, row, locks->days);
  ed_->setCellLocked(BillDue, row, locks->due);
}

// Copies the bill highlighted in the pick list into the row, so a list row must be current. The
// due date counts from the bill's own date, not the voucher's: 30 days on day 45000 gives 45030,
// and blank days give the bill date itself.
void frmBillBreak::takePendingBill(int row) {
  ed_->setTextMatrix(row, BillRefNo, sel_->ColValue(3));
  ed_->setTextMatrix(row, BillDays, sel_->ColValue(6));
  const core::DayNumber billDay = clsUtility::TextToDate(sel_->ColValue(1));
  ed_->setTextMatrix(row, BillDue, clsUtility::DateToText(billDay + sel_->ColValue(6).toInt()));
  CalcTotal(row);
  const PendingTake take = takePending(amountOf(sel_->ColValue(4)), amount_ - billTotal_);
  if (take.amount) ed_->setTextMatrix(row, BillAmount, take.amount->toText2());
  ed_->setTextMatrix(row, BillSide, take.side);
}

// Checks the cell being left; setting valid to false keeps the cursor in it. Accepted values are
// written to both the grid and the editor, so the two agree after the text is tidied.
void frmBillBreak::onCheckValid(bool& valid) {
  const int row = ed_->Row();
  const QString text = ed_->EditText();
  switch (ed_->Col()) {
    case BillDate: {
      const core::DayNumber yearFrom = gCompany->YearFrom();
      const QString fitted = clsUtility::FitText(text, yearFrom - 360, yearFrom - 1, yearFrom - 1, 2);
      const core::DayNumber day = clsUtility::TextToDate(fitted);
      // An opening bill must be dated before the financial year starts; the first day of the year
      // is already refused.
      if (day <= 0 || day >= yearFrom) {
        ed_->setTextMatrix(row, BillDate, QString());
        ed_->setEditText(QString());
        valid = false;
        return;
      }
      ed_->setTextMatrix(row, BillDate, fitted);
      ed_->setEditText(fitted);
      // The type column has no width on an opening voucher, so the date cell makes the row a New
      // Ref by itself. The row is reset only if it was not one already, which keeps its amount
      // when just the date is corrected.
      ed_->setTextMatrix(row, BillCode, QStringLiteral("1"));
      ed_->setTextMatrix(row, BillType, QStringLiteral("New Ref"));
      applyLocks(row, NewRef);
      if (clsUtility::KeyText(QStringLiteral("New Ref")) != ed_->TextMatrix(row, BillTypeKey)) resetRow(row, NewRef);
      return;
    }
    case BillType: {
      if (text.trimmed().isEmpty()) {
        valid = false;
        return;
      }
      // The list is read only when the text differs from the remembered type, since for an
      // unchanged cell it may never have been opened.
      if (clsUtility::KeyText(text) != ed_->TextMatrix(row, BillTypeKey)) {
        const QString chosen = sel_->ColValue(1);
        const int code = chosen.isEmpty() ? -1 : chosen.toInt();
        if (code < OnAccount || code > AgstRef) {
          valid = false;
          return;
        }
        ed_->setTextMatrix(row, BillCode, QString::number(code));
        resetRow(row, code);
      }
      applyLocks(row, ed_->TextMatrix(row, BillCode).toInt());
      return;
    }
    case BillRef:
      if (text.trimmed().isEmpty()) {
        valid = false;
        return;
      }
      // An against-reference row must name a bill picked from the pending list, so a changed text
      // without a current list row is refused. Other types take the reference as typed.
      if (ed_->TextMatrix(row, BillCode).toInt() == AgstRef &&
          clsUtility::KeyText(text) != ed_->TextMatrix(row, BillRefKey)) {
        if (!listRows_ || sel_->currentRow() < 0) {
          valid = false;
          return;
        }
        takePendingBill(row);
      }
      ed_->setTextMatrix(row, BillRefKey, clsUtility::KeyText(text));
      return;
    case BillDays: {
      const auto days = daysOf(text);
      if (!days) {
        ed_->setTextMatrix(row, BillDays, QString());
        ed_->setEditText(QString());
        valid = false;
        return;
      }
      // Zero days are shown as a blank cell, and the due date is then the base date itself.
      const QString shown = *days == 0 ? QString() : QString::number(*days);
      ed_->setTextMatrix(row, BillDays, shown);
      ed_->setEditText(shown);
      const QString dateText = ed_->TextMatrix(row, BillDate);
      // Days count from the row's own date where there is one, as on an opening bill, otherwise
      // from the voucher date.
      const core::DayNumber base = dateText.isEmpty() ? vchDate_ : clsUtility::TextToDate(dateText);
      ed_->setTextMatrix(row, BillDue, clsUtility::DateToText(base + *days));
      return;
    }
    case BillAmount: {
      const AmountCheck check = checkAmount(text);
      if (check.outcome != AmountCheck::Accepted) {
        ed_->setTextMatrix(row, BillAmount, QString());
        ed_->setEditText(QString());
        valid = false;
        return;
      }
      tellIfRounded(check);
      ed_->setTextMatrix(row, BillAmount, check.value.toText2());
      ed_->setEditText(check.value.toText2());
      CalcTotal(row);
      return;
    }
    case BillSide: {
      CalcTotal(row);
      // Any remainder, of either sign, calls for another row. With 1000 credit to split, 600 Cr
      // leaves 400; 1200 Cr leaves 200 too much, which a 200 Dr row takes back.
      if (amount_ - billTotal_ != Money()) {
        // Adds a row when this is the last one, so that the row below exists before it is
        // unlocked.
        if (row == ed_->Rows() - 1) ed_->setRows(ed_->Rows() + 1);
        if (!ed_->TextMatrix(row, BillSide).trimmed().isEmpty()) ed_->setRowLocked(row + 1, false);
        return;
      }
      ClearNextRows(row);
      // Must be set before accept() ends exec, because LoadBillDetails tests it straight
      // afterwards.
      accepted_ = true;
      valid = false;  // the cursor stays; the window closes
      accept();
      return;
    }
    default:
      return;
  }
}

void frmBillBreak::showList(bool refTypes) {
  sel_->setTarget(ed_->Editor());
  if (refTypes) {
    sel_->setTitle(QStringLiteral("Adjust Type"));
    sel_->setColumnCount(1);
    sel_->setFontSize(9);
    clsUtility::PlaceList(sel_, 1200, 300, 1260, 1800);
    // The list is handed a plain pointer, so listRows_ has to keep the rows alive for as long as
    // the list may read them.
    listRows_ = GetRefTypes();
    sel_->setRowSource(listRows_.get());
  } else {
    sel_->setTitle(QStringLiteral("Pending Bills"));
    // Three columns are shown, but the rows carry more: takePendingBill reads the reference
    // number, amount and days from columns 3, 4 and 6.
    sel_->setColumnCount(3);
    sel_->setColumn(0, QStringLiteral("Pending Bills"), 1800, 1);
    sel_->setColumn(1, QStringLiteral("VchDate"), 1000, 1);
    sel_->setColumn(2, QStringLiteral("Amount"), 1400, 7);
    sel_->setFontSize(8);
    clsUtility::PlaceList(sel_, 1800, 300, 1260, 4200);
    readPickRows(*sel_, [this] {
      listRows_ = GetPendingBills();
      return listRows_.get();
    });
  }
  sel_->show();
  sel_->raise();
  sel_->setListOpen(true);
  if (!refTypes) makeRoomForPendingBills();
  sel_->Refresh();
}

// The window is as tall as its line of bills: while the pending bills show it grows under the
// grid to hold up to ten of them, the rest reached by scrolling, and stays on the screen.
void frmBillBreak::makeRoomForPendingBills() {
  // At least three lines are given even to a single bill, and 25 bills get ten.
  const int listHeight = sel_->heightShowing(std::clamp(sel_->rowCount(), 3, PendingBillsShown));
  const int top = std::max(0, ed_->Editor()->mapTo(this, QPoint(0, ed_->Editor()->height())).y());
  // The window is only ever enlarged here; a list that already fits leaves its height alone.
  if (top + listHeight + 2 > height()) resize(width(), top + listHeight + 2);
  if (const QScreen* screen = this->screen()) {
    const int over = frameGeometry().bottom() - screen->availableGeometry().bottom();
    // Moves up by just the overhang, 60 pixels if the bottom edge lies 60 below the usable screen,
    // but never past the screen's top.
    if (over > 0) move(x(), std::max(screen->availableGeometry().top(), y() - over));
  }
  sel_->resize(sel_->width(), listHeight);
}

void frmBillBreak::onGridKeyDown(int& keyCode, int shift) {
  try {
    const int col = ed_->Col();
    const int row = ed_->Row();
    // While a list is open the key goes to it, and none of the cell handling below runs.
    if (sel_->isVisible()) {
      sel_->PassKey(keyCode);
      return;
    }
    const bool plain = keyCode != vorn::KeyCode::Enter && keyCode != vorn::KeyCode::Backspace && vorn::typesPlainly(keyCode, shift);
    // A typed character opens the list, and so does Enter on a blank cell; Enter on a filled cell
    // passes on, so the cursor can move ahead without choosing again.
    const bool opens = plain || (keyCode == vorn::KeyCode::Enter && clsUtility::IsBlank(ed_->EditText()));
    if (col == BillType && opens) {
      showList(true);
      keyCode = 0;
    } else if (col == BillRef && opens && ed_->TextMatrix(row, BillCode).toInt() == AgstRef) {
      showList(false);
      keyCode = 0;
    } else if (col == BillSide) {
      QString side;
      if (keyCode == vorn::KeyCode::Space || keyCode == vorn::KeyCode::Up || keyCode == vorn::KeyCode::Down) {
        // Space and the up and down arrows flip the side; a blank cell counts as not Cr, so the
        // first press gives Cr.
        side = clsUtility::NormText(ed_->EditText()) == QStringLiteral("CR") ? QStringLiteral("Dr") : QStringLiteral("Cr");
      } else if (keyCode == KeyC) {
        side = QStringLiteral("Cr");
      } else if (keyCode == KeyD) {
        side = QStringLiteral("Dr");
      }
      if (!side.isEmpty()) {
        keyCode = 0;
        ed_->setTextMatrix(row, BillSide, side);
        ed_->setEditText(side);
      }
    }
  } catch (const std::exception& error) {
    // Reading the pending bills can fail, and an exception must not escape into Qt's event
    // handling, so it is shown as a message and the window stays open.
    clsUtility::ShowMessage(QString::fromUtf8(error.what()), 8, true, QString());
  }
}
