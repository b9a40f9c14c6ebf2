#pragma once
// Cuts the serial byte stream into received frames. Bytes arrive in any grouping: a frame in
// many reads, two frames in one.
// - Bytes before a "^" are dropped.
// - On each "!", the held "^" marks are tried as the start, oldest first and at most the last
//   16; the first giving a frame that passes VerifyFrame makes a frame, and everything before
//   it goes. A "!" inside a text, or after a damaged frame, stays as data; so does one that
//   closes a data frame shorter than its records need, even when its checksum verifies.
// - When the line goes quiet, takeHeld() hands over what is held as one received frame, as a
//   whole receive event would be (a good checksum with a damaged end mark is so accepted).
// - It never holds more than MaxHeld bytes: past that it drops up to the next "^".
#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace handlink {

class FrameReader {
 public:
  static constexpr qsizetype MaxHeld = 4096;
  static constexpr int MaxStarts = 16;

  // The frames completed by these bytes, in order.
  QList<QByteArray> feed(QByteArrayView bytes);
  // What is held since the last frame, emptied; "" when nothing.
  QByteArray takeHeld();
  qsizetype heldSize() const { return held_.size(); }

 private:
  void append(char byte);
  void dropToNextStart();
  static bool cutShort(QByteArrayView frame);

  QByteArray held_;          // starts with "^" whenever it is not empty
  QList<qsizetype> starts_;  // positions of the "^" marks in held_
};

}  // namespace handlink
