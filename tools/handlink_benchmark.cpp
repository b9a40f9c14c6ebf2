// The receipt download from the machine simulator over a pseudo-terminal, against its floor:
// the same frames read back by a bare reader that answers each with "K0" and decodes nothing.
//   handlink_benchmark [--receipts N]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>
#include "clsMain.h"
#include "handheld_machine.h"
#include "tool_arguments.h"

using namespace handheld;

namespace {

// Dates and amounts with no "!" byte, so the bare reader may take every "!" as a frame's end.
void stageReceipts(HandheldMachine& machine, int count) {
  // Dereferenced without a test, as 'T' is in the table.
  const TransactionKind& kind = *transactionKind('T');
  QList<QByteArray> records;
  // The eleven values follow the field order of 'T'; a different number would make
  // encodeTransaction return an empty record. "!" is 0x21, which is also 21 in the packed date
  // bytes, so a 21st day, hour or minute here would look like a frame's end to bareReader.
  for (int i = 1; i <= count; ++i)
    records.append(encodeTransaction(kind, {QString("B%1").arg(i), QString("L%1").arg(i % 500),
                                            "3", "7", "0", "0", "150.00", "150.00", "850.00",
                                            "15", "10/03/2026 10:15"}));
  machine.setTransactions('T', records);
}

// Asks for the receipts and answers every frame's end mark with "K0"; seconds taken.
double bareReader(const QString& path, int frames) {
  const int fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
  if (fd < 0) return -1;
  // Raw mode keeps the terminal from changing the bytes: the month byte 0x03 would otherwise be
  // taken as the interrupt character.
  termios raw{};
  tcgetattr(fd, &raw);
  cfmakeraw(&raw);
  tcsetattr(fd, TCSANOW, &raw);
  // Built before the clock starts, since the same answer goes out after each frame.
  const QByteArray answer = lineFrame('A', 0, 1, "K0%");
  QElapsedTimer clock;
  clock.start();
  const QByteArray request = lineFrame('R', 0, 1, "T%");
  if (::write(fd, request.constData(), request.size()) != request.size()) return -1;
  int seen = 0;
  char buffer[4096];
  while (seen < frames) {
    pollfd line{fd, POLLIN, 0};
    // Five seconds of silence end the wait; the count then falls short and the result is -1.
    if (poll(&line, 1, 5000) <= 0) break;
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    // A read may bring part of a frame or several at once. Counting end marks needs no assembly of
    // frames, which keeps this reader a floor.
    for (ssize_t i = 0; i < n; ++i) {
      if (buffer[i] != '!') continue;
      ++seen;
      if (::write(fd, answer.constData(), answer.size()) != answer.size()) return -1;
    }
  }
  const double seconds = clock.nsecsElapsed() / 1e9;
  ::close(fd);
  return seen == frames ? seconds : -1;
}

}  // namespace

const char* const Usage =
    "usage: handlink_benchmark [--receipts N]\n"
    "  The receipt download from the machine simulator over a pseudo-terminal against its floor\n"
    "  (20,000 receipts when not given). Needs no server.\n";

int main(int argc, char** argv) {
  devtools::answerHelp(argc, argv, Usage);
  QCoreApplication app(argc, argv);
  int receipts = 20000;
  for (int i = 1; i < argc; ++i) {
    if (QString::fromLocal8Bit(argv[i]) != QLatin1String("--receipts")) {
      std::fprintf(stderr, "%s", Usage);
      return 2;
    }
    receipts = devtools::optionValue(argc, argv, i).toInt();
  }

  HandheldMachine floorMachine;
  stageReceipts(floorMachine, receipts);
  // One record goes in a frame, and the reader waits for one frame beyond the receipts.
  const double floor = bareReader(floorMachine.slavePath(), receipts + 1);

  // A fresh machine with the same receipts, so the timed import does not depend on what the bare
  // reader left behind.
  HandheldMachine machine;
  stageReceipts(machine, receipts);
  const QString path = machine.slavePath();
  // The port list holds just the simulator's path, so no real serial port is tried.
  auto link = std::make_shared<handlink::clsMain>(handlink::LinkTiming{},
                                                  [path] { return QStringList{path}; });
  std::shared_ptr<handlink::clsLoanReceipts> read;
  QElapsedTimer clock;
  clock.start();
  const bool ok = link->ImportLoanReceipts(read);
  const double linked = clock.nsecsElapsed() / 1e9;

  // The order matters: read may still be null when the import failed, so its count is looked at
  // after ok.
  if (floor < 0 || !ok || read->Count() != receipts) {
    std::printf("failed: floor %.3f s, import %s (%s), %d receipts\n", floor, ok ? "True" : "False",
                qPrintable(link->ErrorInformation()), read ? read->Count() : 0);
    return 1;
  }
  std::printf("receipts %d\nfloor (bare reader)   %.3f s\nImportLoanReceipts    %.3f s\n"
              "ratio %.2f (target at most 2)\n",
              receipts, floor, linked, linked / floor);
  // The exit code tells whether the target was met; 1 also stands for a failed run above.
  return linked <= 2 * floor ? 0 : 1;
}
