#pragma once
// The enumerations of the loan objects. Each is scoped because several share member names
// (eAll); 0 means all wherever an operation takes one as a filter.

enum class PartyFindUsingEnum : int {
  ePartyId = 0,   // by the match key of the party ID (Party_mID)
  ePartyName = 1  // by the match key of the ledger name (Led_mName)
};

enum class EntryTypeEnum : int {
  eAll = 0,
  eCre = 1,  // new loan, paid out now
  eOpn = 2   // opening loan, taken over with part already received
};

enum class LedgerTypeEnum : int {
  eAll = 0,
  eNew = 1,  // the party's first loan
  eOld = 2   // a further loan
};

enum class LoanTypeEnum : int { eAll = 0, eDaily = 1, eWeekly = 2, eMonthly = 3, eBiWeekly = 4 };

enum class StatusEnum : int {
  eAll = 0,
  eClosed = 1,  // amount plus interest fully received
  eLive = 2     // a balance is outstanding
};

// Pending-dues selection of the loan reports, passed there as a plain integer.
enum class StateEnum : int {
  eStateAll = 0,
  eStateLive = 1,       // before maturity
  eStateTerminate = 2,  // on or after maturity, before the nippu date
  eStateNippu = 3,      // on or after the nippu date: bad debt
  eStateClosed = 4
};

enum class ActiveStatusEnum : int { eStatusAll = 0, eStatusActive = 1, eStatusInActive = 2 };
