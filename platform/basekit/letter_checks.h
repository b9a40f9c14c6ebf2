#pragma once
// Name columns hold letters, not code points: a Tamil or Hindi name of 50 letters fits a column
// of 50 whole. Such a column is plain varchar, and a check the database applies holds it to its
// letters, counted by Udf_Letters (databaseLetterCount in SQL, its marks from the program's ICU).
// A check that meets a longer text answers with its comment ("Party Name is longer than 50
// letters.."), as the save layer reads a check's comment.
#include <map>
#include <vector>
#include <QString>

namespace db {
class Connection;
}

namespace basekit {

struct LetterColumn {
  QString table;
  QString column;
  int letters = 0;
  QString label;  // how people name it: "Party Name", "Address"
};

// Columns numbered from 1 ("Led_Add" 5: Led_Add1 to Led_Add5), each holding as many letters.
std::vector<LetterColumn> numberedColumns(const QString& table, const QString& stem, int count, int letters,
                                          const QString& label);

// Lays (again) the counting function and each column's check, CK_<table>_<column>_Letters.
void layLetterChecks(db::Connection& connection, const std::vector<LetterColumn>& columns);

// The letters each column of the table holds by its check, by lower-case column name.
std::map<QString, int> letterLimits(db::Connection& connection, const QString& table);

}  // namespace basekit
