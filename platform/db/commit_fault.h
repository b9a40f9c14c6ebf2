#pragma once
// A fault point in the commit path, for tests of what a save reports when its connection
// breaks while COMMIT is on its way. Set it only while no other thread commits.
#include <functional>

namespace db {

class Connection;

// Runs right after COMMIT has been sent, before its answer is read; empty clears it.
void setAfterCommitSent(std::function<void(Connection&)> fault);
// Called by the commit path.
void runAfterCommitSent(Connection& connection);

// Waits (10 s at most) until the server's answer has arrived, unread: the server is done.
void waitForAnswer(Connection& connection);
// Breaks the connection under the client library, as a network fault would.
void dropSocket(Connection& connection);

}  // namespace db
