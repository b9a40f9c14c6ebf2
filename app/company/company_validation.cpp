// The checks that make sure both databases of a company exist and carry the design this
// program expects: a missing one is created, an older one rebuilt, a newer one refused before
// anything is written. A failed build stamps nothing: the database keeps its old version.
#include <QLabel>
#include "build_failure.h"
#include "clsCurDataBase.h"
#include "clsDbServer.h"
#include "clsGenCompany.h"
#include "clsMainDataBase.h"
#include "company_connection.h"
#include "company_versions.h"
#include "password_hash.h"
#include "read_ahead.h"
#include "finer_amounts_report.h"
#include "paisa_settlement.h"
#include "shared_keys_report.h"
#include "shell/globals.h"

bool clsGenCompany::refuseNewerDesign(int companyVersion) {
  const int registerVersion = MainVersion();
  if (registerVersion <= company::MainVersion && companyVersion <= company::CurrentVersion) return false;
  // Even when forced: rebuilding it to this program's design could drop what the newer one added.
  const QString refusal = company::newerDesignText(registerVersion, companyVersion);
  showWait(refusal);
  reportFailure(refusal, QStringLiteral("Load"));
  return true;
}

bool clsGenCompany::ValidateMainDb() {
  const auto progress = [this](const QString& text) { showProgress(text, -1); };
  try {
    clsMainDataBase builder;
    if (!clsDbServer::shared().DatabaseExists(company::RegisterDatabase, 0)) {
      if (builder.Create(company::RegisterDatabase, false, progress)) return true;
      sqlError_ = builder.SQLError();
      errorShown_ = !sqlError_.isEmpty();
      return false;
    }
    if (refuseNewerDesign(company::CurrentVersion)) return false;
    if (MainVersion() == company::MainVersion) return true;
    showWait(QStringLiteral("Bringing the company list up to version ") + company::versionText() +
             QStringLiteral(".. Please wait.."));
    if (!builder.Create(company::RegisterDatabase, true, progress)) {
      sqlError_ = builder.SQLError();
      errorShown_ = true;
      return false;
    }
    db::ReadsAhead::forget(MainCnnStr());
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
  if (version_ == company::CurrentVersion && !gForceUpgrade) return true;
  gForceUpgrade = false;
  showWait(QStringLiteral("Bringing ") + name_ + QStringLiteral(" up to version ") + company::versionText() +
           QStringLiteral(".. Please wait.."));
  std::vector<db::SharedKey> sharedKeys;
  QStringList finerAmounts;
  // Asked before anything changes: the loans' parts of a paisa are settled only when the user says so.
  const int finerLoans = company::loansWithPartsOfAPaisa(company::connectionString(File()));
  const bool settle = finerLoans > 0 && company::offerPaisaSettlement(finerLoans);
  if (!buildCurDb(true, version_, &sharedKeys, &finerAmounts, settle)) return false;
  // The build hashed the stored passwords; the row saved below must not put the old form back.
  if (version_ < company::HashedPasswordsVersion) password_ = basekit::storedFromOldEncoding(password_);
  version_ = company::CurrentVersion;
  if (!Save()) {
    reportFailure(sqlError_, QStringLiteral("ValidateCurDb"));
    return false;
  }
  // Told once the upgrade is stamped: the user may act on it at once.
  company::tellSharedKeys(Cnnstr(), File(), sharedKeys);
  company::tellFinerAmounts(File(), finerAmounts);
  return true;
}

bool clsGenCompany::buildCurDb(bool redesign, int version, std::vector<db::SharedKey>* sharedKeys,
                               QStringList* finerAmounts, bool settlePaisa) {
  clsCurDataBase builder;
  builder.setSettlePartsOfAPaisa(settlePaisa);
  const auto progress = [this](const clsCurDataBase::Progress& p) { showProgress(p.step, p.percent); };
  if (builder.Create(File(), redesign, version, progress)) {
    // What the opening read ahead of the database was read before the build rewrote it.
    db::ReadsAhead::forget(Cnnstr());
    if (sharedKeys) *sharedKeys = builder.SharedKeys();
    if (finerAmounts) *finerAmounts = builder.FinerAmounts();
    return true;
  }
  reportFailure(builder.ErrorText(), QStringLiteral("ValidateCurDb"));
  return false;
}
