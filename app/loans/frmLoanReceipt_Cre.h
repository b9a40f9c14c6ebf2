#pragma once
// Receipt entry: what one agent collected on one day, one row per loan, typed, auto-loaded or
// read from the agent's mobile collection file; saved with its voucher, one receipt after
// another, or an alteration of a stored receipt that closes once saved. The rows' figures and
// checks are in ReceiptRows; the mobile file is read by MobileCollectionFile.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>
#include <QWidget>
#include "DayNumber.h"
#include "Money.h"
#include "entry_series.h"
#include "mobile_collection_file.h"
#include "row_version.h"
#include "receipt_cells.h"
#include "receipt_rows.h"

class QFrame;
class QLabel;
namespace db {
class Recordset;
}
namespace vorn {
class CmdButton;
class EditGrid;
class Sel;
class Txt;
}

class frmLoanReceipt_Cre : public QWidget {
  Q_OBJECT

public:
  // The header boxes.
  enum Box { VchNoBox, DateBox, AgentBox, FedInBox, TypeBox, DayBox, AreaBox, ExcessBox, TotalAmtBox, SortByBox, BoxCount };
  // The dues panel's value fields.
  enum Dues { LoanTotalDue, ReceivedDue, BalanceDue, DueStartsDue, TotalDuesDue, PaidDue, PendDue, DueAmtDue, DuesCount };

  explicit frmLoanReceipt_Cre(QWidget* parent = nullptr);
  ~frmLoanReceipt_Cre() override;

  // A new window for a new receipt (0) or the alteration of a receipt; null when the receipt
  // to alter is gone and the screen has closed.
  static frmLoanReceipt_Cre* open(int alterSno);

  int AlterSno() const { return alterSno_; }
  void setAlterSno(int value) { alterSno_ = value; }
  int AgentSno() const { return agentSno_; }
  void setAgentSno(int value) { agentSno_ = value; }
  int LoanType() const { return loanType_; }
  void setLoanType(int value) { loanType_ = value; }
  int GathDay() const { return gathDay_; }
  void setGathDay(int value) { gathDay_ = value; }
  int AreaSno() const { return areaSno_; }
  void setAreaSno(int value) { areaSno_ = value; }
  int VchTypeSno() const { return vchTypeSno_; }
  int SeriesSno() const { return seriesSno_; }

  // Runs once the opener has set the properties; false when the screen closed itself.
  bool Form_Load();

  vorn::Txt* box(int index) const { return txt_[index]; }
  vorn::EditGrid* grid() const { return ed_; }
  vorn::Sel* list() const { return sel_; }
  vorn::CmdButton* saveButton() const { return cmdSave_; }
  vorn::CmdButton* browseButton() const { return cmdBrowse_; }
  QLabel* pathLabel() const { return lbPath_; }
  QLabel* heading() const { return lbTitle_; }
  QLabel* duesValue(int index) const { return lbDues_[index]; }
  QFrame* duesPanel() const { return frPartyDetails_; }
  QFrame* automaticFrame() const { return frAutomatic_; }
  QFrame* sortFrame() const { return frSort_; }
  QFrame* mobileFrame() const { return frMobileData_; }
  receipt::ReceiptRows& rows() { return *rows_; }

  // The file-open prompt, then the import of the chosen path.
  void CmdBrowse_Click();
  QString chooseMobileFile();
  void importMobileFile(const QString& chosenPath);
  bool CheckMobileFile(const QString& path);
  // AutoLoad: the area's loans not yet collected on the receipt date replace the rows.
  bool LoadPartyAll(int areaSno);

private:
  void buildUi();
  void buildHeader();
  void buildGrid();
  void buildFooter();
  void connectEvents();
  void logError(const std::exception& error, const QString& label);
  // Runs an event handler; a failure is logged and shown under the label.
  void guarded(const QString& label, const std::function<void()>& handler);

  bool CheckHeaderField(int index);
  void SetupGrid();
  void SetReceiptDate();
  void LoadVchSeries(int series);
  void ShowVchNo();
  void showHeaderList(int index);
  void ShowAgentPickList();
  void ShowAreaPickList();
  void ShowWeekDays();
  void ShowLoanPickList();
  int FindLoanSno(const QString& typed, int mode);
  int FindPartySno(const QString& key);
  bool LoadPartyLoan(int row, int loanSno);
  bool IsLoanEntered(int row, int loanSno);
  void ClearLoanRow(int row);
  void ShowPartyDetails(int row);
  void CalcTotals();
  void ShowRowCount(const QString& text);
  void ShowColnDayName();
  void ShowFedInFrames();
  void LoadMobileRows(const receipt::MobileFileContent& content);
  void runSaveChecks();
  void SaveData();
  // Saves the receipt and, in its transaction, the import keys of the mobile file's lines whose
  // loan a row still holds (a row taken out leaves its line to a later load). The receipt's
  // key, or 0 with the refusal's text.
  // After a new receipt's save: tells the Vch No stored when it is not the one the box showed.
  void tellStoredVchNo(int masSno);
  int saveWithMobileKeys(clsLoanReceipt& built, QString& refusal);
  void LoadData();
  void ClearHeader();
  void reReadBalances();
  // The loan as this receipt would list it on its date (the branch's live loans, this
  // receipt's own lines left out); none when it is not listed. A failed look-up throws.
  std::function<std::optional<receipt::LoanFigures>(int loanSno)> listedLoan() const;

  void onTxtClick(int index);
  void onTxtKeyDown(int index, int& keyCode, int shift);
  void onTxtGotFocus(int index);
  void onEntryDone(int index, bool& valid);
  void onValidate(int index, bool& cancel);
  void onScreenKey(int& keyCode, int shift);
  void Ed_CheckValid(bool& valid);
  void checkSerial(int row, bool& valid);
  void checkPartyId(int row, bool& valid);
  void checkPartyName(int row, bool& valid);
  void checkAmount(int row, bool& valid);
  void checkDefault(int row);
  void checkAddLess(int row, bool& valid);
  void Ed_EnterCell();
  void Ed_LeaveCell();
  void Ed_RowCheck(bool& cancel);
  void Msf_KeyCode(int& keyCode, int& shift);
  void onGridGotFocus();
  void hideList();
  void loanNotFound();
  void showPrintFont(int row);
  core::DayNumber receiptDate() const;
  bool shown(int col) const;

  int alterSno_ = 0;
  int agentSno_ = 0;
  int loanType_ = 0;
  int gathDay_ = 0;
  int areaSno_ = 0;
  int vchTypeSno_ = 13;
  int seriesSno_ = 0;
  int loadedVchSno_ = 0;
  db::RowVersions loadedVersions_;  // of the receipt under alteration, as its load read it
  bool reloadPending_ = false;
  bool forcePartyLookup_ = false;
  // What the receipt being altered stores per loan, for rows picked from the live-loan list.
  std::map<int, core::Money> storedAmounts_;
  // The mobile file's lines the rows were loaded from, until the save or another load.
  std::vector<receipt::MobileLine> mobileLines_;
  EntrySeries series_;
  EntrySeries::Loaded loaded_;
  std::unique_ptr<db::Recordset> listRows_;
  bool loanListShown_ = false;

  vorn::Txt* txt_[BoxCount] = {};
  QLabel* lb_[BoxCount] = {};
  QLabel* lbTitle_ = nullptr;
  QFrame* frAutomatic_ = nullptr;
  QFrame* frColnDay_ = nullptr;
  QFrame* frSort_ = nullptr;
  QFrame* frMobileData_ = nullptr;
  QFrame* frPartyDetails_ = nullptr;
  QLabel* lbPath_ = nullptr;
  QLabel* lbDues_[DuesCount] = {};
  vorn::CmdButton* cmdBrowse_ = nullptr;
  vorn::CmdButton* cmdSave_ = nullptr;
  vorn::EditGrid* ed_ = nullptr;
  vorn::Sel* sel_ = nullptr;
  std::unique_ptr<receipt::GridCells> cells_;
  std::unique_ptr<receipt::ReceiptRows> rows_;
};
