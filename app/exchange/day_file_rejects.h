#pragma once
// Day-file lines that are not stored go to a rejects file of the day file's name in
// "Device_Data/Rejects", byte for byte as they came with their reason beside them, so none of
// them is lost once the day file is archived: a line the reader cannot take (a line cut short, a
// field that does not convert) and a receipt that reads but is not stored (an unknown loan or
// agent, a date the book's rules refuse) alike. They are copied there after the other receipts
// are stored; the day file stays as the device wrote it until it is archived, so its lines keep
// their numbers.
// A rejects file is appended to, and a line it already holds (set aside by an earlier run over
// the same pull) is not written again.
#include <QMap>
#include <QString>

namespace exchange {

struct SetAsideLines {
  QString rejectsFile;  // where the lines went
  QString error;        // the day file could not be read or the rejects file written: nothing copied
};

// Copies the lines numbered as the keys of `reasons` (from 1) of the day file (a path in the
// work folder) to its rejects file, each with its reason; the day file is left as it is.
SetAsideLines setAsideLines(const QString& dayFile, const QMap<int, QString>& reasons);

// The rejects file of a day file's name.
QString dayFileRejectsFile(const QString& dayFileName);

}  // namespace exchange
