#pragma once
// The menu window: a frameless child of the main window holding the menu bar. Every command
// of the bar goes to the dispatcher.
#include <QWidget>

namespace vorn {
class Men;
}

class MdiMen : public QWidget {
  Q_OBJECT

public:
  // The one menu window, created (and placed in the main window) on first use.
  static MdiMen& instance();
  vorn::Men& Men() { return *men_; }
  // Hands F1 to F12 to the menu bar, so its shortcuts work from any screen; false for other keys.
  static bool forwardFunctionKey(int keyCode, int shift);
  // Sends the menu window behind every other child window.
  static void sendToBack();

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  MdiMen();
  vorn::Men* men_;
};
