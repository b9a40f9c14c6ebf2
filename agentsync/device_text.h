#pragma once
// The texts of the device files: amounts with "." on every system, dates "dd/MM/yyyy" with
// " HH:mm:ss" when they hold a time of day, Windows-1252 bytes with CR LF line ends.
#include <optional>
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include "Money.h"

namespace agentsync {

QString dateText(const QDateTime& value);
// A free text as the device holds it: transliterated first (basekit::windows1252Text), then
// without the commas, CRs and LFs that would cut its line ("Ravi，Kumar" is "RaviKumar").
QString freeText(const QString& text);
// The letters of an identity text the device cannot give back as they are, each once in order:
// a comma, CR or LF, or a letter it would hold only transliterated ("1207、4" would come back
// as "1207,4"). Empty when the text goes and comes back unchanged.
QStringList lettersNotHeld(const QString& text);
// Throws AgentsyncError naming the record and those letters when an identity text has any.
void requireIdentityText(const QString& text, const QString& field, const QString& record);

// Lines joined by "," and each ended by CR LF, as Windows-1252 bytes.
QByteArray deviceFileBytes(const QList<QStringList>& lines);
// Writes the file under a temporary name in its folder and renames it over the old one, so a
// failed save never leaves half a file. Throws AgentsyncError naming the path.
void saveDeviceFile(const QString& path, const QByteArray& bytes);

// The day file's field forms: "d/M/yyyy" or "d/M/yy" with an optional time after a blank;
// "H:mm" or "H:mm:ss" with an optional " AM" or " PM" (on day 0). nullopt when the text is
// neither. Amounts are core::Money::parse's form, "." on every system.
std::optional<QDateTime> readDate(const QString& text);
std::optional<QDateTime> readTime(const QString& text);

}  // namespace agentsync
