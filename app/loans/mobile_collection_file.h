#pragma once
// The agent's mobile collection file ("ZavCol.csv"): lines 1, 2 and 4 are not read, field 2 of
// line 3 names the company database, and every line from the fifth holds one collection: loan
// key, amount collected, default charge, add/less; a line of other than four fields is refused
// with its count ("Invalid Line.. 5 fields, 4 needed"). The reader never throws.
//
// Each line carries its import key (import_key.h), made from the line itself, so a line loaded
// and saved once is not stored again whatever the file becomes: kind "Mobile"; origin, the
// receipt's agent; number, the loan key; the receipt's date; the digest of the line's amounts
// (collected, default, add/less, each as its shortest text); its occurrence among the equal
// lines of the file. A grown file or the same file sent again therefore loads only its new lines
// on that date without a word; two equal lines of one file differ by occurrence. Keys stored
// before the key was made so (the whole file's digest as origin, the line's fields as typed)
// are looked up too, so a file stored then is still known.
//
// What may be a collection stored already is asked about before any row is written: a line
// whose loan, receipt date and amount match a collection stored by any road
// (stored_collections.h), and a line whose key is stored under another date (the same agent's
// equal line of a file loaded on another day: a file that grew, or was sent again, and is loaded
// the next day). The default skips them.
//
// Every amount is read whole (core::readAmount): one that does not read, or has more than two
// decimals, fails the line naming the field as written.
// Failed lines are set aside in the mobile rejects file with their reasons (mobileRejects).
#include <functional>
#include <optional>
#include <vector>
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include "DayNumber.h"
#include "import_key.h"
#include "import_summary.h"
#include "rejects_file.h"
#include "set_aside_record.h"
#include "stored_collections.h"
#include "receipt_rows.h"

namespace receipt {

struct MobileLine {
  int lineNumber = 0;  // in the file, from 1
  QString text;        // the line as it stands
  QString loanText;    // field 1 as it stands
  int loanSno = 0;
  CollectedAmounts amounts;
  QStringList amountTexts;   // the fields after the loan's, as written
  bool amountsRead = false;  // all three read whole (amounts holds them)
  QString failure;     // empty for a line that reads
  exchange::ImportKey key;        // made by markStoredLines, untracked for a line that does not read
  exchange::ImportKey earlierKey; // the key as lines were keyed before, for the look-up only
  bool alreadyStored = false;  // an earlier receipt stored the line (markStoredLines)
  core::DayNumber storedOn = 0;  // the line was stored under this other receipt date (markStoredLines)
  int storedIn = 0;              // then in this receipt (0: a key that names none)
  bool readable() const { return failure.isEmpty(); }
};

struct MobileFileContent {
  bool hasDatabaseLine = false;  // a third line with a comma
  QString databaseName;          // field 2 of line 3 as it stands
  int announcedTotal = 0;        // lines from the fifth, empty ones included
  std::vector<MobileLine> lines; // collection lines in file order; empty lines left out
};

class MobileCollectionFile {
public:
  static inline const QString FileName = QStringLiteral("ZavCol.csv");
  static inline const QString InvalidLine = QStringLiteral("Invalid Line..");

  // UTF-8 when valid, else Latin-1; a carriage return before a line feed is dropped.
  static MobileFileContent read(const QByteArray& bytes) noexcept;
};

// Makes every line's key for the receipt's date and agent, and dates its earlier form.
void keyLines(MobileFileContent& file, core::DayNumber receiptDate, int agentSno);
// Keys the lines (keyLines) and marks those whose key, in either form, is stored, under that
// date or another. Throws db::DbError when the look-up fails.
void markStoredLines(MobileFileContent& file, core::DayNumber receiptDate, int agentSno);

// What a mobile import put into the rows.
struct MobileImport {
  int loaded = 0;
  core::Money loadedAmount;             // the loaded lines' amounts, defaults and add/less together
  std::vector<MobileLine> loadedLines;  // the lines put into rows, in row order
  int alreadyStored = 0;                // lines left out: an earlier receipt stored them
  std::vector<QString> skipped;         // lines left out on the user's word, as collections stored
  // The keys of the lines skipped as the collections they matched, each naming that receipt:
  // stored at once, so the line is known the next time the file is read.
  std::vector<exchange::ImportKey> skippedKeys;
  std::vector<QString> addLess;   // "Line 9: 300.00 stored as Add/Less: loan closed", one per such line
  std::vector<QString> failures;  // one text per failed line
  std::vector<MobileLine> failedLines;  // the lines that failed, each with its reason as failure
  std::vector<QString> lookUpErrors;  // each distinct failure of a loan look-up, once
  // "Some records are failed to update", the count over the announced total, and the details;
  // empty when nothing failed.
  QString message(int announcedTotal) const;
  // What the import did, for the summary the user closes.
  exchange::ImportSection section(const QString& heading, int announcedTotal) const;
};

// The failed lines as lines of the mobile rejects file, each the collection the receipt would have
// taken with what of it reads (an amount that does not read kept as written) and its reason, so
// the set-aside screen can show it, correct it and load it.
QList<exchange::SetAsideLine> mobileRejects(const MobileImport& import, const QString& path, core::DayNumber receiptDate,
                                            int agentSno);
// Where the mobile file's failed lines are kept: "<program folder>/Mobile_Data/Rejects/<today>.TXT".
QString mobileRejectsFile();

// What the load asks beyond the loan list; a member left empty asks nothing.
struct MobileLoadHelp {
  // The loan of the branch dated up to the receipt date when it has nothing left to receive:
  // its line is loaded with what it collected in Add/Less, and the summary says so.
  std::function<std::optional<LoanFigures>(int loanSno)> closedLoan;
  // The positions of the lines matching collections stored, with the receipt of each
  // (stored_collections.h).
  std::function<QHash<int, int>(const std::vector<exchange::CollectionLine>&)> storedMatches;
  // The question about the lines that may be stored already; true (and no question) skips them.
  std::function<bool(const QStringList& described)> skipMatches;
};

// Why a line of the loan is refused on the receipt date, empty when it is taken: "Invalid Loan
// Sno.." (no such loan of the branch) or "Receipt Date is below than LoanDate..". `loan` is the
// loan as the receipt's list shows it on that date (listed_loan.h), or as it stands when it has
// nothing left to receive; none otherwise.
QString mobileLoanRefusal(int loanSno, const std::optional<LoanFigures>& loan, core::DayNumber receiptDate);

// Replaces the rows with the file's collections, the lines already stored left out. `fetch` answers a loan of the current branch
// dated up to the receipt date and not yet fully received, none otherwise; it throws when the
// look-up itself fails, which fails that line with the failure's text and goes on.
MobileImport loadCollections(ReceiptRows& rows, ReceiptCells& cells, const MobileFileContent& file,
                             core::DayNumber receiptDate,
                             const std::function<std::optional<LoanFigures>(int loanSno)>& fetch,
                             const MobileLoadHelp& help = {});

}  // namespace receipt
