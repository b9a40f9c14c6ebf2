#pragma once
// Qt moves the focus first and reports afterwards. The guard runs a control's checks before
// every focus move the user starts inside a form (Tab, Enter, Backspace at the start, a mouse
// press, a mnemonic) and stops the move when a check refuses.
class QWidget;

namespace vorn {

enum class LeaveKind {
  Forward,   // Enter, Tab, sendTab
  Backward,  // Shift+Tab, Backspace at the start
  Pointer,   // a mouse press or a mnemonic on a control after the one left (one before it
             // counts as Backward)
};

// A control with checks that can keep the focus.
class LeaveClient {
public:
  virtual ~LeaveClient() = default;
  // True lets the move go on. A check must return false when its handlers moved the focus
  // elsewhere or closed the form, so the planned move is dropped.
  virtual bool checkLeave(LeaveKind kind) = 0;
};

// Runs the checks of a control the user leaves by Tab, Shift+Tab, Enter or Backspace and,
// when they pass, moves the focus on in tab order. Targets that do not cause validation are
// reached without checks.
void leaveByTab(QWidget* control, LeaveClient& client, bool forward);

void installLeaveGuard();

}  // namespace vorn
