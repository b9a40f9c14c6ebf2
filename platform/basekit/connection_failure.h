#pragma once
// What a connection to the database servers came to, in plain words for the person at the desk,
// each server named with its own answer. libpq's own text (in English) is what is read; it
// belongs in the error log, never on the screen.
#include <QString>
#include <vector>
#include "server_settings.h"

namespace basekit {

// What one server answered a connection: reached (a primary taking saves, a standby, or a server
// whose sessions are read-only), or why it was not.
enum class ServerAnswer {
  Primary,
  Standby,
  ReadOnly,
  CaFileUnreadable,
  CertificateForAnotherName,
  CertificateNotVouched,
  NoEncryptionOffered,
  WrongPassword,
  NoPassword,
  UnknownUser,
  LocalLoginOnly,
  NoDatabaseRight,
  StartingUp,
  ShuttingDown,
  TooManyConnections,
  Cut,
  NoAnswer,
  UnknownHost,
  Refused,
  NoServerAtSocket,
  Unexplained,
};

// The answer libpq's text of one server's failed connection gives (the text of each of the
// server's addresses together): the most telling reason of them.
ServerAnswer answerOf(const QString& libpqText);

// One server the settings name and what it answered.
struct ServerOutcome {
  ServerAddress server;
  bool standby = false;  // named as the standby
  ServerAnswer answer = ServerAnswer::Unexplained;
  QString libpqText;     // the client library's own words of a failure, for the error log
};

// Whether a server of them takes saves.
bool anyTakesSaves(const std::vector<ServerOutcome>& outcomes);
// A line for each server, "Office server books.lan, port 5432: reached: the primary,
// read-write.", then whether the settings work.
QString plainOutcomes(const std::vector<ServerOutcome>& outcomes, const ServerSettings& settings);
// A failed connection of the settings (one libpq text holding each server's own, as a connection
// naming several servers gives it) in plain words, each server named with its reason.
QString plainConnectionFailure(const QString& libpqText, const ServerSettings& settings);

}  // namespace basekit
