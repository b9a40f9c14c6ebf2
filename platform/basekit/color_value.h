#pragma once
// The system's colour values: 0x00BBGGRR for a plain colour, 0x800000nn for system colour nn
// (taken from the application palette).
#include <QColor>

namespace basekit {

QColor colorFromValue(quint32 value);

}  // namespace basekit
