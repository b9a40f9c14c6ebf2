/*
 * Holds a table lock in an open transaction to keep readers waiting, and polls a screen for its
 * progress bar.
 */
#include "held_table.h"
#include <QWidget>

namespace testsupport {

TableHeld::TableHeld(const QString& cnn, const QString& table) {
  holder_.open(cnn);
  holder_.execute(QStringLiteral("SET idle_in_transaction_session_timeout = '20s'"));
  holder_.begin();
  holder_.execute(QStringLiteral("LOCK TABLE %1 IN ACCESS EXCLUSIVE MODE").arg(table));
}

void TableHeld::release() {
  // The check lets the destructor call this again after a test has already let go.
  if (holder_.inTransaction()) holder_.rollback();
}

QWidget* loadProgressStrip(const QWidget& screen) {
  auto* strip = screen.findChild<QWidget*>(QStringLiteral("LoadProgress"));
  return strip && strip->isVisible() ? strip : nullptr;
}

OnceLoading::OnceLoading(const QWidget& screen, std::function<void()> act) {
  ticker_.setInterval(50);
  QObject::connect(&ticker_, &QTimer::timeout, [this, &screen, act = std::move(act)] {
    if (!loadProgressStrip(screen)) return;
    // Stopped before acting, so an action that runs an event loop cannot set itself off again.
    ticker_.stop();
    act();
  });
  ticker_.start();
}

}  // namespace testsupport
