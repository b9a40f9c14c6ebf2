#pragma once
// A report's floor: the rows its screen reads, read by plain SQL on a bare connection with the
// program's session settings and let go, the median of three rounds, each the better of COPY
// (the server's plan for all rows, the client taking lines) and a cursor fetched in pieces (its
// plan for the first rows). Measured in the same run as the screen, so the ratio of the two is
// taken under one load of the host.
#include <QString>
#include <QStringList>

namespace screentiming {

// Seconds for `reads`, one statement after another on a fresh connection (as a freshly started
// program meets the server), its opening not counted; throws std::runtime_error when a read
// fails.
double floorSeconds(const QString& cnn, const QStringList& reads);

// The host's load: the average number of runnable processes over the last minute.
double hostLoad();

}  // namespace screentiming
