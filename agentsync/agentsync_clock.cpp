/*
 * Answers with the computer's local time unless a test function is set, which then supplies the
 * time instead.
 */
#include "agentsync_clock.h"

namespace agentsync {
namespace {

std::function<QDateTime()>& testClock() {
  static std::function<QDateTime()> clock;
  return clock;
}

}  // namespace

QDateTime clockNow() { return testClock() ? testClock()() : QDateTime::currentDateTime(); }

void setClockForTesting(std::function<QDateTime()> clock) { testClock() = std::move(clock); }

}  // namespace agentsync
