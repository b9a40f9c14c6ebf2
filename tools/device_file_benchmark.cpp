// device_file_benchmark: colReceipts.Load of a 50,000-line day file written by the device
// simulator, pull included, against its floor: the same bytes read and cut into lines and
// fields with no conversion. Target: at most 3 times the floor. See tools/README.md.
#include <algorithm>
#include <cstdio>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <limits>
#include <QTemporaryDir>
#include "colAgents.h"
#include "console_prompts.h"
#include "colMasters.h"
#include "colReceipts.h"
#include "fieldpad_device.h"
#include "frmMain.h"
#include "tool_arguments.h"

namespace {

constexpr int Lines = 50000;
constexpr int Rounds = 5;

QByteArray readAll(const QString& path) {
  QFile file(path);
  file.open(QIODevice::ReadOnly);
  return file.readAll();
}

void writeAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // Truncating matters when a longer file is already there, whose tail would otherwise remain.
  file.open(QIODevice::WriteOnly | QIODevice::Truncate);
  file.write(bytes);
}

// The floor: the file's bytes read and cut into lines and fields.
qint64 floorNanoseconds(const QString& path) {
  QElapsedTimer timer;
  timer.start();
  const QByteArray bytes = readAll(path);
  qsizetype fields = 0;
  for (const QByteArray& line : bytes.split('\n')) fields += line.split(',').size();
  const qint64 elapsed = timer.nsecsElapsed();
  // Using the count keeps the splitting from being dropped as unused work, and it exposes an
  // unreadable file: empty bytes split into one field, far below 50,000.
  if (fields < Lines) std::fprintf(stderr, "floor read too little\n");
  return elapsed;
}

}  // namespace

// What --help prints.
static const char* const Usage =
    "usage: device_file_benchmark\n"
    "  Reading a 50,000-line day file written by the device simulator against its floor; works in\n"
    "  temporary folders of its own.\n";

int main(int argc, char** argv) {
  devtools::answerHelp(argc, argv, Usage);
  QCoreApplication app(argc, argv);
  QTemporaryDir home;
  QTemporaryDir pad;
  // Both folders are redirected before the agent and device code below first runs, so the run
  // works in the temporary ones.
  qputenv("ZAVCOL_HOME", home.path().toUtf8());
  qputenv("ZAVCOL_FIELDPAD", pad.path().toUtf8());
  devtools::ConsolePrompts::install();

  fieldpad_device::init(pad.path(), "BENCH");
  agentsync::colAgents agents;
  // The code "A1" is the one the simulated collections are made under further down.
  agents.Add("Bench", "A1", "pw");
  agentsync::frmMain::instance().preparedWorkFolder();
  agents.Save();
  agentsync::colMasters masters;
  // Pads the number to five digits, so the loans run from LN00001 to LN00200.
  for (int n = 1; n <= 200; ++n)
    masters.Add("DL", QString("LN%1").arg(n, 5, 10, QChar('0')), "Party", "Road", "Town", "Main",
                core::Money::fromUnits(100000000), {}, {}, {}, 0);
  if (!masters.Save()) {
    std::fprintf(stderr, "the push failed\n");
    return 1;
  }
  const QDate day = QDate::currentDate();
  fieldpad_device::collect(pad.path(), day, Lines, 1, "A1");
  const QString deviceFile = fieldpad_device::dayFilePath(pad.path(), day);
  // Kept in memory before the first load, because every round puts the device file back from these
  // bytes.
  const QByteArray dayBytes = readAll(deviceFile);
  const QString workFile = agentsync::frmMain::workFolderPath() + "/" + QFileInfo(deviceFile).fileName();

  qint64 best = std::numeric_limits<qint64>::max();
  qint64 bestFloor = best;
  for (int round = 0; round < Rounds; ++round) {
    // Without removing the pulled copy and restoring the device file, later rounds would not start
    // from the same state as the first. Both happen before the timer starts.
    QFile::remove(workFile);
    writeAll(deviceFile, dayBytes);
    QElapsedTimer timer;
    timer.start();
    agentsync::colReceipts receipts;
    if (!receipts.Load() || receipts.Count() != Lines) {
      std::fprintf(stderr, "the load failed\n");
      return 1;
    }
    // The fastest of the five rounds counts, which drops rounds slowed by other work on the
    // machine.
    best = std::min(best, timer.nsecsElapsed());
    // Reads the copy that the load has just pulled into the work folder, so it can only run after
    // the load.
    bestFloor = std::min(bestFloor, floorNanoseconds(workFile));
  }
  const double ratio = static_cast<double>(best) / static_cast<double>(bestFloor);
  std::printf("Load of %d lines, pull included: %.1f ms\n", Lines, best / 1e6);
  std::printf("Floor (read, cut into lines and fields): %.1f ms\n", bestFloor / 1e6);
  std::printf("Ratio %.2f (target at most 3)\n", ratio);
  // A load of 120 ms over a floor of 50 ms is 2.4 and exits with 0; a ratio above 3 exits with 2,
  // apart from the 1 of a failed run.
  return ratio <= 3.0 ? 0 : 2;
}
