#pragma once
// The agent's mobile collection file ("ZavCol.csv"): lines 1, 2 and 4 are not read, field 2 of
// line 3 names the company database, and every line from the fifth holds one collection: loan
// key, amount collected, default charge, add/less; a line of other than four fields is refused
// with its count ("Invalid Line.. 5 fields, 4 needed"). The reader never throws.
//
// Each line carries its import key (import_key.h), so a file loaded and saved once is not
// stored again: kind "Mobile"; origin, the digest of the whole file's bytes; the line's loan key
// and its fields' digest; the receipt's date; its occurrence within the file. A line holds no
// number or time of its own, so what tells it apart is where and when it was read: another file
// (any other export, another agent, a later line added) has another origin, and a file that
// comes back byte for byte on another receipt date has another date; two equal lines of one
// file differ by occurrence. So a key only matches the same line of the same file saved on the
// same date, never a second real collection: such a line is left out without a word.
//
// What may be a collection stored already is asked about before any row is written: a line
// whose loan, receipt date and amount match a collection stored by any road
// (stored_collections.h), and a line of this same file stored on another receipt date. The
// default skips them; a grown file so loads only its new lines.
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
#include "stored_collections.h"
#include "receipt_rows.h"

namespace receipt {

struct MobileLine {
  int lineNumber = 0;  // in the file, from 1
  QString loanText;    // field 1 as it stands
  int loanSno = 0;
  CollectedAmounts amounts;
  QString failure;     // empty for a line that reads
  exchange::ImportKey key;     // dated by markStoredLines
  bool alreadyStored = false;  // an earlier receipt stored the line (markStoredLines)
  core::DayNumber storedOn = 0;  // the line was stored under this other receipt date (markStoredLines)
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

// Dates every line's key with the receipt date and marks the lines whose key is stored, under
// that date or another. Throws db::DbError when the look-up fails.
void markStoredLines(MobileFileContent& file, core::DayNumber receiptDate);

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
  std::vector<QString> failures;  // one text per failed line
  std::vector<QString> lookUpErrors;  // each distinct failure of a loan look-up, once
  // "Some records are failed to update", the count over the announced total, and the details;
  // empty when nothing failed.
  QString message(int announcedTotal) const;
  // What the import did, for the summary the user closes.
  exchange::ImportSection section(const QString& heading, int announcedTotal) const;
};

// What the load asks beyond the loan list; a member left empty asks nothing.
struct MobileLoadHelp {
  // The loan of the branch has nothing left to receive: its line fails "Loan Closed..".
  std::function<bool(int loanSno)> closed;
  // The positions of the lines matching collections stored, with the receipt of each
  // (stored_collections.h).
  std::function<QHash<int, int>(const std::vector<exchange::CollectionLine>&)> storedMatches;
  // The question about the lines that may be stored already; true (and no question) skips them.
  std::function<bool(const QStringList& described)> skipMatches;
};

// Replaces the rows with the file's collections, the lines already stored left out. `fetch` answers a loan of the current branch
// dated up to the receipt date and not yet fully received, none otherwise; it throws when the
// look-up itself fails, which fails that line with the failure's text and goes on.
MobileImport loadCollections(ReceiptRows& rows, ReceiptCells& cells, const MobileFileContent& file,
                             core::DayNumber receiptDate,
                             const std::function<std::optional<LoanFigures>(int loanSno)>& fetch,
                             const MobileLoadHelp& help = {});

}  // namespace receipt
