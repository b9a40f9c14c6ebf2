#pragma once
// The floor under a save: the rows a loan issue or a receipt save leaves behind, written with
// one multi-row INSERT statement (one round trip, one transaction) and no checks at all.
#include <vector>
#include <QString>
#include "DbValue.h"
#include "Money.h"

namespace db {
class Connection;
}

namespace devtools {

struct BareReceiptLine {
  int loanSno;
  int partyLedger;
  core::Money amount;
};

struct BareLoan {
  int seriesSno, partySno, partyLedger, agentLedger;
  core::DayNumber date, dueStarts, dueMature;
  core::Money amount, interest, docCharge, dueAmount;
  qint16 dues;
};

// Voucher header, its lines and bills, receipt header and lines; the receipt key.
int insertBareReceipt(db::Connection& connection, int seriesSno, core::DayNumber date, int agentLedger,
                      const std::vector<BareReceiptLine>& lines);
// Voucher header, its four lines and bills, and the loan row; the loan key.
int insertBareLoan(db::Connection& connection, const BareLoan& loan);

}  // namespace devtools
