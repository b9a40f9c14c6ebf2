/*
 * Fills the lists of master records. Users and loans are built as shared objects, field by field,
 * and go through the append of their RecordCollection base together with the caller's key. Parties
 * and areas go into plain vectors instead, which keep the order of the calls, take no key and keep
 * duplicates.
 */
#include "batch_masters.h"

std::shared_ptr<clsBatchUser> clsBatchUsers::Add(qint32 UserIndex, qint32 UserNumber,
                                                 const QString& Password, const QString& UserName,
                                                 const QString& ExtraText, const QString& sKey) {
  auto user = std::make_shared<clsBatchUser>();
  user->UserIndex = UserIndex;
  user->UserNumber = UserNumber;
  user->Password = Password;
  user->UserName = UserName;
  user->ExtraText = ExtraText;
  return append(user, sKey);
}

// Adds an entry at the end and replaces none: two calls with the same PartyId give two entries.
void clsBatchParty::SetParty(const QString& CompanyFile, const QString& BranchCode,
                             const QString& PartyId, const QString& PartyName,
                             const QString& Mobile, qint32 LedgerNumber, const QString& ExtraText) {
  parties_.push_back(BatchPartyEntry{CompanyFile, BranchCode, PartyId, PartyName, Mobile,
                                     LedgerNumber, ExtraText});
}

// The area object is shared with the caller, so parties set on it after this call still show up in
// the list.
void clsBatchParties::Add(std::shared_ptr<clsBatchParty> Area, const QString& AreaName,
                          const QString& ExtraText) {
  areas_.push_back(BatchArea{std::move(Area), AreaName, ExtraText});
}

// LoanTotal, Paid and DueAmount are neighbours of one type, so swapped arguments still compile;
// keep to the order of the declaration.
std::shared_ptr<clsBatchLoan> clsBatchLoans::Add(
    const QString& PartyId, qint32 LoanKey, const QString& LoanSerial, const QDateTime& DueMature,
    const QDateTime& DueStarts, qint32 DuesPaid, qint32 TotalDues, core::Money LoanTotal,
    core::Money Paid, core::Money DueAmount, qint32 ExtraNumber1, core::Money ExtraValue1,
    const QDateTime& ExtraDate, qint32 ExtraNumber2, const QString& ExtraText,
    const QString& sKey) {
  auto loan = std::make_shared<clsBatchLoan>();
  loan->PartyId = PartyId;
  loan->LoanKey = LoanKey;
  loan->LoanSerial = LoanSerial;
  loan->DueMature = DueMature;
  loan->DueStarts = DueStarts;
  loan->DuesPaid = DuesPaid;
  loan->TotalDues = TotalDues;
  loan->LoanTotal = LoanTotal;
  loan->Paid = Paid;
  loan->DueAmount = DueAmount;
  loan->ExtraNumber1 = ExtraNumber1;
  loan->ExtraValue1 = ExtraValue1;
  loan->ExtraDate = ExtraDate;
  loan->ExtraNumber2 = ExtraNumber2;
  loan->ExtraText = ExtraText;
  return append(loan, sKey);
}
