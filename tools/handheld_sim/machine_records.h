#pragma once
// The machine's own view of the records on its line, written apart from the office's link:
// the lists the office sends are split at their "%" marks, and the transactions taken on the
// machine are laid out field by field at their byte positions.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace handheld {

enum class Encoding { Text, Number, Amount, Plain, ShortDate, BcdDateTime, BcdDate, BcdTime };

struct FieldSpot {
  const char* name;
  int byte;  // in the frame; records start at byte 14
  int width;
  Encoding encoding;
};

// The list kinds the office sends ("C", "U", "G", "P", "L"): fields per record, records per frame.
struct ListKind {
  char letter;
  QList<int> widths;  // of the fields, each followed by "%" on the line
  int perFrame;
  const char* file;
  int fields() const { return static_cast<int>(widths.size()); }
  int length() const;
};
const QList<ListKind>& listKinds();
const ListKind* listKind(char letter);

// The transaction kinds taken on the machine ("T", "I", "E", "V"), one record per frame.
struct TransactionKind {
  char letter;
  const char* file;
  QList<FieldSpot> fields;
};
const QList<TransactionKind>& transactionKinds();
const TransactionKind* transactionKind(char letter);

// A transaction's record bytes (from byte 14 of its frame) from its values as a person writes
// them: texts, whole numbers, amounts "2075.40", dates "dd/MM/yyyy", times "HH:mm", date and
// time "dd/MM/yyyy HH:mm", short dates "dd/MM/yy". Empty when a value does not read.
QByteArray encodeTransaction(const TransactionKind& kind, const QStringList& values);
QStringList decodeTransaction(const TransactionKind& kind, const QByteArray& record);

// The records of a list payload, each as its fields (as on the line, "*" filling kept); the
// fields are cut by their widths, so a "%" inside a text stays in it.
QList<QStringList> splitList(const QByteArray& payload, const ListKind& kind, int records);
QByteArray joinList(const QList<QStringList>& records);

// The line's checksum: the bytes after the command letter, "%" skipped, modulo 256, in two
// upper-case hexadecimal digits.
QByteArray lineChecksum(const QByteArray& body);
// "^" command [block "%"] count "%" payload checksum "!".
QByteArray lineFrame(char command, int block, int count, const QByteArray& payload);

}  // namespace handheld
