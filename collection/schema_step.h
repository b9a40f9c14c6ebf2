#pragma once
// Runs one step of the loan schema in one transaction, the way every builder member does.
#include <functional>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace collection {

// The SQL text held as a resource under :/collection/sql/ (for example "views/Vi_X.sql");
// throws db::DbError when missing.
QString schemaText(const QString& path);

// Runs work on a connection to the database in one transaction and returns true when it was
// applied. Inside an open transaction scope it joins the scope and shows nothing (the scope's
// owner reports the first failure); otherwise a failure is rolled back and shown once as an
// error message. errorText receives the server's text, or is cleared.
bool runSchemaStep(const QString& connectionString, QString& errorText,
                   const std::function<void(db::Connection&)>& work);

// Runs work made of object saves (each on the company's connection string) as one transaction:
// it joins the open transaction scope, or opens one of its own that commits only when work
// finished. work throws db::DbError with the failing object's text. Reports like runSchemaStep.
bool runObjectStep(const QString& connectionString, QString& errorText,
                   const std::function<void()>& work);

}  // namespace collection
