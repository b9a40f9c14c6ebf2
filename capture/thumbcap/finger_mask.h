#pragma once
// Finger masks: finger n of the reader library (1 left thumb ... 10 right little) is bit n - 1.
#include <QString>

namespace thumbcap {

constexpr int FingerCount = 10;
constexpr int fingerBit(int finger) { return 1 << (finger - 1); }
int fingersIn(int mask);
// "left index finger" ...
QString fingerName(int finger);

// The enrolment's refusals of its parameters: "" when the value is taken, else the message.
QString maxCountRefusal(int maxCount);
QString maskRefusal(int mask, int maxCount);

}  // namespace thumbcap
