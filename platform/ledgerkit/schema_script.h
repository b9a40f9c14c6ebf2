#pragma once
// Runs one text of the accounts schema in one transaction, the way every schema step does.
#include <functional>
#include <QString>

namespace db {
class Connection;
}

namespace ledgerkit {

// The SQL text held as a resource under :/ledgerkit/sql/; throws db::DbError when missing.
QString schemaText(const QString& fileName);

// Runs work on a connection to the database in one transaction and returns true when it was
// applied. Inside an open transaction scope it joins the scope and reports nothing (the scope's
// owner shows the first failure); otherwise a failure is rolled back and shown once as an
// error message. errorText receives the server's text, or is cleared.
bool runSchemaStep(const QString& connectionString, QString& errorText,
                   const std::function<void(db::Connection&)>& work);

}  // namespace ledgerkit
