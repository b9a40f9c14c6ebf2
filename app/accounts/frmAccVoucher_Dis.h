#pragma once
// The voucher register: the vouchers of a period line by line, each followed by its narration,
// with the totals and the count; options filter by number, type, branch, cancelled state and
// origin. Enter opens a voucher (or the loan or receipt that posted it); Delete and Cancel go
// through the engine; Print prints the list. When the window becomes active again after a
// change was stored (an alteration opened from it, another desk), it loads again.
#include <memory>
#include <QWidget>
#include "DayNumber.h"
#include "Recordset.h"
#include "listed_row_versions.h"
#include "stored_rows_mark.h"

class QLabel;
class QFrame;
namespace vorn {
class Txt;
class Sel;
class Msf;
class CmdButton;
}

class frmAccVoucher_Dis : public QWidget {
  Q_OBJECT

public:
  enum Button { RefreshButton = 0, PrintButton = 1, DeleteButton = 2, CancelButton = 3, OptionsButton = 4, LoadButton = 5 };
  enum BoxIndex { FromBox = 0, ToBox = 1, NumberBox = 2, TypeBox = 3, CancelTypeBox = 4, OriginBox = 5, BranchBox = 6 };

  explicit frmAccVoucher_Dis(QWidget* parent = nullptr);

  core::DayNumber FromDt() const { return fromDt_; }
  void setFromDt(core::DayNumber value) { fromDt_ = value; }
  core::DayNumber ToDt() const { return toDt_; }
  void setToDt(core::DayNumber value) { toDt_ = value; }
  int BranchSno() const { return branchSno_; }
  void setBranchSno(int value) { branchSno_ = value; }
  int VchTypeSno() const { return vchTypeSno_; }
  void setVchTypeSno(int value) { vchTypeSno_ = value; }
  bool IsLoaded() const { return isLoaded_; }
  int LastRow() const { return lastRow_; }

  void LoadData();
  void SetPeriod();
  void ShowVchTypeList();
  void ShowBranchList();
  void AddNarration(const QString& text);

  vorn::Msf* grid() const { return msf_; }
  vorn::Txt* box(int index) const { return txt_[index]; }
  vorn::CmdButton* button(int index) const { return cmd_[index]; }
  QLabel* countLabel() const { return lbCount_; }
  QFrame* options() const { return frOption_; }
  vorn::Sel* list() const { return sel_; }

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void buildUi();
  void Form_Load();
  void activate();
  void onScreenKey(int& keyCode, int shift);
  void onBoxKeyDown(int index, int& keyCode, int shift);
  void onBoxDone(int index, bool& valid);
  void onToDone(bool& valid);
  void openRow();
  void previewRow();
  void deleteRow();
  void cancelRow();
  void printList();
  void runButton(int index);
  void focusGrid();
  int keyRow(int row) const;
  void showList(int index, std::unique_ptr<db::Recordset> rows, const QString& title, int left, int top, int height,
                int width);

  core::DayNumber fromDt_ = 0;
  core::DayNumber toDt_ = 0;
  int branchSno_ = 0;
  int vchTypeSno_ = 0;
  bool isLoaded_ = false;
  StoredRowsMark rowsMark_;  // a change stored since the load (here or at another desk) reloads it
  ListedRowVersions listedVersions_;  // what a delete or cancel from a row compares
  int lastRow_ = 0;
  bool formLoaded_ = false;
  QString acceptedName_[7];
  std::unique_ptr<db::Recordset> listRows_;

  QLabel* lbTitle_ = nullptr;
  QLabel* lbCount_ = nullptr;
  QLabel* lbBranch_ = nullptr;
  QFrame* frOption_ = nullptr;
  vorn::Msf* msf_ = nullptr;
  vorn::Txt* txt_[7] = {};
  vorn::CmdButton* cmd_[6] = {};
  vorn::Sel* sel_ = nullptr;
};
