/*
 * Shows a running count of seconds over the foot of the active window while the object lives. A
 * timer drives it, so the line appears and advances only as events are served; the destructor
 * takes it away.
 */
#include "server_wait_line.h"

#include <QApplication>
#include <QLabel>

namespace vorn {

namespace {
constexpr int TickMilliseconds = 250;
}  // namespace

ServerWaitLine::ServerWaitLine(const QString& server, std::function<void()> onEscape)
    : hold_(onEscape), server_(server), stoppable_(static_cast<bool>(onEscape)) {
  started_.start();
  ticker_.setInterval(TickMilliseconds);
  QObject::connect(&ticker_, &QTimer::timeout, [this] { tick(); });
  ticker_.start();
}

ServerWaitLine::~ServerWaitLine() { delete line_.data(); }

QString ServerWaitLine::text(const QString& server, qint64 seconds, bool stoppable) {
  QString line = QStringLiteral("Waiting for the Server");
  if (!server.isEmpty()) line += u' ' + server;
  line += QStringLiteral(".. %1 s").arg(seconds);
  if (stoppable) line += QStringLiteral("  Esc stops waiting");
  return line;
}

void ServerWaitLine::tick() {
  // With ticks at about 250 and 500 ms, the second is the first to pass the 300 ms limit, and
  // shows 0 s.
  if (started_.elapsed() < ShowAfterMilliseconds) return;
  // The window owns the label: if it is destroyed, line_ turns null and the next tick makes
  // another in the window active then.
  if (!line_) {
    QWidget* window = QApplication::activeWindow();
    if (!window) return;
    auto* line = new QLabel(window);
    line->setObjectName(QStringLiteral("ServerWait"));
    line->setAutoFillBackground(true);
    line->setFrameShape(QFrame::Panel);
    line->setMargin(2);
    line_ = line;
  }
  line_->setText(text(server_, started_.elapsed() / 1000, stoppable_));
  const QWidget* window = line_->parentWidget();
  const int height = line_->sizeHint().height();
  line_->setGeometry(0, window->height() - height, window->width(), height);
  line_->show();
  line_->raise();
}

}  // namespace vorn
