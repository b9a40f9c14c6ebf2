#include "pipeline.h"

#include <poll.h>
#include <sys/socket.h>
#include <algorithm>
#include <chrono>
#include <optional>
#include "link_watch.h"
#include "server_wait.h"
#include "wait_turn.h"

namespace db {
namespace {

using Clock = std::chrono::steady_clock;

// How often an answer awaited lets the thread take its turn.
constexpr int TurnMilliseconds = 50;
// A statement cancelled by a stop answers at once over a working link; one that does not within
// this long is on a link that carries nothing, which is then dropped.
constexpr auto StoppedAnswerWithin = std::chrono::seconds(3);

// The wait for a connection's answers: the thread's turns taken (the window served), the link
// watched, and a stop or a dead link ending it with the connection dropped, so that its failure
// says the connection was lost (a save's then settled by its token).
class AnswerWait {
public:
  explicit AnswerWait(PGconn* conn)
      : conn_(conn), wait_(connectedServerName(conn)), watch_(conn), stoppedBefore_(wait_.stopAsked()) {}

  // Until the next answer has arrived or the connection failed.
  void await() {
    pollfd socket{PQsocket(conn_), POLLIN, 0};
    while (PQisBusy(conn_)) {
      wait_.turn();
      if (!stoppedBefore_ && wait_.stopAsked() && !stoppedAt_) {
        stoppedAt_ = Clock::now();
        // A load its user stopped: the server drops the statement and answers with its error.
        if (!stopDropsLink()) cancelAside(conn_);
      }
      if (mustDrop()) {
        // The connection fails as one the server ended: what was sent stays sent.
        shutdown(PQsocket(conn_), SHUT_RDWR);
        PQconsumeInput(conn_);
        return;
      }
      if (poll(&socket, 1, TurnMilliseconds) > 0) watch_.heard();
      if (!PQconsumeInput(conn_)) return;  // the connection failed: the next result says so
    }
  }

private:
  bool mustDrop() {
    if (stoppedAt_ && (stopDropsLink() || Clock::now() - *stoppedAt_ >= StoppedAnswerWithin)) return true;
    return watch_.dead();
  }

  PGconn* conn_;
  ServerWait wait_;
  LinkWatch watch_;
  // A statement sent after its work was stopped (the ROLLBACK of a stopped load) runs as sent.
  bool stoppedBefore_;
  std::optional<Clock::time_point> stoppedAt_;
};

// Reads the answers of `segments` segments: each statement's answer is followed by a null and
// each segment's end by a sync result. Two nulls in a row mean nothing more is coming (a
// statement that was never sent). `answers` takes them in order.
void readAnswers(PGconn* conn, int segments, std::vector<Result>* answers) {
  AnswerWait wait(conn);
  size_t next = 0;
  int syncs = 0;
  bool lastWasNull = false;
  while (syncs < segments) {
    wait.await();
    PGresult* raw = PQgetResult(conn);
    if (!raw) {
      if (lastWasNull || PQstatus(conn) != CONNECTION_OK) break;
      lastWasNull = true;
      continue;
    }
    lastWasNull = false;
    Result result(raw);
    switch (PQresultStatus(raw)) {
      case PGRES_PIPELINE_SYNC: ++syncs; break;
      case PGRES_PIPELINE_ABORTED: ++next; break;
      default:
        if (next < answers->size()) (*answers)[next] = std::move(result);
        ++next;
    }
    if (PQstatus(conn) != CONNECTION_OK) break;
  }
  PQexitPipelineMode(conn);
}

}  // namespace

Result execAwaiting(PGconn* conn, const char* sql) {
  if (!PQsendQuery(conn, sql)) return Result(PQmakeEmptyPGresult(conn, PGRES_FATAL_ERROR));
  AnswerWait wait(conn);
  Result kept;
  for (;;) {
    wait.await();
    Result result(PQgetResult(conn));
    if (!result) break;
    // The first failure is the outcome, as PQexec's; otherwise the last answer.
    if (!kept || PQresultStatus(kept.get()) != PGRES_FATAL_ERROR) kept = std::move(result);
  }
  if (!kept) kept.reset(PQmakeEmptyPGresult(conn, PGRES_FATAL_ERROR));
  return kept;
}
int sendPipeline(PGconn* conn, const std::vector<PipelineStatement>& statements, size_t* queued) {
  if (queued) *queued = 0;
  if (!PQenterPipelineMode(conn)) return 0;
  int segments = 0;
  for (const PipelineStatement& statement : statements) {
    if (!PQsendQueryParams(conn, statement.sql, statement.parameterCount, statement.types,
                           statement.values, nullptr, nullptr, 0)) {
      break;
    }
    if (queued) ++*queued;
    if (statement.endsSegment) {
      if (!PQpipelineSync(conn)) break;
      ++segments;
    }
  }
  // In pipeline mode libpq sends only once its buffer fills: what is sent must go now.
  if (PQflush(conn) != 0) return 0;
  return segments;
}

std::vector<Result> readPipeline(PGconn* conn, int segments, size_t statements) {
  std::vector<Result> answers(statements);
  readAnswers(conn, segments, &answers);
  return answers;
}

std::vector<Result> exchangePipeline(PGconn* conn, const std::vector<PipelineStatement>& statements) {
  return readPipeline(conn, sendPipeline(conn, statements), statements.size());
}

}  // namespace db
