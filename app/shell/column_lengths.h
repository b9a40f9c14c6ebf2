#pragma once
// Text boxes held to the columns they are stored in. The most characters of each text column
// are read from the company database's own tables, once per database and table, so a box never
// takes a text the server would refuse as too long.
#include <QString>
#include <utility>
#include <vector>

class QPlainTextEdit;

namespace vorn {
class Txt;
}

// The most characters the column holds; 0 when it has no limit or the schema cannot be read.
int columnLength(const QString& cnnStr, const QString& table, const QString& column);

// Each box takes at most the characters of its column; a smaller limit the box already has
// stays.
void fitBoxesToColumns(const QString& cnnStr, const QString& table,
                       const std::vector<std::pair<vorn::Txt*, const char*>>& boxes);

// A text area takes at most the characters of its column: what is typed, pasted or committed
// past the limit is taken off again where it went in.
void fitTextAreaToColumn(const QString& cnnStr, const QString& table, QPlainTextEdit* area, const char* column);
