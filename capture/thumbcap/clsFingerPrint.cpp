#include "clsFingerPrint.h"
#include <QApplication>
#include "frmFpEnrollmentDialog.h"
#include "frmFpVerificationDialog.h"

// Every call has a dialog of its own, so nothing of one call reaches the next.
bool clsFingerPrint::EnrollFingerPrint(std::shared_ptr<clsTemplates>& Templates, int& MaxCount, int& Mask) {
  frmFpEnrollmentDialog dialog(QApplication::activeWindow());
  return dialog.Enrollment(Templates, MaxCount, Mask);
}

bool clsFingerPrint::VerifyFingerPrint(const std::shared_ptr<clsTemplates>& Templates, const QString& strFingerIndex) {
  frmFpVerificationDialog dialog(QApplication::activeWindow());
  return dialog.Verify(Templates, strFingerIndex);
}
