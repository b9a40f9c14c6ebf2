/*
 * Lists serial device paths, taken in their given order from the environment variable when it is
 * not empty, and otherwise from Qt and sorted with portOrder.
 */
#include "port_catalog.h"
#include <QRegularExpression>
#include <QSerialPortInfo>
#include <algorithm>
#include <tuple>

namespace handlink {
namespace {

// Where a device name sorts: its family, its number within the family, then its name.
std::tuple<int, int, QString> portOrder(const QString& path) {
  static const QRegularExpression numbered(R"(/(ttyS|ttyACM|ttyUSB)(\d+)$)");
  const auto match = numbered.match(path);
  // Rank 3 puts other names last, and the shared number 0 leaves the path to decide between them.
  if (!match.hasMatch()) return {3, 0, path};
  const QString family = match.captured(1);
  const int rank = family == "ttyS" ? 0 : family == "ttyACM" ? 1 : 2;
  // The number is compared as an integer, so ttyS2 comes before ttyS10, which text order would
  // reverse.
  return {rank, match.captured(2).toInt(), path};
}

}  // namespace

QStringList systemPorts() {
  const QByteArray listed = qgetenv("ZAVCOL_SERIAL_PORTS");
  if (!listed.isEmpty()) return QString::fromLocal8Bit(listed).split(u':', Qt::SkipEmptyParts);
  QStringList paths;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
    paths.append(info.systemLocation());
  std::sort(paths.begin(), paths.end(),
            [](const QString& a, const QString& b) { return portOrder(a) < portOrder(b); });
  return paths;
}

}  // namespace handlink
