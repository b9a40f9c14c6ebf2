/*
 * Converts the simulator's records between the values a person writes in a CSV file and the bytes
 * that travel on the serial line. Two constant tables drive the work: list kinds, cut by field
 * widths, and transaction kinds, laid out by byte offsets. encodeTransaction and decodeTransaction
 * mirror each other over the second table, as joinList and splitList do for lists, so a layout
 * change in a table must suit both directions. lineFrame then wraps a payload with its counters
 * and the sum from lineChecksum. The tables are built on first use and not changed afterwards, so
 * pointers into them stay valid.
 */
#include "machine_records.h"
#include <QDateTime>

namespace handheld {
namespace {

// The width is a minimum: 42 at width 5 becomes "00042", but a longer number keeps its extra
// digits, so callers must bound the value first.
QByteArray digits(qint64 value, int width) {
  return QByteArray::number(value).rightJustified(width, '0');
}

// One decimal digit goes in each half of the byte: 26 becomes 0x26. The value must lie in 0 to 99.
char bcdByte(int value) { return static_cast<char>((value / 10) << 4 | (value % 10)); }
int fromBcd(char byte) {
  // char may be signed, and a byte such as 0x85 would then shift as a negative number.
  const auto b = static_cast<unsigned char>(byte);
  return (b >> 4) * 10 + (b & 0x0F);
}

// "2075.4" as cents; -1 when it does not read.
qint64 cents(const QString& text) {
  const QStringList parts = text.trimmed().split(u'.');
  if (parts.isEmpty() || parts.size() > 2) return -1;
  bool ok = true;
  // An empty whole part counts as 0, so ".50" is 50 cents and an empty text is 0 rather than an
  // error.
  qint64 whole = parts[0].isEmpty() ? 0 : parts[0].toLongLong(&ok);
  if (!ok || whole < 0) return -1;
  // Padding turns "2075.4" into 2075 and "40", that is 207540. A longer fraction is kept as it is,
  // and the size test below then refuses "1.234" instead of rounding it.
  const QString fraction = parts.size() == 2 ? parts[1].leftJustified(2, u'0') : "00";
  const int part = fraction.left(2).toInt(&ok);
  return ok && fraction.size() == 2 ? whole * 100 + part : -1;
}

}  // namespace

const QList<ListKind>& listKinds() {
  static const QList<ListKind> kinds{
      {'C', {30, 30, 30, 11, 15}, 1, "company.csv"},
      {'U', {10, 10, 6, 1}, 30, "users.csv"},
      {'G', {10, 20, 3}, 25, "areas.csv"},
      {'P', {10, 6, 20, 15, 3, 10, 11}, 12, "parties.csv"},
      {'L', {10, 6, 10, 8, 1, 10, 8, 8, 8, 8, 3, 3, 3, 8, 8, 8, 8, 1, 8, 8}, 6, "loans.csv"}};
  return kinds;
}

// The extra byte is the "%" after a field: users.csv has widths 10, 10, 6 and 1, so a record takes
// 31 bytes.
int ListKind::length() const {
  int total = 0;
  for (const int width : widths) total += width + 1;
  return total;
}

// The result points into the static table and is not to be freed; it is null for a letter the
// table lacks.
const ListKind* listKind(char letter) {
  for (const ListKind& kind : listKinds())
    if (kind.letter == letter) return &kind;
  return nullptr;
}

// Within a kind, a field starts one byte after the end of the one before, leaving room for its
// "%": BillNO at 14 with width 15 puts Loan_Sno at 30. The order of the fields is also the column
// order of the CSV file, so moving one changes how existing files are read.
const QList<TransactionKind>& transactionKinds() {
  using E = Encoding;
  static const QList<TransactionKind> kinds{
      {'T', "receipts.csv",
       {{"BillNO", 14, 15, E::Text}, {"Loan_Sno", 30, 10, E::Text},
        {"Paid_Due", 41, 3, E::Number}, {"Pend_Due", 45, 3, E::Number},
        {"Rcpt_Default", 49, 8, E::Amount}, {"Rcpt_less", 58, 8, E::Amount},
        {"Collected_Amt", 67, 8, E::Amount}, {"Rcpt_Amount", 76, 8, E::Amount},
        {"Loan_bal", 85, 8, E::Amount}, {"User_Sno", 94, 10, E::Text},
        {"DateAndTime", 105, 6, E::BcdDateTime}}},
      {'I', "machine_loans.csv",
       {{"LoanNo", 14, 10, E::Text}, {"LoanSerial", 25, 6, E::Text},
        {"Party_Sno", 32, 10, E::Text}, {"Loan_Limit", 43, 8, E::Plain},
        {"Loan_Type", 52, 1, E::Text}, {"Coln_Day", 54, 10, E::Text},
        {"Loan_Amount", 65, 8, E::Amount}, {"Interest", 74, 8, E::Amount},
        {"Document", 83, 8, E::Amount}, {"DueAmount", 92, 8, E::Amount},
        {"TotDue", 101, 3, E::Number}, {"PaidDue", 105, 3, E::Number},
        {"PendDue", 109, 3, E::Number}, {"RcvdAmount", 113, 8, E::Amount},
        {"BalAmount", 122, 8, E::Amount}, {"Loan_Start", 131, 8, E::ShortDate},
        {"Loan_Mature", 140, 8, E::ShortDate}, {"Status", 149, 1, E::Text},
        {"User_Sno", 151, 10, E::Text}, {"DateAndTime", 162, 6, E::BcdDateTime}}},
      {'E', "expenses.csv",
       {{"UserSno", 14, 10, E::Text}, {"DateTime", 25, 6, E::BcdDateTime},
        {"Tea", 32, 8, E::Amount}, {"Conveyance", 41, 8, E::Amount},
        {"Others", 50, 8, E::Amount}, {"Total", 59, 8, E::Amount}}},
      {'V', "day_records.csv",
       {{"User_Sno", 14, 10, E::Text}, {"User_Balance", 25, 8, E::Amount},
        {"User_Date", 34, 3, E::BcdDate}, {"User_InTime", 38, 2, E::BcdTime},
        {"User_OutTime", 41, 2, E::BcdTime}}},
  };
  return kinds;
}

const TransactionKind* transactionKind(char letter) {
  for (const TransactionKind& kind : transactionKinds())
    if (kind.letter == letter) return &kind;
  return nullptr;
}

QByteArray encodeTransaction(const TransactionKind& kind, const QStringList& values) {
  // A row with too few or too many columns is refused; an empty result is how a caller learns of
  // failure.
  if (values.size() != kind.fields.size()) return {};
  const FieldSpot& last = kind.fields.last();
  // The frame is built with its 14 leading bytes so that the table's offsets can be used as they
  // stand. For 'T' that is 105 + 6 + 1 = 112 bytes, of which 98 are returned.
  QByteArray frame(last.byte + last.width + 1, '*');
  for (qsizetype i = 0; i < values.size(); ++i) {
    const FieldSpot& f = kind.fields[i];
    const QString value = values[i].trimmed();
    QByteArray bytes;
    switch (f.encoding) {
      case Encoding::Text:
      case Encoding::Number:
        bytes = value.toLatin1().left(f.width).leftJustified(f.width, '*');
        break;
      case Encoding::Amount: {
        const qint64 c = cents(value);
        // Eight digits of cents hold at most 99999999, that is 999999.99; "2075.40" is written as
        // "00207540".
        if (c < 0 || c > 99999999) return {};
        bytes = digits(c, 8);
        break;
      }
      case Encoding::Plain:
        bytes = value.toLatin1().rightJustified(8, '0');
        break;
      case Encoding::ShortDate:
        bytes = value.toLatin1().leftJustified(8, '*', true);
        break;
      case Encoding::BcdDateTime:
      case Encoding::BcdDate:
      case Encoding::BcdTime: {
        const QString format = f.encoding == Encoding::BcdDateTime ? "dd/MM/yyyy HH:mm"
                               : f.encoding == Encoding::BcdDate   ? "dd/MM/yyyy"
                                                                   : "HH:mm";
        // A time needs some date to make a QDateTime; the fixed day is not written to the record.
        const QDateTime at = f.encoding == Encoding::BcdTime
                                 ? QDateTime(QDate(2000, 1, 1), QTime::fromString(value, format))
                                 : QDateTime::fromString(value, format);
        if (!at.isValid()) return {};
        const QDate d = at.date();
        const QTime t = at.time();
        if (f.encoding == Encoding::BcdTime) {
          bytes.append(bcdByte(t.hour())).append(bcdByte(t.minute()));
        } else {
          // Two digits of the year are kept, and decodeTransaction puts "20" before them, so the
          // years 2000 to 2099 survive the round trip. "10/03/2026 10:15" becomes the bytes 10 03
          // 26 2A 10 15 in hexadecimal, 2A being the "*" between date and time.
          bytes.append(bcdByte(d.day())).append(bcdByte(d.month())).append(bcdByte(d.year() % 100));
          if (f.encoding == Encoding::BcdDateTime)
            bytes.append('*').append(bcdByte(t.hour())).append(bcdByte(t.minute()));
        }
        break;
      }
    }
    // The bytes must be exactly as long as the field, or the fields after it would move off their
    // offsets.
    frame.replace(f.byte, f.width, bytes);
    frame[f.byte + f.width] = '%';
  }
  return frame.mid(14);
}

QStringList decodeTransaction(const TransactionKind& kind, const QByteArray& record) {
  // Filler for the 14 bytes encodeTransaction cut off, so the same offsets serve here.
  const QByteArray frame = QByteArray(14, ' ') + record;
  QStringList values;
  for (const FieldSpot& f : kind.fields) {
    const QByteArray bytes = frame.mid(f.byte, f.width);
    QString value;
    switch (f.encoding) {
      case Encoding::Text:
      case Encoding::Number:
      case Encoding::ShortDate:
        value = QString::fromLatin1(bytes).replace(u'*', u' ').trimmed();
        break;
      case Encoding::Plain:
        value = QString::number(bytes.toLongLong());
        break;
      case Encoding::Amount:
        // The cents are padded to two digits, so 207505 reads "2075.05" and not "2075.5".
        value = QString("%1.%2").arg(bytes.toLongLong() / 100).arg(bytes.toLongLong() % 100, 2, 10,
                                                                   QChar(u'0'));
        break;
      case Encoding::BcdDateTime:
        // Byte 3 is the "*" filler and is passed over. The record must reach the end of the field,
        // since these bytes are indexed directly.
        value = QString::asprintf("%02d/%02d/20%02d %02d:%02d", fromBcd(bytes[0]),
                                  fromBcd(bytes[1]), fromBcd(bytes[2]), fromBcd(bytes[4]),
                                  fromBcd(bytes[5]));
        break;
      case Encoding::BcdDate:
        value = QString::asprintf("%02d/%02d/20%02d", fromBcd(bytes[0]), fromBcd(bytes[1]),
                                  fromBcd(bytes[2]));
        break;
      case Encoding::BcdTime:
        value = QString::asprintf("%02d:%02d", fromBcd(bytes[0]), fromBcd(bytes[1]));
        break;
    }
    values.append(value);
  }
  return values;
}

QList<QStringList> splitList(const QByteArray& payload, const ListKind& kind, int records) {
  QList<QStringList> out;
  qsizetype at = 0;
  // The length test ends the loop when the payload is shorter than the stated count promises, so
  // fewer records come back and no partial one.
  for (int r = 0; r < records && at + kind.length() <= payload.size(); ++r) {
    QStringList record;
    for (const int width : kind.widths) {
      record.append(QString::fromLatin1(payload.mid(at, width)));
      at += width + 1;
    }
    out.append(record);
  }
  return out;
}

// Fields are joined as they come, without padding: they must already have their full widths for
// splitList to cut them again.
QByteArray joinList(const QList<QStringList>& records) {
  QByteArray out;
  for (const QStringList& record : records)
    for (const QString& field : record) out += field.toLatin1() + '%';
  return out;
}

// For the body "00001%K0%" the digits add up to 241 and "K0" to 123; 364 modulo 256 is 108,
// written "6C".
QByteArray lineChecksum(const QByteArray& body) {
  unsigned sum = 0;
  for (const char c : body)
    if (c != '%') sum += static_cast<unsigned char>(c);
  return QByteArray::number(sum % 256, 16).toUpper().rightJustified(2, '0');
}

QByteArray lineFrame(char command, int block, int count, const QByteArray& payload) {
  QByteArray body;
  // Block 0 means a frame without a block number, so lineFrame('A', 0, 1, "K0%") gives
  // "^A00001%K0%6C!".
  if (block > 0) body += digits(block, 5) + '%';
  body += digits(count, 5) + '%' + payload;
  return QByteArray("^") + command + body + lineChecksum(body) + '!';
}

}  // namespace handheld
