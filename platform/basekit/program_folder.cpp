/*
 * Resolves the data folder afresh at each call, treating an empty environment variable like an
 * unset one.
 */
#include "program_folder.h"
#include <QDir>
#include <QStandardPaths>

namespace basekit {

QString programFolder() {
  const QString home = qEnvironmentVariable("ZAVCOL_HOME");
  const QString folder =
      home.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : home;
  return QDir::cleanPath(folder);
}

}  // namespace basekit
