#pragma once
// The rules of the ledger entry without its widgets: the opening amount's text and word, the
// signed opening, and the ledger built from what the boxes hold.
#include <memory>
#include <QString>
#include "Money.h"

class clsLedger;
class clsBills;

// The word a new opening amount takes from its group's nature: "Dr" for assets (2) and
// expenses (3), "Cr" for liabilities (1), income (4) and no nature (0); "" (leave the word as
// it is) for any other.
QString openingWord(int nature);
// The amount box after entry: a positive amount as "0.00"; zero, negative or no amount empty.
QString openingAmountText(const QString& typed);
// The signed opening of an amount box and its word: credit positive, debit negative; any word
// but "Cr" is a debit.
core::Money signedOpening(const QString& amountText, const QString& word);
// A loaded opening as the amount box and its word show it: "1500.00" and "Dr"; "" and "" for 0.
QString openingBoxText(core::Money opening);
QString openingBoxWord(core::Money opening);

// What the ledger entry's boxes hold, ready for the engine.
struct LedgerEntryValues {
  QString name;
  QString printName;
  QString alias;
  int groupSno = 0;
  bool getAddress = false;
  core::Money openingOriginal;
  core::Money openingSuspense;
  std::shared_ptr<clsBills> billsOriginal;  // null: none sent
  std::shared_ptr<clsBills> billsSuspense;
  bool billByBill = false;
  int printLanguage = 0;  // the language of a print name that is not Latin text
  QString address[5];
  int areaSno = 0;  // 0 is saved as area 1
  QString areaName;
  QString contactPerson;
  QString phone;
  QString mobile;
  QString email;
  QString panNo;
  QString tinNo;
  QString cstNo;
  int userSno = 0;
  int branchSno = 0;
};

// Fills the ledger from the boxes. alterSno 0 builds a new ledger (its one address entry from
// the boxes); otherwise the ledger is the one loaded for alteration and keeps what the screen
// does not show: the credit limit, the first address entry's father, residence phone, city,
// PIN, remarks and type, and every further address entry.
void applyLedgerEntry(clsLedger& ledger, const LedgerEntryValues& values, int alterSno);
