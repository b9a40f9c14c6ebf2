#include "pipeline.h"

#include <poll.h>
#include <algorithm>
#include "cancel_request.h"
#include "wait_turn.h"

namespace db {
namespace {
// How often an answer awaited lets the thread take its turn.
constexpr int TurnMilliseconds = 50;

// Reads the answers of `segments` segments: each statement's answer is followed by a null and
// each segment's end by a sync result. Two nulls in a row mean nothing more is coming (a
// statement that was never sent). `answers` takes them in order.
void readAnswers(PGconn* conn, int segments, std::vector<Result>* answers) {
  size_t next = 0;
  int syncs = 0;
  bool lastWasNull = false;
  while (syncs < segments) {
    awaitAnswerTakingTurns(conn);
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

void awaitAnswerTakingTurns(PGconn* conn) {
  if (!WaitTurn::isSet()) return;
  pollfd socket{PQsocket(conn), POLLIN, 0};
  bool cancelSent = false;
  while (PQisBusy(conn)) {
    takeWaitTurn();
    // A load its user stopped: the server drops the statement and answers with its error.
    if (!cancelSent && stopAsked()) cancelSent = CancelRequest(conn).send();
    poll(&socket, 1, TurnMilliseconds);
    if (!PQconsumeInput(conn)) return;  // the connection failed: the next result says so
  }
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
