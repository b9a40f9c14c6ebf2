// Voucher entry's lines grid, narration box and the ledger proposed for later lines.
#include <QPlainTextEdit>
#include <exception>
#include "CmdButton.h"
#include "EditGrid.h"
#include "outside_waits.h"
#include "Sel.h"
#include "Txt.h"
#include "basekit_error.h"
#include "clsAccQuery.h"
#include "clsAccSetup.h"
#include "clsBills.h"
#include "clsBranch.h"
#include "clsLedger.h"
#include "clsUtility.h"
#include "clsVoucher.h"
#include "frmAccVoucher_Cre.h"
#include "frmBillBreak.h"
#include "globals.h"
#include "helpers.h"
#include "key_codes.h"
#include "key_router.h"
#include "later_screens.h"
#include "modColFunction.h"
#include "stored_rows_mark.h"
#include "voucher_kinds.h"

using core::Money;
using namespace vouchers;

namespace {
constexpr quint32 FooterColor = 128;
constexpr int KeyB = 66;
constexpr int KeyC = 67;
constexpr int KeyR = 82;

// A list's flag cell ("true", "1", "True") as the grid keeps it.
QString flagText(const QString& cell) {
  // Any nonzero number counts as on, so "2" gives "True", while "yes" and an empty cell give
  // "False". OpenBillBreakup compares with exactly "True", so the spelling matters.
  const QString text = cell.trimmed();
  const bool on = text.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0 || text.toInt() != 0;
  return on ? QStringLiteral("True") : QStringLiteral("False");
}
}  // namespace

void frmAccVoucher_Cre::SetupGrid() {
  ed_->setHoldRedraw(true);
  ed_->setCols(LineCols);
  ed_->setRows(FirstRows);
  const bool lineNarration = gAccSetup->LineNarration();
  struct Column {
    const char* caption;
    int on;
    int off;
    int align;
  };
  // Both sets of widths add up to 9600, so the columns fill the same space either way: 600 + 4500
  // + 1300 + 1300 + 1900 with line narration, 600 + 5400 + 1800 + 1800 + 0 without.
  const Column columns[LineCols] = {{"", 0, 0, 1},           {"", 0, 0, 1},          {"", 0, 0, 1},
                                    {"", 0, 0, 1},           {"", 0, 0, 1},          {"", 0, 0, 1},
                                    {"", 0, 0, 1},           {"Type", 600, 600, 4},  {"Particulars", 4500, 5400, 1},
                                    {"Debit", 1300, 1800, 7}, {"Credit", 1300, 1800, 7}, {"Remark", 1900, 0, 1},
                                    {"", 0, 0, 1}};
  for (int col = 0; col < LineCols; ++col) {
    ed_->SetColumn(col, QString::fromLatin1(columns[col].caption), lineNarration ? columns[col].on : columns[col].off,
                   columns[col].align);
  }
  // Everything is unlocked first and then locked from row 2 on, which leaves row 1 as the only
  // line open. completeLine opens the later ones as they are needed.
  for (int row = 1; row < ed_->Rows(); ++row) ed_->setRowLocked(row, false);
  LockRowsFrom(2);
  ed_->setHoldRedraw(false);
}

void frmAccVoucher_Cre::LockRowsFrom(int firstRow) {
  for (int row = firstRow; row < ed_->Rows(); ++row) ed_->setRowLocked(row, true);
}

// The voucher type, not the user, decides the side of the first line, so its cell ends up locked.
// The word must be written before ApplyRowSide, which works from the grid's cells.
void frmAccVoucher_Cre::SetFirstRowSide(int row) {
  if (row != 1) return;
  const Side side = firstLineSide(typeInBox());
  if (side != Side::None) ed_->setTextMatrix(1, ColSide, side == Side::Credit ? words_.cr : words_.dr);
  ApplyRowSide(1);
  ed_->setCellLocked(ColSide, 1, true);
}

// Leaves one amount column open: a credit line locks the debit cell, a debit line the credit cell.
void frmAccVoucher_Cre::ApplyRowSide(int row) {
  GridCells cells(*ed_);
  const bool credit = moveAmountToSide(cells, row, words_);
  ed_->setCellLocked(ColCredit, row, !credit);
  ed_->setCellLocked(ColDebit, row, credit);
  ed_->setCellLocked(ColParticulars, row, false);
}

// Keeps two sums apart. totals_ stops at lastRow, because completeLine and the proposals for the
// next line need the state so far. With debit 500 in row 1 and credit 500 in row 3, a call for row
// 1 leaves totals_ at 500 against 0, while the footer shows 500 on both sides.
void frmAccVoucher_Cre::ComputeTotals(int lastRow) {
  GridCells cells(*ed_);
  totals_ = computeTotals(cells, lastRow);
  // The footer totals every line: an alteration's later lines stand below the one completed.
  const Totals all = computeTotals(cells, ed_->Rows() - 1);
  ed_->setFooterText(ColDebit, all.dr.toText2());
  ed_->setFooterText(ColCredit, all.cr.toText2());
  ed_->SetCellFont(ColDebit, 0, QStringLiteral("Arial"), 9, false, false, FooterColor);
  ed_->SetCellFont(ColCredit, 0, QStringLiteral("Arial"), 9, false, false, FooterColor);
}

void frmAccVoucher_Cre::ClearRowsAfter(int row) {
  // Lines stand two rows apart, so row 1 clears from row 3 on and leaves row 2 as it is. A
  // negative row clears every line from row 1.
  const int first = row < 0 ? 1 : row + 2;
  for (int r = first; r < ed_->Rows(); ++r) {
    for (int col = 0; col < LineCols; ++col) ed_->setTextMatrix(r, col, QString());
  }
}

// A null result means only that this type and side have no list. A failed query throws with the
// ledger's error text, so callers cannot mistake one for the other.
std::unique_ptr<db::Recordset> frmAccVoucher_Cre::LedgerListFor(int row) {
  const LedgerList kind = ledgerListFor(typeInBox(), row, ed_->TextMatrix(row, ColSide), words_.dr, words_.cr);
  clsLedger ledger;
  std::unique_ptr<db::Recordset> rows;
  const int branch = gBranch->BranchSno();
  switch (kind.kind) {
    case LedgerList::PickList: rows = ledger.PickList(gCnnStr, kind.group, kind.listKind, branch, false, true); break;
    case LedgerList::Filtered: rows = ledger.PickListFiltered(gCnnStr, branch, false); break;
    case LedgerList::ByGroup: rows = ledger.PickListByGroup(gCnnStr, branch, true); break;
    case LedgerList::NoList: return nullptr;
  }
  if (!rows) throw basekit::Error(ledger.ErrorText());
  return rows;
}

void frmAccVoucher_Cre::showLedgerList(int row) {
  if (ledgerListFor(typeInBox(), row, ed_->TextMatrix(row, ColSide), words_.dr, words_.cr).kind == LedgerList::NoList) return;
  sel_->setTarget(ed_->Editor());
  sel_->setTitle(QStringLiteral("Ledger List.."));
  sel_->setTitleBar(true);
  sel_->setColumnCount(1);
  readPickRows(*sel_, [this, row] {
    // listRows_ must own the record set, because the lambda hands out a raw pointer that is used
    // after it returns.
    listRows_ = LedgerListFor(row);
    return listRows_.get();
  });
  clsUtility::PlaceList(sel_, 5350, 2300, 3015, 4470);
  sel_->show();
  sel_->raise();
  sel_->Refresh();
}

// Finds the balance a line starts from. If the line had no other ledger before, the first row
// holding this ledger supplies it. A balance that is still zero is asked from GetLedgerBalance,
// but only in the particulars column, so leaving an amount cell does not ask for it again. Either
// way the result is noted in the current row.
Money frmAccVoucher_Cre::LedgerBalanceBefore(int ledSno, int oldLedSno) {
  Money balance;
  const int row = ed_->Row();
  if (oldLedSno == 0 || oldLedSno == ledSno) {
    for (int r = 1; r < ed_->Rows(); ++r) {
      if (ed_->TextMatrix(r, ColLedger) != QString::number(ledSno)) continue;
      balance = amountOf(ed_->TextMatrix(r, ColBalance));
      ed_->setTextMatrix(row, ColBalance, balance.toShortText());
      break;
    }
  }
  if (ed_->Col() == ColParticulars && balance.isZero()) {
    balance = GetLedgerBalance(ledSno, dateInBox(), dateInBox(), gBranch->BranchSno(), vchAccType_);
    ed_->setTextMatrix(row, ColBalance, balance.toShortText());
  }
  return balance;
}

void frmAccVoucher_Cre::ShowLedgerBalance(int ledSno, int oldLedSno) {
  const Money before = LedgerBalanceBefore(ledSno, oldLedSno);
  GridCells cells(*ed_);
  // The running balances may need more rows than the grid has; the callback adds one at a time
  // through growRows, which locks it.
  showRunningBalances(cells, ledSno, oldLedSno, before, words_, [this] { growRows(ed_->Rows() + 1); });
}

// Fills the nextLed members, from which FillNextLedger later completes a line. Ledger 0 leaves the
// earlier proposal standing.
void frmAccVoucher_Cre::FetchNextLedger(int ledSno, int vchType) {
  if (ledSno == 0) return;
  clsAccQuery query;
  query.ProposedLedger(gCnnStr, ledSno, vchType, gBranch->BranchSno(), nextLedSno_, nextLedGrpSno_, nextLedBillWise_,
                       nextLedName_, nextLedIsDr_);
}

// Proposes only into a line without particulars, and only on the side the proposal belongs to: a
// debit proposal leaves a credit line blank.
void frmAccVoucher_Cre::FillNextLedger(int row) {
  if (!ed_->TextMatrix(row, ColParticulars).isEmpty() || nextLedSno_ == 0) return;
  const bool debitLine = clsUtility::KeyText(ed_->TextMatrix(row, ColSide)) == clsUtility::KeyText(words_.dr);
  if (debitLine != nextLedIsDr_) return;
  ed_->setTextMatrix(row, ColLedger, QString::number(nextLedSno_));
  ed_->setTextMatrix(row, ColGroup, QString::number(nextLedGrpSno_));
  ed_->setTextMatrix(row, ColBillWise, nextLedBillWise_ ? QStringLiteral("True") : QStringLiteral("False"));
  ed_->setTextMatrix(row, ColParticulars, nextLedName_);
  // With the matching key stored, onCheckValid sees an unchanged name and keeps this ledger
  // instead of asking for a pick from the list.
  ed_->setTextMatrix(row, ColKey, clsUtility::KeyText(nextLedName_));
  ShowLedgerBalance(nextLedSno_, 0);
}

// Asks for the bill split of the current amount. It reads the amount from the cell, so the caller
// must have written it there. False means the split was not accepted, and checkAmountCell then
// holds the cursor.
bool frmAccVoucher_Cre::OpenBillBreakup() {
  const int row = ed_->Row();
  frmBillBreak popup;
  popup.setAccType(vchAccType_);
  std::shared_ptr<clsBills> kept;
  if (const auto found = billBreakups_.find(row); found != billBreakups_.end()) kept = found->second;
  const Money value = amountOf(ed_->TextMatrix(row, ed_->Col()));
  // Credits are passed as positive and debits as negative: 750 in the debit column goes in as
  // -750.
  const Money amount = ed_->Col() == ColCredit ? value : -value;
  const bool accepted = popup.LoadBillDetails(row, ed_->TextMatrix(row, ColLedger).toInt(),
                                              ed_->TextMatrix(row, ColParticulars),
                                              ed_->TextMatrix(row, ColBillWise) == QStringLiteral("True"),
                                              txt_[NumberBox]->text(), dateInBox(), alterSno_, amount, kept);
  if (!accepted) return false;
  // Splits are filed by grid row, so a line visited again gets its earlier one back. They are
  // filed only on acceptance.
  billBreakups_[row] = kept;
  return true;
}

// Never shrinks the grid. New rows start locked, because completeLine decides which line opens
// next.
void frmAccVoucher_Cre::growRows(int rows) {
  if (rows <= ed_->Rows()) return;
  ed_->setHoldRedraw(true);
  const int from = ed_->Rows();
  ed_->setRows(rows);
  for (int row = from; row < rows; ++row) ed_->setRowLocked(row, true);
  ed_->setHoldRedraw(false);
}

// Ends a line and decides where entry goes on. Debit 500 in row 1 leaves 500 against 0, so row 3
// is unlocked. Credit 500 in row 3 then balances the voucher: row 5 is locked, everything from it
// on is cleared, and the cursor goes to the narration.
void frmAccVoucher_Cre::completeLine(int row) {
  ComputeTotals(row);
  if (totals_.cr != totals_.dr) {
    if (row + 2 < ed_->Rows()) ed_->setRowLocked(row + 2, false);
    return;
  }
  if (row + 2 < ed_->Rows()) ed_->setRowLocked(row + 2, true);
  ClearRowsAfter(row);
  // The move is posted and runs later, when the box may be gone; the guarded pointer is null then.
  vorn::postOutsideWaits(txtRem_, [rem = QPointer<QPlainTextEdit>(txtRem_)] {
    if (rem) rem->setFocus();
  });
}

void frmAccVoucher_Cre::onEnterCell() {
  gridErrorLogged_ = false;
  try {
    const int row = ed_->Row();
    if (row < 1 || row >= ed_->Rows() || ed_->RowLocked(row)) return;
    switch (ed_->Col()) {
      case ColSide:
        // Row 1 has its side from SetFirstRowSide. Later lines get one proposed from totals_, but
        // a side already there stays, and an empty proposal changes nothing.
        if (row >= 2 && clsUtility::IsBlank(ed_->TextMatrix(row, ColSide))) {
          const QString word = proposedSide(totals_, words_);
          if (word.isEmpty()) return;
          ed_->setTextMatrix(row, ColSide, word);
          ed_->setEditText(word);
          ApplyRowSide(row);
        }
        return;
      case ColParticulars:
        if (showLedgerList_) {
          // The flag, set by the Space key in the side column, is cleared before the list opens,
          // so it works once and not on every later visit.
          showLedgerList_ = false;
          showLedgerList(row);
        }
        return;
      case ColDebit:
      case ColCredit: {
        // An amount already entered stays; only an empty or zero cell gets a proposal.
        if (!amountOf(ed_->TextMatrix(row, ed_->Col())).isZero()) return;
        const auto amount = proposedAmount(ed_->Col() == ColCredit, clsUtility::IsBlank(ed_->TextMatrix(row, ColSide)),
                                           totals_);
        if (!amount) return;
        ed_->setTextMatrix(row, ed_->Col(), amount->toText2());
        ed_->setEditText(amount->toText2());
        return;
      }
      default:
        return;
    }
  } catch (const std::exception& error) {
    logHandlerError(error, QStringLiteral("Ed_EnterCell"));
  }
}

// Checks a cell as it is left. Setting valid to false keeps the cursor there; leaving it untouched
// lets the move go ahead.
void frmAccVoucher_Cre::onCheckValid(bool& valid) {
  gridErrorLogged_ = false;
  const int row = ed_->Row();
  try {
    switch (ed_->Col()) {
      case ColSide: {
        // The completed side must be in the cell before the next two calls: ApplyRowSide sets the
        // locks by it, and FillNextLedger compares it with the proposal.
        const QString word = completedSide(ed_->EditText(), words_, totals_);
        ed_->setTextMatrix(row, ColSide, word);
        ed_->setEditText(word);
        ApplyRowSide(row);
        FillNextLedger(row);
        return;
      }
      case ColParticulars: {
        // An untouched line may be left backwards (to the date or series of the next voucher);
        // every way forward is checked.
        if (ed_->LeavingBackward() && ed_->EditText().trimmed().isEmpty() && ed_->TextMatrix(row, ColLedger).isEmpty())
          return;
        if (ed_->EditText().trimmed().isEmpty()) valid = false;
        int oldLed = 0;
        // ColKey holds the key of the name last taken. If a picked name is emptied, the keys
        // differ, the ledger, group and bill-wise cells are wiped, led becomes 0 and the cell is
        // refused.
        const bool changed = clsUtility::KeyText(ed_->TextMatrix(row, ColParticulars)) != ed_->TextMatrix(row, ColKey);
        if (changed || ed_->TextMatrix(row, ColLedger).isEmpty()) {
          oldLed = ed_->TextMatrix(row, ColLedger).toInt();
          // Typing a name is not enough: a ledger counts only when the list is open with a row
          // selected. Otherwise a changed name loses its ledger and is refused below.
          const bool picked = sel_->isVisible() && sel_->currentRow() >= 0 && !ed_->EditText().trimmed().isEmpty();
          ed_->setTextMatrix(row, ColLedger, picked ? sel_->ColValue(1) : QString());
          ed_->setTextMatrix(row, ColGroup, picked ? sel_->ColValue(3) : QString());
          ed_->setTextMatrix(row, ColBillWise, picked ? flagText(sel_->ColValue(4)) : QString());
          ed_->setTextMatrix(row, ColKey, clsUtility::KeyText(ed_->TextMatrix(row, ColParticulars)));
          // The proposal for later lines depends on the first line's ledger, so it is fetched only
          // when one is picked there.
          if (row == 1 && picked) FetchNextLedger(sel_->ColValue(1).toInt(), typeInBox());
        }
        const int led = ed_->TextMatrix(row, ColLedger).toInt();
        if (led == 0) {
          valid = false;
          return;
        }
        // The old ledger is passed on only if the line really switched. Replacing 41 by 57 passes
        // 41; picking 41 again passes 0.
        ShowLedgerBalance(led, oldLed == led ? 0 : oldLed);
        return;
      }
      case ColDebit:
      case ColCredit:
        checkAmountCell(valid);
        return;
      case ColRemark:
        // With line narration on, the remark ends the line. The grid must grow first, since
        // completeLine unlocks row + 2 only if that row exists.
        growRows(rowsAfterCompleting(row, ed_->Rows()));
        completeLine(row);
        return;
      default:
        return;
    }
  } catch (const std::exception& error) {
    logHandlerError(error, QStringLiteral("Ed_CheckValid"));
  }
}

void frmAccVoucher_Cre::checkAmountCell(bool& valid) {
  const int row = ed_->Row();
  const int col = ed_->Col();
  // An empty amount is left backwards without a word.
  if (ed_->LeavingBackward() && clsUtility::IsBlank(ed_->EditText())) return;
  // An amount needs a ledger to belong to, so without one it is erased and the cell held.
  const int led = ed_->TextMatrix(row, ColLedger).toInt();
  if (led == 0) {
    ed_->setTextMatrix(row, col, QString());
    ed_->setEditText(QString());
    valid = false;
    return;
  }
  const AmountCheck check = checkAmount(ed_->EditText());
  if (check.outcome != AmountCheck::Accepted) {
    // Only text that is not a number gets a message; other refused amounts are erased silently.
    if (check.outcome == AmountCheck::NotNumeric) clsUtility::ShowMessage(QStringLiteral("Enter Valid Amount.."), 1);
    ed_->setTextMatrix(row, col, QString());
    ed_->setEditText(QString());
    valid = false;
    return;
  }
  tellIfRounded(check);
  const QString text = check.value.toText2();
  ed_->setTextMatrix(row, col, text);
  // ColShownAmount remembers the amount the balances were last shown for, so passing through an
  // unchanged cell skips that work. The amount is written to the cell beforehand because the
  // running balances are worked out from the grid.
  if (text != ed_->TextMatrix(row, ColShownAmount)) {
    ShowLedgerBalance(led, 0);
    ed_->setTextMatrix(row, ColShownAmount, text);
  }
  if (!OpenBillBreakup()) {
    valid = false;
    return;
  }
  const bool lineNarration = gAccSetup->LineNarration();
  // Without line narration the amount ends the line, so the growing and completing that otherwise
  // wait for the remark happen here, after the bill split is accepted.
  if (!lineNarration) growRows(rowsAfterCompleting(row, ed_->Rows()));
  ed_->setTextMatrix(row, col, text);
  ed_->setEditText(text);
  if (!lineNarration) completeLine(row);
}

namespace {
// A letter, a digit or another script's character, typed plainly (Shift alone for a capital).
bool typesCharacter(int keyCode, int shift) {
  // With Ctrl or Alt held the test fails, so shortcuts do not count as text.
  const bool plain = shift == 0 || shift == vorn::ShiftMask;
  const bool character = (keyCode >= '0' && keyCode <= '9') || (keyCode >= 'A' && keyCode <= 'Z') ||
                         keyCode == vorn::KeyCode::Unlisted;
  return plain && character;
}
}  // namespace

// Setting keyCode to 0 uses the key up. An open list gets the first chance at it; after that the
// side column takes its own keys, Ctrl+B works in the other columns, and the rest applies to the
// particulars.
void frmAccVoucher_Cre::onGridKeyDown(int& keyCode, int shift) {
  gridErrorLogged_ = false;
  const int row = ed_->Row();
  const int col = ed_->Col();
  // Outside the grid's lines the ledger is empty, which turns off the shortcuts that need one.
  const QString led = row >= 1 && row < ed_->Rows() ? ed_->TextMatrix(row, ColLedger) : QString();
  try {
    if (sel_->isVisible()) sel_->PassKey(keyCode);
  } catch (const std::exception&) {
  }
  if (keyCode == 0) return;
  if (col == ColSide) {
    if (keyCode == vorn::KeyCode::Space) {
      const QString word = toggledSide(ed_->EditText(), words_);
      ed_->setTextMatrix(row, ColSide, word);
      ed_->setEditText(word);
      const int group = ed_->TextMatrix(row, ColGroup).toInt();
      const int type = typeInBox();
      // In groups 22 and 23, turning the side to debit for type 2 or to credit for type 1 makes
      // the ledger list open on entering the particulars. The amount locks follow only when the
      // side cell is left, through onCheckValid.
      if (!led.isEmpty() && (group == 22 || group == 23) &&
          ((type == 2 && word == words_.dr) || (type == 1 && word == words_.cr)))
        showLedgerList_ = true;
      keyCode = 0;
    } else if (keyCode != vorn::KeyCode::Enter && keyCode != vorn::KeyCode::Backspace && !typesCharacter(keyCode, shift)) {
      // A character goes on to its key-press, which passes it into the particulars.
      keyCode = 0;
    }
    return;
  }
  if (keyCode == KeyB && shift == vorn::CtrlMask) {
    // The key is used up even when the line has no ledger to show.
    keyCode = 0;
    if (!led.isEmpty()) {
      try {
        ShowBalanceDetail(led.toInt(), dateInBox(), dateInBox());
      } catch (const std::exception&) {
      }
    }
    return;
  }
  if (col != ColParticulars) return;
  if (keyCode == KeyC && shift == vorn::AltMask) {
    // Alt+C is used up in every branch, but only the main branch opens the ledger entry.
    keyCode = 0;
    if (gBranch->IsMain()) OpenLedgerEntry();
    return;
  }
  if (keyCode == vorn::KeyCode::Enter && shift == vorn::CtrlMask) {
    // Without a ledger to alter, Ctrl+Enter carries on as Enter and opens the list if the cell is
    // blank.
    if (!led.isEmpty()) {
      keyCode = 0;
      try {
        OpenLedgerAlter(false, led.toInt());
      } catch (const std::exception&) {
      }
      return;
    }
    shift = 0;
  }
  if (keyCode == vorn::KeyCode::PgUp || keyCode == vorn::KeyCode::PgDn || sel_->isVisible()) return;
  // Typed text opens the list at once. Enter opens it only on a blank cell, so with a name already
  // there it goes on as an ordinary Enter.
  const bool opens = (keyCode != vorn::KeyCode::Enter && keyCode != vorn::KeyCode::Backspace && vorn::typesPlainly(keyCode, shift)) ||
                     (keyCode == vorn::KeyCode::Enter && clsUtility::IsBlank(ed_->EditText()));
  if (!opens) return;
  try {
    showLedgerList(row);
  } catch (const std::exception&) {
  }
}

void frmAccVoucher_Cre::onGridFocus() {
  // A new name waits in the global until the focus returns to a particulars cell.
  if (ed_->Col() != ColParticulars || gNewMasterName.isEmpty()) return;
  try {
    const QString name = gNewMasterName;
    // Cleared before the list opens, so the name is taken once even if opening the list fails.
    gNewMasterName.clear();
    ed_->setTextMatrix(ed_->Row(), ColParticulars, name);
    ed_->setEditText(name);
    showLedgerList(ed_->Row());
  } catch (const std::exception& error) {
    logHandlerError(error, QStringLiteral("Ed_GotFocus"));
  }
}

void frmAccVoucher_Cre::onNarrationFocus(bool in) {
  if (!in) {
    txtRem_->setStyleSheet(QStringLiteral("background: palette(window);"));
    sel_->hide();
    return;
  }
  // Only a blank box is filled from the lines, so a narration already typed survives leaving and
  // coming back.
  if (clsUtility::IsBlank(txtRem_->toPlainText())) {
    GridCells cells(*ed_);
    const QString cheque = chequeNarration(cells, typeInBox());
    if (!cheque.isEmpty()) {
      txtRem_->setPlainText(cheque);
      txtRem_->moveCursor(QTextCursor::End);
    }
  }
  txtRem_->setStyleSheet(QStringLiteral("background: palette(base);"));
}

// Returning true means the key has been dealt with here; false leaves it to the text box.
bool frmAccVoucher_Cre::onNarrationKey(int keyCode, int shift) {
  if (keyCode == vorn::KeyCode::Enter) {
    vorn::postOutsideWaits(cmdSave_, [save = QPointer<vorn::CmdButton>(cmdSave_)] {
      // Whether the button is enabled is tested when the posted call runs, not when Enter is
      // pressed.
      if (save && save->isEnabled()) save->setFocus(Qt::TabFocusReason);
    });
    return true;
  }
  // Backspace goes back to the grid only at the very start with nothing selected; anywhere else it
  // deletes as usual.
  if (keyCode == vorn::KeyCode::Backspace && txtRem_->textCursor().position() == 0 &&
      !txtRem_->textCursor().hasSelection()) {
    ed_->setFocus();
    return true;
  }
  if (keyCode == KeyR && (shift == vorn::AltMask || shift == vorn::CtrlMask)) {
    try {
      // Alt+R brings back the last narration of the ledger in row 1, Ctrl+R that of the voucher
      // type. Either replaces the whole text, but with no ledger in row 1 Alt+R changes nothing.
      if (shift == vorn::AltMask) {
        const int led = ed_->TextMatrix(1, ColLedger).toInt();
        if (led != 0) txtRem_->setPlainText(clsLedger().LastNarration(gCnnStr, led));
      } else {
        txtRem_->setPlainText(clsVoucher().LastNarration(gCnnStr, typeInBox()));
      }
    } catch (const std::exception& error) {
      LogError(QString::fromUtf8(error.what()), objectName(), QStringLiteral("TxtRem_KeyDown"), true);
    }
    return true;
  }
  if (sel_->isVisible()) {
    // The list works on a copy of the code, so the text box still receives the key even if the
    // list uses it.
    int code = keyCode;
    sel_->PassKey(code);
  }
  return false;
}
