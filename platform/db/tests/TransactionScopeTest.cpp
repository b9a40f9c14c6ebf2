/*
 * Runs TransactionScope against a scratch PostgreSQL database and checks what is committed, what
 * is undone and which error is reported. A scope is never handed to a Command: the two meet
 * through the connection string, so insert() works the same inside and outside a scope.
 * committedItems() looks on from another session and therefore shows whether work has really been
 * committed. Work stays only after an explicit commit() of the outermost scope.
 */
#include <gtest/gtest.h>

#include "Command.h"
#include "Connection.h"
#include "TestDatabase.h"
#include "TransactionScope.h"

using db::Command;
using db::TransactionScope;
using db::Value;
using testsupport::ScratchDatabase;

namespace {

// googletest makes a new fixture for each test, hence a new database. A scope that is local to a
// test body ends before the fixture, and so before the database member is destroyed.
class TransactionScopeTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The primary key makes a repeated name fail with 23505, the failure several tests provoke.
    // The procedure names item without a schema, so the caller's search_path decides whether the
    // row lands in public.item or upt.item.
    database.exec(R"sql(
      CREATE TABLE item (name text primary key);
      CREATE FUNCTION stp_iteminsert(p_name text) RETURNS integer LANGUAGE plpgsql AS $$
      BEGIN INSERT INTO item VALUES (p_name); RETURN 1; END $$;
      CREATE SCHEMA upt;
      CREATE TABLE upt.item (name text primary key);
    )sql");
  }

  // What another session sees: committed rows only.
  QString committedItems(const QString& table = "item") const {
    // string_agg gives null for no rows, which coalesce turns into an empty string, and the
    // ordering makes the result independent of insertion order. The table name is pasted in as it
    // stands, so pass a plain name such as upt.item.
    return database.query(QStringLiteral("SELECT coalesce(string_agg(name, ',' ORDER BY name), '') FROM %1").arg(table))
        .cell(0, 0)
        .toString();
  }

  // Gives the procedure's 1 on success and 0 when the call failed; the error text stays with the
  // local Command, so tests that need it build their own.
  int insert(const QString& connectionString, const QString& name) {
    Command command(connectionString);
    return command.executeValue("Stp_ItemInsert", {Value::text(name)});
  }

  ScratchDatabase database;
};

}  // namespace

TEST_F(TransactionScopeTest, CallsInsideAScopeCommitTogether) {
  const QString cs = database.connectionString();
  TransactionScope scope(cs);
  EXPECT_EQ(insert(cs, "a"), 1);
  EXPECT_EQ(insert(cs, "b"), 1);
  // Both calls share the scope's transaction: nothing is visible outside before the commit.
  EXPECT_EQ(committedItems(), "");
  // A command with the scope's string reads inside the transaction and counts both rows, while the
  // other session still sees none.
  Command reader(cs);
  EXPECT_EQ(reader.executeStatement("SELECT count(*) FROM item", {})->cell(0, 0).toInt(), 2);
  EXPECT_TRUE(scope.commit());
  EXPECT_EQ(committedItems(), "a,b");
}

TEST_F(TransactionScopeTest, ScopeEndedWithoutCommitLeavesNothing) {
  const QString cs = database.connectionString();
  {
    TransactionScope scope(cs);
    insert(cs, "a");
    insert(cs, "b");
  }
  EXPECT_EQ(committedItems(), "");
  // After the scope, calls run on their own again.
  EXPECT_EQ(insert(cs, "c"), 1);
  EXPECT_EQ(committedItems(), "c");
}

TEST_F(TransactionScopeTest, AFailedCallFailsTheScopeAndEveryLaterCall) {
  const QString cs = database.connectionString();
  TransactionScope scope(cs);
  EXPECT_EQ(insert(cs, "a"), 1);
  Command duplicate(cs);
  EXPECT_EQ(duplicate.executeValue("Stp_ItemInsert", {Value::text("a")}), 0);
  const QString firstError = duplicate.SQLError();
  EXPECT_TRUE(scope.failed());
  // An assertion that ends the test, because the next line dereferences the pointer.
  ASSERT_NE(scope.firstError(), nullptr);
  EXPECT_EQ(scope.firstError()->message(), firstError);

  Command later(cs);
  // "b" would be a valid insert on its own. The failed scope answers it with the first error,
  // 23505, and not with the 25P02 that PostgreSQL gives for statements in an aborted transaction.
  EXPECT_EQ(later.executeValue("Stp_ItemInsert", {Value::text("b")}), 0);
  EXPECT_EQ(later.SQLError(), firstError);
  EXPECT_EQ(later.SqlState(), "23505");

  EXPECT_FALSE(scope.commit());
  EXPECT_FALSE(scope.commit());  // never looks committed afterwards either
  EXPECT_EQ(committedItems(), "");
}

TEST_F(TransactionScopeTest, CallUnderItsOwnSavepointDoesNotFailTheScope) {
  const QString cs = database.connectionString();
  TransactionScope scope(cs);
  insert(cs, "a");
  Command guarded(cs);
  // The failing insert is undone back to its savepoint, so the earlier "a" survives, the
  // transaction stays usable and the same command can go on to store "b".
  guarded.setUseSavepoint(true);
  EXPECT_EQ(guarded.executeValue("Stp_ItemInsert", {Value::text("a")}), 0);
  EXPECT_EQ(guarded.SqlState(), "23505");
  EXPECT_FALSE(scope.failed());
  EXPECT_EQ(guarded.executeValue("Stp_ItemInsert", {Value::text("b")}), 1);
  EXPECT_TRUE(scope.commit());
  EXPECT_EQ(committedItems(), "a,b");
}

TEST_F(TransactionScopeTest, CommitRefusedByTheServerReportsFailure) {
  // A deferred constraint is checked at COMMIT, so the insert of two equal values succeeds and the
  // commit itself is what fails.
  database.exec(
      "CREATE TABLE once (v int, CONSTRAINT once_v UNIQUE (v) DEFERRABLE INITIALLY DEFERRED)");
  const QString cs = database.connectionString();
  TransactionScope scope(cs);
  Command command(cs);
  ASSERT_NE(command.executeStatement("INSERT INTO once VALUES (1), (1)", {}), nullptr);
  EXPECT_FALSE(scope.commit());
  EXPECT_TRUE(scope.failed());
  EXPECT_EQ(scope.firstError()->sqlState(), "23505");
  EXPECT_EQ(database.query("SELECT count(*) FROM once").cell(0, 0).toInt(), 0);
}

TEST_F(TransactionScopeTest, FailureOutsideACommandStillPreventsTheCommit) {
  const QString cs = database.connectionString();
  TransactionScope scope(cs);
  insert(cs, "a");
  // This bypasses Command, so no command reports the failure. PostgreSQL answers COMMIT in an
  // aborted transaction with a rollback and no error, so the absence of an error does not prove a
  // commit.
  EXPECT_THROW(scope.connection().execute("SELECT * FROM no_such_table"), db::DbError);
  EXPECT_FALSE(scope.commit());
  EXPECT_EQ(committedItems(), "");
}

TEST_F(TransactionScopeTest, StringWithItsOwnSearchPathJoinsTheScopeWithThatPath) {
  const QString cs = database.connectionString();
  const QString upgrade = cs + QStringLiteral(" options='-c search_path=upt,public'");
  TransactionScope scope(cs);
  EXPECT_EQ(insert(cs, "main"), 1);
  EXPECT_EQ(insert(upgrade, "copy"), 1);  // the procedure lives in public, the table it finds in upt
  Command after(cs);
  // The path must be back to the default after the call above; if it stayed, "main2" would go to
  // upt.item.
  EXPECT_EQ(after.executeStatement("SELECT current_setting('search_path')", {})->cell(0, 0).toString(),
            "\"$user\", public");
  EXPECT_EQ(insert(cs, "main2"), 1);
  EXPECT_EQ(committedItems("upt.item"), "");
  EXPECT_TRUE(scope.commit());
  EXPECT_EQ(committedItems(), "main,main2");
  EXPECT_EQ(committedItems("upt.item"), "copy");
}

TEST_F(TransactionScopeTest, ScopeForAnotherDatabaseDoesNotInterfere) {
  ScratchDatabase other;
  other.exec("CREATE TABLE t (v int)");
  TransactionScope scope(database.connectionString());
  // Scopes are found by database, not by comparing whole strings: an added application_name still
  // finds this one.
  EXPECT_EQ(TransactionScope::find(other.connectionString()), nullptr);
  EXPECT_EQ(TransactionScope::find(database.connectionString() + " application_name=x"), &scope);
  Command command(other.connectionString());
  ASSERT_NE(command.executeStatement("INSERT INTO t VALUES (1)", {}), nullptr);
  // The insert into the other database was committed on its own, so this rollback leaves its row
  // in place.
  scope.rollback();
  EXPECT_EQ(other.query("SELECT count(*) FROM t").cell(0, 0).toInt(), 1);
}

TEST_F(TransactionScopeTest, NestedScopeSharesTheOuterTransaction) {
  const QString cs = database.connectionString();
  {
    TransactionScope outer(cs);
    insert(cs, "a");
    {
      TransactionScope inner(cs);
      insert(cs, "b");
      Command failing(cs);
      // "a" collides with the outer scope's uncommitted row, and the failure takes the inner "b"
      // with it.
      EXPECT_EQ(failing.executeValue("Stp_ItemInsert", {Value::text("a")}), 0);
      EXPECT_TRUE(inner.failed());
      EXPECT_FALSE(inner.commit());
    }
    // The inner failure undid only the inner work.
    EXPECT_FALSE(outer.failed());
    insert(cs, "c");
    {
      TransactionScope inner(cs);
      insert(cs, "d");
      // An inner commit only passes "d" on to the outer scope; it becomes visible outside when the
      // outer one commits.
      EXPECT_TRUE(inner.commit());
    }
    EXPECT_EQ(committedItems(), "");
    EXPECT_TRUE(outer.commit());
  }
  EXPECT_EQ(committedItems(), "a,c,d");
}
