#include "frame_reader.h"
#include <algorithm>
#include <utility>
#include "MachineFrame.h"
#include "record_layouts.h"

namespace handlink {

QList<QByteArray> FrameReader::feed(QByteArrayView bytes) {
  QList<QByteArray> frames;
  for (const char byte : bytes) {
    if (held_.isEmpty() && byte != '^') continue;
    append(byte);
    if (byte != '!') continue;
    const qsizetype first = std::max<qsizetype>(0, starts_.size() - MaxStarts);
    for (qsizetype s = first; s < starts_.size(); ++s) {
      const QByteArrayView candidate = QByteArrayView(held_).sliced(starts_[s]);
      if (!MachineFrame::VerifyFrame(candidate) || cutShort(candidate)) continue;
      frames.append(candidate.toByteArray());
      held_.clear();
      starts_.clear();
      break;
    }
  }
  return frames;
}

// A data frame that verifies but is shorter than its records need was closed by a "!" inside
// a text: the rest of it is still to come.
bool FrameReader::cutShort(QByteArrayView frame) {
  return frame.size() < neededFrameSize(frame) && isDownloadLetter(frame[1]);
}

QByteArray FrameReader::takeHeld() {
  starts_.clear();
  return std::exchange(held_, QByteArray());
}

void FrameReader::append(char byte) {
  if (byte == '^') starts_.append(held_.size());
  held_.append(byte);
  while (held_.size() > MaxHeld) dropToNextStart();
}

void FrameReader::dropToNextStart() {
  starts_.removeFirst();
  if (starts_.isEmpty()) {
    held_.clear();
    return;
  }
  const qsizetype cut = starts_.first();
  held_.remove(0, cut);
  for (qsizetype& start : starts_) start -= cut;
}

}  // namespace handlink
