#pragma once
// One line of a collection receipt: the loan paid, its reference and its three amounts.
#include <memory>
#include <QString>
#include "Money.h"

class clsLoanLedger;

class clsReceiptDetail {
public:
  int DetSno() const { return detSno_; }  // 0 for a line not yet stored
  void setDetSno(int value) { detSno_ = value; }
  // Shared with the caller; a line without one gets an empty loan on first read.
  std::shared_ptr<clsLoanLedger> LoanLedger();
  void setLoanLedger(std::shared_ptr<clsLoanLedger> value) { loanLedger_ = std::move(value); }
  const QString& RefNo() const { return refNo_; }
  void setRefNo(const QString& value) { refNo_ = value; }
  core::Money Amount() const { return amount_; }  // what reduces the loan's balance
  void setAmount(core::Money value) { amount_ = value; }
  core::Money Default() const { return default_; }  // late payment charge collected with it
  void setDefault(core::Money value) { default_ = value; }
  core::Money Less() const { return less_; }  // positive collects more, negative lets off
  void setLess(core::Money value) { less_ = value; }

private:
  int detSno_ = 0;
  std::shared_ptr<clsLoanLedger> loanLedger_;
  QString refNo_;
  core::Money amount_;
  core::Money default_;
  core::Money less_;
};
