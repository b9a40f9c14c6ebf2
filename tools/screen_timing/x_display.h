#pragma once
// The display the program is started on: one given (":N"), or an Xvfb of our own with openbox as
// its window manager, on the display number the server picks itself (-displayfd), so several
// developers' displays never collide. Ours ends with this object.
#include <sys/types.h>
#include <QList>
#include <QString>
#include <QStringList>

namespace screentiming {

class XDisplay {
public:
  // An empty name starts a display of our own; throws std::runtime_error when it cannot.
  explicit XDisplay(const QString& given);
  ~XDisplay();
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;

  QString name() const { return name_; }

private:
  QString name_;
  pid_t server_ = 0;
  pid_t windowManager_ = 0;
};

// Starts a program with these arguments and extra environment ("NAME=value"); standard output
// and error go to `logFile` (nothing when empty). Descriptors listed in `keepFds` stay open in it.
pid_t spawnProgram(const QString& program, const QStringList& arguments, const QStringList& environment,
                   const QString& logFile, const QList<int>& keepFds = {});
// Ends a program we started: SIGTERM, then SIGKILL after `graceMs`; reaps it.
void endProgram(pid_t pid, int graceMs = 2000);
// Whether it still runs (reaps it when it has ended).
bool isRunning(pid_t pid);

}  // namespace screentiming
