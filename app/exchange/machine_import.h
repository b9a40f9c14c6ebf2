#pragma once
// One start process, one transaction: the loans made on the machine and the receipts taken on
// it are read, checked, resolved and asked about first, then stored together. A read failure
// or an abandoned question stores nothing; so does any refusal of the store, whose text is
// logged and shown. The caller erases the machine only after Stored.
#include <QString>
#include <QSet>
#include <functional>
#include "receipt_import.h"

namespace handlink {
class clsMain;
class clsLoanReceipt;
}

namespace exchange {

// A receipt taken on the machine as the receipt import takes it: the line's Less is the
// machine's less taken off; an agent number that is not a whole number reads as agent 0.
IncomingReceipt machineReceipt(const handlink::clsLoanReceipt& receipt);

// The receipt import's rules for machine receipts: by loan key, questions above the balance,
// runs of date and agent, and the checks ("Invalid Agent No.." for an agent outside `agents`,
// "Invalid Amount.." for a negative amount, "Date out of Period.." outside the period).
ImportOptions machineReceiptOptions(const QSet<int>& agents, core::DayNumber periodFrom, core::DayNumber periodTo);

class MachineImport {
 public:
  enum class Outcome { Stored, PaymentsReadFailed, ReceiptsReadFailed, Abandoned, Refused };

  MachineImport(handlink::clsMain& machine, std::function<void(const QString&)> status)
      : machine_(machine), status_(std::move(status)) {}

  // A failure of the database or the link (a thrown error) is logged and shown, and is Refused.
  Outcome run(bool payments, bool receipts);

  // After Stored: every receipt of the machine stored now or by an earlier run (none ignored
  // or refused), so the machine may be erased; and the receipt import's summary.
  bool allStored() const { return allStored_; }
  const QString& summary() const { return summary_; }

 private:
  Outcome runImports(bool payments, bool receipts);

  handlink::clsMain& machine_;
  std::function<void(const QString&)> status_;
  bool allStored_ = false;
  QString summary_;
};

}  // namespace exchange
