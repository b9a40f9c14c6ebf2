/*
 * Points the reader library at a virtual device through environment variables and plays the finger
 * by sending text commands to its socket, one connection for each. The object has to exist before
 * the reader is opened. The variables belong to the whole process, so two of these objects at once
 * would disturb each other.
 */
#include "virtual_reader.h"
#include <QFileInfo>
#include <QLocalSocket>
#include <QTest>

namespace thumbcap::simulator {
namespace {
constexpr const char* StorageVariable = "FP_VIRTUAL_DEVICE_STORAGE";
constexpr const char* PlainVariable = "FP_VIRTUAL_DEVICE";
constexpr const char* DriverListVariable = "FP_DRIVERS_WHITELIST";
}  // namespace

VirtualReader::VirtualReader(Kind kind) {
  const bool plain = kind == Kind::Plain;
  // Set for Kind::None too: the list keeps real readers out, and without a socket variable no
  // virtual one appears.
  qputenv(DriverListVariable, plain ? "virtual_device" : "virtual_device_storage");
  if (kind != Kind::None) qputenv(plain ? PlainVariable : StorageVariable, socketPath().toLocal8Bit());
}

VirtualReader::~VirtualReader() {
  qunsetenv(StorageVariable);
  qunsetenv(PlainVariable);
  qunsetenv(DriverListVariable);
}

QString VirtualReader::socketPath() const { return folder_.filePath(QStringLiteral("reader.socket")); }

bool VirtualReader::waitForSocket(int timeoutMs) const {
  return QTest::qWaitFor([this] { return QFileInfo::exists(socketPath()); }, timeoutMs);
}

bool VirtualReader::send(const QString& command, int timeoutMs) const {
  QLocalSocket socket;
  socket.connectToServer(socketPath());
  // qWaitFor keeps events running, so a dialog on this thread goes on working meanwhile. Both
  // waits get the full timeoutMs, so 5000 can add up to about ten seconds.
  if (!QTest::qWaitFor([&] { return socket.state() == QLocalSocket::ConnectedState; }, timeoutMs)) return false;
  socket.write(command.toUtf8());
  // The device closes the connection once it has read the command; a new connection before
  // that would make it drop this one.
  const bool taken =
      QTest::qWaitFor([&] { return socket.state() == QLocalSocket::UnconnectedState; }, timeoutMs);
  if (!taken) socket.abort();
  return taken;
}

}  // namespace thumbcap::simulator
