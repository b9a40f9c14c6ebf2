#pragma once
// The RcptData text of a receipt: <ROOT> with one ROW per line (LoanSno, RefNo, Amount,
// Default, Less), read by the receipt insert procedure. Every attribute value is escaped, so a
// reference typed or read from a device file is stored as it stands.
#include <QString>
#include "Money.h"

class clsReceiptDetails;

namespace collection {

QString receiptLinesText(const clsReceiptDetails& lines);
// For a double-quoted XML attribute; line breaks and tabs survive as character references.
QString xmlAttributeText(const QString& value);

}  // namespace collection
