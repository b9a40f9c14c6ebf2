#pragma once
// The device's day transaction file: "ddmmyyyy.TXT" in the work folder, one receipt per line
// in 17 comma-separated fields (more are ignored), Windows-1252 text.
#include <QDate>
#include <QString>

namespace agentsync {

class colReceipts;

class DayTransactionFile {
public:
  static QString nameFor(QDate day);
  // Today's file when there is one, else the oldest by the date in its name; "" when none.
  // Letter case of the name does not count.
  static QString choose(const QString& workFolder, QDate today);
  // Adds one receipt per line. A line of fewer than 17 fields or a field that does not convert
  // throws AgentsyncError naming the file and line; the receipts before it stay.
  static void read(const QString& fileName, const QByteArray& bytes, colReceipts& receipts);
};

}  // namespace agentsync
