#pragma once
// A rejects file: the records of an import that were not stored, kept on disk so that nothing
// is lost when their source (a day file, a machine) lets them go. Each record is one line.
#include <QByteArray>
#include <QList>
#include <QString>

namespace exchange {

// Appends the lines, each ended by CR LF, to the file (made, with its folder, when missing),
// leaving out as many copies of a line as the file holds already: a line set aside again by a
// later run over the same records is there once, while two equal lines of one run are both
// kept. "" when done, else why not (nothing was written).
QString appendRejects(const QString& path, const QList<QByteArray>& lines);

// Where a machine's records not stored are kept: "<program folder>/<machine>/Rejects/<today's
// date, ddmmyyyy>.TXT".
QString machineRejectsFile(const QString& machine);

// The file's bytes, empty when there is none; `error` says why a file that is there could not
// be read.
QByteArray readWhole(const QString& path, QString& error);

}  // namespace exchange
