#pragma once
// The serial ports the link may probe, as device paths; port number n is the n-th path.
#include <QStringList>
#include <functional>

namespace handlink {

using PortCatalog = std::function<QStringList()>;

// ZAVCOL_SERIAL_PORTS (paths separated by ":") when set; otherwise the system's ports, ttyS*
// by number, then ttyACM*, then ttyUSB*, then the rest by name.
QStringList systemPorts();

}  // namespace handlink
