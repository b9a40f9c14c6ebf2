#pragma once
// The lines every road set aside on a day, read back from their rejects files, and one of them
// loaded again once its cause is mended (a loan reopened, a date unlocked): through the receipt
// import with its road's own rules and questions, keeping its import key, so it is stored once
// however often it is loaded. What the screen "Set Aside Lines" lists and does.
//
// The files of a day: the USB device's rejects of the day file of that date, and the rejects the
// hand-held machines and the mobile file wrote that day.
#include <optional>
#include <vector>
#include <QDate>
#include <QMap>
#include <QString>
#include "receipt_import.h"
#include "rejects_file.h"

namespace exchange {

enum class SetAsideRoad { Device, HandHeld, HandHeld2, Mobile };

struct SetAsideEntry {
  SetAsideRoad road = SetAsideRoad::Device;
  QString file;  // the rejects file that holds it
  int line = 0;  // its line there, from 1
  SetAsideLine kept;
  // The collection it holds, with what of it reads; none when nothing of it does.
  std::optional<IncomingReceipt> receipt;
  // Its fields that do not read, by name ("Amount", "Date"), each with why: corrected before it
  // can be loaded.
  QMap<QString, QString> unread;
  QString amountWritten;  // the amount as written when it does not read
  bool stored = false;    // its collection is stored (loaded again, or by its road)
};

// What the person corrects in a line before loading it; an empty text keeps the line's own.
struct SetAsideCorrection {
  QString amount;      // read whole, as every amount from a file is
  QString loanSerial;  // the loan's serial, found in the branch
  QString date;        // dd/mm/yyyy
};

// "USB Device", "Hand Held", "Hand Held 2", "Mobile".
QString roadName(SetAsideRoad road);
// The rejects file of a road for a day.
QString rejectsFileOf(SetAsideRoad road, QDate day);

// Every line set aside on the day, road by road in file order. `error` names a file that could
// not be read; the look-up of what is stored throws db::DbError.
std::vector<SetAsideEntry> setAsideOn(QDate day, QString& error);

struct LoadAgain {
  enum class Outcome { Stored, AlreadyStored, SetAsideAgain, CannotLoad, Cancelled, Failed };
  Outcome outcome = Outcome::Failed;
  QString text;  // what the screen says: the import's summary, the reason, or the failure
};

// Loads the entry's collection again, as corrected, under its road's rules: a corrected line keeps
// the key of the line it came from, so it is stored once however often it is loaded or corrected.
LoadAgain loadAgain(const SetAsideEntry& entry, const SetAsideCorrection& correction = {});

}  // namespace exchange
