#pragma once
// What a long load lets happen while it runs on the screen's own thread: a screen that sets a
// turn keeps its window painting. The database layer takes turns while a statement waits on
// the server and as it stores a result's rows; loaders take them as they build and lay rows.
// With no turn set, taking one costs a test and does nothing.
//
// The owner of a turn may ask the work to stop (the user cancelled the load). The database
// layer then cancels the statement in flight on the server (libpq's cancel request), refuses
// the next call and fails the read with stoppedError(); the work unwinds as from any failure,
// its transaction rolled back, so the connection goes back to its pool fit.
//
// A call that fails under a turn is noted on it, so the owner knows its load read less than
// it asked for, whatever the loader made of the failure.
#include <functional>
#include <optional>
#include "DbError.h"

namespace db {

class WaitTurn {
public:
  // What a stop asks of a statement the server has not answered yet: a read's is cancelled on
  // the server (its answer, the cancel's error, comes at once); a save's link is dropped, and
  // the save settled by its token (commit_outcome.h). Either way a link that stays silent a
  // moment after the stop is dropped.
  enum class OnStop { CancelStatement, DropLink };
  // `turn` is this thread's turn until the scope ends (the one before it comes back then).
  explicit WaitTurn(std::function<void()> turn, OnStop onStop = OnStop::CancelStatement);
  ~WaitTurn();
  WaitTurn(const WaitTurn&) = delete;
  WaitTurn& operator=(const WaitTurn&) = delete;

  static bool isSet();
  // From a turn or a handler the turn runs: the work under this turn is to stop.
  void askStop() { stopAsked_ = true; }
  bool stopAsked() const { return stopAsked_; }
  bool stopDropsLink() const { return onStop_ == OnStop::DropLink; }
  // A call under this turn failed.
  bool callFailed() const { return callFailed_; }

private:
  friend void takeWaitTurn();
  friend bool stopAsked();
  friend void noteCallFailed();
  friend class UnstoppedTurn;
  std::function<void()> turn_;
  OnStop onStop_;
  WaitTurn* previous_;
  bool stopAsked_ = false;
  bool callFailed_ = false;
};

// Runs this thread's turn, if one is set. A turn taken inside a turn does nothing.
void takeWaitTurn();
// Whether the work under this thread's turn was asked to stop.
bool stopAsked();
// Throws stoppedError() when it was.
void throwIfStopAsked();
// Whether a stop asked of this thread's turn drops the link rather than cancel the statement.
bool stopDropsLink();
// Notes on this thread's turn, if one is set, that a call under it failed.
void noteCallFailed();
// Whether this thread is inside its turn: a wait serving the window. A call begun there (a
// timer's, an event's) would run inside the waiting one's transaction or on its pool; the layer
// refuses it (a Command fails with reenteredError(), a TransactionScope throws it) before it
// reaches a connection. A connection opened on its own is no part of the wait. The program
// defers its own work past the wait instead (vorn::runOutsideWaits).
bool insideTurn();
void throwIfInsideTurn();
DbError reenteredError();
// This thread counts as inside its turn while this lives: what serves the window during a wait
// (vorn::InputHold::serveEvents) sets it, within a turn or after one.
class InsideTurn {
public:
  InsideTurn();
  ~InsideTurn();
  InsideTurn(const InsideTurn&) = delete;
  InsideTurn& operator=(const InsideTurn&) = delete;

private:
  bool previous_;
};
// Inside a turn, the same turn that no stop reaches while this lives: a save whose link was lost
// is settled however its wait ended (a stop asked meanwhile is the outer turn's, not this one's).
// Sets nothing on a thread with no turn.
class UnstoppedTurn {
public:
  UnstoppedTurn();
  UnstoppedTurn(const UnstoppedTurn&) = delete;
  UnstoppedTurn& operator=(const UnstoppedTurn&) = delete;

private:
  std::optional<WaitTurn> turn_;
};
// The failure of a read stopped by its user: SQLSTATE 57014, as the server's own cancel.
DbError stoppedError();

}  // namespace db
