#pragma once
// The hand-held machine played on a pseudo-terminal pair: the office's link opens the slave
// path as its serial port, and the machine answers on the master side from its own thread.
// Faults can be scripted per frame the machine sends, to play a bad line or a failing machine.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include "machine_records.h"

namespace handheld {

enum class FaultAction {
  DropByte,        // one byte from the middle of the frame is lost
  DamageChecksum,  // its checksum is wrong
  DamageEndMark,   // its "!" is some other byte; the checksum stays good
  Silent,          // it is not sent
  Delay,           // it is sent delayMs late
  SendTwice,       // it is sent, and then again
  SendTwiceLate,   // it is sent, and again delayMs later, after the office has sent its next frame
  JoinWithNext,    // it goes out in one write with the next frame
  Split,           // it goes out in five pieces, delayMs apart
  Noise,           // bytes of noise go before it
  AnswerCode,      // an acknowledgement becomes "A" "N" + code, and the frame answered is not taken
  BadRecord,       // a party's index is not a number (the checksum made good again)
  DropPercent,     // the first "%" after the header is lost (the checksum skips it: still good)
  GarbleAmount,    // a digit inside the record's first amount becomes "x" (checksum made good)
  ShiftField,      // the record's first field loses its "%" and a "*" ends the record instead:
                   // the right length, every later field one byte early (checksum made good)
  HangUp,          // the line is hung up instead of sending it
  StrayBegin,      // a download's begin frame ("B" "U", 1 block) goes out before it
};

struct Fault {
  char command = 'A';  // of the frame the machine sends: "A", "B" or a data letter
  FaultAction action = FaultAction::Silent;
  int block = 0;       // a data frame's block number; 0 for any
  char about = 0;      // an answer's: the office's command it answers; 0 for any
  int times = 1;       // how many matching frames it spoils; -1 for all
  int delayMs = 0;
  char code = 'Q';
};

class HandheldMachine {
 public:
  HandheldMachine();
  ~HandheldMachine();
  HandheldMachine(const HandheldMachine&) = delete;
  HandheldMachine& operator=(const HandheldMachine&) = delete;

  // The path the office opens as its port; empty when the pair could not be made.
  QString slavePath() const { return slavePath_; }

  void addFault(const Fault& fault);
  void clearFaults();
  void setBusy(bool busy);
  void setEraseDelay(int milliseconds);
  // The answer to the last block of a transfer from the office: "F" (the default) or "K".
  void setLastAnswer(char status);
  void hangUp();
  // Switched off (as when unplugged) it takes and answers nothing until powerOn.
  void powerOff();
  void powerOn();

  // What the office sent: each list as its records' fields ("*" filling kept).
  QList<QStringList> list(char kind) const;
  void setList(char kind, const QList<QStringList>& records);
  // Transactions taken on the machine, as record bytes from byte 14 of their frames.
  QList<QByteArray> transactions(char kind) const;
  void addTransaction(char kind, const QByteArray& record);
  void setTransactions(char kind, const QList<QByteArray>& records);

  QString clock() const;
  QString footer() const;
  int footerFont() const;
  QStringList logoRows() const;
  bool logoOn() const;
  bool footerOn() const;
  bool powered() const;
  // Every frame taken whole from the office, in order, and how many data blocks it took.
  QList<QByteArray> received() const;
  void clearReceived();

  // Called on the machine's thread after anything the office sent changed its state.
  void onChange(std::function<void()> callback);

 private:
  void serve();
  bool hungUp() const;
  void takeBytes(const QByteArray& bytes);
  void handle(const QByteArray& frame);
  void handleData(char command, int block, const QByteArray& payload, int count);
  void startDownload(char kind);
  void sendBlock(int block);
  void answer(char about, char status, char code = '0');
  void send(QByteArray frame, char command, int block, char about);
  void writeAll(const QByteArray& bytes);
  bool takeFault(char command, int block, char about, Fault& found);
  void changed();

  int master_ = -1;
  int slave_ = -1;
  QString slavePath_;
  std::thread thread_;
  std::atomic<bool> stop_{false};

  mutable std::mutex mutex_;
  QList<Fault> faults_;
  QByteArray joined_;  // a frame waiting to go out with the next
  bool busy_ = false;
  int eraseDelay_ = 0;
  char lastAnswer_ = 'F';
  bool powered_ = true;
  bool hungUp_ = false;

  QMap<char, QList<QStringList>> lists_;
  QMap<char, QList<QByteArray>> transactions_;
  QString clock_, footer_;
  int footerFont_ = 0;
  QStringList logo_;
  bool logoOn_ = false, footerOn_ = false;
  QList<QByteArray> received_;
  std::function<void()> onChange_;

  // The line and the transfers, touched only on the machine's thread.
  QByteArray held_;
  qint64 lastByteAt_ = 0;
  QList<QByteArray> outBlocks_;  // a download: the blocks, and the last one sent
  char outKind_ = 0;
  int outSent_ = 0;
  char inKind_ = 0;  // a transfer from the office: its kind, block total, blocks taken
  int inTotal_ = 0;
  int inTaken_ = 0;
  QList<QStringList> inRecords_;
};

}  // namespace handheld
