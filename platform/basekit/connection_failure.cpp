#include "connection_failure.h"
#include <pwd.h>
#include <unistd.h>
#include <QDir>
#include <QStringList>
#include <vector>

namespace basekit {
namespace {

bool saysAny(const QString& text, const QStringList& phrases) {
  for (const QString& phrase : phrases)
    if (text.contains(phrase, Qt::CaseInsensitive)) return true;
  return false;
}

// libpq's user when none is named.
QString systemLoginName() {
  if (const passwd* account = getpwuid(geteuid())) return QString::fromLocal8Bit(account->pw_name);
  return qEnvironmentVariable("USER");
}

// "host, port p" for each server the connections name, joined by `joiner`.
QString serversNamed(const ServerSettings& settings, const QString& joiner) {
  std::vector<ServerAddress> servers = officeServerAddresses(settings);
  if (servers.empty()) servers.push_back({serverAddressOf(settings.serverName).host, QStringLiteral("5432")});
  QStringList named;
  for (const ServerAddress& server : servers) named << QStringLiteral("%1, port %2").arg(server.host, server.port);
  return named.join(joiner);
}

}  // namespace

QString plainConnectionFailure(const QString& libpqText, const ServerSettings& settings) {
  const QString host = serverAddressOf(settings.serverName).host;
  const QString user = u'"' + (settings.userName.isEmpty() ? systemLoginName() : settings.userName) + u'"';
  // The most telling reason first: a refused certificate can end a message that also says more.
  if (saysAny(libpqText, {QStringLiteral("root certificate file")}))
    return QStringLiteral("The CA certificate file \"%1\" cannot be read..").arg(QDir::toNativeSeparators(settings.caFile));
  if (saysAny(libpqText, {QStringLiteral("does not match host name")}))
    return QStringLiteral("The server's certificate is not made out for the host name \"%1\"..").arg(host);
  if (saysAny(libpqText, {QStringLiteral("certificate verify failed"), QStringLiteral("self signed certificate"),
                          QStringLiteral("self-signed certificate"), QStringLiteral("unable to get local issuer")}))
    return QStringLiteral("The server's certificate is not vouched for by the CA certificate file: the server "
                          "cannot be trusted..");
  if (saysAny(libpqText, {QStringLiteral("server does not support SSL")}))
    return QStringLiteral("The server does not offer encryption (TLS), which these settings ask for..");
  if (saysAny(libpqText, {QStringLiteral("password authentication failed")}))
    return QStringLiteral("The server refused the password of user %1..").arg(user);
  if (saysAny(libpqText, {QStringLiteral("no password supplied")}))
    return QStringLiteral("The server asks for the password of user %1..").arg(user);
  if (saysAny(libpqText, {QStringLiteral("no pg_hba.conf entry")}) ||
      (libpqText.contains(QLatin1String("role \"")) && libpqText.contains(QLatin1String("does not exist"))))
    return QStringLiteral("The server knows no user %1 that may connect from this computer..").arg(user);
  if (saysAny(libpqText, {QStringLiteral("Peer authentication failed"), QStringLiteral("Ident authentication failed")}))
    return QStringLiteral("The server takes user %1 only from a login of that name on its own computer..").arg(user);
  if (saysAny(libpqText, {QStringLiteral("permission denied for database")}))
    return QStringLiteral("User %1 may not open the server's databases..").arg(user);
  if (saysAny(libpqText, {QStringLiteral("could not translate host name"), QStringLiteral("Name or service not known"),
                          QStringLiteral("Temporary failure in name resolution")}))
    return QStringLiteral("The host name \"%1\" is not known on this network..").arg(host);
  // Every server named answered, and none takes saves.
  if (saysAny(libpqText, {QStringLiteral("session is read-only"), QStringLiteral("server is in hot standby mode")}))
    return QStringLiteral("The servers at %1 answer only as standbys: none takes saves until the administrator "
                          "promotes one..").arg(serversNamed(settings, QStringLiteral(" and at ")));
  if (saysAny(libpqText, {QStringLiteral("Connection refused"), QStringLiteral("No such file or directory")}))
    return QStringLiteral("No database server answers at %1: it is stopped, or the host or port is "
                          "wrong..").arg(serversNamed(settings, QStringLiteral(" nor at ")));
  if (saysAny(libpqText, {QStringLiteral("timeout expired"), QStringLiteral("timed out"), QStringLiteral("No route to host"),
                          QStringLiteral("Network is unreachable")}))
    return QStringLiteral("The host \"%1\" does not answer: it is switched off or out of reach..").arg(host);
  if (saysAny(libpqText, {QStringLiteral("starting up"), QStringLiteral("shutting down"), QStringLiteral("too many")}))
    return QStringLiteral("The server is busy or restarting; try again in a moment..");
  return QStringLiteral("The database server refused the connection; the error log holds its own words..");
}

}  // namespace basekit
