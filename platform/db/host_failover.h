#pragma once
// How a connection string naming several servers (a primary and its standby) is connected. libpq
// walks such a list itself only as long as each host refuses, times out or is not of the kind
// target_session_attrs asks for: a host whose connection is lost while it is being set up (a
// forwarder that accepts and closes, a TLS cut) ends the whole attempt, and a host that timed out
// is waited for again in prefer-standby's second round. So the layer hands libpq one host at a
// time, in the string's order, each with the string's target_session_attrs (prefer-standby: every
// host as `standby`, then as `any`), and goes on after any failure. A host that timed out is not
// waited for twice in one connection, and for a minute after it is tried only when no other host
// took the connection; the host that took a primary's session last is tried first for saves and
// last for a standby.
#include <functional>
#include <QString>
#include <QStringList>

struct pg_conn;

namespace db {

// Connects with each attempt's string (libpq's PQconnectdbParams with the caller's defaults);
// a failed connection comes back as it is, for its host and message.
using ConnectAttempt = std::function<pg_conn*(const QString& attemptString)>;

// The first connection an attempt made, or null with each failed attempt's message in `failures`.
// `timeoutSeconds` is the connect timeout each attempt has, unless the string sets its own.
pg_conn* connectFirstAcceptable(const QString& connectionString, int timeoutSeconds, const ConnectAttempt& connect,
                                QStringList& failures);

}  // namespace db
