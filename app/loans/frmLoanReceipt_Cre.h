#pragma once
// Receipt entry: what one agent collected on one day, one row per loan, typed, auto-loaded or
// read from the agent's mobile collection file; saved with its voucher, one receipt after
// another, or an alteration of a stored receipt that closes once saved. The rows' figures and
// checks are in ReceiptRows; the mobile file is read by MobileCollectionFile. The screen builds
// its widgets and hands their events to its parts (receipt_entry_*.h), which share EntryState.
#include <QWidget>
#include "receipt_entry_grid.h"
#include "receipt_entry_header.h"
#include "receipt_entry_lists.h"
#include "receipt_entry_mobile.h"
#include "receipt_entry_state.h"
#include "receipt_entry_store.h"

class QFrame;
class QLabel;

class frmLoanReceipt_Cre : public QWidget {
  Q_OBJECT

public:
  // The header boxes.
  using Box = receipt::Box;
  using enum receipt::Box;
  // The dues panel's value fields.
  using Dues = receipt::Dues;
  using enum receipt::Dues;

  explicit frmLoanReceipt_Cre(QWidget* parent = nullptr);
  ~frmLoanReceipt_Cre() override;

  // A new window for a new receipt (0) or the alteration of a receipt; null when the receipt
  // to alter is gone and the screen has closed.
  static frmLoanReceipt_Cre* open(int alterSno);

  int AlterSno() const { return state_.alterSno; }
  void setAlterSno(int value) { state_.alterSno = value; }
  int AgentSno() const { return state_.agentSno; }
  void setAgentSno(int value) { state_.agentSno = value; }
  int LoanType() const { return state_.loanType; }
  void setLoanType(int value) { state_.loanType = value; }
  int GathDay() const { return state_.gathDay; }
  void setGathDay(int value) { state_.gathDay = value; }
  int AreaSno() const { return state_.areaSno; }
  void setAreaSno(int value) { state_.areaSno = value; }
  int VchTypeSno() const { return state_.vchTypeSno; }
  int SeriesSno() const { return state_.seriesSno; }

  // Runs once the opener has set the properties; false when the screen closed itself.
  bool Form_Load();

  vorn::Txt* box(int index) const { return state_.txt[index]; }
  vorn::EditGrid* grid() const { return state_.ed; }
  vorn::Sel* list() const { return state_.sel; }
  vorn::CmdButton* saveButton() const { return state_.cmdSave; }
  vorn::CmdButton* browseButton() const { return state_.cmdBrowse; }
  QLabel* pathLabel() const { return state_.lbPath; }
  QLabel* heading() const { return state_.lbTitle; }
  QLabel* duesValue(int index) const { return state_.lbDues[index]; }
  QFrame* duesPanel() const { return state_.frPartyDetails; }
  QFrame* automaticFrame() const { return state_.frAutomatic; }
  QFrame* sortFrame() const { return state_.frSort; }
  QFrame* mobileFrame() const { return state_.frMobileData; }
  receipt::ReceiptRows& rows() { return *state_.rows; }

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
  void onScreenKey(int& keyCode, int shift);

  // The parts after the state they share, each after the parts it uses.
  receipt::EntryState state_;
  receipt::EntryLists lists_{state_};
  receipt::EntryGrid grid_{state_, lists_};
  receipt::EntryHeader header_{state_, lists_, grid_};
  receipt::EntryMobile mobile_{state_, grid_};
  receipt::EntryStore store_{state_, header_, grid_};
};
