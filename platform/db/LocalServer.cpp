/*
 * Runs a private PostgreSQL cluster by driving the server's own command-line programs and watching
 * its socket. start() probes, takes a lock file, probes again, then creates the cluster if needed,
 * rewrites its settings, prepares the socket folder and launches pg_ctl. probe() combines a libpq
 * ping with postmaster.pid, which tells our server from another one on the same path. When the
 * program is root, initdb, pg_ctl and pg_basebackup run as the system user. Failures leave their
 * text in error_, which start(), stop(), makeStandbyOf() and promote() clear on entry.
 */
#include "LocalServer.h"

#include <cerrno>
#include <grp.h>
#include <libpq-fe.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include "ConnectionString.h"

namespace db {

// Who runs initdb and the server: ourselves, or, when we are root (which the server
// refuses), the unprivileged system user.
struct ServerAccount {
  // uid and gid are set in both cases; name and home only when switchUser is true, so code that
  // reads them depends on that flag.
  bool switchUser = false;
  uid_t uid = 0;
  gid_t gid = 0;
  QString name;
  QString home;
};

namespace {

constexpr int kInitdbTimeoutMs = 120'000;
constexpr int kStartTimeoutMs = 60'000;
constexpr int kStopTimeoutMs = 60'000;
// pg_ctl enforces its own -t; our limit leaves it room to report before we give up on it.
constexpr int kProcessGraceMs = 15'000;
constexpr int kSocketPathLimit = 107;  // sun_path holds 108 bytes with the final NUL
constexpr int kLogTailLines = 20;
const char* const kServerPackage = "postgresql-15";
const char* const kServerSystemUser = "postgres";
// Both marker lines must keep their exact text: writeServerSettings() finds the block of an
// earlier start by them, and would otherwise leave it standing and add a second.
const char* const kSettingsBegin = "# Local server settings, rewritten at every start\n";
const char* const kSettingsEnd = "# End of local server settings\n";

bool holdsServerPrograms(const QString& folder) {
  return QFileInfo(folder + QLatin1String("/initdb")).isExecutable() &&
         QFileInfo(folder + QLatin1String("/pg_ctl")).isExecutable();
}

QString pgConfigBinFolder() {
  const QString pgConfig = QStandardPaths::findExecutable(QStringLiteral("pg_config"));
  if (pgConfig.isEmpty()) return {};
  QProcess process;
  process.start(pgConfig, {QStringLiteral("--bindir")});
  if (!process.waitForFinished(10'000) || process.exitCode() != 0) {
    process.kill();
    return {};
  }
  return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

// The highest installed major version of at least 15.
QString packagedBinFolder() {
  const QDir versions(QStringLiteral("/usr/lib/postgresql"));
  int best = 0;
  // Numbers are compared, not names, and a name like "16-old" fails toInt. With 15, 16 and 17
  // present but no initdb in 17/bin, best goes from 0 to 15 to 16 and 17 is passed over.
  for (const QString& entry : versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    bool numeric = false;
    const int major = entry.toInt(&numeric);
    if (numeric && major >= 15 && major > best &&
        holdsServerPrograms(versions.filePath(entry) + QLatin1String("/bin")))
      best = major;
  }
  return best ? versions.filePath(QString::number(best)) + QLatin1String("/bin") : QString();
}

QString pathBinFolder() {
  const QString pgCtl = QStandardPaths::findExecutable(QStringLiteral("pg_ctl"));
  return pgCtl.isEmpty() ? QString() : QFileInfo(pgCtl).absolutePath();
}

bool serverAccount(ServerAccount& account, QString& error) {
  account.uid = geteuid();
  account.gid = getegid();
  if (account.uid != 0) return true;
  const passwd* pw = getpwnam(kServerSystemUser);
  if (!pw) {
    error = QStringLiteral("The local database server cannot run as root, and there is no system user "
                           "\"%1\" to run it as. Install the package %2, which creates that user.")
                .arg(QLatin1String(kServerSystemUser), QLatin1String(kServerPackage));
    return false;
  }
  account.switchUser = true;
  account.uid = pw->pw_uid;
  account.gid = pw->pw_gid;
  account.name = QString::fromLocal8Bit(pw->pw_name);
  account.home = QString::fromLocal8Bit(pw->pw_dir);
  return true;
}

bool giveTo(const QString& path, const ServerAccount& account) {
  return !account.switchUser || chown(QFile::encodeName(path).constData(), account.uid, account.gid) == 0;
}

// The server user must be able to pass through every folder above the root (we drop its
// supplementary groups, so only its own uid and primary group count). Returns the first
// folder it cannot pass, or empty.
QString folderBarringAccount(const QString& root, const ServerAccount& account) {
  if (!account.switchUser) return {};
  // cdUp() runs before the first check, so the root itself is not tested; start() hands that
  // folder over afterwards. For /root/app/db the folders tested are /root/app, /root and then /.
  for (QDir dir(root); dir.cdUp();) {
    struct stat info {};
    if (stat(QFile::encodeName(dir.path()).constData(), &info) != 0) return dir.path();
    // Just one class of permission bits applies, owner before group before others, as in the
    // kernel's own check. A folder of mode 0701 owned by another user but with the account's group
    // is barred, although others may pass.
    const mode_t bit = info.st_uid == account.uid ? S_IXUSR : info.st_gid == account.gid ? S_IXGRP : S_IXOTH;
    if (!(info.st_mode & bit)) return dir.path();
  }
  return {};
}

// Waits for the process with a local event loop where there is one, so a window stays painted.
bool waitForProcess(QProcess& process, int timeoutMs) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || QThread::currentThread() != app->thread()) return process.waitForFinished(timeoutMs);
  QEventLoop loop;
  QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
  QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  // The process may have ended already while runProgram() waited for its start; its finished
  // signal is then gone and the loop would sit out the whole timeout. User input is held back so
  // that a click cannot start the same work again meanwhile.
  if (process.state() != QProcess::NotRunning) loop.exec(QEventLoop::ExcludeUserInputEvents);
  return process.state() == QProcess::NotRunning;
}

// Runs one server program as the server account; its merged output lands in `output`.
bool runProgram(const QString& program, const QStringList& arguments, const QString& workFolder,
                const ServerAccount& account, int timeoutMs, QString& output) {
  QProcess process;
  process.setProgram(program);
  process.setArguments(arguments);
  process.setWorkingDirectory(workFolder);
  process.setProcessChannelMode(QProcess::MergedChannels);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // The caller's PGHOST, PGPORT, PGDATA... describe some other server, never this one.
  for (const QString& name : env.keys())
    if (name.startsWith(QLatin1String("PG"))) env.remove(name);
  if (account.switchUser) {
    // Changing the uid does not touch the environment, so without these the child would still see
    // root's home folder and name.
    env.insert(QStringLiteral("HOME"), account.home);
    env.insert(QStringLiteral("USER"), account.name);
    env.insert(QStringLiteral("LOGNAME"), account.name);
    const uid_t uid = account.uid;
    const gid_t gid = account.gid;
    // Runs in the child between fork and exec. The order matters: once setuid() has given up root,
    // setgroups() and setgid() would be refused. The failure path uses just write() and _exit(),
    // which are allowed at that point.
    process.setChildProcessModifier([uid, gid] {
      if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0) {
        static const char message[] = "cannot switch to the server's system user\n";
        (void)!write(STDERR_FILENO, message, sizeof message - 1);
        _exit(126);
      }
    });
  }
  process.setProcessEnvironment(env);
  process.start();
  if (!process.waitForStarted(10'000)) {
    output = process.errorString();
    return false;
  }
  const bool finished = waitForProcess(process, timeoutMs);
  output = QString::fromLocal8Bit(process.readAll()).trimmed();
  // The text read before the timeout is kept under a line that names the limit, as in "initdb gave
  // no answer within 120 seconds."
  if (!finished) {
    process.kill();
    process.waitForFinished(5'000);
    output = QStringLiteral("%1 gave no answer within %2 seconds.\n%3")
                 .arg(QFileInfo(program).fileName())
                 .arg(timeoutMs / 1000)
                 .arg(output);
    return false;
  }
  return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

struct PostmasterInfo {
  qint64 pid = 0;
  QString socketFolder;
};

// data/postmaster.pid: pid on line 1, socket folder on line 5.
PostmasterInfo readPostmasterPid(const QString& dataFolder) {
  QFile file(dataFolder + QLatin1String("/postmaster.pid"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QList<QByteArray> lines = file.readAll().split('\n');
  PostmasterInfo info;
  info.pid = lines.value(0).trimmed().toLongLong();
  info.socketFolder = QFile::decodeName(lines.value(4).trimmed());
  return info;
}

// EPERM means the process exists but belongs to another user. The pid must be above 0, because
// kill() with 0 or a negative number addresses process groups.
bool processAlive(qint64 pid) { return pid > 0 && (kill(pid_t(pid), 0) == 0 || errno == EPERM); }

QString fileTail(const QString& path, int lines) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QStringList all = QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  return all.mid(std::max<qsizetype>(0, all.size() - lines)).join(QLatin1Char('\n'));
}

}  // namespace

// The path is made absolute and cleaned once, because the socket folder derived from it has to
// match between runs: /srv/db/ and /srv/db give the same one, and a later change of working
// directory has no effect.
LocalServer::LocalServer(const QString& rootFolder, const QString& binFolder, int port)
    : root_(QDir::cleanPath(QFileInfo(rootFolder).absoluteFilePath())), binFolder_(binFolder), port_(port) {}

// A given hint is final: when it lacks the programs the search fails instead of falling back to
// another installation. `error` may be null and is left alone on success.
QString LocalServer::findServerPrograms(const QString& hint, QString* error) {
  if (!hint.isEmpty()) {
    if (holdsServerPrograms(hint)) return QDir::cleanPath(hint);
    if (error)
      *error = QStringLiteral("The PostgreSQL server programs (initdb, pg_ctl) are not in the folder %1. "
                              "Install the package %2, or name the folder that holds them.")
                   .arg(QDir::toNativeSeparators(hint), QLatin1String(kServerPackage));
    return {};
  }
  // Each candidate is checked again, as pg_config can come with the development files alone and
  // name a folder without server programs.
  for (const QString& folder : {pgConfigBinFolder(), packagedBinFolder(), pathBinFolder()})
    if (!folder.isEmpty() && holdsServerPrograms(folder)) return QDir::cleanPath(folder);
  if (error)
    *error = QStringLiteral("The PostgreSQL server programs (initdb, pg_ctl) were not found. "
                            "Install the package %1.")
                 .arg(QLatin1String(kServerPackage));
  return {};
}

QString LocalServer::dataFolder() const { return root_ + QLatin1String("/data"); }

QString LocalServer::logFile() const { return root_ + QLatin1String("/server.log"); }

// The result must stay the same for the same folder and port, since probe(), connectionString()
// and the written settings each compute it anew. With port 5432, "/run" and the socket name add 18
// bytes, so a root of up to 89 bytes keeps its own folder. A longer one moves to /tmp, under the
// user id and 12 hex digits of the data folder's hash.
QString LocalServer::socketFolder() const {
  const QString run = root_ + QLatin1String("/run");
  const QString socket = run + QStringLiteral("/.s.PGSQL.%1").arg(port());
  if (QFile::encodeName(socket).size() <= kSocketPathLimit) return run;
  const QByteArray hash =
      QCryptographicHash::hash(QFile::encodeName(dataFolder()), QCryptographicHash::Sha1).toHex().left(12);
  return QStringLiteral("/tmp/zavcol-%1-%2").arg(getuid()).arg(QString::fromLatin1(hash));
}

// initdb gives the cluster's owner role this name, and peer authentication compares a client's
// system user with the role it asks for. It therefore names the user of the program, even when the
// server runs under the system account.
QString LocalServer::superUser() const {
  if (const passwd* pw = getpwuid(geteuid())) return QString::fromLocal8Bit(pw->pw_name);
  return qEnvironmentVariable("USER");
}

QString LocalServer::connectionString(const QString& databaseName) const {
  ConnectionString text;
  text.values = {{QStringLiteral("host"), socketFolder()},
                 {QStringLiteral("port"), QString::number(port())},
                 {QStringLiteral("dbname"), databaseName},
                 {QStringLiteral("user"), superUser()}};
  return text.toString();
}

// PQping() reports on the server without needing a valid login. OK and REJECT both mean that
// something answered; REJECT covers a server still starting up. The answer counts as ours only
// when our postmaster.pid names a live process and this same socket folder, otherwise it is
// Foreign.
LocalServer::State LocalServer::probe() const {
  const QString target = connectionString(QStringLiteral("postgres")) + QLatin1String(" connect_timeout='10'");
  const PGPing ping = PQping(target.toUtf8().constData());
  if (ping != PQPING_OK && ping != PQPING_REJECT) return State::Stopped;
  const PostmasterInfo info = readPostmasterPid(dataFolder());
  if (!processAlive(info.pid) || info.socketFolder != socketFolder()) return State::Foreign;
  return ping == PQPING_OK ? State::Ready : State::Starting;
}

bool LocalServer::isRunning() const { return probe() != State::Stopped; }

QString LocalServer::foreignServerText() const {
  return QStringLiteral("Another database server already listens on the socket folder %1; "
                        "the local server in %2 cannot use it.")
      .arg(QDir::toNativeSeparators(socketFolder()), QDir::toNativeSeparators(root_));
}

bool LocalServer::start() {
  error_.clear();
  switch (probe()) {
    case State::Ready:
      return true;
    case State::Foreign:
      error_ = foreignServerText();
      return false;
    default:
      break;
  }
  ServerAccount account;
  if (!serverAccount(account, error_)) return false;
  const QString bin = findServerPrograms(binFolder_, &error_);
  if (bin.isEmpty()) return false;
  if (!QDir().mkpath(root_)) {
    error_ = QStringLiteral("Cannot create the folder %1 for the local database server.")
                 .arg(QDir::toNativeSeparators(root_));
    return false;
  }
  // Serialises first use and start between program instances sharing the folder.
  QLockFile lock(root_ + QLatin1String("/server.lock"));
  lock.setStaleLockTime(0);  // a live holder may take minutes; a dead one is detected by pid
  // The wait covers another instance's cluster creation and server start, 120 + 60 = 180 seconds.
  // The lock is released when `lock` goes out of scope, so it is held until the server is ready or
  // start() has failed.
  if (!lock.tryLock(kInitdbTimeoutMs + kStartTimeoutMs)) {
    error_ = lock.error() == QLockFile::LockFailedError
                 ? QStringLiteral("Another program is still starting the local database server in %1.")
                 : QStringLiteral("The folder %1 is not writable.");
    error_ = error_.arg(QDir::toNativeSeparators(root_));
    return false;
  }
  if (const QString barrier = folderBarringAccount(root_, account); !barrier.isEmpty()) {
    error_ = QStringLiteral("The system user %1, which runs the local database server, cannot reach the folder %2: "
                            "%3 does not let it pass.")
                 .arg(account.name, QDir::toNativeSeparators(root_), QDir::toNativeSeparators(barrier));
    return false;
  }
  if (!giveTo(root_, account)) {
    error_ = QStringLiteral("Cannot give the folder %1 to the system user %2.")
                 .arg(QDir::toNativeSeparators(root_), account.name);
    return false;
  }
  switch (probe()) {  // another instance may have started it while we waited for the lock
    case State::Stopped:
      break;
    case State::Foreign:
      error_ = foreignServerText();
      return false;
    default:
      return waitUntilReady(QStringLiteral("The local database server does not accept connections."));
  }
  // PG_VERSION marks an existing cluster. A base backup brings it too, so a folder filled by
  // makeStandbyOf() skips initdb.
  if (!QFileInfo::exists(dataFolder() + QLatin1String("/PG_VERSION")) && !initCluster(bin, account)) return false;
  // Both steps come before the launch, because the server reads its port and socket folder at
  // startup and the folder must exist by then.
  if (!writeServerSettings() || !prepareSocketFolder(account)) return false;

  QString output;
  // pg_ctl waits up to 60 seconds by its own -t and we wait 75, so its own report normally arrives
  // before we would kill it.
  const bool started = runProgram(bin + QLatin1String("/pg_ctl"),
                                  {QStringLiteral("-D"), dataFolder(), QStringLiteral("-l"), logFile(),
                                   QStringLiteral("-w"), QStringLiteral("-t"), QString::number(kStartTimeoutMs / 1000),
                                   QStringLiteral("start")},
                                  root_, account, kStartTimeoutMs + kProcessGraceMs, output);
  const QString failure = QStringLiteral("The local database server did not start.\n%1\n%2")
                              .arg(output, fileTail(logFile(), kLogTailLines));
  if (!started) {
    error_ = failure;
    return false;
  }
  return waitUntilReady(failure);
}

bool LocalServer::waitUntilReady(const QString& failureText) {
  const QDeadlineTimer deadline(kStartTimeoutMs);
  for (;;) {
    switch (probe()) {
      case State::Ready:
        return true;
      case State::Foreign:
        error_ = foreignServerText();
        return false;
      default:
        break;
    }
    if (deadline.hasExpired()) {
      error_ = failureText;
      return false;
    }
    QThread::msleep(100);
  }
}

bool LocalServer::initCluster(const QString& bin, const ServerAccount& account) {
  // -U is explicit because initdb would otherwise name the role after the account it runs under,
  // which differs from superUser() when we are root. Peer admits a socket client only as the role
  // named like its system user, and host connections are rejected.
  const QStringList common{QStringLiteral("-D"), dataFolder(), QStringLiteral("-U"), superUser(),
                           QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--auth-local=peer"),
                           QStringLiteral("--auth-host=reject")};
  const QStringList icu{QStringLiteral("--locale-provider=icu"), QStringLiteral("--icu-locale=und")};
  const QString initdb = bin + QLatin1String("/initdb");
  QString output;
  if (runProgram(initdb, common + icu, root_, account, kInitdbTimeoutMs, output)) return true;
  // A build without ICU refuses the provider: take the server's default collation instead.
  if (output.contains(QLatin1String("icu"), Qt::CaseInsensitive) &&
      runProgram(initdb, common, root_, account, kInitdbTimeoutMs, output))
    return true;
  error_ = QStringLiteral("Could not create the local database server in %1.\n%2")
               .arg(QDir::toNativeSeparators(dataFolder()), output);
  return false;
}

// Our settings go last in postgresql.conf, so they win over the lines above them; they are
// rewritten at each start (a moved folder gets its new socket folder), other lines are kept.
bool LocalServer::writeServerSettings() {
  QFile conf(dataFolder() + QLatin1String("/postgresql.conf"));
  // Rewritten in place: the file keeps its owner, the server's system user.
  if (!conf.open(QIODevice::ReadWrite)) {
    error_ = QStringLiteral("Cannot update %1: %2").arg(QDir::toNativeSeparators(conf.fileName()), conf.errorString());
    return false;
  }
  QByteArray text = conf.readAll();
  // Cuts the block of an earlier start, both markers included, so the blocks do not pile up. A
  // file holding line a, the old block and line b becomes a, b and then the new block at the end.
  const qsizetype begin = text.indexOf(kSettingsBegin);
  const qsizetype end = begin < 0 ? -1 : text.indexOf(kSettingsEnd, begin);
  if (end >= 0) text.remove(begin, end + qstrlen(kSettingsEnd) - begin);
  if (!text.isEmpty() && !text.endsWith('\n')) text += '\n';
  QString socket = socketFolder();
  // A quote inside a quoted value of postgresql.conf is doubled: /srv/o'x/run is written as
  // '/srv/o''x/run'.
  socket.replace(QLatin1Char('\''), QLatin1String("''"));
  text += kSettingsBegin;
  text += QStringLiteral("listen_addresses = ''\n"
                         "unix_socket_directories = '%1'\n"
                         "unix_socket_permissions = 0700\n"
                         "port = %2\n")
              .arg(socket)
              .arg(port())
              .toUtf8();
  text += kSettingsEnd;
  // resize() comes last: when the new text is shorter than the old, it cuts off the old tail that
  // the write did not cover.
  if (!conf.seek(0) || conf.write(text) != text.size() || !conf.resize(text.size())) {
    error_ = QStringLiteral("Cannot update %1: %2").arg(QDir::toNativeSeparators(conf.fileName()), conf.errorString());
    return false;
  }
  return true;
}

bool LocalServer::prepareSocketFolder(const ServerAccount& account) {
  const QString folder = socketFolder();
  const QByteArray path = QFile::encodeName(folder);
  if (!QDir().mkpath(folder)) {
    error_ = QStringLiteral("Cannot create the socket folder %1.").arg(QDir::toNativeSeparators(folder));
    return false;
  }
  // The result is not tested here, because the owner check that follows catches a failed chown.
  giveTo(folder, account);
  struct stat info {};
  // A folder in /tmp that someone else made first must not receive our socket.
  if (stat(path.constData(), &info) != 0 || info.st_uid != account.uid || chmod(path.constData(), 0700) != 0) {
    error_ = QStringLiteral("The socket folder %1 is in use by another user.").arg(QDir::toNativeSeparators(folder));
    return false;
  }
  return true;
}

bool LocalServer::stop(StopMode mode) {
  error_.clear();
  // Looks at the process and not at the socket, so a server that no longer answers is still
  // stopped. No live process counts as success.
  if (!processAlive(readPostmasterPid(dataFolder()).pid)) return true;
  ServerAccount account;
  if (!serverAccount(account, error_)) return false;
  const QString bin = findServerPrograms(binFolder_, &error_);
  if (bin.isEmpty()) return false;
  QString output;
  const QString modeWord = mode == StopMode::Immediate ? QStringLiteral("immediate") : QStringLiteral("fast");
  if (runProgram(bin + QLatin1String("/pg_ctl"),
                 {QStringLiteral("-D"), dataFolder(), QStringLiteral("-m"), modeWord, QStringLiteral("-w"),
                  QStringLiteral("-t"), QString::number(kStopTimeoutMs / 1000), QStringLiteral("stop")},
                 root_, account, kStopTimeoutMs + kProcessGraceMs, output))
    return true;
  error_ = QStringLiteral("The local database server did not stop.\n%1").arg(output);
  return false;
}

bool LocalServer::makeStandbyOf(const LocalServer& primary, const QString& slot) {
  error_.clear();
  ServerAccount account;
  if (!serverAccount(account, error_)) return false;
  const QString bin = findServerPrograms(binFolder_, &error_);
  if (bin.isEmpty()) return false;
  // pg_basebackup needs an empty or absent target, and an existing folder may hold a cluster with
  // data, so it is refused before anything is touched.
  if (QFileInfo::exists(dataFolder())) {
    error_ = QStringLiteral("The folder %1 already holds a server.").arg(QDir::toNativeSeparators(dataFolder()));
    return false;
  }
  if (!QDir().mkpath(root_) || !giveTo(root_, account)) {
    error_ = QStringLiteral("Cannot create the folder %1 for the standby.").arg(QDir::toNativeSeparators(root_));
    return false;
  }
  // As the server's system user, so the files are its own and so is the replication login the
  // standby keeps in primary_conninfo.
  QString output;
  // -C makes the slot on the primary and fails if it is already there. -X stream fetches the log
  // written during the copy, so the backup is complete in itself, and -c fast asks for a
  // checkpoint at once. The login name matches the system user running the command, as peer
  // authentication requires. The whole copy has to finish within kInitdbTimeoutMs, two minutes.
  if (runProgram(bin + QLatin1String("/pg_basebackup"),
                 {QStringLiteral("-D"), dataFolder(), QStringLiteral("-h"), primary.socketFolder(), QStringLiteral("-p"),
                  QString::number(primary.port()), QStringLiteral("-U"), account.switchUser ? account.name : superUser(),
                  QStringLiteral("-R"), QStringLiteral("-X"), QStringLiteral("stream"), QStringLiteral("-c"),
                  QStringLiteral("fast"), QStringLiteral("-C"), QStringLiteral("-S"), slot},
                 root_, account, kInitdbTimeoutMs, output))
    return true;
  error_ = QStringLiteral("The base backup of the primary failed.\n%1").arg(output);
  return false;
}

bool LocalServer::promote() {
  error_.clear();
  ServerAccount account;
  if (!serverAccount(account, error_)) return false;
  const QString bin = findServerPrograms(binFolder_, &error_);
  if (bin.isEmpty()) return false;
  QString output;
  // With -w pg_ctl returns success only once recovery has ended, and gives up after 60 seconds;
  // our own limit is again 15 seconds longer.
  if (runProgram(bin + QLatin1String("/pg_ctl"),
                 {QStringLiteral("-D"), dataFolder(), QStringLiteral("-w"), QStringLiteral("-t"),
                  QString::number(kStartTimeoutMs / 1000), QStringLiteral("promote")},
                 root_, account, kStartTimeoutMs + kProcessGraceMs, output))
    return true;
  error_ = QStringLiteral("The standby was not promoted.\n%1").arg(output);
  return false;
}

}  // namespace db
