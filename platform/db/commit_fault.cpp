#include "commit_fault.h"

#include <libpq-fe.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include "Connection.h"

namespace db {

namespace {

std::function<void(Connection&)>& afterCommitSent() {
  static std::function<void(Connection&)> fault;
  return fault;
}

}  // namespace

void setAfterCommitSent(std::function<void(Connection&)> fault) {
  afterCommitSent() = std::move(fault);
}

void runAfterCommitSent(Connection& connection) {
  if (afterCommitSent()) afterCommitSent()(connection);
}

void waitForAnswer(Connection& connection) {
  pollfd socket{PQsocket(connection.handle()), POLLIN, 0};
  poll(&socket, 1, 10000);
}

// The connection's descriptor is made a socket whose peer has gone: whatever the server sent
// is lost, the server sees the connection close, and the next read finds the end of the stream.
void dropSocket(Connection& connection) {
  int pair[2];
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0) return;
  close(pair[1]);
  dup2(pair[0], PQsocket(connection.handle()));
  close(pair[0]);
}

}  // namespace db
