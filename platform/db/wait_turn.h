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
#include "DbError.h"

namespace db {

class WaitTurn {
public:
  // `turn` is this thread's turn until the scope ends (the one before it comes back then).
  explicit WaitTurn(std::function<void()> turn);
  ~WaitTurn();
  WaitTurn(const WaitTurn&) = delete;
  WaitTurn& operator=(const WaitTurn&) = delete;

  static bool isSet();
  // From a turn or a handler the turn runs: the work under this turn is to stop.
  void askStop() { stopAsked_ = true; }
  bool stopAsked() const { return stopAsked_; }
  // A call under this turn failed.
  bool callFailed() const { return callFailed_; }

private:
  friend void takeWaitTurn();
  friend bool stopAsked();
  friend void noteCallFailed();
  std::function<void()> turn_;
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
// The failure of a read stopped by its user: SQLSTATE 57014, as the server's own cancel.
DbError stoppedError();

}  // namespace db
