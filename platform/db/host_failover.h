#pragma once
// Which servers of a connection string naming several (a primary and its standby) a connection
// tries. libpq goes on to the next host by itself only when a host refuses, times out or is not
// of the kind target_session_attrs asks for; a host whose connection is lost while it is being
// set up (a forwarder that accepts and closes, TLS cut) ends the whole attempt. The layer then
// tries the hosts that are left itself, with the same target_session_attrs. And a desk whose
// saves went to another host than the first (a promoted standby) names that host first after,
// so that a first host that no longer answers is not waited for by every new connection.
#include <QString>

namespace db {

// The string to try after an attempt that failed on `host`:`port` (as libpq's PQhost and PQport
// name the host it failed on): the hosts after it (for prefer-standby every other one, as libpq
// would try them again in any mode); empty when none is left or the string names one host.
QString afterFailedHost(const QString& connectionString, const QString& host, const QString& port);

// The string with the host that last took a read-write session of the same hosts first.
QString withPrimaryNowFirst(const QString& connectionString);
// Notes the host a connection of the string reached: for a read-write string, the host that
// takes saves now.
void notePrimaryNow(const QString& connectionString, const QString& host, const QString& port);

}  // namespace db
