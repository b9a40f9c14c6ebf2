#pragma once
// User entry: creates users one after another or alters one. The password is kept plain on
// the screen and stored through clsAppUser; fingers are enrolled through Thumbcap and stored
// with the user.
#include <memory>
#include <optional>
#include <QWidget>
#include "clsPickList.h"
#include "user_templates.h"

class QRadioButton;
class clsAppUser;
namespace vorn {
class Txt;
class Sel;
class CmdButton;
}

class frmUser_Cre : public QWidget {
  Q_OBJECT

public:
  explicit frmUser_Cre(QWidget* parent = nullptr);
  ~frmUser_Cre() override;

  int AlterSno() const { return alterSno_; }
  // 0 creates; any other number loads that user (set again, it loads afresh).
  void setAlterSno(int value);

  vorn::Txt* box(int index) const { return txt_[index]; }
  QRadioButton* statusOption(int index) const { return optStatus_[index]; }
  vorn::CmdButton* branchButton() const { return cmdBranch_; }
  vorn::CmdButton* fingerPrintButton() const { return cmdFinger_; }
  vorn::CmdButton* saveButton() const { return cmdSave_; }
  vorn::Sel* list() const { return sel_; }
  int Status() const { return status_; }
  const std::optional<clsPickList>& Branches() const { return branches_; }
  const basekit::UserTemplates& Templates() const { return templates_; }
  int FingerMask() const { return fingerMask_; }

  // The leave check of a box; a failure has shown its message.
  bool CheckField(int index);
  // True when the user was stored.
  bool SaveData();
  // Opens the security type list under box 3.
  void ShowSecurityList();
  // Runs the branch allocation popup on the screen's allocation.
  void AllocateBranches();
  // Runs the fingerprint enrolment on the screen's templates and finger mask.
  void EnrollFingers();

private:
  void buildUi();
  void LoadUser();
  void ClearForNext();
  void setStatus(int status);
  void onKeyDown(int& keyCode, int shift);
  void onBoxKeyDown(int index, int& keyCode, int shift);
  void onBoxGotFocus(int index);
  void onBoxDone(int index);

  int alterSno_ = 0;
  vorn::Txt* txt_[11] = {};
  QRadioButton* optStatus_[2] = {};
  vorn::CmdButton* cmdBranch_ = nullptr;
  vorn::CmdButton* cmdFinger_ = nullptr;
  vorn::CmdButton* cmdSave_ = nullptr;
  vorn::Sel* sel_ = nullptr;
  std::unique_ptr<clsAppUser> user_;
  int status_ = 1;
  std::optional<clsPickList> branches_;
  basekit::UserTemplates templates_;
  int fingerMask_ = 0;
  bool skipNextCheck_ = false;
};
