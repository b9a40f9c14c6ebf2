// Cutting the byte stream into frames, however the bytes are grouped or spoiled.
#include <gtest/gtest.h>
#include <random>
#include "MachineFrame.h"
#include "frame_reader.h"

using handlink::FrameReader;
using handlink::MachineFrame;

namespace {

const QByteArray Status = MachineFrame::build('R', 0, 1, "S%");
// The name carries a "!" and a "^" of its own, so a reader that cut at the first "!" or started
// afresh at each "^" would never return this frame whole.
const QByteArray Block = MachineFrame::build('U', 1, 4, "15********%AGE!T1^***%pw****%2%");

}  // namespace

TEST(FrameReader, FindsFramesHoweverTheBytesAreGrouped) {
  const struct {
    const char* what;
    QList<QByteArray> writes;
    QList<QByteArray> frames;
  } cases[] = {
      {"two frames in one write", {Status + Block}, {Status, Block}},
      {"a frame in five pieces",
       {Block.left(3), Block.mid(3, 10), Block.mid(13, 1), Block.mid(14, 9), Block.mid(23)},
       {Block}},
      {"noise before and between",
       {"xx!%^^noise!" + Status + "!!junk", "^" + Block},
       {Status, Block}},
      {"a damaged frame, then a good one", {Status.left(5) + "Z" + Status.mid(6), Block}, {Block}},
  };
  for (const auto& c : cases) {
    // A new reader for each case, since bytes held from one case would run into the next. Frames
    // are gathered over all writes, as one write may complete none or several.
    FrameReader reader;
    QList<QByteArray> frames;
    for (const QByteArray& write : c.writes) frames += reader.feed(write);
    EXPECT_EQ(frames, c.frames) << c.what;
  }
}

TEST(FrameReader, HandsOverWhatIsHeldWhenTheLineGoesQuiet) {
  FrameReader reader;
  QByteArray damagedEnd = Status;
  damagedEnd.back() = '?';
  // Nothing comes out of feed because no "!" closes the frame. The noise before the "^" is
  // dropped, and takeHeld empties the reader, so a second call returns nothing.
  EXPECT_TRUE(reader.feed("noise" + damagedEnd).isEmpty());
  const QByteArray held = reader.takeHeld();
  EXPECT_EQ(held, damagedEnd);
  EXPECT_TRUE(MachineFrame::VerifyFrame(held)) << "a good checksum with a damaged end mark";
  EXPECT_EQ(reader.takeHeld(), QByteArray());
}

TEST(FrameReader, RandomBytesAndMutatedFramesNeverPassTheCapAndGoodFramesAreFound) {
  std::mt19937 random(24);
  const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  FrameReader reader;
  int placed = 0, found = 0;
  for (int round = 0; round < 3000; ++round) {
    QByteArray bytes;
    switch (pick(4)) {
      case 0:
        for (int n = pick(300); n > 0; --n) bytes += static_cast<char>(pick(256));
        break;
      case 1: {  // a frame with a byte dropped, flipped or repeated: never a frame of its own
        bytes = Block;
        // The position runs from 2 to size - 4, which leaves the "^U" at the front and the
        // checksum and end mark at the back as they are.
        const int at = 2 + pick(static_cast<int>(bytes.size()) - 5);
        const int how = pick(3);
        if (how == 0) bytes.remove(at, 1);
        if (how == 1) bytes[at] = static_cast<char>(bytes[at] ^ (1 << pick(8)));
        if (how == 2) bytes.insert(at, bytes[at]);
        break;
      }
      case 2:
        // Long runs of a single character, up to 5999 bytes, make the reader hold as much as it
        // can: a run of "^" never closes, and a run of "!" never opens.
        bytes = QByteArray(pick(6000), "^!%x"[pick(4)]);
        break;
      default:  // a good frame, after the line settles as a receiver's quiet gap does
        // Without this, a start left over from earlier bytes could still be held in front of the
        // good frame, and finding it would not be certain.
        reader.takeHeld();
        bytes = Block;
        ++placed;
    }
    for (const QByteArray& frame : reader.feed(bytes)) found += frame == Block ? 1 : 0;
    ASSERT_LE(reader.heldSize(), FrameReader::MaxHeld);
  }
  EXPECT_GE(found, placed) << "every good frame is found (a mutation may give a good one too)";
}
