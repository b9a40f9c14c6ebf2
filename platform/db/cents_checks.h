#pragma once
// Money the database holds to two places: one check per table over its amount columns, carrying
// the program's own text as its comment, so a save that meets it (a road that let a finer amount
// through) answers with that text rather than the server's. Rows stored with more places before
// the check was laid are named and left out of it by their key: nothing is rounded, nothing is
// lost, and every new row, and every row changed to another key, is held to the rule.
#include <vector>
#include <QString>
#include <QStringList>

namespace db {

class Connection;

inline const QString CentsText = QStringLiteral("Amount has more than 2 decimals..");

struct AmountColumn {
  QString column;
  QString label;  // how people name it: "Amount", "Add/Less"
};

struct CentsCheck {
  QString name;          // CK_<table>_Cents
  QString table;
  std::vector<AmountColumn> columns;
  QString serialColumn;  // the table's identity key
  QString shown;         // an expression over the row (the table aliased "t") naming it to people
};

// Lays each check (dropping one of the name first). Returns one line per row left out, in the
// user's words: "Receipt R5 of 03/06/2024, Loan T12: Amount 90.1230".
QStringList layCentsChecks(Connection& connection, const std::vector<CentsCheck>& checks);

// Takes the checks off again, for a data upgrade that stores finer rows of its own before they
// are laid anew.
void dropCentsChecks(Connection& connection, const std::vector<CentsCheck>& checks);

}  // namespace db
