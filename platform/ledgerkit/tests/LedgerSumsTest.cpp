// The ledger sums kept by month and year against the lines they sum: after every kind of change
// to lines and vouchers, with two desks saving at once, and when the keys are laid again.
#include <gtest/gtest.h>
#include "accounts_fixture.h"
#include "clsAccTableCreate.h"
#include "Connection.h"

using ledgerkit_test::ReportBookDatabase;

namespace {

// Each ledger's live lines by span, branch, book and opening, as the sums should hold them.
const QString LinesBySpan = QStringLiteral(
    "SELECT d.Led_Sno, s.Whole_Year, s.Span_From, s.Span_To, m.Branch_Sno, m.Suspense, m.VchType_Sno = 8 AS Opening, "
    "       sum(d.Debit) AS Debit, sum(d.Credit) AS Credit "
    "FROM AccVoucher_Detail d JOIN AccVoucher_Master m ON m.Mas_Sno = d.Mas_Sno "
    "CROSS JOIN LATERAL Udf_AccSpans(m.Vch_Date) s WHERE NOT m.Vch_Cancel "
    "GROUP BY 1, 2, 3, 4, 5, 6, 7 HAVING sum(d.Debit) <> 0 OR sum(d.Credit) <> 0");
// The sums as kept: folded and still appended.
const QString KeptBySpan = QStringLiteral(
    "SELECT Led_Sno, Whole_Year, Span_From, Span_To, Branch_Sno, Suspense, Opening, sum(Debit), sum(Credit) "
    "FROM (SELECT * FROM AccLedger_Sums UNION ALL SELECT * FROM AccLedger_SumChanges) k "
    "GROUP BY 1, 2, 3, 4, 5, 6, 7 HAVING sum(Debit) <> 0 OR sum(Credit) <> 0");

// Rows in one set and not the other, both ways.
int differences(const testsupport::ScratchDatabase& db) {
  return db.intValue(QStringLiteral("SELECT count(*) FROM ((%1 EXCEPT ALL %2) UNION ALL (%2 EXCEPT ALL %1)) x")
                         .arg(LinesBySpan, KeptBySpan));
}

// Book openings (read from the sums) that differ from the same openings summed from the lines:
// every ledger with lines and ledger 3, alone and as its group, on days at a year's start, a
// month's start and inside months, for every branch and book view.
int openingDifferences(const testsupport::ScratchDatabase& db) {
  return db.intValue(QStringLiteral(
      "WITH led AS (SELECT DISTINCT Led_Sno FROM AccVoucher_Detail UNION SELECT 3), "
      "days AS (SELECT unnest(ARRAY[45017, 45030, 45383, 45384, 45397, 45413, 45600, 45747, 45748]) AS d), "
      "cases AS (SELECT l.Led_Sno, d.d, b.b, k.k FROM led l, days d, (VALUES (0), (1), (2)) b(b), "
      "          (VALUES (0), (1), (2)) k(k)) "
      "SELECT count(*) FROM cases c "
      "CROSS JOIN LATERAL Udf_AccSetOpening(c.Led_Sno, false, c.d, Udf_AccYearStart(c.d), c.b, c.k) o "
      "CROSS JOIN LATERAL (SELECT coalesce(sum(x.Credit - x.Debit), 0) AS s "
      "                    FROM Udf_AccBalanceLines(c.Led_Sno, c.d - 1, Udf_AccYearStart(c.d), c.b, c.k) x) x "
      "WHERE o.Opening <> x.s"));
}

// A live voucher of the book with at least two lines, the first by key after `skip` others.
QString voucher(const ReportBookDatabase& db, int skip = 0) {
  return db.value(QStringLiteral("SELECT m.Mas_Sno FROM AccVoucher_Master m WHERE NOT m.Vch_Cancel AND m.VchType_Sno <> 8 "
                                 "AND (SELECT count(*) FROM AccVoucher_Detail d WHERE d.Mas_Sno = m.Mas_Sno) >= 2 "
                                 "ORDER BY m.Mas_Sno OFFSET %1 LIMIT 1")
                      .arg(skip));
}

}  // namespace

TEST(LedgerSums, FollowEveryChangeOfTheLinesAndTheirVouchers) {
  ReportBookDatabase db;
  ASSERT_GT(db.intValue(QStringLiteral("SELECT count(*) FROM AccLedger_Sums")), 0);
  ASSERT_EQ(differences(db), 0) << "as built";
  const QString v = voucher(db);
  const QString w = voucher(db, 1);
  const QString line = QStringLiteral("(SELECT min(Det_Sno) FROM AccVoucher_Detail WHERE Mas_Sno = %1)").arg(v);
  struct Change {
    const char* what;
    QString sql;
  };
  const Change changes[] = {
      {"moved a month on", QStringLiteral("UPDATE AccVoucher_Master SET Vch_Date = Vch_Date + 31 WHERE Mas_Sno = %1").arg(v)},
      {"moved across 1 April",
       QStringLiteral("UPDATE AccVoucher_Master SET Vch_Date = CASE WHEN Vch_Date < 45383 THEN 45390 ELSE 45370 END "
                      "WHERE Mas_Sno = %1")
           .arg(v)},
      {"moved to the other branch",
       QStringLiteral("UPDATE AccVoucher_Master SET Branch_Sno = 3 - Branch_Sno WHERE Mas_Sno = %1").arg(v)},
      {"moved to the other book", QStringLiteral("UPDATE AccVoucher_Master SET Suspense = NOT Suspense WHERE Mas_Sno = %1").arg(v)},
      {"made an opening", QStringLiteral("UPDATE AccVoucher_Master SET VchType_Sno = 8 WHERE Mas_Sno = %1").arg(v)},
      {"cancelled", QStringLiteral("UPDATE AccVoucher_Master SET Vch_Cancel = true WHERE Mas_Sno = %1").arg(v)},
      {"a line changed while cancelled", QStringLiteral("UPDATE AccVoucher_Detail SET Debit = Debit + 7 WHERE Det_Sno = %1").arg(line)},
      {"restored", QStringLiteral("UPDATE AccVoucher_Master SET Vch_Cancel = false, VchType_Sno = 4 WHERE Mas_Sno = %1").arg(v)},
      {"two vouchers moved in one statement",
       QStringLiteral("UPDATE AccVoucher_Master SET Vch_Date = Vch_Date - 40 WHERE Mas_Sno IN (%1, %2)").arg(v, w)},
      {"a line's amounts changed",
       QStringLiteral("UPDATE AccVoucher_Detail SET Debit = Debit + 1234.56, Credit = Credit + 0.01 WHERE Det_Sno = %1")
           .arg(line)},
      {"a line moved to another ledger",
       QStringLiteral("UPDATE AccVoucher_Detail SET Led_Sno = (SELECT max(Led_Sno) FROM AccLedger_Master) WHERE Det_Sno = %1")
           .arg(line)},
      {"a line moved to the other voucher", QStringLiteral("UPDATE AccVoucher_Detail SET Mas_Sno = %2, RowNo = 98 WHERE Det_Sno = %1").arg(line, w)},
      {"only a bank date set", QStringLiteral("UPDATE AccVoucher_Detail SET Bank_Date = 45400 WHERE Mas_Sno = %1").arg(w)},
      {"a line added",
       QStringLiteral("INSERT INTO AccVoucher_Detail (Mas_Sno, RowNo, Led_Sno, Debit) VALUES (%1, 99, 3, 9999999999999.99)").arg(v)},
      {"a line deleted", QStringLiteral("DELETE FROM AccVoucher_Detail WHERE Mas_Sno = %1 AND RowNo = 99").arg(v)},
      {"a voucher deleted with its lines", QStringLiteral("DELETE FROM AccVoucher_Master WHERE Mas_Sno = %1").arg(w)},
      {"a voucher's lines deleted, then the voucher",
       QStringLiteral("DELETE FROM AccVoucher_Detail WHERE Mas_Sno = %1; DELETE FROM AccVoucher_Master WHERE Mas_Sno = %1").arg(v)},
  };
  for (const Change& change : changes) {
    db.exec(change.sql);
    EXPECT_EQ(differences(db), 0) << change.what;
  }
  // Every change folded (no other desk held the fold): nothing waits to be moved.
  EXPECT_EQ(db.intValue(QStringLiteral("SELECT count(*) FROM AccLedger_SumChanges")), 0);
}

TEST(LedgerSums, BookOpeningsAgreeWithTheLinesOnEveryKindOfDay) {
  ReportBookDatabase db;
  EXPECT_EQ(openingDifferences(db), 0) << "as built";
  // Lines earlier in a month than the opening's day, in another branch and in the other book.
  const QString v = voucher(db);
  db.exec(QStringLiteral("UPDATE AccVoucher_Master SET Vch_Date = 45595, Branch_Sno = 2, Suspense = true "
                         "WHERE Mas_Sno = %1").arg(v));
  EXPECT_EQ(openingDifferences(db), 0) << "a voucher early in November, branch 2, the other book";
  // A group's opening, read from every ledger's sums once for a large group, as its ledgers'.
  EXPECT_EQ(db.intValue(QStringLiteral(
                "SELECT count(*) FROM AccLedGrp_Master g, (VALUES (45383), (45600)) d(d) "
                "WHERE (SELECT Opening FROM Udf_AccSetOpening(g.Led_GrpSno, true, d.d, 45383, 0, 0)) <> "
                "      (SELECT coalesce(sum(x.Credit - x.Debit), 0) FROM Udf_AccBalanceLines(0, d.d - 1, 45383, 0, 0) x "
                "       WHERE x.Led_Sno IN (SELECT s.Led_Sno FROM Udf_AccGroupLedgers(g.Led_GrpSno) s))")),
            0);
}

TEST(LedgerSums, ADeskFoldingLeavesAnotherDesksSaveUnblockedAndCounted) {
  ReportBookDatabase db;
  const QString v = voucher(db);
  const QString w = voucher(db, 1);
  db::Connection first;
  db::Connection second;
  first.open(db.connectionString());
  second.open(db.connectionString());
  second.setStatementTimeout(5000);
  // The second year's movements as the trial balance reads them from the sums, and from the lines.
  const QString trialDebits = QStringLiteral(
      "SELECT sum(TrnDr) FROM Udf_AccTreeFigures(1, 45383, 45747, 45383, 0, 0, NULL) WHERE NOT IsGrp");
  const QString lineDebits = QStringLiteral(
      "SELECT sum(d.Debit) FROM AccVoucher_Detail d JOIN AccVoucher_Master m ON m.Mas_Sno = d.Mas_Sno "
      "WHERE NOT m.Vch_Cancel AND m.VchType_Sno <> 8 AND m.Vch_Date BETWEEN 45383 AND 45747");

  first.begin();
  first.execute(QStringLiteral("UPDATE AccVoucher_Detail SET Debit = Debit + 5 WHERE Mas_Sno = %1 AND Debit > 0").arg(v));
  // The first desk's transaction holds the fold; the second's save neither waits nor folds.
  second.begin();
  second.execute(QStringLiteral("UPDATE AccVoucher_Master SET Vch_Date = 45400 WHERE Mas_Sno = %1").arg(w));
  second.execute(QStringLiteral("UPDATE AccVoucher_Detail SET Debit = Debit + 10 WHERE Mas_Sno = %1 AND Debit > 0").arg(w));
  second.commit();
  EXPECT_GT(db.intValue(QStringLiteral("SELECT count(*) FROM AccLedger_SumChanges")), 0);
  // What the second desk saved counts at once, from where it waits.
  EXPECT_EQ(differences(db), 0) << "with the second desk's changes appended";
  EXPECT_EQ(db.value(trialDebits), db.value(lineDebits));
  EXPECT_EQ(openingDifferences(db), 0) << "openings with the second desk's changes appended";
  first.commit();
  EXPECT_EQ(differences(db), 0) << "both saved";

  // The next save folds what was left.
  db.exec(QStringLiteral("UPDATE AccVoucher_Detail SET Credit = Credit + 1 WHERE Mas_Sno = %1 AND Credit > 0").arg(v));
  EXPECT_EQ(db.intValue(QStringLiteral("SELECT count(*) FROM AccLedger_SumChanges")), 0);
  EXPECT_EQ(differences(db), 0) << "folded";

  // A desk reading from one snapshot appends its changes and leaves the fold to others.
  second.begin();
  second.execute(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ"));
  second.execute(QStringLiteral("UPDATE AccVoucher_Detail SET Credit = Credit + 2 WHERE Mas_Sno = %1 AND Credit > 0").arg(w));
  second.commit();
  EXPECT_GT(db.intValue(QStringLiteral("SELECT count(*) FROM AccLedger_SumChanges")), 0);
  EXPECT_EQ(differences(db), 0) << "appended from a repeatable read";
}

TEST(LedgerSums, LayingTheKeysMakesThemAgainFromTheLines) {
  ReportBookDatabase db;
  // Rows written past the triggers, as a new design's copy writes them.
  db.exec(QStringLiteral("DELETE FROM AccLedger_Sums WHERE Whole_Year; "
                         "ALTER TABLE AccVoucher_Detail DISABLE TRIGGER USER; "
                         "UPDATE AccVoucher_Detail SET Debit = Debit + 3 WHERE Debit > 0; "
                         "ALTER TABLE AccVoucher_Detail ENABLE TRIGGER USER; "
                         "INSERT INTO AccLedger_SumChanges SELECT * FROM AccLedger_Sums LIMIT 5"));
  ASSERT_GT(differences(db), 0);
  clsAccTableCreate create;
  ASSERT_TRUE(create.CreateKeys(db.connectionString())) << create.ErrorText().toStdString();
  EXPECT_EQ(differences(db), 0);
  EXPECT_EQ(db.intValue(QStringLiteral("SELECT count(*) FROM AccLedger_SumChanges")), 0);
  // and they are kept again
  db.exec(QStringLiteral("UPDATE AccVoucher_Detail SET Credit = Credit + 3 WHERE Credit > 0"));
  EXPECT_EQ(differences(db), 0);
}
