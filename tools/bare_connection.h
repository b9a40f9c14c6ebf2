#pragma once
// A bare libpq connection for the benchmarks' floors, with the session settings of the
// program's connections: statements run with no client layer between them and the server.
#include <map>
#include <QByteArray>
#include <QString>
#include "DbValue.h"

struct pg_conn;
struct pg_result;

namespace devtools {

class BareConnection {
public:
  // Throws BookError when the server cannot be reached.
  explicit BareConnection(const QString& cnn);
  ~BareConnection();
  BareConnection(const BareConnection&) = delete;
  BareConnection& operator=(const BareConnection&) = delete;

  // The rows of one statement.
  int rows(const QByteArray& sql);
  // The rows of every cursor a procedure opens, fetched in its transaction.
  int cursorRows(const QByteArray& call);
  // The rows of a statement prepared once on this connection and run with `params` bound, so the
  // server keeps its plan from call to call as it does for a PL/pgSQL procedure's statements.
  int preparedRows(const QByteArray& sql, const db::Params& params);

private:
  int rowsOf(pg_result* result, const QByteArray& sql);

  pg_conn* conn_;
  std::map<QByteArray, QByteArray> prepared_;  // statement text -> its name on the server
};

}  // namespace devtools
