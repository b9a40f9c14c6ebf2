#pragma once
// The single-byte Windows-1252 code page, both ways, for files read by devices that take one
// byte per character. Bytes 0x80 to 0x9F map as Windows maps them; the five it leaves
// unassigned decode to the C1 code points, so every byte round-trips.
#include <functional>
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace basekit {

QString fromWindows1252(QByteArrayView bytes);
// Each run of characters the code page lacks becomes its Latin transliteration in ASCII (ICU's
// "Any-Latin; Latin-ASCII"), so a Tamil name reaches a device readable ("முருகன்" as "murukan");
// a character with none is one "?" per code point.
QByteArray toWindows1252(QStringView text);
// The text as toWindows1252 writes it, one character per byte. Fixed-width fields are cut and
// filled on this text, so their widths hold in the bytes written.
QString windows1252Text(QStringView text);
// True when the text holds a character the code page lacks, so toWindows1252 transliterates it.
bool needsTransliteration(QStringView text);

// The letters (grapheme clusters, so a vowel sign stays with its consonant) that `held` does
// not give back as they are, each once in order: what a device field made by `held` cannot show
// as typed.
QStringList lettersChangedBy(const QString& text, const std::function<QString(const QString&)>& held);
// The letters quoted and joined by blanks, for a message: "ந" "!".
QString quotedLetters(const QStringList& letters);

}  // namespace basekit
