/*
 * Fills a new expense record from the arguments and returns what the inherited append gives back
 * for it.
 */
#include "clsExpenses.h"

namespace handlink {

std::shared_ptr<clsExpense> clsExpenses::Add(const QDateTime& DT, const QString& UserSno,
                                             core::Money Tea, core::Money Conveyance,
                                             core::Money Others, core::Money Total,
                                             const QString& sKey) {
  auto record = std::make_shared<clsExpense>();
  record->setDateTime(DT);
  record->setUserSno(UserSno);
  record->setTea(Tea);
  record->setConveyance(Conveyance);
  record->setOthers(Others);
  // Stored as the caller passes it, not summed from the three amounts set above.
  record->setTotal(Total);
  return append(record, sKey);
}

}  // namespace handlink
