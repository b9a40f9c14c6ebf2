/*
 * Compares the books with what a stress run reported, by reading the database only.
 * checkInvariants runs a fixed table of counting queries over whole tables, whichever run wrote
 * the rows. checkAttempts first gathers the receipts stored under the run's tag into a map, then
 * walks the attempts in memory and counts each kind of mismatch. The two share no state: each
 * opens its own connection, and both pass a database error on as BookError.
 */
#include "stress_checks.h"

#include <map>
#include "Connection.h"
#include "company_book.h"

namespace devtools {

namespace {

// One count per invariant; each query counts the rows that break it.
const struct {
  const char* what;
  // Must give its count in the first cell of the first row, the only one checkInvariants reads.
  const char* sql;
} Invariants[] = {
    {"loans past their total",
     "SELECT count(*) FROM ColLoanPayment "
     "WHERE Loan_Amount + Loan_Interest - (Loan_RcvdAmt + Loan_RcptAmt) < 0"},
    {"loans whose received amount differs from their lines",
     "SELECT count(*) FROM ColLoanPayment L WHERE L.Loan_RcptAmt <> "
     "(SELECT coalesce(sum(D.Rcpt_Amount), 0) FROM ColLoanReceipt_Detail D WHERE D.Loan_Sno = L.Loan_Sno)"},
    {"receipts without their voucher",
     "SELECT count(*) FROM ColLoanReceipt_Master M "
     "WHERE NOT EXISTS (SELECT 1 FROM AccVoucher_Master V WHERE V.Mas_Sno = M.Rcpt_VchSno AND V.Ref_No = M.Mas_Sno)"},
    {"receipts sharing a voucher",
     "SELECT count(*) FROM (SELECT Rcpt_VchSno FROM ColLoanReceipt_Master "
     "GROUP BY Rcpt_VchSno HAVING count(*) > 1) X"},
    {"receipt vouchers that do not balance",
     "SELECT count(*) FROM ColLoanReceipt_Master M "
     "WHERE (SELECT coalesce(sum(D.Debit - D.Credit), 0) FROM AccVoucher_Detail D WHERE D.Mas_Sno = M.Rcpt_VchSno) <> 0 "
     "OR NOT EXISTS (SELECT 1 FROM AccVoucher_Detail D WHERE D.Mas_Sno = M.Rcpt_VchSno)"},
    {"receipts without lines",
     "SELECT count(*) FROM ColLoanReceipt_Master M "
     "WHERE NOT EXISTS (SELECT 1 FROM ColLoanReceipt_Detail D WHERE D.Mas_Sno = M.Mas_Sno)"},
    {"receipt lines without their receipt",
     "SELECT count(*) FROM ColLoanReceipt_Detail D "
     "WHERE NOT EXISTS (SELECT 1 FROM ColLoanReceipt_Master M WHERE M.Mas_Sno = D.Mas_Sno)"},
    {"receipt vouchers without their receipt",
     "SELECT count(*) FROM AccVoucher_Master V WHERE V.VchType_Sno = 13 "
     "AND NOT EXISTS (SELECT 1 FROM ColLoanReceipt_Master M WHERE M.Rcpt_VchSno = V.Mas_Sno)"},
};

// What was stored under one tag: receipts and, for each, its lines as "loan:amount" sorted.
struct Stored {
  int receipts = 0;
  QStringList lines;
};

// Sent and stored lines both pass through this one form, so they can be compared as plain text.
QString lineText(int loanSno, const core::Money& amount) {
  return QStringLiteral("%1:%2").arg(loanSno).arg(amount.toText4());
}

}  // namespace

std::vector<InvariantBreak> checkInvariants(const QString& cnn) {
  std::vector<InvariantBreak> breaks;
  try {
    db::Connection connection;
    connection.open(cnn);
    for (const auto& invariant : Invariants) {
      const int count = connection.execute(QString::fromLatin1(invariant.sql)).cell(0, 0).toInt();
      // Kept even when the count is 0, so the result has one entry per invariant, in the table's
      // order.
      breaks.push_back({QString::fromLatin1(invariant.what), count});
    }
  } catch (const db::DbError& error) {
    throw BookError(error.message());
  }
  return breaks;
}

AttemptCheck checkAttempts(const QString& cnn, const QString& runTag, const std::vector<StressAttempt>& attempts) {
  std::map<QString, Stored> stored;
  try {
    db::Connection connection;
    connection.open(cnn);
    // The LEFT JOIN keeps a receipt that has no lines, as one row with a null loan. The space
    // before % stops the tag "run1" from also matching "run10 t0 r0".
    const db::Recordset rows = connection.execute(
        QStringLiteral("SELECT V.Vch_Remarks, M.Mas_Sno, D.Loan_Sno, D.Rcpt_Amount "
                       "FROM ColLoanReceipt_Master M JOIN AccVoucher_Master V ON V.Mas_Sno = M.Rcpt_VchSno "
                       "LEFT JOIN ColLoanReceipt_Detail D ON D.Mas_Sno = M.Mas_Sno "
                       "WHERE V.Vch_Remarks LIKE $1 ORDER BY M.Mas_Sno"),
        {db::Value::text(runTag + QStringLiteral(" %"))});
    int lastReceipt = 0;
    for (int row = 0; row < rows.rowCountUnfiltered(); ++row) {
      Stored& entry = stored[rows.cell(row, 0).toString()];
      const int receipt = rows.cell(row, 1).toInt();
      // Relies on the order by Mas_Sno, which puts a receipt's lines next to each other: rows of
      // receipts 5, 5, 6 under one tag count as two receipts.
      if (receipt != lastReceipt) ++entry.receipts;
      lastReceipt = receipt;
      if (!rows.cell(row, 2).isNull()) {
        entry.lines << lineText(rows.cell(row, 2).toInt(), rows.cell(row, 3).value<core::Money>());
      }
    }
  } catch (const db::DbError& error) {
    throw BookError(error.message());
  }

  AttemptCheck check;
  for (const StressAttempt& attempt : attempts) {
    const auto found = stored.find(attempt.tag);
    const bool isStored = found != stored.end();
    if (isStored) {
      QStringList sent;
      for (const StressLine& line : attempt.lines) sent << lineText(line.loanSno, line.amount);
      QStringList kept = found->second.lines;
      // Both lists are sorted because the lines were sent in shuffled order and the query gives no
      // order within a receipt.
      sent.sort();
      kept.sort();
      // Counted whatever the save reported, so one attempt can add both here and to
      // storedReportedFailed below.
      if (found->second.receipts != 1 || kept != sent) ++check.halfStored;
    }
    switch (attempt.report) {
      case SaveReport::Stored:
        if (!isStored) ++check.lostReportedStored;
        break;
      case SaveReport::Failed:
        if (isStored) ++check.storedReportedFailed;
        break;
      case SaveReport::NotKnown:
        // Either outcome agrees with a "not known" report, so these two are tallies and not
        // mismatches.
        ++(isStored ? check.notKnownStored : check.notKnownNotStored);
        break;
    }
  }
  return check;
}

}  // namespace devtools
