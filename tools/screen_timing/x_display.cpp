/*
 * Launches helper programs through posix_spawnp and builds a private X display from two of them,
 * Xvfb first and then openbox. Each child leads its own process group, and its pid is the only
 * handle the other functions need: isRunning polls and reaps it, endProgram signals the group
 * through it. A pid of 0 stands for nothing started, so the destructor can run unchanged when the
 * display was given from outside.
 */
#include "x_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <vector>

#include <QByteArray>
#include <QElapsedTimer>
#include <QThread>

extern char** environ;

namespace screentiming {

pid_t spawnProgram(const QString& program, const QStringList& arguments, const QStringList& environment,
                   const QString& logFile, const QList<int>& keepFds) {
  std::vector<QByteArray> texts;
  texts.push_back(program.toLocal8Bit());
  for (const QString& argument : arguments) texts.push_back(argument.toLocal8Bit());
  // argv borrows the buffers held in texts, so texts must stay alive and unmodified until the
  // spawn call has returned; envp leans on envTexts likewise.
  std::vector<char*> argv;
  for (QByteArray& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);

  std::vector<QByteArray> envTexts;
  for (char** e = environ; *e; ++e) {
    const QByteArray entry(*e);
    bool replaced = false;
    // The '=' is part of the match, so an extra DISPLAY=:5 drops an inherited DISPLAY=:0 but
    // leaves a variable such as DISPLAYS alone.
    for (const QString& extra : environment)
      if (entry.startsWith(extra.section(QLatin1Char('='), 0, 0).toLocal8Bit() + '=')) replaced = true;
    if (!replaced) envTexts.push_back(entry);
  }
  for (const QString& extra : environment) envTexts.push_back(extra.toLocal8Bit());
  std::vector<char*> envp;
  for (QByteArray& text : envTexts) envp.push_back(text.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const QByteArray log = logFile.isEmpty() ? QByteArray("/dev/null") : logFile.toLocal8Bit();
  posix_spawn_file_actions_addopen(&actions, 1, log.constData(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  for (int fd : keepFds) {
    // A descriptor made close-on-exec survives being duplicated onto itself.
    const int flags = fcntl(fd, F_GETFD);
    if (flags >= 0) fcntl(fd, F_SETFD, flags & ~FD_CLOEXEC);
  }
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // A group of its own: a program it starts ends with it.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, texts.front().constData(), &actions, &attributes, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  // Close-on-exec goes back on before a failure is thrown, so programs spawned later do not
  // inherit these descriptors either way.
  for (int fd : keepFds) {
    const int flags = fcntl(fd, F_GETFD);
    if (flags >= 0) fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
  }
  if (failed != 0) throw std::runtime_error("cannot start " + program.toStdString());
  return pid;
}

// waitpid gives 0 only while the child still runs. The call that sees it ended also reaps it,
// after which the system may reuse the pid.
bool isRunning(pid_t pid) {
  int status = 0;
  return pid > 0 && waitpid(pid, &status, WNOHANG) == 0;
}

void endProgram(pid_t pid, int graceMs) {
  if (!isRunning(pid)) return;
  kill(-pid, SIGTERM);
  QElapsedTimer waited;
  waited.start();
  while (isRunning(pid) && waited.elapsed() < graceMs) QThread::msleep(20);
  if (isRunning(pid)) {
    kill(-pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
  }
}

XDisplay::XDisplay(const QString& given) : name_(given) {
  if (!name_.isEmpty()) return;
  int numberPipe[2];
  if (pipe2(numberPipe, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe for Xvfb");
  server_ = spawnProgram(QStringLiteral("Xvfb"),
                         {QStringLiteral("-displayfd"), QString::number(numberPipe[1]), QStringLiteral("-screen"),
                          QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                          QStringLiteral("tcp")},
                         {}, {}, {numberPipe[1]});
  // With our copy of the write end closed, an Xvfb that dies early ends the read loop by end of
  // file instead of a full timeout.
  close(numberPipe[1]);
  QByteArray number;
  pollfd wait{numberPipe[0], POLLIN, 0};
  // Reads byte by byte up to the newline, waiting at most ten seconds for each: "99\n" becomes the
  // name ":99".
  while (!number.endsWith('\n') && poll(&wait, 1, 10000) > 0) {
    char c = 0;
    if (read(numberPipe[0], &c, 1) != 1) break;
    number.append(c);
  }
  close(numberPipe[0]);
  if (number.trimmed().isEmpty()) {
    // A constructor that throws gets no destructor call, so the server is ended here.
    endProgram(server_);
    throw std::runtime_error("Xvfb did not say its display number (is it installed?)");
  }
  name_ = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
  windowManager_ = spawnProgram(QStringLiteral("openbox"), {}, {QStringLiteral("DISPLAY=") + name_}, {});
  QThread::msleep(500);  // the window manager takes the screen before the first window comes
}

XDisplay::~XDisplay() {
  endProgram(windowManager_);
  endProgram(server_);
}

}  // namespace screentiming
