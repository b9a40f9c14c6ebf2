#pragma once
// The trial balance of the whole book, and the group summary of any group (the cash and bank
// books among them): opening, transactions and closing of each group or ledger, grouped, in
// detail or ledger-wise, balances only or with the transactions. Shift+Enter expands a group in
// place, Ctrl+Enter opens its master, Enter a new window for a group, the monthly summary for a
// ledger; "&Monthly" gives the summarised group's months.
#include "account_report_frame.h"
#include "report_openers.h"
#include "trial_balance_rows.h"

class QFrame;
class QLabel;
class QRadioButton;

class frmTrialBalance : public accountreports::AccountReportFrame {
  Q_OBJECT

 public:
  explicit frmTrialBalance(QWidget* parent = nullptr);

  // The group reported on: 0 reads as the whole book.
  int GrpSno() const { return grpSno_ == 0 ? accountreports::WholeBook : grpSno_; }
  void setGrpSno(int value) { grpSno_ = value; }
  int GrpLevel() const { return grpLevel_; }
  void setGrpLevel(int value) { grpLevel_ = value; }
  // The company's year start and last entry date while 0.
  core::DayNumber FromDt() const;
  void setFromDt(core::DayNumber value) { fromDt_ = value; }
  core::DayNumber ToDt() const;
  void setToDt(core::DayNumber value) { toDt_ = value; }
  QString LedName() const { return ledName_; }
  // Leading blanks are dropped, so an indented row name can be handed over.
  void setLedName(const QString& value);
  // Held for the callers that hand it; no load reads it.
  bool ShowClsStock() const { return showClsStock_; }
  void setShowClsStock(bool value) { showClsStock_ = value; }
  int BranchSno() const { return branchSno_; }
  void setBranchSno(int value) { branchSno_ = value; }
  QString BranchName() const { return branchName_; }
  void setBranchName(const QString& value) { branchName_ = value; }

  // A caller's title: a window not loaded yet makes its first load now, then shows the caption,
  // which stays until the next load.
  void setTitleCaption(const QString& caption);

  QLabel& lb(int index) const;
  QFrame& frOption() const { return *frOption_; }
  QRadioButton& Opt(int index) const { return *opt_[index]; }
  accountreports::TrialView view() const { return view_; }
  bool IsLoaded() const { return isLoaded_; }

  // The period boxes from FromDt and ToDt, within the company's year.
  void SetPeriod();
  // One load of the grid; false when the fetch or a record failed (logged and shown).
  bool LoadData();
  void SetGridHeading();
  // The styles of the nine amount cells of one row.
  void FormatRow(int row, bool bold, bool flag);
  // The children of a group row inserted under it.
  void AddDetail(int row);

 protected:
  void buttonClicked(int index) override;
  void gridKeyDown(int& keyCode, int shift) override;
  void activate() override;
  void branchChanged() override;
  void takeNewPeriod() override;
  bool screenKeyDown(int& keyCode, int shift) override;
  void periodRefused() override;
  void periodChanged(core::DayNumber fromDt, core::DayNumber toDt) override;

 private:
  void formLoad();
  void buildOptionPanel();
  // A load started by the user: the grid shown and focused after it, the cursor on row 3.
  void reloadToFirstRow();
  void drillDown(int row);
  void showMonthly();
  accountreports::LedgerSelection boxSelection() const;

  int grpSno_ = 0;
  int grpLevel_ = 0;
  core::DayNumber fromDt_ = 0;
  core::DayNumber toDt_ = 0;
  QString ledName_;
  bool showClsStock_ = false;
  accountreports::TrialView view_ = accountreports::TrialView::Grouped;
  int rowToSelect_ = 3;
  bool isLoaded_ = false;
  bool formLoaded_ = false;
  QLabel* lbCount_ = nullptr;
  QFrame* frOption_ = nullptr;
  QRadioButton* opt_[2] = {nullptr, nullptr};
};
