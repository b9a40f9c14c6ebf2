#pragma once
// The match key of a name, the one rule the program and the server share: the first 500 code
// points, normalised to NFC, keeping the letters, marks and numbers of every script (Unicode
// general categories L, M and N), upper-cased by ICU's root locale (full mapping: "ß" gives
// "SS"), normalised again. The server computes the same key in SQL from a character class the
// program builds out of the same ICU data when it lays the schema.
#include <QString>
#include <QStringView>

namespace basekit {

QString matchKey(QStringView text);

// The SQL expression of the match key of argument (any SQL text expression). Its database must
// use ICU's root collation ("und"), as every database the program creates does, so that upper()
// maps case as matchKey does.
QString matchKeySql(const QString& argument);

// A schema text with every "{{MatchKey arg}}" replaced by matchKeySql(arg).
QString expandSchemaText(const QString& text);

}  // namespace basekit
