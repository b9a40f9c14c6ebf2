#pragma once
// The rules of the ledger group entry: nature words and codes, the index position's range and
// which option frames a group shows.
#include <QString>

// "Liabilities" 1, "Asset" 2, "Expenses" 3, "Income" 4; 0 and "" for anything else.
int natureCode(const QString& word);
QString natureWord(int code);
// The words in the order the nature box cycles.
QString natureWords();

// An index position: empty is 0; a whole number from 0 to 32767 is taken; anything else false.
bool indexPositionValue(const QString& text, qint16& value);

// The option frames for a group under a parent of a nature. Under the top group (serial 1) the
// user chooses the nature; under any other the group takes its parent's nature and, for
// income and expenses, its parent's affect flag, shown and locked. A standard group locks all.
struct GroupFrames {
  bool nature = false;
  bool address = false;  // with the hint "(When ledger create) "
  bool affect = false;
  bool affectEnabled = false;
  bool optionsEnabled = true;  // the three frames and the Under box
};
GroupFrames groupFrames(int parentSno, int nature, bool standard);
