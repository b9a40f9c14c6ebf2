#pragma once
// The design versions this program builds, and the names of the register database.
#include <QString>

namespace company {

constexpr int MainVersion = 2;        // the register database
constexpr int CurrentVersion = 75;    // every company database
inline const QString RegisterDatabase = QStringLiteral("ZavCol");
inline const QString UpgradeSuffix = QStringLiteral("_Upt");
// "2.75", as the upgrade messages show the two versions together.
inline QString versionText() {
  return QString::number(MainVersion) + QLatin1Char('.') + QString::number(CurrentVersion);
}

}  // namespace company
