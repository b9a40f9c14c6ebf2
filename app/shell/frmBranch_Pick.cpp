/*
 * Shows the branches as a modal check-box list and turns the ticks into a new allocation.
 * LoadBranch makes the popup, fills it, waits in exec and reads the ticks before deleting it. The
 * ok and cancel methods record the outcome in success_ before closing, and LoadBranch touches the
 * caller's allocation only after an ok.
 */
#include "frmBranch_Pick.h"
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QVBoxLayout>
#include <exception>
#include "CmdButton.h"
#include "busy_pointer.h"
#include "clsBranch.h"
#include "clsUtility.h"
#include "globals.h"
#include "helpers.h"
#include "key_codes.h"
#include "key_router.h"
#include "twips.h"

namespace {
// Turns null by itself when the popup is destroyed, so current() never hands out a dead popup.
QPointer<frmBranch_Pick> openPopup;
}  // namespace

frmBranch_Pick* frmBranch_Pick::current() { return openPopup.data(); }

frmBranch_Pick::frmBranch_Pick() : lstBranch_(new QListWidget(this)) {
  setObjectName(QStringLiteral("frmBranch_Pick"));
  setWindowFlag(Qt::FramelessWindowHint);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Branch List"), this));
  layout->addWidget(lstBranch_);
  auto* okButton = new vorn::CmdButton(QStringLiteral("&Ok"), this);
  layout->addWidget(okButton);
  clsUtility::SetupForm(this, true);
  connect(okButton, &vorn::CmdButton::ButtonClick, this, [this](int) { ok(); });
  vorn::setKeyPreview(this, {[this](int& code, int) {
                               if (code != vorn::KeyCode::Esc) return;
                               code = 0;
                               cancel();
                             },
                             {}});
}

void frmBranch_Pick::fillList(const std::optional<clsPickList>& branches) {
  clsBranch source;
  auto rows = source.List(gCnnStr, 0);
  // A missing result becomes an exception that LoadBranch logs; the popup is not shown, so an
  // empty list cannot replace the allocation.
  if (!rows) throw std::runtime_error(source.ErrorText().toStdString());
  // tickedBranches walks the lines from top to bottom, so this sort also sets the order of the
  // allocation handed back.
  rows->setSort(QStringLiteral("Branch_IsMain Desc,Branch_Name"));
  for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) {
    const int number = rows->Fields("Branch_Sno").toInt();
    auto* line = new QListWidgetItem(rows->Fields("Branch_Name").toText(), lstBranch_);
    // The branch number travels with the line; tickedBranches reads it back from the same role.
    line->setData(Qt::UserRole, number);
    line->setFlags(line->flags() | Qt::ItemIsUserCheckable);
    bool ticked = false;
    // Branches are matched by number, not by name. Without an allocation every line starts
    // unticked.
    if (branches)
      for (const clsBranch& branch : *branches) ticked = ticked || branch.BranchSno() == number;
    line->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
  }
  if (lstBranch_->count() > 0) lstBranch_->setCurrentRow(0);
}

clsPickList frmBranch_Pick::tickedBranches() const {
  clsPickList picked;
  for (int i = 0; i < lstBranch_->count(); ++i) {
    const QListWidgetItem* line = lstBranch_->item(i);
    if (line->checkState() != Qt::Checked) continue;
    // The entry is built anew from number and name alone; the remaining fields are passed empty or
    // 0.
    picked.Add(line->data(Qt::UserRole).toInt(), {}, line->text(), {}, {}, {}, {}, {}, {}, {}, {}, {}, 0, 0, {});
  }
  return picked;
}

void frmBranch_Pick::ok() {
  success_ = true;
  accept();
}

void frmBranch_Pick::cancel() {
  success_ = false;
  reject();
}

bool frmBranch_Pick::LoadBranch(std::optional<clsPickList>& branches, double formLeft) {
  bool result = false;
  setMousePointer(99);
  try {
    openPopup = new frmBranch_Pick();
    openPopup->fillList(branches);
    if (formLeft != 0) {
      // Scaled to the actual screen before the change to pixels: a formLeft of 3000 at a ratio of
      // 1.5 becomes 4500 twips. The top edge is kept.
      const int left = static_cast<int>(formLeft * ScreenRatioX());
      openPopup->move(basekit::twipsToPixels(left), openPopup->y());
    }
    openPopup->exec();
    // exec runs an event loop in which the popup may be destroyed, hence the pointer test before
    // Success().
    if (openPopup && openPopup->Success()) {
      QApplication::processEvents();
      branches = openPopup->tickedBranches();
      result = true;
    }
  } catch (const std::exception& error) {
    LogError(QString::fromUtf8(error.what()), QStringLiteral("frmBranch_Pick"), QStringLiteral("LoadBranch"), true);
  }
  // Placed after the catch so that the popup goes on success, Esc and failure alike; deleting a
  // null pointer does nothing.
  delete openPopup;
  setMousePointer(0);
  return result;
}
