#pragma once
// Where the device folder is: ZAVCOL_FIELDPAD, else the one mounted drive holding STATUS.DAT.
#include <QString>
#include <QStringList>

namespace fieldpad {

inline constexpr char StatusFileName[] = "STATUS.DAT";

// The folders searched when ZAVCOL_FIELDPAD is not set.
QStringList systemMountRoots();
// The device folder, or "" when there is none or more than one candidate.
QString findDeviceFolder(const QStringList& mountRoots);

}  // namespace fieldpad
