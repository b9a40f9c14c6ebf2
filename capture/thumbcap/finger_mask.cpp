/*
 * Counts and names the fingers of a mask and checks enrolment parameters, answering with an empty
 * text when they are accepted.
 */
#include "finger_mask.h"
#include <bit>

namespace thumbcap {

int fingersIn(int mask) { return std::popcount(static_cast<unsigned>(mask)); }

// Takes 1 to 10 only: 7 is past 5, so right, and (7 - 1) % 5 = 1 picks the index finger.
QString fingerName(int finger) {
  static const char* const names[5] = {"thumb", "index finger", "middle finger", "ring finger",
                                                 "little finger"};
  const bool left = finger <= 5;
  return QStringLiteral("%1 %2").arg(left ? QStringLiteral("left") : QStringLiteral("right"),
                                     QString::fromLatin1(names[(finger - 1) % 5]));
}

QString maxCountRefusal(int maxCount) {
  if (maxCount >= 1 && maxCount <= FingerCount) return QString();
  return QStringLiteral("Wrong Parameter MaxEnroll Finger Count: the count must be 1 to 10");
}

QString maskRefusal(int mask, int maxCount) {
  // Bit 10 less one is 1023, the ten finger bits.
  const int allFingers = fingerBit(FingerCount + 1) - 1;
  if (mask >= 0 && (mask & ~allFingers) == 0 && fingersIn(mask) <= maxCount) return QString();
  return QStringLiteral("Wrong Parameter Enrolled Fingers Mask: the mask names fingers that cannot be enrolled");
}

}  // namespace thumbcap
