// The opener of receipt entry that other screens call.
#include "frmLoanReceipt_Cre.h"
#include "later_screens.h"

void OpenLoanReceiptEntry(int alterSno) { frmLoanReceipt_Cre::open(alterSno); }
