#pragma once
// Bank date entry: the entries of one bank ledger for a period (uncleared ones or all), with the
// date on which the bank cleared each; the save hands every listed entry with its bank date to
// the engine and closes. Every opening is a new window; the six properties answer to their
// names, as the reconciliation statement sets them.
#include <QWidget>
#include "DayNumber.h"

class QLabel;
namespace vorn {
class Txt;
class Msf;
class CmdButton;
}

class frmAccBankRecEntry : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int FromDt READ FromDt WRITE setFromDt)
  Q_PROPERTY(int ToDt READ ToDt WRITE setToDt)
  Q_PROPERTY(int BankSno READ BankSno WRITE setBankSno)
  Q_PROPERTY(QString BankName READ BankName WRITE setBankName)
  Q_PROPERTY(int ClearType READ ClearType WRITE setClearType)
  Q_PROPERTY(int ViewType READ ViewType WRITE setViewType)

public:
  // Grid columns: 0 voucher, 1 reference, 2 line serial, 3 voucher day, 4 bank day, 5 voucher
  // date, 6 particulars, 7 voucher type, 8 withdrawals, 9 deposits, 10 bank date.
  static constexpr int DetSnoCol = 2;
  static constexpr int VchDayCol = 3;
  static constexpr int BankDayCol = 4;
  static constexpr int VchDateCol = 5;
  static constexpr int WithdrawalsCol = 8;
  static constexpr int DepositsCol = 9;
  static constexpr int BankDateCol = 10;

  explicit frmAccBankRecEntry(QWidget* parent = nullptr);

  core::DayNumber FromDt() const { return fromDt_; }
  void setFromDt(core::DayNumber value) { fromDt_ = value; }
  core::DayNumber ToDt() const { return toDt_; }
  void setToDt(core::DayNumber value) { toDt_ = value; }
  int BankSno() const { return bankSno_; }
  void setBankSno(int value) { bankSno_ = value; }
  QString BankName() const { return bankName_.trimmed(); }
  void setBankName(const QString& value) { bankName_ = value; }
  int ClearType() const { return clearType_; }
  void setClearType(int value) { clearType_ = value; }
  int ViewType() const { return viewType_; }
  void setViewType(int value) { viewType_ = value; }

  vorn::Msf* grid() const { return msf_; }
  vorn::Txt* fromBox() const { return txtFrom_; }
  vorn::Txt* toBox() const { return txtTo_; }
  vorn::Txt* bankDateBox() const { return txtBankDate_; }
  vorn::Txt* viewBox() const { return txtView_; }
  QWidget* optionsPanel() const { return frOptions_; }
  QLabel* countLabel() const { return lbCount_; }
  QLabel* title() const { return lbTitle_; }
  vorn::CmdButton* button(int index) const { return cmd_[index]; }
  enum Button { RefreshButton, PrintButton, SaveButton, OptionsButton, LoadButton };

  void LoadEntries();
  // The bank dates text of the whole grid.
  QString BankDatesText() const;
  // True when the engine stored the dates.
  bool SaveBankDates();
  void printList();

private:
  void buildUi();
  void SetPeriodBoxes();
  void SetGridColumns();
  void ShowBankDateBox();
  // The box's date into the current row after the date test; false (with the message) when the
  // date is before the voucher date.
  bool takeBankDate();
  void onBankDateKey(int& keyCode);
  void onToValidate(bool& cancel);
  void onKeyDown(int& keyCode, int shift);

  core::DayNumber fromDt_ = 0;
  core::DayNumber toDt_ = 0;
  int bankSno_ = 0;
  QString bankName_;
  int clearType_ = 0;
  int viewType_ = 0;
  bool opened_ = false;
  QLabel* lbTitle_ = nullptr;
  QLabel* lbCount_ = nullptr;
  vorn::Txt* txtFrom_ = nullptr;
  vorn::Txt* txtTo_ = nullptr;
  vorn::Txt* txtBankDate_ = nullptr;
  vorn::Txt* txtView_ = nullptr;
  vorn::Msf* msf_ = nullptr;
  QWidget* frOptions_ = nullptr;
  vorn::CmdButton* cmd_[5] = {};
};
