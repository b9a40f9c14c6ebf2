/*
 * Turns clicks on the finger buttons into changes of a template collection and a bit mask.
 * Enrollment checks its arguments, then blocks in exec(); meanwhile fingerClicked deletes, cancels
 * or starts an enrolment, and the reader's signals bring the outcome back. Those signals name no
 * finger, so enrolling_ remembers which one they are about. A template's key is the decimal text
 * of its finger's bit, and collection and mask are changed together. After a change of mask_ or
 * enrolling_ the buttons are stale until refreshFingers runs.
 */
#include "frmFpEnrollmentDialog.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include "color_value.h"
#include "template_envelope.h"
#include "thumbcap_box.h"
#include "twips.h"

namespace {

// Becomes null by itself when the dialog is destroyed, so current() hands out no dangling pointer.
QPointer<frmFpEnrollmentDialog> running;

constexpr int MinimumFingers = 2;
constexpr quint32 ApplicationWorkspace = 0x8000000Cu;

thumbcap::DialogLook enrollmentLook() {
  thumbcap::DialogLook look;
  look.title = QStringLiteral("Fingerprint Enrollment");
  look.size = {7515, 5250};
  look.backColor = basekit::colorFromValue(ApplicationWorkspace);
  look.textColor = Qt::black;
  look.outline = {15, 15, 7500, 5235};
  look.outlineWidth = 2;
  look.closeButton = {5760, 4800, 1455, 375};
  look.statusLine = {120, 4230, 7200, 495};
  return look;
}

// Both hands count from the thumb: finger 7 gives (7 - 1) % 5 = 1, "Index". The number must be at
// least 1, or the index turns negative.
QString fingerCaption(int finger) {
  static const char* const captions[5] = {"Thumb", "Index", "Middle", "Ring", "Little"};
  return QString::fromLatin1(captions[(finger - 1) % 5]);
}

}  // namespace

frmFpEnrollmentDialog* frmFpEnrollmentDialog::current() { return running.data(); }

frmFpEnrollmentDialog::frmFpEnrollmentDialog(QWidget* parent) : ReaderDialog(parent, enrollmentLook()) {
  setObjectName(QStringLiteral("frmFpEnrollmentDialog"));
  running = this;

  // The place of the reader's enrolment control.
  auto* control = new QWidget(this);
  placeTwips(control, {30, 30, 7455, 4155});
  auto* rows = new QVBoxLayout(control);
  auto* hint = new QLabel(
      QStringLiteral("Click a finger to enrol it, then touch the reader with it as often as asked. "
                     "Click an enrolled finger to delete it."),
      control);
  hint->setWordWrap(true);
  rows->addWidget(hint);
  // One hand above the other: side by side, ten buttons are too narrow for their captions.
  for (const bool left : {true, false}) {
    auto* hand = new QGroupBox(left ? QStringLiteral("Left hand") : QStringLiteral("Right hand"), control);
    auto* buttons = new QHBoxLayout(hand);
    // Little finger to thumb on the left hand, thumb to little finger on the right.
    for (int i = 0; i < 5; ++i) {
      const int finger = left ? 5 - i : 6 + i;
      auto* button = new QPushButton(fingerCaption(finger), hand);
      // Push buttons in a dialog react to Enter by default; here that could enrol or delete a
      // finger unasked.
      button->setAutoDefault(false);
      button->setToolTip(thumbcap::fingerName(finger));
      button->setMinimumHeight(basekit::twipsToPixels(900, basekit::Axis::Vertical, button));
      connect(button, &QPushButton::clicked, this, [this, finger] { fingerClicked(finger); });
      buttons->addWidget(button);
      fingers_[finger - 1] = button;
    }
    rows->addWidget(hand);
  }

  connect(&reader_, &thumbcap::FingerprintReader::enrollProgress, this, &frmFpEnrollmentDialog::showProgress);
  connect(&reader_, &thumbcap::FingerprintReader::enrolled, this, &frmFpEnrollmentDialog::enrolledPrint);
  connect(&reader_, &thumbcap::FingerprintReader::retry, this, [this](const QString& text) { showStatus(text); });
  connect(&reader_, &thumbcap::FingerprintReader::failed, this, [this](const QString& text) {
    enrolling_ = 0;
    showStatus(text);
    refreshFingers();
  });
  connect(&reader_, &thumbcap::FingerprintReader::stopped, this, [this] {
    enrolling_ = 0;
    showStatus(QString());
    refreshFingers();
  });
  refreshFingers();
}

frmFpEnrollmentDialog::~frmFpEnrollmentDialog() = default;

bool frmFpEnrollmentDialog::Enrollment(std::shared_ptr<clsTemplates>& aTemplates, int& aMaxCount, int& aMask) {
  if (!aTemplates) aTemplates = std::make_shared<clsTemplates>();
  templates_ = aTemplates;
  // 0 asks for the full FingerCount. The number is written back before the reader opens, so the
  // caller has it even when that fails.
  maxCount_ = aMaxCount != 0 ? aMaxCount : thumbcap::FingerCount;
  aMaxCount = maxCount_;
  if (!openReader()) return false;
  if (const QString refusal = thumbcap::maxCountRefusal(maxCount_); !refusal.isEmpty()) {
    thumbcap::showBox(refusal);
    aMaxCount = thumbcap::FingerCount;
    return false;
  }
  if (const QString refusal = thumbcap::maskRefusal(aMask, maxCount_); !refusal.isEmpty()) {
    thumbcap::showBox(refusal);
    return false;
  }
  // Taken over only after both checks, so a refused call leaves aMask as it came. The constructor
  // drew the buttons for an empty mask, hence the refresh.
  mask_ = aMask;
  refreshFingers();
  exec();
  aMask = mask_;
  // Also true when nothing new was enrolled but the mask that came in still has a finger.
  return mask_ > 0;
}

void frmFpEnrollmentDialog::fingerClicked(int finger) {
  const int bit = thumbcap::fingerBit(finger);
  // Tested first, so an enrolled finger can be deleted even while another one is being enrolled.
  if (mask_ & bit) {
    OnDelete(bit);
  } else if (enrolling_ == finger) {
    reader_.cancel();
  } else if (enrolling_ == 0 && !reader_.busy() && thumbcap::fingersIn(mask_) < maxCount_) {
    // Set before showProgress, which returns at once while enrolling_ is 0.
    enrolling_ = finger;
    showProgress(0, reader_.enrollStages(), QString());
    reader_.enroll(finger);
  }
  refreshFingers();
}

void frmFpEnrollmentDialog::showProgress(int done, int stages, const QString& retryText) {
  if (enrolling_ == 0) return;
  // done counts finished touches, so the one to ask for is done + 1: 0 of 5 asks for touch 1. The
  // cap keeps a report of 5 from reading "touch 6 of 5".
  const QString touch = QStringLiteral("Touch the reader with the %1: touch %2 of %3")
                            .arg(thumbcap::fingerName(enrolling_))
                            .arg(std::min(done + 1, stages))
                            .arg(stages);
  showStatus(retryText.isEmpty() ? touch : retryText + QStringLiteral(" ") + touch);
}

void frmFpEnrollmentDialog::enrolledPrint(const QByteArray& serialized) {
  // Copied and cleared first, so the finger is free again whether or not the print can be stored.
  // A print that arrives with no enrolment under way is dropped.
  const int finger = enrolling_;
  enrolling_ = 0;
  if (finger == 0) return;
  if (const std::optional<QByteArray> stored = thumbcap::sealForStorage(serialized)) {
    OnEnroll(thumbcap::fingerBit(finger), *stored);
    showStatus(QStringLiteral("The %1 is enrolled.").arg(thumbcap::fingerName(finger)));
  } else {
    showStatus(QString());
    thumbcap::showBox(QStringLiteral("Template too long.."));
  }
  refreshFingers();
}

void frmFpEnrollmentDialog::OnEnroll(int mask, const QByteArray& templ) {
  // A finger enrolled again replaces its template.
  const QString key = QString::number(mask);
  // fingerClicked starts only fingers whose bit is clear, so a key found here belongs to a
  // template the caller's mask did not show.
  if (templates_->Exists(key)) templates_->Remove(key);
  templates_->Add(templ, mask, key);
  mask_ |= mask;
}

void frmFpEnrollmentDialog::OnDelete(int mask) {
  const QString key = QString::number(mask);
  if (templates_->Exists(key)) templates_->Remove(key);
  mask_ &= ~mask;
}

void frmFpEnrollmentDialog::Close_Click() {
  // An empty collection may close, so the user can leave without enrolling; exactly one template
  // keeps the dialog open, two or more let it go.
  if (templates_->Count() == 1) {
    thumbcap::showBox(QStringLiteral("Minimum ") + QString::number(MinimumFingers) +
                      QStringLiteral(" Enrolled FingerPrints  Needed.."));
    return;
  }
  done(QDialog::Accepted);
}

void frmFpEnrollmentDialog::refreshFingers() {
  const bool roomLeft = thumbcap::fingersIn(mask_) < maxCount_;
  for (int finger = 1; finger <= thumbcap::FingerCount; ++finger) {
    QPushButton* button = fingers_[finger - 1];
    const bool enrolled = mask_ & thumbcap::fingerBit(finger);
    const bool enrolling = enrolling_ == finger;
    // At the limit, enrolled fingers stay clickable for deletion and the one under way for
    // cancelling; free ones need an idle dialog and room left.
    button->setEnabled(enrolled || enrolling || (enrolling_ == 0 && roomLeft));
    QFont font = button->font();
    font.setBold(enrolled || enrolling);
    button->setFont(font);
    button->setStyleSheet(enrolled    ? QStringLiteral("background-color: #3c9d3c; color: white;")
                          : enrolling ? QStringLiteral("background-color: #e0c040;")
                                      : QString());
  }
}
