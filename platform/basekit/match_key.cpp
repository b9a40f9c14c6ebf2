/*
 * Builds the key by which names are matched, both in the program and as an SQL expression meant to
 * give the same result on the server. matchKey and matchKeySql take the same steps in the same
 * order, so a change to one needs the same change in the other. Characters the server's older
 * Unicode tables may treat differently are found by needsTheProgram; the SQL then gives NULL and
 * keyNeedsTheProgram tells the caller so. expandSchemaText puts the expression into schema
 * scripts, and keyServerRefusal tests whether a server can compute it.
 */
#include "match_key.h"

#include <cstring>
#include <QRegularExpression>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include "Connection.h"
#include "sql_char_class.h"

namespace basekit {
namespace {

constexpr int CountedCodePoints = 500;
// Letters, marks and numbers make up the key; spaces, punctuation and symbols fall out.
constexpr uint32_t KeptCategories = U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK;

const UChar* units(QStringView text) { return reinterpret_cast<const UChar*>(text.utf16()); }

QString nfc(const QString& text) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* normalizer = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status)) return text;
  const icu::UnicodeString source(false, units(text), int32_t(text.size()));
  if (normalizer->isNormalized(source, status) && U_SUCCESS(status)) return text;
  // ICU functions do nothing when handed a failed status, so it is reset before the second call.
  status = U_ZERO_ERROR;
  const icu::UnicodeString normal = normalizer->normalize(source, status);
  if (U_FAILURE(status)) return text;
  return QString(reinterpret_cast<const QChar*>(normal.getBuffer()), normal.length());
}

QString upperCase(const QString& text) {
  if (text.isEmpty()) return text;
  QString upper(text.size(), Qt::Uninitialized);
  // Upper-casing can lengthen a text: "ß" has one unit and needs two for "SS". The first pass then
  // overflows but reports the length, and the second pass has room.
  for (;;) {
    UErrorCode status = U_ZERO_ERROR;
    // The empty locale is the root one, so the key does not change with the machine's language, as
    // i would under Turkish rules.
    const int32_t length = u_strToUpper(reinterpret_cast<UChar*>(upper.data()), int32_t(upper.size()), units(text),
                                        int32_t(text.size()), "", &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
      upper.resize(length);
      continue;
    }
    upper.truncate(U_SUCCESS(status) ? length : 0);
    return upper;
  }
}

bool isKept(UChar32 c) { return U_GET_GC_MASK(c) & KeptCategories; }

// Unicode 14.0: the normalisation tables of PostgreSQL 15, the oldest server a company is made on.
bool newerThanEveryServer(UChar32 c) {
  static constexpr UVersionInfo ServerUnicode = {14, 0, 0, 0};
  UVersionInfo age;
  u_charAge(c, age);
  // The version's bytes run from major to minor, so comparing them in order compares the versions.
  return std::memcmp(age, ServerUnicode, sizeof age) > 0;
}

// A character assigned after the server's tables whose key those tables may give otherwise: it
// composes, reorders or decomposes under NFC, or changes when upper-cased. Any other character
// assigned later is one the server leaves alone as the program does.
bool needsTheProgram(UChar32 c) {
  if (!newerThanEveryServer(c)) return false;
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* normalizer = icu::Normalizer2::getNFCInstance(status);
  // If the normalizer is unavailable, the character is counted as needing the program, the
  // cautious answer.
  return U_FAILURE(status) || !normalizer->isInert(c) || u_hasBinaryProperty(c, UCHAR_CHANGES_WHEN_UPPERCASED);
}

// Every letter of Unicode 14.0 that upper-casing changes: a server whose ICU maps them all as
// the program does gives every key the program gives.
QString casedLettersOfEveryServer() {
  QString letters;
  for (UChar32 c = 0; c <= UCHAR_MAX_VALUE; ++c) {
    if (u_charType(c) == U_UNASSIGNED || newerThanEveryServer(c) || !u_hasBinaryProperty(c, UCHAR_CHANGES_WHEN_UPPERCASED))
      continue;
    letters += QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
  }
  return letters;
}

// The first 500 code points of the text.
QStringView counted(QStringView text) {
  qsizetype end = 0;
  for (int counted = 0; end < text.size() && counted < CountedCodePoints; ++counted)
    end += text[end].isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate() ? 2 : 1;
  return text.first(end);
}

}  // namespace

// Cuts, normalises, filters, upper-cases and normalises again. "a-b 1" becomes "AB1". The second
// normalisation matters because dropping a character can bring a letter and a mark together: a,
// hyphen, combining acute ends as the single character Á.
QString matchKey(QStringView text) {
  const QString normal = nfc(counted(text).toString());
  QString kept;
  kept.reserve(normal.size());
  for (qsizetype i = 0; i < normal.size();) {
    const qsizetype start = i;
    UChar32 c;
    U16_NEXT(units(normal), i, normal.size(), c);
    // Copies the units just read, so a surrogate pair goes over whole.
    if (isKept(c)) kept.append(normal.constData() + start, i - start);
  }
  return nfc(upperCase(kept));
}

bool keyNeedsTheProgram(QStringView text) {
  const QStringView first = counted(text);
  for (qsizetype i = 0; i < first.size();) {
    UChar32 c;
    U16_NEXT(units(first), i, first.size(), c);
    if (needsTheProgram(c)) return true;
  }
  return false;
}

QString matchKeySql(const QString& argument) {
  static const QString dropped = sqlCharClass(isKept, true);
  static const QString needsProgram = sqlCharClass(needsTheProgram, false);
  // The cut comes before normalising, as in matchKey; the other way round, long texts could give
  // different keys.
  const QString first = QStringLiteral("left(%1, %2)").arg(argument, QString::number(CountedCodePoints));
  const QString key =
      QStringLiteral("normalize(upper(regexp_replace(normalize(coalesce(%1, ''), NFC), '%2', '', 'g') "
                     "COLLATE \"und-x-icu\"), NFC)")
          .arg(first, dropped);
  if (needsProgram.isEmpty()) return key;
  // A null argument makes the test null, so it takes the ELSE branch and gets the key of an empty
  // text.
  return QStringLiteral("CASE WHEN %1 ~ '%2' THEN NULL ELSE %3 END").arg(first, needsProgram, key);
}

// Replaces each {{MatchKey x}} with the SQL that matchKeySql gives for x and copies the text
// between them as it stands.
QString expandSchemaText(const QString& text) {
  static const QRegularExpression token(QStringLiteral("\\{\\{MatchKey ([^}]+)\\}\\}"));
  if (!text.contains(QLatin1String("{{MatchKey"))) return text;
  QString expanded;
  qsizetype from = 0;
  for (auto it = token.globalMatch(text); it.hasNext();) {
    const auto match = it.next();
    expanded += QStringView(text).mid(from, match.capturedStart() - from);
    expanded += matchKeySql(match.captured(1).trimmed());
    from = match.capturedEnd();
  }
  expanded += QStringView(text).mid(from);
  return expanded;
}

// Returns an empty text when the server is fit, otherwise the message to show. The collation is
// looked up first because the second query names it and would fail with a server error if it were
// absent.
QString keyServerRefusal(db::Connection& connection) {
  db::Recordset icu = connection.execute(
      QStringLiteral("SELECT count(*) FROM pg_collation WHERE collname = 'und-x-icu' AND collprovider = 'i'"));
  icu.MoveFirst();
  if (icu.Fields(0).toInt() == 0)
    return QStringLiteral("This server cannot hold a company: its PostgreSQL has no ICU collations (it was built "
                          "without ICU), and names are matched and sorted by ICU. Use PostgreSQL 15 or later "
                          "built with ICU, as the Debian and Ubuntu packages are..");
  static const QString letters = casedLettersOfEveryServer();
  db::Recordset upper =
      connection.execute(QStringLiteral("SELECT upper($1 COLLATE \"und-x-icu\")"), {db::Value::text(letters)});
  upper.MoveFirst();
  // The program's own upper-casing is the yardstick, so one letter mapped differently is enough to
  // refuse the server.
  if (upper.Fields(0).toText() != upperCase(letters))
    return QStringLiteral("This server cannot hold a company: its ICU library upper-cases letters otherwise than "
                          "this program (it is older than Unicode 14.0), so names would not match. Use a "
                          "PostgreSQL built with ICU 70 or later..");
  return {};
}

}  // namespace basekit
