#pragma once
// While the program waits on work the user started (a report's load, a save or read waiting on
// the server), the user's clicks are dropped: a click made during the wait must never act, after
// it, on whatever screen lies under the pointer when the wait ends. Keys are kept, in order, and
// given back when the last hold ends, one at a time from the event loop, to whatever has the
// focus then, as if typed then (key_replay.h); keys typed before all are given back go after
// them. The busy pointer shows meanwhile. Esc is the wait's, never kept: a hold may hand it to a
// handler (a wait the user may stop); the handler should only note the wish, the work looks at
// it at its next turn.
//
// A box opened during a hold (a question, a failure) takes its own input as usual, and so does
// a widget the hold lets through (the Cancel button beside a load's progress). Holds nest;
// input flows again when the last one ends. A window's close button is not input here (Qt
// sends the program's own close() the same way): a screen that must not close while it waits
// refuses in its closeEvent.
#include <cstddef>
#include <functional>

class QWidget;

namespace vorn {

class InputHold {
public:
  explicit InputHold(std::function<void()> onEscape = {});
  ~InputHold();
  InputHold(const InputHold&) = delete;
  InputHold& operator=(const InputHold&) = delete;

  // Keys and clicks sent to this widget or inside it act while this hold is the innermost.
  void letThrough(QWidget* widget);

  // Serves what is waiting now (painting, timers, sockets); while a hold lasts, the user's keys
  // among it are kept and the rest of the input dropped. It serves inside a wait (db::InsideTurn): a statement begun by
  // what it serves is refused, and the program's posted work waits for the wait to end
  // (runOutsideWaits).
  static void serveEvents();
  static bool isHeld();

private:
  std::size_t depth_;  // this hold's place among the nested ones
};

}  // namespace vorn
