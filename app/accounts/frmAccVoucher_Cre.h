#pragma once
// Voucher entry: a new accounts voucher, one after another, or the alteration of a stored one.
// The header (type, series, number, date) and paging live in frmAccVoucher_Cre.cpp, the lines
// grid in voucher_entry_grid.cpp, save, load and print in voucher_entry_save.cpp; the plain
// rules they use are in voucher_kinds, voucher_numbering, voucher_lines and voucher_save.
#include <memory>
#include <QWidget>
#include "DayNumber.h"
#include "Money.h"
#include "Recordset.h"
#include "row_version.h"
#include "voucher_lines.h"
#include "voucher_numbering.h"
#include "voucher_save.h"

class QLabel;
class QPlainTextEdit;
class clsVchSeries;
class clsVoucher;
namespace vorn {
class Txt;
class Sel;
class EditGrid;
class CmdButton;
}

class frmAccVoucher_Cre : public QWidget {
  Q_OBJECT

public:
  enum Box { TypeBox = 0, SeriesBox = 1, NumberBox = 2, DateBox = 3, BoxCount = 4 };

  explicit frmAccVoucher_Cre(QWidget* parent = nullptr);
  ~frmAccVoucher_Cre() override;

  int VchType() const { return vchType_; }
  void setVchType(int value) { vchType_ = value; }
  int AlterSno() const { return alterSno_; }
  void setAlterSno(int value) { alterSno_ = value; }

  // Fills the screen from voucher AlterSno; a failure is logged and shown, and Save stays off.
  void LoadData();
  bool CheckField(int index);
  void ApplySeries();
  // The voucher in the series' layout, shown in the print preview (printed from there).
  void PrintVch(clsVoucher& voucher);

  const QString& DrWord() const { return words_.dr; }
  const QString& CrWord() const { return words_.cr; }
  core::Money DrTotal() const { return totals_.dr; }
  core::Money CrTotal() const { return totals_.cr; }
  const vouchers::BillBreakups& BillBreakups() const { return billBreakups_; }
  const QString& LoadedVchNo() const { return loaded_.vchNo; }
  int LoadedSeriesSno() const { return loaded_.seriesSno; }
  core::DayNumber LoadedVchDate() const { return loadedVchDate_; }
  int VchAccType() const { return vchAccType_; }
  const clsVchSeries& VchSeries() const { return *vchSeries_; }
  int NextLedSno() const { return nextLedSno_; }

  vorn::Txt* box(int index) const { return txt_[index]; }
  QLabel* label(int index) const { return lb_[index]; }
  vorn::EditGrid* grid() const { return ed_; }
  QPlainTextEdit* narration() const { return txtRem_; }
  vorn::CmdButton* saveButton() const { return cmdSave_; }
  vorn::Sel* list() const { return sel_; }

  // The print of a voucher fails with this text (tests of the failure after a save).
  static void setPrintFailureForTest(const QString& text);

protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // Header, keys and paging.
  void buildUi();
  void Form_Load();
  void SetDefaultDate();
  void SetVoucherType(int type, int seriesSno);
  void SwitchVchType(int code);
  void ShowVoucher(int masSno);
  void RedateBills();
  void pageVouchers(bool up);
  void onScreenKey(int& keyCode, int shift);
  void onBoxKeyDown(int index, int& keyCode, int shift);
  void onBoxValidate(int index, bool& cancel);
  void onSeriesDone();
  void showHeaderList(int index);
  // Alt+P (the print question) or Ctrl+P ("Show Preview..?"): the saved voucher in the preview,
  // then the window closes; a new voucher or a series that prints none says why not.
  void printSaved(bool preview);
  int typeInBox() const;
  core::DayNumber dateInBox() const;

  // The lines grid.
  void SetupGrid();
  void LockRowsFrom(int firstRow);
  void SetFirstRowSide(int row);
  void ApplyRowSide(int row);
  void ComputeTotals(int lastRow);
  void ClearRowsAfter(int row);
  std::unique_ptr<db::Recordset> LedgerListFor(int row);
  void ShowLedgerBalance(int ledSno, int oldLedSno);
  core::Money LedgerBalanceBefore(int ledSno, int oldLedSno);
  void FetchNextLedger(int ledSno, int vchType);
  void FillNextLedger(int row);
  bool OpenBillBreakup();
  void onCheckValid(bool& valid);
  void onEnterCell();
  void onGridKeyDown(int& keyCode, int shift);
  void onGridFocus();
  void showLedgerList(int row);
  void checkAmountCell(bool& valid);
  void completeLine(int row);
  void growRows(int rows);
  void onNarrationFocus(bool in);
  bool onNarrationKey(int keyCode, int shift);
  void logHandlerError(const std::exception& error, const QString& label);

  // Save, load and print.
  void SaveData();
  bool CheckCashBank();
  // `shownNumber`: the Vch No box when the voucher was saved (the stored one may differ).
  void afterStored(clsVoucher& voucher, const QString& shownNumber);
  void clearForNext();

  int vchType_ = 0;
  int alterSno_ = 0;
  std::unique_ptr<clsVchSeries> vchSeries_;
  vouchers::BillBreakups billBreakups_;
  db::RowVersions loadedVersions_;  // of the voucher under alteration, as its load read it
  bool activated_ = false;
  bool skipCheck_ = false;
  bool saveAllowed_ = true;
  bool saving_ = false;
  vouchers::SideWords words_;
  vouchers::Totals totals_;
  vouchers::LoadedNumber loaded_;
  core::DayNumber loadedVchDate_ = 0;
  int vchAccType_ = 1;
  std::unique_ptr<db::Recordset> pageVouchers_;
  int nextLedSno_ = 0;
  int nextLedGrpSno_ = 0;
  bool nextLedBillWise_ = false;
  QString nextLedName_;
  bool nextLedIsDr_ = false;
  bool showLedgerList_ = false;
  bool gridErrorLogged_ = false;
  std::unique_ptr<db::Recordset> listRows_;

  vorn::Txt* txt_[BoxCount] = {};
  QLabel* lb_[14] = {};
  vorn::EditGrid* ed_ = nullptr;
  QPlainTextEdit* txtRem_ = nullptr;
  vorn::CmdButton* cmdSave_ = nullptr;
  vorn::Sel* sel_ = nullptr;
};
