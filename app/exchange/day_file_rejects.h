#pragma once
// A day file holding lines the reader cannot take (a line cut short, a field that does not
// convert) would otherwise be refused whole, day after day, since every later pull of that day
// is merged behind the bad line. Those lines are moved to a rejects file of the same name in
// "Device_Data/Rejects" (appended, so nothing set aside earlier is lost), and the day file is
// written back without them (removed when none is left); its readable lines can then be
// stored and the file archived.
#include <QString>
#include <QStringList>

namespace exchange {

struct SetAsideLines {
  QString rejectsFile;  // where the lines went
  QStringList lines;    // "Line n of ddmmyyyy.TXT: reason" of each line set aside, in file order
  QString error;        // the day file could not be read or either file written: nothing moved
};

// Moves the unreadable lines of the day file (a path in the work folder).
SetAsideLines setAsideUnreadableLines(const QString& dayFile);

}  // namespace exchange
