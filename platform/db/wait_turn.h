#pragma once
// What a long load lets happen while it runs on the screen's own thread: a screen that sets a
// turn keeps its window painting. The database layer takes turns while a statement waits on
// the server and as it stores a result's rows; loaders take them as they build and lay rows.
// With no turn set, taking one costs a test and does nothing.
#include <functional>

namespace db {

class WaitTurn {
public:
  // `turn` is this thread's turn until the scope ends (the one before it comes back then).
  explicit WaitTurn(std::function<void()> turn);
  ~WaitTurn();
  WaitTurn(const WaitTurn&) = delete;
  WaitTurn& operator=(const WaitTurn&) = delete;

  static bool isSet();

private:
  friend void takeWaitTurn();
  std::function<void()> turn_;
  WaitTurn* previous_;
};

// Runs this thread's turn, if one is set. A turn taken inside a turn does nothing.
void takeWaitTurn();

}  // namespace db
