#pragma once
// One run of the program on a display, as a person starts it, with the probe loaded to tell
// what it paints (probe.cpp): the marks it sends, keys typed through the windowing system
// (xdotool, as a keyboard types them), menu items chosen, and the process's memory.
#include <sys/types.h>
#include <functional>
#include <optional>
#include <vector>
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace screentiming {

// Nanoseconds of the monotonic clock, the probe's clock too.
qint64 nowNs();

struct Mark {
  qint64 ns = 0;
  QString kind;  // ready, paint, open, close, strip, box, focus, still, busy, menu
  QStringList args;
};

struct Launch {
  QString program;   // the program's file
  QString probe;     // the probe library's file
  QString display;   // ":N"
  QString home;      // its settings folder (ZAVCOL_HOME)
  QString logFile;   // its standard output and error
};

struct Memory {
  double peakMb = 0;      // VmHWM
  double residentMb = 0;  // VmRSS
};

class GathRun {
public:
  explicit GathRun(const Launch& launch);
  ~GathRun();
  GathRun(const GathRun&) = delete;
  GathRun& operator=(const GathRun&) = delete;

  // The marks received so far (reads what has come).
  const std::vector<Mark>& marks();
  // The index of the first mark from `from` on that `wanted` accepts, waiting up to `timeoutMs`;
  // none when it did not come or the program ended.
  std::optional<size_t> waitFor(const std::function<bool(const Mark&)>& wanted, int timeoutMs, size_t from = 0);
  // Reads marks for this long.
  void idle(int ms);
  // Waits until the program is no longer busy (no busy pointer for `quietMs`) after the marks
  // from `from` on. Answers the index of the mark where its last busy spell ended (`from` when
  // none did); none, with the reason in `failure`, when a box asked something, the program
  // ended or it stayed busy for `timeoutMs`.
  std::optional<size_t> settle(size_t from, int quietMs, int timeoutMs, QString& failure);
  bool running() const;

  // Keys as xdotool names them ("Return", "alt+r"), pressed one after another.
  void keys(const QStringList& names);
  void type(const QString& text);
  // Chooses a menu item by its captions ("Report/Day Book"); false when the menu has none.
  bool menu(const QString& path);
  void quit();
  // A picture of the whole display into this PNG file.
  void screenshot(const QString& file);
  Memory memory() const;
  // The processor time the program has used so far, all its threads, in seconds.
  double cpuSeconds() const;

private:
  void read(int timeoutMs);
  void xdotool(const QStringList& arguments);

  Launch launch_;
  pid_t pid_ = 0;
  int marksFd_ = -1;
  int commandFd_ = -1;
  QByteArray pending_;
  std::vector<Mark> marks_;
};

}  // namespace screentiming
