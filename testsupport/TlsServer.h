#pragma once
// A PostgreSQL server of a test's own, set up as an office's administrator sets one up: TLS on
// with a CA and a server certificate for "localhost" made with the openssl command, TCP on
// localhost at a free port, and one login role that may connect only over TLS with
// scram-sha-256 (made with PlainTcp: no TLS, the role over plain TCP with its password). Takes a
// few seconds to make; stopped and removed on destruction.
#include <memory>
#include <QString>
#include <QTemporaryDir>

namespace db {
class LocalServer;
}

namespace testsupport {

class TlsServer {
public:
  static constexpr const char* Role = "zav_clerk";
  static constexpr const char* RolePassword = "Clerk pass: 1";
  static constexpr const char* RoleDatabase = "office";  // owned by the role

  enum class Transport { Tls, PlainTcp };
  explicit TlsServer(Transport transport = Transport::Tls);  // throws std::runtime_error with what failed
  ~TlsServer();
  TlsServer(const TlsServer&) = delete;
  TlsServer& operator=(const TlsServer&) = delete;

  int port() const;
  // The superuser's string to a database, over the server's own socket.
  QString adminString(const QString& database) const;
  QString caFile() const;       // the CA that signed the server's certificate
  QString otherCaFile() const;  // a CA that signed nothing of this server
  bool stop();
  bool start();

private:
  QString tlsFile(const char* name) const;
  void makeCertificates();
  void configure(Transport transport);

  QTemporaryDir folder_;
  std::unique_ptr<db::LocalServer> server_;
};

}  // namespace testsupport
