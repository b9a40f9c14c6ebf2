/*
 * Sends statements straight through libpq and answers how many rows came back, not the rows
 * themselves. Results end in rowsOf, which checks the status and frees them, except where a method
 * must first read from one and then clears it itself. Methods that use cursors open a transaction
 * around them, because the server closes such cursors when it ends. The calls block, one statement
 * after another on the one connection.
 */
#include "bare_connection.h"
#include <libpq-fe.h>
#include <stdexcept>
#include <vector>
#include "Connection.h"

namespace devtools {

BareConnection::BareConnection(const QString& cnn) {
  const QByteArray text = cnn.toUtf8();
  // The arrays run in parallel up to the null. The last argument, 1, lets dbname hold a whole
  // connection string; as options stands before it, options given in that string would win.
  const char* keywords[] = {"options", "dbname", nullptr};
  const char* values[] = {db::SessionOptions, text.constData(), nullptr};
  conn_ = PQconnectdbParams(keywords, values, 1);
  if (PQstatus(conn_) != CONNECTION_OK) {
    // The message belongs to the connection, so it is copied before PQfinish. The connection is
    // closed here because a constructor that throws never reaches the destructor.
    const QString error = QString::fromUtf8(PQerrorMessage(conn_));
    PQfinish(conn_);
    throw std::runtime_error(error.toStdString());
  }
}

BareConnection::~BareConnection() { PQfinish(conn_); }

int BareConnection::rows(const QByteArray& sql) { return rowsOf(PQexec(conn_, sql.constData()), sql); }

// The call answers one row per cursor, with the cursor's name in the first column.
int BareConnection::cursorRows(const QByteArray& call) {
  rows("BEGIN");
  PGresult* cursors = PQexec(conn_, call.constData());
  if (PQresultStatus(cursors) != PGRES_TUPLES_OK) return rowsOf(cursors, call);  // throws
  int count = 0;
  for (int i = 0; i < PQntuples(cursors); ++i)
    count += rows(QByteArray("FETCH ALL FROM \"") + PQgetvalue(cursors, i, 0) + '"');
  // The names are read out of this result during the loop, so it can be cleared only now.
  PQclear(cursors);
  rows("COMMIT");
  return count;
}

int BareConnection::preparedRows(const QByteArray& sql, const db::Params& params) {
  auto found = prepared_.find(sql);
  if (found == prepared_.end()) {
    // Named by count, floor_1, then floor_2; entries are not removed, so names do not repeat. The
    // map gets its entry only after the server has accepted the statement.
    const QByteArray name = "floor_" + QByteArray::number(static_cast<qulonglong>(prepared_.size() + 1));
    rowsOf(PQprepare(conn_, name.constData(), sql.constData(), 0, nullptr), sql);
    found = prepared_.emplace(sql, name).first;
  }
  std::vector<QByteArray> texts;
  std::vector<const char*> values;
  texts.reserve(params.size());
  for (const db::Value& value : params) {
    // texts owns the bytes that values points to, so it must live until the statement has run. A
    // null value is sent as a null pointer, which libpq takes as SQL NULL.
    texts.push_back(value.wireText());
    values.push_back(value.isNull() ? nullptr : texts.back().constData());
  }
  return rowsOf(PQexecPrepared(conn_, found->second.constData(), static_cast<int>(values.size()), values.data(),
                               nullptr, nullptr, 0),
                sql);
}

qint64 BareConnection::copiedRows(const QByteArray& sql) {
  PGresult* started = PQexec(conn_, "COPY (" + sql + ") TO STDOUT");
  if (PQresultStatus(started) != PGRES_COPY_OUT) return rowsOf(started, sql);  // throws
  PQclear(started);
  qint64 lines = 0;
  char* line = nullptr;
  // Zero or above is a wait-until-ready length; -1 at the end and -2 on an error both stop the
  // loop, and the PQgetResult after it tells them apart.
  for (int got = PQgetCopyData(conn_, &line, 0); got > 0; got = PQgetCopyData(conn_, &line, 0)) {
    ++lines;
    PQfreemem(line);
  }
  rowsOf(PQgetResult(conn_), sql);  // the end of the copy; throws when it failed
  return lines;
}

qint64 BareConnection::fetchedRows(const QByteArray& sql, int piece) {
  rows("BEGIN");
  rows("DECLARE floor_read NO SCROLL CURSOR FOR " + sql);
  const QByteArray fetch = "FETCH " + QByteArray::number(piece) + " FROM floor_read";
  qint64 count = 0;
  // Stops at an empty fetch: 2500 rows at 1000 a piece take four, the last bringing none. piece
  // must be positive.
  for (int got = rows(fetch); got > 0; got = rows(fetch)) count += got;
  rows("COMMIT");
  return count;
}

// Takes over the result and frees it on both paths, copying the error text out first. A statement
// that returns no rows, such as BEGIN, counts as 0.
int BareConnection::rowsOf(PGresult* result, const QByteArray& sql) {
  const ExecStatusType status = PQresultStatus(result);
  if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
    const QString error = QString::fromUtf8(PQresultErrorMessage(result));
    PQclear(result);
    throw std::runtime_error((QString::fromUtf8(sql) + QStringLiteral(": ") + error).toStdString());
  }
  const int count = PQntuples(result);
  PQclear(result);
  return count;
}

}  // namespace devtools
