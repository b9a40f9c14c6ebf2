// Random bytes and damaged frames fed to the frame reader, and to the link over the line.
#include <QRandomGenerator>
#include <pty.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include "MachineFrame.h"
#include "date_value.h"
#include "frame_reader.h"
#include "handheld_machine.h"
#include "link_fixture.h"
#include "record_layouts.h"
#include "windows1252.h"

using namespace handlink;

namespace {

// A "!" inside a frame's text may close a shorter frame whose last two bytes happen to match its
// sum (one chance in 256): the line's framing allows it, so the frames placed here carry none.
// They hold whole user records, so none is shorter than its records need.
QByteArray validFrame(QRandomGenerator& random) {
  QString payload;
  const int records = random.bounded(1, 4);
  for (int i = 0; i < records; ++i) {
    clsUser user;
    user.setUserSno(QString("F%1^%2").arg(random.bounded(1000)).arg(i));
    user.setName(QString("N%1").arg(random.bounded(100000)));
    payload += userRecord(user);
  }
  return MachineFrame::build('U', random.bounded(1, 99), records * UserLayout.fields, payload);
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

namespace {

// A text of up to width characters from a pool of the line's marks "!" and "%" (sent as blanks),
// code page letters and characters the code page lacks; never "*" or an outer blank, which the
// field drops, nor "^".
QString randomText(QRandomGenerator& random, int width) {
  static const QStringList pool{"A", "z", "7", "!", "%", "\u00E9", "\u20AC", "\u0B95",
                                QString::fromUtf8("\xF0\x9F\x98\x80"), " "};
  QString text;
  for (int n = random.bounded(width + 1); n > 0; --n) text += pool[random.bounded(pool.size())];
  return text.trimmed();
}

core::Money randomAmount(QRandomGenerator& random) {
  return core::Money::fromRaw(random.bounded(100000000) * (core::Money::Scale / 100));
}

}  // namespace

// Loans of random texts, amounts, counts and dates: written, framed, cut from the line in reads
// of any size, their structure holds and they read back equal, each text as the machine holds it.
TEST(RecordFuzz, LoansRoundTripThroughTheLine) {
  for (quint32 seed = 1; seed <= 200; ++seed) {
    QRandomGenerator random(seed);
    clsLoans loans;
    QString payload;
    const int count = random.bounded(1, LoanLayout.perFrame + 1);
    for (int i = 0; i < count; ++i) {
      const auto loan = loans.Add(randomText(random, 10), randomText(random, 6), randomText(random, 10),
                                  randomAmount(random), randomText(random, 1), randomText(random, 10),
                                  randomAmount(random), randomAmount(random), randomAmount(random),
                                  randomAmount(random), random.bounded(-99, 1000), random.bounded(1000),
                                  random.bounded(-99, 1000), randomAmount(random), randomAmount(random),
                                  basekit::dateValue(QDate(2000, 1, 1).addDays(random.bounded(10950))),
                                  basekit::dateValue(QDate(2000, 1, 1).addDays(random.bounded(10950))),
                                  randomText(random, 1), randomAmount(random), randomAmount(random));
      payload += loanRecord(*loan);
    }
    const QByteArray frame = MachineFrame::build('L', 1, count * LoanLayout.fields, payload);
    FrameReader reader;
    QList<QByteArray> found;
    for (qsizetype at = 0; at < frame.size();) {
      const qsizetype n = std::min<qsizetype>(random.bounded(1, 40), frame.size() - at);
      found += reader.feed(QByteArrayView(frame).sliced(at, n));
      at += n;
    }
    ASSERT_EQ(found, QList<QByteArray>{frame}) << seed;
    ASSERT_TRUE(frameHolds(frame)) << seed;
    clsLoans read;
    readLoans(frame, read);
    ASSERT_EQ(read.Count(), count) << seed;
    const auto written = [](const QString& text, int width) {
      return MachineFrame::LineText(text).left(width).trimmed();
    };
    for (int i = 1; i <= count; ++i) {
      const clsLoan& a = *loans.Item(i);
      const clsLoan& b = *read.Item(i);
      EXPECT_EQ(b.Sno(), written(a.Sno(), 10)) << seed;
      EXPECT_EQ(b.Coln_Day(), written(a.Coln_Day(), 10)) << seed;
      EXPECT_EQ(b.Loan_Status(), written(a.Loan_Status(), 1)) << seed;
      EXPECT_EQ(b.Limit(), a.Limit()) << seed;
      EXPECT_EQ(b.Loan_DueAmt(), a.Loan_DueAmt()) << seed;
      EXPECT_EQ(b.Loan_less(), a.Loan_less()) << seed;
      EXPECT_EQ(b.PendDue(), a.PendDue()) << seed;
      EXPECT_EQ(b.Loan_Mature(), a.Loan_Mature()) << seed;
    }
  }
}
