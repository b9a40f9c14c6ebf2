/*
 * Takes a time stamp at each tick of a 1 ms timer and keeps the widest gap between neighbouring
 * stamps, so a blocked loop shows as one long gap.
 */
#include "still_watch.h"
#include <QCoreApplication>

namespace devtools {

StillWatch::StillWatch() {
  ticks_.setTimerType(Qt::PreciseTimer);
  ticks_.setInterval(1);
  QObject::connect(&ticks_, &QTimer::timeout, [this] { stamp(); });
  clock_.start();
  ticks_.start();
}

double StillWatch::finish() {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  // Stamped directly, so the gap still open at the end counts even if no tick was delivered.
  stamp();
  ticks_.stop();
  return longest_;
}

void StillWatch::stamp() {
  const double now = static_cast<double>(clock_.nsecsElapsed()) / 1e6;
  if (now - last_ > longest_) {
    longest_ = now - last_;
    longestFrom_ = last_;
  }
  last_ = now;
}

}  // namespace devtools
