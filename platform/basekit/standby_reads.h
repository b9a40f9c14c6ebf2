#pragma once
// Report reads that a standby may answer: counted as the program hands out their connection
// string, so a report's load can tell whether it read through one, and then say how old the
// standby's copy is when it lags behind its primary.
#include <cstdint>
#include <QString>

namespace basekit {

// Notes that a report read goes through `cnn` (a string that prefers a standby).
void noteStandbyRead(const QString& cnn);
// How many such reads were noted so far, and the string of the last.
std::uint64_t standbyReadCount();
QString lastStandbyReadString();

// "as of hh:mm:ss" (with the date when it is not today) when the server answering `cnn` is a
// standby that has received work it has not applied yet and last applied a commit longer ago
// than the allowance; empty when it is current, is a primary, or cannot be asked.
QString standbyLagNote(const QString& cnn);
// Seconds a standby may be behind before a report says so; a few by default.
void setStandbyLagAllowanceSeconds(int seconds);

}  // namespace basekit
