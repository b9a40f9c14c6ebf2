#pragma once
// What a save does while it waits on the server (a row another desk is saving, a slow commit):
// the program installs a hold that shows the busy pointer, drops the user's keys and clicks and
// keeps the window painting. The layer begins it at the save's first turn, so a save answered
// at once shows nothing, and serves the window's events at every turn after.
#include <functional>
#include <memory>
#include <optional>
#include "wait_turn.h"

namespace db {

struct SaveWaitService {
  std::function<std::shared_ptr<void>()> hold;  // begins a hold; it lasts while the pointer lives
  std::function<void()> serve;                  // serves what is waiting now, the hold's filter on
};

// Installed once by the program; none installed (a test, a tool) waits as a plain exchange does.
void installSaveWaitService(SaveWaitService service);

// Set around a save by the layer. When the thread already has a turn (a screen's load), that
// turn stays; otherwise the installed hold begins at the first turn. At its end, what came in
// during the last wait is served once more under the hold, so it is dropped, not replayed.
class SaveWait {
public:
  SaveWait();
  ~SaveWait();
  SaveWait(const SaveWait&) = delete;
  SaveWait& operator=(const SaveWait&) = delete;

private:
  void turn();
  std::optional<WaitTurn> turn_;
  std::shared_ptr<void> hold_;  // may hold no pointer: its end is all that matters
  bool holding_ = false;
};

}  // namespace db
