#pragma once
// How every schema builder (general, accounts, loan) runs one of its steps: in one
// transaction, or inside the company build's open transaction scope.
#include <functional>
#include <QString>

namespace db {
class Connection;
}

namespace basekit {

// SQL text held as a Qt resource (for example ":/collection/sql/" + "views/Vi_X.sql");
// throws db::DbError when missing.
QString schemaText(const QString& resourceFolder, const QString& path);

// Runs work on a connection to the database in one transaction and returns true when it was
// applied. Inside an open transaction scope it joins the scope and shows nothing (the scope's
// owner reports the first failure); otherwise a failure is rolled back and shown once in a
// box. errorText receives the server's text, or is cleared.
bool runSchemaStep(const QString& connectionString, QString& errorText,
                   const std::function<void(db::Connection&)>& work);

// Runs work made of object saves (each on the company's connection string) as one transaction:
// it joins the open transaction scope, or opens one of its own that commits only when work
// finished. work throws db::DbError with the failing object's text. Reports like runSchemaStep.
bool runObjectStep(const QString& connectionString, QString& errorText,
                   const std::function<void()>& work);

// The rule every master's save applies to its keys (db::layKeyRule), as a step of its own. Each
// schema part whose procedures call it lays it with its functions, before any of them runs.
bool layKeyRule(const QString& connectionString, QString& errorText);

}  // namespace basekit
