#pragma once
// The device's day transaction file: "ddmmyyyy.TXT" in the work folder, one receipt per line
// in 17 comma-separated fields (more are ignored), Windows-1252 text.
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace agentsync {

class colReceipts;

// A line of a day file that does not read as a receipt, numbered as in the file.
struct UnreadableLine {
  int number = 0;
  QString reason;  // "5 fields, 17 needed"
};

// Where each line of a day file went, numbered as in the file (from 1).
struct DayFileLines {
  std::vector<int> receiptLines;  // the line of each receipt added, in order
  std::vector<UnreadableLine> unreadable;
};

class DayTransactionFile {
public:
  static QString nameFor(QDate day);
  // Today's file when there is one, else the oldest by the date in its name; "" when none.
  // Letter case of the name does not count.
  static QString choose(const QString& workFolder, QDate today);
  // Every day file of the folder, oldest first by the date in its name.
  static QStringList dayFiles(const QString& workFolder);
  // Adds one receipt per line. A line of fewer than 17 fields or a field that does not convert
  // throws AgentsyncError naming the file and line, the receipts before it staying; with
  // `lines` it is noted there instead and the reading goes on.
  static void read(const QString& fileName, const QByteArray& bytes, colReceipts& receipts,
                   DayFileLines* lines = nullptr);
};

}  // namespace agentsync
