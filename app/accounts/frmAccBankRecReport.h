#pragma once
// The bank reconciliation statement of one bank ledger as on a date: the balance in the books,
// less the deposits and plus the cheques issued that the bank has not cleared, giving what the
// bank's own statement should show. Enter on a line drills into its entries or the ledger's
// vouchers. Every opening is a new window.
#include <QWidget>
#include "DayNumber.h"

class QLabel;
namespace vorn {
class Txt;
class Msf;
class CmdButton;
}

class frmAccBankRecReport : public QWidget {
  Q_OBJECT

public:
  static constexpr int RowCount = 14;
  static constexpr int AmountCol = 2;
  static constexpr int ActualRow = 9;
  static constexpr quint32 ActualColour = 0xC000C0;

  explicit frmAccBankRecReport(QWidget* parent = nullptr);

  // The day of the statement; unset (0) reads as today.
  core::DayNumber AsOn() const;
  void setAsOn(core::DayNumber value) { asOn_ = value; }
  int BankSno() const { return bankSno_; }
  void setBankSno(int value) { bankSno_ = value; }
  QString BankName() const { return bankName_; }
  void setBankName(const QString& value);

  vorn::Msf* grid() const { return msf_; }
  vorn::Txt* asOnBox() const { return txtAsOn_; }
  QLabel* bankLabel() const { return lbBank_; }
  vorn::CmdButton* refreshButton() const { return cmdRefresh_; }
  vorn::CmdButton* printButton() const { return cmdPrint_; }

  void ComputeStatement();
  void printStatement();

private:
  void buildUi();
  void SetStatementGrid();
  void SetAsOnBox();
  void drillDown();
  void onAsOnDone();

  core::DayNumber asOn_ = 0;
  int bankSno_ = 0;
  QString bankName_;
  int curRow_ = 3;
  bool opened_ = false;
  bool computed_ = false;
  vorn::Txt* txtAsOn_ = nullptr;
  QLabel* lbBank_ = nullptr;
  vorn::Msf* msf_ = nullptr;
  vorn::CmdButton* cmdRefresh_ = nullptr;
  vorn::CmdButton* cmdPrint_ = nullptr;
};
