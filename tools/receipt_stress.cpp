// Receipts saved from many threads at once on a generated book, aimed at a few shared loans over
// several receipt series, optionally while the server is killed and started again; then the
// books are checked and every save's report is held against what was stored.
//   receipt_stress [--threads 8] [--receipts 1000] [--kills 24]
#include <cstdio>
#include <map>
#include <thread>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include "LocalServer.h"
#include "book_generator.h"
#include "company_book.h"
#include "console_prompts.h"
#include "server_killer.h"
#include "stress_checks.h"
#include "stress_receipts.h"
#include "target_database.h"
#include "tool_arguments.h"

namespace {

// Flushes after each line, so that output sent to a pipe or a log file shows how far a long run
// has come instead of waiting for the buffer to fill.
void print(const QString& line) {
  std::printf("%s\n", qPrintable(line));
  std::fflush(stdout);
}

// Gives exit code 2, for a run that could not be set up or carried through. That keeps it apart
// from the 1 that main returns when the run finished but its checks found something wrong.
int fail(const QString& text) {
  std::fprintf(stderr, "receipt_stress: %s\n", qPrintable(text));
  return 2;
}

// Refusals name the party and serial after the text; they are counted by the text alone.
QString refusalKind(const QString& error) {
  // A text without the marker (-1) or beginning with it (0) is kept whole. Otherwise the part in
  // front is cut off and trimmed, so two refusals that differ only in party and serial fall under
  // one key.
  const int detail = error.indexOf(QLatin1String("Party Name"));
  return detail > 0 ? error.left(detail).trimmed() : error;
}

// Each attempt raises exactly one of these counts, so together they add up to the number of saves
// tried.
struct Tally {
  int stored = 0;
  int notKnown = 0;
  int serverAway = 0;
  int deadlocks = 0;
  int rawConstraint = 0;
  std::map<QString, int> refused;  // by text
  std::map<QString, int> other;    // by text
};

// Goes by the opening words only, because what follows varies with the receipt. If the wording of
// that message changes, such refusals move to the other errors.
bool isRefusal(const QString& error) { return error.startsWith(QLatin1String("Receipt Amt exceed")); }

// Sorts by the reported outcome first. The error text is looked at only for saves reported as
// failed.
Tally tally(const std::vector<devtools::StressAttempt>& attempts) {
  Tally t;
  for (const auto& attempt : attempts) {
    // The continue statements go on to the next attempt, while the break leaves only the switch,
    // so a failed save carries on to the tests of its text below.
    switch (attempt.report) {
      case devtools::SaveReport::Stored: ++t.stored; continue;
      case devtools::SaveReport::NotKnown: ++t.notKnown; continue;
      case devtools::SaveReport::Failed: break;
    }
    // The first match wins, so a text that speaks of a lost server is counted there whatever else
    // it contains. What no test recognises is grouped by its first line, cut to 120 characters, so
    // that errors differing only in their later lines share one count.
    if (devtools::serverWasAway(attempt.error)) ++t.serverAway;
    else if (attempt.error.contains(QLatin1String("deadlock detected"))) ++t.deadlocks;
    else if (attempt.error.contains(QLatin1String("ck_colloanpayment"), Qt::CaseInsensitive)) ++t.rawConstraint;
    else if (isRefusal(attempt.error)) ++t.refused[refusalKind(attempt.error)];
    else ++t.other[attempt.error.section(QLatin1Char('\n'), 0, 0).left(120)];
  }
  return t;
}

// The server of the run, in a folder of its own under /tmp.
bool startOwnServer(QTemporaryDir& folder, std::unique_ptr<db::LocalServer>& server) {
  // Returns before a server object exists, so a caller that gets false must test the pointer
  // before asking it for an error text.
  if (!folder.isValid()) return false;
  // Run as root, the server's own user must pass through the folder to reach the cluster.
  QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                           QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
  // Stored with the caller before it is started, so that the reason is still there to read when
  // the start fails.
  server = std::make_unique<db::LocalServer>(folder.path() + QStringLiteral("/server"));
  return server->start();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Saves receipts from many threads on shared loans and checks the books."));
  parser.addHelpOption();
  const QCommandLineOption threadsOption(QStringLiteral("threads"), QStringLiteral("Threads (default 8)."),
                                         QStringLiteral("n"), QStringLiteral("8"));
  const QCommandLineOption receiptsOption(QStringLiteral("receipts"), QStringLiteral("Receipts per thread (default 1000)."),
                                          QStringLiteral("n"), QStringLiteral("1000"));
  const QCommandLineOption loansOption(QStringLiteral("loans"), QStringLiteral("Shared loans (default 12)."),
                                       QStringLiteral("n"), QStringLiteral("12"));
  const QCommandLineOption seriesOption(QStringLiteral("series"), QStringLiteral("Receipt series, at most (default 4)."),
                                        QStringLiteral("n"), QStringLiteral("4"));
  const QCommandLineOption killsOption(QStringLiteral("kills"),
                                       QStringLiteral("Times the server is killed and started again (default 0)."),
                                       QStringLiteral("n"), QStringLiteral("0"));
  const QCommandLineOption seedOption(QStringLiteral("seed"), QStringLiteral("Seed of the book and the run (default 1)."),
                                      QStringLiteral("n"), QStringLiteral("1"));
  const QCommandLineOption cnnOption(QStringLiteral("cnn"),
                                     QStringLiteral("A book made by generate_book, as a libpq connection string; "
                                                    "without it the run makes its own server and book."),
                                     QStringLiteral("string"));
  parser.addOptions({threadsOption, receiptsOption, loansOption, seriesOption, killsOption, seedOption, cnnOption});
  devtools::parseOrExit(parser, app.arguments());

  // One flag for each number, because a failed conversion yields 0. Without its flag "--kills abc"
  // would pass as no kills at all, and a mistyped seed would quietly run as seed 0.
  bool ok[6] = {};
  devtools::StressPlan plan;
  plan.threads = parser.value(threadsOption).toInt(&ok[0]);
  plan.receiptsPerThread = parser.value(receiptsOption).toInt(&ok[1]);
  const int loans = parser.value(loansOption).toInt(&ok[2]);
  const int series = parser.value(seriesOption).toInt(&ok[3]);
  const int kills = parser.value(killsOption).toInt(&ok[4]);
  plan.seed = parser.value(seedOption).toULongLong(&ok[5]);
  if (!ok[0] || plan.threads < 1 || plan.threads > 64) return fail(QStringLiteral("--threads takes 1 to 64"));
  if (!ok[1] || plan.receiptsPerThread < 1) return fail(QStringLiteral("--receipts takes a whole number above 0"));
  if (!ok[2] || loans < 4) return fail(QStringLiteral("--loans takes 4 or more"));
  if (!ok[3] || series < 1) return fail(QStringLiteral("--series takes 1 or more"));
  if (!ok[4] || kills < 0) return fail(QStringLiteral("--kills takes 0 or more"));
  if (!ok[5]) return fail(QStringLiteral("--seed takes a whole number"));
  // The killer works on the run's own server object, which stays null when the book comes from a
  // connection string.
  if (kills > 0 && parser.isSet(cnnOption)) return fail(QStringLiteral("--kills needs the run's own server (no --cnn)"));
  // The same tag goes to the run and to checkAttempts afterwards. The time in milliseconds tells
  // this run from earlier ones on the same book.
  plan.runTag = QStringLiteral("stress-%1").arg(QDateTime::currentMSecsSinceEpoch());

  devtools::ConsolePrompts::install();
  // Declared before the server so that it is destroyed after it: the folder holds the cluster and
  // must not be removed while the server object still exists.
  QTemporaryDir folder(QStringLiteral("/tmp/zavcol-stress-XXXXXX"));
  std::unique_ptr<db::LocalServer> server;
  // Times everything including the making of the server and the book; runClock below covers the
  // saves alone.
  QElapsedTimer clock;
  clock.start();
  try {
    QString cnn = parser.value(cnnOption);
    if (cnn.isEmpty()) {
      if (!startOwnServer(folder, server))
        return fail(QStringLiteral("the run's server did not start: ") + (server ? server->errorText() : QString()));
      cnn = devtools::prepareTargetDatabase(server->connectionString(QStringLiteral("receipt_stress")), true);
      print(QStringLiteral("making a book"));
      devtools::buildCompanySchema(cnn);
      devtools::GeneratorOptions book;
      // One seed drives the book, the saves and the moments of the kills.
      book.seed = plan.seed;
      book.scale = 0.01;
      book.months = 1;
      const devtools::BookSummary made = devtools::generateBook(cnn, book);
      // A small book has two branches; each further one brings a receipt series of its own.
      devtools::CompanyBook company(cnn);
      // With two branches made and four series asked for, this adds S3 and S4. With two series or
      // fewer asked for it adds none.
      for (int branch = made.branches + 1; branch <= series; ++branch)
        company.addBranch(QStringLiteral("S%1").arg(branch), QStringLiteral("Stress %1").arg(branch));
    }
    // The line printed next takes its loan and series counts from what was found in the book,
    // which need not equal the numbers asked for.
    const devtools::StressTarget target = devtools::readStressTarget(cnn, loans, series);
    print(QStringLiteral("%1 threads x %2 receipts on %3 shared loans over %4 receipt series, %5 kills")
              .arg(plan.threads).arg(plan.receiptsPerThread).arg(target.loans.size()).arg(target.series.size()).arg(kills));

    // Shared by reference between the killer's thread and the run, so it has to outlive both; the
    // join below sees to that.
    std::atomic<bool> running{true};
    devtools::KillRecord killed;
    std::thread killer;
    // The thread writes the killed record without a lock, so nothing may read it before the join.
    if (kills > 0) killer = std::thread([&] { killed = devtools::killAtRandom(*server, kills, plan.seed, running); });
    const QElapsedTimer runClock = [] { QElapsedTimer c; c.start(); return c; }();
    const auto attempts = devtools::runStress(cnn, target, plan, running);
    // Read before the join, so that time spent waiting for the killer to finish is not counted as
    // time spent saving.
    const qint64 runMs = runClock.elapsed();
    // Must come before the checks: they need a server that is no longer being killed, and the
    // killed record is complete only now. Without kills no thread was started, and joining it
    // would throw.
    if (killer.joinable()) killer.join();

    const Tally t = tally(attempts);
    print(QStringLiteral("saves tried: %1 in %2 s").arg(attempts.size()).arg(runMs / 1000.0, 0, 'f', 1));
    print(QStringLiteral("accepted: %1").arg(t.stored));
    int refused = 0;
    for (const auto& [text, count] : t.refused) refused += count;
    print(QStringLiteral("refused: %1").arg(refused));
    for (const auto& [text, count] : t.refused) print(QStringLiteral("  %1  %2").arg(count, 6).arg(text));
    print(QStringLiteral("deadlocks: %1").arg(t.deadlocks));
    print(QStringLiteral("raw constraint texts: %1").arg(t.rawConstraint));
    print(QStringLiteral("not known: %1").arg(t.notKnown));
    print(QStringLiteral("server away (not reached, or gone before COMMIT; entered again): %1").arg(t.serverAway));
    int others = 0;
    for (const auto& [text, count] : t.other) others += count;
    print(QStringLiteral("other errors: %1").arg(others));
    for (const auto& [text, count] : t.other) print(QStringLiteral("  %1  %2").arg(count, 6).arg(text));
    if (kills > 0) {
      print(QStringLiteral("kills: %1 of %2").arg(killed.done).arg(kills));
      for (const QString& problem : killed.problems) print(QStringLiteral("  ") + problem);
    }

    int breaks = 0;
    // The total adds up the breaks of every invariant, but only those with breaks are named.
    for (const auto& invariant : devtools::checkInvariants(cnn)) {
      breaks += invariant.count;
      if (invariant.count > 0) print(QStringLiteral("invariant broken: %1 (%2)").arg(invariant.what).arg(invariant.count));
    }
    print(QStringLiteral("invariant breaks: %1").arg(breaks));
    // Holds each report against the stored rows. For saves whose outcome was not known either
    // finding is acceptable, so those two figures are printed but do not affect the exit code.
    const devtools::AttemptCheck check = devtools::checkAttempts(cnn, plan.runTag, attempts);
    print(QStringLiteral("reported stored, not stored: %1").arg(check.lostReportedStored));
    print(QStringLiteral("reported failed, stored: %1").arg(check.storedReportedFailed));
    print(QStringLiteral("half stored: %1").arg(check.halfStored));
    print(QStringLiteral("not known, found stored: %1; not stored: %2").arg(check.notKnownStored).arg(check.notKnownNotStored));
    // Whole seconds, rounded down: 59,900 ms prints as 59.
    print(QStringLiteral("done in %1 s").arg(clock.elapsed() / 1000));
    // Stopped only after the last check has read the book. There is no server here when the book
    // came from --cnn.
    if (server) server->stop();
    // Refusals, saves that met an absent server, unknown outcomes and other errors are printed
    // without failing the run. A deadlock or a raw constraint text fails it even when the books
    // balance.
    const bool whole = breaks == 0 && check.lostReportedStored == 0 && check.storedReportedFailed == 0 &&
                       check.halfStored == 0 && t.deadlocks == 0 && t.rawConstraint == 0;
    return whole ? 0 : 1;
  } catch (const devtools::BookError& error) {
    if (server) server->stop();
    return fail(QString::fromUtf8(error.what()));
  }
}
