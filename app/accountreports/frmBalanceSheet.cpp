/*
 * Builds the two-sided grid from the period's balance sheet data and turns Enter on an entry into
 * the matching opener. StatementScreen supplies the period, branch and view that build reads, and
 * the current entry that gridKeyDown acts on.
 */
#include "frmBalanceSheet.h"
#include "balance_sheet_layout.h"
#include "key_codes.h"
#include "modColFunction.h"
#include "screen_host.h"

using namespace accountreports;

namespace {
constexpr int ProfitLossAccount = 3;
}

frmBalanceSheet::frmBalanceSheet(QWidget* parent)
    : StatementScreen(
          QStringLiteral("frmBalanceSheet"), QStringLiteral("Balance Sheet"),
          {BalanceSheetSideCols, QStringLiteral("Liabilities"), QStringLiteral("Assets"),
           QStringLiteral(" Lib Part"), QStringLiteral(" Lib Amount"), QStringLiteral(" Ass Part"),
           QStringLiteral(" Ass Amount")},
          parent) {
  releaseShared = [] { sharedScreenSlot<frmBalanceSheet>().clear(); };
}

TwoSidedLayout frmBalanceSheet::build(const AmountLook& look) {
  auto rows = GetBalanceSheetData(FromDt(), ToDt(), NormalView(), BranchSno());
  return balanceSheetLayout(*rows, NormalView(), look).grid;
}

void frmBalanceSheet::gridKeyDown(int& keyCode, int shift) {
  CurrentEntry entry;
  if (keyCode != vorn::KeyCode::Enter || !currentEntry(entry) || entry.serial.isEmpty()) return;
  // Only Ctrl alone alters; Ctrl+Shift opens the entry as plain Enter does.
  const bool alter = shift == vorn::CtrlMask;
  const int sno = entry.serial.toInt();
  // The order of the tests matters: serial 3 would also pass the ledger test below, so the profit
  // and loss account is caught first, and only with nature 0.
  if (sno == 0) {
    outsideOpeners().emptyDrillDown(FromDt(), ToDt(), ToDt());
  } else if (sno == ProfitLossAccount && entry.nature == QStringLiteral("0")) {
    if (alter)
      outsideOpeners().ledgerAlter(false, ProfitLossAccount);
    else
      showProfitLoss(BranchSno(), BranchName(), FromDt(), ToDt());
  } else if (isTrue(entry.groupFlag)) {
    if (alter)
      outsideOpeners().ledgerAlter(true, sno);
    else
      openGroup(sno, entry.particulars, true);
  } else if (sno >= 1) {
    if (alter)
      outsideOpeners().ledgerAlter(false, sno);
    else
      openLedger(sno, entry.particulars, entry.row);
  }
}
