#pragma once
// Queries over the books for voucher entry.
#include <QString>

class clsAccQuery {
public:
  // The ledger to offer beside ledSno in a voucher of vchType in the branch (0 all): the one it
  // was last paired with. nextSno 0 (and the rest cleared) when there is no proposal.
  void ProposedLedger(const QString& cnn, int ledSno, int vchType, int branch, int& nextSno, int& grpSno,
                      bool& billByBill, QString& name, bool& isDebit);

  const QString& ErrorText() const { return errorText_; }

private:
  QString errorText_;
};
