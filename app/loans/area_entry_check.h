#pragma once
// The checks of the area entry boxes. Each answers the refusal to show, "" when the box passes.
#include <QString>

// The name box: its match key must not be empty, and a key other than the accepted one (the
// loaded record's, "" for a new one) must not be the name of an area of any branch. A test that
// could not run refuses too, with its error text.
QString areaNameRefusal(const QString& cnn, const QString& text, const QString& acceptedKey);

// The "Serial No" box: an empty or non-numeric box reads 0; a number outside the 16-bit range
// of the record's field is refused (false).
bool areaSerialValue(const QString& text, qint16& value);
