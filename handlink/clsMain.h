#pragma once
// The hand-held machine on a serial line: the one class of the link a caller creates. Each
// member is one conversation, opened by finding the machine afresh; it returns whether the
// machine did what was asked and leaves the reason of a failure in ErrorInformation.
//
// Waits run a local event loop, so the caller's window stays live and the handlers of Raise and
// Completed run inside the member. A member called while another member of the same object runs
// is refused with "Transfer in Progress..". Hold the object in a std::shared_ptr: each member
// keeps it alive until it returns, so a handler may drop the last outside reference; Abort()
// closes the port and makes the running member return False at once.
#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include "clsAreas.h"
#include "clsCompany.h"
#include "clsExpenses.h"
#include "clsLoanPayments.h"
#include "clsLoanReceipts.h"
#include "clsLoans.h"
#include "clsPartys.h"
#include "clsUserDetails.h"
#include "clsUsers.h"
#include "frame_reader.h"
#include "link_timing.h"
#include "port_catalog.h"

class QEventLoop;
class QSerialPort;
class QTimer;

namespace handlink {

enum FontType { eSmall = 0, eBig = 1 };

// A record of a transaction download (loans made or receipts taken on the machine) whose block
// came whole three times and held, each time alike, a field that does not read: the machine
// wrote it so. It is set aside with its bytes and the rest of the download goes on.
struct SetAsideRecord {
  int block = 0;
  QString reason;    // "Block 3: The field at byte 162 does not read"
  QByteArray bytes;  // the frame as received
};

class clsMain : public QObject, public std::enable_shared_from_this<clsMain> {
  Q_OBJECT

 public:
  clsMain();
  // With waits and ports of the caller's choosing: for tests and tools.
  clsMain(const LinkTiming& timing, PortCatalog catalog);
  ~clsMain() override;

  const QString& ErrorInformation() const { return errorInformation_; }
  void setErrorInformation(const QString& value) { errorInformation_ = value; }

  // Imports hand back a new collection whatever the outcome; after a False one it holds the
  // records of the blocks that came whole, each once, and the machine still holds them all.
  // ImportLoanPayments and ImportLoanReceipts set aside a record the machine wrote unreadable
  // (SetAsideRecords) and go on; the other imports fail on it.
  bool ImportCompany(std::shared_ptr<clsCompany>& Company);
  bool ImportExpenses(std::shared_ptr<clsExpenses>& Expenses);
  bool ImportUserDetails(std::shared_ptr<clsUserDetails>& UserDetails);
  bool ImportUsers(std::shared_ptr<clsUsers>& Users);
  bool ImportPartys(std::shared_ptr<clsPartys>& Partys);
  bool ImportAreas(std::shared_ptr<clsAreas>& Areas);
  bool ImportLoans(std::shared_ptr<clsLoans>& Loans);
  bool ImportLoanPayments(std::shared_ptr<clsLoanPayments>& LoanPayments);
  bool ImportLoanReceipts(std::shared_ptr<clsLoanReceipts>& LoanReceipts);

  // A value that does not fit its field refuses the export before anything is sent.
  bool ExportCompany(const clsCompany& Company);
  bool ExportUsers(const clsUsers& Users);
  bool ExportAreas(const clsAreas& Areas);
  bool ExportPartys(const clsPartys& Partys);
  bool ExportLoans(const clsLoans& Loans);

  bool SetDateTime(const QDateTime& DT);
  bool SetHeaderImage(const QString& FilePath);
  bool SetFooter(const QString& text, FontType Font = eSmall);
  bool SetHeaderImageEnable(bool Status);
  bool SetFooterEnable(bool Status);
  bool TransactionErase();
  bool ShutDown();
  bool CheckConnection();

  // The records the last import set aside, in block order.
  const QList<SetAsideRecord>& SetAsideRecords() const { return setAside_; }

  bool IsBusy() const { return busy_; }
  // Closes the port; a running member returns False with "Machine Disconnected".
  void Abort();

 signals:
  void Raise(QString& Status);
  void Completed(float& Per);

 private:
  struct Download {
    char kind = 0;
    int total = 0;
    int stored = 0;
    bool pending = false;  // begun by the machine, not yet run by a wait
    bool running = false;
    bool finished = false;
    char lastAnswer = 0;  // "K" or "N": what our last answer asked for
    QString unreadable;   // why the block asked for last did not read, if it did not
    QByteArray unreadableFrame;  // that block as it came, and how often it came so in a row
    int unreadableReads = 0;
  };

  // Runs one member: the busy refusal, the object kept alive, failures turned into
  // ErrorInformation (or let out as HandlinkError), and "Machine Not Responding.." for a False
  // result that met no other failure.
  bool runMember(bool letFailuresOut, const std::function<bool()>& body);
  void setError(const QString& text);
  void raiseStatus(const QString& text);
  void raiseCompleted(double percent);

  bool findMachine();
  void ScanPorts();
  void OpenPort();
  void replacePort();
  void Comm_OnComm();
  void onPortError(int error);
  void onQuiet();
  void portLost();

  void BeginTransfer(char command, const QString& kind);
  void SendFrame(char command, const QString& payload);
  bool writeFrame(char command, const QString& payload);
  bool writeBytes(const QByteArray& bytes);
  void WaitFor(int milliseconds);
  void waitUntil(int milliseconds, const std::function<bool()>& ready);
  void wakeWaits();

  void handleFrame(const QByteArray& frame);
  bool verified(const QByteArray& frame);
  void handleAnswer(const QByteArray& frame);
  void handleBegin(const QByteArray& frame);
  void handleData(const QByteArray& frame);
  void runDownload();

  template <typename Collection>
  bool importRecords(std::shared_ptr<Collection>& into, char letter, const QString& status,
                     int extraWait, void (*read)(QByteArrayView, Collection&));
  bool exportRecords(char letter, const QString& status, int fieldsPerRecord, int perFrame,
                     int extraWait, const QStringList& records);
  bool noAnswerLeft();
  template <typename Collection, typename Writer>
  bool exportList(const Collection& list, char letter, const QString& status, int fields,
                  int perFrame, int extraWait, Writer write);

  LinkTiming timing_;
  PortCatalog catalog_;
  QString errorInformation_;

  QSerialPort* Comm = nullptr;
  QTimer* quiet_ = nullptr;
  FrameReader reader_;
  QStringList portTable_;
  QString portNumber_;

  bool done_ = false;
  bool machineError_ = false;
  bool sendError_ = false;
  int blockCounter_ = 0;
  int fieldCount_ = 0;
  int blockTotal_ = 0;
  int resendCounter_ = 0;
  QByteArray keptFrame_;
  // Frames sent that the machine answers, and answers heard: an answer carries no block number,
  // so only their counts show a repeated answer that put the answers a frame behind.
  int answersAwaited_ = 0;
  int answersHeard_ = 0;

  bool busy_ = false;
  bool aborted_ = false;
  bool failureMet_ = false;
  char importLetter_ = 0;
  bool setAsideUnreadable_ = false;
  QList<SetAsideRecord> setAside_;
  std::function<void(QByteArrayView)> storeFrame_;
  Download download_;
  QList<QEventLoop*> waits_;
};

}  // namespace handlink
