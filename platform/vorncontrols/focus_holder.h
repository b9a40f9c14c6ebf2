#pragma once
// A control's own record that its form's focus is on it. The record stays while a message box
// or another window is active (the form's focus stays put there) and ends when the form's focus
// moves elsewhere, with the control's LostFocus. Qt raises no focus events when code moves a
// form's focus while its window is inactive (a box has just closed and the window manager has
// not given the activation back yet): the record would outlive the focus, and the control would
// take its next arrival for a return from a box. So whenever a widget takes the focus, every
// other control of its form that still holds a record loses it first. Another screen of the same
// window taking the focus ends the records of the screen left, as a person has gone elsewhere:
// coming back is an arrival.
class QWidget;

namespace vorn {

class FocusHolder {
public:
  virtual ~FocusHolder() = default;
  virtual bool holdsFormFocus() const = 0;
  // The form's focus is elsewhere now: ends the record and raises LostFocus.
  virtual void formFocusLeft() = 0;
};

// Installs, once, the watch that ends stale records when a widget takes the focus.
void installFocusHolderWatch();

}  // namespace vorn
