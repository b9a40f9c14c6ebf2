#include "ConnectionPool.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include "ConnectionString.h"
#include "TransactionScope.h"
#include "freed_memory.h"
#include "read_ahead.h"

namespace db {

namespace {

using Clock = std::chrono::steady_clock;

// Idle connections kept at most; the oldest goes first.
constexpr size_t MaxIdle = 16;

const QString SetSearchPath = QStringLiteral("SELECT set_config('search_path', $1, true)");

}  // namespace

Lease::Lease(Connection* connection, std::unique_ptr<Connection> owned, TransactionScope* scope,
             QString restoreSearchPath)
    : connection_(connection),
      owned_(std::move(owned)),
      scope_(scope),
      restoreSearchPath_(std::move(restoreSearchPath)) {}

Lease::Lease(Lease&& other) noexcept
    : connection_(std::exchange(other.connection_, nullptr)),
      owned_(std::move(other.owned_)),
      scope_(std::exchange(other.scope_, nullptr)),
      restoreSearchPath_(std::move(other.restoreSearchPath_)) {}

Lease& Lease::operator=(Lease&& other) noexcept {
  if (this != &other) {
    Lease old(std::move(*this));
    connection_ = std::exchange(other.connection_, nullptr);
    owned_ = std::move(other.owned_);
    scope_ = std::exchange(other.scope_, nullptr);
    restoreSearchPath_ = std::move(other.restoreSearchPath_);
  }
  return *this;
}

Lease::~Lease() {
  if (!connection_) return;
  if (!scope_) {
    ConnectionPool::instance().giveBack(std::move(owned_));
    return;
  }
  if (restoreSearchPath_.isNull() || connection_->inFailedTransaction()) return;
  try {
    connection_->execute(SetSearchPath, {Value::text(restoreSearchPath_)});
  } catch (const DbError&) {
    // The scope's transaction has failed; its end resets the setting anyway.
  }
}

struct ConnectionPool::Impl {
  std::mutex mutex;
  std::deque<std::unique_ptr<Connection>> idle;  // oldest first
  std::chrono::milliseconds askAgainAfter{30000};
  std::map<QString, Clock::time_point> settledAt;  // strings that settled for a primary, since when
  std::thread asking;                               // the one asking again for a standby
  std::atomic<bool> askingDone{true};

  ~Impl() {
    if (asking.joinable()) asking.join();
  }

  // The newest idle connection of the string; of a string that prefers a standby, one on a
  // standby before any on a primary.
  std::unique_ptr<Connection> takeIdle(const QString& connectionString) {
    std::lock_guard lock(mutex);
    auto chosen = idle.rend();
    for (auto it = idle.rbegin(); it != idle.rend(); ++it) {
      if ((*it)->connectionString() != connectionString) continue;
      if (chosen == idle.rend()) chosen = it;
      if (!(*it)->settledForPrimary()) {
        chosen = it;
        break;
      }
    }
    if (chosen == idle.rend()) return nullptr;
    std::unique_ptr<Connection> connection = std::move(*chosen);
    idle.erase(std::next(chosen).base());
    return connection;
  }

  void keep(std::unique_ptr<Connection> connection) {
    std::unique_ptr<Connection> evicted;
    std::lock_guard lock(mutex);
    if (connection->settledForPrimary() && holdsStandbyFor(connection->connectionString())) return;
    if (!connection->settledForPrimary()) {
      // The standby answers again: what settled for the primary goes.
      std::erase_if(idle, [&](const std::unique_ptr<Connection>& held) {
        return held->connectionString() == connection->connectionString() && held->settledForPrimary();
      });
      settledAt.erase(connection->connectionString());
    }
    idle.push_back(std::move(connection));
    if (idle.size() > MaxIdle) {
      evicted = std::move(idle.front());
      idle.pop_front();
    }
  }

  bool holdsStandbyFor(const QString& connectionString) const {
    return std::any_of(idle.begin(), idle.end(), [&](const std::unique_ptr<Connection>& held) {
      return held->connectionString() == connectionString && !held->settledForPrimary();
    });
  }

  // A connection lent that settled for the primary: once it has done so for a while, a fresh
  // connection of the string is tried on a thread of its own, kept when it reached a standby.
  void askAgainForStandby(const QString& connectionString) {
    std::lock_guard lock(mutex);
    const Clock::time_point now = Clock::now();
    const auto [since, first] = settledAt.try_emplace(connectionString, now);
    if (first || now - since->second < askAgainAfter || !askingDone) return;
    if (asking.joinable()) asking.join();
    since->second = now;
    askingDone = false;
    asking = std::thread([this, connectionString] {
      auto fresh = std::make_unique<Connection>();
      try {
        fresh->open(connectionString);
        if (!fresh->settledForPrimary()) keep(std::move(fresh));
      } catch (const DbError&) {
        // Nothing answered as a standby: asked again after another while.
      }
      askingDone = true;
    });
  }
};

ConnectionPool::ConnectionPool() : d(std::make_unique<Impl>()) { keepFreedMemory(); }
ConnectionPool::~ConnectionPool() = default;

ConnectionPool& ConnectionPool::instance() {
  static ConnectionPool pool;
  return pool;
}

Lease ConnectionPool::acquire(const QString& connectionString, int connectSeconds, const QString& password) {
  if (TransactionScope* scope = TransactionScope::find(connectionString)) {
    Connection& connection = scope->connection();
    const QString wanted = ConnectionString::parse(connectionString).searchPath();
    QString previous;
    if (!wanted.isEmpty() && !connection.inFailedTransaction()) {
      Recordset current =
          connection.execute(QStringLiteral("SELECT current_setting('search_path')"));
      const QString now = current.cell(0, 0).toString();
      if (now != wanted) {
        connection.execute(SetSearchPath, {Value::text(wanted)});
        previous = now.isNull() ? QStringLiteral("") : now;
      }
    }
    return Lease(&connection, nullptr, scope, previous);
  }
  // A password given is to be tried: a connection made before with another proves nothing.
  while (std::unique_ptr<Connection> connection = password.isEmpty() ? d->takeIdle(connectionString) : nullptr) {
    if (!connection->isBroken()) {
      if (connection->settledForPrimary()) d->askAgainForStandby(connectionString);
      Connection* raw = connection.get();
      return Lease(raw, std::move(connection), nullptr, {});
    }
  }
  // A piece of work whose reads found the server out of reach waits out its time-out once.
  if (std::optional<DbError> failed = password.isEmpty() ? ReadsAhead::connectFailure(connectionString) : std::nullopt)
    throw *failed;
  auto connection = std::make_unique<Connection>();
  try {
    connection->open(connectionString, connectSeconds, password);
  } catch (const DbError& failure) {
    if (password.isEmpty()) ReadsAhead::noteConnectFailure(connectionString, failure);
    throw;
  }
  if (connection->settledForPrimary()) d->askAgainForStandby(connectionString);
  Connection* raw = connection.get();
  return Lease(raw, std::move(connection), nullptr, {});
}

void ConnectionPool::giveBack(std::unique_ptr<Connection> connection) {
  if (!connection || connection->isBroken() || connection->inTransaction()) return;
  connection->resetBeforeNextUse();
  connection->takeNotices();
  d->keep(std::move(connection));
}

void ConnectionPool::closeIdle(const QString& databaseName) {
  const QString wanted = databaseName.toLower();
  std::deque<std::unique_ptr<Connection>> closing;
  std::lock_guard lock(d->mutex);
  for (auto it = d->idle.begin(); it != d->idle.end();) {
    if (ConnectionString::parse((*it)->connectionString()).databaseName().toLower() == wanted) {
      closing.push_back(std::move(*it));
      it = d->idle.erase(it);
    } else {
      ++it;
    }
  }
}

void ConnectionPool::clear() {
  std::deque<std::unique_ptr<Connection>> closing;
  std::lock_guard lock(d->mutex);
  closing.swap(d->idle);
  d->settledAt.clear();
}

void ConnectionPool::setStandbyAskAgainAfter(std::chrono::milliseconds wait) {
  std::lock_guard lock(d->mutex);
  d->askAgainAfter = wait;
}

}  // namespace db
