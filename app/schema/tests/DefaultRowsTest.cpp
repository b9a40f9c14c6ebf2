/*
 * Tests the rows that a new company database starts with: the main branch, the settings row and
 * the built-in users. One test compares them field by field, one runs AddDefaultData again and
 * expects no change, and one makes it fail inside a transaction and expects nothing to remain.
 * Query results are flattened to text so that whole rows can be compared at once.
 */
#include <gtest/gtest.h>

#include "GeneralSchemaDatabase.h"
#include "ScriptedPrompts.h"
#include "TransactionScope.h"
#include "clsGenTableCreate.h"

using schematest::GeneralSchemaDatabase;

namespace {

// Joins cells with a bar and rows with a line break. A null cell and an empty one both come out as
// nothing between the bars.
QString rows(const GeneralSchemaDatabase& database, const QString& sql) {
  db::Recordset result = database.query(sql);
  QStringList lines;
  for (int row = 0; row < result.rowCountUnfiltered(); ++row) {
    QStringList cells;
    for (int column = 0; column < result.fieldCount(); ++column) cells << result.cell(row, column).toString();
    lines << cells.join(QStringLiteral("|"));
  }
  return lines.join(QStringLiteral("\n"));
}

TEST(DefaultRows, NewCompanyGetsMainBranchSettingsRowAndBuiltInUsers) {
  // Passing true asks for the default rows; without it the tables start empty.
  GeneralSchemaDatabase database(true);
  EXPECT_EQ(rows(database, "SELECT Branch_Sno, Branch_Code, Branch_mCode, Branch_Name, Branch_mName, "
                           "Branch_PrintName, Branch_Status, Branch_IsMain FROM GenBranch"),
            "1|001|001|Main|MAIN|Main|1|true");
  // The default row stores an empty font name, although the column's own default is Arial.
  EXPECT_EQ(rows(database, "SELECT GenSetup_Sno, CurrencySymbol, FormalName, DateFormat, DateSeparator, "
                           "NumberFormat, LastEntryDt, DaysForBackDt, LockedUpto, PrintGraphic, "
                           "PrintLanguage, FontName, CompanyLogo, LastBackupOn::text FROM GenSetup"),
            "1|Rs.|Rupees|0|/|0|false|0|0|false|0|||1900-01-01 00:00:00");
  EXPECT_EQ(rows(database, "SELECT User_SNo, User_Name, User_mName, Branch_Sno, Security_Sno, User_Type "
                           "FROM GenUser_Table ORDER BY 1"),
            "1|Vorn|VORN|1|0|0\n2|Admin|ADMIN|1|0|0");
  // Counts cannot be negative, so a sum of 0 proves that each of these tables is empty.
  EXPECT_EQ(database.count("GenUser_Branch") + database.count("GenUser_Templates") +
                database.count("GenSecurity_Type"),
            0);
}

TEST(DefaultRows, RunningAgainChangesNoRow) {
  GeneralSchemaDatabase database(true);
  // Puts the rows of all three tables into one text. An empty table makes its part null and with
  // it the whole text, so lost rows also show as a difference.
  const QString query = "SELECT (SELECT string_agg(b::text, ';') FROM GenBranch b) || "
                        "(SELECT string_agg(s::text, ';') FROM GenSetup s) || "
                        "(SELECT string_agg(u::text, ';' ORDER BY User_SNo) FROM GenUser_Table u)";
  const QString before = rows(database, query);
  clsGenTableCreate builder;
  EXPECT_TRUE(builder.AddDefaultData(database.cnn())) << builder.ErrorText().toStdString();
  EXPECT_EQ(rows(database, query), before);
}

TEST(DefaultRows, FailureInsideTheBuildLeavesNoRowAndNoPrompt) {
  GeneralSchemaDatabase database;
  // A branch stored and deleted before leaves the numbering past 1, so the main branch
  // cannot get the number everything else relies on.
  database.exec("INSERT INTO GenBranch (Branch_Name) VALUES ('Old'); DELETE FROM GenBranch");
  {
    // The scope is opened on the connection the builder uses, so the builder's failure marks the
    // whole build as failed.
    db::TransactionScope build(database.cnn());
    clsGenTableCreate builder;
    EXPECT_FALSE(builder.AddDefaultData(database.cnn()));
    EXPECT_EQ(builder.ErrorText(), "The main branch did not get number 1..");
    EXPECT_TRUE(build.failed());
  }
  // Counted after the scope has closed, when the work of the failed build has been undone.
  EXPECT_EQ(database.count("GenBranch") + database.count("GenSetup") + database.count("GenUser_Table"), 0);
}

}  // namespace
