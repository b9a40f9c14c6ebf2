#include "CmdButton.h"

#include <algorithm>

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QShortcutEvent>

#include "focus_moves.h"
#include "key_codes.h"
#include "outside_waits.h"

namespace vorn {

CmdButton::CmdButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
  installKeyRouter();
  // Enter in a box must never press a dialog's default button.
  setAutoDefault(false);
  setDefault(false);
  connect(this, &QPushButton::clicked, this, &CmdButton::clickedByQt);
}

void CmdButton::routeKeyDown(int& keyCode, int shift) { emit KeyDown(index_, keyCode, shift); }

void CmdButton::clickedByQt() {
  if (swallowNextClick_) {
    swallowNextClick_ = false;
    return;
  }
  raiseClick();
}

void CmdButton::raiseClick() {
  clickPending_ = false;
  if (running_) return;
  QPointer<CmdButton> self(this);
  running_ = true;
  emit ButtonClick(index_);
  if (self) running_ = false;
}

bool CmdButton::event(QEvent* event) {
  // Qt clicks for an access key no other control shares only after a delay, which a key typed
  // next could overtake: the click is queued at once instead. Queued, not run here, so a box the
  // click opens does not run its loop inside the key's own delivery.
  if (event->type() != QEvent::Shortcut || static_cast<QShortcutEvent*>(event)->isAmbiguous())
    return QPushButton::event(event);
  if (isEnabled()) postOutsideWaits(this, [this] { if (isEnabled()) raiseClick(); });
  return true;
}

void CmdButton::keyPressEvent(QKeyEvent* event) {
  const int code = keyInfoOf(*event).keyCode;
  if (code == KeyCode::Backspace && backOnBackspace_) {
    moveFocusOn(this, false);
    return;
  }
  if (code == KeyCode::Enter && !event->isAutoRepeat()) {
    raiseClick();
    return;
  }
  QPushButton::keyPressEvent(event);
}

void CmdButton::mousePressEvent(QMouseEvent* event) {
  // Only the press that brought the focus loses its click. When a message box opened on that
  // arrival took the release, the next press is a new click and must act.
  if (!focusByPress_) swallowNextClick_ = false;
  focusByPress_ = false;
  QPushButton::mousePressEvent(event);
}

void CmdButton::mouseReleaseEvent(QMouseEvent* event) {
  QPointer<CmdButton> self(this);
  QPushButton::mouseReleaseEvent(event);
  if (self) swallowNextClick_ = false;
}

void CmdButton::focusInEvent(QFocusEvent* event) {
  QPushButton::focusInEvent(event);
  if (hasFocus_) return;  // back from a message box, dialog or other window
  hasFocus_ = true;
  QPointer<CmdButton> self(this);
  emit GotFocus(index_);
  if (!self || !actOnFocus_) return;
  const Qt::FocusReason reason = event->reason();
  const bool byUser = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                      reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason;
  if (!byUser) return;
  // The press or access key that brought the focus also clicks; that click adds nothing.
  swallowNextClick_ = reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason;
  focusByPress_ = reason == Qt::MouseFocusReason;
  // The click runs once Qt has delivered the focus: a handler that closes the form must not
  // pull the button from under Qt's own focus handling. A key or click that comes first
  // raises it instead.
  clickPending_ = true;
  postOutsideWaits(this, [this] { raisePendingClick(); });
}

void CmdButton::raisePendingClick() {
  if (!clickPending_) return;
  clickPending_ = false;
  if (isEnabled() && ownsFocus(this) && isShownInForm(this)) raiseClick();
}

void CmdButton::focusOutEvent(QFocusEvent* event) {
  QPushButton::focusOutEvent(event);
  if (!ownsFocus(this)) formFocusLeft();
}

void CmdButton::formFocusLeft() {
  if (!hasFocus_) return;
  hasFocus_ = false;
  emit LostFocus(index_);
}

bool holdsSaveOnFocus(const QWidget* form) {
  const auto buttons = form->findChildren<CmdButton*>();
  return std::any_of(buttons.begin(), buttons.end(), [](const CmdButton* button) { return button->actOnFocus(); });
}

}  // namespace vorn
