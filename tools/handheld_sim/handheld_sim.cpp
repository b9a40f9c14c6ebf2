// The hand-held machine on a pseudo-terminal, for a trial at a desk:
//   handheld_sim [--state DIR] [--fault ACTION[:COMMAND[:BLOCK[:TIMES[:MS]]]]]... [--busy]
//                [--erase-delay MS] [--last-answer K]
// Prints the slave path and the ZAVCOL_SERIAL_PORTS line to start the program with, then
// serves until interrupted. The state folder's CSV files are read at the start and written
// after each change the office makes.
#include <QCoreApplication>
#include <QMap>
#include <csignal>
#include <cstdio>
#include <thread>
#include "handheld_machine.h"
#include "machine_state.h"
#include "tool_arguments.h"

using namespace handheld;

namespace {

// A signal handler may portably write just this kind of variable, so the two handlers in main do
// nothing but set it, and main polls it between sleeps.
volatile std::sig_atomic_t interrupted = 0;

const QMap<QString, FaultAction>& actions() {
  static const QMap<QString, FaultAction> map{
      {"drop", FaultAction::DropByte},       {"checksum", FaultAction::DamageChecksum},
      {"endmark", FaultAction::DamageEndMark}, {"silent", FaultAction::Silent},
      {"delay", FaultAction::Delay},         {"twice", FaultAction::SendTwice},
      {"twicelate", FaultAction::SendTwiceLate},
      {"join", FaultAction::JoinWithNext},   {"split", FaultAction::Split},
      {"noise", FaultAction::Noise},         {"badrecord", FaultAction::BadRecord},
      {"hangup", FaultAction::HangUp},       {"code", FaultAction::AnswerCode},
      {"straybegin", FaultAction::StrayBegin}, {"droppercent", FaultAction::DropPercent},
      {"garbleamount", FaultAction::GarbleAmount}, {"shiftfield", FaultAction::ShiftField}};
  return map;
}

// ACTION[:COMMAND[:BLOCK[:TIMES[:MS]]]]; "code-Q" answers "Q" (and so "L", "H", "B", "X").
bool parseFault(const QString& spec, Fault& fault) {
  const QStringList parts = spec.split(u':');
  QString action = parts.value(0);
  if (action.startsWith("code-")) {
    fault.code = action.at(5).toLatin1();
    action = "code";
  }
  // Checked before the lookup, because value() on an unknown key would return a default
  // FaultAction and a misspelt name would then pass as some real fault.
  if (!actions().contains(action)) return false;
  fault.action = actions().value(action);
  // A missing or empty command means 'A'. So "silent::3:2" gives command 'A', block 3, two times
  // and the default delay of 1000 ms.
  fault.command = parts.size() > 1 && !parts[1].isEmpty() ? parts[1].at(0).toLatin1() : 'A';
  // The defaults here and below stand in for missing parts; a part that is present but empty reads
  // as 0.
  fault.block = parts.value(2, "0").toInt();
  fault.times = parts.value(3, "1").toInt();
  fault.delayMs = parts.value(4, "1000").toInt();
  return true;
}

const char* const Usage =
    "usage: handheld_sim [--state DIR] [--fault ACTION[:COMMAND[:BLOCK[:TIMES[:MS]]]]]"
    " [--busy] [--erase-delay MS] [--last-answer K]\n"
    "actions: drop checksum endmark silent delay twice join split noise badrecord"
    " hangup straybegin code-Q code-L code-H code-B code-X\n";

int usage() {
  std::fputs(Usage, stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  devtools::answerHelp(argc, argv, Usage);
  QCoreApplication app(argc, argv);
  HandheldMachine machine;
  if (machine.slavePath().isEmpty()) {
    std::fprintf(stderr, "handheld_sim: no pseudo-terminal could be made\n");
    return 1;
  }
  QString stateFolder;
  for (int i = 1; i < argc; ++i) {
    const QString arg = QString::fromLocal8Bit(argv[i]);
    if (arg == "--state") {
      stateFolder = devtools::optionValue(argc, argv, i);
    } else if (arg == "--fault") {
      Fault fault;
      if (!parseFault(devtools::optionValue(argc, argv, i), fault)) return usage();
      machine.addFault(fault);
    } else if (arg == "--busy") {
      machine.setBusy(true);
    } else if (arg == "--erase-delay") {
      machine.setEraseDelay(devtools::optionValue(argc, argv, i).toInt());
    } else if (arg == "--last-answer") {
      machine.setLastAnswer(devtools::optionValue(argc, argv, i).at(0).toLatin1());
    } else {
      return usage();
    }
  }
  // Without --state the machine lives in memory and nothing is read or written.
  if (!stateFolder.isEmpty()) {
    for (const QString& problem : loadState(machine, stateFolder))
      std::fprintf(stderr, "handheld_sim: %s\n", qPrintable(problem));
    // Written back at once, so a new folder gets its files and headings before the first change. A
    // row reported above is not in the machine, and so not in the rewritten file.
    saveState(machine, stateFolder);
    // Registered after loading, so that nothing done in loadState can save a half-read state over
    // the files. The folder is copied into the callback; the machine is held by reference and must
    // outlive it, which it does as a local of main.
    machine.onChange([&machine, stateFolder] { saveState(machine, stateFolder); });
  }
  std::printf("%s\nZAVCOL_SERIAL_PORTS=%s\n", qPrintable(machine.slavePath()),
              qPrintable(machine.slavePath()));
  // Output to a pipe is held back until the buffer fills, and the loop below prints nothing more,
  // so a script waiting for the path would hang without this.
  std::fflush(stdout);
  // The loop sees the flag within about 100 ms. main runs no Qt event loop, so timers or queued
  // signals on this thread would not fire.
  std::signal(SIGINT, [](int) { interrupted = 1; });
  std::signal(SIGTERM, [](int) { interrupted = 1; });
  while (!interrupted) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  return 0;
}
