/*
 * Checks the connection layer against a real server, from reading connection strings to losing the
 * session. The string tests need no server; the others each get a scratch database with one open
 * connection. They cover values going out as parameters and coming back as typed columns, errors
 * and notices, and transactions whose statements travel together. Where a test needs a second
 * session, it opens one itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <QByteArray>
#include "Connection.h"
#include "ConnectionString.h"
#include "TestDatabase.h"
#include "wait_turn.h"

using db::Connection;
using db::ConnectionString;
using db::DbError;
using db::FieldType;
using db::Recordset;
using db::TransactionGuard;
using db::Value;
using testsupport::ScratchDatabase;

namespace {

// Sets an environment variable for the life of the object, then puts the old value back.
class EnvironmentOverride {
public:
  // A null value means the variable is to be unset, which differs from setting it empty. The old
  // state is read in the initialisers, before the body changes it.
  EnvironmentOverride(const char* name, const QByteArray& value)
      : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
    if (value.isNull()) qunsetenv(name); else qputenv(name, value);
  }
  // qgetenv gives an empty array both for an unset and for an empty variable, so had_ decides
  // between putting back and unsetting.
  ~EnvironmentOverride() {
    if (had_) qputenv(name_, old_); else qunsetenv(name_);
  }

private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
  const char* name_;
  bool had_;
  QByteArray old_;
};

// The first cell of the first row, for queries that answer a single value.
QVariant scalar(Connection& connection, const QString& sql, const db::Params& params = {}) {
  return connection.execute(sql, params).cell(0, 0);
}

class ConnectionTest : public ::testing::Test {
protected:
  void SetUp() override { connection.open(database.connectionString()); }
  ScratchDatabase database;
  // Declared after the database and so destroyed before it: the connection is gone by the time the
  // scratch database ends.
  Connection connection;
};

}  // namespace

TEST(ConnectionStringTest, ParsesQuotedAndPlainValues) {
  // Without the C++ escapes the text holds 'col 25\'001' and 'a\\b': inside quotes a backslash
  // takes the next character as it is, giving col 25'001 and a\b. Spaces around the equals sign
  // and doubled spaces between settings are allowed.
  const ConnectionString cs = ConnectionString::parse(
      QStringLiteral("host=/tmp/run  port = 5433 dbname='col 25\\'001' password='a\\\\b' user=sam"));
  EXPECT_EQ(cs.value("host"), "/tmp/run");
  EXPECT_EQ(cs.value("port"), "5433");
  EXPECT_EQ(cs.value("dbname"), "col 25'001");
  EXPECT_EQ(cs.value("password"), "a\\b");
  EXPECT_EQ(cs.value("user"), "sam");
  EXPECT_EQ(cs.databaseName(), "col 25'001");
}

TEST(ConnectionStringTest, TextFormReadsBackToTheSameValues) {
  ConnectionString cs;
  // The values hold a quote, a backslash, spaces and an equals sign, the characters that written
  // text must quote or escape to be read back unchanged.
  cs.values = {{"dbname", "it's a \\ name"}, {"host", "/tmp/x"}, {"options", "-c search_path=upt"}};
  EXPECT_EQ(ConnectionString::parse(cs.toString()).values, cs.values);
}

// In order: a keyword without an equals sign, a quote that never closes, and a keyword that is not
// known.
TEST(ConnectionStringTest, MalformedTextIsRefused) {
  for (const char* text : {"dbname", "dbname='unterminated", "nosuchkeyword=1"}) {
    EXPECT_THROW(ConnectionString::parse(QString::fromUtf8(text)), DbError) << text;
  }
}

// The path may be given as -c name=value, as -cname=value or as --name=value, among other
// settings; when it is given twice the last one counts, and none gives empty text.
TEST(ConnectionStringTest, SearchPathComesFromServerOptions) {
  const struct {
    const char* text;
    const char* path;
  } cases[] = {
      {"dbname=a", ""},
      {"dbname=a options='-c search_path=upt,public'", "upt,public"},
      {"dbname=a options='-csearch_path=upt'", "upt"},
      {"dbname=a options='--search_path=upt -c work_mem=64MB'", "upt"},
      {"dbname=a options='-c work_mem=64MB'", ""},
      {"dbname=a options='-c search_path=first -c search_path=last'", "last"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ConnectionString::parse(QString::fromUtf8(c.text)).searchPath(), QString::fromUtf8(c.path))
        << c.text;
  }
}

TEST(ConnectionStringTest, DatabaseKeyFillsInTheEnvironmentDefaults) {
  EnvironmentOverride host("PGHOST", "/tmp/sock");
  EnvironmentOverride port("PGPORT", "5999");
  EnvironmentOverride user("PGUSER", "clerk");
  // Unset, so that a database name from the surrounding environment cannot stand in for a missing
  // dbname.
  EnvironmentOverride database("PGDATABASE", QByteArray());

  const QString key = ConnectionString::parse("dbname=Col_25_001").databaseKey();
  // The key is host, port, user and database joined by bars, with the database name in lower case:
  // Col_25_001 and col_25_001 give one key.
  EXPECT_EQ(key, "/tmp/sock|5999|clerk|col_25_001");
  // Spelled out in full, or with other settings and a search path, it is the same database.
  EXPECT_EQ(ConnectionString::parse("host=/tmp/sock port=5999 user=clerk dbname=col_25_001 "
                                    "options='-c search_path=upt' application_name=x")
                .databaseKey(),
            key);
  // Each of these differs from the first string in a single part, the database or the port, and
  // that must be enough for another key.
  EXPECT_NE(ConnectionString::parse("dbname=col_25_002").databaseKey(), key);
  EXPECT_NE(ConnectionString::parse("dbname=col_25_001 port=5432").databaseKey(), key);
  // No database named: libpq takes the user's name.
  EXPECT_EQ(ConnectionString::parse("user=teller").databaseName(), "teller");
}

// Sends one value of each kind through a prepared insert and reads it back, with the limits of the
// integer kinds and texts that would break a statement built by joining strings.
TEST_F(ConnectionTest, EveryParameterKindRoundTripsThroughATypedStatement) {
  connection.executeScript(
      "CREATE TABLE x (id int);"
      "CREATE TABLE t (i int, s smallint, ti smallint, b boolean, m numeric(19,4), tx text,"
      " d int, f real, r double precision, n text)");
  const QString texts[] = {
      QStringLiteral("O'Brien \"quoted\""), QStringLiteral("back\\slash \\' \\\\"),
      QStringLiteral("யூனிகோட் ₹ ünï"), QStringLiteral("'; drop table x; --"), QStringLiteral("")};
  for (const QString& text : texts) {
    // Emptied for each text, so the single row read below is the one just inserted.
    connection.execute("DELETE FROM t");
    connection.execute(
        "INSERT INTO t VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10)",
        {Value::integer(-2147483647 - 1), Value::smallInt(-32768), Value::tinyInt(255),
         Value::boolean(true), Value::money(core::Money::fromRaw(-1234567890123)),
         Value::text(text), Value::day(core::DayNumber{45000}), Value::single(1.5f),
         Value::real(0.1), Value::null()});
    // A raw money value counts ten-thousandths, so -1234567890123 is -123456789.0123 and needs all
    // four decimals of the column. The day travels as a plain integer, and 0.1 is compared
    // exactly, so a double must come back without losing a bit.
    const Recordset rs = connection.execute("SELECT * FROM t");
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Fields("i").toInt(), -2147483647 - 1);
    EXPECT_EQ(rs.Fields("s").toInt(), -32768);
    EXPECT_EQ(rs.Fields("ti").toInt(), 255);
    EXPECT_TRUE(rs.Fields("b").toBool());
    EXPECT_EQ(rs.Fields("m").toMoney(), core::Money::fromRaw(-1234567890123));
    EXPECT_EQ(rs.Fields("tx").toText(), text);
    EXPECT_EQ(rs.Fields("d").toDay(), 45000);
    EXPECT_EQ(rs.Fields("f").toDouble(), 1.5);
    EXPECT_EQ(rs.Fields("r").toDouble(), 0.1);
    EXPECT_TRUE(rs.Fields("n").isNull());
  }
  // One of the texts tries to drop this table; the count answers only if that text was stored as
  // data.
  EXPECT_EQ(scalar(connection, "SELECT count(*) FROM x").toInt(), 0);  // still there
}

TEST_F(ConnectionTest, ResultColumnsTakeTheKindOfTheirServerType) {
  // Smallint widens to Int, and a type without a kind of its own, such as date, arrives as the
  // server's text. The byte string is given its length of 3 because its first byte is zero, where
  // a plain C string would end.
  const struct {
    const char* expression;
    FieldType type;
    QVariant value;
  } cases[] = {
      {"1::smallint", FieldType::Int, QVariant(1)},
      {"2147483647", FieldType::Int, QVariant(2147483647)},
      {"9000000000::bigint", FieldType::BigInt, QVariant(9000000000LL)},
      {"false", FieldType::Bool, QVariant(false)},
      {"2.25::float8", FieldType::Double, QVariant(2.25)},
      {"'\\x00ff41'::bytea", FieldType::Bytes, QVariant(QByteArray("\x00\xff\x41", 3))},
      {"'abc'::varchar(5)", FieldType::Text, QVariant(QStringLiteral("abc"))},
      {"'2024-01-31'::date", FieldType::Text, QVariant(QStringLiteral("2024-01-31"))},
  };
  for (const auto& c : cases) {
    const Recordset rs = connection.execute(QStringLiteral("SELECT %1 AS v").arg(c.expression));
    EXPECT_EQ(rs.fieldInfo(0).type, c.type) << c.expression;
    EXPECT_EQ(rs.cell(0, 0), c.value) << c.expression;
  }
  // Infinity is a legal float8 that the server writes as a word, so it must be read as more than
  // digits.
  EXPECT_TRUE(std::isinf(scalar(connection, "SELECT '-Infinity'::float8").toDouble()));

  // All three become money in ten-thousandths: -12.5 gives -125000 and -1234.5 gives -12345000,
  // while 0.00005 is half of one unit and falls on the even neighbour, 0.
  const Recordset money = connection.execute(
      "SELECT -12.5::numeric(19,4) AS n, '-1234.5'::money AS m, 0.00005::numeric AS tiny");
  for (int column = 0; column < money.fieldCount(); ++column) {
    EXPECT_EQ(money.fieldInfo(column).type, FieldType::Money);
  }
  EXPECT_EQ(money.Fields("n").toMoney(), core::Money::fromRaw(-125000));
  EXPECT_EQ(money.Fields("m").toMoney(), core::Money::fromRaw(-12345000));
  EXPECT_EQ(money.Fields("tiny").toMoney(), core::Money::fromRaw(0));  // half to even
}

// A result without the money type or byte strings goes from the server's text straight into
// its columns: every kind keeps its value, and a number the program cannot hold is refused.
TEST_F(ConnectionTest, RowsReadStraightFromTheServerTextKeepEveryValue) {
  // The columns deliberately include no money type and no byte string; adding either here would
  // take the result off the path under test. The integers sit at their lowest values, whose
  // positive counterparts do not fit the type.
  const Recordset rs = connection.execute(
      "SELECT '-2147483648'::int AS i, '-9223372036854775808'::bigint AS b, true AS t, "
      "-12.5::numeric(19,4) AS n, 0.00005::numeric AS tiny, 1e300::float8 AS big, 'NaN'::float8 AS nan, "
      "'plain' AS ascii, 'யூனிகோட் ₹ ünï' AS wide, NULL::text AS nothing, NULL::numeric AS nomoney");
  EXPECT_EQ(rs.Fields("i").toInt(), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(rs.Fields("b").toInt64(), std::numeric_limits<std::int64_t>::min());
  EXPECT_TRUE(rs.Fields("t").toBool());
  EXPECT_EQ(rs.Fields("n").toMoney(), core::Money::fromRaw(-125000));
  EXPECT_EQ(rs.Fields("tiny").toMoney(), core::Money::fromRaw(0));  // half to even
  EXPECT_EQ(rs.Fields("big").toDouble(), 1e300);
  EXPECT_TRUE(std::isnan(rs.Fields("nan").toDouble()));
  EXPECT_EQ(rs.Fields("ascii").toText(), QStringLiteral("plain"));
  EXPECT_EQ(rs.Fields("wide").toText(), QStringLiteral("யூனிகோட் ₹ ünï"));
  EXPECT_TRUE(rs.Fields("nothing").isNull());
  EXPECT_TRUE(rs.Fields("nomoney").isNull());

  // The server accepts both statements, so the refusal comes from reading the result and is a
  // RecordsetError, not a DbError. NaN has no money value, and 1e30 would need a raw value of
  // 1e34, beyond a 64-bit integer.
  EXPECT_THROW(connection.execute("SELECT 'NaN'::numeric AS n"), db::RecordsetError);
  EXPECT_THROW(connection.execute("SELECT 1e30::numeric AS n"), db::RecordsetError);
}

TEST_F(ConnectionTest, ColumnsKnowTheirSourceTable) {
  connection.execute("CREATE TABLE src (a int, b text)");
  const Recordset rs = connection.execute("SELECT b, 1 AS c FROM src");
  const unsigned table = scalar(connection, "SELECT 'src'::regclass::oid").toUInt();
  EXPECT_EQ(rs.fieldInfo(0).tableOid, table);
  // Columns are numbered from 1 in their table, not in the result: b stands first in the query but
  // second in src.
  EXPECT_EQ(rs.fieldInfo(0).tableColumn, 2);
  // A computed column belongs to no table, which shows as table number 0.
  EXPECT_EQ(rs.fieldInfo(1).tableOid, 0u);
}

// An error the server raises itself and one raised by the database's own code must be told apart:
// the first gets OtherNumber, the second, a plain RAISE EXCEPTION, gets RefusalNumber.
TEST_F(ConnectionTest, ServerErrorCarriesPrimaryMessageStateAndDetail) {
  connection.execute("CREATE TABLE u (id int PRIMARY KEY)");
  connection.execute("INSERT INTO u VALUES (1)");
  try {
    connection.execute("INSERT INTO u VALUES ($1)", {Value::integer(1)});
    FAIL() << "duplicate key accepted";
  } catch (const DbError& e) {
    EXPECT_EQ(e.message(), "duplicate key value violates unique constraint \"u_pkey\"");
    EXPECT_EQ(e.sqlState(), "23505");
    EXPECT_EQ(e.detail(), "Key (id)=(1) already exists.");
    EXPECT_EQ(e.number(), DbError::OtherNumber);
  }
  try {
    connection.executeScript("DO $$ BEGIN RAISE EXCEPTION 'Having Loan..'; END $$");
    FAIL() << "raise not reported";
  } catch (const DbError& e) {
    EXPECT_EQ(e.message(), "Having Loan..");
    EXPECT_EQ(e.number(), DbError::RefusalNumber);
  }
}

TEST_F(ConnectionTest, AStatementAwaitedWithATurnSetTakesItsTurnsAndAnswersAsAlways) {
  connection.execute("CREATE TABLE u (id int PRIMARY KEY)");
  connection.execute("INSERT INTO u VALUES (1), (2), (3)");
  int turns = 0;
  int nested = 0;
  // Both counters grow by one in a turn only if the inner call returns at once. Were it to run the
  // turn again, the turn would call itself without end.
  db::WaitTurn turn([&] {
    ++turns;
    db::takeWaitTurn();  // a turn inside a turn does nothing
    ++nested;
  });
  // The condition leaves ids 2 and 3, each sleeping 0.1 s, so the statement is under way for about
  // 200 ms while turns are taken.
  const Recordset rows = connection.execute("SELECT id, pg_sleep(0.1)::text FROM u WHERE id >= $1 ORDER BY id",
                                            {Value::integer(2)});
  EXPECT_EQ(rows.rowCountUnfiltered(), 2);
  EXPECT_EQ(rows.cell(1, 0).toInt(), 3);
  EXPECT_GE(turns, 4);  // the server's 200 ms in turns of at most 50 ms, and one a row stored
  EXPECT_EQ(nested, turns);
  try {
    // A failure must come back through the waiting path with its state, just as it does without a
    // turn.
    connection.execute("INSERT INTO u VALUES ($1)", {Value::integer(1)});
    FAIL() << "duplicate key accepted";
  } catch (const DbError& e) {
    EXPECT_EQ(e.sqlState(), "23505");
  }
  // Statements of a transaction go in a pipeline, its answers awaited the same way.
  connection.begin();
  const int before = turns;
  // The sleep stands in FROM as a function of one row, so it delays the answer without changing
  // the count; 3 also shows that the refused insert left nothing.
  EXPECT_EQ(scalar(connection, "SELECT count(*) FROM u, pg_sleep(0.1)").toInt(), 3);
  connection.rollback();
  EXPECT_GT(turns, before);
}

// Taking the notices empties the list, so the second call finds none, and a warning is collected
// like a notice instead of being thrown.
TEST_F(ConnectionTest, NoticesAreCollectedAndNeverErrors) {
  connection.executeScript("DO $$ BEGIN RAISE NOTICE 'first'; RAISE WARNING 'second'; END $$");
  EXPECT_EQ(connection.takeNotices(), QStringList({"first", "second"}));
  EXPECT_TRUE(connection.takeNotices().isEmpty());
}

TEST_F(ConnectionTest, RowsAffectedIsTheLastStatementsCount) {
  // The script's last statement is the insert of 5 rows; the CREATE TABLE before it must not
  // decide the count.
  connection.executeScript("CREATE TABLE r (v int); INSERT INTO r SELECT generate_series(1, 5)");
  EXPECT_EQ(connection.rowsAffected(), 5);
  // Of the values 1 to 5, three (3, 4 and 5) are above 2; the SELECT that follows counts the rows
  // it returned, again 3.
  connection.execute("UPDATE r SET v = 0 WHERE v > $1", {Value::integer(2)});
  EXPECT_EQ(connection.rowsAffected(), 3);
  EXPECT_EQ(connection.execute("SELECT * FROM r WHERE v = 0").RecordsAffected(), 3);
}

// The function's body holds semicolons between its dollar quotes, so a script cut at every
// semicolon would fail here.
TEST_F(ConnectionTest, ScriptRunsSeveralStatements) {
  connection.executeScript(
      "CREATE TABLE s (v int);\n"
      "CREATE FUNCTION f() RETURNS int LANGUAGE plpgsql AS $$ BEGIN RETURN 7; END; $$;\n"
      "INSERT INTO s VALUES (f());");
  EXPECT_EQ(scalar(connection, "SELECT v FROM s").toInt(), 7);
}

// The first guard ends without a commit and the second with one, so 2 alone may be left in the
// table.
TEST_F(ConnectionTest, GuardRollsBackUnlessCommitted) {
  connection.execute("CREATE TABLE g (v int)");
  {
    TransactionGuard guard(connection);
    connection.execute("INSERT INTO g VALUES (1)");
  }
  EXPECT_FALSE(connection.inTransaction());
  {
    TransactionGuard guard(connection);
    connection.execute("INSERT INTO g VALUES (2)");
    guard.commit();
  }
  EXPECT_EQ(scalar(connection, "SELECT string_agg(v::text, ',') FROM g").toString(), "2");
}

// BEGIN goes to the server with the first statement after it; a transaction that never ran
// a statement commits and rolls back as nothing.
TEST_F(ConnectionTest, ATransactionStartsWithItsFirstStatement) {
  // Even before anything was sent the connection counts as in a transaction, so callers can rely
  // on inTransaction straight after begin.
  connection.begin();
  EXPECT_TRUE(connection.inTransaction());
  EXPECT_NO_THROW(connection.commit());
  EXPECT_FALSE(connection.inTransaction());
  connection.begin();
  connection.rollback();
  EXPECT_FALSE(connection.inTransaction());
  connection.execute("CREATE TABLE f (v int)");
  connection.begin();
  connection.execute("INSERT INTO f VALUES (1)");
  // The transaction sees its own insert, so the count is 1 here and 0 once it has rolled back.
  EXPECT_EQ(scalar(connection, "SELECT count(*) FROM f").toInt(), 1);
  connection.rollback();
  EXPECT_EQ(scalar(connection, "SELECT count(*) FROM f").toInt(), 0);
}

// Several statements in one flight: each answers with its own rows or failure. Outside a
// transaction each stands alone; inside one a failure skips what follows it.
TEST_F(ConnectionTest, StatementsSentTogetherAnswerEachAndInATransactionStopAtTheFirstFailure) {
  connection.execute("CREATE TABLE e (v int CHECK (v > 0))");
  // The middle statement breaks the table's CHECK, which puts one good statement before the
  // failure and one after it.
  const std::vector<db::FlightStatement> inserts{{"INSERT INTO e VALUES ($1)", {Value::integer(1)}},
                                                 {"INSERT INTO e VALUES (-1)", {}},
                                                 {"INSERT INTO e VALUES (2) RETURNING v", {}}};
  const auto stored = [&] { return scalar(connection, "SELECT coalesce(string_agg(v::text, ',' ORDER BY v), '') FROM e").toString(); };
  std::vector<db::FlightAnswer> answers = connection.executeFlight(inserts);
  ASSERT_EQ(answers.size(), 3u);
  // An insert without RETURNING still answers with rows, an empty set, which is how success is
  // told from failure.
  EXPECT_TRUE(answers[0].rows);
  ASSERT_TRUE(answers[1].error);
  EXPECT_EQ(answers[1].error->sqlState(), "23514");
  ASSERT_TRUE(answers[2].rows);
  EXPECT_EQ(answers[2].rows->cell(0, 0).toInt(), 2);
  // Outside a transaction the failure of -1 undoes neither neighbour, so 1 and 2 are both stored.
  EXPECT_EQ(stored(), "1,2");

  connection.execute("DELETE FROM e");
  connection.begin();
  answers = connection.executeFlight(inserts);
  EXPECT_TRUE(answers[0].rows);
  ASSERT_TRUE(answers[1].error);
  EXPECT_EQ(answers[1].error->sqlState(), "23514");
  // A skipped statement has neither rows nor an error, a third outcome that callers of
  // executeFlight must allow for.
  EXPECT_FALSE(answers[2].rows || answers[2].error) << "skipped after the failure";
  EXPECT_TRUE(connection.inFailedTransaction());
  connection.rollback();
  // The first insert had answered with success, but the rollback takes it back with the rest.
  EXPECT_EQ(stored(), "");
}

TEST_F(ConnectionTest, FailureInTheMiddleOfATransactionLeavesNothing) {
  connection.execute("CREATE TABLE m (v int CHECK (v > 0))");
  connection.begin();
  connection.execute("INSERT INTO m VALUES (1)");
  EXPECT_THROW(connection.execute("INSERT INTO m VALUES (-1)"), DbError);
  EXPECT_TRUE(connection.inFailedTransaction());
  // The server answers ROLLBACK to the COMMIT of a failed transaction: that is no success.
  EXPECT_THROW(connection.commit(), DbError);
  // The throwing commit still ends the transaction, so the connection can run the count below
  // without a rollback.
  EXPECT_FALSE(connection.inTransaction());
  EXPECT_EQ(scalar(connection, "SELECT count(*) FROM m").toInt(), 0);
}

TEST_F(ConnectionTest, StatementTimeoutCancelsALongStatement) {
  // The limit is in milliseconds, far below the 30 s sleep, so the server cancels the statement
  // with state 57014; 0 lifts the limit again.
  connection.setStatementTimeout(50);
  try {
    connection.execute("SELECT pg_sleep(30)");
    FAIL() << "not cancelled";
  } catch (const DbError& e) {
    EXPECT_EQ(e.sqlState(), "57014");
  }
  connection.setStatementTimeout(0);
  EXPECT_EQ(scalar(connection, "SELECT current_setting('statement_timeout')").toString(), "0");
}

// RESET ALL brings back the values the session would have had without any SET, so settings made by
// a plain SET after connecting would be lost here.
TEST_F(ConnectionTest, SessionSettingsHoldAlsoAfterTheSettingsAreReset) {
  const auto settings = [&] {
    return scalar(connection, "SELECT current_setting('jit') || ' ' || current_setting('work_mem') || ' ' || "
                              "current_setting('parallel_setup_cost')")
        .toString();
  };
  EXPECT_EQ(settings(), "off 64MB 5000");
  connection.executeScript(
      QStringLiteral("SET jit = on; SET work_mem = '1MB'; SET parallel_setup_cost = 1000; RESET ALL"));
  EXPECT_EQ(settings(), "off 64MB 5000");
}

// The session is ended from a second connection, with 0.2 s for the news to arrive. isBroken must
// notice it before the first connection sends anything more, and a statement after that must
// throw.
TEST_F(ConnectionTest, ConnectionLostShowsAsBroken) {
  EXPECT_FALSE(connection.isBroken());
  const int pid = scalar(connection, "SELECT pg_backend_pid()").toInt();
  Connection other;
  other.open(database.connectionString());
  other.execute("SELECT pg_terminate_backend($1)", {Value::integer(pid)});
  other.execute("SELECT pg_sleep(0.2)");
  EXPECT_TRUE(connection.isBroken());
  EXPECT_THROW(connection.execute("SELECT 1"), DbError);
}

// A failed open leaves the connection closed, and a statement on a closed connection throws a
// DbError like a server failure, so callers need one kind of handler.
TEST(ConnectionOpenTest, UnreachableServerAndClosedConnectionThrow) {
  Connection connection;
  EXPECT_THROW(connection.open("host=/nonexistent/folder port=1 dbname=x"), DbError);
  EXPECT_FALSE(connection.isOpen());
  EXPECT_THROW(connection.execute("SELECT 1"), DbError);
}
