/*
 * Refreshes gCompany's last entry date from the highest Vch_Date among vouchers not cancelled,
 * then lets the default report day be read from it.
 */
#include "latest_entry_day.h"

#include <exception>
#include "ConnectionPool.h"
#include "Recordset.h"
#include "clsGenCompany.h"
#include "shell/globals.h"

namespace company {

void takeLatestEntryDay() {
  if (!gCompany || gCnnStr.isEmpty()) return;
  try {
    db::Lease lease = db::ConnectionPool::instance().acquire(gCnnStr);
    // A book without such vouchers gives 0 here, not NULL.
    const db::Recordset latest = lease->execute(
        QStringLiteral("SELECT coalesce(max(Vch_Date), 0) FROM AccVoucher_Master WHERE NOT Vch_Cancel"));
    gCompany->noteEntryDate(latest.cell(0, 0).toInt());
  } catch (const std::exception&) {
    // The date kept so far stands.
  }
}

core::DayNumber defaultReportDay() {
  takeLatestEntryDay();
  return gCompany->lDo();
}

}  // namespace company
