#pragma once
// What a hand-held machine's import read but did not store: kept in its rejects file, and
// still on the machine until the machine is erased. The screens say it in their closing
// word's first line, and a machine holding such records is erased only when the user says so
// to a question that names them and that they will leave the machine.
#include <QString>
#include "Money.h"

namespace exchange {

struct NotStored {
  int records = 0;     // records read but not stored, unreadable ones among them
  int unreadable = 0;  // of them, records that did not read whole: their amount is not known
  core::Money amount;  // what the readable ones carried
  QString keptIn;      // the rejects file that holds them

  bool any() const { return records > 0; }
  // "2 Records not Stored, Amount 152.00.."; unreadable ones are counted apart, their amount
  // never given as a figure: "1 Record not Stored, Amount 60.00, and 1 unreadable, its amount
  // not known..", "1 Record not Stored: unreadable, its amount not known..".
  QString headline() const;
  // The closing word's first line: "Finished Successfully.." only when every record read was
  // stored and nothing failed, else how many and how much were not stored.
  QString closingHeadline(bool failed) const;
  // When some records did not read: "... Read the Machine Again..?" Yes (the default) reads it
  // again before anything is erased, as a record spoiled on the line may read then.
  bool readAgainWanted() const;
  // "Not stored: N Records ... Erase the Machine..?": Yes erases, No (the default) keeps them
  // on the machine. True without a question when there is nothing to ask about.
  bool eraseConfirmed() const;
};

}  // namespace exchange
