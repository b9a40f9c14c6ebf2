/*
 * Carries the values of one bill between clsBills and clsLedger without checking any of them.
 * clsBills::Add fills a bill through the setters; one made directly starts with its type at 0, so
 * it counts as On Account until setRefType is called.
 */
#pragma once
// One bill of a voucher line's break-up: On Account (0), New Ref (1) or Agst Ref (2).
#include <QString>
#include "DayNumber.h"
#include "Money.h"

class clsBill {
public:
  int LedSno() const { return ledSno_; }
  void setLedSno(int value) { ledSno_ = value; }
  int RowNo() const { return rowNo_; }
  void setRowNo(int value) { rowNo_ = value; }
  core::DayNumber BillDate() const { return billDate_; }
  void setBillDate(core::DayNumber value) { billDate_ = value; }
  int RefType() const { return refType_; }
  void setRefType(int value) { refType_ = value; }
  const QString& RefName() const { return refName_; }
  void setRefName(const QString& value) { refName_ = value; }
  const QString& RefMName() const { return refMName_; }
  void setRefMName(const QString& value) { refMName_ = value; }
  int DueDays() const { return dueDays_; }
  void setDueDays(int value) { dueDays_ = value; }
  core::Money CrAmount() const { return crAmount_; }
  void setCrAmount(core::Money value) { crAmount_ = value; }
  core::Money DrAmount() const { return drAmount_; }
  void setDrAmount(core::Money value) { drAmount_ = value; }
  int BillRefNo() const { return billRefNo_; }
  void setBillRefNo(int value) { billRefNo_ = value; }
  const QString& KeyText() const { return keyText_; }
  void setKeyText(const QString& value) { keyText_ = value; }

private:
  int ledSno_ = 0;
  int rowNo_ = 0;
  core::DayNumber billDate_ = 0;
  int refType_ = 0;
  QString refName_;
  // Set separately from refName_; nothing here derives one from the other, so a change of name
  // needs both setters.
  QString refMName_;
  int dueDays_ = 0;
  core::Money crAmount_;
  core::Money drAmount_;
  // Holds Ref_Sno when a ledger's opening bills are loaded.
  int billRefNo_ = 0;
  QString keyText_;
};
