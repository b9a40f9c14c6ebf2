#pragma once
// The address entries of a ledger, in the order added.
#include <memory>
#include <vector>
#include "clsLedContact.h"

class clsLedContacts {
public:
  // The 22 values in the order the party and ledger screens pass them; the area is shared.
  std::shared_ptr<clsLedContact> Add(int ledSno, int addressType, const QString& printName,
                                     const QString& father, const QString& add1, const QString& add2,
                                     const QString& add3, const QString& add4, const QString& add5,
                                     const QString& city, const QString& pinCode, int addressSno,
                                     std::shared_ptr<clsAccArea> area, const QString& contactPerson,
                                     const QString& phoneResi, const QString& phone,
                                     const QString& mobile, const QString& emailId,
                                     const QString& cstNo, const QString& tinNo,
                                     const QString& panNo, const QString& remarks);
  int Count() const { return static_cast<int>(items_.size()); }
  std::shared_ptr<clsLedContact> Item(int index) const;  // 1-based; null outside 1..Count
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

private:
  std::vector<std::shared_ptr<clsLedContact>> items_;
};
