#pragma once
// The receipt register: the collection receipts of a period in the current branch and
// accounts book, one row per receipt with its agent, excess or shortage and net total, and the
// two sums under the grid. Enter opens a receipt for alteration; Refresh, Print and Delete.
#include "period_register.h"

class frmLoanReceipt_Dis : public PeriodRegisterScreen {
  Q_OBJECT

public:
  enum Column { SnoCol = 0, VchNoCol, DateCol, AgentCol, AreaCol, ExcessCol, TotalCol, UserCol, CancelCol,
                ColumnCount };

  explicit frmLoanReceipt_Dis(QWidget* parent = nullptr);

  // No screen sets it; while it is true the register leaves its grid as it is.
  bool ViewDetail() const { return viewDetail_; }
  void setViewDetail(bool value) { viewDetail_ = value; }
  int CurRow() const { return curRow_; }

  // Fills the grid unless ViewDetail, then counts the list as loaded.
  void RefreshList();
  void loadList() override;
  // Both date boxes and dates take the default entry date.
  void ResetDates();

protected:
  void alterRecord() override;
  void deleteRecord() override;
  void openRecord(int number) override;
  bool deleteNumbered(int number, db::RowVersions versions, QString& refusal) override;
  std::optional<ListedRowSource> listedRows() const override;
  QString printTitle() const override { return QStringLiteral("List of Loan Receipt"); }

private:
  void fillList();

  bool viewDetail_ = false;
  bool deleted_ = false;
};
