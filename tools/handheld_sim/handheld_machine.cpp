/*
 * Reads the office's frames from the master side of a pseudo-terminal pair, acts on them and
 * writes the replies, applying scripted faults on the way out. One thread runs serve(), which
 * feeds bytes to takeBytes(); a frame whose checksum holds goes on to handle(), and answers and
 * download blocks leave through send(). The office's acknowledgements drive a download, while an
 * upload is a begin frame followed by numbered blocks. State shared with callers is guarded by
 * mutex_, which is not recursive, so it must be released before send(), answer() or changed(), as
 * each of them locks it again.
 */
#include "handheld_machine.h"
#include <QElapsedTimer>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace handheld {
namespace {

// Silence on the line, in milliseconds, after which a partly received frame is given up and asked
// for again.
constexpr int QuietGapMs = 50;
// Bound on the bytes kept while waiting for a frame to complete, so endless noise after a "^"
// cannot grow the buffer.
constexpr qsizetype MaxHeld = 8192;
const QByteArray DataCommands = "CUGPLDFH";  // office frames that carry a block number
// What an "R" frame may carry to start a download. "S" and "Y" are handled before this is looked
// at, and any other letter gets no reply.
const QByteArray DownloadLetters = "UCGPLTIEV";

// Runs on the machine's thread, so nothing is read from the line meanwhile; the office's bytes
// wait in the terminal's buffer.
void pause(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// The checksum covers what lies between the command byte and the last three bytes (two of checksum
// and the end mark), so the command itself is not protected. Six bytes is the shortest frame with
// anything in between. The end mark is not tested here, because takeBytes() calls this only on
// reaching a "!".
bool goodFrame(const QByteArray& frame) {
  if (frame.size() < 6) return false;
  return lineChecksum(frame.mid(2, frame.size() - 5)) == frame.mid(frame.size() - 3, 2);
}

// The frame byte of the first amount in a record of this kind (the loan list's limit for lists).
int firstAmountByte(char kind) {
  if (const TransactionKind* taken = transactionKind(kind))
    for (const FieldSpot& f : taken->fields)
      if (f.encoding == Encoding::Amount) return f.byte;
  // The payload starts at frame byte 14 and the amount 29 bytes into it, which gives byte 43.
  return 14 + 29;
}

}  // namespace

HandheldMachine::HandheldMachine() {
  termios raw{};
  // Raw mode keeps the terminal from echoing, translating or line-buffering the frames.
  cfmakeraw(&raw);
  char name[256] = {};
  // On failure no thread is started and slavePath_ stays empty. On success slave_ is kept open
  // here too, so the master does not see a hang-up each time the office closes its port.
  if (openpty(&master_, &slave_, name, &raw, nullptr) != 0) return;
  slavePath_ = QString::fromLocal8Bit(name);
  // Non-blocking, so that a full buffer makes write() return and writeAll() can notice stop_
  // instead of hanging.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  thread_ = std::thread([this] { serve(); });
}

// The thread must be joined before the descriptors are closed, since it polls, reads and may close
// them itself. A pause in progress, such as the erase delay, is waited out first.
HandheldMachine::~HandheldMachine() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  if (master_ >= 0) ::close(master_);
  if (slave_ >= 0) ::close(slave_);
}

void HandheldMachine::addFault(const Fault& fault) {
  std::lock_guard lock(mutex_);
  faults_.append(fault);
}

void HandheldMachine::clearFaults() {
  std::lock_guard lock(mutex_);
  faults_.clear();
}

void HandheldMachine::setBusy(bool busy) {
  std::lock_guard lock(mutex_);
  busy_ = busy;
}

void HandheldMachine::setEraseDelay(int milliseconds) {
  std::lock_guard lock(mutex_);
  eraseDelay_ = milliseconds;
}

void HandheldMachine::setLastAnswer(char status) {
  std::lock_guard lock(mutex_);
  lastAnswer_ = status;
}

// Only raises a flag: serve() closes the descriptors, so they are never closed under a poll or
// read on the other thread. Nothing lowers the flag again.
void HandheldMachine::hangUp() {
  std::lock_guard lock(mutex_);
  hungUp_ = true;
}

bool HandheldMachine::hungUp() const {
  std::lock_guard lock(mutex_);
  return hungUp_;
}

void HandheldMachine::powerOff() {
  std::lock_guard lock(mutex_);
  powered_ = false;
}

void HandheldMachine::powerOn() {
  std::lock_guard lock(mutex_);
  powered_ = true;
}

QList<QStringList> HandheldMachine::list(char kind) const {
  std::lock_guard lock(mutex_);
  return lists_.value(kind);
}

void HandheldMachine::setList(char kind, const QList<QStringList>& records) {
  std::lock_guard lock(mutex_);
  lists_[kind] = records;
}

QList<QByteArray> HandheldMachine::transactions(char kind) const {
  std::lock_guard lock(mutex_);
  return transactions_.value(kind);
}

// Like the other setters this does not call changed(); the callback is for changes the office
// causes.
void HandheldMachine::addTransaction(char kind, const QByteArray& record) {
  std::lock_guard lock(mutex_);
  transactions_[kind].append(record);
}

void HandheldMachine::setTransactions(char kind, const QList<QByteArray>& records) {
  std::lock_guard lock(mutex_);
  transactions_[kind] = records;
}

QString HandheldMachine::clock() const {
  std::lock_guard lock(mutex_);
  return clock_;
}
QString HandheldMachine::footer() const {
  std::lock_guard lock(mutex_);
  return footer_;
}
int HandheldMachine::footerFont() const {
  std::lock_guard lock(mutex_);
  return footerFont_;
}
QStringList HandheldMachine::logoRows() const {
  std::lock_guard lock(mutex_);
  return logo_;
}
bool HandheldMachine::logoOn() const {
  std::lock_guard lock(mutex_);
  return logoOn_;
}
bool HandheldMachine::footerOn() const {
  std::lock_guard lock(mutex_);
  return footerOn_;
}
bool HandheldMachine::powered() const {
  std::lock_guard lock(mutex_);
  return powered_;
}
QList<QByteArray> HandheldMachine::received() const {
  std::lock_guard lock(mutex_);
  return received_;
}
void HandheldMachine::clearReceived() {
  std::lock_guard lock(mutex_);
  received_.clear();
}
void HandheldMachine::onChange(std::function<void()> callback) {
  std::lock_guard lock(mutex_);
  onChange_ = std::move(callback);
}

// The callback is copied under the lock and run after it is released, so it may call the getters
// and setters without deadlock.
void HandheldMachine::changed() {
  std::function<void()> callback;
  {
    std::lock_guard lock(mutex_);
    callback = onChange_;
  }
  if (callback) callback();
}

// --- The line ------------------------------------------------------------------------------

void HandheldMachine::serve() {
  QElapsedTimer sinceByte;
  sinceByte.start();
  char buffer[4096];
  while (!stop_) {
    if (master_ >= 0 && hungUp()) {
      ::close(master_);
      ::close(slave_);
      master_ = slave_ = -1;
    }
    if (master_ < 0) {
      pause(10);
      continue;
    }
    // The 10 ms limit is what lets the loop notice stop_, a hang-up or a stalled frame while the
    // line is silent.
    pollfd line{master_, POLLIN, 0};
    if (poll(&line, 1, 10) > 0 && (line.revents & POLLIN)) {
      // Bytes sent after the hang-up went onto a dead line, even when the poll began before it.
      if (hungUp()) continue;
      const ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n > 0) {
        takeBytes(QByteArray(buffer, n));
        // Restarted after the bytes are handled, so time spent in an erase delay or a fault's
        // pause does not count as silence.
        sinceByte.restart();
      }
    } else if (!held_.isEmpty() && sinceByte.elapsed() > QuietGapMs) {
      // A frame that never completed: ask for it again.
      held_.clear();
      answer(0, 'N', 'Q');
    }
  }
}

// Bytes before a "^" are dropped. At each "!" every "^" held is tried as the start, earliest
// first, and the first stretch with a good checksum is the frame. So a "!" inside a payload does
// not end it, and noise such as "^zz!" stays held, fails the test, and is skipped once the real
// frame behind it completes.
void HandheldMachine::takeBytes(const QByteArray& bytes) {
  for (const char byte : bytes) {
    if (held_.isEmpty() && byte != '^') continue;
    held_.append(byte);
    if (held_.size() > MaxHeld) held_.clear();
    if (byte != '!') continue;
    for (qsizetype start = held_.indexOf('^'); start >= 0; start = held_.indexOf('^', start + 1)) {
      const QByteArray candidate = held_.mid(start);
      if (!goodFrame(candidate)) continue;
      // Emptied before handling, so the next frame starts from a clean buffer.
      held_.clear();
      handle(candidate);
      break;
    }
  }
}

// Repeats after short writes. The test of master_ ends the loop at once if a HangUp fault has
// closed the line.
void HandheldMachine::writeAll(const QByteArray& bytes) {
  qsizetype at = 0;
  while (at < bytes.size() && master_ >= 0) {
    const ssize_t n = ::write(master_, bytes.constData() + at, bytes.size() - at);
    if (n > 0) {
      at += n;
    } else {
      pollfd line{master_, POLLOUT, 0};
      poll(&line, 1, 10);
      if (stop_) return;
    }
  }
}

// Finds the first scripted fault that fits, copies it out and uses up one of its times; a count
// that is not positive never runs out. AnswerCode faults match only the call from handle(), which
// passes block -1, and all others only the calls from send(). A zero block or about in the fault
// fits anything, and a call with about 0 skips that comparison.
bool HandheldMachine::takeFault(char command, int block, char about, Fault& found) {
  std::lock_guard lock(mutex_);
  for (qsizetype i = 0; i < faults_.size(); ++i) {
    Fault& f = faults_[i];
    const bool codes = about != 0 && command == 'A' && block < 0;  // the answer-code check
    if (f.command != command || (f.action == FaultAction::AnswerCode) != codes) continue;
    if (f.block != 0 && f.block != block) continue;
    if (f.about != 0 && about != 0 && f.about != about) continue;
    found = f;
    if (f.times > 0 && --f.times == 0) faults_.removeAt(i);
    return true;
  }
  return false;
}

// Takes the frame by value because faults alter it. Cases that break fall through to the final
// writeAll(), so SendTwice writes once here and once there; Silent and HangUp return before it.
void HandheldMachine::send(QByteArray frame, char command, int block, char about) {
  Fault f;
  if (takeFault(command, block, about, f)) {
    switch (f.action) {
      case FaultAction::DropByte: {
        // Not a "%": the checksum skips those, so losing one would go unseen.
        qsizetype at = frame.size() / 2;
        while (frame[at] == '%') ++at;
        frame.remove(at, 1);
        break;
      }
      case FaultAction::DamageChecksum:
        // Swapping between "0" and "1" makes sure the digit really changes.
        frame[frame.size() - 3] = frame[frame.size() - 3] == '0' ? '1' : '0';
        break;
      case FaultAction::DamageEndMark:
        frame[frame.size() - 1] = '#';
        break;
      case FaultAction::Silent:
        return;
      case FaultAction::Delay:
        pause(f.delayMs);
        break;
      case FaultAction::SendTwice:
        writeAll(frame);
        break;
      case FaultAction::SendTwiceLate:
        writeAll(frame);
        pause(f.delayMs);
        break;
      case FaultAction::JoinWithNext:
        // Blocks count from 1 but the list from 0, so outBlocks_[block] is the following block.
        // Joining block 1 of 3 adds block 2 and sets outSent_ to 2, and the office's next "K" then
        // brings block 3.
        if (command == outKind_ && block < outBlocks_.size()) {
          frame += outBlocks_[block];
          outSent_ = block + 1;
        }
        break;
      case FaultAction::Split: {
        // Four equal pieces go out here and the rest at the end: 48 bytes leave as 9, 9, 9, 9 and
        // 12.
        const qsizetype piece = frame.size() / 5;
        for (int i = 0; i < 4; ++i) {
          writeAll(frame.first(piece));
          frame.remove(0, piece);
          pause(f.delayMs);
        }
        break;
      }
      case FaultAction::Noise:
        frame.prepend("~~^zz!7@");
        break;
      case FaultAction::BadRecord: {
        QByteArray body = frame.mid(2, frame.size() - 5);
        // The body starts at frame byte 2, so its index 12 is the start of the payload.
        body.replace(12 + 55, 3, "ab*");  // the first party's index
        frame = "^" + QByteArray(1, command) + body + lineChecksum(body) + "!";
        break;
      }
      case FaultAction::DropPercent:
        frame.remove(frame.indexOf('%', 14), 1);
        break;
      case FaultAction::GarbleAmount:
      case FaultAction::ShiftField: {
        QByteArray body = frame.mid(2, frame.size() - 5);
        if (f.action == FaultAction::GarbleAmount) {
          // Less 2 turns a frame byte into a body index, and plus 3 picks the amount's fourth
          // byte: for an amount at frame byte 43, body index 44.
          body[firstAmountByte(command) - 2 + 3] = 'x';
        } else {
          body.remove(body.indexOf('%', 12), 1);
          // Put in before the body's last byte, which restores the length lost with the "%".
          body.insert(body.size() - 1, '*');
        }
        frame = "^" + QByteArray(1, command) + body + lineChecksum(body) + "!";
        break;
      }
      case FaultAction::HangUp:
        ::close(master_);
        ::close(slave_);
        master_ = slave_ = -1;
        return;
      case FaultAction::StrayBegin:
        frame.prepend(lineFrame('B', 0, 2, "U%00001%"));
        break;
      // Not reached from here, as takeFault() gives these out only to handle().
      case FaultAction::AnswerCode:
        break;
    }
  }
  writeAll(frame);
}

// --- The machine's side of the conversation ------------------------------------------------

void HandheldMachine::answer(char about, char status, char code) {
  send(lineFrame('A', 0, 1, QByteArray(1, status) + code + '%'), 'A', 0, about);
}

void HandheldMachine::handle(const QByteArray& frame) {
  {
    std::lock_guard lock(mutex_);
    // Recorded before the power test, so received() also holds frames that were ignored, refused
    // or repeated.
    received_.append(frame);
    if (!powered_) return;
  }
  const char command = frame[1];
  const bool blocked = DataCommands.contains(command);
  // Data frames carry a block number and a count before the payload, which starts at byte 14;
  // other frames start it at byte 8. The last three bytes are cut off as well: a 14-byte answer
  // leaves 14 - 11 = 3 bytes.
  const QByteArray payload = frame.mid(blocked ? 14 : 8, frame.size() - (blocked ? 17 : 11));
  Fault refusal;
  if (takeFault('A', -1, command, refusal)) {
    answer(command, 'N', refusal.code);
    return;
  }
  if (blocked) {
    const int count = frame.mid(8, 5).toInt();
    handleData(command, frame.mid(2, 5).toInt(), payload, count);
    return;
  }
  const char letter = payload.isEmpty() ? 0 : payload[0];
  switch (command) {
    case 'R':
      if (letter == 'S') {
        bool busy = false;
        {
          std::lock_guard lock(mutex_);
          busy = busy_;
        }
        answer('R', busy ? 'N' : 'K', busy ? 'B' : '0');
      } else if (letter == 'Y') {
        int delay = 0;
        {
          std::lock_guard lock(mutex_);
          delay = eraseDelay_;
        }
        // Waits without the lock, so other threads can still use the machine during a long erase.
        pause(delay);
        {
          std::lock_guard lock(mutex_);
          transactions_.clear();
        }
        answer('R', 'K');
        changed();
      } else if (DownloadLetters.contains(letter)) {
        startDownload(letter);
      }
      break;
    case 'A':
      // "K" sends the block after the last one sent and "N" repeats that one. Before the first
      // block an "N" does nothing, and after the last a "K" does nothing.
      if (outKind_ == 0) break;
      if (letter == 'K' && outSent_ < outBlocks_.size()) sendBlock(outSent_ + 1);
      if (letter == 'N' && outSent_ > 0) sendBlock(outSent_);
      break;
    case 'B':
      inKind_ = letter;
      // The payload is the kind, a "%" and five digits, so "U%00003%" announces three blocks.
      inTotal_ = payload.mid(2, 5).toInt();
      inTaken_ = 0;
      inRecords_.clear();
      if (letter == 'H') {
        std::lock_guard lock(mutex_);
        logo_.clear();
      }
      // With no blocks to come, handleData() would never replace the list, so an empty one is
      // stored now.
      if (inTotal_ == 0 && listKind(letter)) {
        {
          std::lock_guard lock(mutex_);
          lists_[letter].clear();
        }
        changed();
      }
      answer('B', 'K');
      break;
    case 'M':
    case 'N':
    case 'O':
    case 'W': {
      {
        std::lock_guard lock(mutex_);
        if (command == 'M' || command == 'N') logoOn_ = command == 'M';
        else footerOn_ = command == 'O';
      }
      answer(command, 'K');
      changed();
      break;
    }
    case 'Z':
      // Off before the answer goes, so a link that has read the answer finds it off.
      {
        std::lock_guard lock(mutex_);
        powered_ = false;
      }
      answer('Z', 'K');
      break;
    default:
      answer(command, 'N', 'X');
  }
}

void HandheldMachine::handleData(char command, int block, const QByteArray& payload, int count) {
  // Only the next block, or one already taken, of the kind last announced is accepted; a gap is
  // refused with "L".
  if (command != inKind_ || block > inTaken_ + 1 || block < 1) {
    answer(command, 'N', 'L');
    return;
  }
  if (block <= inTaken_) {  // a repeat: answered, not taken twice
    answer(command, 'K');
    return;
  }
  ++inTaken_;
  const bool last = inTaken_ >= inTotal_;
  {
    std::lock_guard lock(mutex_);
    if (const ListKind* kind = listKind(command)) {
      // The header counts fields, not records, hence the division. Records gather in inRecords_
      // and replace the stored list only with the last block, so a transfer broken off leaves the
      // old list whole.
      inRecords_ += splitList(payload, *kind, count / kind->fields());
      if (last) lists_[command] = inRecords_;
    } else if (command == 'D') {
      clock_ = QString::fromLatin1(payload);
    } else if (command == 'F') {
      footer_ = QString::fromLatin1(payload.left(32));
      footerFont_ = payload.mid(32, 1).toInt();
    } else if (command == 'H') {
      logo_.append(QString::fromLatin1(payload));
    }
  }
  char status = 'K';
  if (last) {
    std::lock_guard lock(mutex_);
    status = lastAnswer_;
  }
  answer(command, status);
  changed();
}

// Builds all blocks first, so later changes to the lists or transactions do not touch a download
// under way. Only the begin frame is sent here; each block waits for an acknowledgement. Nothing
// stored gives a total of 00000.
void HandheldMachine::startDownload(char kind) {
  outBlocks_.clear();
  {
    std::lock_guard lock(mutex_);
    if (const ListKind* list = listKind(kind)) {
      const QList<QStringList>& records = lists_.value(kind);
      // The last block may be short: with perFrame at 10, 25 records make blocks of 10, 10 and 5.
      for (qsizetype at = 0; at < records.size(); at += list->perFrame) {
        const QList<QStringList> chunk = records.mid(at, list->perFrame);
        outBlocks_.append(lineFrame(kind, static_cast<int>(outBlocks_.size()) + 1,
                                    static_cast<int>(chunk.size()) * list->fields(),
                                    joinList(chunk)));
      }
    } else if (const TransactionKind* taken = transactionKind(kind)) {
      for (const QByteArray& record : transactions_.value(kind))
        outBlocks_.append(lineFrame(kind, static_cast<int>(outBlocks_.size()) + 1,
                                    static_cast<int>(taken->fields.size()), record));
    }
  }
  outKind_ = kind;
  outSent_ = 0;
  const QByteArray total = QByteArray::number(outBlocks_.size()).rightJustified(5, '0');
  send(lineFrame('B', 0, 2, QByteArray(1, kind) + "%" + total + "%"), 'B', 0, 'R');
}

void HandheldMachine::sendBlock(int block) {
  // Set before sending, because a JoinWithNext fault in send() moves it on by one more block.
  outSent_ = block;
  send(outBlocks_[block - 1], outKind_, block, 0);
}

}  // namespace handheld
