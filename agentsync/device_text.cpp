/*
 * Converts between values and the texts of the device files, in both directions. For writing,
 * freeText and requireIdentityText prepare fields, deviceFileBytes joins them and saveDeviceFile
 * replaces the file. For reading, readDate and readTime walk the text with a position that
 * readNumber and take move forward, and a mismatch ends in nullopt.
 */
#include "device_text.h"
#include <algorithm>
#include <QDir>
#include <QSaveFile>
#include "AgentsyncError.h"
#include "agentsync_clock.h"
#include "date_value.h"
#include "two_digit_year.h"
#include "windows1252.h"

namespace agentsync {
namespace {

bool cutsALine(QChar c) { return c == u',' || c == u'\r' || c == u'\n'; }

// Reads 1 to maxDigits digits at text[at]; -1 when there are fewer than minDigits.
int readNumber(QStringView text, qsizetype& at, int minDigits, int maxDigits) {
  int value = 0;
  int digits = 0;
  // isDigit also accepts digits of other scripts, for which subtracting '0' would give a wrong
  // value; the limit of 128 keeps to 0-9.
  while (at < text.size() && digits < maxDigits && text[at].isDigit() && text[at].unicode() < 128) {
    value = value * 10 + (text[at].unicode() - u'0');
    ++at;
    ++digits;
  }
  return digits >= minDigits ? value : -1;
}

bool take(QStringView text, qsizetype& at, QChar c) {
  if (at >= text.size() || text[at] != c) return false;
  ++at;
  return true;
}

// "H:mm" or "H:mm:ss", then an optional " AM" or " PM".
std::optional<QTime> timeOfDay(QStringView text) {
  qsizetype at = 0;
  int hour = readNumber(text, at, 1, 2);
  if (hour < 0 || !take(text, at, u':')) return std::nullopt;
  const int minute = readNumber(text, at, 2, 2);
  int second = 0;
  if (minute < 0) return std::nullopt;
  // No second colon leaves the seconds at 0; a colon without two digits after it refuses the text.
  if (take(text, at, u':') && (second = readNumber(text, at, 2, 2)) < 0) return std::nullopt;
  const QStringView rest = text.sliced(at);
  if (!rest.isEmpty()) {
    const bool am = rest.compare(u" AM", Qt::CaseInsensitive) == 0;
    if (!am && rest.compare(u" PM", Qt::CaseInsensitive) != 0) return std::nullopt;
    if (hour < 1 || hour > 12) return std::nullopt;
    // 12 counts as 0 before PM adds its 12 hours: 12:05 AM is 0:05, 12:05 PM is 12:05 and 1:30 PM
    // is 13:30.
    hour = hour % 12 + (am ? 0 : 12);
  }
  const QTime time(hour, minute, second);
  if (!time.isValid()) return std::nullopt;
  return time;
}

}  // namespace

QString dateText(const QDateTime& value) {
  const QString date = value.date().toString("dd/MM/yyyy");
  return value.time() == QTime(0, 0) ? date : date + value.time().toString(" HH:mm:ss");
}

QString freeText(const QString& text) {
  QString kept = basekit::windows1252Text(text);
  kept.removeIf(cutsALine);
  return kept;
}

QStringList lettersNotHeld(const QString& text) {
  return basekit::lettersChangedBy(text, [](const QString& letter) {
    // An empty answer differs from the letter, so a comma is reported although Windows-1252 has
    // it.
    return std::any_of(letter.begin(), letter.end(), cutsALine) ? QString() : basekit::windows1252Text(letter);
  });
}

void requireIdentityText(const QString& text, const QString& field, const QString& record) {
  const QStringList letters = lettersNotHeld(text);
  if (!letters.isEmpty())
    throw AgentsyncError(QString("%1 of %2 holds what the device cannot hold as it is (%3): \"%4\"")
                             .arg(field, record, basekit::quotedLetters(letters), text));
}

QByteArray deviceFileBytes(const QList<QStringList>& lines) {
  QString text;
  // Fields are joined as they are, without quoting, so the caller must have removed or refused
  // commas and line breaks.
  for (const QStringList& fields : lines) text += fields.join(u',') + "\r\n";
  return basekit::toWindows1252(text);
}

void saveDeviceFile(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  // commit does the renaming and is reached only when all bytes were taken.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    throw AgentsyncError(QString("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
}

std::optional<QDateTime> readDate(const QString& text) {
  qsizetype at = 0;
  const int day = readNumber(text, at, 1, 2);
  if (day < 0 || !take(text, at, u'/')) return std::nullopt;
  const int month = readNumber(text, at, 1, 2);
  if (month < 0 || !take(text, at, u'/')) return std::nullopt;
  const qsizetype yearAt = at;
  int year = readNumber(text, at, 2, 4);
  // The digit count decides, not the value: "24" is completed with the help of the clock's year,
  // "2024" stands, and "024" or "4" is refused.
  if (at - yearAt == 2) year = basekit::yearOfTwoDigits(year, clockNow().date().year());
  else if (at - yearAt != 4) return std::nullopt;
  const QDate date(year, month, day);
  if (!date.isValid()) return std::nullopt;
  QTime time(0, 0);
  if (at < text.size()) {
    // Also refuses a fifth digit of the year, which readNumber left unread.
    if (!take(text, at, u' ')) return std::nullopt;
    const auto read = timeOfDay(QStringView(text).sliced(at));
    if (!read) return std::nullopt;
    time = *read;
  }
  return basekit::dateValue(date, time);
}

std::optional<QDateTime> readTime(const QString& text) {
  const auto time = timeOfDay(text);
  if (!time) return std::nullopt;
  return basekit::timeOnDayZero(*time);
}

}  // namespace agentsync
