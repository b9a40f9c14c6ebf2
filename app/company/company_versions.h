#pragma once
// The design versions this program builds, and the names of the register database.
#include <QString>

namespace company {

constexpr int MainVersion = 3;        // the register database
constexpr int CurrentVersion = 79;    // every company database
// From this company version on, user and company passwords are stored as one-way hashes.
constexpr int HashedPasswordsVersion = 76;
inline const QString RegisterDatabase = QStringLiteral("ZavCol");
inline const QString UpgradeSuffix = QStringLiteral("_Upt");
// "3.79", as the upgrade messages show the two versions together.
inline QString versionText() {
  return QString::number(MainVersion) + QLatin1Char('.') + QString::number(CurrentVersion);
}

}  // namespace company
