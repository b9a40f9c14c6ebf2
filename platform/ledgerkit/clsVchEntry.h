#pragma once
// One line of a voucher: a ledger with a credit or a debit, its bank date, remarks and bills.
#include <memory>
#include <QString>
#include "DayNumber.h"
#include "Money.h"

class clsLedger;
class clsBills;

class clsVchEntry {
public:
  int RowNo() const { return rowNo_; }
  void setRowNo(int value) { rowNo_ = value; }
  // An entry read before its ledger was set gets an empty ledger, kept from then on.
  std::shared_ptr<clsLedger> Ledger();
  void setLedger(std::shared_ptr<clsLedger> value) { ledger_ = std::move(value); }
  core::Money CrAmount() const { return crAmount_; }
  void setCrAmount(core::Money value) { crAmount_ = value; }
  core::Money DrAmount() const { return drAmount_; }
  void setDrAmount(core::Money value) { drAmount_ = value; }
  core::DayNumber BankDate() const { return bankDate_; }
  void setBankDate(core::DayNumber value) { bankDate_ = value; }
  const QString& Remarks() const { return remarks_; }
  void setRemarks(const QString& value) { remarks_ = value; }
  std::shared_ptr<clsBills> Bills();
  void setBills(std::shared_ptr<clsBills> value) { bills_ = std::move(value); }
  const QString& KeyText() const { return keyText_; }
  void setKeyText(const QString& value) { keyText_ = value; }

private:
  int rowNo_ = 0;
  std::shared_ptr<clsLedger> ledger_;
  core::Money crAmount_;
  core::Money drAmount_;
  core::DayNumber bankDate_ = 0;
  QString remarks_;
  std::shared_ptr<clsBills> bills_;
  QString keyText_;
};
