/*
 * Runs the receipt entry grid: it checks the cells, puts the chosen loan into a row, and refreshes
 * the totals and the dues panel. Ed_CheckValid hands a cell to its checker; a changed serial or
 * party ID goes through FindLoanSno to LoadPartyLoan, a name through the loan chosen in the list,
 * and both ways end in writeLoan and CalcTotals. Columns of the same row remember what was last
 * accepted, and the checkers tell a change by comparing with them. The grid, the boxes and the row
 * rules are reached through state_.
 */
#include "receipt_entry_grid.h"
#include <QFrame>
#include <QLabel>
#include <QRegularExpression>
#include <exception>
#include "EditGrid.h"
#include "Recordset.h"
#include "Sel.h"
#include "Txt.h"
#include "amount_reader.h"
#include "busy_pointer.h"
#include "clsBranch.h"
#include "clsLoanLedger.h"
#include "clsPartyMaster.h"
#include "clsSettings.h"
#include "clsUtility.h"
#include "color_value.h"
#include "entry_text.h"
#include "frmLoanPayment_Cre.h"
#include "frmPartyLoanList.h"
#include "frmShowPhoto.h"
#include "globals.h"
#include "key_codes.h"
#include "later_screens.h"
#include "listed_loan.h"
#include "numeric_text.h"
#include "product.h"
#include "schema/clsGenSetup.h"

namespace receipt {

namespace {
bool isAmountColumn(int col) { return col == Amount || col == Default || col == AddLess; }

// The whole text is one number: "1x2y.5z" is none, where reading its start would give 1.
// Money is kept to the paisa: an amount with more places is rounded as the boxes round it, and
// the user is told.
core::Money centsWithNotice(core::Money amount) {
  // Halves go away from zero: 10.005 becomes 10.01 and -10.005 becomes -10.01. An amount already
  // at two places passes without a notice.
  const core::Money cents = amount.roundHalfAway(2);
  if (cents != amount) clsUtility::ShowMessage(vorn::amountRoundedNotice(cents.toText2()), 1);
  return cents;
}
}  // namespace

void EntryGrid::SetupGrid() {
  state_.ed->setVisible(false);
  state_.ed->setRows(2);
  state_.ed->setCols(ColumnCount);
  struct Column {
    int col;
    const char* title;
    int width;
    int align;
  };
  const Column columns[] = {{Serial, "Serial", 800, 0},         {PartyId, "Party ID ", 900, 1},
                            {PartyName, "Party Name", 3000, 0}, {PrintName, "Print Name", 0, 0},
                            {AreaName, "Area Name", 0, 0},      {TypeLetter, "Type", 550, 0},
                            {RefNo, "Ref No", 0, 0},            {Amount, "Amount", 1000, 7},
                            {Default, "Default", 900, 7},       {AddLess, "Add/Less", 900, 7},
                            {Total, "Total", 1000, 7}};
  // Each column first gets no title and width 0, so one that the table above leaves out, such as
  // LoanSno or SerialKey, takes no room and only carries data.
  for (int col = 0; col < ColumnCount; ++col) state_.ed->SetColumn(col, QString(), 0);
  for (const Column& column : columns) {
    // An align of 0 means that no alignment is passed and SetColumn's own default holds.
    if (column.align == 0)
      state_.ed->SetColumn(column.col, QString::fromLatin1(column.title), column.width);
    else
      state_.ed->SetColumn(column.col, QString::fromLatin1(column.title), column.width, column.align, column.align, column.align);
  }
  for (int col : {PrintName, AreaName, TypeLetter, Total}) state_.ed->setLockedCol(col, true);
  // The layout name and the settings key are set before LoadLayout, and the column defaults before
  // all three.
  state_.ed->setLayoutName(state_.screen->objectName());
  state_.ed->setSettingsKey(gEdSettingsKey);
  state_.ed->LoadLayout();
  state_.ed->setVisible(true);
}

void EntryGrid::Ed_CheckValid(bool& valid) {
  const int row = state_.ed->Row();
  try {
    switch (state_.ed->Col()) {
      case Serial:
        checkSerial(row, valid);
        return;
      case PartyId:
        checkPartyId(row, valid);
        return;
      case PartyName:
        checkPartyName(row, valid);
        return;
      case Amount:
        checkAmount(row, valid);
        return;
      case Default:
      case AddLess:
        checkOtherAmount(row, state_.ed->Col(), valid);
        return;
      default:
        return;
    }
  } catch (const std::exception& error) {
    state_.logError(error, QStringLiteral("Ed_CheckValid"));
    const int col = state_.ed->Col();
    // A serial or party ID whose look-up failed must not pass as accepted. A failure in the name
    // check is only logged.
    if (col == Serial || col == PartyId) valid = false;
    if (isAmountColumn(col)) {
      // An amount beyond what money holds never stays in a cell.
      state_.ed->setTextMatrix(row, col, QString());
      state_.ed->setEditText(QString());
      valid = false;
    }
  }
}

// A key that differs from the accepted one loads its loan. The same key with text in the cell puts
// back the ID and name of the row's loan, undoing what was typed over them. An empty, unchanged
// cell lets the user go on to the party ID or name, or sends the focus to the Excess box when
// neither column is shown.
void EntryGrid::checkSerial(int row, bool& valid) {
  const QString typed = state_.ed->TextMatrix(row, Serial);
  const QString key = clsUtility::KeyText(typed);
  if (key != state_.ed->TextMatrix(row, SerialKey)) {
    // A serial that was cleared is let through without a look-up, and the row's loan stays as it
    // is.
    if (key.isEmpty()) return;
    if (!LoadPartyLoan(row, FindLoanSno(typed.trimmed(), 1))) {
      valid = false;
      return;
    }
    // The column is put past the ID and name cells, which the loan has just filled.
    state_.ed->setCol(TypeLetter);
    CalcTotals();
    return;
  }
  if (!typed.trimmed().isEmpty()) {
    state_.ed->setTextMatrix(row, PartyId, state_.ed->TextMatrix(row, LoanPartyId));
    state_.ed->setTextMatrix(row, PartyName, state_.ed->TextMatrix(row, LoanPartyName));
    state_.ed->setCol(TypeLetter);
    return;
  }
  if (!state_.shown(PartyId) && !state_.shown(PartyName)) {
    state_.txt[ExcessBox]->setFocus();
    valid = false;
  }
}

// Works as checkSerial does, with one addition: forcePartyLookup_, set by Ctrl+Enter in
// Msf_KeyCode, runs the look-up again although the key is unchanged, so another loan of the same
// party can be picked.
void EntryGrid::checkPartyId(int row, bool& valid) {
  const QString typed = state_.ed->TextMatrix(row, PartyId);
  const QString key = clsUtility::KeyText(typed);
  if (key != state_.ed->TextMatrix(row, PartyIdKey) || forcePartyLookup_) {
    // Cleared before anything can return, so one Ctrl+Enter forces one look-up, even when that
    // look-up fails.
    forcePartyLookup_ = false;
    if (key.isEmpty()) return;
    if (!LoadPartyLoan(row, FindLoanSno(key, 0))) {
      valid = false;
      return;
    }
    state_.ed->setCol(TypeLetter);
    CalcTotals();
    return;
  }
  if (!typed.trimmed().isEmpty()) {
    state_.ed->setTextMatrix(row, Serial, state_.ed->TextMatrix(row, LoanSerial));
    state_.ed->setTextMatrix(row, PartyName, state_.ed->TextMatrix(row, LoanPartyName));
    state_.ed->setCol(TypeLetter);
    return;
  }
  if (!state_.shown(PartyName)) {
    state_.txt[ExcessBox]->setFocus();
    valid = false;
  }
}

// The loan comes from the list's choice, not from the typed name. A choice that is new to the row
// is refused when an earlier row holds it or when it is dated after the receipt; otherwise it is
// written to the row. Without a choice, the name must match that of the loan the row already
// holds. An empty name on row 1 is refused with the focus left where it is.
void EntryGrid::checkPartyName(int row, bool& valid) {
  if (state_.ed->EditText().isEmpty()) {
    // An empty name ends the rows.
    if (row != 1) state_.txt[ExcessBox]->setFocus();
    valid = false;
    return;
  }
  const std::optional<LoanFigures> picked = lists_.chosenLoan();
  // A name that chooses no loan of the list is never taken as one; the row's own loan stays.
  if (!picked && (state_.rows->loanOf(row) == 0 || clsUtility::KeyText(state_.ed->EditText()) !=
                                                 clsUtility::KeyText(state_.ed->TextMatrix(row, LoanPartyName)))) {
    clsUtility::ShowMessage(QStringLiteral("No such Party.."), 1);
    valid = false;
    return;
  }
  if (picked) {
    const LoanFigures& loan = *picked;
    // Choosing the loan the row already holds rewrites nothing; the code goes on to put back its
    // serial and party ID.
    if (loan.loanSno != state_.rows->loanOf(row)) {
      if (IsLoanEntered(row, loan.loanSno)) {
        lists_.hide();
        valid = false;
        return;
      }
      if (loan.loanDate > state_.receiptDate()) {
        clsUtility::ShowMessage(QStringLiteral("Below Than Loan Date.."), 1);
        ClearLoanRow(row);
        valid = false;
        return;
      }
      // A loan with no entry in storedAmounts is written with a stored amount of 0.
      const auto held = state_.storedAmounts.find(loan.loanSno);
      state_.rows->writeLoan(row, loan, held == state_.storedAmounts.end() ? core::Money() : held->second);
      showPrintFont(row);
      state_.ed->setCol(PrintName);
      CalcTotals();
      return;
    }
  }
  if (!state_.ed->EditText().trimmed().isEmpty()) {
    state_.ed->setTextMatrix(row, Serial, state_.ed->TextMatrix(row, LoanSerial));
    state_.ed->setTextMatrix(row, PartyId, state_.ed->TextMatrix(row, LoanPartyId));
  }
}

// The amount typed or pasted into the cell being left: digit groups are read ("1,500"), anything
// else is refused with a word (an empty cell reads 0 when `emptyIsZero`), and more than two
// places are rounded with a word.
std::optional<core::Money> EntryGrid::typedAmount(bool emptyIsZero) {
  const QString typed = state_.ed->EditText();
  const core::AmountRead read = core::readAmount(typed);
  // Default and Add/Less ask for this. An empty Amount goes on to the refusal below.
  if (read.fault == core::AmountFault::Empty && emptyIsZero) return core::Money();
  if (read.reads()) return read.amount;
  // Keys typed with a third decimal are rounded before the person's eyes, with a word.
  if (read.fault == core::AmountFault::MoreThanTwoDecimals)
    return centsWithNotice(basekit::numericMoney(vorn::pastedNumber(typed)));
  clsUtility::ShowMessage(QStringLiteral("Enter Valid Amount.."), 1);
  state_.ed->setEditText(QString());
  return std::nullopt;
}

void EntryGrid::checkAmount(int row, bool& valid) {
  const std::optional<core::Money> typed = typedAmount(false);
  if (!typed) {
    valid = false;
    return;
  }
  // The sign is dropped, so "-500" is taken as 500.
  const core::Money amount = typed->abs();
  // Only a changed amount is held against the balance. With a balance of 1000 and 500 accepted
  // before, 1200 is refused and 1000 passes.
  if (amount != state_.rows->value(row, LastAmount)) {
    if (state_.rows->value(row, Balance) < amount) {
      clsUtility::ShowMessage(QStringLiteral("Amount exceed than balance.."), 1);
      state_.ed->setEditText(QString());
      valid = false;
      return;
    }
    state_.ed->setTextMatrix(row, Amount, amount.toText2());
    // The remembered value is written together with the cell, so Ed_LeaveCell finds the two equal
    // and does not total again.
    state_.ed->setTextMatrix(row, LastAmount, amount.toShortText());
    CalcTotals();
  }
  // An unchanged amount comes here too, so its text still gets the two-place form.
  state_.ed->setTextMatrix(row, Amount, amount.toText2());
  state_.ed->setEditText(amount.toText2());
}

// Default and Add/Less: an empty cell is 0; the three amounts of a row may not come below 0.
void EntryGrid::checkOtherAmount(int row, int col, bool& valid) {
  const std::optional<core::Money> amount = typedAmount(true);
  // The remembered columns lie 17 further on: Default 9 has 26, Add/Less 10 has 27.
  const int remembered = rememberedOf(col);
  const bool changed = amount && *amount != state_.rows->value(row, remembered);
  // With Amount 100 and Default 20, an Add/Less of -130 leaves -10 and is refused, while -120
  // leaves 0 and passes. A Default is not tested this way.
  const bool lessExceeds = changed && col == AddLess &&
                           (state_.rows->value(row, Amount) + state_.rows->value(row, Default) + *amount).isNegative();
  if (!amount || lessExceeds) {
    if (lessExceeds) {
      clsUtility::ShowMessage(QStringLiteral("Less Amount Exceed.."), 1);
      state_.ed->setTextMatrix(row, remembered, QString());
      state_.ed->setEditText(QString());
    }
    state_.ed->setTextMatrix(row, col, QString());
    valid = false;
    return;
  }
  state_.ed->setTextMatrix(row, col, amount->toText2());
  if (changed) {
    state_.ed->setTextMatrix(row, remembered, amount->toShortText());
    CalcTotals();
  }
  state_.ed->setEditText(amount->toText2());
}

void EntryGrid::Ed_EnterCell() {
  try {
    if (state_.ed->Col() == Amount) {
      // The dues panel comes up on entering Amount in a row with a loan; entering any other column
      // hides it.
      if (!state_.ed->TextMatrix(state_.ed->Row(), LoanSno).isEmpty()) ShowPartyDetails(state_.ed->Row());
    } else {
      state_.frPartyDetails->hide();
    }
  } catch (const std::exception& error) {
    state_.logError(error, QStringLiteral("Ed_EnterCell"));
  }
}

// Takes up an amount that reached the cell without its checker accepting it. After an accepted
// entry the cell equals its remembered value, and the method returns before writing or totalling.
void EntryGrid::Ed_LeaveCell() {
  lists_.hide();
  const int col = state_.ed->Col();
  const int row = state_.ed->Row();
  // The row number is checked against the grid before a cell is read, and row 0 is the heading.
  if (!isAmountColumn(col) || row < 1 || row >= state_.ed->Rows()) return;
  const core::Money amount = centsWithNotice(state_.rows->value(row, col));
  if (amount == state_.rows->value(row, rememberedOf(col))) return;
  state_.ed->setTextMatrix(row, col, amount.toText2());
  state_.ed->setTextMatrix(row, rememberedOf(col), amount.toShortText());
  CalcTotals();
}

void EntryGrid::Ed_RowCheck(bool& cancel) {
  if (state_.rows->holdsLoan(state_.ed->Row())) return;
  clsUtility::ShowMessage(QStringLiteral("Invalid Party Details.."), 1);
  cancel = true;
}

void EntryGrid::Msf_KeyCode(int& keyCode, int& shift) {
  try {
    if (state_.sel->isVisible()) state_.sel->PassKey(keyCode);
    const int col = state_.ed->Col();
    if (col == PartyName) {
      // The first plain key typed in the name cell opens the loan list. Enter, Backspace, Tab, the
      // keys from PgUp to Down and the function keys do not.
      if (!state_.sel->isVisible() && keyCode != vorn::KeyCode::Enter && keyCode != vorn::KeyCode::Backspace &&
          keyCode != 0 && vorn::typesPlainly(keyCode, shift) && keyCode != vorn::KeyCode::Tab &&
          (keyCode < vorn::KeyCode::PgUp || keyCode > vorn::KeyCode::Down) &&
          (keyCode < vorn::KeyCode::F1 || keyCode > vorn::KeyCode::F12))
        lists_.showLoanList();
      if (keyCode == AltC && shift == vorn::AltMask) {
        // keyCode is a reference: 0 hands back no key, since it has been used here. F7 and F10
        // below do the same.
        keyCode = 0;
        lists_.hide();
        frmLoanPayment_Cre::open(0, 1);
        return;
      }
    }
    if (col == PartyId && keyCode == vorn::KeyCode::Enter && shift == vorn::CtrlMask) {
      // The flag is read by checkPartyId. Taking Ctrl off lets the key go on as a plain Enter.
      forcePartyLookup_ = true;
      shift = 0;
    }
    if (keyCode == F7) {
      keyCode = 0;
      const int loan = state_.rows->loanOf(state_.ed->Row());
      if (loan != 0) ShowLoanSummary(loan, state_.receiptDate());
    } else if (keyCode == F10) {
      keyCode = 0;
      frmShowPhoto::ShowPhoto(state_.ed->TextMatrix(state_.ed->Row(), PhotoFile), state_.screen->objectName());
    }
  } catch (const std::exception& error) {
    state_.logError(error, QStringLiteral("Msf_KeyCode"));
  }
}

void EntryGrid::onGridGotFocus() {
  if (state_.ed->Col() != PartyName || gNewMasterName.isEmpty()) return;
  const QString name = gNewMasterName;
  // Cleared before the list opens, so a later focus does not enter the same name again.
  gNewMasterName.clear();
  state_.ed->setTextMatrix(state_.ed->Row(), PartyName, name);
  state_.ed->setEditText(name);
  lists_.showLoanList();
}


int EntryGrid::FindPartySno(const QString& key) {
  return clsPartyMaster().GetPartySno(gCnnStr, key, PartyFindUsingEnum::ePartyId, gBranch->BranchSno());
}

// Mode 1 takes the text as a loan serial. Mode 0 takes it as a party key, finds the party and lets
// the picker settle which of its loans is meant. The answer is 0 when no loan is found, and for
// any other mode.
int EntryGrid::FindLoanSno(const QString& typed, int mode) {
  if (mode == 1) return clsLoanLedger().GetLoanSno(gCnnStr, typed, gBranch->BranchSno());
  if (mode != 0) return 0;
  const int party = FindPartySno(typed);
  if (party == 0) return 0;
  frmPartyLoanList picker;
  return picker.GetPartyLoanSno(party, state_.receiptDate(), state_.alterSno);
}

// Goes by the grid's current column, so it must be called before the cursor is moved. A party ID
// goes back to that of the row's loan; a serial stays as typed.
void EntryGrid::loanNotFound() {
  const int row = state_.ed->Row();
  if (state_.ed->Col() == PartyId) {
    const QString previous = state_.ed->TextMatrix(row, LoanPartyId);
    state_.ed->setTextMatrix(row, PartyId, previous);
    state_.ed->setEditText(previous);
    clsUtility::ShowMessage(QStringLiteral("Invalid Party ID.."), 1);
  } else if (state_.ed->Col() == Serial) {
    clsUtility::ShowMessage(QStringLiteral("Invalid Loan No.."), 1);
  }
}

bool EntryGrid::IsLoanEntered(int row, int loanSno) {
  // Only a loan held by an earlier row is refused; any other answer lets this row take it.
  if (state_.rows->IsLoanEntered(row, loanSno) != ReceiptRows::Entered::Earlier) return false;
  state_.ed->setEditText(QString());
  clsUtility::ShowMessage(QStringLiteral("Loan Already Entered.."), 1);
  return true;
}

void EntryGrid::ClearLoanRow(int row) {
  state_.ed->setEditText(QString());
  state_.rows->ClearLoanRow(row);
}

// The font is set on the current cell, so the cursor is moved there and left there. A caller has
// to set the column, and after a loop the row, again.
void EntryGrid::showPrintFont(int row) {
  state_.ed->setRow(row);
  state_.ed->setCol(PrintName);
  state_.ed->setCellFontName(gGenSetup->RegionalFont());
}

// Writes the loan to the row only when it has a key, is not in an earlier row, is listed for this
// receipt's type, area, branch and date, and is not dated after the receipt. On false the user has
// been told why, so the checkers just set valid to false. On true the caller still has to move the
// column and call CalcTotals.
bool EntryGrid::LoadPartyLoan(int row, int loanSno) {
  if (loanSno == 0) {
    loanNotFound();
    return false;
  }
  setMousePointer(99);
  if (IsLoanEntered(row, loanSno)) {
    setMousePointer(0);
    return false;
  }
  // IsLoanEntered may have removed a later row; this row keeps its number.
  const auto found = clsLoanLedger().GetPartyLoanList1(gCnnStr, loanSno, 0, state_.loanType, state_.gathDay, state_.areaSno,
                                                       gBranch->BranchSno(), state_.receiptDate(), state_.alterSno);
  // A null result is a failure, thrown so that Ed_CheckValid logs it and refuses the cell. An
  // empty result is an ordinary "not found", told to the user below.
  if (!found) throw std::runtime_error(QStringLiteral("GetPartyLoanList1 gave no rows").toStdString());
  if (found->RecordCount() == 0) {
    setMousePointer(0);
    loanNotFound();
    return false;
  }
  found->MoveFirst();
  const LoanFigures loan = LoanFigures::fromRow(*found);
  if (loan.loanDate > state_.receiptDate()) {
    clsUtility::ShowMessage(QStringLiteral("Below Than Loan Date.."), 1);
    ClearLoanRow(row);
    setMousePointer(0);
    return false;
  }
  state_.rows->writeLoan(row, loan);
  showPrintFont(row);
  setMousePointer(0);
  return true;
}

// Fills the grid with the unpaid loans of an area and answers whether at least one row was loaded.
bool EntryGrid::LoadPartyAll(int areaSno) {
  setMousePointer(99);
  state_.ed->setVisible(false);
  // Stays 0 when the load throws. The catch only logs, so the totals, the visible grid and the
  // pointer are still set afterwards.
  int loaded = 0;
  try {
    auto loans = clsLoanLedger().NonPaidList(gCnnStr, state_.receiptDate(), static_cast<LoanTypeEnum>(state_.loanType),
                                             state_.gathDay, areaSno, gBranch->BranchSno(), StatusEnum::eLive);
    if (loans) {
      // "Party ID" sorts by the ID alone. Any other text sorts by area, then the party's position,
      // then loan date and serial.
      loans->setSort(state_.txt[SortByBox]->text() == QStringLiteral("Party ID")
                         ? QStringLiteral("Party_Id")
                         : QStringLiteral("Area_Slno,Party_IndexPos,Loan_Date,Loan_Serial"));
      loaded = state_.rows->writeAll(*loans);
      state_.mobileLines.clear();
      if (state_.shown(PrintName)) {
        // Only names not in Latin letters need the regional font. Each call moves the cursor,
        // which is why row 1 is set again further down.
        for (int row = 1; row <= loaded; ++row)
          if (!clsUtility::IsLatinText(state_.ed->TextMatrix(row, PrintName))) showPrintFont(row);
      }
    }
  } catch (const std::exception& error) {
    state_.logError(error, QStringLiteral("LoadPartyAll"));
  }
  CalcTotals();
  // The sort order is remembered only after a load that gave rows. A failed save is told to the
  // user and does not change the answer.
  if (loaded > 0 && !clsSettings::SaveValue(product::name(), SettingsSection, QStringLiteral("SortBy"), state_.txt[SortByBox]->text()))
    clsUtility::ShowMessage(QStringLiteral("Can't Save Registry.."), 1);
  state_.ed->setRow(1);
  state_.ed->setVisible(true);
  setMousePointer(0);
  return loaded > 0;
}

void EntryGrid::ShowPartyDetails(int row) {
  const DuesPanel panel = state_.rows->duesPanel(row, state_.receiptDate());
  state_.frPartyDetails->show();
  // The texts go to the labels by position, so this order must match that of lbDues.
  const QString* const texts[DuesCount] = {&panel.loanTotal, &panel.received, &panel.balance, &panel.dueStarts,
                                           &panel.totalDues, &panel.paid,     &panel.pending, &panel.dueAmt};
  for (int i = 0; i < DuesCount; ++i) state_.lbDues[i]->setText(*texts[i]);
  // A copy of the label's palette is changed, so the balance gets its own text colour and keeps
  // its other colours.
  QPalette palette = state_.lbDues[BalanceDue]->palette();
  palette.setColor(QPalette::WindowText, basekit::colorFromValue(panel.balanceColor));
  state_.lbDues[BalanceDue]->setPalette(palette);
}

// Has to run after a change to a row's loan or amounts, since footers and total box are written
// only here. The row rules work out the texts from the rows and the Excess box.
void EntryGrid::CalcTotals() {
  const Totals totals = state_.rows->CalcTotals(state_.txt[ExcessBox]->text());
  state_.ed->setFooterText(Amount, totals.amount);
  state_.ed->setFooterText(Default, totals.defaults);
  state_.ed->setFooterText(AddLess, totals.addLess);
  state_.ed->setFooterText(Total, totals.total);
  state_.txt[TotalAmtBox]->setText(totals.totalAmt);
  ShowRowCount(totals.rowCount);
}

// Both name columns get the count, so it can be read under whichever of them is shown.
void EntryGrid::ShowRowCount(const QString& text) {
  state_.ed->setFooterText(PartyName, text);
  state_.ed->setFooterText(PrintName, text);
}

// The branch and the receipt date are asked for here, not when the returned function runs, so a
// new one is needed after either changes.
std::function<std::optional<LoanFigures>(int loanSno)> EntryGrid::listedLoan() const {
  return listedLoanOn(gBranch->BranchSno(), state_.receiptDate(), state_.alterSno);
}

}  // namespace receipt
