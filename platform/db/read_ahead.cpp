/*
 * Queues reads per object and matches the answers of flights to them by a key built from text,
 * typing and parameters. A read is marked sent when send or takeUnsent picks it, gets its answer
 * from send or keepAnswers, and gives it away through take. The flight's side calls takeUnsent
 * first, then noteStoredKey once a save's key is known, then keepAnswers. The list of live objects
 * is thread_local, so it needs no lock, but other threads do not see its reads.
 */
#include "read_ahead.h"

#include <algorithm>
#include <map>
#include "Command.h"
#include "Connection.h"
#include "ConnectionPool.h"
#include "ConnectionString.h"
#include "TransactionScope.h"
#include "save_token.h"

namespace db {

namespace {

// What makes two statements the same read: the text, how parameters are typed and their values.
QString readKey(const FlightStatement& statement) {
  // Each parameter adds a separator, its type OID and its text or N, so OID 23 with text 7 adds
  // 237 after the separator. Without the separator, parameter lists split differently could give
  // the same key.
  QString key = statement.sql + (statement.typed ? QLatin1Char('T') : QLatin1Char('U'));
  for (const Value& param : statement.params) {
    key += QLatin1Char('\x1f') + QString::number(param.typeOid()) +
           (param.isNull() ? QStringLiteral("N") : QString::fromUtf8(param.wireText()));
  }
  return key;
}

struct Read {
  QString connectionString;
  QString databaseKey;
  FlightStatement statement;
  // Set when a flight takes the read, before there is an answer, and not undone if that flight
  // fails, so no read is sent ahead twice.
  bool sent = false;
  std::optional<FlightAnswer> answer;
};

}  // namespace

struct ReadsAhead::Impl {
  std::vector<Read> reads;
  std::map<QString, DbError> connectFailures;  // by database key

  bool holdsReadsFor(const QString& databaseKey) const {
    return std::any_of(reads.begin(), reads.end(), [&](const Read& read) { return read.databaseKey == databaseKey; });
  }
};

// The pointers are borrowed: the constructor adds one and the destructor removes it, so an object
// must end on the thread that made it.
std::vector<ReadsAhead::Impl*>& ReadsAhead::openReads() {
  thread_local std::vector<Impl*> open;
  return open;
}

ReadsAhead::ReadsAhead() : d(std::make_unique<Impl>()) { openReads().push_back(d.get()); }

ReadsAhead::~ReadsAhead() { std::erase(openReads(), d.get()); }

void ReadsAhead::call(const QString& connectionString, const QString& procedure, const Params& params) {
  add(connectionString, {procedureCallText(procedure, params.size()), params, false});
}

void ReadsAhead::statement(const QString& connectionString, const QString& sql, const Params& params) {
  add(connectionString, {sql, params, true});
}

void ReadsAhead::add(const QString& connectionString, FlightStatement statement) {
  Read& read = d->reads.emplace_back();
  read.connectionString = connectionString;
  read.databaseKey = ConnectionString::parse(connectionString).databaseKey();
  read.statement = std::move(statement);
}

void ReadsAhead::send() {
  std::map<QString, std::vector<Read*>> byConnection;
  for (Read& read : d->reads)
    if (!read.sent && !namesStoredKey(read.statement) && !TransactionScope::find(read.connectionString))
      byConnection[read.connectionString].push_back(&read);
  for (auto& [connectionString, reads] : byConnection) {
    std::vector<FlightStatement> statements;
    for (Read* read : reads) {
      read->sent = true;
      statements.push_back(read->statement);
    }
    try {
      Lease lease = ConnectionPool::instance().acquire(connectionString);
      std::vector<FlightAnswer> answers = lease->executeFlight(statements);
      for (size_t i = 0; i < answers.size() && i < reads.size(); ++i) reads[i]->answer = std::move(answers[i]);
    } catch (const DbError&) {
      // Unanswered: each read meets the failure itself when it is made.
    }
  }
}

std::vector<FlightStatement> ReadsAhead::takeUnsent(const QString& databaseKey, const std::vector<FlightStatement>& asked,
                                                    bool behindCommit) {
  std::vector<FlightStatement> unsent;
  if (openReads().empty()) return unsent;
  // Each statement the flight asks itself stands for one read sent ahead like it.
  QStringList askedKeys;
  for (const FlightStatement& statement : asked) askedKeys << readKey(statement);
  for (Impl* open : openReads()) {
    for (Read& read : open->reads) {
      if (read.sent || read.databaseKey != databaseKey || (!behindCommit && namesStoredKey(read.statement))) continue;
      read.sent = true;
      // Each match uses up one asked key: with a read asked once and held twice, the first held
      // one is marked sent but left out, and the second is returned.
      if (!askedKeys.removeOne(readKey(read.statement))) unsent.push_back(read.statement);
    }
  }
  return unsent;
}

// Rewriting the statement changes its readKey, so keepAnswers and take then find the read by the
// key's real value. An unsent one is left to go behind a later COMMIT.
void ReadsAhead::noteStoredKey(const QString& databaseKey, std::int32_t key) {
  for (Impl* open : openReads())
    for (Read& read : open->reads)
      if (read.sent && read.databaseKey == databaseKey && namesStoredKey(read.statement))
        read.statement = withStoredKey(read.statement, key);
}

void ReadsAhead::keepAnswers(const QString& databaseKey, const std::vector<FlightStatement>& sent,
                             std::vector<FlightAnswer>& answers) {
  for (size_t i = 0; i < sent.size() && i < answers.size(); ++i) {
    const QString key = readKey(sent[i]);
    // The answer goes to the first read still without one, so two equal reads take the answers of
    // two equal statements in turn.
    for (Impl* open : openReads()) {
      const auto found = std::find_if(open->reads.begin(), open->reads.end(), [&](const Read& read) {
        return read.sent && !read.answer && read.databaseKey == databaseKey && readKey(read.statement) == key;
      });
      if (found == open->reads.end()) continue;
      found->answer = std::move(answers[i]);
      break;
    }
  }
}

std::optional<FlightAnswer> ReadsAhead::take(const QString& databaseKey, const FlightStatement& statement) {
  const std::vector<Impl*>& open = openReads();
  if (open.empty()) return std::nullopt;
  const QString key = readKey(statement);
  // Innermost first, so that nested work uses its own reads before those of the work around it.
  for (auto it = open.rbegin(); it != open.rend(); ++it) {
    for (Read& read : (*it)->reads) {
      if (!read.answer || read.databaseKey != databaseKey || readKey(read.statement) != key) continue;
      std::optional<FlightAnswer> answer = std::move(read.answer);
      // Moving from an optional leaves it engaged, so without the reset the read would still count
      // as answered.
      read.answer.reset();
      read.databaseKey.clear();  // given once
      return answer;
    }
  }
  return std::nullopt;
}

// Reads without an answer are left as they are: an unsent one can still go with a later flight.
void ReadsAhead::forget(const QString& connectionString) {
  const QString databaseKey = ConnectionString::parse(connectionString).databaseKey();
  for (Impl* open : openReads())
    for (Read& read : open->reads)
      if (read.databaseKey == databaseKey && read.answer) {
        read.answer.reset();
        read.databaseKey.clear();
      }
}

void ReadsAhead::noteConnectFailure(const QString& connectionString, const DbError& failure) {
  const QString databaseKey = ConnectionString::parse(connectionString).databaseKey();
  // Kept in each object holding a read for this database, answered or not, until that object ends.
  // A read already given out has lost its key and does not count.
  for (Impl* open : openReads())
    if (open->holdsReadsFor(databaseKey)) open->connectFailures.insert_or_assign(databaseKey, failure);
}

std::optional<DbError> ReadsAhead::connectFailure(const QString& connectionString) {
  if (openReads().empty()) return std::nullopt;
  const QString databaseKey = ConnectionString::parse(connectionString).databaseKey();
  for (Impl* open : openReads()) {
    const auto found = open->connectFailures.find(databaseKey);
    if (found != open->connectFailures.end()) return found->second;
  }
  return std::nullopt;
}

}  // namespace db
