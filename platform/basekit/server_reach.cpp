/*
 * Asks each server named in an office's settings, on a connection of its own and all at once,
 * whether it is a primary, a standby or read-only. reachEachServer() starts one thread per address
 * running reach(), then gathers the outcomes in address order. A failed connection or query is
 * recorded in that server's outcome, so it does not hide what the others answered.
 */
#include "server_reach.h"
#include <future>
#include "Connection.h"

namespace basekit {
namespace {

// What a server answered on a connection of its own: a primary or a standby, read-write or not.
ServerOutcome reach(const QString& connectionString, const QString& password, ServerOutcome outcome) {
  try {
    db::Connection connection;
    connection.open(connectionString, ConnectSeconds, password);
    const db::Recordset state = connection.execute(
        QStringLiteral("SELECT pg_is_in_recovery()::text, current_setting('transaction_read_only')"));
    // Recovery is tested first because a standby also reports its transactions as read-only; the
    // other order would call it ReadOnly.
    if (state.cell(0, 0).toString() == QLatin1String("true"))
      outcome.answer = ServerAnswer::Standby;
    else
      outcome.answer = state.cell(0, 1).toString() == QLatin1String("on") ? ServerAnswer::ReadOnly : ServerAnswer::Primary;
  } catch (const db::DbError& error) {
    outcome.libpqText = error.detail().isEmpty() ? error.message() : error.detail();
    outcome.answer = answerOf(outcome.libpqText);
  } catch (const std::exception& error) {
    outcome.libpqText = QString::fromUtf8(error.what());
    outcome.answer = ServerAnswer::Unexplained;
  }
  return outcome;
}

}  // namespace

std::vector<ServerOutcome> reachEachServer(const ServerSettings& settings, const QString& password) {
  std::vector<std::future<ServerOutcome>> answers;
  const std::vector<ServerAddress> servers = officeServerAddresses(settings);
  for (size_t i = 0; i < servers.size(); ++i) {
    ServerSettings alone = settings;
    alone.serverName = servers[i].host + u':' + servers[i].port;
    // With one host left, connectionStringFor() adds no read-write demand, so a standby can be
    // reached and describe itself.
    alone.standbyName.clear();
    ServerOutcome named;
    named.server = servers[i];
    named.standby = i > 0;
    answers.push_back(
        std::async(std::launch::async, reach, connectionStringFor(QStringLiteral("postgres"), alone), password, named));
  }
  std::vector<ServerOutcome> outcomes;
  // All threads are already running, so these waits overlap and the total is about that of the
  // slowest server.
  for (auto& answer : answers) outcomes.push_back(answer.get());
  return outcomes;
}

}  // namespace basekit
