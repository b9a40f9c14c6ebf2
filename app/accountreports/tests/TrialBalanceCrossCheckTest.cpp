// The trial balance of the whole fixture book balances: for every branch and one branch, in each
// book view, each view kind and both column sets, the opening and the closing Debit and Credit
// totals agree once the difference row is in, the balance totals are empty, and the difference
// row takes the net of the opening entries to the other side.
#include <QRadioButton>
#include "CmdButton.h"
#include "Command.h"
#include "Msf.h"
#include "books_fixture.h"
#include "frmTrialBalance.h"
#include "globals.h"
#include "screen_host.h"

using namespace accountreports;

namespace {

const QString Difference = QStringLiteral(" Diff.in Opening Balances");

core::Money amountOf(const QString& text) {
  QString plain = text;
  plain.remove(u',');
  return text.isEmpty() ? core::Money()
                        : core::Money::parse(plain).value_or(core::Money::fromUnits(-999999));
}

class TrialBalanceCrossCheck : public accountbookstest::BooksFixture {
 protected:
  // Credit less debit of the live opening entries of the branch (0 all) in the book view.
  core::Money openingEntries(int branch, int view) {
    db::Command command(gCnnStr);
    auto rows = command.executeStatement(
        QStringLiteral(
            "SELECT coalesce(sum(d.Credit - d.Debit), 0)::numeric(19,4) FROM AccVoucher_Detail d "
            "JOIN AccVoucher_Master m ON m.Mas_Sno = d.Mas_Sno WHERE m.VchType_Sno = 8 AND NOT "
            "m.Vch_Cancel "
            "AND ($1 = 0 OR m.Branch_Sno = $1) AND ($2 NOT IN (1, 2) OR m.Suspense = ($2 = 2))"),
        {db::Value::integer(branch), db::Value::integer(view)});
    rows->MoveFirst();
    return rows->Fields(0).toMoney();
  }

  // The checks on the grid as it stands; what names the selection in the messages.
  static void checkBalanced(const vorn::Msf& grid, core::Money entries, const std::string& what) {
    EXPECT_EQ(grid.FooterText(3), grid.FooterText(4)) << what << " opening";
    EXPECT_EQ(grid.FooterText(9), grid.FooterText(10)) << what << " closing";
    EXPECT_FALSE(grid.FooterText(3).isEmpty()) << what;
    EXPECT_TRUE(grid.FooterText(5).isEmpty()) << what;
    EXPECT_TRUE(grid.FooterText(11).isEmpty()) << what;
    const int row = rowWith(grid, 2, Difference, 3);
    const core::Money laid =
        row < 0 ? core::Money()
                : amountOf(grid.TextMatrix(row, 4)) - amountOf(grid.TextMatrix(row, 3));
    EXPECT_EQ(laid, -entries) << what << " difference";
    if (row < 0) return;
    EXPECT_EQ(grid.TextMatrix(row, 9), grid.TextMatrix(row, 3)) << what;  // it closes as it opens
    EXPECT_EQ(grid.TextMatrix(row, 10), grid.TextMatrix(row, 4)) << what;
  }
};

}  // namespace

TEST_F(TrialBalanceCrossCheck, TheWholeBookBalancesInEveryViewBranchAndBook) {
  const int bookViewBefore = gAccountsType;
  int differenceRows = 0;
  for (int branch : {0, loanstest::TownBranch}) {
    for (int bookView : {0, 1, 2}) {
      gAccountsType = bookView;
      const core::Money entries = openingEntries(branch, bookView);
      if (!entries.isZero()) ++differenceRows;
      auto& screen = newScreen<frmTrialBalance>();
      screen.setBranchSno(branch);
      showScreen(&screen);
      QCoreApplication::processEvents();
      for (bool transactions : {false, true}) {
        if (transactions) {
          screen.Opt(1).setChecked(true);
          screen.Cmd(6).click();
        }
        const std::string selection = "branch " + std::to_string(branch) + ", book " +
                                      std::to_string(bookView) +
                                      (transactions ? ", with transactions" : ", balances");
        checkBalanced(screen.Msf(), entries, selection + ", grouped");
        screen.Cmd(3).click();
        checkBalanced(screen.Msf(), entries, selection + ", detail");
        screen.Cmd(3).click();
        screen.Cmd(4).click();
        checkBalanced(screen.Msf(), entries, selection + ", ledger-wise");
        screen.Cmd(4).click();
      }
      closeScreen(&screen);
      flushClosedScreens();
    }
  }
  gAccountsType = bookViewBefore;
  EXPECT_GT(differenceRows, 0);  // the book has openings that do not balance
}
