#pragma once
// What the loan summary shows, worked out from the two sets of its report call: the eighteen
// particulars with the pending dues' colour, and the ledger lines with their running balance
// and the footer totals. A set that lacks a field throws db::RecordsetError naming it.
#include <array>
#include <QStringList>
#include "DayNumber.h"
#include "Recordset.h"

namespace enquiry {

constexpr int ParticularCount = 18;
enum Particular { SerialNo, LoanDate, PartyId, PartyName, Address, Area, Phone, Guarantor, GroupName, LoanTypeText,
                  LoanAmt, Balance, DueAmt, DueStarts, DueMature, TotDues, PaidDues, PendDues };

struct LoanParticulars {
  std::array<QString, ParticularCount> values;
  quint32 pendingColour = 0;
  int partySno = 0;
  int entryType = 0;
};

// From the current row of the loan's set, as on a day.
LoanParticulars loanParticulars(const db::Recordset& loan, core::DayNumber asOn);

struct LedgerLines {
  QStringList rows;  // ten TAB-joined cells each
  QString receipts, payments, balance;  // the footer, "0.00"
};

// Every line of the ledger set (none when it is null), the loan's entry type on each.
LedgerLines ledgerLines(db::Recordset* lines, int entryType);

}  // namespace enquiry
