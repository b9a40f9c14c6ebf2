/*
 * Splits the text into statements and runs them in order on a private connection, turning any
 * exception into the Outcome's error text.
 */
#include "service_statement.h"

#include "Connection.h"
#include "sql_script.h"

namespace service {

Outcome runStatements(const QString& cnn, const QString& text) {
  Outcome outcome;
  try {
    db::Connection connection;
    connection.open(cnn);
    db::TransactionGuard guard(connection);
    for (const QString& statement : basekit::splitStatements(text)) connection.execute(statement);
    // A statement that throws skips this commit, and ok stays false.
    guard.commit();
    outcome.ok = true;
  } catch (const std::exception& e) {
    const auto* dbError = dynamic_cast<const db::DbError*>(&e);
    outcome.error = dbError ? dbError->message() : QString::fromUtf8(e.what());
  }
  return outcome;
}

}  // namespace service
