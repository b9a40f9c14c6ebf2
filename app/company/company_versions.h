#pragma once
// The design versions this program builds, and the names of the register database.
#include <QString>

namespace company {

constexpr int MainVersion = 4;        // the register database
constexpr int CurrentVersion = 89;    // every company database
// From this company version on, user and company passwords are stored as one-way hashes.
constexpr int HashedPasswordsVersion = 76;
// Below this version stored match keys are made again: by the rule of every script (since 74),
// and from the program for names holding characters newer than the server's Unicode tables.
constexpr int ProgramKeysVersion = 81;
inline const QString RegisterDatabase = QStringLiteral("ZavCol");
inline const QString UpgradeSuffix = QStringLiteral("_Upt");
// "3.79", as the upgrade messages show the two versions together.
inline QString versionText(int mainVersion = MainVersion, int companyVersion = CurrentVersion) {
  return QString::number(mainVersion) + QLatin1Char('.') + QString::number(companyVersion);
}
// The refusal of a register or company whose design a newer program laid: this program could
// drop what that design added, so it writes nothing.
inline QString newerDesignText(int mainVersion, int companyVersion) {
  return QStringLiteral("This Company was brought to version %1 by a newer ZavCol: install that version on this desk..")
      .arg(versionText(mainVersion, companyVersion));
}

}  // namespace company
