#pragma once
// The database side of the test harness: one private cluster per test run (through
// db::LocalServer in a temporary folder), or the server of PGHOST/PGPORT when set;
// a scratch database per test or suite.
#include <functional>
#include <QString>
#include "DbValue.h"
#include "Recordset.h"

namespace testsupport {

// A connection string to a database of this run's server; starts the server on first use.
QString serverConnectionString(const QString& databaseName = QStringLiteral("postgres"));
// Whether this run's server is one the harness started (a private one, or the one ctest's run
// shares), not the server of PGHOST/PGPORT, which may hold others' books.
bool serverStartedHere();
// Makes a server the harness started skip its flushes to disk (fsync and full page writes off).
void quickenTestServer(const QString& connectionString);

// Runs SQL (several statements allowed) on a fresh connection; throws with the server's text.
void runSql(const QString& connectionString, const QString& sql);

// Stops the private cluster when this run started one (the test main calls it at the end).
void stopServer();

// A fresh, uniquely named database, dropped on destruction.
class ScratchDatabase {
public:
  ScratchDatabase();
  // A copy of a template database that `build` fills once per server and test binary, for
  // tests that need a whole schema: cloning takes a fraction of the time building does.
  // `build` gets the template's connection string and answers an error text, empty on success;
  // a failed build throws with that text. `key` names what the build makes ([a-z0-9_]).
  using TemplateBuild = std::function<QString(const QString& connectionString)>;
  ScratchDatabase(const QString& key, const TemplateBuild& build);
  ~ScratchDatabase();
  ScratchDatabase(const ScratchDatabase&) = delete;
  ScratchDatabase& operator=(const ScratchDatabase&) = delete;

  const QString& name() const { return name_; }
  QString connectionString() const;
  // Runs SQL (several statements allowed) in this database; fails the test on error.
  void exec(const QString& sql) const;
  // One statement with bound parameters; returns its rows.
  db::Recordset query(const QString& sql, const db::Params& params = {}) const;
  // The first column of the first row of a query, as text ("" when there is no row).
  QString value(const QString& sql, const db::Params& params = {}) const;
  int intValue(const QString& sql, const db::Params& params = {}) const;

private:
  QString name_;
};

}  // namespace testsupport
