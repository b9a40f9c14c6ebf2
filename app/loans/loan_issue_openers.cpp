// The openers of loan entry that other screens call.
#include "frmLoanPayment_Cre.h"
#include "later_screens.h"

void OpenLoanPaymentEntry(int alterSno) { frmLoanPayment_Cre::open(alterSno, 1); }
