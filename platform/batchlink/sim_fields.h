#pragma once
// The text form of the simulator folder's records: fields joined by TAB, each field with "\",
// TAB, LF and CR written as "\\", "\t", "\n" and "\r"; numbers in plain decimal; date values
// as "dd/MM/yyyy HH:mm:ss". The machine's side (tests, a developer at a desk) writes receipt
// lines with receiptLine; the program reads them with parseReceiptLine.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include "Money.h"
#include "batch_receipts.h"

namespace batchlink {

inline constexpr int kReceiptFields = 16;
inline constexpr int kRequiredReceiptFields = 8;  // the extras after ReceiptTime may be left off
inline constexpr int kMaxFieldText = 64;          // characters of a receipt's text field
inline constexpr int kMaxLineBytes = 4096;

QString escapeField(const QString& text);
QString joinFields(const QStringList& fields);
// Splits and unescapes; nullopt with the reason for a "\" not followed by one of "\tnr".
std::optional<QStringList> splitFields(const QString& line, QString& reason);

QString dateValueText(const QDateTime& value);
std::optional<QDateTime> parseDateValue(const QString& text);
std::optional<qint32> parseWholeNumber(const QString& text);

// Receipt fields in this order: BillPrefix, BillNumber, LoanKey, CollectedAmount,
// DefaultAmount, LessAmount, AgentNumber, ReceiptTime, ExtraText1, ExtraText2, ExtraValue1 to
// ExtraValue4, ExtraNumber1, ExtraNumber2.
QString receiptLine(const clsBatchReceipt& receipt);
std::optional<clsBatchReceipt> parseReceiptLine(const QString& line, QString& reason);

}  // namespace batchlink
