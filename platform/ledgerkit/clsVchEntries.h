#pragma once
// The lines of a voucher, in the order added.
#include <memory>
#include <vector>
#include "clsVchEntry.h"

class clsVchEntries {
public:
  // The ledger and bills objects are shared, not copied.
  std::shared_ptr<clsVchEntry> Add(int rowNo, std::shared_ptr<clsLedger> ledger, core::Money credit,
                                   core::Money debit, core::DayNumber bankDate, const QString& remarks,
                                   std::shared_ptr<clsBills> bills, const QString& rowText);
  int Count() const { return static_cast<int>(items_.size()); }
  std::shared_ptr<clsVchEntry> Item(int index) const;  // 1-based; null outside 1..Count
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

private:
  std::vector<std::shared_ptr<clsVchEntry>> items_;
};
