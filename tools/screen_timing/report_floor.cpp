#include "report_floor.h"

#include <algorithm>
#include <vector>

#include <QFile>

#include "bare_connection.h"
#include "gath_run.h"

namespace screentiming {
namespace {

constexpr int Reads = 3;
constexpr int RowsPerFetch = 5000;

double oneRead(const QString& cnn, const QStringList& reads, bool copied) {
  devtools::BareConnection connection(cnn);
  const qint64 started = nowNs();
  for (const QString& read : reads)
    copied ? connection.copiedRows(read.toUtf8()) : connection.fetchedRows(read.toUtf8(), RowsPerFetch);
  return double(nowNs() - started) / 1e9;
}

}  // namespace

double floorSeconds(const QString& cnn, const QStringList& reads) {
  // Each round the better of two plain reads: COPY (the server's plan for all rows, the client
  // taking lines) and a cursor fetched in pieces (its plan for the first rows, as the program's
  // pieces are planned).
  std::vector<double> seconds;
  for (int i = 0; i < Reads; ++i) seconds.push_back(std::min(oneRead(cnn, reads, true), oneRead(cnn, reads, false)));
  std::sort(seconds.begin(), seconds.end());
  return seconds[seconds.size() / 2];
}

double hostLoad() {
  QFile file(QStringLiteral("/proc/loadavg"));
  if (!file.open(QIODevice::ReadOnly)) return -1;
  return file.readAll().split(' ').value(0).toDouble();
}

}  // namespace screentiming
