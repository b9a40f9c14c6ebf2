#pragma once
// One application-wide filter raises the key events of forms and controls in the system's
// order: the form's key-down, the control's key-down, the form's key-press, the control's
// key-press, then the control's own action. A 0 at any step swallows the key, except that a key
// whose key-down showed a pick list for the box keeps its character: it goes on into the box,
// where the list's search starts from it. Text an input method commits goes through the
// key-press steps character by character.
#include <functional>

class QWidget;

namespace vorn {

// A control that takes part in key routing.
class KeyClient {
public:
  virtual ~KeyClient() = default;
  virtual void routeKeyDown(int& keyCode, int shift) = 0;
  virtual void routeKeyPress(int& keyAscii) = 0;
  // Tab or Shift+Tab pressed in the control (they raise no key-down); true when it took it.
  virtual bool routeTab(bool backward, int shift) = 0;
};

struct KeyPreview {
  std::function<void(int& KeyCode, int Shift)> keyDown;
  std::function<void(int& KeyAscii)> keyPress;
};

// The form sees every key pressed inside it before its controls do.
void setKeyPreview(QWidget* form, KeyPreview preview);

// The user's Tab and Shift+Tab in the form's focused control, checks included.
void sendTab(QWidget* form);
void sendBackTab(QWidget* form);

// Installs the routing filter once; every control calls it when created.
void installKeyRouter();

// Told by a pick list when it is shown for a box.
void notePickListShown(const QWidget* box);

}  // namespace vorn
