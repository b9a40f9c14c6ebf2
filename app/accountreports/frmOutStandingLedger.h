#pragma once
// The bill-wise outstanding as on the To date: the pending bills of one ledger (type 0), of all
// receivables (1) or of all payables (2), with due dates and overdue days; "&Detail" adds each
// bill's entry lines, and Enter on an entry line opens the loan or receipt, the voucher or (for
// an opening) the ledger master behind it.
#include "account_report_frame.h"

class QLabel;

class frmOutStandingLedger : public accountreports::AccountReportFrame {
  Q_OBJECT

public:
  explicit frmOutStandingLedger(QWidget* parent = nullptr);

  int OutStandingType() const { return outStandingType_; }
  void setOutStandingType(int value) { outStandingType_ = value; }
  int AdjNature() const { return adjNature_; }
  void setAdjNature(int value) { adjNature_ = value; }
  bool DetailView() const { return detailView_; }
  int LedGrpSno() const { return ledGrpSno_; }
  int LedSno() const { return ledSno_; }
  void setLedSno(int value) { ledSno_ = value; }
  QString LedName() const { return ledName_; }
  // Leading blanks are dropped.
  void setLedName(const QString& value);
  core::DayNumber FromDt() const { return fromDt_; }
  core::DayNumber ToDt() const { return toDt_; }
  // A period handed by the opener (group outstanding), kept instead of the year start to the
  // last entry date when the window loads.
  void setHandedPeriod(core::DayNumber fromDt, core::DayNumber toDt);
  int rowToSelect() const { return rowToSelect_; }
  QLabel& lbTotal() const { return *lbTotal_; }

  void SetPeriod();
  void SetGridHeading();
  void LoadData();
  // A new ledger on the open shared window: title, period and rows anew.
  void retarget();

protected:
  void buttonClicked(int index) override;
  void gridKeyDown(int& keyCode, int shift) override;
  void activate() override;
  void takeNewPeriod() override;
  QString buttonLabel() const override { return QStringLiteral("Cmd_Click "); }

private:
  void onToDone(bool& valid);
  void setTitle();

  int outStandingType_ = 0;
  int adjNature_ = 0;
  bool detailView_ = false;
  int ledGrpSno_ = 0;
  int ledSno_ = 0;
  QString ledName_;
  core::DayNumber fromDt_ = 0;
  core::DayNumber toDt_ = 0;
  core::DayNumber handedFrom_ = 0;
  core::DayNumber handedTo_ = 0;
  int rowToSelect_ = 1;
  bool formLoaded_ = false;
  QLabel* lbTotal_ = nullptr;
};
