// The checks that make sure both databases of a company exist and carry the design this
// program expects: a missing one is created, an older one rebuilt, a newer company database
// refused. A failed build stamps nothing: the database keeps its old version.
#include <QLabel>
#include "build_failure.h"
#include "clsCurDataBase.h"
#include "clsDbServer.h"
#include "clsGenCompany.h"
#include "clsMainDataBase.h"
#include "company_versions.h"
#include "password_hash.h"
#include "shell/globals.h"

bool clsGenCompany::ValidateMainDb() {
  const auto progress = [this](const QString& text) { showProgress(text); };
  try {
    clsMainDataBase builder;
    if (!clsDbServer::shared().DatabaseExists(company::RegisterDatabase, 0)) {
      if (builder.Create(company::RegisterDatabase, false, progress)) return true;
      sqlError_ = builder.SQLError();
      errorShown_ = !sqlError_.isEmpty();
      return false;
    }
    if (MainVersion() == company::MainVersion) return true;
    showWait(QStringLiteral("Upgrade to new version ") + company::versionText() + QStringLiteral("  Please wait.."));
    if (!builder.Create(company::RegisterDatabase, true, progress)) {
      sqlError_ = builder.SQLError();
      errorShown_ = true;
      return false;
    }
    UpdateMainVersion();
    mainVersion_ = company::MainVersion;
    return true;
  } catch (const std::exception& error) {
    sqlError_ = company::failureText(error);
    return false;
  }
}

bool clsGenCompany::ValidateCurDb() {
  bool exists = false;
  try {
    exists = clsDbServer::shared().DatabaseExists(File(), 0);
  } catch (const std::exception& error) {
    reportFailure(company::failureText(error), QStringLiteral("ValidateCurDb"));
    return false;
  }
  if (!exists) return buildCurDb(false, company::CurrentVersion);
  // A newer design is refused even when forced: rebuilding it to this program's design
  // could drop what the newer one added.
  if (version_ > company::CurrentVersion) {
    showWait(QStringLiteral("Install New Version"));
    sqlError_ = QStringLiteral("Install New Version");
    return false;
  }
  if (version_ == company::CurrentVersion && !gForceUpgrade) return true;
  gForceUpgrade = false;
  showWait(QStringLiteral("Upgrade to new version  ") + company::versionText() + QStringLiteral("  Please Wait.."));
  if (!buildCurDb(true, version_)) return false;
  // The build hashed the stored passwords; the row saved below must not put the old form back.
  if (version_ < company::HashedPasswordsVersion) password_ = basekit::storedFromOldEncoding(password_);
  version_ = company::CurrentVersion;
  if (Save()) return true;
  reportFailure(sqlError_, QStringLiteral("ValidateCurDb"));
  return false;
}

bool clsGenCompany::buildCurDb(bool redesign, int version) {
  clsCurDataBase builder;
  if (builder.Create(File(), redesign, version, [this](const QString& text) { showProgress(text); })) return true;
  reportFailure(builder.ErrorText(), QStringLiteral("ValidateCurDb"));
  return false;
}
