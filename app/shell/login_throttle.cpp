#include "login_throttle.h"
#include <algorithm>

namespace {
constexpr int FreeFailures = 5;
constexpr int LongestWaitSeconds = 30;
}  // namespace

LoginThrottle& LoginThrottle::shared() {
  static LoginThrottle throttle;
  return throttle;
}

QDateTime LoginThrottle::now() const { return clock_ ? clock_() : QDateTime::currentDateTime(); }

int LoginThrottle::secondsToWait(const QString& name) const {
  const auto found = tries_.find(name);
  if (found == tries_.end() || !found->second.nextTry.isValid()) return 0;
  const qint64 milliseconds = now().msecsTo(found->second.nextTry);
  return milliseconds <= 0 ? 0 : int((milliseconds + 999) / 1000);
}

int LoginThrottle::recordFailure(const QString& name) {
  Tries& tries = tries_[name];
  ++tries.failures;
  if (tries.failures < FreeFailures) return 0;
  const int doublings = std::min(tries.failures - FreeFailures, 5);  // 2^5 passes the longest wait
  const int seconds = std::min(1 << doublings, LongestWaitSeconds);
  tries.nextTry = now().addSecs(seconds);
  return seconds;
}
