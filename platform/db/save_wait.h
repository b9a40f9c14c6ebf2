#pragma once
// What the window's thread does while it waits on the server (a save on another desk's row, a
// slow or silent link, a read or a connection taking long): the program installs a hold that
// shows the busy pointer and a line naming the server and how long the wait has lasted, keeps
// the user's keys for after the wait, drops clicks and keeps the window painting; Esc asks the
// wait to stop. The layer begins it at the wait's first turn, so a wait answered at once shows
// nothing, and serves the window's events at every turn after.
#include <functional>
#include <memory>
#include <optional>
#include <QString>
#include "wait_turn.h"

namespace db {

struct SaveWaitService {
  // Begins a hold of a wait on `server` (its name as the user knows it, empty when it is this
  // computer's); Esc calls `onEscape`. The hold lasts while the pointer lives; a thread with no
  // window to hold gets one that holds nothing.
  std::function<std::shared_ptr<void>(const QString& server, std::function<void()> onEscape)> hold;
  std::function<void()> serve;  // serves what is waiting now, the hold's filter on
};

// Installed once by the program; none installed (a test, a tool) waits as a plain exchange does.
void installSaveWaitService(SaveWaitService service);

// The server a connection string names, as a wait line says it: its host or hosts; empty for a
// socket folder of this computer.
QString serverNameOf(const QString& connectionString);

// A wait of this thread held as the program installed: the hold begins at the first turn and
// the window is served at every turn. When the thread already has a turn (a screen's load),
// that turn stays and this sets none. At its end, what came in during the last wait is served
// once more under the hold, so the keys among it are kept in order and clicks dropped.
class WindowWait {
public:
  WindowWait(const QString& server, WaitTurn::OnStop onStop);
  ~WindowWait();
  WindowWait(const WindowWait&) = delete;
  WindowWait& operator=(const WindowWait&) = delete;

private:
  void turn();
  QString server_;
  std::optional<WaitTurn> turn_;
  std::shared_ptr<void> hold_;  // may hold no pointer: its end is all that matters
  bool holding_ = false;
};

// Set around a save by the layer. Esc drops the save's link: a COMMIT not sent is not stored,
// one sent is settled by the save's token (commit_outcome.h).
class SaveWait : public WindowWait {
public:
  explicit SaveWait(const QString& connectionString);
};

}  // namespace db
