// The reason a server's failed connection gives, read from libpq's words: the reasons the
// server settings screen's tests cannot bring about at will (a server starting up, one out of
// connections, a login the server takes only locally), and how a text of several attempts and
// several servers is read, each server by its own attempts.
#include <gtest/gtest.h>
#include "connection_failure.h"

namespace {

using basekit::ServerAnswer;

TEST(ConnectionFailure, EachServerMessageGivesItsReason) {
  const struct {
    const char* text;
    ServerAnswer answer;
  } cases[] = {
      {"connection to server at \"books\" (10.0.0.5), port 5432 failed: FATAL:  the database system is starting up",
       ServerAnswer::StartingUp},
      {"connection to server at \"books\" (10.0.0.5), port 5432 failed: FATAL:  the database system is not yet "
       "accepting connections\nDETAIL:  Consistent recovery state has not been yet reached.",
       ServerAnswer::StartingUp},
      {"connection to server at \"books\" (10.0.0.5), port 5432 failed: FATAL:  the database system is not accepting "
       "connections\nDETAIL:  Hot standby mode is disabled.",
       ServerAnswer::StartingUp},
      {"connection to server at \"books\" (10.0.0.5), port 5432 failed: FATAL:  the database system is in recovery mode",
       ServerAnswer::StartingUp},
      {"connection to server at \"books\" (10.0.0.5), port 5432 failed: FATAL:  sorry, too many clients already",
       ServerAnswer::TooManyConnections},
      {"connection to server at \"books\" (10.0.0.5), port 5432 failed: fe_sendauth: no password supplied",
       ServerAnswer::NoPassword},
      {"connection to server on socket \"/run/postgresql/.s.PGSQL.5432\" failed: FATAL:  Peer authentication failed "
       "for user \"zavcol\"",
       ServerAnswer::LocalLoginOnly},
      {"connection to server at \"books\" (10.0.0.5), port 5432 failed: FATAL:  role \"clerk\" does not exist",
       ServerAnswer::UnknownUser},
      {"connection to server at \"books\" (10.0.0.5), port 5432 failed: server is in hot standby mode",
       ServerAnswer::Standby},
      // Refused on one address of the host, cut on the other: something listens, and cut the link.
      {"connection to server at \"localhost\" (::1), port 5432 failed: Connection refused\n"
       "\tIs the server running on that host and accepting TCP/IP connections?\n"
       "connection to server at \"localhost\" (127.0.0.1), port 5432 failed: server closed the connection unexpectedly\n"
       "\tThis probably means the server terminated abnormally\n\tbefore or while processing the request.",
       ServerAnswer::Cut},
      {"connection to server at \"localhost\" (::1), port 5432 failed: Connection refused\n"
       "connection to server at \"localhost\" (127.0.0.1), port 5432 failed: timeout expired",
       ServerAnswer::NoAnswer},
      {"some words no server says", ServerAnswer::Unexplained},
  };
  for (const auto& c : cases) EXPECT_EQ(basekit::answerOf(QString::fromUtf8(c.text)), c.answer) << c.text;
}

TEST(ConnectionFailure, AFailureOfTwoServersNamesEachWithTheReasonOfItsOwnAttempts) {
  basekit::ServerSettings settings;
  settings.serverName = QStringLiteral("books.lan:5433");
  settings.standbyName = QStringLiteral("spare.lan");
  settings.userName = QStringLiteral("zavcol");
  // The standby, a standby, tried first; the office server cut; a name of neither refused.
  const QString text = QStringLiteral(
      "connection to server at \"spare.lan\" (10.0.0.6), port 5432 failed: session is read-only\n"
      "connection to server at \"books.lan\" (10.0.0.5), port 5433 failed: server closed the connection unexpectedly\n"
      "connection to server at \"other.lan\" (10.0.0.7), port 5433 failed: Connection refused");
  EXPECT_EQ(basekit::plainConnectionFailure(text, settings),
            QStringLiteral("Office server books.lan, port 5433: cut: the link was accepted, then dropped (a "
                           "forwarder whose far end is gone, or the encryption cut off).\n"
                           "Standby spare.lan, port 5432: reached, read-only: it takes no saves.\n"
                           "These settings reach no server that takes saves.."));
}

}  // namespace
