#pragma once
// One loan: a sum paid out to a party and repaid in equal dues, with the accounts voucher that
// pays it out; its load, save, delete, lists and look-ups.
#include <memory>
#include <optional>
#include <vector>
#include <QStringList>
#include <QString>
#include "CollectionEnums.h"
#include "DayNumber.h"
#include "Money.h"
#include "Recordset.h"
#include "clsLedger.h"
#include "clsPartyMaster.h"
#include "loan_lookup.h"
#include "CallState.h"

namespace db {
class ReadsAhead;
}

class clsLoanLedger {
public:
  clsLoanLedger();

  int Sno() const { return sno_; }
  void setSno(int value) { sno_ = value; }
  // The series decides the voucher type and the branch of the loan.
  int SeriesSno() const { return seriesSno_; }
  void setSeriesSno(int value) { seriesSno_ = value; }
  const QString& SerialNo() const { return serialNo_; }  // also the voucher number
  void setSerialNo(const QString& value) { serialNo_ = value; }
  core::DayNumber LoanDate() const { return loanDate_; }
  void setLoanDate(core::DayNumber value) { loanDate_ = value; }
  EntryTypeEnum EntryType() const { return entryType_; }
  void setEntryType(EntryTypeEnum value) { entryType_ = value; }
  LedgerTypeEnum LedgerType() const { return ledgerType_; }
  void setLedgerType(LedgerTypeEnum value) { ledgerType_ = value; }
  const std::shared_ptr<clsPartyMaster>& Party() const { return party_; }
  void setParty(std::shared_ptr<clsPartyMaster> value) { party_ = std::move(value); }
  const QString& Remarks() const { return remarks_; }
  void setRemarks(const QString& value) { remarks_ = value; }
  LoanTypeEnum LoanType() const { return loanType_; }
  void setLoanType(LoanTypeEnum value) { loanType_ = value; }
  // Only weekly and bi-weekly loans have a collection weekday; the stored one is kept.
  int ColnDay() const;
  void setColnDay(int value) { colnDay_ = value; }
  core::Money LoanAmt() const { return loanAmt_; }
  void setLoanAmt(core::Money value) { loanAmt_ = value; }
  core::Money IntAmt() const { return intAmt_; }
  void setIntAmt(core::Money value) { intAmt_ = value; }
  core::Money TotalLoan() const { return totalLoan_; }
  void setTotalLoan(core::Money value) { totalLoan_ = value; }
  core::Money RcvdAmt() const { return rcvdAmt_; }
  void setRcvdAmt(core::Money value) { rcvdAmt_ = value; }
  core::Money RcptAmt() const { return rcptAmt_; }
  void setRcptAmt(core::Money value) { rcptAmt_ = value; }
  core::Money DocCharge() const { return docCharge_; }
  void setDocCharge(core::Money value) { docCharge_ = value; }
  core::Money NetPayable() const { return netPayable_; }
  void setNetPayable(core::Money value) { netPayable_ = value; }
  std::shared_ptr<clsLedger> PaidBy();
  void setPaidBy(std::shared_ptr<clsLedger> value) { paidBy_ = std::move(value); }
  qint16 TotalDues() const { return totalDues_; }
  void setTotalDues(qint16 value) { totalDues_ = value; }
  core::Money DueAmt() const { return dueAmt_; }
  void setDueAmt(core::Money value) { dueAmt_ = value; }
  core::DayNumber DueStartsOn() const { return dueStartsOn_; }
  void setDueStartsOn(core::DayNumber value) { dueStartsOn_ = value; }
  core::DayNumber DueMatureOn() const { return dueMatureOn_; }
  void setDueMatureOn(core::DayNumber value) { dueMatureOn_ = value; }
  core::DayNumber DueNippuOn() const { return dueNippuOn_; }
  void setDueNippuOn(core::DayNumber value) { dueNippuOn_ = value; }
  int AgentSno() const { return agentSno_ == 0 ? 1 : agentSno_; }  // ledger 1 stands for none
  void setAgentSno(int value) { agentSno_ = value; }
  const QString& AgentName() const { return agentName_; }
  void setAgentName(const QString& value) { agentName_ = value; }
  int VchSno() const { return vchSno_; }
  void setVchSno(int value) { vchSno_ = value; }
  bool Cancel() const { return cancel_; }
  void setCancel(bool value) { cancel_ = value; }
  const QString& CRemarks() const { return cRemarks_; }
  void setCRemarks(const QString& value) { cRemarks_ = value; }
  int UserSno() const { return userSno_; }
  void setUserSno(int value) { userSno_ = value; }
  std::shared_ptr<clsLedger> IntLedger();
  void setIntLedger(std::shared_ptr<clsLedger> value) { intLedger_ = std::move(value); }
  std::shared_ptr<clsLedger> DocLedger();
  void setDocLedger(std::shared_ptr<clsLedger> value) { docLedger_ = std::move(value); }

  // True when a loan of any branch has the serial (or the test could not run).
  bool IsDuplicateSerial(const QString& Cnnstr, const QString& Serial);
  // Key of the loan with the serial in the branch; 0 when none.
  int GetLoanSno(const QString& Cnnstr, const QString& Serial, int BranchSno);
  // Many loans of a branch in one call, by serial (letter case ignored) or by loan key: one
  // answer per distinct key, in no particular order. A serial naming several loans answers
  // their count and no loan. Empty with SQLError when the call fails; no keys ask nothing.
  std::optional<std::vector<collection::LoanLookup>> LookUpLoans(const QString& Cnnstr,
                                                                 const QStringList& Keys,
                                                                 collection::LookUpBy By,
                                                                 int BranchSno);
  // Key, ledger type and entry type of the loan with the serial in a branch and series (0 for
  // any); when none, false and the three arguments keep their values. A serial naming several
  // loans there is false too, with "Serial used by more than one Loan.." in SQLError.
  bool GetLoanDetails(const QString& Cnnstr, const QString& Serial, int& OutLoanSno,
                      int& OutLedType, int& OutEntryType, int BranchSno = 0, int SeriesSno = 0);
  // Loans dated on or before AsOn not yet fully received on that day; AlterSno is the receipt
  // being altered, whose own lines are not counted as received.
  std::unique_ptr<db::Recordset> GetPartyLoanList(const QString& Cnnstr, int LoanSno, int PartySno,
                                                  int LoanType, int ColnDay, int AreaSno,
                                                  int BranchSno, core::DayNumber AsOn,
                                                  int AlterSno);
  // The row of those lists for the one loan LoanSno of the branch dated on or before AsOn,
  // whatever is left to receive (a loan fully received is listed too).
  std::unique_ptr<db::Recordset> GetLoanRowAsOn(const QString& Cnnstr, int LoanSno, int BranchSno,
                                                core::DayNumber AsOn, int AlterSno);
  // The one loan LoanSno under the same rule; PartySno is accepted and not used.
  std::unique_ptr<db::Recordset> GetPartyLoanList1(const QString& Cnnstr, int LoanSno,
                                                   int PartySno, int LoanType, int ColnDay,
                                                   int AreaSno, int BranchSno,
                                                   core::DayNumber AsOn, int AlterSno);
  // Stores the loan with its payment voucher in one transaction (AlterSno 0 creates); the
  // loan key, or 0 with SQLError. Throws LoanObjectError when a new loan is altered without
  // its voucher key. The object is not changed.
  int Save(const QString& Cnnstr, int AlterSno);
  // Fills the object from the loan; Sno becomes 0 (nothing else changed) when none is found.
  void Load(const QString& Cnnstr, int AlterSno);
  // The reads Load makes, sent ahead (db::ReadsAhead).
  static void readLoadAhead(db::ReadsAhead& reads, const QString& Cnnstr, int AlterSno);
  // The loan list: all loans (LedType all), each party's first (new) or the later ones (old);
  // another LedType gives none without a call. Every 0 filter means all.
  std::unique_ptr<db::Recordset> Display(const QString& Cnnstr, core::DayNumber FromDt,
                                         core::DayNumber ToDt,
                                         LedgerTypeEnum LedType = LedgerTypeEnum::eAll,
                                         EntryTypeEnum EntryType = EntryTypeEnum::eAll,
                                         LoanTypeEnum LoanType = LoanTypeEnum::eAll,
                                         int ColnDay = 0, StatusEnum Status = StatusEnum::eAll,
                                         int AreaSno = 0, int PartySno = 0, int GroupSno = 0,
                                         int AgentSno = 0, int BranchSno = 0);
  // Refused with "Having Receipts.." while receipt lines name the loan.
  bool Delete(const QString& Cnnstr, int LoanSno);
  std::unique_ptr<db::Recordset> SelectionList(const QString& Cnnstr, int AreaSno = 0,
                                               int PartySno = 0, int BranchSno = 0);
  // The live-loan picker of receipt entry; RcptSno is the receipt being altered.
  std::unique_ptr<db::Recordset> SelectionListLive(const QString& Cnnstr, int LoanSno = 0,
                                                   int PartySno = 0, int LoanType = 0,
                                                   int ColnDay = 0, int AreaSno = 0,
                                                   int BranchSno = 0,
                                                   core::DayNumber AsOn = core::OpenPeriodTo,
                                                   int RcptSno = 0);
  // Live loans dated on or before AsOn with no receipt line on that day.
  std::unique_ptr<db::Recordset> NonPaidList(const QString& Cnnstr, core::DayNumber AsOn,
                                             LoanTypeEnum LoanType = LoanTypeEnum::eAll,
                                             int ColnDay = 0, int AreaSno = 0, int BranchSno = 0,
                                             StatusEnum Status = StatusEnum::eAll);

  // The loan row's version as Load read it; a Save or Delete of that loan compares it
  // (db::RowVersion). A screen that saves through a new object hands over the one its load read.
  const db::RowVersions& RowVersions() const { return versions_; }
  void setRowVersions(db::RowVersions value) { versions_ = std::move(value); }

  QString RecordsAffected() const { return call_.RecordsAffected(); }
  const QString& SQLError() const { return call_.SQLError(); }

private:
  void fillFrom(db::Recordset& rows);

  int sno_ = 0;
  int seriesSno_ = 0;
  QString serialNo_;
  core::DayNumber loanDate_ = 0;
  EntryTypeEnum entryType_ = EntryTypeEnum::eAll;
  LedgerTypeEnum ledgerType_ = LedgerTypeEnum::eAll;
  std::shared_ptr<clsPartyMaster> party_;
  QString remarks_;
  LoanTypeEnum loanType_ = LoanTypeEnum::eAll;
  int colnDay_ = 0;
  core::Money loanAmt_, intAmt_, totalLoan_, rcvdAmt_, rcptAmt_, docCharge_, netPayable_;
  std::shared_ptr<clsLedger> paidBy_;
  qint16 totalDues_ = 0;
  core::Money dueAmt_;
  core::DayNumber dueStartsOn_ = 0;
  core::DayNumber dueMatureOn_ = 0;
  core::DayNumber dueNippuOn_ = 0;
  int agentSno_ = 0;
  QString agentName_;
  int vchSno_ = 0;
  bool cancel_ = false;
  QString cRemarks_;
  int userSno_ = 0;
  std::shared_ptr<clsLedger> intLedger_;
  std::shared_ptr<clsLedger> docLedger_;
  db::RowVersions versions_;
  db::CallState call_;
};
