#pragma once
// A collection an import set aside, written into its rejects file so that it can be brought back
// once its cause is mended: every value the import took (its import key among them) as one line
// of JSON, readable by a person and read back whole by the set-aside screen. A record that comes
// back keeps its key, so it is stored once however often it is loaded.
//
// A line whose amount did not read keeps what did (agent, loan, date, bill) and the amount as
// written, so the person can correct it and load it.
#include <optional>
#include <QByteArray>
#include <QMap>
#include <QStringList>
#include "receipt_import.h"

namespace exchange {

// The amounts as written, for a record whose amounts did not all read: each replaces its
// amount in the record, which then reads back with that field unread.
struct WrittenAmounts {
  QString amount;
  QString penalty;
  QString less;
};

// What a line holds, when it was written so: the collection, with every amount that did not
// read as 0 and named in `unread` with its reason.
struct KeptCollection {
  IncomingReceipt receipt;
  QMap<QString, QString> unread;  // by field ("Amount"): "Amount does not read: Amount \"1'000\""
  QString amountWritten;          // the amount as written when it does not read
  bool complete() const { return unread.isEmpty(); }
};

// `sameLine` names the line in what it came from where its key alone may not (the same line of
// the same file loaded on another date): a rejects file holds a record once by it.
QByteArray setAsideRecord(const IncomingReceipt& record, const std::optional<WrittenAmounts>& written = std::nullopt,
                          const QString& sameLine = QString());
// The collection, or none for a line that is not such a record (a day file's line, a line kept
// before records were written so).
std::optional<KeptCollection> readSetAsideRecord(const QByteArray& line);
// The amounts of a record read whole (core::readAmount), each unread one named: fields "Amount",
// "Default" and "Add/Less".
void readAmountsInto(KeptCollection& kept, const QString& amount, const QString& penalty, const QString& less);

}  // namespace exchange
