/*
 * Runs a private PostgreSQL server that admits one password role over TCP, with or without TLS.
 * The constructor first starts it with its initial settings, because configure needs a live server
 * for its SQL. Certificates are made before configure names them, and a restart then puts
 * everything into effect. Administration goes through the server's own connection string, apart
 * from the role's way in. stop and start can also be called later, to take the server down and
 * bring it back.
 */
#include "TlsServer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

#include <QDir>
#include <QFile>
#include <QProcess>

#include "LocalServer.h"
#include "TestDatabase.h"
#include "free_port.h"

namespace testsupport {
namespace {

void openssl(const QStringList& arguments, const QString& folder) {
  QProcess process;
  // Lets the callers pass bare file names such as ca.key.
  process.setWorkingDirectory(folder);
  // Puts what openssl writes to standard error into readAll, and so into the exception.
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(QStringLiteral("openssl"), arguments);
  // A missing openssl program ends up here too, as waitForFinished returns false for a process
  // that never started.
  if (!process.waitForFinished(60'000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
    throw std::runtime_error("openssl " + arguments.join(' ').toStdString() + ": " + process.errorString().toStdString() +
                             "\n" + process.readAll().toStdString());
}

// A self-signed CA: its key and certificate.
void makeCa(const QString& name, const QString& subject, const QString& folder) {
  // The -nodes option leaves the key unencrypted, so nothing asks for a pass phrase. CA:TRUE and
  // keyCertSign are what allow the certificate to sign others.
  openssl({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2",
           "-subj", subject, "-addext", "basicConstraints=critical,CA:TRUE",
           "-addext", "keyUsage=critical,keyCertSign,cRLSign", "-keyout", name + ".key", "-out", name + ".crt"},
          folder);
}

void writeFile(const QString& path, const QByteArray& text) {
  // Closed, and with that flushed, on return, so a following openssl call reads the whole text.
  QFile file(path);
  // Rewritten in place, so a file of the server's own keeps its owner.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
    throw std::runtime_error("cannot write " + path.toStdString());
}

}  // namespace

TlsServer::TlsServer(Transport transport) : folder_(QStringLiteral("/tmp/zavcol-tls-XXXXXX")) {
  if (!folder_.isValid()) throw std::runtime_error("no folder for the TLS test server");
  server_ = std::make_unique<db::LocalServer>(folder_.path(), QString(), freeTcpPort());
  if (!server_->start()) throw std::runtime_error("TLS test server: " + server_->errorText().toStdString());
  if (transport == Transport::Tls) makeCertificates();
  configure(transport);
  // Listening on TCP and the TLS files take a restart.
  if (!stop() || !start()) throw std::runtime_error("TLS test server: " + server_->errorText().toStdString());
}

TlsServer::~TlsServer() { stop(); }

int TlsServer::port() const { return server_->port(); }
QString TlsServer::adminString(const QString& database) const { return server_->connectionString(database); }
// Exists only after construction with Transport::Tls, as does otherCaFile; the path is returned
// without a check.
QString TlsServer::caFile() const { return tlsFile("ca.crt"); }
QString TlsServer::otherCaFile() const { return tlsFile("other.crt"); }
bool TlsServer::stop() { return server_->stop(); }
bool TlsServer::start() { return server_->start(); }

QString TlsServer::tlsFile(const char* name) const { return folder_.filePath(QStringLiteral("tls/") + name); }

void TlsServer::makeCertificates() {
  const QString folder = folder_.filePath(QStringLiteral("tls"));
  if (!QDir().mkpath(folder)) throw std::runtime_error("cannot make " + folder.toStdString());
  makeCa(QStringLiteral("ca"), QStringLiteral("/CN=ZavCol test CA"), folder);
  // Signs nothing, so a client that verifies against other.crt has to refuse this server.
  makeCa(QStringLiteral("other"), QStringLiteral("/CN=Another CA"), folder);
  openssl({"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-subj", "/CN=localhost",
           "-keyout", "server.key", "-out", "server.csr"},
          folder);
  writeFile(tlsFile("server.ext"), "subjectAltName=DNS:localhost\n");
  openssl({"x509", "-req", "-in", "server.csr", "-CA", "ca.crt", "-CAkey", "ca.key", "-CAcreateserial", "-days", "2",
           "-extfile", "server.ext", "-out", "server.crt"},
          folder);
  // The server reads its key only when nobody else may (and as its own user, when we are root).
  struct stat owner {};
  // The owner of the data folder is the user the server runs as, which spares this code from
  // knowing that user's name.
  if (::stat(QFile::encodeName(server_->dataFolder()).constData(), &owner) != 0)
    throw std::runtime_error("cannot read the owner of the data folder");
  for (const char* name : {"server.key", "server.crt"}) {
    const QByteArray path = QFile::encodeName(tlsFile(name));
    // Without root the owner is already the user running the tests, and the chown changes nothing.
    if (::chown(path.constData(), owner.st_uid, owner.st_gid) != 0 || ::chmod(path.constData(), 0600) != 0)
      throw std::runtime_error("cannot hand " + path.toStdString() + " to the server");
  }
}

// Works once per server, since CREATE ROLE and CREATE DATABASE fail when the name is taken.
void TlsServer::configure(Transport transport) {
  const QString admin = server_->connectionString(QStringLiteral("postgres"));
  // Also picks the record type for pg_hba.conf below. A hostssl line matches encrypted connections
  // only, so a plain TCP connection finds no line and is rejected; a host line matches both.
  const bool tls = transport == Transport::Tls;
  // Each statement gets its own runSql call: several in one string would share a transaction,
  // where PostgreSQL refuses ALTER SYSTEM and CREATE DATABASE.
  runSql(admin, QStringLiteral("ALTER SYSTEM SET listen_addresses = 'localhost'"));
  if (tls) {
    runSql(admin, QStringLiteral("ALTER SYSTEM SET ssl = on"));
    // An absolute path, because PostgreSQL looks up relative ones from its data folder.
    runSql(admin, QStringLiteral("ALTER SYSTEM SET ssl_cert_file = '%1'").arg(tlsFile("server.crt")));
    runSql(admin, QStringLiteral("ALTER SYSTEM SET ssl_key_file = '%1'").arg(tlsFile("server.key")));
  }
  runSql(admin, QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'").arg(QLatin1String(Role), QLatin1String(RolePassword)));
  // Comes after the role, which has to exist before it can own the database.
  runSql(admin, QStringLiteral("CREATE DATABASE %1 OWNER %2").arg(QLatin1String(RoleDatabase), QLatin1String(Role)));
  // The superuser keeps its socket; the role comes only over TCP (with TLS when there is), and no
  // one else.
  writeFile(server_->dataFolder() + QStringLiteral("/pg_hba.conf"),
            QStringLiteral("local all all peer\n"
                           "%2 all %1 127.0.0.1/32 scram-sha-256\n"
                           "%2 all %1 ::1/128 scram-sha-256\n")
                .arg(QLatin1String(Role), tls ? QStringLiteral("hostssl") : QStringLiteral("host"))
                .toUtf8());
}

}  // namespace testsupport
