// Random bytes and damaged frames fed to the frame reader, and to the link over the line.
#include <QRandomGenerator>
#include <pty.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include "MachineFrame.h"
#include "frame_reader.h"
#include "handheld_machine.h"
#include "link_fixture.h"

using namespace handlink;

namespace {

// A "!" inside a frame's text may close a shorter frame whose last two bytes happen to match its
// sum (one chance in 256): the line's framing allows it, so the frames placed here carry none.
QByteArray validFrame(QRandomGenerator& random) {
  QString payload;
  const int fields = random.bounded(1, 6);
  for (int i = 0; i < fields; ++i)
    payload += QString("F%1^%2").arg(random.bounded(1000)).arg(i) + "%";
  return MachineFrame::build('U', random.bounded(1, 99), fields, payload);
}

// A valid frame with bytes dropped, flipped, repeated or spliced with another.
QByteArray mutated(QRandomGenerator& random) {
  QByteArray frame = validFrame(random);
  switch (random.bounded(4)) {
    case 0: frame.remove(random.bounded(frame.size()), 1); break;
    case 1: frame[random.bounded(frame.size())] ^= static_cast<char>(1 << random.bounded(8)); break;
    case 2: {
      const int at = random.bounded(frame.size());
      frame.insert(at, frame.mid(at, random.bounded(1, 8)));
      break;
    }
    default: frame = frame.left(random.bounded(frame.size())) + validFrame(random).mid(5);
  }
  return frame;
}

QByteArray noise(QRandomGenerator& random, int size) {
  QByteArray bytes(size, 0);
  for (char& b : bytes) b = static_cast<char>(random.bounded(256));
  return bytes;
}

}  // namespace

TEST(FrameReaderFuzz, FindsTheGoodFramesAmongNoiseAndNeverHoldsPastItsCap) {
  for (quint32 seed = 1; seed <= 200; ++seed) {
    QRandomGenerator random(seed);
    FrameReader reader;
    QList<QByteArray> placed, found;
    for (int i = 0; i < 40; ++i) {
      QByteArray bytes;
      switch (random.bounded(3)) {
        case 0: bytes = noise(random, random.bounded(1, 600)); break;
        case 1: bytes = mutated(random); break;
        default:
          // A good frame after a quiet gap, as the link hands over held bytes then.
          reader.takeHeld();
          bytes = validFrame(random);
          placed.append(bytes);
      }
      qsizetype at = 0;
      while (at < bytes.size()) {  // in reads of any size
        const qsizetype n = random.bounded(1, 64);
        found += reader.feed(QByteArrayView(bytes).sliced(at, std::min(n, bytes.size() - at)));
        ASSERT_LE(reader.heldSize(), FrameReader::MaxHeld);
        at += n;
      }
    }
    for (const QByteArray& frame : placed) EXPECT_TRUE(found.contains(frame)) << seed;
  }
}

// A line spewing random bytes and damaged frames at the link during an import: the link keeps
// its footing, answers nothing it should not, and ends within its waits.
TEST(LinkFuzz, AnImportOverALineOfNoiseFailsCleanly) {
  termios raw{};
  cfmakeraw(&raw);
  int master = -1, slave = -1;
  char name[256] = {};
  ASSERT_EQ(openpty(&master, &slave, name, &raw, nullptr), 0);
  std::atomic<bool> stop{false};
  std::thread spew([&] {
    QRandomGenerator random(7);
    char buffer[256];
    // Acknowledge the status request, then fill the line.
    while (!stop && ::read(master, buffer, sizeof buffer) <= 0) {
    }
    const QByteArray ack = MachineFrame::build('A', 0, 1, "K0%");
    (void)!::write(master, ack.constData(), ack.size());
    while (!stop) {
      const QByteArray bytes = random.bounded(2) ? noise(random, random.bounded(1, 200))
                                                 : mutated(random);
      (void)!::write(master, bytes.constData(), bytes.size());
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  });
  const QString path = QString::fromLocal8Bit(name);
  auto link = std::make_shared<clsMain>(handlink::testing::shortTiming(),
                                        [path] { return QStringList{path}; });
  std::shared_ptr<clsUsers> users;
  EXPECT_FALSE(link->ImportUsers(users));
  EXPECT_EQ(users->Count(), 0);
  stop = true;
  spew.join();
  ::close(master);
  ::close(slave);
}
