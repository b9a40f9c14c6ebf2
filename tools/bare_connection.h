#pragma once
// A bare libpq connection for the benchmarks' and screen_timing's floors, with the session
// settings of the program's connections: statements run with no client layer between them and
// the server. Failures throw std::runtime_error with the server's text.
#include <map>
#include <QByteArray>
#include <QString>
#include "DbValue.h"

struct pg_conn;
struct pg_result;

namespace devtools {

class BareConnection {
public:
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
  // The lines of one statement's rows sent by the server as text (COPY ... TO STDOUT) and let
  // go as they come: the server's work and the wire, and almost nothing of the client's.
  qint64 copiedRows(const QByteArray& sql);
  // The rows of one statement fetched `piece` at a time through a cursor, as the program's reads
  // in pieces are (the server plans it for its first rows): the client holds one piece.
  qint64 fetchedRows(const QByteArray& sql, int piece);

private:
  int rowsOf(pg_result* result, const QByteArray& sql);

  pg_conn* conn_;
  std::map<QByteArray, QByteArray> prepared_;  // statement text -> its name on the server
};

}  // namespace devtools
