#pragma once
// A rejects file: the records of an import that were not stored, kept on disk so that nothing
// is lost when their source (a day file, a machine) lets them go. Each record is one line: the
// record as it came (a day file's line) or as the import took it, a TAB, and the reason it was
// set aside, so the file explains itself and the set-aside screen can bring a record back.
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

namespace exchange {

struct SetAsideLine {
  QByteArray record;
  QString reason;  // "" for a line kept before reasons were written beside the records
  bool operator==(const SetAsideLine&) const = default;
};

// How a file's reasons are written: the device's files are Windows-1252, the program's UTF-8.
enum class RejectsText { Utf8, Windows1252 };

// Appends the lines, each ended by CR LF, to the file (made, with its folder, when missing),
// leaving out as many copies of a record as the file holds already: a record set aside again by
// a later run over the same records is there once, while two equal records of one run are both
// kept. A file whose last line has no ending gets one first, so no two lines are joined. "" when
// done, else why not (nothing was written).
QString appendRejects(const QString& path, const QList<SetAsideLine>& lines, RejectsText text = RejectsText::Utf8);

// The lines of a rejects file's bytes, in order; the reason is what follows the line's last TAB.
QList<SetAsideLine> readRejects(const QByteArray& bytes, RejectsText text = RejectsText::Utf8);

// Where a machine's (or the mobile file's) records not stored are kept: "<program
// folder>/<machine>/Rejects/<the day, ddmmyyyy>.TXT"; today's when no day is given.
QString machineRejectsFile(const QString& machine, QDate day = QDate());

// The file's bytes, empty when there is none; `error` says why a file that is there could not
// be read.
QByteArray readWhole(const QString& path, QString& error);

}  // namespace exchange
