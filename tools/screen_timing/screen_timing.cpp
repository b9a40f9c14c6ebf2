// A year's reports as the person at the screen meets them: the program started as a person
// starts it, on a display (its own Xvfb with openbox unless one is given), a fresh process per
// report, the company opened and the report reached through the program's own menu and keys.
// Timed from the key that starts the load: the first rows painted, all rows painted, the
// program's processor time meanwhile, the longest the window went unpainted (the time before
// the load's own progress included), the process's peak and what it holds once the report's
// window is closed. Then the report's floor, the rows its screen read read by plain SQL, in
// the same run, and the all-rows time as a ratio to it, with the host's load.
//
//   screen_timing --cnn "host=/work/bench/run port=5433 dbname=col_bench_100k" [--display :N]
//                 [--report NAME]... [--program PATH] [--log FILE]
//
// One line per report:
//   <Report> first_rows_s=X all_rows_s=X floor_s=X ratio=X cpu_s=X longest_still_s=X peak_mb=N
//            after_close_mb=N load=X
#include <cstdio>
#include <stdexcept>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTemporaryDir>

#include "book_facts.h"
#include "clsDbServer.h"
#include "gath_run.h"
#include "report_floor.h"
#include "report_walks.h"
#include "x_display.h"
#include "tool_arguments.h"

using namespace screentiming;

namespace {

// After the last busy pointer of a load this long with nothing busy, the load is over.
constexpr int SettledMs = 1500;
constexpr int LoadTimeoutMs = 600000;

struct Timing {
  double firstRowsS = -1;
  double allRowsS = -1;
  double longestStillS = 0;
  double cpuS = 0;  // the program's, from the starting key until the load had settled
  Memory memory;
  QString failure;
};

double secondsBetween(qint64 from, qint64 to) { return double(to - from) / 1e9; }

bool isRowsPaint(const Mark& m, const QString& screen) {
  return m.kind == QLatin1String("paint") && m.args.value(0) == screen && m.args.value(2) == QLatin1String("1");
}

// The program's server settings in its own settings folder: the book's server and user.
void writeServerSettings(const QString& home, const BookFacts& facts) {
  qputenv("ZAVCOL_HOME", home.toUtf8());
  clsDbServer& server = clsDbServer::shared();
  server.setServerName(facts.server);
  server.setUserName(facts.user);
  server.setUseSqlExpress(false);
}

Timing timeReport(const ReportWalk& walk, const BookFacts& facts, const Launch& launch, const QString& shots) {
  Timing timing;
  GathRun run(launch);
  if (!openCompany(run, facts)) {
    timing.failure = QStringLiteral("the company did not open");
    return timing;
  }
  const auto shoot = [&](const char* when) {
    if (!shots.isEmpty()) run.screenshot(QStringLiteral("%1/%2-%3.png").arg(shots, walk.name, QLatin1String(when)));
  };
  const bool prepared = walk.prepare(run, facts);
  run.idle(300);
  shoot("prepared");
  if (!prepared) {
    timing.failure = QStringLiteral("the report did not open");
    return timing;
  }
  const size_t from = run.marks().size();
  const qint64 started = nowNs();
  const double cpuBefore = run.cpuSeconds();
  walk.start(run);
  const std::optional<size_t> idle = run.settle(from, SettledMs, LoadTimeoutMs, timing.failure);
  timing.cpuS = run.cpuSeconds() - cpuBefore;
  shoot("loaded");
  if (!idle) return timing;
  const std::vector<Mark>& marks = run.marks();
  const qint64 idleAt = *idle == from ? started : marks[*idle].ns;
  qint64 firstRows = 0, allRows = 0, lastRowsBefore = 0;
  for (size_t i = from; i < marks.size(); ++i) {
    const Mark& m = marks[i];
    if (!isRowsPaint(m, walk.screen)) continue;
    if (firstRows == 0) firstRows = m.ns;
    if (m.ns < idleAt) lastRowsBefore = m.ns;
    else if (allRows == 0) allRows = m.ns;
  }
  if (allRows == 0) allRows = lastRowsBefore;
  if (firstRows == 0) {
    timing.failure = QStringLiteral("no rows were painted");
    return timing;
  }
  timing.firstRowsS = secondsBetween(started, firstRows);
  timing.allRowsS = secondsBetween(started, allRows);
  for (size_t i = from; i < marks.size(); ++i) {
    const Mark& m = marks[i];
    if (m.kind != QLatin1String("still")) continue;
    const qint64 begin = std::max(m.args.value(0).toLongLong(), started);
    const qint64 end = std::min(m.ns, allRows);
    if (end > begin) timing.longestStillS = std::max(timing.longestStillS, secondsBetween(begin, end));
  }
  // Closed as a person closes it (a question whether to close answered yes); what the process
  // holds then.
  const size_t beforeClose = run.marks().size();
  run.keys({QStringLiteral("Escape")});
  const auto closing = [&walk](const Mark& m) {
    return (m.kind == QLatin1String("close") && m.args.value(0) == walk.screen) || m.kind == QLatin1String("box");
  };
  auto closed = run.waitFor(closing, 30000, beforeClose);
  if (closed && run.marks()[*closed].kind == QLatin1String("box")) {
    run.keys({QStringLiteral("Return")});
    closed = run.waitFor(closing, 30000, *closed + 1);
  }
  if (!closed || run.marks()[*closed].kind == QLatin1String("box")) {
    timing.failure = QStringLiteral("the report's window did not close");
    return timing;
  }
  run.idle(1000);
  timing.memory = run.memory();
  run.quit();
  return timing;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Times the year's reports through the program on a display."));
  parser.addHelpOption();
  const QCommandLineOption cnnOption(QStringLiteral("cnn"), QStringLiteral("The book's connection string."),
                                     QStringLiteral("cnn"));
  const QCommandLineOption displayOption(QStringLiteral("display"),
                                         QStringLiteral("A display to use (default: an Xvfb of its own)."),
                                         QStringLiteral("display"));
  const QCommandLineOption reportOption(QStringLiteral("report"), QStringLiteral("A report to time (default: all)."),
                                        QStringLiteral("name"));
  const QCommandLineOption programOption(QStringLiteral("program"), QStringLiteral("The program (default: Gath)."),
                                         QStringLiteral("path"), QStringLiteral(GATH_PROGRAM));
  const QCommandLineOption shotsOption(QStringLiteral("shots"),
                                       QStringLiteral("A folder for pictures of each report as it opens and once loaded."),
                                       QStringLiteral("folder"));
  const QCommandLineOption logOption(QStringLiteral("log"), QStringLiteral("The program's output (default: none)."),
                                     QStringLiteral("file"));
  parser.addOptions({cnnOption, displayOption, reportOption, programOption, shotsOption, logOption});
  devtools::parseOrExit(parser, app.arguments());
  if (!parser.isSet(cnnOption)) {
    std::fprintf(stderr, "screen_timing: --cnn is required\n");
    return 1;
  }
  const QStringList wanted = parser.values(reportOption);
  for (const QString& name : wanted) {
    bool known = false;
    for (const ReportWalk& walk : reportWalks()) known = known || walk.name == name;
    if (!known) {
      std::fprintf(stderr, "screen_timing: no report named %s\n", qPrintable(name));
      return 1;
    }
  }
  int failed = 0;
  try {
    const BookFacts facts = readBookFacts(parser.value(cnnOption));
    const XDisplay display(parser.value(displayOption));
    for (const ReportWalk& walk : reportWalks()) {
      if (!wanted.isEmpty() && !wanted.contains(walk.name)) continue;
      QTemporaryDir home;
      writeServerSettings(home.path(), facts);
      const Launch launch{parser.value(programOption), QStringLiteral(SCREEN_TIMING_PROBE), display.name(), home.path(),
                          parser.value(logOption)};
      const Timing t = timeReport(walk, facts, launch, parser.value(shotsOption));
      if (!t.failure.isEmpty()) {
        std::printf("%s failed: %s\n", qPrintable(walk.name), qPrintable(t.failure));
        ++failed;
      } else {
        double floor = 0;
        try {
          floor = floorSeconds(facts.cnn, walk.floorReads(facts));
        } catch (const std::exception& error) {
          std::printf("%s failed: its floor: %s\n", qPrintable(walk.name), error.what());
          std::fflush(stdout);
          ++failed;
          continue;
        }
        std::printf(
            "%s first_rows_s=%.2f all_rows_s=%.2f floor_s=%.2f ratio=%.2f cpu_s=%.2f longest_still_s=%.2f peak_mb=%.0f "
            "after_close_mb=%.0f load=%.1f\n",
            qPrintable(walk.name), t.firstRowsS, t.allRowsS, floor, t.allRowsS / floor, t.cpuS, t.longestStillS,
            t.memory.peakMb, t.memory.residentMb, hostLoad());
      }
      std::fflush(stdout);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "screen_timing: %s\n", error.what());
    return 1;
  }
  return failed == 0 ? 0 : 2;
}
