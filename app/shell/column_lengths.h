#pragma once
// Text boxes held to the columns they are stored in. The most characters (code points) of each
// text column are read from the company database's own tables, once per database and table, so
// a box never takes a text the server would refuse as too long.
#include <QString>
#include <utility>
#include <vector>
#include "letter_checks.h"

class QPlainTextEdit;

namespace vorn {
class Txt;
}

// The most characters the column holds; 0 when it has no limit or the schema cannot be read.
int columnLength(const QString& cnnStr, const QString& table, const QString& column);

// Each box takes at most the code points of its column, in whole letters, or the letters of a
// name column (one the database checks in letters); a smaller limit of letters the box already
// has stays.
void fitBoxesToColumns(const QString& cnnStr, const QString& table,
                       const std::vector<std::pair<vorn::Txt*, const char*>>& boxes);

// The same, for a table not made yet: the limits are the varchar columns of the CREATE TABLE
// text it will be made with and the letter checks it will be given.
void fitBoxesToDesign(const QString& createTable, const std::vector<basekit::LetterColumn>& letters,
                      const std::vector<std::pair<vorn::Txt*, const char*>>& boxes);

// A text area takes at most the code points of its column: what is typed, pasted or committed
// past the limit is taken off again, in whole letters, where it went in, and the status line
// says so.
void fitTextAreaToColumn(const QString& cnnStr, const QString& table, QPlainTextEdit* area, const char* column);
