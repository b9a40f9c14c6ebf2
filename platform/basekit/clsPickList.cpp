/*
 * Keeps picked branches as copies in a growing list and hands them back by 1-based position. The
 * long Add builds a clsBranch from separate values, the short one copies a ready branch. Both
 * append at the end without looking for duplicates.
 */
#include "clsPickList.h"
#include "basekit_error.h"

void clsPickList::Add(int branchSno, const QString& branchCode, const QString& branchName,
                      const QString& branchMCode, const QString& branchMName,
                      const QString& branchPrintName, const QString& address1,
                      const QString& address2, const QString& address3, const QString& address4,
                      const QString& address5, const QString& branchPhone, int branchLedSno,
                      int branchStatus, const QString& branchLedName) {
  clsBranch branch;
  branch.setBranchSno(branchSno);
  branch.setBranchCode(branchCode);
  branch.setBranchName(branchName);
  branch.setBranchMCode(branchMCode);
  branch.setBranchMName(branchMName);
  branch.setBranchPrintName(branchPrintName);
  branch.setBranchAddress1(address1);
  branch.setBranchAddress2(address2);
  branch.setBranchAddress3(address3);
  branch.setBranchAddress4(address4);
  branch.setBranchAddress5(address5);
  branch.setBranchPhone(branchPhone);
  branch.setBranchLedSno(branchLedSno);
  branch.setBranchStatus(branchStatus);
  branch.setBranchLedName(branchLedName);
  items_.push_back(std::move(branch));
}

void clsPickList::Add(const clsBranch& branch) { items_.push_back(branch); }

// The reference points into the vector, so a later Add or Clear can invalidate it.
const clsBranch& clsPickList::Item(int index) const {
  // With three branches held, 1 to 3 pass and 0 or 4 throw; an empty list refuses every index.
  if (index < 1 || index > Count())
    throw basekit::Error(QStringLiteral("Subscript out of range.."));
  return items_[static_cast<std::size_t>(index - 1)];
}
