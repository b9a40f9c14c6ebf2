/*
 * Builds the register database, or carries an existing one over to the present design. Create
 * picks the path: createNew makes the database and fills it through BuildInto, while redesign
 * brings the old rows over by way of an upgrade copy and lays the procedures again. The steps take
 * their own lease on a connection string and join a scope open there, so an error is both marked
 * on that scope and thrown. createNew and redesign turn exceptions into sqlError_, which Create
 * logs in one place; BuildInto lets them through to its caller.
 */
#include "clsMainDataBase.h"

#include <QFile>
#include "ConnectionPool.h"
#include "DbError.h"
#include "TransactionScope.h"
#include "basekit_error.h"
#include "build_failure.h"
#include "clsDbServer.h"
#include "company_connection.h"
#include "company_versions.h"
#include "password_upgrade.h"
#include "save_token.h"
#include "shell/globals.h"
#include "shell/helpers.h"

namespace {

// The register shares its numbering procedures and its table with the general schema texts.
const QStringList TableTexts = {QStringLiteral(":/genschema/register/Company.sql"),
                                QStringLiteral(":/company/register/LoginTries.sql")};
// Sent as a whole by a new build and by a redesign, so a text changed or added here reaches an
// existing register only when it is redesigned.
const QStringList ProcedureTexts = {
    QStringLiteral(":/company/register/Stp_CompanyDelete.sql"),
    QStringLiteral(":/company/register/Stp_CompanyInsert.sql"),
    QStringLiteral(":/company/register/Stp_CompanySelection.sql"),
    QStringLiteral(":/company/register/Stp_CompanyUpdate.sql"),
    QStringLiteral(":/company/register/Stp_GetMainVersionNo.sql"),
    QStringLiteral(":/company/register/Stp_LoginFailed.sql"),
    QStringLiteral(":/company/register/Stp_LoginPassed.sql"),
    QStringLiteral(":/company/register/Stp_LoginWait.sql"),
    QStringLiteral(":/company/register/Stp_MainVersionUpdate.sql"),
    QStringLiteral(":/genschema/procedures/Stp_NextCompNo.sql"),
    QStringLiteral(":/genschema/procedures/Stp_ValidCompNo.sql"),
};

// Runs the texts on the connection of the string; inside the open scope of its database.
void sendTexts(const QString& cnn, const QStringList& paths) {
  db::Lease lease = db::ConnectionPool::instance().acquire(cnn);
  try {
    for (const QString& path : paths) {
      QFile file(path);
      // Thrown as a DbError so that the handler below marks the scope for a missing text just as
      // for a refused statement.
      if (!file.open(QIODevice::ReadOnly)) throw db::DbError(QStringLiteral("Missing SQL text ") + path);
      lease->executeScript(QString::fromUtf8(file.readAll()));
    }
    lease->takeNotices();
  } catch (const db::DbError& error) {
    // The mark keeps the scope's owner from committing half the texts, even if the exception were
    // caught on the way. Without an open scope the exception alone carries the failure.
    if (lease.inScope()) lease.scope()->markFailed(error);
    throw;
  }
}

// Turns a refused commit into an exception, so callers have one path for failures. The scope's
// first error is preferred, since later ones may only follow from it.
void commitOrThrow(db::TransactionScope& scope) {
  if (scope.commit()) return;
  throw scope.firstError() ? *scope.firstError() : db::DbError(QStringLiteral("The changes were not committed.."));
}

}  // namespace

bool clsMainDataBase::Create(const QString& databaseName, bool redesignIt, const ProgressSink& progress) {
  sqlError_.clear();
  const bool built = redesignIt ? redesign(databaseName, progress) : createNew(databaseName);
  if (!built && !sqlError_.isEmpty()) LogError(sqlError_, QStringLiteral("clsMainDataBase "), QStringLiteral("Create"), true);
  return built;
}

bool clsMainDataBase::createNew(const QString& databaseName) {
  clsDbServer& server = clsDbServer::shared();
  QString message;
  // Returns before the try block, so a database that this call did not create is not dropped.
  if (!server.CreateDatabase(databaseName, gDataPath, message)) {
    sqlError_ = message;
    return false;
  }
  try {
    BuildInto(company::connectionString(databaseName));
    return true;
  } catch (const std::exception& error) {
    sqlError_ = company::failureText(error);
    // A register without its table or procedures would pass for a usable one next time.
    server.DropDatabase(databaseName);
    return false;
  }
}

void clsMainDataBase::BuildInto(const QString& cnn) {
  // Opened before the two steps so that both join it; an exception from either leaves it
  // uncommitted.
  db::TransactionScope scope(cnn);
  CreateMainTable(cnn);
  CreateMainProcedures(cnn);
  commitOrThrow(scope);
}

bool clsMainDataBase::redesign(const QString& databaseName, const ProgressSink& progress) {
  const auto show = [&](const QString& text) {
    // An empty std::function throws when called, and callers may pass no sink.
    if (progress) progress(text);
  };
  clsDbServer& server = clsDbServer::shared();
  const QString copy = databaseName + company::UpgradeSuffix;
  const QString cnn = company::connectionString(databaseName);
  try {
    db::TransactionScope scope(cnn);
    // A copy left by an interrupted redesign would stand in the way of creating a new one under
    // the same name.
    if (server.DatabaseExists(copy, 0)) server.DropDatabase(copy);
    show(QStringLiteral("Making room for the new design of the company list.."));
    QString message;
    if (!server.CreateDatabase(copy, gDataPath, message)) throw basekit::Error(message);
    // The copy gets the tables only; the procedures are laid later, through the register's own
    // connection string.
    CreateMainTable(company::connectionString(copy));
    // Its tables' own names are no concern of the user.
    server.CopyDatabase(databaseName, copy, [&](const QString&) { show(QStringLiteral("Copying the company list..")); });
    if (server.DatabaseExists(copy, 0)) server.DropDatabase(copy);
    server.SwapUpgradeCopy(databaseName);
    CreateMainProcedures(cnn);
    // Runs once the old rows are in place and before the commit, so a failure here fails the whole
    // redesign.
    company::hashOldPasswords(cnn, QStringLiteral("Company"), QStringLiteral("c_No"), QStringLiteral("c_Pass"));
    commitOrThrow(scope);
    return true;
  } catch (const std::exception& error) {
    sqlError_ = company::failureText(error);
    return false;
  }
}

void clsMainDataBase::CreateMainTable(const QString& cnn) {
  sendTexts(cnn, TableTexts);
  db::Lease lease = db::ConnectionPool::instance().acquire(cnn);
  try {
    // Comes after the texts because the tokens are laid on the tables they create. It runs outside
    // sendTexts, so it has to mark the scope itself.
    db::laySaveTokens(*lease);
  } catch (const db::DbError& error) {
    if (lease.inScope()) lease.scope()->markFailed(error);
    throw;
  }
}

void clsMainDataBase::CreateMainProcedures(const QString& cnn) { sendTexts(cnn, ProcedureTexts); }
