#pragma once
// A collection an import set aside, written into its rejects file so that it can be brought back
// once its cause is mended: every value the import took (its import key among them) as one line
// of JSON, readable by a person and read back whole by the set-aside screen. A record that comes
// back keeps its key, so it is stored once however often it is loaded.
#include <optional>
#include <QByteArray>
#include "receipt_import.h"

namespace exchange {

QByteArray setAsideRecord(const IncomingReceipt& record);
// The record, or none for a line that is not such a record (a day file's line, an unreadable
// machine record, a line kept before records were written so).
std::optional<IncomingReceipt> readSetAsideRecord(const QByteArray& line);

}  // namespace exchange
