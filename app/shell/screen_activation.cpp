/*
 * Runs a screen's callback on two signals: its Show event, caught by an event filter, and the
 * workspace's notice that its child window became active. Both go through runOutsideWaits.
 * showScreenActivated covers a screen already in front by calling the filter object directly.
 */
#include "screen_activation.h"
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include "Mdi.h"
#include "outside_waits.h"
#include "screen_window.h"

namespace {

constexpr const char* WatchName = "screenActivation";

class ShowWatch : public QObject {
public:
  ShowWatch(QWidget* screen, std::function<void()> activate) : QObject(screen), activate_(std::move(activate)) {
    // The class has no Q_OBJECT, so findChild cannot tell it from other QObject children by type;
    // the name does that.
    setObjectName(QLatin1String(WatchName));
  }
  void activate() { vorn::runOutsideWaits(parent(), activate_); }

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) activate();
    // False lets the event go on to the screen.
    return false;
  }

private:
  std::function<void()> activate_;
};

}  // namespace

void onScreenActivate(QWidget* screen, std::function<void()> activate) {
  screen->installEventFilter(new ShowWatch(screen, activate));
  QObject::connect(Mdi::instance().workspace(), &QMdiArea::subWindowActivated, screen,
                   [screen, activate](QMdiSubWindow* sub) {
                     if (sub && sub->widget() == screen) vorn::runOutsideWaits(screen, activate);
                   });
}

void showScreenActivated(QWidget* screen) {
  // Asked of the screen's own workspace: a desk without the main window (a test's) must not get
  // one made here.
  const auto* window = qobject_cast<const QMdiSubWindow*>(screen->parentWidget());
  // Must be read before showScreen, which can itself make the window active.
  const bool wasActive = window && window->mdiArea() && window->mdiArea()->activeSubWindow() == window &&
                         screen->isVisible();
  basekit::showScreen(screen);
  if (!wasActive) return;  // brought forward: its Activate ran
  if (auto* watch = screen->findChild<ShowWatch*>(QLatin1String(WatchName), Qt::FindDirectChildrenOnly))
    watch->activate();
}
