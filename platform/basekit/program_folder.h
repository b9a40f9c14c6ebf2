#pragma once
#include <QString>

namespace basekit {

// The program's data folder: $ZAVCOL_HOME when set (tests), else the application data
// location. Error log, exports, backups and the local server live there. No trailing slash.
QString programFolder();

}  // namespace basekit
