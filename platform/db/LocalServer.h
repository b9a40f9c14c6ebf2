#pragma once
// The program's own PostgreSQL cluster: created with initdb on first use, started with
// pg_ctl listening only on a Unix socket inside its folder, reused when already running.
// Layout under the root folder: data/ (cluster), run/ (socket folder, 0700), server.log.
#include <QString>

namespace db {

struct ServerAccount;

class LocalServer {
public:
  static constexpr int DefaultPort = 5432;

  // binFolder: where initdb and pg_ctl live; empty finds them (pg_config --bindir,
  // the highest /usr/lib/postgresql/<N>/bin with N >= 15, then PATH). The port names the
  // socket (and a TCP port, should the cluster's own settings listen on one).
  explicit LocalServer(const QString& rootFolder, const QString& binFolder = {}, int port = DefaultPort);

  // Folder holding the server programs, or empty with a message naming the missing package.
  static QString findServerPrograms(const QString& hint, QString* error);

  // initdb when needed, start when not running, wait until it accepts connections.
  // False with errorText() on failure (never hangs: every step has a timeout).
  bool start();
  // Fast: sessions are ended and the server shuts down cleanly. Immediate: the server quits at
  // once, as on a power loss, and recovers from its log at the next start.
  enum class StopMode { Fast, Immediate };
  bool stop(StopMode mode = StopMode::Fast);
  bool isRunning() const;  // a server answers on the socket

  // A streaming standby of `primary` in this folder: a base backup taken through a replication
  // slot of that name (made on the primary), with the standby's settings written by
  // pg_basebackup -R (standby.signal, primary_conninfo). The primary must be running and let
  // the server's system user in for replication; start() then starts the standby.
  bool makeStandbyOf(const LocalServer& primary, const QString& slot);
  // Ends a standby's recovery (pg_ctl promote) and waits until it takes saves.
  bool promote();

  QString rootFolder() const { return root_; }
  QString dataFolder() const;
  QString logFile() const;
  QString socketFolder() const;  // run/, or a short /tmp folder when the path is too long
  int port() const { return port_; }
  // The role that owns the cluster: the system user running the program.
  QString superUser() const;
  // A libpq connection string to a database of this server.
  QString connectionString(const QString& databaseName) const;
  const QString& errorText() const { return error_; }

private:
  enum class State { Stopped, Starting, Ready, Foreign };
  State probe() const;
  QString foreignServerText() const;
  bool waitUntilReady(const QString& failureText);
  bool initCluster(const QString& bin, const ServerAccount& account);
  bool writeServerSettings();
  bool prepareSocketFolder(const ServerAccount& account);

  QString root_;
  QString binFolder_;
  int port_ = DefaultPort;
  QString error_;
};

}  // namespace db
