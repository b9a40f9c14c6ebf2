// The openers of voucher entry and of the bill break-up that other screens call.
#include "frmAccVoucher_Cre.h"
#include "frmBillBreak.h"
#include "later_screens.h"
#include "screen_host.h"

void OpenAccVoucherEntry(int alterSno) {
  auto& entry = newScreen<frmAccVoucher_Cre>();
  entry.setAlterSno(alterSno);
  showScreen(&entry);
}

bool LoadBillBreak(int vchType, int rowNo, int ledSno, const QString& ledName, bool billByBill, const QString& vchNo,
                   core::DayNumber vchDate, int vchAlterSno, core::Money amount, std::shared_ptr<clsBills>& bills) {
  frmBillBreak popup;
  popup.setVchType(vchType);
  return popup.LoadBillDetails(rowNo, ledSno, ledName, billByBill, vchNo, vchDate, vchAlterSno, amount, bills);
}
