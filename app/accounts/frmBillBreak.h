#pragma once
// The bill-by-bill break-up of one amount on one ledger: new bills, settlements of pending bills
// and amounts on account, row by row, until the rows add up to the amount. Modal; a ledger
// without bills gets one On Account allocation and shows nothing.
#include <memory>
#include <QDialog>
#include "DayNumber.h"
#include "Money.h"
#include "Recordset.h"

class QLabel;
class clsBills;
namespace vorn {
class EditGrid;
class Sel;
}

class frmBillBreak : public QDialog {
  Q_OBJECT

public:
  frmBillBreak();

  // 8: a ledger's opening bills; anything else: a voucher line.
  int VchType() const { return vchType_; }
  void setVchType(int value) { vchType_ = value; }
  // Book of the pending bills offered: 1 Original, 2 Suspense, 0 both.
  int AccType() const { return accType_; }
  void setAccType(int value) { accType_ = value; }
  bool Accepted() const { return accepted_; }
  core::Money BillTotal() const { return billTotal_; }

  // amount: credit positive. bills: the break-up to edit (null: none yet); it receives the
  // result. True when the break-up is complete, false when left with Esc.
  bool LoadBillDetails(int lineNo, int ledSno, const QString& ledName, bool billWise, const QString& vchNo,
                       core::DayNumber vchDate, int alterSno, core::Money amount, std::shared_ptr<clsBills>& bills);

  // Esc: left without a break-up.
  void cancel();
  // The pop-up LoadBillDetails is waiting on, if any.
  static frmBillBreak* current();
  vorn::EditGrid* grid() const { return ed_; }
  vorn::Sel* list() const { return sel_; }
  QLabel* caption() const { return lbCaption_; }

private:
  void SetGrid();
  void CalcTotal(int lastRow);
  void ClearNextRows(int row);
  void FillBills(const clsBills& bills);
  std::unique_ptr<db::Recordset> GetPendingBills();
  std::unique_ptr<db::Recordset> GetRefTypes();
  void resetRow(int row, int code);
  void applyLocks(int row, int code);
  void takePendingBill(int row);
  void onCheckValid(bool& valid);
  void onGridKeyDown(int& keyCode, int shift);
  void showList(bool refTypes);
  void makeRoomForPendingBills();

  int vchType_ = 0;
  int accType_ = 0;
  int lineNo_ = 0;
  int ledSno_ = 0;
  QString vchNo_;
  core::DayNumber vchDate_ = 0;
  int alterSno_ = 0;
  core::Money amount_;
  core::Money billTotal_;
  bool accepted_ = false;
  QLabel* lbCaption_;
  vorn::EditGrid* ed_;
  vorn::Sel* sel_;
  std::unique_ptr<db::Recordset> listRows_;
};
