/*
 * Checks opening, editing and inserting through recordsets, and running statement scripts, against
 * a scratch database that the fixture fills with two small tables. Edits follow one path: open,
 * move to a row, set values, then Update, which writes them or throws. Results are mostly read
 * back through db.query, apart from the recordset under test, so they show what the database
 * really holds. The last test needs no database and covers the splitting of a script into
 * statements.
 */
#include "Connection.h"
#include "DbServerFixture.h"
#include "TransactionScope.h"
#include "basekit_error.h"
#include "sql_script.h"

namespace {

class RecordsetTest : public DbServerTest {
protected:
  void SetUp() override {
    DbServerTest::SetUp();
    // The two tables differ on purpose: Company has a primary key, while Twins has none and holds
    // two identical rows, which no condition on their values can tell apart.
    db.exec(
        "CREATE TABLE Company (C_Sno integer PRIMARY KEY, C_Name varchar(40) NOT NULL, "
        "  C_DbName varchar(20) NOT NULL DEFAULT 'none', C_Pass varchar(20) NOT NULL DEFAULT '');"
        "INSERT INTO Company VALUES (1, 'Vorn Finance', 'col_09_001', '');"
        "CREATE TABLE Twins (Kind integer, Note text);"
        "INSERT INTO Twins VALUES (1, 'same'), (1, 'same'), (2, 'other');");
  }
  testsupport::ScratchDatabase db;
};

TEST_F(RecordsetTest, ABareTableNameOpensAnEditableRecordset) {
  auto rs = server.OpenRecordset("Company", db.connectionString(), 3, 0);
  ASSERT_TRUE(rs->isEditable());
  ASSERT_EQ(rs->RecordCount(), 1);
  rs->MoveFirst();
  // The field is named in lower case though the table was declared with C_Name, and the value
  // carries both kinds of quote, so it arrives intact only if quoting is handled properly.
  rs->SetValue("c_name", "Vorn's \"New\" Finance");
  rs->Update();
  EXPECT_EQ(db.query("SELECT C_Name FROM Company").cell(0, 0).toString(), "Vorn's \"New\" Finance");
  rs->Update();  // nothing pending: nothing happens
}

TEST_F(RecordsetTest, PrepareRestoreInsertsTheFieldsSetAndDefaultsTheRest) {
  auto rs = server.OpenRecordset("Company", db.connectionString(), 3, 0);
  // After this call the values set belong to a new row, and Update inserts it instead of changing
  // row 1. C_DbName is left unset so that the table's own default, 'none', must fill it.
  server.PrepareRestore(*rs);
  rs->SetValue("C_Sno", 2);
  rs->SetValue("C_Name", "Second");
  rs->Update();
  EXPECT_EQ(rs->RecordCount(), 2);
  EXPECT_EQ(rs->Fields("C_DbName").toText(), "none");  // the new row as stored
  db::Recordset stored = db.query("SELECT C_Name, C_DbName FROM Company WHERE C_Sno = 2");
  ASSERT_EQ(stored.RecordCount(), 1);
  EXPECT_EQ(stored.cell(0, 1).toString(), "none");
}

TEST_F(RecordsetTest, UpdateFindsItsRowAgainWhateverTheColumnTypes) {
  db.exec(
      "CREATE TABLE Mixed (Id integer, Amount numeric(19,4), Ratio double precision, Stamp timestamp, "
      "  StampZ timestamptz, Day date, Flag boolean, Pic bytea, Note text, Nothing text, Small smallint, "
      "  Big bigint, Fixed char(5));"
      "INSERT INTO Mixed VALUES (1, 1234.5, 0.1, '2024-02-29 13:45:10.123456', '2024-02-29 13:45:10.5+05:30', "
      "  '2009-04-01', true, '\\x00ff10', 'it''s', NULL, -3, 9007199254740993, 'ab');");
  // Mixed has no key, so nothing but its values identifies the row. They are picked to be hard to
  // compare: 0.1 has no exact binary form, 9007199254740993 is 2^53 + 1 and would be rounded as a
  // double, char(5) pads 'ab' with blanks, and NULL never equals anything.
  auto rs = server.OpenRecordset("Mixed", db.connectionString(), 3, 0);
  ASSERT_TRUE(rs->isEditable());
  rs->MoveFirst();
  rs->SetValue("Note", "changed");
  ASSERT_NO_THROW(rs->Update());
  EXPECT_EQ(db.value("SELECT Note FROM Mixed"), "changed");
}

TEST_F(RecordsetTest, UpdateRefusesARowItCannotLocate) {
  // A subset of columns over two identical rows: which one to change is unknown.
  auto twins = server.OpenRecordset("SELECT Kind FROM Twins WHERE Note = $1", db.connectionString(), 3, 0,
                                    {db::Value::text("same")});
  twins->MoveFirst();
  twins->SetValue("Kind", 5);
  EXPECT_THROW(twins->Update(), basekit::Error);
  // Refusing must also leave the data alone: neither twin may have taken the new Kind.
  EXPECT_EQ(db.query("SELECT * FROM Twins WHERE Kind = 5").RecordCount(), 0);

  // The row was changed by another session after it was read.
  auto rs = server.OpenRecordset("Company", db.connectionString(), 3, 0);
  rs->MoveFirst();
  // This write bypasses rs, which still holds the old C_Pass. The key of the row is unchanged and
  // C_Pass is not being edited, yet Update must refuse, or it would overwrite a row the caller has
  // not seen in its present state.
  db.exec("UPDATE Company SET C_Pass = 'changed'");
  rs->SetValue("C_Name", "Mine");
  EXPECT_THROW(rs->Update(), basekit::Error);
  EXPECT_EQ(db.query("SELECT C_Name FROM Company").cell(0, 0).toString(), "Vorn Finance");
}

TEST_F(RecordsetTest, StatementsAndParametersThroughOpenRecordset) {
  auto none = server.OpenRecordset("UPDATE Company SET C_Pass = $1", db.connectionString(), 3, 0,
                                   {db::Value::text("x'); DROP TABLE t;--")});
  // A statement that returns no rows still gives a recordset, but a closed one, so callers can
  // test State() before reading.
  EXPECT_EQ(none->State(), db::Recordset::StateClosed);
  // Bound as $1, the text is stored character for character; its quote and semicolon do not end
  // the statement.
  EXPECT_EQ(db.query("SELECT C_Pass FROM Company").cell(0, 0).toString(), "x'); DROP TABLE t;--");

  auto joined = server.OpenRecordset("SELECT c.C_Name, t.Note FROM Company c, Twins t", db.connectionString(), 3, 0);
  // Rows drawn from two tables have no single table to write back to. The refusal comes at
  // SetValue already, before any Update.
  EXPECT_FALSE(joined->isEditable());
  joined->MoveFirst();
  EXPECT_THROW(joined->SetValue("Note", "x"), basekit::Error);
  EXPECT_THROW(server.OpenRecordset("Company", db.connectionString(), 1, 3), basekit::Error);
  EXPECT_THROW(server.OpenRecordset("SELECT * FROM NoSuchTable", db.connectionString(), 3, 0), db::DbError);
}

TEST_F(RecordsetTest, ExecuteAllOrNothingOrEachOnItsOwn) {
  const QString cnn = db.connectionString();
  // The result is the row count of the last statement: the inserts add 1 and then 2 rows, and the
  // answer is 2, not 3.
  EXPECT_EQ(server.Execute("INSERT INTO Twins VALUES (3, 'a'); INSERT INTO Twins VALUES (3, 'b'), (3, 'c');", cnn, true), 2);

  try {
    server.Execute("INSERT INTO Twins VALUES (4, 'kept?'); INSERT INTO NoSuchTable VALUES (1);", cnn, true);
    FAIL() << "should throw";
  } catch (const db::DbError& e) {
    // PostgreSQL folds unquoted names to lower case, hence nosuchtable in the message.
    EXPECT_EQ(e.message(), "relation \"nosuchtable\" does not exist");
  }
  // With true the script is one unit, so the failing second statement takes the first insert back.
  // The same script with false, below, throws as well but keeps its first row.
  EXPECT_EQ(db.query("SELECT * FROM Twins WHERE Kind = 4").RecordCount(), 0);

  EXPECT_THROW(server.Execute("INSERT INTO Twins VALUES (4, 'kept'); INSERT INTO NoSuchTable VALUES (1);", cnn, false),
               db::DbError);
  EXPECT_EQ(db.query("SELECT * FROM Twins WHERE Kind = 4").RecordCount(), 1);

  EXPECT_EQ(server.Execute("DELETE FROM Twins WHERE Note = $1", cnn, true, {db::Value::text("same")}), 2);
  // Statements refused inside a transaction block run when asked one by one.
  EXPECT_EQ(server.Execute("VACUUM Twins; SELECT 1", cnn, false), 1);
}

TEST_F(RecordsetTest, CallsJoinAnOpenTransactionScope) {
  {
    // Both calls below get the connection string the scope was opened with and must work inside
    // its transaction. Had either committed by itself, its change would outlive the block and the
    // checks after it would fail.
    db::TransactionScope scope(db.connectionString());
    server.Execute("INSERT INTO Twins VALUES (8, 'scoped')", db.connectionString(), true);
    auto rs = server.OpenRecordset("Company", db.connectionString(), 3, 0);
    rs->MoveFirst();
    rs->SetValue("C_Name", "Scoped");
    rs->Update();
  }  // rolled back
  EXPECT_EQ(db.query("SELECT * FROM Twins WHERE Kind = 8").RecordCount(), 0);
  EXPECT_EQ(db.query("SELECT C_Name FROM Company").cell(0, 0).toString(), "Vorn Finance");
}

TEST(SqlScript, SplitsOnlyAtSemicolonsOutsideQuotesAndComments) {
  const QString sql =
      "INSERT INTO t VALUES ('a;b');\n"
      "-- a comment; still a comment\n"
      "CREATE FUNCTION f() RETURNS int AS $body$ BEGIN RETURN 1; END $body$ LANGUAGE plpgsql;"
      "SELECT \"odd;name\" FROM t /* ; */ WHERE x = $1;;  ";
  // Three semicolons count as ends here: after ('a;b'), after plpgsql and after $1. The others sit
  // in quotes, comments or the $body$ text, and the empty piece between ;; and the trailing blanks
  // yield no statement.
  const QStringList statements = basekit::splitStatements(sql);
  ASSERT_EQ(statements.size(), 3);
  EXPECT_EQ(statements[0], "INSERT INTO t VALUES ('a;b')");
  EXPECT_TRUE(statements[1].endsWith("LANGUAGE plpgsql"));
  EXPECT_TRUE(statements[2].startsWith("SELECT \"odd;name\""));
}

}  // namespace
