/*
 * Lets the user pick a branch and hands its number and name to the caller, without changing the
 * current branch. GetBranch shows the popup when there is more than one branch; confirm copies the
 * choice into members, which GetBranch reads after exec and before the delete. On Esc, failure or
 * a single branch the caller's variables keep their values and the answer is false.
 */
#include "frmBranch_Sel1.h"
#include <QApplication>
#include <QPointer>
#include <exception>
#include "Sel.h"
#include "Txt.h"
#include "branch_box_list.h"
#include "busy_pointer.h"
#include "clsBranch.h"
#include "globals.h"
#include "helpers.h"
#include "key_codes.h"
#include "key_router.h"

namespace {
QPointer<frmBranch_Sel1> openPopup;

void logFailure(const std::exception& error) {
  LogError(QString::fromUtf8(error.what()), QStringLiteral("frmBranch_Sel1"), QStringLiteral("GetBranch"), true);
}
}  // namespace

frmBranch_Sel1* frmBranch_Sel1::current() { return openPopup.data(); }

frmBranch_Sel1::frmBranch_Sel1(const QString& branchName)
    : txtBranch_(new vorn::Txt(this)), sel_(new vorn::Sel(this)) {
  setObjectName(QStringLiteral("frmBranch_Sel1"));
  // The callback reads rows_ at the time of the call, so the rows can be fetched further down.
  setUpBranchPopup(this, txtBranch_, sel_, [this] { return rows_.get(); });
  txtBranch_->setText(branchName);
  rows_ = clsBranch().ListForPick(gCnnStr, true, 0);
  connect(txtBranch_, &vorn::Txt::Validate, this, [this](int, bool&) { confirm(); });
  vorn::setKeyPreview(this, {[this](int& code, int) {
                               if (code != vorn::KeyCode::Esc) return;
                               code = 0;
                               cancel();
                             },
                             {}});
}

// Refuses nothing: when no number can be read from the row, 0 is handed on together with the text
// in the box.
void frmBranch_Sel1::confirm() {
  chosenSno_ = sel_->ColValue(1).toInt();
  chosenName_ = txtBranch_->text();
  success_ = true;
  accept();
}

void frmBranch_Sel1::cancel() {
  success_ = false;
  reject();
}

bool frmBranch_Sel1::GetBranch(int& BranchSno, QString& BranchName) {
  setMousePointer(99);
  bool result = false;
  // Stays 0 when the count fails, which skips the popup and answers false.
  int count = 0;
  try {
    if (auto all = clsBranch().List(gCnnStr, 0)) count = all->RecordCount();
  } catch (const std::exception& error) {
    logFailure(error);
  }
  if (count > 1) {
    try {
      openPopup = new frmBranch_Sel1(BranchName);
      openPopup->exec();
      // Tested again because the popup may have been destroyed while exec was running.
      if (openPopup && openPopup->Success()) {
        QApplication::processEvents();
        BranchSno = openPopup->chosenSno_;
        BranchName = openPopup->chosenName_;
        result = true;
      }
    } catch (const std::exception& error) {
      logFailure(error);
    }
    delete openPopup;
  }
  setMousePointer(0);
  return result;
}
