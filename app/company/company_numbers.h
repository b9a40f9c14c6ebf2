#pragma once
// Which company numbers are taken. A number is taken by its row in the register and by any
// company database on the server whose name carries it, of any year: a restore reads the number
// from the database's name, so a second database of one number would be restored over the first.
#include <QString>
#include <QStringList>

namespace company {

struct NumberHolders {
  QString registerName;   // the name of the register's company of that number, empty for none
  QString registerDatabase;  // the database that row names
  QStringList databases;  // company databases carrying the number
  bool taken() const { return !registerName.isEmpty() || !databases.isEmpty(); }
};

// Throws db::DbError when the server or the register cannot be read.
NumberHolders holdersOf(int number);
// The lowest number from 1 that nothing holds. Throws db::DbError.
int lowestFreeNumber();
// Why a number cannot be given to another company, in the user's words; empty when it is free.
QString takenText(int number, const NumberHolders& holders);

}  // namespace company
