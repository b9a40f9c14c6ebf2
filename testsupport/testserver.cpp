// testserver start|stop <folder>: the private server one ctest run shares.
#include <cstdio>

#include <QCoreApplication>
#include <QStringList>

#include "LocalServer.h"
#include "TestDatabase.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  // The argument list includes the program's name, so a valid call has three entries. Wrong usage
  // exits with 2, a failed start or stop with 1.
  if (args.size() != 3 || (args[1] != QLatin1String("start") && args[1] != QLatin1String("stop"))) {
    std::fprintf(stderr, "usage: testserver start|stop <folder>\n");
    return 2;
  }
  db::LocalServer server(args[2]);
  const bool starting = args[1] == QLatin1String("start");
  const bool ok = starting ? server.start() : server.stop();
  if (!ok) {
    std::fprintf(stderr, "%s\n", qPrintable(server.errorText()));
    return 1;
  }
  try {
    // Runs only after a successful start, as it needs a server to connect to; an exception from it
    // becomes a message and exit code 1.
    if (starting) testsupport::quickenTestServer(server.connectionString(QStringLiteral("postgres")));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
