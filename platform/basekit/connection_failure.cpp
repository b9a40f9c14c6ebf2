/*
 * Turns libpq's error text into plain sentences, one line per server address and a closing
 * verdict. plainConnectionFailure gives each server its own share of the text through textAbout
 * and lets answerOf sort that share into a ServerAnswer. plainOutcomes then words each answer
 * through serverLine and plainAnswer. It also takes a ready list of outcomes, the one way a
 * Primary answer gets in, since answerOf does not return it. The sorting rests on libpq's English
 * wording, so translated messages would not be recognised.
 */
#include "connection_failure.h"
#include <pwd.h>
#include <unistd.h>
#include <algorithm>
#include <QDir>
#include <QRegularExpression>
#include <QStringList>

namespace basekit {
namespace {

struct Sign {
  ServerAnswer answer;
  QRegularExpression said;
};

Sign sign(ServerAnswer answer, const char* pattern) {
  return {answer, QRegularExpression(QString::fromLatin1(pattern), QRegularExpression::CaseInsensitiveOption)};
}

// The most telling reason first: a server's text holds an attempt for each of its addresses
// (and one without TLS after one with it, under "prefer"), and the attempt that got furthest
// says most: a link accepted and then dropped says more than an address refused beside it.
const std::vector<Sign>& signs() {
  // Compiled once, on first use, and shared by later calls. The order decides when several
  // patterns fit: a text with both "timeout expired" and "password authentication failed" gives
  // WrongPassword, so a new rule has to go where its weight belongs, not simply at the end.
  static const std::vector<Sign> all = {
      sign(ServerAnswer::Standby, "server is in hot standby mode"),
      sign(ServerAnswer::ReadOnly, "session is read-only"),
      sign(ServerAnswer::CaFileUnreadable, "root certificate file|locate root certificate"),
      sign(ServerAnswer::CertificateForAnotherName, "does not match host name"),
      sign(ServerAnswer::CertificateNotVouched,
           "certificate verify failed|self[- ]signed certificate|unable to get local issuer"),
      sign(ServerAnswer::NoEncryptionOffered, "server does not support SSL"),
      sign(ServerAnswer::WrongPassword, "password authentication failed"),
      sign(ServerAnswer::NoPassword, "no password supplied"),
      sign(ServerAnswer::UnknownUser, "no pg_hba\\.conf entry|role \"[^\"]*\" does not exist"),
      sign(ServerAnswer::LocalLoginOnly, "(Peer|Ident) authentication failed"),
      sign(ServerAnswer::NoDatabaseRight, "permission denied for database"),
      sign(ServerAnswer::StartingUp,
           "is starting up|not yet accepting connections|not accepting connections|is in recovery mode"),
      sign(ServerAnswer::ShuttingDown, "is shutting down"),
      sign(ServerAnswer::TooManyConnections, "too many (clients|connections)|connection slots are reserved"),
      sign(ServerAnswer::Cut,
           "server closed the connection unexpectedly|SSL SYSCALL error|SSL connection has been closed unexpectedly|"
           "Connection reset by peer|Broken pipe|could not send (SSL negotiation|startup) packet|"
           "could not receive data from server"),
      sign(ServerAnswer::NoAnswer, "timeout expired|timed out|No route to host|Network is unreachable"),
      sign(ServerAnswer::UnknownHost,
           "could not translate host name|Name or service not known|Temporary failure in name resolution"),
  };
  return all;
}

// Where libpq's text of one attempt starts: a connection to one address of a server (its host
// and port, or its socket), or a host name that did not resolve.
const QRegularExpression& attemptStart() {
  // Groups 1 and 2 hold host and port of a TCP attempt, 3 and 4 folder and port of a socket, 5 an
  // unresolved name. The socket "/tmp/.s.PGSQL.5432" gives "/tmp" and "5432". MultilineOption lets
  // ^ match at the start of each line, so later attempts in the text are found too.
  static const QRegularExpression start(
      QStringLiteral("^(?:connection to server (?:at \"([^\"]*)\"(?: \\([^)]*\\))?, port (\\d+)|on socket "
                     "\"(.*)/\\.s\\.PGSQL\\.(\\d+)\") failed: |could not translate host name \"([^\"]*)\")"),
      QRegularExpression::MultilineOption);
  return start;
}

bool sameHost(const QString& named, const QString& said) {
  // A name starting with a slash is a socket folder, where case counts and cleanPath makes "/tmp/"
  // equal "/tmp"; host names ignore case.
  if (named.startsWith(u'/')) return QDir::cleanPath(named) == QDir::cleanPath(said);
  return named.compare(said, Qt::CaseInsensitive) == 0;
}

// The attempts of a text that are about one server: those to its host and port, and a failure
// to resolve its host name.
QString textAbout(const ServerAddress& server, const QString& libpqText) {
  QStringList about;
  QRegularExpressionMatchIterator attempts = attemptStart().globalMatch(libpqText);
  QRegularExpressionMatch attempt = attempts.hasNext() ? attempts.next() : QRegularExpressionMatch();
  while (attempt.hasMatch()) {
    // The next match is fetched early because its start marks the end of this attempt, which may
    // run over several lines; the last attempt runs to the end of the text. Words before the first
    // attempt belong to no server and are left out.
    const QRegularExpressionMatch next = attempts.hasNext() ? attempts.next() : QRegularExpressionMatch();
    const qsizetype end = next.hasMatch() ? next.capturedStart() : libpqText.size();
    // One of the pattern's three forms has matched and the groups of the others are empty, so
    // joining them gives the one that is set.
    const QString host = attempt.captured(1) + attempt.captured(3) + attempt.captured(5);
    const QString port = attempt.captured(2) + attempt.captured(4);
    // An unresolved name comes without a port, so it counts for each server of that host, whatever
    // its port; otherwise ports are compared as text.
    if (sameHost(server.host, host) && (port.isEmpty() || port == server.port))
      about << libpqText.mid(attempt.capturedStart(), end - attempt.capturedStart()).trimmed();
    attempt = next;
  }
  return about.join(u'\n');
}

bool overSocket(const QString& libpqText) { return libpqText.contains(QLatin1String("connection to server on socket")); }

// libpq's user when none is named.
QString systemLoginName() {
  // The account of the effective user id, as in libpq; USER is the fallback when that id has no
  // entry.
  if (const passwd* account = getpwuid(geteuid())) return QString::fromLocal8Bit(account->pw_name);
  return qEnvironmentVariable("USER");
}

QString plainAnswer(ServerAnswer answer, const ServerAddress& server, const ServerSettings& settings) {
  // With no user name set, libpq logs in under the system account's name, so that name is shown.
  const QString user = u'"' + (settings.userName.isEmpty() ? systemLoginName() : settings.userName) + u'"';
  switch (answer) {
    case ServerAnswer::Primary:
      return QStringLiteral("reached: the primary, read-write");
    case ServerAnswer::Standby:
      return QStringLiteral("reached: a standby, read-only");
    case ServerAnswer::ReadOnly:
      return QStringLiteral("reached, read-only: it takes no saves");
    case ServerAnswer::CaFileUnreadable:
      return QStringLiteral("certificate not checked: the CA certificate file \"%1\" cannot be read")
          .arg(QDir::toNativeSeparators(settings.caFile));
    case ServerAnswer::CertificateForAnotherName:
      return QStringLiteral("certificate for another name: it is not made out for \"%1\"").arg(server.host);
    case ServerAnswer::CertificateNotVouched:
      return QStringLiteral("certificate not verified: the CA certificate file does not vouch for it, so it cannot "
                            "be trusted");
    case ServerAnswer::NoEncryptionOffered:
      return QStringLiteral("no encryption: it does not offer TLS, which these settings ask for");
    case ServerAnswer::WrongPassword:
      return QStringLiteral("wrong user or password: the password of user %1 was refused").arg(user);
    case ServerAnswer::NoPassword:
      return QStringLiteral("no password: it asks for the password of user %1").arg(user);
    case ServerAnswer::UnknownUser:
      return QStringLiteral("wrong user: it knows no user %1 that may connect from this computer").arg(user);
    case ServerAnswer::LocalLoginOnly:
      return QStringLiteral("wrong user: it takes user %1 only from a login of that name on its own computer").arg(user);
    case ServerAnswer::NoDatabaseRight:
      return QStringLiteral("user %1 may not open its databases").arg(user);
    case ServerAnswer::StartingUp:
      return QStringLiteral("starting up: it takes no connections yet");
    case ServerAnswer::ShuttingDown:
      return QStringLiteral("shutting down: it takes no new connections");
    case ServerAnswer::TooManyConnections:
      return QStringLiteral("busy: it takes no more connections");
    case ServerAnswer::Cut:
      return QStringLiteral("cut: the link was accepted, then dropped (a forwarder whose far end is gone, or the "
                            "encryption cut off)");
    case ServerAnswer::NoAnswer:
      return QStringLiteral("no answer within %1 seconds: switched off, out of reach, or held silently on the way")
          .arg(ConnectSeconds);
    case ServerAnswer::UnknownHost:
      return QStringLiteral("unknown host: the name is not known on this network");
    case ServerAnswer::Refused:
      return QStringLiteral("refused: nothing listens on that port (the server is stopped, or the port is wrong)");
    case ServerAnswer::NoServerAtSocket:
      return QStringLiteral("stopped: no server listens in that folder on that port");
    case ServerAnswer::Unexplained:
      break;
  }
  return QStringLiteral("failed: the error log holds the server's own words");
}

QString serverLine(const ServerOutcome& outcome, const ServerSettings& settings) {
  const QString answer = plainAnswer(outcome.answer, outcome.server, settings);
  if (settings.useSqlExpress) return QStringLiteral("This computer's own server: %1.").arg(answer);
  // One arg call fills all four places in a single pass, so a "%1" inside a host name or answer
  // stays as it is.
  return QStringLiteral("%1 %2, port %3: %4.")
      .arg(outcome.standby ? QStringLiteral("Standby") : QStringLiteral("Office server"), outcome.server.host,
           outcome.server.port, answer);
}

}  // namespace

ServerAnswer answerOf(const QString& libpqText) {
  // The first rule that fits wins. If one address of a host refused and another closed the
  // connection unexpectedly, the text holds both, and Cut is returned because a refusal is looked
  // at after the whole table.
  for (const Sign& sign : signs())
    if (sign.said.match(libpqText).hasMatch()) return sign.answer;
  // These two are kept out of the table because their meaning depends on the route: over a socket
  // no server listens in that folder, over TCP nothing listens on that port.
  if (libpqText.contains(QLatin1String("Connection refused")) || libpqText.contains(QLatin1String("No such file or directory")))
    return overSocket(libpqText) ? ServerAnswer::NoServerAtSocket : ServerAnswer::Refused;
  return ServerAnswer::Unexplained;
}

bool anyTakesSaves(const std::vector<ServerOutcome>& outcomes) {
  return std::any_of(outcomes.begin(), outcomes.end(),
                     [](const ServerOutcome& outcome) { return outcome.answer == ServerAnswer::Primary; });
}

QString plainOutcomes(const std::vector<ServerOutcome>& outcomes, const ServerSettings& settings) {
  QStringList lines;
  for (const ServerOutcome& outcome : outcomes) lines << serverLine(outcome, settings);
  lines << (anyTakesSaves(outcomes) ? QStringLiteral("These settings work..")
                                    : QStringLiteral("These settings reach no server that takes saves.."));
  return lines.join(u'\n');
}

QString plainConnectionFailure(const QString& libpqText, const ServerSettings& settings) {
  std::vector<ServerOutcome> outcomes;
  const std::vector<ServerAddress> servers = officeServerAddresses(settings);
  for (size_t i = 0; i < servers.size(); ++i) {
    // With several servers, one whose attempts are not found keeps an empty text; no pattern
    // matches that, so it is reported as Unexplained.
    QString about = textAbout(servers[i], libpqText);
    // A text that names no server of its own is the one server's.
    if (about.isEmpty() && servers.size() == 1) about = libpqText;
    // The first address is shown as the office server, those after it as standbys.
    outcomes.push_back({servers[i], i > 0, answerOf(about), about});
  }
  // Without any address the text is still sorted, under an empty ServerAddress, so the result has
  // a reason line above the verdict.
  if (servers.empty()) outcomes.push_back({ServerAddress{}, false, answerOf(libpqText), libpqText});
  return plainOutcomes(outcomes, settings);
}

}  // namespace basekit
