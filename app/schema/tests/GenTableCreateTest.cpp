/*
 * Tests the builder that creates the general part of a company database in steps: tables, views,
 * functions, procedures and indexes. The first tests check what a finished database contains,
 * which defaults apply and that the later steps can run again over existing data. The others make
 * a step fail, either through a broken SQL text or an unreachable database. A step that runs alone
 * reports its error in one message box and undoes itself; inside a TransactionScope it shows no
 * box and fails the whole build instead.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>
#include "DbError.h"
#include "GeneralSchemaDatabase.h"
#include "ScriptedPrompts.h"
#include "TransactionScope.h"
#include "clsGenTableCreate.h"

using schematest::GeneralSchemaDatabase;
using testsupport::PromptKind;
using testsupport::ScopedPrompts;
using testsupport::ScratchDatabase;

namespace {

// A builder whose text for one object is broken, as a faulty release would ship it.
class BrokenTextBuilder : public clsGenTableCreate {
public:
  // Takes the end of a resource path; the text of that one object is replaced.
  explicit BrokenTextBuilder(QString brokenPath) : brokenPath_(std::move(brokenPath)) {}

protected:
  // All other paths get their real text, so the objects sent before the broken one are created
  // normally and the test can see whether they are undone.
  QString sqlText(const QString& resourcePath) const override {
    if (resourcePath.endsWith(brokenPath_)) return QStringLiteral("CREATE FUNCTION Broken( AS");
    return clsGenTableCreate::sqlText(resourcePath);
  }

private:
  QString brokenPath_;
};

// Returns the first column of each row as text, in the order of the query.
QStringList names(const ScratchDatabase& database, const QString& sql) {
  db::Recordset rows = database.query(sql);
  QStringList list;
  for (int row = 0; row < rows.rowCountUnfiltered(); ++row) list << rows.cell(row, 0).toString();
  return list;
}

// The backslash makes the underscore literal, which LIKE would otherwise take as any one
// character. PostgreSQL stores unquoted names in lower case, hence the lower-case patterns here
// and below.
QStringList generalFunctions(const ScratchDatabase& database) {
  return names(database, QStringLiteral(
      "SELECT proname FROM pg_proc WHERE pronamespace = 'public'::regnamespace "
      "AND (proname LIKE 'stp\\_%' OR proname LIKE 'udf\\_%') ORDER BY proname"));
}

// Every row of the general tables, as text, to see whether anything changed.
QString allRows(const ScratchDatabase& database) {
  QString text;
  // Rows are sorted by their text, so the result does not depend on the order in which the server
  // happens to return them. A new general table must be added to this list to be covered.
  for (const char* table : {"GenBranch", "GenCompany", "GenRights_Table", "GenSecurity_Type",
                            "GenSetup", "GenUser_Branch", "GenUser_Table", "GenUser_Templates"}) {
    text += QStringLiteral("%1: %2\n").arg(table).arg(
        names(database, QStringLiteral("SELECT t::text FROM %1 t ORDER BY 1").arg(table))
            .join(QStringLiteral(" | ")));
  }
  return text;
}

TEST(GenTableCreate, FreshDatabaseReceivesTheWholeGeneralPart) {
  GeneralSchemaDatabase database;

  EXPECT_EQ(names(database, QStringLiteral(
                "SELECT table_name FROM information_schema.tables WHERE table_schema = 'public' "
                "AND table_type = 'BASE TABLE' AND table_name LIKE 'gen%' ORDER BY 1")),
            QStringList({"genbranch", "gencompany", "genrights_table", "gensecurity_type",
                         "gensetup", "genuser_branch", "genuser_table", "genuser_templates"}));
  EXPECT_EQ(names(database, QStringLiteral(
                "SELECT table_name FROM information_schema.views WHERE table_schema = 'public' "
                "AND table_name LIKE 'vi\\_user%' ORDER BY 1")),
            QStringList({"vi_userbranch", "vi_usertable", "vi_usertable_withrights"}));
  const QStringList functions = generalFunctions(database);
  // The 32 procedures here and the 14 functions below make up the 46 that a later test expects, so
  // a new one changes both places.
  EXPECT_EQ(functions.filter(QRegularExpression("^stp_")).size(), 32);
  // Six of the general part, the two row-version triggers' functions, the key rule, a save's row
  // check and the four of its token.
  EXPECT_EQ(functions.filter(QRegularExpression("^udf_")).size(), 14);
  // Only primary and foreign keys are listed. GenCompany has no primary key, so no name for it
  // appears.
  EXPECT_EQ(names(database, QStringLiteral(
                "SELECT conname FROM pg_constraint c JOIN pg_class t ON t.oid = c.conrelid "
                "WHERE t.relname LIKE 'gen%' AND contype IN ('p', 'f') ORDER BY 1")),
            QStringList({"fk_genrights_table_gensecurity_type", "fk_genuser_branch_genbranch",
                         "fk_genuser_branch_genuser_table", "fk_genuser_table_genbranch",
                         "fk_genuser_templates_genuser_table", "pk_genbranch", "pk_gensecuritytype",
                         "pk_gensetup", "pk_genuser_branch", "pk_genuser_templates",
                         "pk_rights_table_rights_sno", "pk_user_table_user_sno"}));
  // Every column but the identities and the template's user and bytes has a default (the five
  // row versions among them).
  EXPECT_EQ(database.query("SELECT count(*) FROM information_schema.columns WHERE table_schema = 'public' "
                           "AND table_name LIKE 'gen%' AND column_default IS NOT NULL")
                .cell(0, 0)
                .toInt(),
            88);
  EXPECT_EQ(names(database, QStringLiteral("SELECT indexname FROM pg_indexes WHERE tablename = 'genuser_templates' "
                                           "AND indexname LIKE 'ix\\_%'")),
            QStringList({"ix_genuser_templates"}));
}

TEST(GenTableCreate, DefaultsFillWhatAnInsertLeavesOut) {
  GeneralSchemaDatabase database;
  // Only the currency symbol is given; the three columns read back must come from their defaults.
  database.exec("INSERT INTO GenSetup (CurrencySymbol) VALUES ('Rs.')");
  db::Recordset setup =
      database.query("SELECT DateSeparator, FontName, LastBackupOn::text FROM GenSetup");
  EXPECT_EQ(setup.cell(0, 0).toString(), "-");
  EXPECT_EQ(setup.cell(0, 1).toString(), "Arial");
  EXPECT_EQ(setup.cell(0, 2).toString(), "1900-01-01 00:00:00");

  // The branch has to come first: a user's branch defaults to 1, and the foreign key demands that
  // this branch exists.
  database.exec("INSERT INTO GenBranch (Branch_Name) VALUES ('Main')");
  database.exec("INSERT INTO GenUser_Table (User_Name) VALUES ('Ravi')");
  db::Recordset user = database.query("SELECT Branch_Sno, User_Status, Security_Sno FROM GenUser_Table");
  EXPECT_EQ(user.cell(0, 0).toInt(), 1);
  EXPECT_EQ(user.cell(0, 1).toInt(), 1);
  EXPECT_EQ(user.cell(0, 2).toInt(), 0);
}

TEST(GenTableCreate, EveryMemberButTheTableStepRunsAgainWithoutChangingARow) {
  GeneralSchemaDatabase database;
  // The inserts follow the foreign keys: branch and user before the rows that refer to them. Each
  // of these tables holds a row, so a step that emptied or rebuilt one would show.
  database.exec(R"sql(
    INSERT INTO GenBranch (Branch_Code, Branch_mCode, Branch_Name, Branch_mName) VALUES ('001', '001', 'Main', 'MAIN');
    INSERT INTO GenSecurity_Type (Security_Name, Security_mName) VALUES ('Clerk', 'CLERK');
    INSERT INTO GenRights_Table (Rights_Name, Rights_mName, HasRights) VALUES ('mEntry', 'MENTRY', true);
    INSERT INTO GenUser_Table (User_Name, User_mName, Security_Sno) VALUES ('Ravi', 'RAVI', 1);
    INSERT INTO GenUser_Branch (User_Sno, Branch_Sno) VALUES (1, 1);
    INSERT INTO GenUser_Templates (User_Sno, Template) VALUES (1, '\x0102');
  )sql");
  const QString before = allRows(database);

  // CreateTBL is left out on purpose, as the one step that is not meant to run twice.
  clsGenTableCreate builder;
  EXPECT_TRUE(builder.CreateVI(database.cnn())) << builder.ErrorText().toStdString();
  EXPECT_TRUE(builder.CreateUDF(database.cnn())) << builder.ErrorText().toStdString();
  EXPECT_TRUE(builder.CreateSTP(database.cnn())) << builder.ErrorText().toStdString();
  EXPECT_TRUE(builder.CreateIDX(database.cnn())) << builder.ErrorText().toStdString();

  EXPECT_EQ(allRows(database), before);
  // The functions are replaced and not added a second time: still 32 procedures and 14 functions.
  EXPECT_EQ(generalFunctions(database).size(), 46);
}

TEST(GenTableCreate, BrokenTextAloneIsReportedOnceAndUndoesTheWholeStep) {
  ScratchDatabase database;
  clsGenTableCreate builder;
  // The earlier steps run with the real builder, so that the broken procedure text is the only
  // fault in the step under test.
  ASSERT_TRUE(builder.CreateTBL(database.connectionString()));
  ASSERT_TRUE(builder.CreateVI(database.connectionString()));
  ASSERT_TRUE(builder.CreateUDF(database.connectionString()));

  ScopedPrompts prompts;
  // The expected box is announced before the call, together with the answer it will get.
  prompts->expect(PromptKind::Box, "syntax error", basekit::AnswerOk);
  BrokenTextBuilder broken(QStringLiteral("procedures/Stp_GenUserDelete.sql"));
  EXPECT_FALSE(broken.CreateSTP(database.connectionString()));
  EXPECT_TRUE(broken.ErrorText().contains("syntax error")) << broken.ErrorText().toStdString();
  // One failure must give one box, not one for every object that follows.
  EXPECT_EQ(prompts->shown().size(), 1u);
  // The procedures sent before the broken one are gone with it.
  EXPECT_EQ(generalFunctions(database).filter(QRegularExpression("^stp_")).size(), 0);
}

TEST(GenTableCreate, BrokenTextInsideTheBuildFailsTheBuildWithoutAPrompt) {
  ScratchDatabase database;
  {
    // Opened on the same connection string as the steps below, which makes them part of one
    // transaction.
    db::TransactionScope build(database.connectionString());
    clsGenTableCreate builder;
    ASSERT_TRUE(builder.CreateTBL(database.connectionString()));
    BrokenTextBuilder broken(QStringLiteral("views/Vi_UserTable.sql"));
    EXPECT_FALSE(broken.CreateVI(database.connectionString()));
    EXPECT_TRUE(broken.ErrorText().contains("syntax error"));
    // The failure is recorded in the scope itself, so it also reaches steps run by another builder
    // object.
    EXPECT_TRUE(build.failed());
    // Later steps of a failed build refuse at once with the first error.
    EXPECT_FALSE(builder.CreateUDF(database.connectionString()));
    // The second builder reports the error of the first failing step, not one of its own.
    EXPECT_EQ(builder.ErrorText(), broken.ErrorText());
    // A failed build cannot be committed, even by an explicit call.
    EXPECT_FALSE(build.commit());
  }
  // Read after the scope has closed. The tables had been created successfully before the views
  // failed, so finding none proves that the whole build was undone. The catalog pg_class also
  // lists indexes and sequences, so those are covered too.
  EXPECT_EQ(database.query("SELECT count(*) FROM pg_class WHERE relname LIKE 'gen%'").cell(0, 0).toInt(), 0);
}

TEST(GenTableCreate, UnreachableDatabaseIsReportedOnce) {
  ScopedPrompts prompts;
  prompts->expect(PromptKind::Box, "", basekit::AnswerOk);
  clsGenTableCreate builder;
  // The connection itself fails here. The builder turns that into false, an error text and one
  // box, where clsGenSetup::Load throws.
  EXPECT_FALSE(builder.CreateSTP(testsupport::serverConnectionString("no_such_company_db")));
  EXPECT_FALSE(builder.ErrorText().isEmpty());
  EXPECT_EQ(prompts->shown().size(), 1u);
}

}  // namespace
