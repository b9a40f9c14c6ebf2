// The loan schema builder on a fresh company database.
#include <gtest/gtest.h>
#include "ScriptedPrompts.h"
#include "clsColTableCreate.h"
#include "loan_fixture.h"

namespace {

using collection_test::LoanDatabase;

TEST(ColTableCreate, BuildsEveryLoanObject) {
  LoanDatabase book;
  EXPECT_EQ(book.intValue("SELECT count(*) FROM information_schema.tables WHERE table_name IN "
                          "('colgroupmaster','colloanbranchsetup','colloanpayment',"
                          "'colloanreceipt_detail','colloanreceipt_master','colloansetup',"
                          "'colpartymaster') AND table_type = 'BASE TABLE'"),
            7);
  EXPECT_EQ(book.intValue("SELECT count(*) FROM pg_views WHERE viewname LIKE 'vi_col%' "
                          "OR viewname = 'vi_loanwiseamtreceived'"),
            11);
  EXPECT_EQ(book.intValue("SELECT count(*) FROM pg_proc WHERE proname LIKE 'udf\\_%' "
                          "AND proname NOT LIKE 'udf\\_acc%' AND proname NOT IN "
                          "('udf_mtrim','udf_prefill') AND proname NOT LIKE 'udf\\_get%'"),
            7);
  EXPECT_EQ(book.intValue("SELECT count(*) FROM pg_trigger WHERE tgname = 'tr_updatercptamount'"),
            1);
  EXPECT_EQ(book.intValue("SELECT count(*) FROM pg_constraint WHERE conname LIKE 'fk_col%'"), 24);
}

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
  ASSERT_TRUE(builder.CreateTBL(db.connectionString()));
  {
    testsupport::ScopedPrompts prompts;
    prompts->expect(testsupport::PromptKind::Message, "genbranch", basekit::AnswerOk);
    EXPECT_FALSE(builder.CreateIDX(db.connectionString()));
  }
  EXPECT_TRUE(builder.ErrorText().contains("genbranch"));
  // The primary keys added before the refusal went with it.
  EXPECT_EQ(db.query("SELECT count(*) FROM pg_constraint WHERE conname = 'pk_colgroupmaster'")
                .cell(0, 0)
                .toInt(),
            0);
}

}  // namespace
