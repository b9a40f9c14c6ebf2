// The branch allocation popup on a company with three branches.
#include <QListWidget>
#include <QTest>
#include "key_driver.h"
#include <QTimer>
#include <functional>
#include "clsBranch.h"
#include "frmBranch_Pick.h"
#include "users_fixture.h"

namespace {

// Adds two branches to the company's main one and keeps the numbers they were saved under, because
// the tests compare allocations by number.
class BranchPick : public userstest::CompanyUsers {
protected:
  void SetUp() override {
    CompanyUsers::SetUp();
    // The main branch sorts last by name, yet must come first.
    database_.exec(QStringLiteral("UPDATE GenBranch SET Branch_Name = 'Zed Main' WHERE Branch_Sno = 1"));
    // Beta is saved before Alpha, so the Alpha, Beta order the tests expect can't come from the
    // order of saving.
    beta_ = saveBranch("002", "Beta");
    alpha_ = saveBranch("003", "Alpha");
  }
  int saveBranch(const QString& code, const QString& name) {
    clsBranch branch;
    branch.setBranchCode(code);
    branch.setBranchName(name);
    branch.setBranchMName(clsUtility::KeyText(name));
    branch.setBranchPrintName(name);
    const int number = branch.Save(gCnnStr);
    EXPECT_GT(number, 0) << branch.ErrorText().toStdString();
    return number;
  }
  // Runs the popup; `act` works on it while it waits, then it is always closed.
  bool runPopup(std::optional<clsPickList>& branches, const std::function<void(frmBranch_Pick&)>& act) {
    // Queued before LoadBranch starts, so it fires inside the popup's own wait, when current() can
    // return the popup.
    QTimer::singleShot(0, [act] {
      frmBranch_Pick* popup = frmBranch_Pick::current();
      if (!popup) return;
      act(*popup);
      // Closes a popup that act left open, as LoadBranch would otherwise go on waiting and the
      // test would hang.
      if (popup->isVisible()) popup->cancel();
    });
    return frmBranch_Pick::LoadBranch(branches, 0);
  }
  static QStringList lines(const frmBranch_Pick& popup) {
    QStringList texts;
    for (int i = 0; i < popup.list()->count(); ++i) {
      const QListWidgetItem* line = popup.list()->item(i);
      texts << line->text() + (line->checkState() == Qt::Checked ? "+" : "-");
    }
    return texts;
  }
  static QList<int> numbers(const clsPickList& list) {
    QList<int> result;
    for (const clsBranch& branch : list) result << branch.BranchSno();
    return result;
  }

  int beta_ = 0;
  int alpha_ = 0;
};

// Beta goes in ticked and the main branch is ticked by hand. The result is {1, beta_}, in the
// popup's order rather than the order of ticking.
TEST_F(BranchPick, TheMainBranchComesFirstAndOkHandsBackTheTickedBranches) {
  clsPickList current;
  current.Add(beta_, {}, "Beta", {}, {}, {}, {}, {}, {}, {}, {}, {}, 0, 0, {});
  std::optional<clsPickList> branches = current;
  QStringList shown;
  const bool ok = runPopup(branches, [&](frmBranch_Pick& popup) {
    shown = lines(popup);
    popup.list()->item(0)->setCheckState(Qt::Checked);
    popup.ok();
  });
  EXPECT_EQ(shown.join(' ').toStdString(), "Zed Main- Alpha- Beta+");
  ASSERT_TRUE(ok);
  ASSERT_TRUE(branches);
  EXPECT_EQ(numbers(*branches), QList<int>({1, beta_}));
  // The list handed in held Beta alone, so this name was filled in by the popup for the branch
  // just ticked.
  EXPECT_EQ(branches->Item(1).BranchName(), "Zed Main");
}

// An empty optional goes in and a list with no entries comes out: after Ok, "no allocation" has
// become "allocated to none", and callers can tell the two apart.
TEST_F(BranchPick, NoAllocationShowsNothingTickedAndOkWithNoneGivesAnEmptyList) {
  std::optional<clsPickList> branches;
  QStringList shown;
  ASSERT_TRUE(runPopup(branches, [&](frmBranch_Pick& popup) {
    shown = lines(popup);
    popup.ok();
  }));
  EXPECT_EQ(shown.join(' ').toStdString(), "Zed Main- Alpha- Beta-");
  ASSERT_TRUE(branches);
  EXPECT_EQ(branches->Count(), 0);
}

TEST_F(BranchPick, EscLeavesTheAllocationAsItWas) {
  clsPickList current;
  current.Add(alpha_, {}, "Alpha", {}, {}, {}, {}, {}, {}, {}, {}, {}, 0, 0, {});
  std::optional<clsPickList> branches = current;
  bool closedByEsc = false;
  const bool ok = runPopup(branches, [&](frmBranch_Pick& popup) {
    // Ticks the main branch first, so that there is a change for Esc to discard. If it leaked out,
    // the result would hold 1 as well as alpha_.
    popup.list()->item(0)->setCheckState(Qt::Checked);
    popup.activateWindow();
    popup.list()->setFocus();
    QTest::keyClick(popup.list(), Qt::Key_Escape);
    // Read here, before runPopup's own cancel() could close the popup and hide that Esc had
    // failed.
    closedByEsc = !popup.isVisible();
  });
  EXPECT_TRUE(closedByEsc);
  EXPECT_FALSE(ok);
  ASSERT_TRUE(branches);
  EXPECT_EQ(numbers(*branches), QList<int>({alpha_}));
}

TEST_F(BranchPick, EnterOnceTooOftenAfterOkDoesNoHarm) {
  std::optional<clsPickList> branches;
  bool ok = false;
  int runs = 0;
  // LoadBranch blocks while the popup is open, so it starts from a timer and leaves the test body
  // free to type the keys.
  QTimer::singleShot(0, [&] {
    ++runs;
    ok = frmBranch_Pick::LoadBranch(branches, 0);
  });
  // From the list to Ok, press it, then Enter once more.
  testsupport::typeKeys("{Tab}{Enter}{Enter}");
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(ok);
  ASSERT_TRUE(branches);
  EXPECT_EQ(branches->Count(), 0);
  EXPECT_EQ(frmBranch_Pick::current(), nullptr);
}

}  // namespace
