#pragma once
// Day-file lines that are not stored go to a rejects file of the day file's name in
// "Device_Data/Rejects", byte for byte as they came, so none of them is lost once the day file
// is archived:
// - a line the reader cannot take (a line cut short, a field that does not convert) would
//   otherwise refuse the file whole, day after day, since every later pull of that day is
//   merged behind it; it is moved there and the day file written back without it (removed
//   when none is left), so its readable lines can be stored and the file archived;
// - a receipt that reads but is refused (an unknown loan or agent, a date out of the period)
//   is copied there after the other receipts are stored.
// A rejects file is appended to, and a line it already holds (set aside by an earlier run over
// the same pull) is not written again.
#include <QList>
#include <QString>
#include <QStringList>

namespace exchange {

struct SetAsideLines {
  QString rejectsFile;  // where the lines went
  QStringList lines;    // "Line n of ddmmyyyy.TXT: reason" of each unreadable line, in file order
  QString error;        // the day file could not be read or either file written: nothing moved
};

// Moves the unreadable lines of the day file (a path in the work folder).
SetAsideLines setAsideUnreadableLines(const QString& dayFile);

// Copies the lines numbered `lineNumbers` (from 1) of the day file to its rejects file; the day
// file is left as it is. `lines` stays empty.
SetAsideLines setAsideRefusedLines(const QString& dayFile, const QList<int>& lineNumbers);

}  // namespace exchange
