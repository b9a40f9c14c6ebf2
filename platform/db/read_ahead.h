#pragma once
// Reads a piece of work is about to make, sent before it makes them: with the next flight to
// their database outside a transaction, or behind the COMMIT of that database's next transaction
// in the commit's own flight (what a screen shows once its record is stored: the number it was
// stored under, the next number), or together in a flight of their own (send). While they live, a statement the layer makes outside a transaction,
// on a connection to that database, with the same text and parameters takes its answer from
// them, once, instead of asking the server again. A read left unanswered (its flight failed, or
// it was never sent) goes to the server when it is made, as any other. While they live, a
// database that could not be connected to for one of them is not tried again: a later connection
// to it meets the same failure at once, so one piece of work waits out the link's time-out once.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>
#include <QString>
#include "DbError.h"
#include "DbValue.h"

namespace db {

struct FlightAnswer;
struct FlightStatement;

class ReadsAhead {
public:
  ReadsAhead();  // this thread's innermost until it ends
  ~ReadsAhead();
  ReadsAhead(const ReadsAhead&) = delete;
  ReadsAhead& operator=(const ReadsAhead&) = delete;

  // A table-returning procedure's call, as a Command makes it.
  void call(const QString& connectionString, const QString& procedure, const Params& params);
  // A statement with its parameters bound by their kinds, as Command::executeStatement and a
  // pooled connection's execute make it.
  void statement(const QString& connectionString, const QString& sql, const Params& params);
  // Sends what is not sent yet, one flight per database (none for a database whose transaction
  // scope is open: its reads are the scope's).
  void send();

  // For the layer: the reads of this thread for the database not sent yet, taken to go with a
  // flight (those the flight itself asks are dropped: they are answered as it is); then their
  // answers, in the same order (fewer when the flight broke off). Reads naming the key a save
  // stores under (save_token.h) go only behind a COMMIT (`behindCommit`); once the key is known
  // they are kept as reads of it (noteStoredKey).
  static std::vector<FlightStatement> takeUnsent(const QString& databaseKey, const std::vector<FlightStatement>& asked,
                                                 bool behindCommit = false);
  static void noteStoredKey(const QString& databaseKey, std::int32_t key);
  static void keepAnswers(const QString& databaseKey, const std::vector<FlightStatement>& sent,
                          std::vector<FlightAnswer>& answers);
  // The answer kept for the statement, given once.
  static std::optional<FlightAnswer> take(const QString& databaseKey, const FlightStatement& statement);
  // The database was written since its reads were answered (an upgrade rewrote its rows): the
  // answers kept for it are dropped, so each of those reads goes to the server when it is made.
  static void forget(const QString& connectionString);
  // For the pool: a failed connection to a database reads are held for, and that failure again.
  static void noteConnectFailure(const QString& connectionString, const DbError& failure);
  static std::optional<DbError> connectFailure(const QString& connectionString);

private:
  struct Impl;
  static std::vector<Impl*>& openReads();  // this thread's, innermost last
  void add(const QString& connectionString, FlightStatement statement);
  std::unique_ptr<Impl> d;
};

}  // namespace db
