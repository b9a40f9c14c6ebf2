#pragma once
// A screen's load that may take long. For the first two seconds nothing changes; then a busy
// progress bar shows at the foot of the screen and, until the load ends, the window keeps
// painting and serving every event but the user's input, which waits for the load's end (so
// no key or click starts a second load inside the first). The load runs on the screen's own
// thread; it and the database layer take turns (db::takeWaitTurn) as they wait and work.
#include <QElapsedTimer>
#include <QPointer>

#include "wait_turn.h"

class QWidget;

namespace vorn {

class ProgBar;

class LoadProgress {
public:
  static constexpr int ShowAfterMilliseconds = 2000;

  explicit LoadProgress(QWidget& screen);
  ~LoadProgress();
  LoadProgress(const LoadProgress&) = delete;
  LoadProgress& operator=(const LoadProgress&) = delete;

private:
  void turn();

  QPointer<QWidget> screen_;
  QPointer<ProgBar> bar_;
  QElapsedTimer started_;
  QElapsedTimer sinceEvents_;
  db::WaitTurn waitTurn_;
};

}  // namespace vorn
