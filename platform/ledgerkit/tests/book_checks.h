#pragma once
// Cross-checks that the report members agree with each other at every level, for one
// selection of a book: the trial balance balances once the opening difference is shown, a
// ledger's or group's closing is its opening plus its movements in every book, the day book
// closes on the cash in hand, bills add up to balances and the balance sheet agrees with the
// profit and loss. Each answer is a list of the disagreements found (empty when all hold).
#include <QList>
#include <QString>
#include <QStringList>
#include "DayNumber.h"

namespace ledgerkit_test {

struct Selection {
  int branch = 0;  // 0 all
  int view = 0;    // book view
  core::DayNumber from = 0;
  core::DayNumber to = 0;
};

QString describe(const Selection& s);

// Every check on one selection.
QStringList checkSelection(const QString& cnn, const Selection& s);
// Branch figures add up to the all-branch ones, and both books to the both-books view.
QStringList checkBranchesAndBooksAddUp(const QString& cnn, core::DayNumber from, core::DayNumber to,
                                       const QList<int>& branches);

}  // namespace ledgerkit_test
