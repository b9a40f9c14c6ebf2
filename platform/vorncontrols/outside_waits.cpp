#include "outside_waits.h"

#include <QMetaObject>
#include <QObject>
#include "wait_turn.h"

namespace vorn {

void runOutsideWaits(QObject* context, std::function<void()> work) {
  if (db::insideTurn())
    postOutsideWaits(context, std::move(work));
  else
    work();
}

void postOutsideWaits(QObject* context, std::function<void()> work) {
  // Served again by each turn of a long wait, it is posted anew each time until the wait ends.
  QMetaObject::invokeMethod(
      context, [context, work = std::move(work)]() mutable { runOutsideWaits(context, std::move(work)); },
      Qt::QueuedConnection);
}

}  // namespace vorn
