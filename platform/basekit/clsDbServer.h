#pragma once
// The database server: its stored settings, connection strings, databases and their
// redesign through an upgrade copy, ad-hoc statements, backup and restore.
//
// Settings map to PostgreSQL: the server name is host[:port] or a socket folder, reached as
// the stored user with the password of the password file and the stored TLS mode; SQL Express
// is the program's own local server under the program folder. The upgrade copy "X_Upt" of a
// database X is the schema zav_upt inside X, so copy and replacement are one transaction.
#include <cstdint>
#include <functional>
#include <memory>
#include <map>
#include <vector>
#include <QStringList>
#include <QString>
#include "ConnectionPool.h"
#include "DbValue.h"
#include "editable_recordset.h"
#include "password_file.h"
#include "server_settings.h"

namespace db {
class ReadsAhead;
}

class clsDbServer {
public:
  // The caller's label setter for long operations; may be empty.
  using ProgressSink = std::function<void(const QString&)>;

  clsDbServer() = default;
  static clsDbServer& shared();  // the program's one instance
  // What the settings screen proposes for an empty server name while SQL Express is on.
  static QString LocalServerName() { return QStringLiteral("(local)"); }

  // The name under which the settings are kept (and the default message title).
  void SetAppName(const QString& name);
  const QString& AppName() const { return appName_; }

  // The stored settings; a failing write keeps its text in ErrorText.
  QString ServerName() const;
  void setServerName(const QString& value);
  QString UserName() const;  // the database role; empty: the system login's own name
  void setUserName(const QString& value);
  // Kept in the password file for the stored server and user, never in the settings store;
  // set the server name and user first. An empty password removes it.
  QString LoginPassword() const;
  void setLoginPassword(const QString& value);
  bool UseSqlExpress() const;  // the program's own server; False until chosen
  void setUseSqlExpress(bool value);
  QString ProviderName() const;  // folder of the server programs for the local server
  void setProviderName(const QString& value);
  basekit::TlsMode TlsMode() const;
  void setTlsMode(basekit::TlsMode value);
  QString CaFile() const;
  void setCaFile(const QString& value);
  // The office server's streaming standby, host[:port]; empty: none.
  QString StandbyName() const;
  void setStandbyName(const QString& value);
  // Report and list reads go to the standby while it answers; False until chosen.
  bool ReportsFromStandby() const;
  void setReportsFromStandby(bool value);
  basekit::ServerSettings Settings() const;  // all of them but the password
  // An earlier version kept the server password in the settings store, shifted: it moves to
  // the password file and leaves the store. False (reason in ErrorText) when the file could
  // not be written; the store then keeps it.
  bool MovePasswordOutOfSettings();

  // True when the maintenance database answers with these settings (starting the local server
  // first when it is chosen); a password given is used instead of the password file's. A blank
  // server name is always False. Never throws: a failure leaves its reason in plain words in
  // ErrorText and the server's or libpq's own text in ServerText.
  bool TestConnection(const basekit::ServerSettings& settings, const QString& password = {});
  // A libpq connection string; pure, never throws.
  QString ConnectionString(const QString& database, const basekit::ServerSettings& settings) const;
  // The same with the stored settings.
  QString ConnectionString(const QString& database) const;
  // The string of report and list reads with the stored settings (basekit::reportConnectionStringFor).
  QString ReportConnectionString(const QString& database) const;

  // The server holds the database ("X_Upt": X holds the upgrade copy). Throws db::DbError
  // when the server cannot be asked.
  bool DatabaseExists(const QString& name, int reserved = 0);
  // The reads DatabaseExists makes, sent ahead with the next flight to the server.
  void readAheadDatabaseExists(db::ReadsAhead& reads, const QString& name) const;
  // False with the server's text in message when refused. The folder is not used: the
  // server keeps databases in its own storage.
  bool CreateDatabase(const QString& name, const QString& folder, QString& message);
  // False (text in ErrorText) when absent, in use, a system database or failed. Never throws.
  bool DropDatabase(const QString& name);

  // Moves the rows of every table of database into the new designs of its upgrade copy and
  // puts the new tables in place, in one transaction. Throws on failure with nothing changed.
  bool CopyDatabase(const QString& database, const QString& upgradeCopy,
                    const ProgressSink& progress = {});
  // Finishes the redesign; throws when no copy of the database completed in this process.
  void SwapUpgradeCopy(const QString& database, bool* ok = nullptr);

  // One statement (a bare table name reads the whole table) with its parameters; the rows
  // come back editable when they come from one table. Only cursor 3, lock 0. Throws.
  std::unique_ptr<basekit::EditableRecordset> OpenRecordset(const QString& text,
                                                            const QString& cnn,
                                                            int cursorType = 3, int lockType = 0,
                                                            const db::Params& params = {});
  // Runs the text (several statements when there are no parameters). inTransaction: all or
  // nothing; false runs each statement on its own. The affected rows of the last one. Throws.
  std::int64_t Execute(const QString& text, const QString& cnn, bool inTransaction,
                       const db::Params& params = {});
  // Starts a new row on the recordset: the fields set next are inserted by Update.
  void PrepareRestore(basekit::EditableRecordset& recordset);

  // pg_dump of the database into file (replaced). Throws basekit::Error with the tool's text.
  void BackupDatabase(const QString& name, const QString& file, const ProgressSink& progress = {});
  // What the caller does to a restored copy before it takes the database's place: `prepare`
  // gets the copy's connection string (closed again before it returns) and may check or change
  // the copy; `settle` runs inside the transaction that puts the copy in place, just before it
  // commits. Either throwing leaves the database as it was.
  struct RestoreSteps {
    std::function<void(const QString& copyConnectionString)> prepare;
    std::function<void()> settle;
  };
  // Restores file into a scratch database, and only when that succeeded puts it in place of
  // the database. A bad file or a database in use changes nothing. Throws on failure.
  void RestoreDatabase(const QString& name, const QString& file,
                       const ProgressSink& progress = {}, const RestoreSteps& steps = {});

  const QString& ErrorText() const { return errorText_; }
  const QString& ServerText() const { return serverText_; }

private:
  QString storedValue(const QString& key, const QVariant& defaultValue) const;
  void storeValue(const QString& key, const QVariant& value);
  QString maintenanceConnectionString() const;
  // A pooled connection to the maintenance database: the start-up checks and every question
  // about databases share one.
  db::Lease maintenance() const;
  std::vector<basekit::PasswordFileKey> passwordFileKeys() const;
  bool ensureLocalServer();

  QString appName_ = QStringLiteral("ZavCol");
  QString errorText_;
  QString serverText_;
  std::map<QString, QStringList> completedCopies_;  // database -> tables it replaced
};
