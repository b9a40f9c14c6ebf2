/*
 * Turns a receipt into one line of text and back. Writing goes from receiptLine through joinFields
 * to escapeField; reading goes from parseReceiptLine through splitFields to the checks on field
 * count, text length, amounts, numbers and time. Reading stops at the first check that fails and
 * returns nullopt with a reason that names the field or the count. Nothing but constant patterns
 * is kept between calls, so they need no order.
 */
#include "sim_fields.h"
#include <QRegularExpression>
#include <utility>

namespace batchlink {

// The result holds no raw TAB, LF or CR, so in a joined line a TAB can only separate fields. The
// backslash is doubled as well: without that, a text holding a backslash followed by "t" would
// read back as a TAB.
QString escapeField(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text) {
    switch (c.unicode()) {
      case '\\':
        out += QStringLiteral("\\\\");
        break;
      case '\t':
        out += QStringLiteral("\\t");
        break;
      case '\n':
        out += QStringLiteral("\\n");
        break;
      case '\r':
        out += QStringLiteral("\\r");
        break;
      default:
        out += c;
    }
  }
  return out;
}

// An empty field keeps its place between two TABs. An empty list gives an empty line, which
// splitFields reads back as one empty field.
QString joinFields(const QStringList& fields) {
  QStringList escaped;
  escaped.reserve(fields.size());
  for (const QString& field : fields) escaped << escapeField(field);
  return escaped.join(QLatin1Char('\t'));
}

std::optional<QStringList> splitFields(const QString& line, QString& reason) {
  QStringList fields;
  QString current;
  for (qsizetype i = 0; i < line.size(); ++i) {
    const QChar c = line.at(i);
    if (c == QLatin1Char('\t')) {
      fields << current;
      current.clear();
    } else if (c == QLatin1Char('\\')) {
      // At the end of the line next is a null character, which falls to the default case, so a
      // lone trailing backslash is refused and nothing past the end is read.
      const QChar next = i + 1 < line.size() ? line.at(i + 1) : QChar();
      switch (next.unicode()) {
        case '\\':
          current += QLatin1Char('\\');
          break;
        case 't':
          current += QLatin1Char('\t');
          break;
        case 'n':
          current += QLatin1Char('\n');
          break;
        case 'r':
          current += QLatin1Char('\r');
          break;
        default:
          // Fields already finished plus one is the number counted from 1: in "R\q" none is
          // finished yet, so the reason names field 1.
          reason = QStringLiteral("Invalid escape in field %1..").arg(fields.size() + 1);
          return std::nullopt;
      }
      // Steps over the second character of the escape; otherwise "\t" would give a TAB followed by
      // a "t".
      ++i;
    } else {
      current += c;
    }
  }
  // No TAB follows the last field, so it is added here. A line ending in a TAB therefore has an
  // empty last field.
  fields << current;
  return fields;
}

QString dateValueText(const QDateTime& value) {
  return value.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// The pattern fixes the widths, so that the date is the first 10 characters and the time starts at
// index 11. It does not look at the calendar: 31/02/2026 and 25:00:00 both match and are refused
// by the isValid checks.
std::optional<QDateTime> parseDateValue(const QString& text) {
  static const QRegularExpression shape(
      QStringLiteral("^\\d{2}/\\d{2}/\\d{4} \\d{2}:\\d{2}:\\d{2}$"));
  if (!shape.match(text).hasMatch()) return std::nullopt;
  const QDate date = QDate::fromString(text.left(10), QStringLiteral("dd/MM/yyyy"));
  const QTime time = QTime::fromString(text.mid(11), QStringLiteral("HH:mm:ss"));
  if (!date.isValid() || !time.isValid()) return std::nullopt;
  return basekit::dateValue(date, time);
}

// Ten digits are enough for any qint32 and cannot overflow qlonglong, so the range check sees the
// real value: 2147483648 matches the pattern but is one above INT32_MAX and is refused.
std::optional<qint32> parseWholeNumber(const QString& text) {
  static const QRegularExpression shape(QStringLiteral("^-?\\d{1,10}$"));
  if (!shape.match(text).hasMatch()) return std::nullopt;
  bool ok = false;
  const qlonglong value = text.toLongLong(&ok);
  if (!ok || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<qint32>(value);
}

QString receiptLine(const clsBatchReceipt& r) {
  return joinFields({r.BillPrefix, r.BillNumber, r.LoanKey, r.CollectedAmount.toShortText(),
                     r.DefaultAmount.toShortText(), r.LessAmount.toShortText(),
                     QString::number(r.AgentNumber), dateValueText(r.ReceiptTime), r.ExtraText1,
                     r.ExtraText2, r.ExtraValue1.toShortText(), r.ExtraValue2.toShortText(),
                     r.ExtraValue3.toShortText(), r.ExtraValue4.toShortText(),
                     QString::number(r.ExtraNumber1), QString::number(r.ExtraNumber2)});
}

namespace {

// Indexed by position in the line, so the order must stay that of receiptLine and of the indexes
// used in parseReceiptLine; a shifted entry would blame the wrong field.
const char* const kFieldNames[kReceiptFields] = {
    "Bill Prefix",    "Bill Number",   "Loan Key",       "Collected Amount",
    "Default Amount", "Less Amount",   "Agent Number",   "Receipt Time",
    "Extra Text 1",   "Extra Text 2",  "Extra Value 1",  "Extra Value 2",
    "Extra Value 3",  "Extra Value 4", "Extra Number 1", "Extra Number 2"};

QString invalid(int index) {
  return QStringLiteral("Invalid %1..").arg(QLatin1String(kFieldNames[index]));
}

}  // namespace

std::optional<clsBatchReceipt> parseReceiptLine(const QString& line, QString& reason) {
  const std::optional<QStringList> split = splitFields(line, reason);
  if (!split) return std::nullopt;
  QStringList fields = *split;
  // The count is checked first because the code below reads fields 0 to 7 without testing the
  // size.
  if (fields.size() < kRequiredReceiptFields || fields.size() > kReceiptFields) {
    reason = QStringLiteral("%1 fields, %2 to %3 expected..")
                 .arg(fields.size())
                 .arg(kRequiredReceiptFields)
                 .arg(kReceiptFields);
    return std::nullopt;
  }
  // These are the text fields. Texts 8 and 9 may be left off, hence the size test. The length is
  // taken after unescaping, so an escaped TAB counts as one character.
  for (const int text : {0, 1, 2, 8, 9}) {
    if (text < fields.size() && fields[text].size() > kMaxFieldText) {
      reason = QStringLiteral("%1 longer than %2 characters..")
                   .arg(QLatin1String(kFieldNames[text]))
                   .arg(kMaxFieldText);
      return std::nullopt;
    }
  }
  // The extras left off read as empty texts and zeros.
  const QStringList defaults = {QString(),           QString(),           QStringLiteral("0"),
                                QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                                QStringLiteral("0"), QStringLiteral("0")};
  while (fields.size() < kReceiptFields) fields << defaults[fields.size() - kRequiredReceiptFields];

  // All 16 indexes exist from here on. A line of 9 fields got its tenth from defaults[1], an empty
  // text, and its eleventh from defaults[2], a zero.
  clsBatchReceipt r;
  r.BillPrefix = fields[0];
  r.BillNumber = fields[1];
  r.LoanKey = fields[2];
  r.ExtraText1 = fields[8];
  r.ExtraText2 = fields[9];
  const std::pair<int, core::Money*> amounts[] = {
      {3, &r.CollectedAmount}, {4, &r.DefaultAmount}, {5, &r.LessAmount},  {10, &r.ExtraValue1},
      {11, &r.ExtraValue2},    {12, &r.ExtraValue3},  {13, &r.ExtraValue4}};
  for (const auto& [index, target] : amounts) {
    const std::optional<core::Money> amount = core::Money::parse(fields[index]);
    // Comparing with the trimmed text refuses blanks around an amount, such as " 5", whatever
    // Money::parse makes of them.
    if (!amount || fields[index].trimmed() != fields[index]) {
      reason = invalid(index);
      return std::nullopt;
    }
    *target = *amount;
  }
  const std::pair<int, qint32*> numbers[] = {
      {6, &r.AgentNumber}, {14, &r.ExtraNumber1}, {15, &r.ExtraNumber2}};
  for (const auto& [index, target] : numbers) {
    const std::optional<qint32> number = parseWholeNumber(fields[index]);
    if (!number) {
      reason = invalid(index);
      return std::nullopt;
    }
    *target = *number;
  }
  const std::optional<QDateTime> time = parseDateValue(fields[7]);
  if (!time) {
    reason = invalid(7);
    return std::nullopt;
  }
  r.ReceiptTime = *time;
  return r;
}

}  // namespace batchlink
