// The accounts part of a company database: default rows, rebuilds, named keys and how a
// failing step reports.
#include <gtest/gtest.h>
#include "Command.h"
#include "ScriptedPrompts.h"
#include "TransactionScope.h"
#include "accounts_fixture.h"
#include "clsAccTableCreate.h"
#include "clsVchSeries.h"

using ledgerkit_test::AccountsDatabase;

namespace {

// Every default row, as one text, to see that a rerun changes none of them.
QString defaultRows(const AccountsDatabase& db) {
  // Whole rows are cast to text, so a change in any column shows, and sorting the texts keeps the
  // result independent of the order in which rows are read.
  return db.value(QStringLiteral(
      "SELECT string_agg(t, '|' ORDER BY t) FROM ("
      " SELECT g::text AS t FROM AccLedGrp_Master g UNION ALL"
      " SELECT l::text FROM AccLedger_Master l UNION ALL"
      " SELECT b::text FROM AccLedger_Branch b UNION ALL"
      " SELECT v::text FROM AccVchType_Master v UNION ALL"
      " SELECT s::text FROM AccVchSeries_Table s UNION ALL"
      " SELECT a::text FROM AccArea_Master a UNION ALL"
      " SELECT o::text FROM AccSetup_Table o) x"));
}

}  // namespace

// Checks the rows a new accounts database starts with. Many keys are compared exactly, not just
// counted, because other tests here build on them.
TEST(AccTableCreate, NewDatabaseHoldsTheDefaultChart) {
  AccountsDatabase db;
  EXPECT_EQ(db.value("SELECT string_agg(Led_GrpSno::text, ',' ORDER BY Led_GrpSno) FROM AccLedGrp_Master"),
            "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30");
  EXPECT_EQ(db.value("SELECT string_agg(Led_Sno || ':' || Led_Name || ':' || Led_GrpSno, ',' ORDER BY Led_Sno) "
                     "FROM AccLedger_Master"),
            "1:Direct:30,2:Cash:22,3:Profit & Loss A/c:1");
  EXPECT_EQ(db.intValue("SELECT count(*) FROM AccVchType_Master"), 11);
  EXPECT_EQ(db.value("SELECT Area_Name FROM AccArea_Master WHERE Area_Sno = 1"), "Primary");
  EXPECT_EQ(db.intValue("SELECT count(*) FROM AccSetup_Table WHERE Setup_Sno = 1"), 1);
  // Series n is type n's "Main" in the Original book; 12 to 22 the Suspense ones.
  EXPECT_EQ(db.intValue("SELECT count(*) FROM AccVchSeries_Table WHERE Branch_Sno = 1"), 22);
  EXPECT_EQ(db.intValue("SELECT count(*) FROM AccVchSeries_Table WHERE Series_Sno BETWEEN 1 AND 11 "
                        "AND VchType_Sno = Series_Sno AND Series_Name = 'Main' AND NOT Suspense AND Standard"),
            11);
  // Subtracting 11 leads from a Suspense series to its type: series 12 belongs to type 1 and
  // series 22 to type 11.
  EXPECT_EQ(db.intValue("SELECT count(*) FROM AccVchSeries_Table WHERE Series_Sno BETWEEN 12 AND 22 "
                        "AND VchType_Sno = Series_Sno - 11 AND Series_Name = 'Suspense' AND Suspense"),
            11);
  // Opening entries are numbered by hand with duplicates allowed; the others automatically.
  EXPECT_EQ(db.value("SELECT NumMethod || ':' || AllowDuplicate FROM AccVchSeries_Table WHERE Series_Sno = 8"),
            "1:true");
  // Series 13 is the Suspense series of type 2, since 13 - 11 = 2. Its CashLedSno 2 is the Cash
  // ledger checked above.
  EXPECT_EQ(db.value("SELECT NumMethod || ':' || Restart || ':' || StartNo || ':' || CashLedSno || ':' || VchHeading "
                     "FROM AccVchSeries_Table WHERE Series_Sno = 13"),
            "0:0:1:2:Payment Voucher");
}

// Runs the steps again on a finished database. CreateTables is left out, and each step run here
// must succeed without adding, changing or removing a default row.
TEST(AccTableCreate, RerunOfEveryStepButTablesKeepsTheDefaultRows) {
  AccountsDatabase db;
  const QString before = defaultRows(db);
  clsAccTableCreate steps;
  EXPECT_TRUE(steps.CreateViews(db.cnn()));
  EXPECT_TRUE(steps.CreateFunctions(db.cnn()));
  EXPECT_TRUE(steps.CreateProcedures(db.cnn()));
  EXPECT_TRUE(steps.CreateKeys(db.cnn()));
  EXPECT_TRUE(steps.AddDefaultData(db.cnn(), true));
  EXPECT_TRUE(steps.AddBranchDefaults(db.cnn(), 1));
  EXPECT_EQ(defaultRows(db), before);
}

// A new row with no key given gets the next one after the defaults: 11 types lead to 12, 30 groups
// to 31 and 3 ledgers to 4. An extra default row would shift these numbers and fail the test.
TEST(AccTableCreate, NextKeysAfterTheDefaultsAreTheLoanSidesConstants) {
  AccountsDatabase db;
  db::Command command(db.cnn());
  EXPECT_EQ(command.executeValue("Stp_AccVchTypeSave",
                                 {db::Value::integer(0), db::Value::integer(0), db::Value::text("Loan Payment"),
                                  db::Value::text(""), db::Value::text("LnPy"), db::Value::integer(3),
                                  db::Value::text("Payment"), db::Value::boolean(true)}),
            12)
      << command.SQLError().toStdString();
  EXPECT_EQ(command.executeValue("Stp_AccLedGroupSave",
                                 {db::Value::integer(0), db::Value::integer(0), db::Value::text("Parties"),
                                  db::Value::text(""), db::Value::text(""), db::Value::text(""),
                                  db::Value::integer(6), db::Value::integer(0), db::Value::boolean(false),
                                  db::Value::boolean(true), db::Value::integer(0), db::Value::boolean(true)}),
            31)
      << command.SQLError().toStdString();
  EXPECT_EQ(db.intValue("SELECT Stp_LedgerInsert(0,'Interest','','',0,'','',26,0,0,0,0,0,1,0,0,0,0,0,"
                        "'','','','','',1,1,'')"),
            4);
}

// Saves rows under chosen keys and then one without, which must land after the highest key used.
TEST(AccTableCreate, ExplicitKeysMoveTheIdentitiesPastThem) {
  AccountsDatabase db;
  db::Command command(db.cnn());
  // The higher key goes first, to show that saving 12 afterwards does not pull the counter back:
  // the next type must be 14, not 13.
  for (int sno : {13, 12}) {
    EXPECT_EQ(command.executeValue("Stp_AccVchTypeSave",
                                   {db::Value::integer(0), db::Value::integer(sno),
                                    db::Value::text(QStringLiteral("Type %1").arg(sno)), db::Value::text(""),
                                    db::Value::text(""), db::Value::integer(3), db::Value::text("Receipt"),
                                    db::Value::boolean(true)}),
              sno);
  }
  // Key 8 comes before 4 to 7 for the same reason, and the next ledger must be 9.
  for (int sno : {8, 4, 5, 6, 7}) {
    EXPECT_EQ(db.intValue(QStringLiteral("SELECT Stp_LedgerInsert(%1,'Ledger %1','','',0,'','',26,0,0,0,0,0,"
                                         "1,0,0,0,0,0,'','','','','',1,1,'')")
                              .arg(sno)),
              sno);
  }
  EXPECT_EQ(db.intValue("SELECT Stp_AccVchTypeSave(0,0,'Later','','',1,'Journal',false)"), 14);
  EXPECT_EQ(db.intValue("SELECT Stp_LedgerInsert(0,'Later','','',0,'','',26,0,0,0,0,0,1,0,0,0,0,0,"
                        "'','','','','',1,1,'')"),
            9);
}

// The constraint names are matched literally, so renaming one of these keys fails the test, as it
// would defeat code that drops them by name. A missing key shortens the joined list.
TEST(AccTableCreate, KeysToTheGeneralTablesCarryTheNamesTheGeneralPartDrops) {
  AccountsDatabase db;
  EXPECT_EQ(db.value("SELECT string_agg(conname, ',' ORDER BY conname) FROM pg_constraint "
                     "WHERE connamespace = current_schema()::regnamespace AND conname IN ("
                     "'fk_accarea_master_genbranch', 'fk_accledger_branch_genbranch', "
                     "'fk_accvchseries_table_genbranch', 'fk_accvoucher_master_genuser_table')"),
            "fk_accarea_master_genbranch,fk_accledger_branch_genbranch,"
            "fk_accvchseries_table_genbranch,fk_accvoucher_master_genuser_table");
}

// A key that deletes its rows with the row they refer to finds them by an index: without one
// every voucher altered or deleted reads the whole referring table, once per line.
TEST(AccTableCreate, EveryCascadingKeyFindsItsRowsByAnIndex) {
  AccountsDatabase db;
  // Lists the cascading foreign keys that have no matching index. An index counts only when its
  // leading columns equal the key's columns in the same order: a key on one column compares the
  // slice [0:0], one on two columns [0:1]. The slice starts at 0 because indkey counts from 0.
  EXPECT_EQ(db.value("SELECT coalesce(string_agg(c.conname, ',' ORDER BY c.conname), '') FROM pg_constraint c "
                     "WHERE c.connamespace = current_schema()::regnamespace AND c.contype = 'f' "
                     "AND c.confdeltype = 'c' AND NOT EXISTS (SELECT 1 FROM pg_index i WHERE i.indrelid = c.conrelid "
                     "AND (i.indkey::int2[])[0:cardinality(c.conkey) - 1] = c.conkey)"),
            "");
  // With no cascading key at all the list above would be empty too, so this proves there was
  // something to check.
  EXPECT_GT(db.intValue("SELECT count(*) FROM pg_constraint WHERE connamespace = current_schema()::regnamespace "
                        "AND contype = 'f' AND confdeltype = 'c'"),
            0);
}

// A step that fails halfway must leave nothing behind, return false, keep the server's text and
// show one box.
TEST(AccTableCreate, RefusedStepRollsBackAndReportsOnce) {
  testsupport::ScratchDatabase db;  // no general tables: the keys to them cannot be made
  const QString cnn = db.connectionString();
  clsAccTableCreate steps;
  ASSERT_TRUE(steps.CreateTables(cnn));
  {
    testsupport::ScopedPrompts prompts;
    // The box must mention genbranch, the table that the keys refer to and this database lacks.
    prompts->expect(testsupport::PromptKind::Box, "genbranch", basekit::AnswerOk);
    EXPECT_FALSE(steps.CreateKeys(cnn));
  }
  EXPECT_TRUE(steps.ErrorText().contains("genbranch"));
  // Nothing of the step stayed: no primary key either.
  EXPECT_EQ(db.query("SELECT count(*) FROM pg_constraint WHERE connamespace = current_schema()::regnamespace "
                     "AND conname = 'pk_accledger_master'")
                .cell(0, 0)
                .toInt(),
            0);
}

// The same failing step, now inside an open scope: the scope takes over the failure, so no box is
// shown and the step only returns false and keeps its text.
TEST(AccTableCreate, StepInsideATransactionScopeJoinsItAndShowsNothing) {
  testsupport::ScratchDatabase db;
  const QString cnn = db.connectionString();
  db::TransactionScope scope(cnn);
  clsAccTableCreate steps;
  EXPECT_TRUE(steps.CreateTables(cnn));
  EXPECT_FALSE(steps.CreateKeys(cnn));  // the fail-fast prompts would fail the test on a box
  EXPECT_FALSE(steps.ErrorText().isEmpty());
  EXPECT_TRUE(scope.failed());
  // After one failure the scope is lost as a whole, so a further step is refused too.
  EXPECT_FALSE(steps.CreateViews(cnn));
  // CreateTables returned true, yet its tables go with the rollback, which shows that it had not
  // committed on its own.
  scope.rollback();
  EXPECT_EQ(db.query("SELECT count(*) FROM pg_tables WHERE schemaname = current_schema() "
                     "AND tablename = 'accledger_master'")
                .cell(0, 0)
                .toInt(),
            0);
}

TEST(AccTableCreate, BranchDefaultsGiveANewBranchTheSeriesOfTheFirst) {
  AccountsDatabase db;
  // Each series of a branch as its row without key and branch, in serial order.
  auto seriesOf = [&](int branch) {
    // Key and branch necessarily differ between branches, so both are taken out before the rows
    // are compared. Ordering by serial also checks that the copies follow the order of the first
    // branch.
    return db.value(QStringLiteral("SELECT string_agg((to_jsonb(s) - 'series_sno' - 'branch_sno')::text, '|' "
                                   "ORDER BY s.Series_Sno) FROM AccVchSeries_Table s WHERE s.Branch_Sno = $1"),
                    {db::Value::integer(branch)});
  };
  clsAccTableCreate steps;
  ASSERT_TRUE(steps.AddBranchDefaults(db.cnn(), 2)) << steps.ErrorText().toStdString();
  EXPECT_EQ(db.intValue("SELECT count(*) FROM AccVchSeries_Table WHERE Branch_Sno = 2"), 22);
  EXPECT_EQ(seriesOf(2), seriesOf(1));

  // The new branch numbers its vouchers on its own and finds its series in either book.
  const int payment = db.intValue("SELECT Series_Sno FROM AccVchSeries_Table WHERE Branch_Sno = 2 "
                                  "AND VchType_Sno = 2 AND NOT Suspense");
  // Two vouchers go into series 2, the Main series of type 2 in branch 1. The next voucher uses
  // branch 2's own series and must get number 1, not 3.
  db.exec("SELECT Stp_VoucherInsert(0,2,2,'',45000,0,0,'',false,'',1,0,'','');"
          "SELECT Stp_VoucherInsert(0,2,2,'',45000,0,0,'',false,'',1,0,'','')");
  const int mas = db.intValue(QStringLiteral("SELECT Stp_VoucherInsert(0,2,%1,'',45000,0,0,'',false,'',1,0,'','')")
                                  .arg(payment));
  EXPECT_EQ(db.value("SELECT Vch_No || ':' || Branch_Sno FROM AccVoucher_Master WHERE Mas_Sno = $1",
                     {db::Value::integer(mas)}),
            "1:2");
  clsVchSeries series;
  // found goes in as 2, a series of branch 1, and must come back as the Suspense series of branch
  // 2.
  int found = 2;
  QString typeName;
  QString seriesName;
  EXPECT_TRUE(series.FindSeries(db.cnn(), 2, found, 2, 2, typeName, seriesName));
  EXPECT_EQ(seriesName, "Suspense");
  EXPECT_EQ(db.intValue("SELECT Branch_Sno FROM AccVchSeries_Table WHERE Series_Sno = $1",
                        {db::Value::integer(found)}),
            2);
}

// Series a branch already has are kept as they are, and only the gaps are filled.
TEST(AccTableCreate, BranchDefaultsAddOnlyTheSeriesABranchLacks) {
  AccountsDatabase db;
  // The branch already has its own "MAIN" receipt series under another spelling.
  clsVchSeries own;
  // Differs from the default Main only in letter case, so it must count as the same series.
  own.setSeriesName("main");
  own.VchType()->setVchTypeSno(1);
  own.setBranchSno(2);
  own.setNumMethod(1);
  int ownSno = 0;
  own.Save(db.cnn(), 0, ownSno);
  ASSERT_NE(ownSno, 0) << own.ErrorText().toStdString();

  clsAccTableCreate steps;
  ASSERT_TRUE(steps.AddBranchDefaults(db.cnn(), 2)) << steps.ErrorText().toStdString();
  // The second run must find nothing left to add: the count stays at 22, the branch's own series
  // plus 21 defaults.
  ASSERT_TRUE(steps.AddBranchDefaults(db.cnn(), 2)) << steps.ErrorText().toStdString();
  EXPECT_EQ(db.intValue("SELECT count(*) FROM AccVchSeries_Table WHERE Branch_Sno = 2"), 22);
  // Still the branch's own row: its spelling, NumMethod 1 and Standard false were not replaced by
  // default values.
  EXPECT_EQ(db.value("SELECT Series_Name || ':' || NumMethod || ':' || Standard FROM AccVchSeries_Table "
                     "WHERE Branch_Sno = 2 AND VchType_Sno = 1 AND NOT Suspense"),
            "main:1:false");
}

// Branch 99 has no row in genbranch, so the foreign key refuses its series and the step fails as a
// whole.
TEST(AccTableCreate, BranchDefaultsForAnUnknownBranchAddNothing) {
  AccountsDatabase db;
  clsAccTableCreate steps;
  {
    testsupport::ScopedPrompts prompts;
    prompts->expect(testsupport::PromptKind::Box, "genbranch", basekit::AnswerOk);
    EXPECT_FALSE(steps.AddBranchDefaults(db.cnn(), 99));
  }
  EXPECT_TRUE(steps.ErrorText().contains("genbranch")) << steps.ErrorText().toStdString();
  // Looks at the table itself, since a false return alone would not show that no series was left
  // behind.
  EXPECT_EQ(db.intValue("SELECT count(*) FROM AccVchSeries_Table WHERE Branch_Sno = 99"), 0);
}
