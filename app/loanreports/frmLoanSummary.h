#pragma once
// The loan summary: one loan's particulars and party, its dues paid and pending as on a day
// (coloured by the loan's state), and its ledger with a running balance. Enter on the ledger
// opens the loan or the receipt for alteration, F8 a new party history of the loan's party.
#include <array>
#include <functional>
#include "DayNumber.h"
#include "enquiry_screen.h"

class frmLoanSummary : public EnquiryScreen {
  Q_OBJECT

public:
  enum Button { RefreshButton, PrintButton, DetailButton };

  explicit frmLoanSummary(QWidget* parent = nullptr);

  int LoanSno() const { return loanSno_; }
  void setLoanSno(int value) { loanSno_ = value; }
  core::DayNumber AsOn() const { return asOn_; }
  void setAsOn(core::DayNumber value) { asOn_ = value; }
  int PartySno() const { return partySno_; }
  void setPartySno(int value) { partySno_ = value; }

  vorn::Txt* asOnBox() const { return asOnBox_; }
  QLabel* caption(int pair) const { return lb_[pair]; }
  QLabel* value(int pair) const { return lbl_[pair]; }

  void LoadData();

  // Tests watch the receipt lines' Enter here; by default it opens receipt entry.
  static void setReceiptEntryOpener(std::function<void(int)> opener);

protected:
  void formLoad() override;
  void takeNewPeriod() override;
  void buttonClicked(int index) override;
  bool keepsKey(int keyCode, int shift) const override;
  void closeEvent(QCloseEvent* event) override;

private:
  void SetDefaults();
  void onGridEnter();
  void onGridKeyDown(int keyCode);
  void printSummary();

  int loanSno_ = 0;
  core::DayNumber asOn_ = 0;
  int partySno_ = 0;
  vorn::Txt* asOnBox_ = nullptr;
  std::array<QLabel*, 18> lb_{};
  std::array<QLabel*, 18> lbl_{};
};
