#pragma once
// The loan settings of the company (one row shared by all branches) with a branch's photo
// folder: their save and their load for a branch.
#include <QString>
#include "CallState.h"

namespace db {
class ReadsAhead;
}

class clsLoanSetup {
public:
  bool AllowOpening() const { return allowOpening_; }
  void setAllowOpening(bool value) { allowOpening_ = value; }
  bool UseMultipleLoan() const { return useMultipleLoan_; }
  void setUseMultipleLoan(bool value) { useMultipleLoan_ = value; }
  float DefaultInterest() const { return defaultInterest_; }
  void setDefaultInterest(float value) { defaultInterest_ = value; }
  float DefaultDocChg() const { return defaultDocChg_; }
  void setDefaultDocChg(float value) { defaultDocChg_ = value; }
  short CalcNippuAfterDaily() const { return nippuDaily_; }
  void setCalcNippuAfterDaily(short value) { nippuDaily_ = value; }
  short CalcNippuAfterWeekly() const { return nippuWeekly_; }
  void setCalcNippuAfterWeekly(short value) { nippuWeekly_ = value; }
  short CalcNippuAfterMonthly() const { return nippuMonthly_; }
  void setCalcNippuAfterMonthly(short value) { nippuMonthly_ = value; }
  short CalcNippuAfterBiWeekly() const { return nippuBiWeekly_; }
  void setCalcNippuAfterBiWeekly(short value) { nippuBiWeekly_ = value; }
  bool DueStartAsAdvance() const { return dueStartAsAdvance_; }
  void setDueStartAsAdvance(bool value) { dueStartAsAdvance_ = value; }
  const QString& ImagePath() const { return imagePath_; }
  void setImagePath(const QString& value) { imagePath_ = value; }
  int LoanLedgerGroupSno() const { return loanLedgerGroupSno_; }
  void setLoanLedgerGroupSno(int value) { loanLedgerGroupSno_ = value; }
  const QString& LoanLedgerGroupName() const { return loanLedgerGroupName_; }
  void setLoanLedgerGroupName(const QString& value) { loanLedgerGroupName_ = value; }
  int InterestLedgerSno() const { return interestLedgerSno_; }
  void setInterestLedgerSno(int value) { interestLedgerSno_ = value; }
  const QString& InterestLedgerName() const { return interestLedgerName_; }
  void setInterestLedgerName(const QString& value) { interestLedgerName_ = value; }
  int DocChgLedgerSno() const { return docChgLedgerSno_; }
  void setDocChgLedgerSno(int value) { docChgLedgerSno_ = value; }
  const QString& DocChgLedgerName() const { return docChgLedgerName_; }
  void setDocChgLedgerName(const QString& value) { docChgLedgerName_ = value; }
  int DefaultLedgerSno() const { return defaultLedgerSno_; }
  void setDefaultLedgerSno(int value) { defaultLedgerSno_ = value; }
  const QString& DefaultLedgerName() const { return defaultLedgerName_; }
  void setDefaultLedgerName(const QString& value) { defaultLedgerName_ = value; }
  int AddLessLedgerSno() const { return addLessLedgerSno_; }
  void setAddLessLedgerSno(int value) { addLessLedgerSno_ = value; }
  const QString& AddLessLedgerName() const { return addLessLedgerName_; }
  void setAddLessLedgerName(const QString& value) { addLessLedgerName_ = value; }
  int ExcessLedgerSno() const { return excessLedgerSno_; }
  void setExcessLedgerSno(int value) { excessLedgerSno_ = value; }
  const QString& ExcessLedgerName() const { return excessLedgerName_; }
  void setExcessLedgerName(const QString& value) { excessLedgerName_ = value; }
  // Held by the object only: never loaded or saved.
  bool FingerPrint() const { return fingerPrint_; }
  void setFingerPrint(bool value) { fingerPrint_ = value; }
  int BranchSno() const { return branchSno_; }
  void setBranchSno(int value) { branchSno_ = value; }

  // Stores the settings (AlterSno 0 creates the company's row, the settings screen saves
  // row 1) and the branch's photo folder; the settings key, or 0 with SQLError. The names
  // are not sent.
  int Save(const QString& Cnnstr, int AlterSno = 1);
  // Takes every setting, name and BranchSno from the settings row with the branch's photo
  // folder; false, with nothing changed, when the branch has no folder row or the call failed.
  bool Load(const QString& Cnnstr, int BranchSno);
  // The reads Load makes, sent ahead (db::ReadsAhead).
  static void readLoadAhead(db::ReadsAhead& reads, const QString& Cnnstr, int BranchSno);

  // The settings row's version as Load read it; a Save compares it (db::RowVersion) and moves it
  // on to the version the save left.
  const db::RowVersions& RowVersions() const { return versions_; }

  QString RecordsAffected() const { return call_.RecordsAffected(); }
  const QString& SQLError() const { return call_.SQLError(); }

private:
  bool allowOpening_ = false;
  bool useMultipleLoan_ = false;
  float defaultInterest_ = 0;
  float defaultDocChg_ = 0;
  short nippuDaily_ = 0;
  short nippuWeekly_ = 0;
  short nippuMonthly_ = 0;
  short nippuBiWeekly_ = 0;
  bool dueStartAsAdvance_ = false;
  QString imagePath_;
  int loanLedgerGroupSno_ = 0;
  QString loanLedgerGroupName_;
  int interestLedgerSno_ = 0;
  QString interestLedgerName_;
  int docChgLedgerSno_ = 0;
  QString docChgLedgerName_;
  int defaultLedgerSno_ = 0;
  QString defaultLedgerName_;
  int addLessLedgerSno_ = 0;
  QString addLessLedgerName_;
  int excessLedgerSno_ = 0;
  QString excessLedgerName_;
  bool fingerPrint_ = false;
  int branchSno_ = 0;
  db::RowVersions versions_;
  db::CallState call_;
};
