// The opener of voucher entry that other screens call.
#include "frmAccVoucher_Cre.h"
#include "later_screens.h"
#include "screen_host.h"

void OpenAccVoucherEntry(int alterSno) {
  auto& entry = newScreen<frmAccVoucher_Cre>();
  entry.setAlterSno(alterSno);
  showScreen(&entry);
}
