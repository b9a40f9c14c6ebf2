#include "clsAccTableCreate.h"

#include <QStringList>
#include "Connection.h"
#include "schema_step.h"

namespace {
const QString SqlFolder = QStringLiteral(":/ledgerkit/sql/");
}  // namespace

bool clsAccTableCreate::runTexts(const QString& cnn, const QStringList& files) {
  return basekit::runSchemaStep(cnn, errorText_, [&](db::Connection& connection) {
    for (const QString& file : files) connection.executeScript(basekit::schemaText(SqlFolder, file));
  });
}

bool clsAccTableCreate::CreateTables(const QString& cnn) {
  return runTexts(cnn, {QStringLiteral("tables.sql")});
}

bool clsAccTableCreate::CreateViews(const QString& cnn) {
  return runTexts(cnn, {QStringLiteral("views.sql")});
}

bool clsAccTableCreate::CreateFunctions(const QString& cnn) {
  return runTexts(cnn, {QStringLiteral("functions.sql")});
}

bool clsAccTableCreate::CreateProcedures(const QString& cnn) {
  return runTexts(cnn, {QStringLiteral("proc_voucher.sql"), QStringLiteral("proc_ledger.sql"),
                        QStringLiteral("proc_group.sql"), QStringLiteral("proc_area.sql"),
                        QStringLiteral("proc_series.sql"), QStringLiteral("proc_setup.sql"),
                        QStringLiteral("proc_query.sql"), QStringLiteral("proc_report.sql"),
                        QStringLiteral("proc_outstanding.sql"), QStringLiteral("proc_list.sql")});
}

bool clsAccTableCreate::CreateKeys(const QString& cnn) {
  return runTexts(cnn, {QStringLiteral("keys.sql")});
}

bool clsAccTableCreate::AddDefaultData(const QString& cnn, bool inventory) {
  return basekit::runSchemaStep(cnn, errorText_, [&](db::Connection& connection) {
    // The options row takes the inventory switch only when this run creates it.
    connection.execute(QStringLiteral("INSERT INTO AccSetup_Table (Setup_Sno, InventoryLink) "
                                      "SELECT 1, $1 WHERE NOT EXISTS "
                                      "(SELECT 1 FROM AccSetup_Table WHERE Setup_Sno = 1)"),
                       {db::Value::boolean(inventory)});
    connection.executeScript(basekit::schemaText(SqlFolder, QStringLiteral("defaults.sql")));
  });
}

bool clsAccTableCreate::AddBranchDefaults(const QString& cnn, int branch) {
  return basekit::runSchemaStep(cnn, errorText_, [&](db::Connection& connection) {
    connection.execute(QStringLiteral("SELECT Stp_AccAddBranchDefaults($1)"),
                       {db::Value::integer(branch)});
  });
}
