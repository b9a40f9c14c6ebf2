#pragma once
// The import of collections taken in the field (USB device, hand-held machines) into the loan
// books. Nothing here shows a window: questions go through the prompt service, progress through
// a callback, so it runs in tests and tools.
//
// Use:
//   ReceiptImport import(options);
//   for each record read and parsed:  import.add(record);
//   if (import.resolve() != Outcome::Ready) -> abandoned, cancelled or failed: nothing stored;
//   if (import.store() != Outcome::Stored)  -> refused: nothing stored, errorText() says why;
//   only now let the source go (archive the day file, erase the machine).
//
// resolve(), with no transaction open, takes the records in the order added:
//   - a record whose import key is stored already (an earlier run stored it) is left out
//     without a question: alreadyStored() counts it (import_key.h says what names a record);
//   - a key that reads as 0 (USB: the number the serial begins with; machines: the loan key) and
//     names no loan is passed over without a question (a serial such as "T12" that names a loan
//     is taken);
//   - the caller's checks, in order; a failing check names the record's question title;
//   - the loan, from one look-up of every key of the import (collection's LookUpLoans, current
//     branch); a key naming no loan, or a serial naming several ("Serial used by more than one
//     Loan.." then opens the text), is "Invalid Loan A/c..";
//   - the balance offered to a record is the stored balance less what earlier records of this
//     import took from the same loan (running balances);
//   - CapAtBalance (USB): amount above the balance goes to the line's Less; a failed check or an
//     unknown loan shows an OK box and the record is passed over;
//   - AskAboveBalance (machines): an amount above the balance asks "Received Amount Exceed than
//     Balance.."; a failed check or an unknown loan asks Abort, Retry, Ignore: Abort abandons
//     the import, Retry looks the loan up again and checks the record again, Ignore passes it
//     over;
//   - every record passed over is written to the error log with its source and values;
//   - the records form groups (one receipt for the whole import, or one per run of the same
//     date and agent: A, A, B, A gives three); after a group's records, a group with lines gets
//     its voucher number (AskVchNo on the series NextSeriesSno(13); Cancel abandons). A group
//     without lines stores nothing.
// store() saves every group's receipt and the import keys of every record taken (with a line or
// without) in one TransactionScope on gCnnStr, after the caller's own writes (alsoStore, e.g. the
// machine's loans), commits, and then moves gCompany's last entry date. Any refusal rolls
// everything back.
#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include <QHash>
#include <QSet>
#include <QString>
#include "DayNumber.h"
#include "Money.h"
#include "import_key.h"
#include "loan_lookup.h"

class clsLoanReceipt;

namespace exchange {

// One collection as it came in.
struct IncomingReceipt {
  QString loanKey;      // the loan serial or the loan key, as it came
  core::Money amount;   // what the line takes off the loan's balance
  core::Money penalty;  // the line's Default
  core::Money less;     // the line's Less (AskAboveBalance; CapAtBalance puts the excess there)
  std::optional<core::Money> shownAmount;  // "Rcvd Amount: " of the balance question; amount if none
  core::DayNumber date = 0;
  int agentSno = 0;
  QString refNo;     // the line's reference
  QString billText;  // how the boxes name the record: "Bill No: 12"
  QString source;    // where it came from, for the error log: "Line 3 of 10122026.TXT"
  QString logNote;   // further values for the error log as read ("Agent Code x"), may be empty
  ImportKey key;     // what names the record across runs; untracked when its source is empty
};

enum class ImportRule { CapAtBalance, AskAboveBalance };
enum class Grouping { OneReceipt, RunsOfDateAndAgent };

// A per-record check: the check's text ("Invalid Amount..") when the record fails, else "".
using ReceiptCheck = std::function<QString(const IncomingReceipt&)>;

struct ImportOptions {
  collection::LookUpBy lookUpBy = collection::LookUpBy::Serial;
  ImportRule rule = ImportRule::CapAtBalance;
  Grouping grouping = Grouping::OneReceipt;
  std::vector<ReceiptCheck> checks;
  QString logObject;  // the screen's name in the error log
  // Called as each record is taken in (its position from 0, the count), and before the store.
  std::function<void(int, int)> progress;
};

struct PassedOverRecord {
  int index = 0;   // position of the record as added
  QString reason;  // the check's text, "Invalid Loan A/c..", "Ignored.." or "No Loan A/c.."
};

class ReceiptImport {
public:
  enum class Outcome { Ready, Stored, Abandoned, Cancelled, Failed };

  explicit ReceiptImport(ImportOptions options);
  ~ReceiptImport();
  ReceiptImport(const ReceiptImport&) = delete;
  ReceiptImport& operator=(const ReceiptImport&) = delete;

  void add(IncomingReceipt record);
  int count() const { return static_cast<int>(records_.size()); }

  // Checks, looks up, asks and builds the receipts. Ready, Abandoned (Abort), Cancelled (the
  // voucher number was not given) or Failed (the look-up failed, or a total past what money
  // holds: errorText()).
  Outcome resolve();
  // Stores what resolve built in one transaction; alsoStore runs first inside it and answers a
  // refusal text or "". Stored, or Failed with errorText() and nothing stored.
  Outcome store(const std::function<QString()>& alsoStore = {});

  const QString& errorText() const { return errorText_; }
  // The receipts to store (after resolve), in group order; each one's Sno after store.
  const std::vector<std::unique_ptr<clsLoanReceipt>>& receipts() const { return receipts_; }
  const std::vector<int>& storedKeys() const { return storedKeys_; }
  const std::vector<PassedOverRecord>& passedOver() const { return passedOver_; }
  int linesTaken() const { return linesTaken_; }
  // Records left out because an earlier run stored them.
  int alreadyStored() const { return static_cast<int>(alreadyStored_.size()); }
  // Every record is stored now or was already: none passed over (after store).
  bool allStored() const { return passedOver_.empty(); }
  // What the import did, for the last status: "3 Receipts Stored..", with ", 2 Already Stored"
  // and ", 1 Not Stored" before the dots when there are such records.
  QString summary() const;

  // Called just after the commit, before anything else: tests stop a run there.
  static void setAfterCommitForTesting(std::function<void()> call);

private:
  struct Group;
  enum class Step { Take, PassOver, Abort, Retry };

  Outcome resolveRecords();
  Step takeRecord(int index, Group& group);
  Step askOrPassOver(int index, const QString& title, const QString& text);
  bool lookUp(const QStringList& keys);
  QString lookUpKey(int index) const;
  void passOver(int index, const QString& reason);
  bool closeGroup(Group& group);
  static bool readsAsZero(const QString& key, collection::LookUpBy by);

  ImportOptions options_;
  std::vector<IncomingReceipt> records_;
  QHash<QString, collection::LoanLookup> loans_;  // by the key as looked up
  QHash<int, core::Money> taken_;                 // by loan: what this import's lines take
  std::vector<std::unique_ptr<clsLoanReceipt>> receipts_;
  std::vector<int> storedKeys_;
  std::vector<PassedOverRecord> passedOver_;
  QSet<int> alreadyStored_;   // positions of records an earlier run stored
  std::vector<int> takenRecords_;  // positions of the records taken, whose keys store() keeps
  int seriesSno_ = 0;
  int linesTaken_ = 0;
  QString errorText_;
};

}  // namespace exchange
