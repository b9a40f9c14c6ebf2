#include "clsColTableCreate.h"

#include <QStringList>
#include "Connection.h"
#include "loan_schema_objects.h"
#include "schema_step.h"

namespace {
const QString SqlFolder = QStringLiteral(":/collection/sql/");
}  // namespace

bool clsColTableCreate::runTexts(const QString& cnn, const QStringList& paths) {
  return basekit::runSchemaStep(cnn, errorText_, [&](db::Connection& connection) {
    for (const QString& path : paths) connection.executeScript(basekit::schemaText(SqlFolder, path));
  });
}

bool clsColTableCreate::CreateTBL(const QString& strConnect) {
  return runTexts(strConnect, {QStringLiteral("tables.sql")});
}

bool clsColTableCreate::CreateIDX(const QString& strConnect) {
  return runTexts(strConnect, {QStringLiteral("keys.sql")});
}

bool clsColTableCreate::CreateSTP(const QString& strConnect) {
  return runTexts(strConnect, collection::objectTexts(collection::ObjectKind::Procedure));
}

bool clsColTableCreate::CreateUDF(const QString& strConnect) {
  return runTexts(strConnect, collection::objectTexts(collection::ObjectKind::Function));
}

bool clsColTableCreate::CreateVI(const QString& strConnect) {
  return runTexts(strConnect, collection::objectTexts(collection::ObjectKind::View));
}

bool clsColTableCreate::CreateTRI(const QString& strConnect) {
  return runTexts(strConnect, collection::objectTexts(collection::ObjectKind::Trigger));
}
