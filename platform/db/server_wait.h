#pragma once
// One wait of this thread on the server, and the work that waits aside. Under the thread's turn
// (a screen's load, a save) each turn is that turn's. Without one, a wait that has lasted a
// moment is held as the program installed (save_wait.h: the busy pointer, the line, the window
// served, Esc stopping it), so no wait of the window's thread freezes it; one answered at once
// shows nothing.
#include <chrono>
#include <functional>
#include <optional>
#include <QString>
#include <QStringList>
#include "save_wait.h"

struct pg_conn;

namespace db {

class ServerWait {
public:
  // How long a wait without a turn of its own goes before it is held.
  static constexpr std::chrono::milliseconds HeldAfter{250};

  explicit ServerWait(const QString& server);
  ServerWait(const ServerWait&) = delete;
  ServerWait& operator=(const ServerWait&) = delete;

  // Taken often while the wait lasts.
  void turn();
  bool stopAsked() const;

private:
  QString server_;
  std::chrono::steady_clock::time_point start_;
  std::optional<WindowWait> held_;
};

// The server a connection reached, as a wait line says it (empty: this computer's socket).
QString connectedServerName(pg_conn* conn);

// Runs a connection's set-up (libpq's connect, the walk over a string's hosts) on a thread of
// its own while this thread waits as a ServerWait. Returns the connection, or null with the
// failures in `failures`; a wait stopped by its user says so there, and the set-up then runs on
// alone, its connection closed when it comes.
pg_conn* connectAside(const QString& server, std::function<pg_conn*(QStringList& failures)> connect,
                      QStringList& failures);

// Sends libpq's cancel request for the connection's statement from a thread of its own: the
// request makes a connection of its own, which a silent link would hold.
void cancelAside(pg_conn* conn);

}  // namespace db
