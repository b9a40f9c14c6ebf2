#pragma once
// Several statements sent to the server in one go and answered in one go (libpq's pipeline
// mode): one wait for the server instead of one per statement.
#include <libpq-fe.h>
#include <memory>
#include <vector>

namespace db {

struct ResultDeleter {
  void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

struct PipelineStatement {
  const char* sql;
  int parameterCount = 0;
  const Oid* types = nullptr;
  const char* const* values = nullptr;
  // Ends a segment: the server commits a segment's implicit transaction (unless the segment
  // began one of its own), and an error skips only the rest of its own segment.
  bool endsSegment = false;
};

// The answer of each statement in order: null for one the server skipped after an earlier
// error of its segment, or when the connection broke before its answer. The last statement
// must end a segment.
std::vector<Result> exchangePipeline(PGconn* conn, const std::vector<PipelineStatement>& statements);

// The two halves of an exchange. sendPipeline sends the statements and answers the number of
// segments sent (none when the connection failed); `queued`, when given, takes how many of the
// statements were handed to the connection before it failed (all: those may have reached the
// server even when sending failed). The connection stays in pipeline mode until readPipeline has
// read that many segments' answers, `statements` of them, and left it.
int sendPipeline(PGconn* conn, const std::vector<PipelineStatement>& statements, size_t* queued = nullptr);
std::vector<Result> readPipeline(PGconn* conn, int segments, size_t statements);

// PQexec's exchange (the simple protocol, several statements allowed), awaited as a flight's
// answers are: the first failure, else the last answer; a connection that failed answers with
// its error.
Result execAwaiting(PGconn* conn, const char* sql);

// While answers are awaited, the thread waits as a ServerWait (server_wait.h: its turns taken,
// the window held and served after a moment when it has no turn of its own) and the link is
// watched (link_watch.h). A stop asked of the turn cancels the statement on the server, or for a
// save drops the link; a link that stays silent after a stop, or that the watch finds dead, is
// dropped: the connection fails as lost.

}  // namespace db
