#include "clsCurDataBase.h"

#include "DbError.h"
#include "TransactionScope.h"
#include "basekit_error.h"
#include "build_failure.h"
#include "clsAccTableCreate.h"
#include "clsColTableCreate.h"
#include "clsDbServer.h"
#include "clsUtility.h"
#include "schema/clsGenTableCreate.h"
#include "company_connection.h"
#include "company_versions.h"
#include "shell/globals.h"
#include "shell/helpers.h"
#include "invalid_col_vouchers.h"

bool clsCurDataBase::Create(const QString& databaseName, bool redesign, int version,
                            const ProgressSink& progress) {
  progress_ = progress;
  errorText_.clear();
  sharedKeys_.clear();
  mainBranch_ = 1;
  clsDbServer& server = clsDbServer::shared();
  if (!redesign) {
    label(QStringLiteral("Creating Database.."));
    QString message;
    if (!server.CreateDatabase(databaseName, gDataPath, message)) {
      errorText_ = message;
      return false;
    }
  }
  try {
    build(databaseName, redesign, version);
  } catch (const std::exception& error) {
    errorText_ = company::failureText(error);
    if (!redesign) server.DropDatabase(databaseName);
    return false;
  }
  gCnnStr = company::connectionString(databaseName);
  DeleteInvalidColVoucher(gCnnStr);
  reportSharedKeys();
  return true;
}

void clsCurDataBase::reportSharedKeys() {
  if (sharedKeys_.isEmpty()) return;
  for (const QString& line : sharedKeys_) LogError(line, QStringLiteral("clsCurDataBase"), QStringLiteral("Create"), false);
  clsUtility::ShowMessage(QStringLiteral("These Records share a Key. They are kept, and no new Record may take "
                                         "their Key (listed in ErrList.Txt)..\n") +
                              sharedKeys_.join(QLatin1Char('\n')),
                          7);
}

void clsCurDataBase::label(const QString& text) {
  if (progress_) progress_(text);
}

void clsCurDataBase::build(const QString& databaseName, bool redesign, int version) {
  clsDbServer& server = clsDbServer::shared();
  const QString cnn = company::connectionString(databaseName);
  const QString copy = databaseName + company::UpgradeSuffix;
  const QString target = redesign ? copy : databaseName;
  const QString targetCnn = company::connectionString(target);

  db::TransactionScope scope(cnn);
  // Every step must leave the scope sound; the first failure ends the build.
  const auto step = [&](const QString& text, const auto& work) {
    if (!text.isEmpty()) label(text);
    const bool ok = work();
    if (scope.failed()) throw *scope.firstError();
    if (!ok) throw db::DbError(QStringLiteral("A step of the build failed: ") + text);
  };

  if (redesign) {
    if (server.DatabaseExists(copy, 0)) server.DropDatabase(copy);
    label(QStringLiteral("Creating Database.."));
    QString message;
    if (!server.CreateDatabase(copy, gDataPath, message)) throw basekit::Error(message);
  }

  {
    // On a redesign the target string carries the upgrade copy's search path, so the new
    // tables land in the copy.
    clsGenTableCreate general;
    step(QStringLiteral("Creating General Table.."), [&] { return general.CreateTBL(targetCnn); });
    clsAccTableCreate accounts;
    step(QStringLiteral("Creating Accounts Table.."), [&] { return accounts.CreateTables(targetCnn); });
    clsColTableCreate loans;
    step(QStringLiteral("Creating Collection Table.."), [&] { return loans.CreateTBL(targetCnn); });
  }

  if (redesign) {
    label(QStringLiteral("Starting Redesign.."));
    server.CopyDatabase(databaseName, copy, progress_);
    label(QStringLiteral("Try to Drop.."));
    if (server.DatabaseExists(copy, 0))
      label(server.DropDatabase(copy) ? QStringLiteral("Drop successfully..") : QStringLiteral("Can't Drop.."));
  }
  label(QStringLiteral("Finished CurDb Table.."));
  if (redesign) server.SwapUpgradeCopy(databaseName);

  clsGenTableCreate general;
  step(QStringLiteral("Creating General View.."), [&] { return general.CreateVI(cnn); });
  step(QStringLiteral("Creating General Udf.."), [&] { return general.CreateUDF(cnn); });
  step(QStringLiteral("Creating General Stp.."), [&] { return general.CreateSTP(cnn); });
  step(QString(), [&] { UpgradeGeneral(cnn, version); return true; });
  step(QStringLiteral("Creating Index and Keys.."), [&] { return general.CreateIDX(cnn); });
  sharedKeys_ << general.SharedKeys();
  if (!redesign) step(QStringLiteral("Creating Default.."), [&] { return general.AddDefaultData(cnn); });

  clsAccTableCreate accounts;
  step(QStringLiteral("Creating Accounts View.."), [&] { return accounts.CreateViews(cnn); });
  step(QStringLiteral("Creating Accounts Udf.."), [&] { return accounts.CreateFunctions(cnn); });
  step(QStringLiteral("Creating Accounts Stp.."), [&] { return accounts.CreateProcedures(cnn); });
  step(QString(), [&] { UpgradeAccounts(cnn, version); return true; });
  step(QStringLiteral("Creating Index and Keys.."), [&] { return accounts.CreateKeys(cnn); });
  sharedKeys_ << accounts.SharedKeys();
  if (!redesign)
    step(QStringLiteral("Creating Default .."), [&] { return accounts.AddDefaultData(cnn, HasAccReport()); });

  clsColTableCreate loans;
  step(QStringLiteral("Creating Collection View .."), [&] { return loans.CreateVI(cnn); });
  step(QStringLiteral("Creating Collection Udf .."), [&] { return loans.CreateUDF(cnn); });
  step(QStringLiteral("Creating Collection Stp .."), [&] { return loans.CreateSTP(cnn); });
  step(QStringLiteral("Creating Collection Tri .."), [&] { return loans.CreateTRI(cnn); });
  step(QString(), [&] { UpgradeCollection(cnn, version); return true; });
  step(QStringLiteral("Creating Index and Keys.."), [&] { return loans.CreateIDX(cnn); });
  sharedKeys_ << loans.SharedKeys();
  if (!redesign) step(QStringLiteral("Creating Default .."), [&] { return loans.AddDefaultData(cnn); });

  if (!scope.commit()) throw scope.firstError() ? *scope.firstError() : db::DbError(QStringLiteral("The build was not committed.."));
  label(QStringLiteral("Finished .."));
}
