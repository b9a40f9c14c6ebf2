#pragma once
// Loan entry: issues a new loan or takes over an opening loan, one after another, or alters a
// stored loan and closes. The screen reads and writes its boxes; the arithmetic, due dates and
// plain checks are in loan_entry_rules, the numbering in EntrySeries.
#include <memory>
#include <QWidget>
#include "DayNumber.h"
#include "Money.h"
#include "entry_series.h"
#include "loan_entry_rules.h"
#include "row_version.h"

class QLabel;
class clsPartyMaster;
namespace db {
class Recordset;
}
namespace vorn {
class Txt;
class Sel;
class CmdButton;
}

class frmLoanPayment_Cre : public QWidget {
  Q_OBJECT

public:
  explicit frmLoanPayment_Cre(QWidget* parent = nullptr);

  // A new window for a new loan (entryType 1), an opening loan (2) or the alteration of a loan;
  // shown unless the loan to alter is gone.
  static frmLoanPayment_Cre* open(int alterSno, int entryType);

  int AlterSno() const { return alterSno_; }
  void setAlterSno(int value) { alterSno_ = value; }
  int EntryType() const { return entryType_; }
  void setEntryType(int value) { entryType_ = value; }
  int LoanType() const { return loanType_; }
  int GathDay() const { return gathDay_; }
  int VchTypeSno() const { return vchTypeSno_; }
  int SeriesSno() const { return seriesSno_; }
  int VchSno() const { return vchSno_; }
  int Interval() const { return interval_; }
  core::Money OpnBalance() const { return opnBalance_; }

  // Runs once the opener has set the properties; false when the screen closed itself.
  bool Form_Load();

  vorn::Txt* box(int index) const { return txt_[index]; }
  QLabel* label(int index) const { return lb_[index]; }
  vorn::Sel* list() const { return sel_; }
  vorn::CmdButton* saveButton() const { return cmdSave_; }
  QLabel* heading() const { return lbHeading_; }
  QLabel* hint() const { return lbMsg_; }
  QLabel* photo() const { return imgParty_; }

  // The check of one box, with its own message; true when the box may be left.
  bool CheckValid(int index);

private:
  void buildUi();
  void ApplyLanguageFont();
  void SetDateRange();
  void SetDateLimits();
  void LoadSeries(int series);
  void ShowSerialNo();
  void ShowLoanType(int loanType);
  void LoadData();
  void SaveData();
  // After a new loan's save: tells the serial stored when it is not the one the box showed.
  void tellStoredSerial(int loanSno);
  bool FillParty(int index);
  void showParty(clsPartyMaster& party);
  void ShowPhoto(const QString& fileName);
  void SetDueStartsOn();
  void SetMatureOn();
  void SetDueAmount();
  void SetTotalDues();
  void ShowColnDayName();
  void ClearLoanFields();
  void onLoanTypeClick();
  void runSaveChecks();
  void handleValidate(int index, bool& cancel);
  void afterCheck(int index, bool& cancel);
  void onKeyDown(int index, int& keyCode, int shift);
  void onGotFocus(int index);
  void onLostFocus(int index);
  void onScreenKey(int& keyCode, int shift);
  void showList(int index);
  void stepDueStart(bool up);
  core::DayNumber dayOf(int index) const;
  bool opening() const { return entryType_ == 2; }
  void logError(const std::exception& error, const QString& label);

  int alterSno_ = 0;
  int entryType_ = 1;
  int loanType_ = 0;
  int gathDay_ = 0;
  int vchTypeSno_ = 12;
  int seriesSno_ = 0;
  int vchSno_ = 0;
  db::RowVersions loadedVersions_;  // of the loan under alteration, as its load read it
  int interval_ = 1;
  core::Money opnBalance_;
  bool skipNextCheck_ = false;
  EntrySeries series_;
  EntrySeries::Loaded loaded_;
  std::unique_ptr<db::Recordset> listRows_;
  vorn::Txt* txt_[loanentry::BoxCount] = {};
  QLabel* lb_[loanentry::BoxCount] = {};
  QLabel* lbHeading_ = nullptr;
  QLabel* lbMsg_ = nullptr;
  QLabel* imgParty_ = nullptr;
  vorn::CmdButton* cmdSave_ = nullptr;
  vorn::Sel* sel_ = nullptr;
};
