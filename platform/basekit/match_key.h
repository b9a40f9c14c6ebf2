#pragma once
// The match key of a name, the one rule the program and the server share: the first 500 code
// points, normalised to NFC, keeping the letters, marks and numbers of every script (Unicode
// general categories L, M and N), upper-cased by ICU's root locale (full mapping: "ß" gives
// "SS"), normalised again. The server computes the same key in SQL from character classes the
// program builds out of the same ICU data when it lays the schema.
//
// The server normalises by its own Unicode tables (PostgreSQL 15: Unicode 14.0), which may be
// older than the program's. A name holding a character those tables may treat otherwise (one
// assigned later that composes, reorders or changes case) has no key on the server: its SQL
// key is null, and the key stored with it is always the program's.
#include <QString>
#include <QStringView>

namespace db {
class Connection;
}

namespace basekit {

QString matchKey(QStringView text);

// True when the name's key can come only from the program: among its first 500 code points is
// one the server's Unicode tables may not know (see above).
bool keyNeedsTheProgram(QStringView text);

// The SQL expression of the match key of argument (any SQL text expression): null for a name
// whose key needs the program. Upper-cases under the ICU root collation "und-x-icu", whatever
// the database's own collation.
QString matchKeySql(const QString& argument);

// A schema text with every "{{MatchKey arg}}" replaced by matchKeySql(arg).
QString expandSchemaText(const QString& text);

// Empty when the server of the connection computes keys as the program does: it has the ICU
// collation "und-x-icu", and its ICU upper-cases every letter of Unicode 14.0 as the program's.
// Otherwise a plain text saying what the server needs. Throws db::DbError when it cannot be
// asked.
QString keyServerRefusal(db::Connection& connection);

}  // namespace basekit
