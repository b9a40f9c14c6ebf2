#include "screen_activation.h"
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include "Mdi.h"
#include "outside_waits.h"

namespace {

class ShowWatch : public QObject {
public:
  ShowWatch(QWidget* screen, std::function<void()> activate) : QObject(screen), activate_(std::move(activate)) {}

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) vorn::runOutsideWaits(parent(), activate_);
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
