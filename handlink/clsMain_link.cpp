// The link under the members: the port, frames out, waits, frames in and the download.
#include <QEventLoop>
#include <QSerialPort>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include "HandlinkError.h"
#include "MachineFrame.h"
#include "clsMain.h"
#include "record_layouts.h"

namespace handlink {
namespace {

constexpr int MaxPortNumbers = 100;
constexpr int MaxPortsStored = 50;
constexpr int TriesPerBlock = 3;
constexpr int MaxResends = 3;
}  // namespace

void clsMain::setError(const QString& text) {
  errorInformation_ = text;
  failureMet_ = true;
}

void clsMain::raiseStatus(const QString& text) {
  QString status = text;
  emit Raise(status);
}

// The percentage rounded to two decimals, halves to even.
void clsMain::raiseCompleted(double percent) {
  float per = static_cast<float>(std::nearbyint(percent * 100.0) / 100.0);
  emit Completed(per);
}

// --- The port ------------------------------------------------------------------------------

void clsMain::replacePort() {
  if (Comm) {
    Comm->disconnect(this);
    Comm->close();
    Comm->deleteLater();
  }
  Comm = new QSerialPort(this);
  QObject::connect(Comm, &QSerialPort::readyRead, this, &clsMain::Comm_OnComm);
  QObject::connect(Comm, &QSerialPort::errorOccurred, this,
                   [this](QSerialPort::SerialPortError error) { onPortError(error); });
  reader_.takeHeld();
}

void clsMain::ScanPorts() {
  portTable_.clear();
  const QStringList paths = catalog_ ? catalog_() : QStringList();
  for (int number = 1; number <= std::min<int>(MaxPortNumbers, paths.size()); ++number) {
    QSerialPort probe(paths[number - 1]);
    if (!probe.open(QIODevice::ReadWrite)) continue;
    if (portTable_.size() < MaxPortsStored) portTable_.append(paths[number - 1]);
    probe.close();
  }
}

void clsMain::OpenPort() {
  if (Comm->isOpen()) Comm->close();
  reader_.takeHeld();
  Comm->setPortName(portNumber_);
  if (!Comm->open(QIODevice::ReadWrite)) return;
  Comm->setBaudRate(QSerialPort::Baud115200);
  Comm->setDataBits(QSerialPort::Data8);
  Comm->setParity(QSerialPort::NoParity);
  Comm->setStopBits(QSerialPort::OneStop);
  Comm->setFlowControl(QSerialPort::NoFlowControl);
}

void clsMain::onPortError(int error) {
  if (error != QSerialPort::ResourceError && error != QSerialPort::ReadError &&
      error != QSerialPort::WriteError)
    return;
  portLost();
}

// The machine was unplugged, the line hung up or the caller aborted: every wait ends now.
void clsMain::portLost() {
  if (Comm && Comm->isOpen()) Comm->close();
  setError("Machine Disconnected");
  sendError_ = true;
  wakeWaits();
}

void clsMain::Abort() {
  aborted_ = true;
  portLost();
}

// --- Frames out ------------------------------------------------------------------------------

void clsMain::BeginTransfer(char command, const QString& kind) {
  QString tail;
  if (command == 'A' || command == 'R') {
    fieldCount_ = 1;
  } else {
    fieldCount_ = 2;
    tail = MachineFrame::PadNumber(blockTotal_, 5) + "%";
  }
  blockCounter_ = 0;
  SendFrame(command, kind + "%" + tail);
}

void clsMain::SendFrame(char command, const QString& payload) {
  if (writeFrame(command, payload)) WaitFor(timing_.answer);
}

bool clsMain::writeFrame(char command, const QString& payload) {
  done_ = machineError_ = sendError_ = false;
  if (blockCounter_ > 0) raiseCompleted(100.0 * blockCounter_ / std::max(blockTotal_, 1));
  keptFrame_ = MachineFrame::build(command, blockCounter_, fieldCount_, payload);
  fieldCount_ = 0;
  ++blockCounter_;
  ++answersAwaited_;
  return writeBytes(keptFrame_);
}

bool clsMain::writeBytes(const QByteArray& bytes) {
  if (aborted_ || !Comm || !Comm->isOpen() || Comm->write(bytes) != bytes.size()) {
    setError("Machine Disconnected");
    sendError_ = true;
    return false;
  }
  Comm->flush();
  return true;
}

// --- Waits -----------------------------------------------------------------------------------

void clsMain::WaitFor(int milliseconds) {
  waitUntil(milliseconds, [this] { return done_ || machineError_ || sendError_ || download_.finished; });
}

// Runs the event loop until ready() holds or the time is up. A download the machine begins
// meanwhile runs to its end inside this wait, whatever time the wait had left.
void clsMain::waitUntil(int milliseconds, const std::function<bool()>& ready) {
  QElapsedTimer clock;
  clock.start();
  for (;;) {
    if (download_.pending) runDownload();
    if (ready() || aborted_) return;
    const qint64 left = milliseconds - clock.elapsed();
    if (left <= 0) return;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(static_cast<int>(left));
    waits_.append(&loop);
    loop.exec();
    waits_.removeOne(&loop);
  }
}

void clsMain::wakeWaits() {
  for (QEventLoop* loop : waits_) loop->quit();
}

// --- Frames in -------------------------------------------------------------------------------

void clsMain::Comm_OnComm() {
  if (!Comm) return;
  const QByteArray bytes = Comm->readAll();
  for (const QByteArray& frame : reader_.feed(bytes)) handleFrame(frame);
  if (reader_.heldSize() > 0) quiet_->start(timing_.quietGap);
}

// The line went quiet with a part frame held: it is handled as one received frame.
void clsMain::onQuiet() {
  const QByteArray held = reader_.takeHeld();
  if (!held.isEmpty()) handleFrame(held);
}

void clsMain::handleFrame(const QByteArray& frame) {
  try {
    if (frame.size() < 2 || frame[0] != '^') return;
    const char command = frame[1];
    if (command == 'A') {
      handleAnswer(frame);
    } else if (command == 'B') {
      handleBegin(frame);
    } else if (isDownloadLetter(command)) {
      handleData(frame);
    } else {
      setError("Invalid Data");
    }
  } catch (const std::exception& e) {
    setError(QString::fromStdString(e.what()));
  }
}

bool clsMain::verified(const QByteArray& frame) {
  if (MachineFrame::VerifyFrame(frame)) return true;
  done_ = false;
  return false;
}

void clsMain::handleAnswer(const QByteArray& frame) {
  if (!verified(frame)) return;
  if (frame.size() < 10) throw HandlinkError("Answer frame too short");
  ++answersHeard_;
  const char status = frame[8], code = frame[9];
  if (status == 'K' || status == 'F') {
    resendCounter_ = 0;
    done_ = true;
    wakeWaits();
    if (status == 'F') raiseCompleted(100);
    return;
  }
  done_ = false;
  if (code == 'Q') {
    if (++resendCounter_ > MaxResends) {
      setError("Data Transmission Error");
    } else {
      ++answersAwaited_;
      writeBytes(keptFrame_);
    }
    return;
  }
  setError(code == 'L'   ? "Data Lenght Error"
           : code == 'H' ? "Hardware Error"
           : code == 'B' ? "Terminal Busy"
                         : "UnDefined Error");
  machineError_ = true;
  wakeWaits();
}

void clsMain::handleBegin(const QByteArray& frame) {
  if (!verified(frame)) return;
  if (frame.size() < 15) throw HandlinkError("Begin frame too short");
  const char kind = frame[8];
  if (!isDownloadLetter(kind)) {
    done_ = false;
    return;
  }
  bool ok = false;
  const QByteArrayView totalText = QByteArrayView(frame).sliced(10, 5);
  const int total = QString::fromLatin1(totalText).toInt(&ok);
  const bool fiveDigits = std::all_of(totalText.begin(), totalText.end(),
                                      [](char c) { return c >= '0' && c <= '9'; });
  if (!ok || !fiveDigits) {
    setError("Invalid Data");
    return;
  }
  if (download_.running || download_.pending) {
    // The same begin again before block 1: the machine missed our answer.
    if (download_.running && download_.stored == 0 && kind == download_.kind &&
        total == download_.total) {
      writeBytes(MachineFrame::build('A', 0, 1, "K0%"));
      return;
    }
    setError("Invalid Data");
    return;
  }
  if (kind != importLetter_ || download_.finished) {
    setError("Invalid Data");
    return;
  }
  download_ = Download{kind, total, 0, true, false, false, 0, {}, {}, 0};
  wakeWaits();
}

void clsMain::handleData(const QByteArray& frame) {
  if (!verified(frame)) return;
  const char letter = frame[1];
  if (!download_.running || letter != download_.kind || !storeFrame_)
    throw HandlinkError(QString("No download of %1 running").arg(QChar::fromLatin1(letter)));
  if (!frameHolds(frame)) {
    done_ = false;  // a bad frame, as a bad checksum: asked for again when its wait ends
    return;
  }
  const int block = frame.mid(2, 5).toInt();
  if (block <= download_.stored) {
    // A repeat. Only one sent because we asked again ("N0") means the machine missed our "K0":
    // that one is answered again; any other is dropped, as our last "K0" asks for what follows.
    if (download_.lastAnswer == 'N') {
      download_.lastAnswer = 'K';
      writeBytes(MachineFrame::build('A', 0, 1, "K0%"));
    }
    return;
  }
  if (block > download_.stored + 1) {
    done_ = false;  // a skipped block: asked for again when its wait ends
    return;
  }
  try {
    storeFrame_(frame);  // throws, keeping nothing, when a record does not read
  } catch (const HandlinkError& e) {
    download_.unreadable = QString("Block %1: %2").arg(block).arg(QString::fromStdString(e.what()));
    download_.unreadableReads = frame == download_.unreadableFrame ? download_.unreadableReads + 1 : 1;
    download_.unreadableFrame = frame;
    if (!setAsideUnreadable_ || download_.unreadableReads < TriesPerBlock) {
      done_ = false;  // asked for again: the line may have spoiled it
      return;
    }
    // The same bytes every time: the machine holds the record so, and no asking mends it.
    setAside_.append({block, download_.unreadable, frame});
  }
  download_.unreadable.clear();
  download_.unreadableFrame.clear();
  download_.unreadableReads = 0;
  ++download_.stored;
  done_ = true;
  wakeWaits();
}

// The machine sends blocks 1 to N; each is asked for with "K0" (or again with "N0") and
// stored once, by its number. Complete only when all N are stored.
void clsMain::runDownload() {
  download_.pending = false;
  download_.running = true;
  const int total = download_.total;
  bool complete = total == 0;
  int tries = 0;
  const char* answer = "K0";
  while (!complete) {
    const int stored = download_.stored;
    ++tries;
    fieldCount_ = 1;
    blockCounter_ = 0;
    download_.lastAnswer = answer[0];
    if (!writeFrame('A', QString(answer) + "%")) break;
    raiseCompleted(100.0 * (stored + 1) / total);
    waitUntil(timing_.answer + timing_.downloadBlock,
              [&] { return download_.stored != stored || sendError_; });
    if (sendError_ || aborted_) break;
    if (download_.stored == total) {
      complete = true;
    } else if (download_.stored != stored) {
      tries = 0;
      answer = "K0";
    } else if (tries == TriesPerBlock) {
      fieldCount_ = 1;
      blockCounter_ = 0;
      download_.lastAnswer = 'N';
      writeFrame('A', "N0%");
      setError(download_.unreadable.isEmpty()
                   ? QString("Downloading Error..")
                   : QString("Downloading Error.. ") + download_.unreadable);
      raiseStatus("Downloading Error..");
      break;
    } else {
      answer = "N0";
    }
  }
  download_.running = false;
  download_.finished = true;
  done_ = complete;
}

}  // namespace handlink
