#pragma once
// What the profit and loss statement and the balance sheet share on the report frame: the
// period boxes (a change takes effect when the To box is left; a To date before the From date is
// refused silently), the branch key, the statement label lb(2) that is also the print title,
// "&Detail"/"&Normal" switching the detailed view, the two-sided grid with its heading rows and
// total line, and the load that lays a statement built without widgets into it.
#include "account_report_frame.h"
#include "report_openers.h"
#include "two_sided_layout.h"

class QLabel;

namespace accountreports {

class StatementScreen : public AccountReportFrame {
  Q_OBJECT

 public:
  // The company's year start and last entry date while 0.
  core::DayNumber FromDt() const;
  void setFromDt(core::DayNumber value) { fromDt_ = value; }
  core::DayNumber ToDt() const;
  void setToDt(core::DayNumber value) { toDt_ = value; }
  int BranchSno() const { return branchSno_; }
  void setBranchSno(int value) { branchSno_ = value; }
  QString BranchName() const { return branchName_; }
  void setBranchName(const QString& value) { branchName_ = value; }
  bool NormalView() const { return normalView_; }
  bool IsLoaded() const { return isLoaded_; }
  // The statement's name over the grid.
  QLabel& lb2() const { return *lbName(); }

  void SetPeriod();
  void SetGridHeading();
  // Lays the statement anew; a failure is logged and shown once, and the rows laid before it
  // stay without result rows or totals. Answers whether the load completed.
  bool LoadData();
  // The open window takes the branch and period a caller set: period boxes, then a load.
  void retarget();

 protected:
  struct Sides {
    int sideCols;
    QString left, right;           // the captions over each side
    QString leftPart, leftAmount;  // the column keys
    QString rightPart, rightAmount;
  };
  StatementScreen(const QString& objectName, const QString& statement, const Sides& sides,
                  QWidget* parent);

  // The statement of the selection; a failing fetch throws basekit::Error.
  virtual TwoSidedLayout build(const AmountLook& look) = 0;

  // The cells of the current grid row on the side of the current column.
  struct CurrentEntry {
    int row = 0;
    Side side = Side::Left;
    QString serial, groupFlag, particulars, nature;
  };
  // False on a heading row or past the grid.
  bool currentEntry(CurrentEntry& entry) const;
  static bool isTrue(const QString& cell);
  // A new trial balance of the group, with this window's branch and period.
  void openGroup(int grpSno, const QString& particulars, bool showClsStock) const;
  // The shared monthly summary of the ledger; the grid's current row is put back.
  void openLedger(int ledSno, const QString& particulars, int row);

  void buttonClicked(int index) override;
  void activate() override;
  void branchChanged() override;
  void takeNewPeriod() override;
  void periodChanged(core::DayNumber from, core::DayNumber to) override;

 private:
  void showLaid(const TwoSidedLayout& laid);

  Sides sides_;
  core::DayNumber fromDt_ = 0;
  core::DayNumber toDt_ = 0;
  bool normalView_ = true;
  bool isLoaded_ = false;
  bool formLoaded_ = false;
};

}  // namespace accountreports
