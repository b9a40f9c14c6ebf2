/*
 * Starts the program with the probe loaded and follows it over two socket pairs: marks come in on
 * one, commands go out on the other, while typed keys go through the display. Marks are only
 * appended, so an index is a point in time: a caller notes marks().size(), acts, then waits from
 * that index. Nothing collects marks in the background; they arrive while a method here reads.
 */
#include "gath_run.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <stdexcept>

#include <QFile>

#include "x_display.h"

namespace screentiming {

qint64 nowNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

GathRun::GathRun(const Launch& launch) : launch_(launch) {
  int marks[2];
  int commands[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, marks) != 0 ||
      socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, commands) != 0)
    throw std::runtime_error("cannot make the probe's channels");
  pid_ = spawnProgram(launch.program, {},
                      {QStringLiteral("DISPLAY=") + launch.display, QStringLiteral("ZAVCOL_HOME=") + launch.home,
                       QStringLiteral("LD_PRELOAD=") + launch.probe,
                       QStringLiteral("SCREEN_TIMING_MARKS_FD=%1").arg(marks[1]),
                       QStringLiteral("SCREEN_TIMING_COMMAND_FD=%1").arg(commands[1]),
                       QStringLiteral("QT_QPA_PLATFORM=xcb")},
                      launch.logFile, {marks[1], commands[1]});
  // The program holds these ends now. With the copies here closed, the marks channel reports its
  // end once the program has gone.
  close(marks[1]);
  close(commands[1]);
  marksFd_ = marks[0];
  commandFd_ = commands[0];
}

GathRun::~GathRun() {
  endProgram(pid_);
  close(marksFd_);
  close(commandFd_);
}

bool GathRun::running() const { return isRunning(pid_); }

// Takes at most one buffer a call; a timeout, an error or a closed channel leaves the marks as
// they were.
void GathRun::read(int timeoutMs) {
  pollfd wait{marksFd_, POLLIN, 0};
  if (poll(&wait, 1, timeoutMs) <= 0) return;
  char buffer[65536];
  const ssize_t n = ::read(marksFd_, buffer, sizeof buffer);
  if (n <= 0) return;
  pending_.append(buffer, n);
  // A read may stop in the middle of a line. "12 busy 1" with its newline and then "15 al" gives
  // one mark, and "15 al" stays pending until its rest comes.
  for (qsizetype end = pending_.indexOf('\n'); end >= 0; end = pending_.indexOf('\n')) {
    const QStringList words = QString::fromUtf8(pending_.left(end)).split(QLatin1Char(' '));
    pending_.remove(0, end + 1);
    if (words.size() < 2) continue;
    marks_.push_back({words[0].toLongLong(), words[1], words.mid(2)});
  }
}

// Later reads may move the vector's elements, so keep indices, not pointers to marks.
const std::vector<Mark>& GathRun::marks() {
  read(0);
  return marks_;
}

std::optional<size_t> GathRun::waitFor(const std::function<bool(const Mark&)>& wanted, int timeoutMs, size_t from) {
  const qint64 until = nowNs() + qint64(timeoutMs) * 1000000;
  for (;;) {
    for (size_t i = from; i < marks_.size(); ++i)
      if (wanted(marks_[i])) return i;
    // Marks already refused are not offered to `wanted` again.
    from = std::max(from, marks_.size());
    const qint64 left = (until - nowNs()) / 1000000;
    if (left <= 0 || !running()) return std::nullopt;
    // Short slices let the loop notice a program that ended before the timeout.
    read(int(std::min<qint64>(left, 50)));
  }
}

// Waits at least 1 ms a turn, since the last fraction of a millisecond would round to 0 and spin.
void GathRun::idle(int ms) {
  const qint64 until = nowNs() + qint64(ms) * 1000000;
  while (nowNs() < until) read(int(std::max<qint64>(1, (until - nowNs()) / 1000000)));
}

std::optional<size_t> GathRun::settle(size_t from, int quietMs, int timeoutMs, QString& failure) {
  size_t lastIdle = from;
  bool busy = false;  // as the marks before left it
  read(0);
  // A busy spell that began before `from` still counts, so its state is replayed from the earlier
  // marks.
  for (size_t i = 0; i < std::min(from, marks_.size()); ++i)
    if (marks_[i].kind == QLatin1String("busy")) busy = marks_[i].args.value(0) == QLatin1String("1");
  // Quiet is time the program served its loop with nothing busy: a window that stood still
  // without a busy pointer was not done.
  qint64 quietSince = nowNs();
  // Zero until an alive mark from `from` on is read, so earlier signs of life do not count.
  qint64 lastAlive = 0;
  const qint64 until = nowNs() + qint64(timeoutMs) * 1000000;
  for (size_t i = from;;) {
    read(0);
    for (; i < marks_.size(); ++i) {
      const Mark& m = marks_[i];
      if (m.kind == QLatin1String("busy")) {
        busy = m.args.value(0) == QLatin1String("1");
        // The mark's own time, not the time it was read, starts the quiet.
        quietSince = m.ns;
        if (!busy) lastIdle = i;
      } else if (m.kind == QLatin1String("still")) {
        quietSince = std::max(quietSince, m.ns);
      } else if (m.kind == QLatin1String("alive")) {
        lastAlive = m.ns;
      } else if (m.kind == QLatin1String("box")) {
        // A box waits for an answer, so waiting longer would not help.
        failure = QStringLiteral("a box asked: ") + m.args.join(QLatin1Char(' '));
        return std::nullopt;
      }
    }
    const qint64 now = nowNs();
    // With quietMs 700, a pointer released at 1000 ms and a gap ending at 1500 ms, this holds only
    // after 2200 ms, and only with an alive mark less than 300 ms old. The probe sends one about
    // every 100 ms.
    if (!busy && now - quietSince > qint64(quietMs) * 1000000 && now - lastAlive < 300000000) return lastIdle;
    if (!running()) {
      failure = QStringLiteral("the program ended");
      return std::nullopt;
    }
    if (now > until) {
      failure = QStringLiteral("it stayed busy");
      return std::nullopt;
    }
    read(20);
  }
}

void GathRun::xdotool(const QStringList& arguments) {
  // The text goes as UTF-8, and xdotool reads it in its locale's encoding: under the C locale
  // of a bare system it typed nothing of a Tamil name.
  const pid_t tool = spawnProgram(QStringLiteral("xdotool"), arguments,
                                  {QStringLiteral("DISPLAY=") + launch_.display, QStringLiteral("LC_ALL=C.UTF-8")},
                                  launch_.logFile);
  // Waiting for the tool keeps the keys of successive calls in order.
  int status = 0;
  waitpid(tool, &status, 0);
}

void GathRun::screenshot(const QString& file) {
  const pid_t tool = spawnProgram(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file},
                                  {QStringLiteral("DISPLAY=") + launch_.display}, launch_.logFile);
  int status = 0;
  waitpid(tool, &status, 0);
}

void GathRun::keys(const QStringList& names) {
  xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40")} + names);
}

void GathRun::type(const QString& text) {
  xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text});
}

// The mark count is taken before the command is sent, so a quick answer is not missed. The probe
// answers before it triggers the item: true means the item was found, not that its screen has
// opened.
bool GathRun::menu(const QString& path) {
  const size_t from = marks().size();
  const QByteArray line = (QStringLiteral("menu ") + path + QLatin1Char('\n')).toUtf8();
  if (::write(commandFd_, line.constData(), size_t(line.size())) != line.size()) return false;
  const auto answer = waitFor([](const Mark& m) { return m.kind == QLatin1String("menu"); }, 10000, from);
  return answer && marks_[*answer].args.value(0) == QLatin1String("ok");
}

// Marks are still read while waiting, for a full channel would block the program in its write. One
// still running after five seconds is left to the destructor.
void GathRun::quit() {
  const QByteArray line("quit\n");
  (void)!::write(commandFd_, line.constData(), size_t(line.size()));
  const qint64 until = nowNs() + qint64(5000) * 1000000;
  while (running() && nowNs() < until) read(20);
}

double GathRun::cpuSeconds() const {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid_));
  if (!stat.open(QIODevice::ReadOnly)) return 0;
  // The fields after the command's closing parenthesis: state is the first, utime the twelfth.
  const QByteArray text = stat.readAll();
  // The command's name may itself hold spaces or parentheses, hence the last one. Indices 11 and
  // 12 are user and system time in clock ticks: 250 and 50 at 100 ticks a second make 3 seconds.
  const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
  if (fields.size() < 13) return 0;
  return double(fields[11].toLongLong() + fields[12].toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

// The kernel gives these in kB, so 204800 becomes 200. Figures that cannot be read stay 0.
Memory GathRun::memory() const {
  Memory memory;
  QFile status(QStringLiteral("/proc/%1/status").arg(pid_));
  if (!status.open(QIODevice::ReadOnly)) return memory;
  for (const QByteArray& line : status.readAll().split('\n')) {
    const QList<QByteArray> words = line.simplified().split(' ');
    if (words.size() < 2) continue;
    if (words[0] == "VmHWM:") memory.peakMb = words[1].toDouble() / 1024.0;
    if (words[0] == "VmRSS:") memory.residentMb = words[1].toDouble() / 1024.0;
  }
  return memory;
}

}  // namespace screentiming
