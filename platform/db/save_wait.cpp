/*
 * Ties a thread's wait turns to the hold the program installed: the first turn begins the hold,
 * each turn serves the window, and the end serves it once more before letting go.
 */
#include "save_wait.h"

#include "ConnectionString.h"
#include "DbError.h"

namespace db {

namespace {
SaveWaitService& service() {
  static SaveWaitService installed;
  return installed;
}
}  // namespace

void installSaveWaitService(SaveWaitService service_) { service() = std::move(service_); }

QString serverNameOf(const QString& connectionString) {
  QString host;
  try {
    host = ConnectionString::parse(connectionString).value(QStringLiteral("host"));
  } catch (const DbError&) {
    return {};
  }
  // A leading slash is a socket folder and a leading @ an abstract socket, both on this computer.
  if (host.isEmpty() || host.startsWith(u'/') || host.startsWith(u'@')) return {};
  return host.split(u',').join(QStringLiteral(", "));
}

WindowWait::WindowWait(const QString& server, WaitTurn::OnStop onStop) : server_(server) {
  if (WaitTurn::isSet() || !service().hold) return;
  turn_.emplace([this] { turn(); }, onStop);
}

WindowWait::~WindowWait() {
  // The turn goes first, so an Esc met in the last serve below finds no turn to stop; the hold
  // goes last, so its filter is still on during that serve.
  turn_.reset();
  if (!holding_) return;
  if (service().serve) service().serve();
  hold_.reset();
}

void WindowWait::turn() {
  if (!holding_) {
    // Tracked by holding_ and not by the pointer, since hold may return an empty one and would
    // then be called again at every turn.
    hold_ = service().hold(server_, [this] {
      if (turn_) turn_->askStop();
    });
    holding_ = true;
  }
  if (service().serve) service().serve();
}

SaveWait::SaveWait(const QString& connectionString)
    : WindowWait(serverNameOf(connectionString), WaitTurn::OnStop::DropLink) {}

}  // namespace db
