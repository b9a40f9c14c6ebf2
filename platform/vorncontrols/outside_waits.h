#pragma once
// Nothing runs inside a wait. While a save or a load waits on the server the window is served
// (InputHold::serveEvents), so a posted call, a timer or a screen's activation could run then;
// work that may reach the database would run inside the waiting statement's exchange or
// transaction (the database layer refuses it: db::insideTurn). Such work goes through here and
// runs once the wait is over, in its order, instead.
#include <functional>

class QObject;

namespace vorn {

// Runs `work` now, or when called while a wait serves the window, from the event loop once no
// wait is serving it. Dropped with `context`.
void runOutsideWaits(QObject* context, std::function<void()> work);
// Posts `work` to the event loop (as a queued call), to run outside any wait.
void postOutsideWaits(QObject* context, std::function<void()> work);

}  // namespace vorn
