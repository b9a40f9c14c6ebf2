#include "host_failover.h"

#include <map>
#include <mutex>
#include <optional>
#include <vector>
#include <QStringList>
#include "ConnectionString.h"
#include "DbError.h"

namespace db {

namespace {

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
    // Addresses given apart would have to be narrowed with them: such a string is left whole.
    if (servers.hosts.size() < 2 || servers.text.values.contains(QStringLiteral("hostaddr"))) return std::nullopt;
    servers.ports = servers.text.value(PortKey).split(u',');
    if (servers.ports.size() == 1) servers.ports = QStringList(servers.hosts.size(), servers.ports.front());
    if (servers.ports.size() != servers.hosts.size()) return std::nullopt;
    return servers;
  }

  qsizetype indexOf(const QString& host, const QString& port) const {
    for (qsizetype i = 0; i < hosts.size(); ++i)
      if (hosts[i] == host && (ports[i] == port || ports[i].isEmpty())) return i;
    return -1;
  }

  bool readWrite() const { return text.value(TargetKey) == QLatin1String("read-write"); }

  QString key() const { return hosts.join(u',') + u'|' + ports.join(u','); }

  QString with(const std::vector<qsizetype>& order) const {
    QStringList keptHosts;
    QStringList keptPorts;
    for (const qsizetype i : order) {
      keptHosts << hosts[i];
      keptPorts << ports[i];
    }
    ConnectionString narrowed = text;
    narrowed.values.insert(HostKey, keptHosts.join(u','));
    narrowed.values.insert(PortKey, keptPorts.join(u','));
    return narrowed.toString();
  }
};

std::mutex primaryMutex;
std::map<QString, QString>& primaries() {  // by hosts and ports, the host:port that took saves
  static std::map<QString, QString> known;
  return known;
}

}  // namespace

QString afterFailedHost(const QString& connectionString, const QString& host, const QString& port) {
  const std::optional<Servers> servers = Servers::of(connectionString);
  if (!servers) return {};
  const qsizetype failed = servers->indexOf(host, port);
  if (failed < 0) return {};
  // prefer-standby takes a primary in a second round over every host: those before the failed
  // one may still serve. Every other target has passed them over already.
  const bool everyOther = servers->text.value(TargetKey) == QLatin1String("prefer-standby");
  std::vector<qsizetype> left;
  for (qsizetype i = everyOther ? 0 : failed + 1; i < servers->hosts.size(); ++i)
    if (i != failed) left.push_back(i);
  return left.empty() ? QString() : servers->with(left);
}

QString withPrimaryNowFirst(const QString& connectionString) {
  const std::optional<Servers> servers = Servers::of(connectionString);
  if (!servers || !servers->readWrite()) return connectionString;
  QString primary;
  {
    std::lock_guard lock(primaryMutex);
    const auto found = primaries().find(servers->key());
    if (found == primaries().end()) return connectionString;
    primary = found->second;
  }
  const qsizetype first = servers->indexOf(primary.section(u':', 0, -2), primary.section(u':', -1));
  if (first <= 0) return connectionString;
  std::vector<qsizetype> order{first};
  for (qsizetype i = 0; i < servers->hosts.size(); ++i)
    if (i != first) order.push_back(i);
  return servers->with(order);
}

void notePrimaryNow(const QString& connectionString, const QString& host, const QString& port) {
  const std::optional<Servers> servers = Servers::of(connectionString);
  if (!servers || !servers->readWrite()) return;
  std::lock_guard lock(primaryMutex);
  primaries().insert_or_assign(servers->key(), host + u':' + port);
}

}  // namespace db
