#pragma once
// The 34 columns of receipt entry's grid. Row 0 is the heading; every cell holds text.
namespace receipt {

enum Col : int {
  LoanSno = 0,        // loan key; empty or 0 = no loan in the row
  Serial = 1,         // "Serial"
  PartyId = 2,        // "Party ID "
  PartyName = 3,      // "Party Name"
  PrintName = 4,      // "Print Name" (locked)
  AreaName = 5,       // "Area Name" (locked)
  TypeLetter = 6,     // "Type" (locked): D, W, M, BW
  RefNo = 7,          // "Ref No"
  Amount = 8,         // "Amount"
  Default = 9,        // "Default"
  AddLess = 10,       // "Add/Less"
  Total = 11,         // "Total" (locked)
  LoanDate = 12,      // loan date, day number
  LoanTotal = 13,     // loan total
  Received = 14,      // received on the loan before this receipt
  Balance = 15,       // loan total - received
  TotDues = 16,       // number of dues
  DueAmt = 17,        // due amount
  DueStarts = 18,     // first due, day number
  DueMature = 19,     // last due, day number
  NippuOn = 20,       // bad-debt date, day number
  SerialKey = 21,     // match key of the serial as accepted
  PartyIdKey = 22,    // match key of the party ID as accepted
  PartyNameKey = 23,  // match key of the party name
  LoanTypeCode = 24,  // loan type 1 to 4
  LastAmount = 25,    // last accepted Amount, Default, Add/Less
  LastDefault = 26,
  LastAddLess = 27,
  LedSno = 28,        // party ledger key
  PartySno = 29,      // party key
  PhotoFile = 30,     // party photo file name
  LoanSerial = 31,    // the loan's serial, party ID and name as loaded
  LoanPartyId = 32,
  LoanPartyName = 33,
  ColumnCount = 34
};

// The remembered value column of Amount, Default and Add/Less.
constexpr int rememberedOf(int col) { return col + (LastAmount - Amount); }

}  // namespace receipt
