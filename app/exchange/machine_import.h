#pragma once
// One start process: the loans made on the machine and the receipts taken on it are read,
// checked, resolved and asked about first, then stored (the loans in the receipts' first
// transaction). A read failure or an abandoned question stores nothing; a refused store is put
// to the user (Retry stores again, Cancel leaves it, the refusal logged). What is not stored
// (passed over, or a record of the download that did not read) is written to the machine's
// rejects file with its reason; the caller erases the machine only when every record is stored,
// stored before, skipped as stored, or kept there, and asks first about those kept there.
#include <QString>
#include <QSet>
#include <functional>
#include <vector>
#include "import_summary.h"
#include "not_stored.h"
#include "receipt_import.h"
#include "set_aside_record.h"

namespace handlink {
class clsMain;
class clsLoanReceipt;
struct SetAsideRecord;
}

namespace exchange {

// A receipt taken on the machine as the receipt import takes it: the line's Less is the
// machine's less taken off; an agent number that is not a whole number reads as agent 0.
IncomingReceipt machineReceipt(const handlink::clsLoanReceipt& receipt);

// A receipt the machine holds so that it does not read, for its rejects file: the collection with
// what of it reads (bill, loan, agent, date, amounts), the amounts as written in `written`, its
// bytes beside it; keyed by its bytes, so once corrected and loaded it is known as stored.
IncomingReceipt unreadableReceipt(const handlink::SetAsideRecord& record, WrittenAmounts& written);

// The receipt import's rules for machine receipts: by loan key, questions above the balance,
// runs of date and agent, the dates under `dateRules`, and the checks ("Invalid Agent No.." for
// an agent outside `agents`, "Invalid Amount.." for a negative amount).
ImportOptions machineReceiptOptions(const QSet<int>& agents, const EntryDateLimits& dateRules);

class MachineImport {
 public:
  enum class Outcome { Stored, PaymentsReadFailed, ReceiptsReadFailed, Abandoned, Refused };

  MachineImport(handlink::clsMain& machine, std::function<void(const QString&)> status)
      : machine_(machine), status_(std::move(status)) {}

  // A failure of the database or the link (a thrown error) is logged and shown, and is Refused.
  Outcome run(bool payments, bool receipts);

  // After Stored: every record of the machine stored now or by an earlier run, skipped as
  // stored, or kept in the rejects file, so the machine may be erased (asking about those kept).
  bool keptOnDisk() const { return keptOnDisk_; }
  // The records read and not stored, kept in the rejects file.
  const NotStored& notStored() const { return notStored_; }
  // The receipt import's summary, for the last status.
  const QString& summary() const { return summary_; }
  // What the run did, for the closing word: the loans, then the receipts.
  const std::vector<ImportSection>& sections() const { return sections_; }

  // Where the machine's records not stored are kept.
  static QString rejectsFile();

 private:
  Outcome runImports(bool payments, bool receipts);

  handlink::clsMain& machine_;
  std::function<void(const QString&)> status_;
  bool keptOnDisk_ = false;
  NotStored notStored_;
  QString summary_;
  std::vector<ImportSection> sections_;
};

}  // namespace exchange
