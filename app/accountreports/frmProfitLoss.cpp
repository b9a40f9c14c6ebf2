/*
 * Builds the two-sided statement from the period, view and branch held by the base screen, and on
 * Enter opens what stands behind the current entry.
 */
#include "frmProfitLoss.h"
#include "clsUtility.h"
#include "key_codes.h"
#include "modColFunction.h"
#include "profit_loss_layout.h"
#include "screen_host.h"

using namespace accountreports;

frmProfitLoss::frmProfitLoss(QWidget* parent)
    : StatementScreen(QStringLiteral("frmProfitLoss"), QStringLiteral("Profit and Loss Statement"),
                      {ProfitLossSideCols, QStringLiteral("Expenses"), QStringLiteral("Incomes"),
                       QStringLiteral(" Exp Part"), QStringLiteral(" Exp Amount"),
                       QStringLiteral(" In Part"), QStringLiteral(" In Amount")},
                      parent) {
  releaseShared = [] { sharedScreenSlot<frmProfitLoss>().clear(); };
}

TwoSidedLayout frmProfitLoss::build(const AmountLook& look) {
  auto rows = GetProfitLossData(FromDt(), ToDt(), NormalView(), BranchSno());
  return profitLossLayout(*rows, NormalView(), look).grid;
}

void frmProfitLoss::gridKeyDown(int& keyCode, int) {
  CurrentEntry entry;
  // An empty serial has to be stopped here, because toInt would make it 0 and send it into the
  // branch for serial 0.
  if (keyCode != vorn::KeyCode::Enter || !currentEntry(entry) || entry.serial.isEmpty()) return;
  const int sno = entry.serial.toInt();
  if (sno == 0) {
    // For opening stock the third argument is the day before the period: with a From day of 45000
    // it is 44999, for other entries the To day.
    const bool openingStock =
        clsUtility::KeyText(entry.particulars) == QStringLiteral("OPENINGSTOCK");
    outsideOpeners().emptyDrillDown(FromDt(), ToDt(), openingStock ? FromDt() - 1 : ToDt());
  } else if (isTrue(entry.groupFlag)) {
    openGroup(sno, entry.particulars, false);
  } else if (sno >= 1) {
    openLedger(sno, entry.particulars, entry.row);
  }
}
