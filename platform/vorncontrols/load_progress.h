#pragma once
// A screen's load that may take long, run on the screen's own thread; it and the database layer
// take turns (db::takeWaitTurn) as they wait and work.
//
// From its start the busy pointer shows; the user's clicks are dropped and keys kept (InputHold):
// no click acts on the screen after the load, and the keys typed meanwhile reach the screen's
// boxes after it, in order, as typed (the year typed while a report opens, then Enter). Keys
// typed in the load's first moment wait in the event queue; a load over within that moment
// meets them there afterwards, a longer one keeps them when it first serves events.
//
// After its first moment the window paints and serves timers at each turn; after half a second
// a busy bar shows with a Cancel button beside it, at the foot of the grid given (else of the
// screen), lifted over any of the screen's buttons it would cover. Esc or Cancel stops
// the load: the database layer cancels the statement in flight and fails the read
// (db::stoppedError); the screen's own failure path runs without a message (anyStopped), and the
// grid given shows what it holds, marked as incomplete, with no count or total (of its own or
// of the load before: a load starts with its grid's footer empty). Closing the screen's window
// meanwhile (its close button, or the program's own close) stops the load and closes the window
// once the load has unwound.
//
// A load whose read failed (any call of the database layer under it, the user's stop aside)
// shows no figure that would read as data: the grid's footer is emptied and marked as
// incomplete, and every label of the screen marked as holding a figure of the load (a count, a
// total, a balance) is emptied or shows the screen's own words for it. The failure itself is
// said by the screen, once.
//
// A load that read through a standby (basekit::noteStandbyRead) that lags behind its primary
// marks the grid "as of" the standby's last applied commit.
#include <cstdint>
#include <memory>
#include <QElapsedTimer>
#include <QPointer>
#include <QRect>
#include <QString>

#include "input_hold.h"
#include "wait_turn.h"

class QLabel;
class QWidget;

namespace vorn {

class GridBase;

class LoadProgress {
public:
  static constexpr int EventsAfterMilliseconds = 100;
  static constexpr int ShowAfterMilliseconds = 500;

  explicit LoadProgress(QWidget& screen, GridBase* grid = nullptr);
  ~LoadProgress();
  LoadProgress(const LoadProgress&) = delete;
  LoadProgress& operator=(const LoadProgress&) = delete;

  // The user stopped the load (Esc, Cancel, or the window closed).
  bool stopped() const { return waitTurn_.stopAsked(); }
  // A load of the program is ending after its user stopped it.
  static bool anyStopped();
  // The grid's mark after a stopped load.
  static QString stoppedNotice();
  // Whether a failure reported now is to be shown: always outside a load, the first time
  // within one (a load says its failure once, whatever else fails after it).
  static bool firstFailureToSay();
  // The grid's mark after a load whose read failed.
  static QString failedNotice();
  // Marks a label of the screen as showing a figure of its loads; after a failed read it shows
  // `unreadText` (nothing by default).
  static void holdsFigure(QLabel& label, const QString& unreadText = {});

private:
  class CloseWatch;
  void turn();
  void stop();
  void showStrip();
  // Where the strip of this height lies: the foot of the grid (or the screen), clear of the
  // screen's buttons.
  QRect stripPlace(int height) const;
  void emptyFooter();
  // The grid marked with the notice, its footer and every label holding a figure emptied (after
  // a failed read such a label shows its words for it).
  void showWithoutFigures(const QString& notice, bool readFailed);

  QPointer<QWidget> screen_;
  QPointer<GridBase> grid_;
  QElapsedTimer started_;
  QElapsedTimer sinceEvents_;
  db::WaitTurn waitTurn_;
  InputHold hold_;
  QPointer<QWidget> strip_;
  std::unique_ptr<CloseWatch> closeWatch_;
  bool closeWanted_ = false;
  bool failureSaid_ = false;
  std::uint64_t standbyReadsAtStart_ = 0;
  LoadProgress* outer_ = nullptr;
};

}  // namespace vorn
