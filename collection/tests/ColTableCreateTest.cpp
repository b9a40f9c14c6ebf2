// The loan schema builder on a fresh company database.
#include <gtest/gtest.h>
#include "ScriptedPrompts.h"
#include "clsColTableCreate.h"
#include "loan_fixture.h"

namespace {

using collection_test::LoanDatabase;

// No builder is called here: the fixture has to have built the schema by the time it is
// constructed. The names are in lower case because PostgreSQL folds unquoted identifiers that way.
TEST(ColTableCreate, BuildsEveryLoanObject) {
  LoanDatabase book;
  EXPECT_EQ(book.intValue("SELECT count(*) FROM information_schema.tables WHERE table_name IN "
                          "('colgroupmaster','colloanbranchsetup','colloanpayment',"
                          "'colloanreceipt_detail','colloanreceipt_master','colloansetup',"
                          "'colpartymaster','colimportkey') AND table_type = 'BASE TABLE'"),
            8);
  // Eleven views start with vi_col; the twelfth, vi_loanwiseamtreceived, doesn't and has to be
  // named.
  EXPECT_EQ(book.intValue("SELECT count(*) FROM pg_views WHERE viewname LIKE 'vi_col%' "
                          "OR viewname = 'vi_loanwiseamtreceived'"),
            12);
  // The doubled backslash reaches the server as one and makes the underscore literal, since a bare
  // underscore in LIKE matches any character. The exclusions take out functions that share the
  // udf_ prefix but are not in the loan part's list, which leaves its thirteen. A new udf_
  // function elsewhere needs its own exclusion here.
  EXPECT_EQ(book.intValue("SELECT count(*) FROM pg_proc WHERE proname LIKE 'udf\\_%' "
                          "AND proname NOT LIKE 'udf\\_acc%' AND proname NOT IN "
                          "('udf_mtrim','udf_prefill','udf_nextrowversion','udf_noterowchange','udf_keytaken',"
                          "'udf_rowatversion','udf_noteanswer','udf_notesave','udf_storedkey','udf_settlesave') "
                          "AND proname NOT LIKE 'udf\\_get%'"),
            13);
  EXPECT_EQ(book.intValue("SELECT count(*) FROM pg_trigger WHERE tgname = 'tr_updatercptamount'"),
            1);
  // Goes by the name prefix, so a new relation is counted when its constraint name starts with
  // fk_col.
  EXPECT_EQ(book.intValue("SELECT count(*) FROM pg_constraint WHERE conname LIKE 'fk_col%'"), 24);
}

// The row goes in before the rebuild, so the final count tells whether dropping and creating the
// objects touched the tables. Reading the row through Stp_ColGroupMasterDisplay as well shows that
// the recreated procedure can be called and still finds the data.
TEST(ColTableCreate, RebuildingViewsFunctionsProceduresAndTriggerKeepsTheData) {
  LoanDatabase book;
  book.exec("INSERT INTO ColGroupMaster (Group_Name, Group_mName) VALUES ('Primary', 'PRIMARY')");
  clsColTableCreate builder;
  EXPECT_TRUE(builder.CreateVI(book.cnn())) << builder.ErrorText().toStdString();
  EXPECT_TRUE(builder.CreateUDF(book.cnn())) << builder.ErrorText().toStdString();
  EXPECT_TRUE(builder.CreateSTP(book.cnn())) << builder.ErrorText().toStdString();
  EXPECT_TRUE(builder.CreateTRI(book.cnn())) << builder.ErrorText().toStdString();
  EXPECT_EQ(book.intValue("SELECT count(*) FROM ColGroupMaster"), 1);
  EXPECT_EQ(book.intValue("SELECT count(*) FROM Stp_ColGroupMasterDisplay(0)"), 1);
}

TEST(ColTableCreate, RefusedStepRollsBackAndReportsOnce) {
  testsupport::ScratchDatabase db;  // no general or accounts tables for the relations to find
  clsColTableCreate builder;
  // The tables can be built on a bare database; the step after it is the one that refers to tables
  // outside the loan part.
  ASSERT_TRUE(builder.CreateTBL(db.connectionString()));
  {
    testsupport::ScopedPrompts prompts;
    // One box is scripted, answered with OK, for the single message a refused step shows.
    prompts->expect(testsupport::PromptKind::Box, "genbranch", basekit::AnswerOk);
    EXPECT_FALSE(builder.CreateIDX(db.connectionString()));
  }
  EXPECT_TRUE(builder.ErrorText().contains("genbranch"));
  // The primary keys added before the refusal went with it.
  EXPECT_EQ(db.query("SELECT count(*) FROM pg_constraint WHERE conname = 'pk_colgroupmaster'")
                .cell(0, 0)
                .toInt(),
            0);
}

// Checks numbers as much as names: the settings row refers to the ledger group and the ledgers by
// number, so a record created under another number would leave it pointing at the wrong one.
TEST(ColTableCreate, DefaultDataGivesTheRecordsTheSystemFindsByNumber) {
  LoanDatabase book;
  clsColTableCreate builder;
  ASSERT_TRUE(builder.AddDefaultData(book.cnn())) << builder.ErrorText().toStdString();
  // Types numbered 11 and lower are left out, so the comparison covers just the two loan types.
  // The ordering inside string_agg keeps the text the same from run to run.
  EXPECT_EQ(book.value("SELECT string_agg(VchType_Sno || ' ' || VchType_Name, ', ' ORDER BY "
                       "VchType_Sno) FROM AccVchType_Master WHERE VchType_Sno > 11"),
            "12 Loan Payment, 13 Loan Receipt");
  EXPECT_EQ(book.value("SELECT string_agg(VchType_Sno || ' ' || Series_Name || ' ' || NumMethod, "
                       "', ' ORDER BY VchType_Sno) FROM AccVchSeries_Table "
                       "WHERE VchType_Sno > 11 AND Branch_Sno = 1"),
            "12 Main 3, 13 Main 0");
  EXPECT_EQ(book.value("SELECT Led_GrpName || ' under ' || Led_GrpUnder FROM AccLedGrp_Master "
                       "WHERE Led_GrpSno = 31"),
            "Loan Party(s) under 1");
  EXPECT_EQ(book.value("SELECT string_agg(Led_Sno || ' ' || Led_Name || ' ' || Led_GrpSno, ', ' "
                       "ORDER BY Led_Sno) FROM AccLedger_Master WHERE Led_Sno BETWEEN 4 AND 8"),
            "4 Interest Income A/c 26, 5 Document Income A/c 26, 6 Default Income A/c 26, "
            "7 Add & Less A/c 26, 8 Shortage & Excess A/c 4");
  // Ties the earlier checks together: group 31 and ledgers 4 to 8 are the records compared above,
  // in the order interest, document charge, default, add/less and excess. concat_ws skips nulls,
  // so a column left unset would shorten the text and fail the comparison.
  EXPECT_EQ(book.value("SELECT concat_ws(' ', LoanSetup_Sno, LoanLedGrpSno, InterestLedSno, "
                       "DocChgLedSno, DefaultLedSno, AddLessLedSno, ExcessLedSno, "
                       "CalcNippuAfterDaily, CalcNippuAfterWeekly) FROM ColLoanSetup"),
            "1 31 4 5 6 7 8 30 5");
  EXPECT_EQ(book.value("SELECT Branch_Sno || '[' || ImagePath || ']' FROM ColLoanBranchSetup"), "1[]");
  EXPECT_EQ(book.value("SELECT Group_Sno || ' ' || Group_Name FROM ColGroupMaster WHERE Group_IsMain"),
            "1 Primary");
  EXPECT_EQ(book.intValue("SELECT count(*) FROM Stp_ColLoanSetupDisplay(1)"), 1);
}

// Branch 1 gets its series from the default data and branch 2 from AddVoucherSeries. The text
// lists branch:type pairs, so a series missing, doubled or moved to the other branch changes it.
TEST(ColTableCreate, VoucherSeriesOfANewBranchLeaveOtherBranchesAlone) {
  LoanDatabase book;
  clsColTableCreate builder;
  ASSERT_TRUE(builder.AddDefaultData(book.cnn())) << builder.ErrorText().toStdString();
  ASSERT_TRUE(builder.AddVoucherSeries(book.cnn(), 2)) << builder.ErrorText().toStdString();
  EXPECT_EQ(book.value("SELECT string_agg(Branch_Sno || ':' || VchType_Sno, ' ' ORDER BY "
                       "Branch_Sno, VchType_Sno) FROM AccVchSeries_Table WHERE VchType_Sno > 11"),
            "1:12 1:13 2:12 2:13");
  // The new branch loads the company's loan settings.
  EXPECT_EQ(book.intValue("SELECT count(*) FROM Stp_ColLoanSetupDisplay(2)"), 1);
}

TEST(ColTableCreate, DefaultDataInsideAFailedStepLeavesNothing) {
  LoanDatabase book;
  // The loan receipt type's name is taken: its save is refused after the loan payment type's.
  book.exec("INSERT INTO AccVchType_Master (VchType_Sno, VchType_Name, VchType_mName) VALUES "
            "(20, 'Loan Receipt', 'LOANRECEIPT')");
  clsColTableCreate builder;
  {
    testsupport::ScopedPrompts prompts;
    prompts->expect(testsupport::PromptKind::Box, "", basekit::AnswerOk);
    EXPECT_FALSE(builder.AddDefaultData(book.cnn()));
  }
  EXPECT_FALSE(builder.ErrorText().isEmpty());
  // Type 12 had been accepted before 13 was refused, so a count of 0 shows that the saves share
  // one transaction instead of committing one by one.
  EXPECT_EQ(book.intValue("SELECT count(*) FROM AccVchType_Master WHERE VchType_Sno IN (12, 13)"), 0);
  EXPECT_EQ(book.intValue("SELECT count(*) FROM ColLoanSetup"), 0);
}

}  // namespace
