#pragma once
// The import of collections taken in the field (USB device, hand-held machines) into the loan
// books. Nothing here shows a window: questions go through the prompt service, progress through
// callbacks, so it runs in tests and tools.
//
// Use:
//   ReceiptImport import(options);
//   for each record read and parsed:  import.add(record);
//   if (import.resolve() != Outcome::Ready) -> abandoned, cancelled or failed: nothing stored;
//   if (import.store() != Outcome::Stored)  -> refused: what anyStored() says stands, the rest
//                                              waits; errorText() says why;
//   only now let the source go (archive the day file, erase the machine).
//
// resolve(), with no transaction open, takes the records in the order added (by date first,
// with Grouping::ByDate):
//   - a record whose import key is stored already (an earlier run stored it) is left out
//     without a question: alreadyStored() counts it (import_key.h says what names a record);
//   - records matching a collection already stored by any road (the same loan, date and amount:
//     stored_collections.h) are listed in one question before anything else is asked; the
//     default skips them, and their keys are stored naming the receipt of the collection each
//     matched;
//   - a key that reads as 0 (USB: the number the serial begins with; machines: the loan key) and
//     names no loan is passed over without a question (a serial such as "T12" that names a loan
//     is taken);
//   - an amount, default or less with more than two decimals passes the record over with
//     "Amount has more than 2 decimals..", without a question: money is stored to the paisa;
//   - the date, under the rules of a typed receipt (dateRules): a date they refuse passes the
//     record over with their text, without a question: it is never stored and never re-dated;
//   - the caller's checks, in order; a failing check names the record's question title;
//   - the loan, from one look-up of every key of the import (collection's LookUpLoans, current
//     branch); a key naming no loan, or a serial naming several ("Serial used by more than one
//     Loan.." then opens the text), is "Invalid Loan A/c..";
//   - the balance offered to a record is the stored balance less what earlier records of this
//     import took from the same loan (running balances);
//   - CapAtBalance (USB, the mobile file): amount above the balance goes to the line's Less, and
//     the summary says so; a failed check or an unknown loan shows an OK box naming its reason
//     and where it is set aside, and the record is passed over;
//   - AskAboveBalance (machines): a loan with nothing left to receive takes the amount as Less,
//     as the device does, and the summary says so; an amount above a balance that is left asks
//     "Received Amount Exceed than Balance.."; a failed check or an unknown loan asks Abort,
//     Retry, Ignore: Abort abandons the import, Retry looks the loan up again and checks the
//     record again, Ignore passes it over (the default: the caller keeps what is passed over,
//     so nothing is lost, and the question says where);
//   - every record passed over is written to the error log with its source and values;
//   - the records form groups (one receipt per date, or one per run of the same date and agent:
//     A, A, B, A gives three), a receipt holding at most linesPerReceipt lines; a group with
//     lines gets its voucher number (AskVchNo on the series NextSeriesSno(13); Cancel abandons).
//     A group without lines stores nothing.
// store() saves the receipts in pieces of about linesPerReceipt lines, each piece in one
// TransactionScope on gCnnStr with the import keys of its records (each naming its receipt),
// the caller's own writes (alsoStore, e.g. the machine's loans) inside the first; each commit
// moves gCompany's last entry date. A refusal rolls its piece back and stops: the pieces before
// it stand, and a later store() (or the next run, through the keys) goes on from there.
#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include <QHash>
#include <QSet>
#include <QString>
#include "DayNumber.h"
#include "Money.h"
#include "entry_date_check.h"
#include "import_key.h"
#include "import_summary.h"
#include "loan_lookup.h"
#include "rejects_file.h"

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
  core::Money total() const { return amount + penalty + less; }
};

enum class ImportRule { CapAtBalance, AskAboveBalance };
enum class Grouping { ByDate, RunsOfDateAndAgent };

// A per-record check: the check's text ("Invalid Amount..") when the record fails, else "".
using ReceiptCheck = std::function<QString(const IncomingReceipt&)>;

struct ImportOptions {
  collection::LookUpBy lookUpBy = collection::LookUpBy::Serial;
  ImportRule rule = ImportRule::CapAtBalance;
  Grouping grouping = Grouping::ByDate;
  std::optional<EntryDateLimits> dateRules;  // none: dates are not checked here
  std::vector<ReceiptCheck> checks;
  QString logObject;  // the screen's name in the error log
  QString setAsideIn;  // the rejects file the caller keeps passed-over records in, said in the boxes
  // Records brought back from a rejects file keep the occurrence their key was given there.
  bool keepOccurrences = false;
  int linesPerReceipt = 1000;
  // Called as each record is taken in (its position from 0, the count), and before the store.
  std::function<void(int, int)> progress;
  // Called after each piece is committed: the lines stored so far, the lines to store.
  std::function<void(int, int)> storeProgress;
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
  const IncomingReceipt& record(int index) const { return records_[static_cast<size_t>(index)]; }

  // Checks, looks up, asks and builds the receipts. Ready, Abandoned (Abort), Cancelled (the
  // voucher number was not given) or Failed (the look-up failed, or a total past what money
  // holds: errorText()).
  Outcome resolve();
  // Stores what resolve built and no earlier store() stored, in pieces; alsoStore runs inside
  // the first piece committed and answers a refusal text or "". Stored, or Failed with
  // errorText() and the pieces before the refusal stored.
  Outcome store(const std::function<QString()>& alsoStore = {});

  const QString& errorText() const { return errorText_; }
  // The receipts to store (after resolve), in group order; storedKeys() the keys of those stored.
  const std::vector<std::unique_ptr<clsLoanReceipt>>& receipts() const { return receipts_; }
  std::vector<int> storedKeys() const;
  bool anyStored() const;
  const std::vector<PassedOverRecord>& passedOver() const { return passedOver_; }
  // A record passed over, with its reason and every value it came with, on one line: what the
  // error log and a machine's rejects file keep of it.
  QString passedOverText(const PassedOverRecord& passed) const;
  // The records passed over as lines of a rejects file: each record whole, its reason beside it.
  QList<SetAsideLine> setAsideLines() const;
  // What the records passed over carried: amount, default and less together.
  core::Money passedOverAmount() const;
  int linesTaken() const { return linesTaken_; }
  // What each record whose collection went in as Add/Less says of it, in the records' order:
  // "300.00 stored as Add/Less: loan closed".
  QStringList addLessNotes() const;
  // Records left out because an earlier run stored them.
  int alreadyStored() const { return static_cast<int>(alreadyStored_.size()); }
  // Records left out as collections already stored, on the user's word.
  int skipped() const { return static_cast<int>(skipped_.size()); }
  // Every record is stored now or was already, or skipped as stored: none passed over (after store).
  bool allStored() const { return passedOver_.empty(); }
  // What the import did, for the last status: "3 Receipts Stored..", with ", 2 Already Stored",
  // ", 1 Skipped" and ", 1 Not Stored" before the dots when there are such records.
  QString summary() const;
  // What it did for the import summary; `name` names a record there ("Line 7"); the passed-over
  // records are listed, and `setAsideWhere` says where the caller keeps them.
  ImportSection section(const QString& heading, const std::function<QString(int)>& name,
                        const QString& setAsideWhere) const;

  // Called just after each commit, before anything else: tests stop a run there.
  static void setAfterCommitForTesting(std::function<void()> call);

private:
  struct Group;
  enum class Step { Take, PassOver, Abort, Retry };

  Outcome resolveRecords();
  void askAboutMatches();
  std::vector<int> takingOrder() const;
  Step takeRecord(int index, Group& group);
  Step askOrPassOver(int index, const QString& title, const QString& text);
  QString setAsideNote() const;
  bool lookUp(const QStringList& keys);
  QString lookUpKey(int index) const;
  const collection::LoanLookup* namedLoan(int index) const;
  void passOver(int index, const QString& reason);
  bool closeGroup(Group& group);
  bool storePiece(size_t first, size_t end, const std::function<QString()>& alsoStore);
  static bool readsAsZero(const QString& key, collection::LookUpBy by);

  ImportOptions options_;
  std::vector<IncomingReceipt> records_;
  QHash<QString, collection::LoanLookup> loans_;  // by the key as looked up
  QHash<int, core::Money> taken_;                 // by loan: what this import's lines take
  std::vector<std::unique_ptr<clsLoanReceipt>> receipts_;
  std::vector<int> receiptKeys_;                  // per receipt: its key once stored, else 0
  std::vector<std::vector<int>> receiptRecords_;  // per receipt: the records it holds
  std::vector<int> looseRecords_;                 // records taken into no receipt (no amounts)
  bool looseStored_ = false;                      // their keys, and the skipped records', stored
  bool alsoStored_ = false;
  std::vector<PassedOverRecord> passedOver_;
  QSet<int> alreadyStored_;  // positions of records an earlier run stored
  QHash<int, int> skipped_;  // positions of records matching stored collections, skipped: the receipt of each
  QSet<int> storedRecords_;  // positions of records this import stored
  QHash<int, core::Money> lineTotals_;  // positions of records taken with a line: its total
  QHash<int, QString> addLessNotes_;    // positions of records whose excess went to Less
  int seriesSno_ = 0;
  int linesTaken_ = 0;
  QString errorText_;
};

}  // namespace exchange
