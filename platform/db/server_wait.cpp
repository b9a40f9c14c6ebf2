/*
 * Lets a thread wait on the server without standing still: a connection's set-up runs on a
 * detached thread while the caller polls for it and takes a turn between polls, and a cancel
 * request is sent aside in the same way. The two sides of a set-up share one SetUp, whose mutex
 * settles which of them owns the new connection.
 */
#include "server_wait.h"

#include <libpq-fe.h>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include "cancel_request.h"

namespace db {

namespace {

using Clock = std::chrono::steady_clock;

// How often a connection waited for aside lets this thread take its turn.
constexpr auto TurnEvery = std::chrono::milliseconds(50);

// A connection's set-up running aside, and what it came to.
struct SetUp {
  std::mutex mutex;
  std::condition_variable ended;
  bool done = false;
  bool abandoned = false;  // the wait was stopped: the connection is closed when it comes
  pg_conn* conn = nullptr;
  QStringList failures;
};

}  // namespace

ServerWait::ServerWait(const QString& server) : server_(server), start_(Clock::now()) {}

void ServerWait::turn() {
  // Once begun, the hold stays until this object ends, and the turn taken just below is already
  // its first.
  if (!held_ && !WaitTurn::isSet() && Clock::now() - start_ >= HeldAfter)
    held_.emplace(server_, WaitTurn::OnStop::CancelStatement);
  takeWaitTurn();
}

bool ServerWait::stopAsked() const { return db::stopAsked(); }

QString connectedServerName(pg_conn* conn) {
  const char* host = conn ? PQhost(conn) : nullptr;
  if (!host || host[0] == '/' || host[0] == '@') return {};
  return QString::fromUtf8(host);
}

pg_conn* connectAside(const QString& server, std::function<pg_conn*(QStringList& failures)> connect,
                      QStringList& failures) {
  // Shared, because the set-up outlasts this call when the wait is stopped; whatever connect
  // captures must last as long, and connect must report failures in its list, as an exception
  // leaving the thread would end the program.
  auto setUp = std::make_shared<SetUp>();
  std::thread([setUp, connect = std::move(connect)] {
    QStringList met;
    pg_conn* conn = connect(met);
    std::lock_guard lock(setUp->mutex);
    // The waiting side has returned, so only this thread is left to close the connection.
    if (setUp->abandoned) {
      PQfinish(conn);
      return;
    }
    setUp->conn = conn;
    setUp->failures = met;
    setUp->done = true;
    setUp->ended.notify_all();
  }).detach();
  ServerWait wait(server);
  std::unique_lock lock(setUp->mutex);
  while (!setUp->ended.wait_for(lock, TurnEvery, [&] { return setUp->done; })) {
    // Unlocked during the turn, so that the set-up can hand in its result meanwhile.
    lock.unlock();
    wait.turn();
    const bool stop = wait.stopAsked();
    lock.lock();
    // A connection that came during the turn is returned in spite of the stop, as the set-up
    // thread no longer closes it.
    if (stop && !setUp->done) {
      setUp->abandoned = true;
      failures << QStringLiteral("connecting was stopped by the user");
      return nullptr;
    }
  }
  failures << setUp->failures;
  return setUp->conn;
}

// The thread shares ownership of the request, which therefore lives until send returns, however
// long after this call.
void cancelAside(pg_conn* conn) {
  auto request = std::make_shared<CancelRequest>(conn);
  std::thread([request] { request->send(); }).detach();
}

}  // namespace db
