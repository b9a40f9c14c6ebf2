/*
 * Tests the stored procedures for branches against a database: insert, alter, display, duplicate
 * test, lookup, selection list and delete. The shared helpers run a procedure through a fresh
 * Command, return its integer result and keep its error text in one field. The next helper call
 * overwrites that text, so it has to be read right after the call it belongs to. Branches are
 * numbered from 1 in the order they are stored, so the sequence of saves in a test decides which
 * branch a later literal number means.
 */
#include <gtest/gtest.h>

#include "Command.h"
#include "GeneralSchemaDatabase.h"
#include "clsUtility.h"

using db::Command;
using db::Value;
using schematest::GeneralSchemaDatabase;

namespace {

// GoogleTest builds a new fixture object for each test, so the database member is constructed anew
// and the expected branch numbers can start at 1 every time.
class BranchProcedures : public ::testing::Test {
protected:
  // Stores a branch as the branch screen does; the branch number, or 0 with error.
  int saveBranch(int sno, const QString& code, const QString& name, int ledSno = 0) {
    // Number 0 stores a new branch, and an existing number alters that branch. The parameters are
    // positional, so their order must follow the procedure: code and name are each followed by
    // their match key, then come the print name, five address lines, phone, main flag, status and
    // ledger number.
    Command command(database.cnn());
    const int result = command.executeValue(
        "Stp_GenBranchInsert",
        {Value::integer(sno), Value::text(code), Value::text(clsUtility::KeyText(code)),
         Value::text(name), Value::text(clsUtility::KeyText(name)), Value::text(name),
         Value::text("Street"), Value::text(""), Value::text(""), Value::text(""),
         Value::text(""), Value::text("0431"), Value::boolean(sno == 1), Value::tinyInt(1),
         Value::integer(ledSno)});
    // The Command ends with this function, so its error text is copied to the fixture for the test
    // to read.
    error = command.SQLError();
    return result;
  }
  int call(const QString& procedure, const db::Params& params) {
    Command command(database.cnn());
    const int result = command.executeValue(procedure, params);
    error = command.SQLError();
    return result;
  }
  // Gives 1 when the branch is gone, or 0 with the reason in error when the delete is refused.
  int deleteBranch(int sno) { return call("Stp_GenBranchDelete", {Value::integer(sno)}); }

  GeneralSchemaDatabase database;
  QString error;
};

TEST_F(BranchProcedures, InsertAlterAndDisplay) {
  // This first ledger gets number 1, which the second branch passes as its ledger number below.
  database.exec("INSERT INTO AccLedger_Master (Led_Name) VALUES ('Trichy Cash')");
  ASSERT_EQ(saveBranch(0, "001", "Main"), 1);
  ASSERT_EQ(saveBranch(0, "TR-2", "Trichy", 1), 2);
  // The branch keeps its own code here, so this also shows that altering does not mistake the
  // branch for a duplicate of itself. The result is the same number 2, not a new one.
  EXPECT_EQ(saveBranch(2, "TR-2", "Trichy Town", 1), 2);

  Command command(database.cnn());
  auto rows = command.executeRecordset("Stp_GenBranchDisplay", {Value::integer(2)});
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->RecordCount(), 1);
  const QStringList columns = {
      "Branch_Sno", "Branch_Code", "Branch_mCode", "Branch_Name", "Branch_mName",
      "Branch_PrintName", "Branch_Address1", "Branch_Address2", "Branch_Address3",
      "Branch_Address4", "Branch_Address5", "Branch_Phone", "Branch_IsMain", "Branch_Status",
      "Branch_LedSno", "Branch_LedName"};
  // The count must hold before the loop, since the loop uses the expected list's indexes on the
  // recordset's fields.
  ASSERT_EQ(rows->fieldCount(), columns.size());
  for (int i = 0; i < columns.size(); ++i) {
    // PostgreSQL folds unquoted names to lower case, so the comparison ignores case.
    EXPECT_EQ(rows->fieldInfo(i).name.toLower(), columns[i].toLower());
  }
  EXPECT_EQ(rows->Fields("Branch_Name").toText(), "Trichy Town");
  // The match key drops punctuation, so TR-2 is stored as TR2.
  EXPECT_EQ(rows->Fields("Branch_mCode").toText(), "TR2");
  EXPECT_EQ(rows->Fields("Branch_LedName").toText(), "Trichy Cash");

  // Without a parameter the procedure returns all branches instead of one.
  rows = command.executeRecordset("Stp_GenBranchDisplay", {});
  ASSERT_TRUE(rows);
  EXPECT_EQ(rows->RecordCount(), 2);
  rows->setFilter("Branch_Sno = 1");
  EXPECT_EQ(rows->Fields("Branch_LedName").toText(), "") << "no ledger with number 0";
}

TEST_F(BranchProcedures, AlteringABranchThatDoesNotExistIsRefused) {
  saveBranch(0, "001", "Main");
  // Only number 1 exists. The count below makes sure that an unknown number is refused and not
  // stored as a new branch.
  EXPECT_EQ(saveBranch(7, "X", "Ghost"), 0);
  EXPECT_EQ(error, "No Branch Found..");
  EXPECT_EQ(database.count("GenBranch"), 1);
}

// Keys are tested against both codes and names, whichever of the two the user typed. The three
// branches overlap on purpose: MAIN2 is the code of the second, while TRICHY is both the name of
// the second and the code of the third.
TEST_F(BranchProcedures, DuplicateTestCrossChecksCodesAndNames) {
  saveBranch(0, "001", "Main");
  saveBranch(0, "MAIN2", "Trichy");
  saveBranch(0, "TRICHY", "Salem");
  const struct {
    QString key;
    int result;
    QString text;
  } cases[] = {
      {"MAIN", 1, "Name Already Exists.."},
      {"001", 1, "Code Already Exists.."},
      {"MAIN2", 1, "Code Already Exists.."},
      // One branch's name and another's code: the name wins.
      {"TRICHY", 1, "Name Already Exists.."},
      {"MADURAI", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key.toStdString());
    // Either a nonzero result or an error text counts as a duplicate here; the next check then
    // pins the exact text, which is empty for the free key MADURAI.
    const int result = call("Stp_IsDuplicateBranch", {Value::text(c.key)});
    // A refusal comes back as a failed call carrying the text.
    EXPECT_EQ(result != 0 || !error.isEmpty(), c.result == 1);
    EXPECT_EQ(error, c.text);
  }
}

// Both T2 and TRICHY must lead to branch 2. The number is the procedure's result and the branch
// name comes back as its first output value; an unknown key gives 0 and an error text.
TEST_F(BranchProcedures, LookUpByMatchNameOrCode) {
  saveBranch(0, "001", "Main");
  saveBranch(0, "T2", "Trichy");
  const struct {
    QString key;
    int sno;
    QString name;
  } cases[] = {{"TRICHY", 2, "Trichy"}, {"T2", 2, "Trichy"}, {"001", 1, "Main"}, {"SALEM", 0, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key.toStdString());
    Command command(database.cnn());
    EXPECT_EQ(command.executeValue("Stp_GetBranchSno", {Value::text(c.key)}), c.sno);
    if (c.sno) EXPECT_EQ(command.outValues().at(0).toString(), c.name);
    else EXPECT_EQ(command.SQLError(), "No Branch Found..");
  }
}

TEST_F(BranchProcedures, SelectionListLeavesOutOneBranch) {
  saveBranch(0, "001", "Main");
  saveBranch(0, "T2", "Trichy");
  saveBranch(0, "S3", "Salem");
  database.exec("UPDATE GenBranch SET Branch_Status = 2 WHERE Branch_Sno = 3");
  Command command(database.cnn());
  // The parameter names the branch to leave out. Leaving out 1 keeps 2 and 3, and name order puts
  // Salem before Trichy although Salem has the higher number.
  auto rows = command.executeRecordset("Stp_GenBranchSelectionList", {Value::integer(1)});
  ASSERT_TRUE(rows);
  EXPECT_EQ(rows->fieldInfo(0).name, "branch_mname");
  EXPECT_EQ(rows->fieldInfo(1).name, "branch_name");
  EXPECT_EQ(rows->fieldInfo(2).name, "branch_sno");
  ASSERT_EQ(rows->RecordCount(), 2);
  EXPECT_EQ(rows->Fields("Branch_Name").toText(), "Salem") << "inactive branches are listed, in name order";
  rows->MoveNext();
  EXPECT_EQ(rows->Fields("Branch_Name").toText(), "Trichy");
  rows = command.executeRecordset("Stp_GenBranchSelectionList", {});
  ASSERT_TRUE(rows);
  EXPECT_EQ(rows->RecordCount(), 3);
}

TEST_F(BranchProcedures, DeleteTakesTheRowsThatHangOnTheBranch) {
  saveBranch(0, "001", "Main");
  saveBranch(0, "T2", "Trichy");
  // Ravi is user 1 and belongs to branch 1, with access rows for both branches. Deleting branch 2
  // must take his second access row and keep the first.
  database.exec(R"sql(
    INSERT INTO GenUser_Table (User_Name, User_mName, Branch_Sno) VALUES ('Ravi', 'RAVI', 1);
    INSERT INTO GenUser_Branch (User_Sno, Branch_Sno) VALUES (1, 1), (1, 2);
    INSERT INTO AccLedger_Branch (Led_Sno, Branch_Sno) VALUES (1, 2);
    INSERT INTO AccVchSeries_Table (Branch_Sno) VALUES (2);
    INSERT INTO ColLoanBranchSetup (Branch_Sno) VALUES (2);
  )sql");
  EXPECT_EQ(deleteBranch(2), 1) << error.toStdString();
  EXPECT_EQ(database.count("GenBranch"), 1);
  // The argument may carry its own WHERE clause behind the table name.
  EXPECT_EQ(database.count("GenUser_Branch WHERE Branch_Sno = 2"), 0);
  EXPECT_EQ(database.count("GenUser_Branch"), 1);
  EXPECT_EQ(database.count("AccLedger_Branch"), 0);
  EXPECT_EQ(database.count("AccVchSeries_Table"), 0);
  EXPECT_EQ(database.count("ColLoanBranchSetup"), 0);
}

TEST_F(BranchProcedures, RefusedDeleteLeavesEverythingInPlace) {
  saveBranch(0, "001", "Main");
  saveBranch(0, "T2", "Trichy");
  saveBranch(0, "S3", "Salem");
  // Branches 2 and 3 each get a full set of dependent rows plus one row that blocks the delete. A
  // delete that removed dependents before it was refused would therefore show up in the counts at
  // the end.
  database.exec(R"sql(
    INSERT INTO GenUser_Table (User_Name, User_mName, Branch_Sno) VALUES ('Ravi', 'RAVI', 1);
    INSERT INTO GenUser_Branch (User_Sno, Branch_Sno) VALUES (1, 2), (1, 3);
    INSERT INTO AccLedger_Branch (Led_Sno, Branch_Sno) VALUES (1, 2), (1, 3);
    INSERT INTO AccVchSeries_Table (Branch_Sno) VALUES (2), (3);
    INSERT INTO ColLoanBranchSetup (Branch_Sno) VALUES (2), (3);
    -- Branch 2 has a cancelled voucher; branch 3 an area that names it.
    INSERT INTO AccVoucher_Master (Branch_Sno, Vch_Cancel) VALUES (2, true);
    INSERT INTO AccArea_Master (Branch_Sno) VALUES (3);
  )sql");
  // A cancelled voucher still counts as a transaction, so branch 2 cannot go. Number 9 was never
  // stored and gets its own text.
  const struct {
    int sno;
    QString text;
  } cases[] = {{2, "Having Transaction.."}, {3, "Branch was used in Master.."}, {9, "No Branch Found.."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sno);
    EXPECT_EQ(deleteBranch(c.sno), 0);
    EXPECT_EQ(error, c.text);
  }
  EXPECT_EQ(database.count("GenBranch"), 3);
  EXPECT_EQ(database.count("GenUser_Branch"), 2);
  EXPECT_EQ(database.count("AccLedger_Branch"), 2);
  EXPECT_EQ(database.count("AccVchSeries_Table"), 2);
  EXPECT_EQ(database.count("ColLoanBranchSetup"), 2);
}

}  // namespace
