#pragma once
// Picked branches, in the order added (a user's branches, a ledger's branch allocation).
#include <vector>
#include <QString>
#include "clsBranch.h"

class clsPickList {
public:
  // The fifteen values in the order callers pass them.
  void Add(int branchSno, const QString& branchCode, const QString& branchName,
           const QString& branchMCode, const QString& branchMName, const QString& branchPrintName,
           const QString& address1, const QString& address2, const QString& address3,
           const QString& address4, const QString& address5, const QString& branchPhone,
           int branchLedSno, int branchStatus, const QString& branchLedName);
  void Add(const clsBranch& branch);
  int Count() const { return static_cast<int>(items_.size()); }
  // 1-based, as the collection was; throws basekit::Error outside 1..Count.
  const clsBranch& Item(int index) const;
  void Clear() { items_.clear(); }

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

private:
  std::vector<clsBranch> items_;
};
