#pragma once
// Drives a modal dialog from a test: the steps run on the dialog that a modal wait shows
// (Dialog::current()) once it is up.
#include <functional>
#include <QObject>
#include <QTimer>

namespace testsupport {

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
      // A modal dialog a person sees is the active window; offscreen, its activation may still
      // be on its way behind the main window's.
      if (!dialog->isActiveWindow() && activationTries_++ < 100) {
        dialog->activateWindow();
        return poll();
      }
      steps_(*dialog);
    });
  }
  QObject context_;
  std::function<void(Dialog&)> steps_;
  int activationTries_ = 0;
};

}  // namespace testsupport
