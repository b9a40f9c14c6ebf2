#include "clsGenTableCreate.h"

#include <memory>
#include <QDir>
#include <QFile>
#include "Connection.h"
#include "DbError.h"
#include "TransactionScope.h"
#include "app_name.h"
#include "message_service.h"

namespace {

const QString ResourceRoot = QStringLiteral(":/genschema/");

}  // namespace

bool clsGenTableCreate::CreateTBL(const QString& cnn) {
  return sendTexts(cnn, {ResourceRoot + QStringLiteral("tables.sql")});
}

bool clsGenTableCreate::CreateIDX(const QString& cnn) {
  return sendTexts(cnn, {ResourceRoot + QStringLiteral("keys.sql")});
}

bool clsGenTableCreate::CreateSTP(const QString& cnn) {
  return sendFolder(cnn, QStringLiteral("procedures"));
}

bool clsGenTableCreate::CreateUDF(const QString& cnn) {
  return sendFolder(cnn, QStringLiteral("functions"));
}

bool clsGenTableCreate::CreateVI(const QString& cnn) {
  return sendFolder(cnn, QStringLiteral("views"));
}

QString clsGenTableCreate::sqlText(const QString& resourcePath) const {
  QFile file(resourcePath);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

// One text per object, in the order of their names, so that a function is created before
// the one that calls it (Udf_GetMonthFirstDt before Udf_GetMonthLastDt).
bool clsGenTableCreate::sendFolder(const QString& cnn, const QString& folder) {
  const QDir dir(ResourceRoot + folder);
  QStringList paths;
  for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files,
                                           QDir::Name | QDir::IgnoreCase)) {
    paths << dir.filePath(name);
  }
  return sendTexts(cnn, paths);
}

bool clsGenTableCreate::sendTexts(const QString& cnn, const QStringList& resourcePaths) {
  return runStep(cnn, [&](db::TransactionScope& scope) {
    db::Connection& connection = scope.connection();
    for (const QString& path : resourcePaths) {
      const QString text = sqlText(path);
      if (text.isEmpty()) throw db::DbError(QStringLiteral("Missing SQL text ") + path);
      connection.executeScript(text);
    }
    // "does not exist, skipping" from the drops is not worth anyone's attention.
    connection.takeNotices();
  });
}

bool clsGenTableCreate::runStep(const QString& cnn,
                                const std::function<void(db::TransactionScope&)>& work) {
  errorText_.clear();
  std::unique_ptr<db::TransactionScope> own;
  db::TransactionScope* scope = db::TransactionScope::find(cnn);
  const bool inBuild = scope != nullptr;
  try {
    if (!scope) {
      own = std::make_unique<db::TransactionScope>(cnn);
      scope = own.get();
    }
    if (!scope->failed()) work(*scope);
    if (own) own->commit();
  } catch (const db::DbError& error) {
    if (scope) scope->markFailed(error);
    else errorText_ = error.message();
  }
  if (scope && scope->failed()) errorText_ = scope->firstError()->message();
  if (errorText_.isEmpty()) return true;
  // Inside the company build the build reports the failure, once; alone, this step does.
  if (!inBuild) {
    basekit::BoxRequest box;
    box.text = errorText_;
    box.title = basekit::appName();
    box.buttons = basekit::Buttons::Ok;
    box.icon = basekit::BoxIcon::Critical;
    basekit::PromptService::current().box(box);
  }
  return false;
}
