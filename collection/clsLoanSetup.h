#pragma once
// The loan settings of the company (one row shared by all branches) with a branch's photo
// folder, and their save.
#include <QString>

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
  int InterestLedgerSno() const { return interestLedgerSno_; }
  void setInterestLedgerSno(int value) { interestLedgerSno_ = value; }
  int DocChgLedgerSno() const { return docChgLedgerSno_; }
  void setDocChgLedgerSno(int value) { docChgLedgerSno_ = value; }
  int DefaultLedgerSno() const { return defaultLedgerSno_; }
  void setDefaultLedgerSno(int value) { defaultLedgerSno_ = value; }
  int AddLessLedgerSno() const { return addLessLedgerSno_; }
  void setAddLessLedgerSno(int value) { addLessLedgerSno_ = value; }
  int ExcessLedgerSno() const { return excessLedgerSno_; }
  void setExcessLedgerSno(int value) { excessLedgerSno_ = value; }
  int BranchSno() const { return branchSno_; }
  void setBranchSno(int value) { branchSno_ = value; }

  // Stores the settings (AlterSno 0 creates the company's row) and the branch's photo folder;
  // the settings key, or 0 with SQLError.
  int Save(const QString& Cnnstr, int AlterSno);

  const QString& SQLError() const { return sqlError_; }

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
  int interestLedgerSno_ = 0;
  int docChgLedgerSno_ = 0;
  int defaultLedgerSno_ = 0;
  int addLessLedgerSno_ = 0;
  int excessLedgerSno_ = 0;
  int branchSno_ = 0;
  QString sqlError_;
};
