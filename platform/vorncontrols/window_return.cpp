#include "window_return.h"

#include <algorithm>
#include <vector>
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace vorn {
namespace {

// Windows a person works in: popups, tips and windows that never take the keys are not.
bool takesKeys(const QWidget* window) {
  const Qt::WindowType type = window->windowType();
  return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen &&
         !window->testAttribute(Qt::WA_ShowWithoutActivating) &&
         !window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus);
}

class WindowReturn : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if ((type != QEvent::Show && type != QEvent::WindowActivate && type != QEvent::WindowDeactivate &&
         type != QEvent::Hide) ||
        !watched->isWidgetType())
      return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow()) return false;
    switch (type) {
      case QEvent::Hide:
        // A menu or list popup that closes may leave the activation with itself (offscreen it
        // takes it), so its close is looked after too.
        closedSinceActive_ = true;
        scheduleReturn();
        break;
      case QEvent::WindowDeactivate:
        // The platform may take the activation away only some turns after the close (and give
        // it to nobody); a deactivation with nothing closed is the person going to another
        // program, which is left alone.
        if (closedSinceActive_) scheduleReturn();
        break;
      case QEvent::WindowActivate:
        // The activation may also arrive late at a window already hidden again (offscreen, a
        // menu opened and closed by two quick keys): that is nowhere too.
        if (!window->isVisible()) {
          scheduleReturn();
          break;
        }
        if (!takesKeys(window)) break;
        // The window given the activation back may lose it again a moment later, when the window
        // manager's own hand-over from the closed window arrives (to nobody): that is still the
        // close, so it is not forgotten yet.
        if (window != givenTo_ || !sinceGiven_.isValid() || sinceGiven_.hasExpired(SettleMs)) closedSinceActive_ = false;
        putFirst(window);
        break;
      default:
        if (takesKeys(window)) putFirst(window);
    }
    return false;
  }

private:
  // The newest claim first: a window just shown or activated.
  void putFirst(QWidget* window) {
    std::erase_if(order_, [window](const QPointer<QWidget>& held) { return !held || held == window; });
    order_.insert(order_.begin(), window);
  }

  // After the events of the close: the window manager, or the code that closed the window, may
  // activate another one first.
  void scheduleReturn() {
    if (returnScheduled_) return;
    returnScheduled_ = true;
    QTimer::singleShot(0, this, [this] {
      returnScheduled_ = false;
      giveBack();
    });
  }

  void giveBack() {
    if (QApplication::activePopupWidget()) return;
    if (const QWidget* active = QApplication::activeWindow(); active && active->isVisible()) return;
    QWidget* next = QApplication::activeModalWidget();
    if (!next) {
      std::erase_if(order_, [](const QPointer<QWidget>& held) { return !held; });
      const auto shown = std::find_if(order_.begin(), order_.end(), [](const QPointer<QWidget>& held) {
        return held->isVisible() && !held->isMinimized();
      });
      if (shown != order_.end()) next = *shown;
    }
    if (!next) return;
    givenTo_ = next;
    sinceGiven_.start();
    next->activateWindow();
  }

  // How long after a give-back the window manager's late hand-over still counts as the close's.
  static constexpr qint64 SettleMs = 1000;

  std::vector<QPointer<QWidget>> order_;
  QPointer<QWidget> givenTo_;
  QElapsedTimer sinceGiven_;
  bool returnScheduled_ = false;
  bool closedSinceActive_ = false;
};

}  // namespace

void installWindowReturn() {
  static WindowReturn* watch = nullptr;
  if (watch || !qApp) return;
  watch = new WindowReturn(qApp);
  qApp->installEventFilter(watch);
}

}  // namespace vorn
