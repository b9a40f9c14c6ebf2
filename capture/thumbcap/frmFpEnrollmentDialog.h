#pragma once
// "Fingerprint Enrollment": ten finger buttons laid out as two hands. Clicking a free finger
// enrols it on the reader; clicking an enrolled one deletes it. Nothing is stored here: the
// caller keeps the collection and the mask that come back.
#include <memory>
#include "clsTemplates.h"
#include "finger_mask.h"
#include "reader_dialog.h"

class frmFpEnrollmentDialog : public thumbcap::ReaderDialog {
  Q_OBJECT

public:
  explicit frmFpEnrollmentDialog(QWidget* parent = nullptr);
  ~frmFpEnrollmentDialog() override;
  // The dialog of the running call, if any.
  static frmFpEnrollmentDialog* current();

  // Runs the enrolment. aTemplates is never null afterwards (a new collection when none came)
  // and is changed in place; aMaxCount comes back as used and aMask as enrolled. True when a
  // finger is enrolled. A call whose dialog did not show hands back only what it was given.
  bool Enrollment(std::shared_ptr<clsTemplates>& aTemplates, int& aMaxCount, int& aMask);

  QPushButton* fingerButton(int finger) const { return fingers_[finger - 1]; }
  int EnrolledFingersMask() const { return mask_; }

private:
  void OnEnroll(int mask, const QByteArray& templ);
  void OnDelete(int mask);
  void Close_Click() override;
  void fingerClicked(int finger);
  void enrolledPrint(const QByteArray& serialized);
  void showProgress(int done, int stages, const QString& retryText);
  void refreshFingers();

  std::shared_ptr<clsTemplates> templates_;
  int maxCount_ = thumbcap::FingerCount;
  int mask_ = 0;
  int enrolling_ = 0;  // the finger being enrolled, 0 when none
  QPushButton* fingers_[thumbcap::FingerCount] = {};
};
