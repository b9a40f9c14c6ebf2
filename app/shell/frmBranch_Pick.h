#pragma once
// "Branch List": a check-box list of every branch, to allocate branches to a user or a ledger.
#include <optional>
#include <QDialog>
#include "clsPickList.h"

class QListWidget;

class frmBranch_Pick : public QDialog {
  Q_OBJECT

public:
  // Shows the list with the branches of the allocation ticked. "&Ok" replaces the allocation
  // with the ticked branches (main branch first, then by name) and answers true; Esc or a
  // failure leaves it as it was and answers false. A formLeft of 0 keeps the popup's own
  // place; any other value is a left edge in twips on a screen 12000 twips wide.
  static bool LoadBranch(std::optional<clsPickList>& branches, double formLeft);
  // The popup LoadBranch is waiting on, if any.
  static frmBranch_Pick* current();

  bool Success() const { return success_; }
  QListWidget* list() const { return lstBranch_; }
  void ok();
  void cancel();

private:
  frmBranch_Pick();
  void fillList(const std::optional<clsPickList>& branches);
  clsPickList tickedBranches() const;

  QListWidget* lstBranch_;
  bool success_ = false;
};
