#include "host_failover.h"

#include <libpq-fe.h>
#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <vector>
#include "ConnectionString.h"
#include "DbError.h"

namespace db {

namespace {

using Clock = std::chrono::steady_clock;

// How long a host that timed out is passed over while another can serve.
constexpr auto RememberedFor = std::chrono::seconds(60);

const QString HostKey = QStringLiteral("host");
const QString PortKey = QStringLiteral("port");
const QString TargetKey = QStringLiteral("target_session_attrs");

// The hosts a string names, each with its port (empty: libpq's default).
struct Servers {
  ConnectionString text;
  QStringList hosts;
  QStringList ports;

  static std::optional<Servers> of(const QString& connectionString) {
    Servers servers;
    try {
      servers.text = ConnectionString::parse(connectionString);
    } catch (const DbError&) {
      return std::nullopt;
    }
    servers.hosts = servers.text.value(HostKey).split(u',');
    // Addresses given apart would have to be taken apart with them: such a string is left whole.
    if (servers.hosts.size() < 2 || servers.text.values.contains(QStringLiteral("hostaddr"))) return std::nullopt;
    servers.ports = servers.text.value(PortKey).split(u',');
    if (servers.ports.size() == 1) servers.ports = QStringList(servers.hosts.size(), servers.ports.front());
    if (servers.ports.size() != servers.hosts.size()) return std::nullopt;
    return servers;
  }

  QString name(qsizetype i) const { return hosts[i] + u':' + ports[i]; }
  QString key() const { return hosts.join(u',') + u'|' + ports.join(u','); }

  // The string of one host, asking for sessions of the kind given (empty: any).
  QString single(qsizetype i, const QString& target) const {
    ConnectionString one = text;
    one.values.insert(HostKey, hosts[i]);
    one.values.insert(PortKey, ports[i]);
    if (target.isEmpty())
      one.values.remove(TargetKey);
    else
      one.values.insert(TargetKey, target);
    return one.toString();
  }
};

// What the connections of this process learned of the servers.
struct Memory {
  std::mutex mutex;
  std::map<QString, Clock::time_point> timedOutAt;  // host:port, when it last timed out
  std::map<QString, QString> primaries;             // by the string's hosts, the host:port taking saves

  bool recentlyTimedOut(const QString& name) {
    const auto found = timedOutAt.find(name);
    return found != timedOutAt.end() && Clock::now() - found->second < RememberedFor;
  }
};

Memory& memory() {
  static Memory known;
  return known;
}

// The order a round tries the hosts in: the string's, with the host taking saves first (or
// last, when a standby is asked for).
std::vector<qsizetype> orderOf(const Servers& servers, const QString& target) {
  Memory& known = memory();
  std::lock_guard lock(known.mutex);
  const auto primary = known.primaries.find(servers.key());
  const QString primaryName = primary == known.primaries.end() ? QString() : primary->second;
  const bool primaryLast = target == QLatin1String("standby");
  const bool primaryFirst = !primaryLast && !target.isEmpty() && target != QLatin1String("read-only");
  const auto rank = [&](qsizetype i) { return servers.name(i) != primaryName ? 0 : primaryLast ? 1 : primaryFirst ? -1 : 0; };
  std::vector<qsizetype> order;
  for (qsizetype i = 0; i < servers.hosts.size(); ++i) order.push_back(i);
  std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return rank(a) < rank(b); });
  return order;
}

// Hosts that timed out a moment ago, while some other host did not: tried only when no other
// host took the connection.
std::set<qsizetype> passedOver(const Servers& servers) {
  Memory& known = memory();
  std::lock_guard lock(known.mutex);
  std::set<qsizetype> recent;
  for (qsizetype i = 0; i < servers.hosts.size(); ++i)
    if (known.recentlyTimedOut(servers.name(i))) recent.insert(i);
  if (recent.size() == static_cast<size_t>(servers.hosts.size())) recent.clear();
  return recent;
}

QString messageOf(pg_conn* conn) {
  return conn ? QString::fromUtf8(PQerrorMessage(conn)).trimmed() : QStringLiteral("out of memory");
}

}  // namespace

pg_conn* connectFirstAcceptable(const QString& connectionString, int timeoutSeconds, const ConnectAttempt& connect,
                                QStringList& failures) {
  const std::optional<Servers> servers = Servers::of(connectionString);
  if (!servers) {
    pg_conn* conn = connect(connectionString);
    if (conn && PQstatus(conn) == CONNECTION_OK) return conn;
    failures << messageOf(conn);
    PQfinish(conn);
    return nullptr;
  }
  const int ownTimeout = servers->text.value(QStringLiteral("connect_timeout")).toInt();
  // libpq waits at least two seconds; a failure this close to the time was a timeout.
  const auto timeout = std::chrono::milliseconds(std::max(ownTimeout > 0 ? ownTimeout : timeoutSeconds, 2) * 1000 - 500);
  const QString target = servers->text.value(TargetKey);
  const QStringList rounds = target == QLatin1String("prefer-standby") ? QStringList{QStringLiteral("standby"), QStringLiteral("any")}
                                                                        : QStringList{target};
  Memory& known = memory();
  std::set<qsizetype> timedOut;  // in this connection: never waited for twice
  const auto attempt = [&](qsizetype i, const QString& round) -> pg_conn* {
    const Clock::time_point start = Clock::now();
    pg_conn* conn = connect(servers->single(i, round));
    const bool made = conn && PQstatus(conn) == CONNECTION_OK;
    std::lock_guard lock(known.mutex);
    if (!made && Clock::now() - start >= timeout) {
      timedOut.insert(i);
      known.timedOutAt.insert_or_assign(servers->name(i), Clock::now());
    } else {
      known.timedOutAt.erase(servers->name(i));
    }
    if (made) {
      if (qstrcmp(PQparameterStatus(conn, "in_hot_standby"), "off") == 0)
        known.primaries.insert_or_assign(servers->key(), servers->name(i));
      return conn;
    }
    failures << messageOf(conn);
    PQfinish(conn);
    return nullptr;
  };
  const std::set<qsizetype> later = passedOver(*servers);
  for (const QString& round : rounds)
    for (const qsizetype i : orderOf(*servers, round))
      if (!timedOut.contains(i) && !later.contains(i))
        if (pg_conn* conn = attempt(i, round)) return conn;
  for (const qsizetype i : later)
    if (pg_conn* conn = attempt(i, rounds.back())) return conn;
  return nullptr;
}

}  // namespace db
