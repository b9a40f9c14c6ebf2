#include "clsCurDataBase.h"

#include <algorithm>
#include "ConnectionPool.h"
#include "DbError.h"
#include "TransactionScope.h"
#include "basekit_error.h"
#include "build_failure.h"
#include "clsAccTableCreate.h"
#include "clsColTableCreate.h"
#include "clsDbServer.h"
#include "schema/clsGenTableCreate.h"
#include "company_connection.h"
#include "company_versions.h"
#include "shell/globals.h"
#include "shell/helpers.h"
#include "invalid_col_vouchers.h"
#include "match_key.h"
#include "server_settings.h"

namespace {

// The copy of an old company's records counts as this many steps of the bar, table by table.
constexpr double CopyShare = 10;

// The tables of the new design laid in the upgrade copy, which the copy fills one by one.
int upgradeCopyTables(const QString& cnn) {
  db::Lease lease = db::ConnectionPool::instance().acquire(cnn);
  return lease->execute(QStringLiteral("SELECT count(*)::integer FROM pg_tables WHERE schemaname = $1"),
                        {db::Value::text(basekit::UpgradeSchema)})
      .cell(0, 0)
      .toInt();
}

}  // namespace

bool clsCurDataBase::Create(const QString& databaseName, bool redesign, int version,
                            const ProgressSink& progress) {
  progress_ = progress;
  errorText_.clear();
  sharedKeys_.clear();
  finerAmounts_.clear();
  mainBranch_ = 1;
  paisaSettled_ = 0;
  // The database, the three parts' tables, each part's views, functions, procedures, upgrade
  // and keys (and a new database's standard records), the commit; the copy of a redesign.
  stepsDone_ = 0;
  steps_ = 1 + 3 + 3 * (redesign ? 5 : 6) + 1 + (redesign ? int(CopyShare) : 0);
  clsDbServer& server = clsDbServer::shared();
  if (!redesign) {
    report(QStringLiteral("Making the company's database.."));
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
  return true;
}

void clsCurDataBase::report(const QString& step) {
  if (progress_) progress_({step, std::min(100, stepsDone_ * 100 / steps_)});
  ++stepsDone_;
}

void clsCurDataBase::build(const QString& databaseName, bool redesign, int version) {
  clsDbServer& server = clsDbServer::shared();
  const QString cnn = company::connectionString(databaseName);
  const QString copy = databaseName + company::UpgradeSuffix;
  const QString target = redesign ? copy : databaseName;
  const QString targetCnn = company::connectionString(target);

  db::TransactionScope scope(cnn);
  if (redesign) {
    // The key functions are laid again: a server that cannot compute keys as the program does
    // (an older company on a server without ICU) is named before anything changes.
    const QString refusal = basekit::keyServerRefusal(*db::ConnectionPool::instance().acquire(cnn));
    if (!refusal.isEmpty()) throw basekit::Error(refusal);
  }
  // Every step must leave the scope sound; the first failure ends the build.
  const auto step = [&](const QString& text, const auto& work) {
    report(text);
    const bool ok = work();
    if (scope.failed()) throw *scope.firstError();
    if (!ok) throw db::DbError(QStringLiteral("A step of the build failed: ") + text);
  };
  const QString tables = QStringLiteral("Laying the tables..");

  if (redesign) {
    if (server.DatabaseExists(copy, 0)) server.DropDatabase(copy);
    report(QStringLiteral("Making room for the new design.."));
    QString message;
    if (!server.CreateDatabase(copy, gDataPath, message)) throw basekit::Error(message);
  }

  {
    // On a redesign the target string carries the upgrade copy's search path, so the new
    // tables land in the copy.
    clsGenTableCreate general;
    step(tables, [&] { return general.CreateTBL(targetCnn); });
    clsAccTableCreate accounts;
    step(tables, [&] { return accounts.CreateTables(targetCnn); });
    clsColTableCreate loans;
    step(tables, [&] { return loans.CreateTBL(targetCnn); });
  }

  if (redesign) {
    // Table by table; the tables' own names are no concern of the user.
    const double perTable = CopyShare / std::max(1, upgradeCopyTables(cnn));
    double copied = 0;
    server.CopyDatabase(databaseName, copy, [&](const QString&) {
      if (progress_)
        progress_({QStringLiteral("Copying your records.."),
                   std::min(100, int((stepsDone_ + copied) * 100 / steps_))});
      copied += perTable;
    });
    stepsDone_ += int(CopyShare);
    if (server.DatabaseExists(copy, 0)) server.DropDatabase(copy);
    server.SwapUpgradeCopy(databaseName);
  }

  const auto inPart = [](const char* part, const char* what) {
    return QStringLiteral("%1: %2").arg(QLatin1String(part), QLatin1String(what));
  };
  const char* const rules = "laying the reports and rules..";
  const char* const upgrade = "bringing the records up to date..";
  const char* const keys = "checking names and codes..";
  const char* const standard = "adding the standard records..";

  clsGenTableCreate general;
  step(inPart("Company", rules), [&] { return general.CreateVI(cnn); });
  step(inPart("Company", rules), [&] { return general.CreateUDF(cnn); });
  step(inPart("Company", rules), [&] { return general.CreateSTP(cnn); });
  step(inPart("Company", upgrade), [&] { UpgradeGeneral(cnn, version); return true; });
  step(inPart("Company", keys), [&] { return general.CreateIDX(cnn); });
  sharedKeys_.insert(sharedKeys_.end(), general.SharedKeys().begin(), general.SharedKeys().end());
  if (!redesign) step(inPart("Company", standard), [&] { return general.AddDefaultData(cnn); });

  clsAccTableCreate accounts;
  step(inPart("Accounts", rules), [&] { return accounts.CreateViews(cnn); });
  step(inPart("Accounts", rules), [&] { return accounts.CreateFunctions(cnn); });
  step(inPart("Accounts", rules), [&] { return accounts.CreateProcedures(cnn); });
  step(inPart("Accounts", upgrade), [&] { UpgradeAccounts(cnn, version); return true; });
  step(inPart("Accounts", keys), [&] { return accounts.CreateKeys(cnn); });
  sharedKeys_.insert(sharedKeys_.end(), accounts.SharedKeys().begin(), accounts.SharedKeys().end());
  finerAmounts_ << accounts.FinerAmounts();
  if (!redesign) step(inPart("Accounts", standard), [&] { return accounts.AddDefaultData(cnn, HasAccReport()); });

  clsColTableCreate loans;
  step(inPart("Loans", rules), [&] { return loans.CreateVI(cnn); });
  step(inPart("Loans", rules), [&] { return loans.CreateUDF(cnn); });
  step(inPart("Loans", rules), [&] { return loans.CreateSTP(cnn) && loans.CreateTRI(cnn); });
  // The settlement of the loans' parts of a paisa posts voucher lines finer than a paisa too:
  // the accounts' two-places checks come off for it, and are laid again naming its lines.
  if (settlePaisa_) step(inPart("Loans", upgrade), [&] { return accounts.DropCentsChecks(cnn); });
  step(inPart("Loans", upgrade), [&] { UpgradeCollection(cnn, version); return true; });
  if (settlePaisa_) {
    step(inPart("Accounts", keys), [&] { return accounts.LayCentsChecks(cnn); });
    finerAmounts_ = accounts.FinerAmounts();
  }
  step(inPart("Loans", keys), [&] { return loans.CreateIDX(cnn); });
  sharedKeys_.insert(sharedKeys_.end(), loans.SharedKeys().begin(), loans.SharedKeys().end());
  finerAmounts_ << loans.FinerAmounts();
  if (!redesign) step(inPart("Loans", standard), [&] { return loans.AddDefaultData(cnn); });

  report(QStringLiteral("Storing the new design.."));
  if (!scope.commit()) throw scope.firstError() ? *scope.firstError() : db::DbError(QStringLiteral("The build was not committed.."));
  if (progress_) progress_({QStringLiteral("Finished.."), 100});
}
