#pragma once
// The four collections the export object keeps, and the lines of one voucher. Each Add takes
// its arguments in the order the accounts screens hand them over; the arguments marked
// reserved (the zeros, empty texts and the empty object reference those screens pass) are
// accepted and not written.
#include <vector>
#include <QString>
#include "DayNumber.h"
#include "Money.h"

namespace bookbridge {

struct TallyGroup {
  QString name;
  QString alias;
  QString parent;  // empty for a primary group
  // The nature: (false, false) liabilities, (true, false) assets, (false, true) expenses,
  // (true, true) income.
  bool firstFlag = false;
  bool secondFlag = false;
  bool affectGp = false;
};

// One bill of a ledger: a bill pending at the opening, or a voucher line's share of a bill.
struct TallyBill {
  QString name;      // empty on account
  QString billType;  // a line's: "New Ref", "Agst Ref" or "On Account"; empty for an opening bill
  core::DayNumber date = 0;  // an opening bill's date
  int dueDays = 0;           // credit period of a new bill, 0 none
  core::Money amount;        // credit positive, debit negative
};

struct TallyLedger {
  QString name;
  QString alias;
  QString salesTaxNo;
  QString parent;
  core::Money opening;  // credit positive, debit negative
  bool billWise = false;
  std::vector<TallyBill> openingBills;
};

struct TallyVchType {
  QString name;
  QString shortName;
  QString parent;
  bool prefill = false;
  bool allowDuplicate = false;
  QString numberingMethod;
  QString beginningNumber;  // empty: none written
};

struct TallyVchLine {
  core::Money amount;  // credit positive, debit negative
  QString ledgerName;
  bool debit = false;
  std::vector<TallyBill> bills;
};

}  // namespace bookbridge

class clsTallyGroups {
public:
  // reserved1: 0; reserved2 to reserved4: 0; reserved5: empty text.
  void Add(const QString& name, const QString& alias, const QString& parent, bool firstFlag, int reserved1,
           bool secondFlag, bool affectGp, int reserved2, int reserved3, int reserved4, const QString& reserved5);
  const std::vector<bookbridge::TallyGroup>& items() const { return items_; }

private:
  std::vector<bookbridge::TallyGroup> items_;
};

// The bills handed over with a ledger (its opening bills) or with a voucher line.
class clsTallyBills {
public:
  void Add(const QString& name, const QString& billType, core::DayNumber date, int dueDays, core::Money amount);
  const std::vector<bookbridge::TallyBill>& items() const { return items_; }

private:
  std::vector<bookbridge::TallyBill> items_;
};

class clsTallyLedgers {
public:
  // billWise: the ledger keeps its balance bill by bill; openingBills (none for a ledger without
  // bills) are copied. reserved1: empty text; reserved3, reserved4: 0; reserved5 to reserved7:
  // empty texts.
  void Add(const QString& name, const QString& alias, const QString& reserved1, const QString& salesTaxNo,
           const QString& parent, bool billWise, int reserved3, int reserved4, core::Money opening,
           const clsTallyBills* openingBills, const QString& reserved5, const QString& reserved6,
           const QString& reserved7);
  const std::vector<bookbridge::TallyLedger>& items() const { return items_; }

private:
  std::vector<bookbridge::TallyLedger> items_;
};

class clsTallyVchTypes {
public:
  // reserved1, reserved2: empty texts.
  void Add(const QString& name, const QString& reserved1, const QString& shortName, const QString& parent,
           bool prefill, bool allowDuplicate, const QString& numberingMethod, const QString& beginningNumber,
           const QString& reserved2);
  const std::vector<bookbridge::TallyVchType>& items() const { return items_; }

private:
  std::vector<bookbridge::TallyVchType> items_;
};

class clsTallyVchLines {
public:
  // bills: the line's bill rows, copied (none for a line without). reserved1: 0; reserved2: empty
  // text.
  void Add(core::Money amount, const QString& ledgerName, bool debit, int reserved1, const QString& reserved2,
           const clsTallyBills* bills = nullptr);
  const std::vector<bookbridge::TallyVchLine>& items() const { return items_; }

private:
  std::vector<bookbridge::TallyVchLine> items_;
};

namespace bookbridge {

struct TallyVoucher {
  QString vchType;
  core::DayNumber date = 0;
  core::DayNumber effectiveDate = 0;
  QString vchNo;
  QString narration;
  clsTallyVchLines lines;
};

}  // namespace bookbridge

class clsTallyVouchers {
public:
  // reserved1: 0; reserved2: empty text.
  void Add(const QString& vchType, core::DayNumber date, core::DayNumber effectiveDate, int reserved1,
           const QString& vchNo, const QString& narration, const clsTallyVchLines& lines,
           const QString& reserved2);
  const std::vector<bookbridge::TallyVoucher>& items() const { return items_; }

private:
  std::vector<bookbridge::TallyVoucher> items_;
};
