#pragma once
// The single-byte Windows-1252 code page, both ways, for files read by devices that take one
// byte per character. Bytes 0x80 to 0x9F map as Windows maps them; the five it leaves
// unassigned decode to the C1 code points, so every byte round-trips.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace basekit {

QString fromWindows1252(QByteArrayView bytes);
// A character the code page lacks becomes one "?" per code point, so field widths hold.
QByteArray toWindows1252(QStringView text);
// The text as toWindows1252 writes it, one character per byte: each character the code page
// lacks (a surrogate pair is one character) is one "?". Fixed-width fields are cut and filled
// on this text, so their widths hold in the bytes written.
QString windows1252Text(QStringView text);

}  // namespace basekit
