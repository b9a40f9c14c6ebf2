// The members: finding the machine, imports, exports and the machine's settings.
#include "clsMain.h"
#include <QSerialPort>
#include <QTimer>
#include "HandlinkError.h"
#include "MachineFrame.h"
#include "clsPicture.h"
#include "record_layouts.h"

namespace handlink {
namespace {

// The refusal text in SetFooter spells this width out as 32; change both together.
constexpr int FooterWidth = 32;

}  // namespace

clsMain::clsMain() : clsMain(LinkTiming{}, systemPorts) {}

clsMain::clsMain(const LinkTiming& timing, PortCatalog catalog)
    : timing_(timing), catalog_(std::move(catalog)), quiet_(new QTimer(this)) {
  // Comm_OnComm restarts this timer whenever a part frame is left over, so it fires once, a full
  // quiet gap after the last such bytes.
  quiet_->setSingleShot(true);
  QObject::connect(quiet_, &QTimer::timeout, this, &clsMain::onQuiet);
}

clsMain::~clsMain() = default;

// Every public conversation passes through here, so per-call state is reset in one place. A
// refused second call changes nothing but the error text, leaving the running member's state
// alone.
bool clsMain::runMember(bool letFailuresOut, const std::function<bool()>& body) {
  if (busy_) {
    errorInformation_ = "Transfer in Progress..";
    return false;
  }
  // Empty when no shared_ptr owns the object; then nothing keeps it alive while handlers run.
  const std::shared_ptr<clsMain> keepAlive = weak_from_this().lock();
  busy_ = true;
  aborted_ = false;
  failureMet_ = false;
  // handleBegin refuses a begin frame while an earlier download still counts as finished, so a
  // second import needs this reset.
  download_ = Download{};
  bool result = false;
  try {
    result = body();
  } catch (const std::exception& e) {
    importLetter_ = 0;
    storeFrame_ = nullptr;
    // Cleared before the rethrow, or the object would refuse every later call as busy.
    busy_ = false;
    if (letFailuresOut) throw HandlinkError(QString::fromStdString(e.what()));
    setError(QString::fromStdString(e.what()));
    return false;
  }
  // failureMet_ is set by setError, so a more exact reason already recorded is not overwritten.
  if (!result && !failureMet_) setError("Machine Not Responding..");
  busy_ = false;
  return result;
}

// --- Finding the machine -------------------------------------------------------------------

bool clsMain::CheckConnection() {
  return runMember(true, [this] { return findMachine(); });
}

// Probes each port that opens, from the highest number down, with a status request; the first
// to acknowledge is the machine's and stays open.
bool clsMain::findMachine() {
  // The old port must be closed before ScanPorts, which lists only ports it can open itself; a
  // port still held here would drop out of the list.
  replacePort();
  fieldCount_ = 1;
  blockCounter_ = 0;
  // With no port listed the loop never runs, and a True left from an earlier member would pass for
  // a found machine.
  done_ = false;
  ScanPorts();
  for (qsizetype i = portTable_.size() - 1; i >= 0 && !aborted_; --i) {
    portNumber_ = portTable_[i];
    OpenPort();
    // writeFrame zeroes the field count and steps the block counter, so both are set again for
    // each probe.
    fieldCount_ = 1;
    blockCounter_ = 0;
    SendFrame('R', "S%");
    if (done_) break;
  }
  // After an abort the text stays "Machine Disconnected", which portLost has already set.
  if (!done_ && !aborted_) setError("Machine Not Connected..");
  return done_;
}

// --- Imports ---------------------------------------------------------------------------------

template <typename Collection>
bool clsMain::importRecords(std::shared_ptr<Collection>& into, char letter, const QString& status,
                            int extraWait, void (*read)(QByteArrayView, Collection&)) {
  auto fresh = std::make_shared<Collection>();
  // The destructor runs on every way out, exceptions included, so the caller gets the new
  // collection even when no machine is found. It also drops the import letter, after which a late
  // begin frame is refused.
  struct HandBack {
    std::shared_ptr<Collection>& into;
    std::shared_ptr<Collection>& fresh;
    clsMain& link;
    ~HandBack() {
      into = fresh;
      link.importLetter_ = 0;
      link.setAsideUnreadable_ = false;
      link.storeFrame_ = nullptr;
    }
  } handBack{into, fresh, *this};
  setAside_.clear();

  raiseStatus("Check the Connection..");
  if (!findMachine()) return false;
  importLetter_ = letter;
  // Only these two letters let handleData set a record aside after three identical unreadable
  // reads; for the others the download ends in an error.
  setAsideUnreadable_ = letter == 'T' || letter == 'I';
  // The lambda shares ownership of the collection, and handleData calls it once a block has passed
  // its checks.
  storeFrame_ = [fresh, read](QByteArrayView frame) { read(frame, *fresh); };
  raiseStatus(status);
  BeginTransfer('R', QString(QChar::fromLatin1(letter)));
  // WaitFor returns at once if done_ is already set, so the extra time counts only while the
  // request is still unanswered. A download begun during either wait runs to its end inside it.
  if (extraWait > 0) WaitFor(extraWait);
  // Both are needed: done_ alone may be just the acknowledged request, and finished is also set
  // when a download breaks off.
  return download_.finished && done_;
}

bool clsMain::ImportCompany(std::shared_ptr<clsCompany>& Company) {
  return runMember(true, [&] {
    return importRecords<clsCompany>(Company, 'C', "Importing Company Details..", 0,
                                     readCompany);
  });
}

bool clsMain::ImportExpenses(std::shared_ptr<clsExpenses>& Expenses) {
  return runMember(false, [&] {
    return importRecords<clsExpenses>(Expenses, 'E', "Importing Expenses Details..", 0,
                                      readExpense);
  });
}

bool clsMain::ImportUserDetails(std::shared_ptr<clsUserDetails>& UserDetails) {
  return runMember(false, [&] {
    return importRecords<clsUserDetails>(UserDetails, 'V', "Importing Users Details..", 0,
                                         readUserDetail);
  });
}

bool clsMain::ImportUsers(std::shared_ptr<clsUsers>& Users) {
  return runMember(false, [&] {
    return importRecords<clsUsers>(Users, 'U', "Importing Users..", 0, readUsers);
  });
}

bool clsMain::ImportPartys(std::shared_ptr<clsPartys>& Partys) {
  return runMember(false, [&] {
    return importRecords<clsPartys>(Partys, 'P', "Importing Partys..", 0, readPartys);
  });
}

bool clsMain::ImportAreas(std::shared_ptr<clsAreas>& Areas) {
  return runMember(false, [&] {
    return importRecords<clsAreas>(Areas, 'G', "Importing Areas..", 0, readAreas);
  });
}

bool clsMain::ImportLoans(std::shared_ptr<clsLoans>& Loans) {
  return runMember(false, [&] {
    return importRecords<clsLoans>(Loans, 'L', "Importing Loans..", timing_.importLoans, readLoans);
  });
}

bool clsMain::ImportLoanPayments(std::shared_ptr<clsLoanPayments>& LoanPayments) {
  return runMember(false, [&] {
    return importRecords<clsLoanPayments>(LoanPayments, 'I', "Importing Loan Payments..",
                                          timing_.importLoanPayments, readLoanPayment);
  });
}

bool clsMain::ImportLoanReceipts(std::shared_ptr<clsLoanReceipts>& LoanReceipts) {
  return runMember(false, [&] {
    return importRecords<clsLoanReceipts>(LoanReceipts, 'T', "Importing Loan Receipt..",
                                          timing_.importLoanReceipts, readLoanReceipt);
  });
}

// --- Exports ---------------------------------------------------------------------------------

// The records go perFrame to a frame after a begin frame announcing how many frames follow;
// the sending stops at the first frame the machine does not acknowledge, and the export holds
// only when no answer follows the last one.
bool clsMain::exportRecords(char letter, const QString& status, int fieldsPerRecord, int perFrame,
                            int extraWait, const QStringList& records) {
  raiseStatus("Check the Connection..");
  if (!findMachine()) return false;
  const auto count = static_cast<int>(records.size());
  // Rounds up: 10 records at 4 to a frame give (10 + 3) / 4 = 3 frames. An empty list gives 0, and
  // only the begin frame goes out.
  blockTotal_ = (count + perFrame - 1) / perFrame;
  raiseStatus(status);
  // Zeroed after findMachine so that the probes' answers stay out of the comparison in
  // noAnswerLeft.
  answersAwaited_ = answersHeard_ = 0;
  BeginTransfer('B', QString(QChar::fromLatin1(letter)));
  if (extraWait > 0) WaitFor(extraWait);
  blockCounter_ = 1;
  for (int first = 0; first < count; first += perFrame) {
    // On the first pass this tests the answer to the begin frame, later the one to the frame
    // before; the last frame's is tested after the loop.
    if (!done_) return false;
    // The last frame may be short: 10 records at 4 go as 4, 4 and 2, and its field count shrinks
    // with it.
    const int inFrame = std::min(perFrame, count - first);
    fieldCount_ = inFrame * fieldsPerRecord;
    SendFrame(letter, records.mid(first, inFrame).join(QString()));
  }
  return done_ && noAnswerLeft();
}

// A machine that repeated an answer is one answer behind: the answer taken for the last frame
// was an earlier frame's, and the last frame's own (perhaps a refusal) is still to come.
bool clsMain::noAnswerLeft() {
  // A good export sits out this whole wait, since only silence shows that nothing more is coming.
  waitUntil(timing_.lateAnswer, [this] { return answersHeard_ > answersAwaited_ || machineError_ || sendError_; });
  if (machineError_ || sendError_) return false;
  // A begin frame and three data frames await 4 answers; a fifth one heard makes the export fail.
  // Each resend the machine asks for raises the awaited count too.
  if (answersHeard_ <= answersAwaited_) return true;
  setError("The Machine answered more than was sent: the Masters may not be stored on it..");
  return false;
}

template <typename Collection, typename Writer>
bool clsMain::exportList(const Collection& list, char letter, const QString& status, int fields,
                         int perFrame, int extraWait, Writer write) {
  // The records are finished text before the first wait, so a handler that alters the collection
  // meanwhile does not change what is sent. An exception from write becomes ErrorInformation.
  return runMember(false, [&] {
    QStringList records;  // every value checked before anything is sent
    for (const auto& record : list) records.append(write(*record));
    return exportRecords(letter, status, fields, perFrame, extraWait, records);
  });
}

bool clsMain::ExportCompany(const clsCompany& Company) {
  return runMember(false, [&] {
    const QStringList record{companyRecord(Company)};
    return exportRecords('C', "Send Company Details..", CompanyLayout.fields, 1, 0, record);
  });
}

bool clsMain::ExportUsers(const clsUsers& Users) {
  return exportList(Users, 'U', "Exporting Users..", UserLayout.fields, UserLayout.perFrame, 0,
                    userRecord);
}

bool clsMain::ExportAreas(const clsAreas& Areas) {
  return exportList(Areas, 'G', "Exporting Areas..", AreaLayout.fields, AreaLayout.perFrame,
                    timing_.exportAreas, areaRecord);
}

bool clsMain::ExportPartys(const clsPartys& Partys) {
  return exportList(Partys, 'P', "Exporting Partys..", PartyLayout.fields, PartyLayout.perFrame,
                    timing_.exportPartys, partyRecord);
}

bool clsMain::ExportLoans(const clsLoans& Loans) {
  return exportList(Loans, 'L', "Exporting Loans..", LoanLayout.fields, LoanLayout.perFrame,
                    timing_.exportLoans, loanRecord);
}

// --- The machine's settings ------------------------------------------------------------------

bool clsMain::SetDateTime(const QDateTime& DT) {
  return runMember(true, [&] {
    raiseStatus("Check the Connection..");
    if (!findMachine()) return false;
    // Set before BeginTransfer, which writes the block total into the begin frame.
    blockTotal_ = 1;
    BeginTransfer('B', "D");
    if (!done_) return false;
    blockCounter_ = 1;
    fieldCount_ = 2;
    // 5 March 2024, 14:07 goes out as "050324%1407%", two fields each closed by a percent sign.
    SendFrame('D', DT.toString("ddMMyy") + "%" + DT.toString("HHmm") + "%");
    return done_;
  });
}

bool clsMain::SetHeaderImage(const QString& FilePath) {
  return runMember(false, [&] {
    clsPicture picture;
    raiseStatus("Check the Connection..");
    if (!findMachine()) return false;
    raiseStatus("Loading the Image..");
    QString rows;
    if (!picture.LoadImage(FilePath, rows)) {
      setError(picture.RetError());
      return false;
    }
    QStringList pieces = rows.split(u'!');
    // Each row ends in "!", so "a!b!" splits into "a", "b" and an empty piece that must not be
    // sent or counted.
    pieces.removeLast();  // what follows the last "!"
    blockTotal_ = static_cast<int>(pieces.size());
    BeginTransfer('B', "H");
    WaitFor(timing_.logoBegin);
    blockCounter_ = 1;
    errorInformation_.clear();
    raiseStatus("Sending the Image..");
    for (int sent = 0; sent < pieces.size(); ++sent) {
      // Stops at the first row left unacknowledged; on the first pass it tests the begin frame.
      if (!done_) {
        setError("Machine Disconnected");
        break;
      }
      fieldCount_ = 1;
      SendFrame('H', pieces[sent]);
      WaitFor(timing_.logoRow);
      raiseCompleted(100.0 * (sent + 1) / blockTotal_);
    }
    return done_;
  });
}

bool clsMain::SetFooter(const QString& text, FontType Font) {
  return runMember(false, [&] {
    // Measured as the machine holds it: a transliterated letter may take several.
    const QString line = MachineFrame::LineText(text);
    if (line.size() > FooterWidth) {
      setError("Footer Text is longer than 32 Characters..");
      return false;
    }
    raiseStatus("Check the Connection..");
    if (!findMachine()) return false;
    fieldCount_ = 1;
    blockCounter_ = 0;
    blockTotal_ = 1;
    BeginTransfer('B', "F");
    WaitFor(timing_.footerBegin);
    if (!done_) return false;
    blockCounter_ = 1;
    fieldCount_ = 2;
    blockTotal_ = 1;
    // A 9-letter line gets (32 - 9) / 2 = 11 spaces before it and 12 after; an odd space falls on
    // the right.
    const auto lead = (FooterWidth - line.size()) / 2;
    const QString centred = (QString(lead, u' ') + line).leftJustified(FooterWidth, u' ');
    // The font follows the 32 characters as one digit, 0 for small or 1 for big.
    SendFrame('F', centred + QString::number(static_cast<int>(Font)));
    WaitFor(timing_.footerText);
    return done_;
  });
}

bool clsMain::SetHeaderImageEnable(bool Status) {
  return runMember(false, [&] {
    raiseStatus("Check the Connection..");
    if (!findMachine()) return false;
    fieldCount_ = 1;
    blockCounter_ = 0;
    // The letter is both command and payload: M switches the image on, N off.
    SendFrame(Status ? 'M' : 'N', Status ? "M" : "N");
    WaitFor(timing_.logoSwitch);
    return done_;
  });
}

bool clsMain::SetFooterEnable(bool Status) {
  return runMember(false, [&] {
    raiseStatus("Check the Connection..");
    if (!findMachine()) return false;
    fieldCount_ = 1;
    blockCounter_ = 0;
    SendFrame(Status ? 'O' : 'W', Status ? "O" : "W");
    return done_;
  });
}

bool clsMain::TransactionErase() {
  return runMember(false, [&] {
    raiseStatus("Check the Connection..");
    if (!findMachine()) return false;
    raiseStatus("Erasing Transactions...");
    BeginTransfer('R', "Y%");
    // The percentage counts steps waited, not progress reported by the machine. Once an answer is
    // in, the remaining waits return at once and the loop runs quickly to its end.
    for (int step = 1; step <= LinkTiming::EraseSteps && !aborted_; ++step) {
      WaitFor(timing_.eraseStep);
      raiseCompleted(100.0 * step / LinkTiming::EraseSteps);
    }
    if (done_) raiseCompleted(100);
    return done_;
  });
}

bool clsMain::ShutDown() {
  return runMember(false, [&] {
    raiseStatus("Check the Connection..");
    if (!findMachine()) return false;
    fieldCount_ = 1;
    blockCounter_ = 0;
    raiseStatus("Shutting Down...");
    SendFrame('Z', "Z");
    // True means only that the machine acknowledged the command.
    return done_;
  });
}

}  // namespace handlink
