#pragma once
// Ledger entry: creates ledgers one after another from the menu, alters one (the ledger list,
// the record-choice prompt, OpenLedgerAlter), or creates one for another screen's ledger box
// and hands it back through gNewMasterName and gNewMasterSno.
#include <memory>
#include <QWidget>
#include "Money.h"

class QLabel;
class QPushButton;
class clsBills;
class clsLedger;
class clsPickList;
namespace vorn {
class Txt;
class Sel;
class CmdButton;
}

class frmAccLedger_Cre : public QWidget {
  Q_OBJECT

public:
  // The height it opens at: its design height grown with the screen, within the workspace.
  static int designHeightTwips();
  static constexpr int NameBox = 0;
  static constexpr int PrintNameBox = 1;
  static constexpr int AliasBox = 2;
  static constexpr int UnderBox = 3;
  static constexpr int BillByBillBox = 4;
  static constexpr int OriginalBox = 5;
  static constexpr int OriginalWordBox = 6;
  static constexpr int SuspenseBox = 7;
  static constexpr int SuspenseWordBox = 8;
  static constexpr int FirstAddressBox = 9;
  static constexpr int AreaBox = 14;
  static constexpr int BoxCount = 22;
  // Design places of the buttons (twips, scaled by ScreenRatioY).
  static constexpr int ButtonTopWithAddress = 7350;
  static constexpr int ButtonTopWithoutAddress = 3390;

  explicit frmAccLedger_Cre(QWidget* parent = nullptr);
  ~frmAccLedger_Cre() override;

  int AlterSno() const { return alterSno_; }
  // A positive serial loads that ledger afresh, dropping whatever was typed; 0 or below starts
  // a new ledger under the default group.
  void setAlterSno(int value);
  bool DirectCreation() const { return directCreation_; }
  void setDirectCreation(bool value) { directCreation_ = value; }
  int LedGrpSno() const { return ledGrpSno_; }
  // The group a new ledger starts under (0: the last one used).
  void setLedGrpSno(int value);

  vorn::Txt* box(int index) const { return txt_[index]; }
  vorn::Sel* list() const { return sel_; }
  vorn::CmdButton* saveButton() const { return cmdSave_; }
  QPushButton* branchButton() const { return cmdBranch_; }
  QLabel* heading() const { return lbHeading_; }
  QWidget* billByBillFrame() const { return frBill_; }
  QWidget* originalFrame() const { return frOriginal_; }
  QWidget* suspenseFrame() const { return frSuspense_; }
  QWidget* addressFrame() const { return frAddress_; }

  bool CheckField(int index);
  // True when the ledger was stored.
  bool SaveData();

private:
  struct Book {
    int amountBox;
    int wordBox;
    std::shared_ptr<clsBills> bills;
    core::Money billsAmount;  // the opening the bills were made for
  };

  void buildUi();
  void clearEntry();
  void applyOpening();
  void SetDefaultGroup();
  void ArrangeFrames();
  void showBillFrame();
  void LoadLedger();
  void ShowGroupList();
  void ShowAreaList();
  bool takeListRow(int index);
  bool BreakOpeningBills(Book& book);
  void allocateBranches();
  void onBoxKeyDown(int index, int& keyCode, int shift);
  void onBoxDone(int index, bool& valid);
  void onBoxGotFocus(int index);
  Book& bookOf(int box) { return box <= OriginalWordBox ? books_[0] : books_[1]; }

  int alterSno_ = 0;
  bool directCreation_ = false;
  int ledGrpSno_ = 0;
  int nature_ = 0;
  bool getAddress_ = false;
  bool ledFlag_ = false;
  bool skipBills_ = false;
  std::shared_ptr<clsLedger> loaded_;  // the ledger under alteration as loaded
  Book books_[2] = {{OriginalBox, OriginalWordBox, nullptr, {}}, {SuspenseBox, SuspenseWordBox, nullptr, {}}};
  std::shared_ptr<clsPickList> branches_;  // null: the allocation is left as it is
  vorn::Txt* txt_[BoxCount] = {};
  QWidget* frBill_ = nullptr;
  QWidget* frOriginal_ = nullptr;
  QWidget* frSuspense_ = nullptr;
  QWidget* frAddress_ = nullptr;
  QLabel* lbHeading_ = nullptr;
  vorn::Sel* sel_ = nullptr;
  QPushButton* cmdBranch_ = nullptr;
  vorn::CmdButton* cmdSave_ = nullptr;
};
