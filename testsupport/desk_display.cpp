/*
 * Starts a private X server and, when asked, a window manager as child processes, and points Qt at
 * the display through the environment. startDeskWhenAsked takes its argument out first, then
 * starts the display, sets DISPLAY and only then starts the window manager, which connects to it.
 * One heap object holds both processes and their folder until stopDesk ends them in the opposite
 * order; onDesk reads its flag. A start that fails ends the whole process with exit code 2, so
 * callers handle no error.
 */
#include "desk_display.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sys/prctl.h>
#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace testsupport {
namespace {

struct Desk {
  QTemporaryDir folder{QDir::tempPath() + QStringLiteral("/zavcol-desk-XXXXXX")};
  std::unique_ptr<QProcess> display;
  std::unique_ptr<QProcess> windowManager;
  // Stays false on a bare display, so onDesk() is false there although a display is running.
  bool managed = false;
};

Desk* desk = nullptr;

[[noreturn]] void cannotStart(const QString& why) {
  std::fprintf(stderr, "desk: %s\n", qPrintable(why));
  std::fflush(stderr);
  std::exit(2);
}

std::unique_ptr<QProcess> startProgram(const QString& program, const QStringList& arguments) {
  auto process = std::make_unique<QProcess>();
  // Ends with the test process, even one that is killed or crashes.
  process->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
  // Output and error text stay apart: startDisplay reads the display number from the one and its
  // failure message from the other.
  process->setProcessChannelMode(QProcess::SeparateChannels);
  process->start(program, arguments);
  if (!process->waitForStarted(10'000))
    cannotStart(program + QStringLiteral(" did not start (installed by scripts/install-deps.sh): ") +
                process->errorString());
  return process;
}

// Starts Xvfb on a display number of its own choosing and answers ":N".
QByteArray startDisplay(Desk& desk) {
  desk.display = startProgram(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                                       QStringLiteral("-screen"), QStringLiteral("0"),
                                                       QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                                                       QStringLiteral("tcp")});
  // The number comes on one line once the server takes clients.
  QByteArray number;
  // The output may arrive in pieces, so it is gathered until the newline: "9" and then "9\n" give
  // ":99". The 30 seconds apply to each wait, not to the whole loop.
  while (!number.endsWith('\n')) {
    if (!desk.display->waitForReadyRead(30'000))
      cannotStart(QStringLiteral("Xvfb named no display: ") + QString::fromLocal8Bit(desk.display->readAllStandardError()));
    number += desk.display->readAllStandardOutput();
  }
  return ':' + number.trimmed();
}

// openbox with the settings of a plain desk and no key bindings of its own, so nothing but the
// program answers a key; its start-up command says when it manages the display.
void startWindowManager(Desk& desk) {
  const QString config = desk.folder.filePath(QStringLiteral("rc.xml"));
  QFile file(config);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write("<?xml version=\"1.0\"?>\n<openbox_config xmlns=\"http://openbox.org/3.4/rc\">\n"
                 "  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>\n"
                 "  <placement><policy>Smart</policy></placement>\n"
                 "  <desktops><number>1</number></desktops>\n"
                 "</openbox_config>\n") < 0)
    cannotStart(QStringLiteral("cannot write ") + config);
  // Closing flushes the buffered text, so openbox finds the whole configuration when it starts.
  file.close();
  const QString ready = desk.folder.filePath(QStringLiteral("ready"));
  desk.windowManager = startProgram(QStringLiteral("openbox"), {QStringLiteral("--sm-disable"),
                                                                QStringLiteral("--config-file"), config,
                                                                QStringLiteral("--startup"),
                                                                QStringLiteral("touch ") + ready});
  const QDeadlineTimer deadline(30'000);
  while (!QFile::exists(ready)) {
    // A window manager that has already exited fails at once instead of using up the 30 seconds.
    if (deadline.hasExpired() || desk.windowManager->state() == QProcess::NotRunning)
      cannotStart(QStringLiteral("openbox did not take the display: ") +
                  QString::fromLocal8Bit(desk.windowManager->readAllStandardError()));
    QThread::msleep(10);
  }
}

// Asks the process to end, and kills it if it is still there after 5 seconds. A null pointer, as
// the window manager is on a bare display, is left alone.
void stop(std::unique_ptr<QProcess>& process) {
  if (!process) return;
  process->terminate();
  if (!process->waitForFinished(5'000)) {
    process->kill();
    process->waitForFinished(5'000);
  }
  process.reset();
}

// The value of --desk=..., taken out of the arguments; empty without one.
QByteArray takeDeskArgument(int& argc, char** argv) {
  static constexpr char prefix[] = "--desk=";
  for (int i = 1; i < argc; ++i) {
    const QByteArray argument(argv[i]);
    if (!argument.startsWith(prefix)) continue;
    // Moves the later arguments, down by one: {test, --desk=bare, -x} becomes {test, -x}, argc
    // goes from 3 to 2, and the freed last slot becomes null. Only the first match is taken.
    for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
    argv[--argc] = nullptr;
    return argument.mid(int(sizeof prefix) - 1);
  }
  return {};
}

}  // namespace

bool startDeskWhenAsked(int& argc, char** argv) {
  const QByteArray asked = takeDeskArgument(argc, argv);
  // "--desk=" with no value counts as not asked, though it has been removed from the arguments.
  if (asked.isEmpty()) return false;
  if (asked != "openbox" && asked != "bare")
    cannotStart(QStringLiteral("unknown desk \"%1\" (openbox or bare)").arg(QString::fromLocal8Bit(asked)));
  desk = new Desk;
  if (!desk->folder.isValid()) cannotStart(QStringLiteral("no temporary folder"));
  const QByteArray display = startDisplay(*desk);
  // The window manager and the program both draw there.
  qputenv("DISPLAY", display);
  // Qt chooses its platform when the application object is constructed, so this has to be set
  // before then.
  qputenv("QT_QPA_PLATFORM", "xcb");
  if (asked == "openbox") startWindowManager(*desk);
  desk->managed = asked == "openbox";
  return true;
}

bool onDesk() { return desk && desk->managed; }

void stopDesk() {
  if (!desk) return;
  // The window manager is a client of the display, so it ends while its server still runs.
  stop(desk->windowManager);
  stop(desk->display);
  delete desk;
  desk = nullptr;
}

}  // namespace testsupport
