/*
 * Settles which branch the user works in and then loads what depends on it. LoadBranch closes the
 * other screens, counts the branches and either shows the popup or takes branch 1 unasked. In the
 * popup, chooseBranch replaces gBranch before it closes, so the settings, the panel text and the
 * menus that follow are loaded for the new branch. ChangeBranch runs the same path for the user
 * already logged in.
 */
#include "frmBranch_Sel.h"
#include <QApplication>
#include <QPointer>
#include <exception>
#include "Mdi.h"
#include "MdiMen.h"
#include "Recordset.h"
#include "Sel.h"
#include "Txt.h"
#include "branch_box_list.h"
#include "branch_setup.h"
#include "busy_pointer.h"
#include "clsUtility.h"
#include "clsAppUser.h"
#include "clsBranch.h"
#include "clsMenu.h"
#include "globals.h"
#include "helpers.h"
#include "key_codes.h"
#include "key_router.h"
#include "read_ahead.h"
#include "screen_host.h"

namespace {
QPointer<frmBranch_Sel> openPopup;

const QString NoBranchAllotted = QStringLiteral(
    "No Branch is allotted to this User.. The administrator allots one in Features > User > Display: "
    "Enter on the user, then Branch Allocation (Ctrl+F3 logs in as another user)..");
const QString OneBranchOnly =
    QStringLiteral("This Company has one Branch only: Features > Branch > Create makes another..");

void replaceBranch(int branchSno) {
  // Its version and row in one flight.
  db::ReadsAhead reads;
  clsBranch::readLoadAhead(reads, gCnnStr, branchSno);
  auto branch = std::make_shared<clsBranch>();
  bool found = false;
  branch->Load(gCnnStr, branchSno, found);
  // gBranch changes hands after Load has returned, so a Load that throws leaves the former branch
  // in place.
  gBranch.reset(branch);
}
}  // namespace

frmBranch_Sel* frmBranch_Sel::current() { return openPopup.data(); }

frmBranch_Sel::frmBranch_Sel(int userSno)
    : userSno_(userSno), txtBranch_(new vorn::Txt(this)), sel_(new vorn::Sel(this)) {
  setObjectName(QStringLiteral("frmBranch_Sel"));
  // The callback looks at rows_ when it is called, which is why it can be handed over before
  // fillList has fetched the rows.
  setUpBranchPopup(this, txtBranch_, sel_, [this] { return rows_.get(); });
  txtBranch_->clear();
  fillList();
  // With no row chosen the number reads as 0, chooseBranch refuses it and the focus stays in the
  // box.
  connect(txtBranch_, &vorn::Txt::Validate, this, [this](int, bool& cancel) {
    cancel = !chooseBranch(sel_->ColValue(1).toInt());
  });
  vorn::setKeyPreview(this, {[this](int& code, int) {
                               if (code != vorn::KeyCode::Esc) return;
                               code = 0;
                               cancel();
                             },
                             {}});
}

void frmBranch_Sel::fillList() {
  // Users numbered below 3 get a list that does not depend on the user; from 3 on the rows are
  // those BranchList gives for that user.
  if (userSno_ < 3) {
    rows_ = clsBranch().ListForPick(gCnnStr, false, 0);
  } else {
    rows_ = clsAppUser().BranchList(gCnnStr, userSno_);
    if (rows_) rows_->setSort(QStringLiteral("Branch_mName"));
  }
}

bool frmBranch_Sel::chooseBranch(int branchSno) {
  if (branchSno == 0) return false;
  replaceBranch(branchSno);
  success_ = true;
  accept();
  return true;
}

void frmBranch_Sel::cancel() {
  success_ = false;
  reject();
}

void frmBranch_Sel::ChangeBranch() {
  const int userSno = gCurUser ? gCurUser->UserSno() : 0;
  if (userSno == 0) return;
  int count = 0;
  // Counted here, ahead of LoadBranch, because LoadBranch closes the other screens before it does
  // its own count.
  if (auto all = clsBranch().List(gCnnStr, 0)) count = all->RecordCount();
  if (count < 2) {
    clsUtility::ShowMessage(OneBranchOnly, 1);
    return;
  }
  LoadBranch(userSno);
}

bool frmBranch_Sel::LoadBranch(int userSno) {
  if (userSno == 0) return false;
  bool result = false;
  setMousePointer(99);
  try {
    // Done before the choice is made, so the screens stay closed even when the user then leaves
    // the popup with Esc and keeps the former branch.
    closeOtherScreens();
    // The branches (their count, the choice's list) and the settings the chosen branch loads go
    // in one flight.
    db::ReadsAhead reads;
    clsBranch::readChoiceListsAhead(reads, gCnnStr);
    readBranchSetupAhead(reads);
    int count = 0;
    if (auto all = clsBranch().List(gCnnStr, 0)) count = all->RecordCount();
    if (count > 1) {
      openPopup = new frmBranch_Sel(userSno);
      // A user allowed no branch would meet an empty list with no way on: say so and where the
      // branches are allotted, instead of the list.
      if (openPopup->rows_ && openPopup->rows_->RecordCount() == 0) {
        // This return skips the end of the method, so the popup and the pointer are put right
        // here.
        delete openPopup;
        setMousePointer(0);
        clsUtility::ShowMessage(NoBranchAllotted, 1);
        return false;
      }
      {
        // Lives for this block alone: its effect ends when the popup closes, before the slower
        // loading below.
        const NormalPointerWhileAsking asking;
        openPopup->exec();
      }
      // Read before the delete, since the answer goes with the popup. A popup destroyed during
      // exec counts as not chosen.
      const bool chosen = openPopup && openPopup->Success();
      delete openPopup;
      if (!chosen) {
        setMousePointer(0);
        return false;
      }
      gMenu->AddMenu(MdiMen::instance().Men());
      Mdi::instance().setPanelText(1, gBranch->BranchName());
      QApplication::processEvents();
      LoadBranchSetup();
    } else {
      // Reached with a count of 1 or 0: branch number 1 is taken without asking.
      replaceBranch(1);
      LoadBranchSetup();
      Mdi::instance().setPanelText(1, gBranch->BranchName());
    }
    // Set before the menus load: by now the branch and its settings are in place, and a failure
    // below is logged while the answer stays true.
    result = true;
    const QString name = gCurUser ? gCurUser->UserName() : QString();
    const bool builtIn = name == QLatin1String("Admin") || name == QLatin1String("Vorn");
    gMenu->LoadMenu(builtIn ? 0 : 1, true);
    gMenu->LoadMenuSetup();
  } catch (const std::exception& error) {
    LogError(QString::fromUtf8(error.what()), QStringLiteral("frmBranch_Sel"),
             QStringLiteral("LoadBranch"), true);
  }
  setMousePointer(0);
  return result;
}
