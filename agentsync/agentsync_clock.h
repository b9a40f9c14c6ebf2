#pragma once
// The clock the day file's name and the archive name are read from; tests set their own.
#include <functional>
#include <QDateTime>

namespace agentsync {

QDateTime clockNow();
// Null puts the computer's clock back.
void setClockForTesting(std::function<QDateTime()> clock);

}  // namespace agentsync
