/*
 * Builds voucher lines and gives them back by position. Ledger and Bills make an empty object on
 * first read when none is set, and later reads return that same object.
 */
#include "clsVchEntries.h"

#include "clsBills.h"
#include "clsLedger.h"

std::shared_ptr<clsLedger> clsVchEntry::Ledger() {
  if (!ledger_) ledger_ = std::make_shared<clsLedger>();
  return ledger_;
}

std::shared_ptr<clsBills> clsVchEntry::Bills() {
  if (!bills_) bills_ = std::make_shared<clsBills>();
  return bills_;
}

std::shared_ptr<clsVchEntry> clsVchEntries::Add(int rowNo, std::shared_ptr<clsLedger> ledger,
                                                core::Money credit, core::Money debit,
                                                core::DayNumber bankDate, const QString& remarks,
                                                std::shared_ptr<clsBills> bills,
                                                const QString& rowText) {
  auto entry = std::make_shared<clsVchEntry>();
  entry->setRowNo(rowNo);
  entry->setLedger(std::move(ledger));
  entry->setCrAmount(credit);
  entry->setDrAmount(debit);
  entry->setBankDate(bankDate);
  entry->setRemarks(remarks);
  entry->setBills(std::move(bills));
  entry->setKeyText(rowText);
  items_.push_back(entry);
  // The list and the caller hold the same entry, so later setters on it change the stored line.
  return entry;
}

std::shared_ptr<clsVchEntry> clsVchEntries::Item(int index) const {
  // With three lines, 1 reads items_[0] and 3 reads items_[2]; 0 and 4 give null.
  if (index < 1 || index > Count()) return nullptr;
  return items_[static_cast<size_t>(index - 1)];
}
