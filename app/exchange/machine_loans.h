#pragma once
// Loans that agents made on the hand-held machine, taken into the loan books as new loans with
// their payment vouchers. Every machine loan is read and checked, and its series number asked
// for, before anything is stored; the loans built are then saved inside the caller's one
// transaction.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include "DayNumber.h"
#include "Money.h"
#include "clsLoanPayments.h"
#include "clsMain.h"
#include "import_key.h"
#include "rejects_file.h"

class clsLoanLedger;
class clsPartyMaster;


namespace exchange {

// The machine's type letter as a loan type: "W" weekly (2), "M" monthly (3), "BW" bi-weekly (4),
// anything else daily (1).
int machineLoanType(const QString& letter);
// The weekday a machine's day name gives (1 Sunday to 7 Saturday, by match key); 0 for none.
int machineColnDay(const QString& name);
// The day of a machine date and time.
core::DayNumber machineDay(const QDateTime& value);

// The party of the current branch a machine's party number names; null when the number is not
// a whole number above 0 or names no party of that branch.
std::shared_ptr<clsPartyMaster> branchParty(const QString& partySno, int branch);

// The check a machine loan fails, as the title of its question ("Invalid Party..",
// "Invalid Amount..", "Invalid Dues..", "Date out of Period.."); "" when it passes.
QString machineLoanCheck(const handlink::clsLoanPayment& loan, bool partyFound, core::DayNumber periodFrom,
                         core::DayNumber periodTo);

// The series a loan is stored under: its number, the voucher number typed for a series
// numbered by hand ("" for the others) and the series' cash ledger.
struct LoanSeries {
  int seriesSno = 0;
  QString serialNo;
  int cashLedSno = 0;
};
// Asks for the series of a loan of that date, proposing the machine's serial; nothing when the
// user cancelled.
using LoanSeriesAsk = std::function<std::optional<LoanSeries>(core::DayNumber date, const QString& proposed)>;
// The loan payment series remembered for the branch, its number typed by hand when the series
// asks for one.
std::optional<LoanSeries> askLoanSeries(core::DayNumber date, const QString& proposed);

// The new loan a machine loan becomes, under the loan settings of the open company.
std::unique_ptr<clsLoanLedger> machineLoanLedger(const handlink::clsLoanPayment& loan,
                                                 std::shared_ptr<clsPartyMaster> party, const LoanSeries& series);

// A machine loan across runs: its loan number and date, and every field of the machine's record.
ImportKey machineLoanKey(const handlink::clsLoanPayment& loan);

class MachineLoanImport {
 public:
  enum class Outcome { Ready, ReadFailed, Abandoned };

  MachineLoanImport();
  ~MachineLoanImport();
  MachineLoanImport(const MachineLoanImport&) = delete;
  MachineLoanImport& operator=(const MachineLoanImport&) = delete;

  // Reads the machine's loans, leaves out those an earlier run stored, checks each (the record
  // question: Abort abandons, Retry checks again, Ignore passes it over and logs it) and asks
  // for its series. Nothing is stored. Throws db::DbError when the stored loans cannot be read.
  Outcome prepare(handlink::clsMain& machine, const LoanSeriesAsk& askSeries);
  // Saves every loan prepared and their import keys; the caller's transaction holds them. False
  // at the first refusal, with its text.
  bool store(QString& refusal);
  // What moves after the commit: the last entry date and the remembered loan type.
  void afterCommit() const;

  int prepared() const { return static_cast<int>(loans_.size()); }
  core::Money preparedAmount() const;  // the prepared loans' amounts together
  int passedOver() const { return static_cast<int>(passedOver_.size()); }
  int alreadyStored() const { return alreadyStored_; }
  // Each loan passed over: its values, and its check as the reason.
  const QList<SetAsideLine>& passedOverLines() const { return passedOver_; }
  core::Money passedOverAmount() const { return passedOverAmount_; }
  // The loans of the download that did not read, set aside with their bytes.
  const QList<handlink::SetAsideRecord>& unreadable() const { return unreadable_; }

 private:
  std::vector<std::unique_ptr<clsLoanLedger>> loans_;
  std::vector<ImportKey> keys_;  // of the loans prepared
  int alreadyStored_ = 0;
  QList<SetAsideLine> passedOver_;
  core::Money passedOverAmount_;
  QList<handlink::SetAsideRecord> unreadable_;
};

}  // namespace exchange
