#pragma once
// Drives a modal dialog from a test: the steps run on the dialog that a modal wait shows
// (Dialog::current()) once it is up.
#include <functional>
#include <QApplication>
#include <QTest>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include "desk_display.h"

namespace testsupport {

// A window a person sees come up is the active one. Offscreen there is no window manager, and
// the platform's own activation may arrive late (behind another window's) on a loaded machine;
// so the window is made active at once, as the key driver does for a modal box, rather than
// waited for. On a desk the window manager activates it.
inline void makeActive(QWidget& window) {
  if (onDesk()) {
    (void)QTest::qWaitForWindowActive(&window);
    return;
  }
  if (QApplication::activeWindow() != &window) QApplication::setActiveWindow(&window);
}

// Runs the steps on the dialog once it is visible, at most once; nothing of it outlives this
// object, so a dialog that never came leaves no step behind.
template <class Dialog>
class WhenShown {
public:
  explicit WhenShown(std::function<void(Dialog&)> steps) : steps_(std::move(steps)) { poll(); }
  WhenShown(const WhenShown&) = delete;
  WhenShown& operator=(const WhenShown&) = delete;

private:
  void poll() {
    QTimer::singleShot(5, &context_, [this] {
      Dialog* dialog = Dialog::current();
      if (!dialog || !dialog->isVisible()) return poll();
      makeActive(*dialog);
      steps_(*dialog);
    });
  }
  QObject context_;
  std::function<void(Dialog&)> steps_;
};

}  // namespace testsupport
