// A save whose connection breaks while COMMIT is on its way reports what the server did with
// it, as the token it stored with its work tells: stored, not stored, or (with the server gone)
// not known. The break comes from the fault point right after COMMIT is sent, so nothing here
// depends on timing.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include "Command.h"
#include "Connection.h"
#include "LocalServer.h"
#include "TestDatabase.h"
#include "TransactionScope.h"
#include "commit_fault.h"
#include "commit_outcome.h"
#include "save_token.h"

using db::Command;
using db::Connection;
using db::DbError;
using db::TransactionScope;
using db::Value;
using testsupport::ScratchDatabase;

namespace {

// Installs a fault for the life of the object.
class CommitFault {
public:
  explicit CommitFault(std::function<void(Connection&)> fault) { db::setAfterCommitSent(std::move(fault)); }
  ~CommitFault() { db::setAfterCommitSent({}); }
};

// The server has answered COMMIT, but the answer never reaches us.
void answerLost(Connection& connection) {
  db::waitForAnswer(connection);
  db::dropSocket(connection);
}

const char* const Schema = R"sql(
  CREATE TABLE item (name text, CONSTRAINT item_once UNIQUE (name) DEFERRABLE INITIALLY DEFERRED);
  CREATE FUNCTION stp_iteminsert(p_name text) RETURNS integer LANGUAGE plpgsql AS $$
  BEGIN INSERT INTO item VALUES (p_name); RETURN 1; END $$;
  CREATE FUNCTION stp_itemstore(p_name text) RETURNS TABLE (item_count integer, item_name text) LANGUAGE plpgsql AS $$
  BEGIN INSERT INTO item VALUES (p_name); RETURN QUERY SELECT count(*)::integer, p_name FROM item; END $$;
  CREATE FUNCTION stp_itemtally(p_name text, OUT rc integer, OUT last_name text) LANGUAGE plpgsql AS $$
  BEGIN INSERT INTO item VALUES (p_name); rc := (SELECT count(*) FROM item); last_name := p_name; END $$;
)sql";

void laySchema(const QString& cs) {
  Connection setup;
  setup.open(cs);
  setup.executeScript(QString::fromLatin1(Schema));
  db::laySaveTokens(setup);
}

class CommitOutcome : public ::testing::Test {
protected:
  void SetUp() override { laySchema(database.connectionString()); }
  QString items() const {
    return database.value(QStringLiteral("SELECT coalesce(string_agg(name, ',' ORDER BY name), '') FROM item"));
  }
  ScratchDatabase database;
};

}  // namespace

TEST_F(CommitOutcome, AScopeWhoseAnswerWasLostReportsWhatTheServerDid) {
  const struct {
    const char* names;  // inserted in one scope; a name twice fails the deferred check at COMMIT
    bool stored;
  } cases[] = {{"a,b", true}, {"c,c", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.names);
    database.exec(QStringLiteral("DELETE FROM item"));
    const QString cs = database.connectionString();
    TransactionScope scope(cs);
    for (const QString& name : QString::fromLatin1(c.names).split(u',')) {
      Command insert(cs);
      ASSERT_EQ(insert.executeValue(QStringLiteral("Stp_ItemInsert"), {Value::text(name)}), 1);
    }
    const CommitFault fault(answerLost);
    EXPECT_EQ(scope.commit(), c.stored);
    EXPECT_EQ(items(), c.stored ? QString::fromLatin1(c.names) : QString());
    if (!c.stored) {
      ASSERT_NE(scope.firstError(), nullptr);
      EXPECT_NE(scope.firstError()->sqlState(), QStringLiteral("08007"));  // a plain failure
    }
  }
}

TEST_F(CommitOutcome, ACallInItsOwnTransactionThatWasStoredIsASuccess) {
  const CommitFault fault(answerLost);
  Command insert(database.connectionString());
  EXPECT_EQ(insert.executeValue(QStringLiteral("Stp_ItemInsert"), {Value::text(QStringLiteral("x"))}), 1);
  EXPECT_TRUE(insert.SQLError().isEmpty()) << insert.SQLError().toStdString();
  EXPECT_EQ(items(), QStringLiteral("x"));
}

TEST_F(CommitOutcome, AStoredSaveWhoseAnswerWasLostAnswersAsItsTokenKeptIt) {
  // Names as users type them: quotes, a backslash, a line break, Tamil letters.
  const QString names[] = {QStringLiteral("O'Brien \"Ltd\""), QStringLiteral("a\\b\nc"), QStringLiteral("முருகன் & Co")};
  const CommitFault fault(answerLost);
  int count = 0;
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    Command rows(database.connectionString());
    rows.setStores();
    const std::unique_ptr<db::Recordset> stored = rows.executeRecordset(QStringLiteral("Stp_ItemStore"), {Value::text(name)});
    ASSERT_NE(stored, nullptr) << rows.SQLError().toStdString();
    EXPECT_TRUE(db::lastCommitAnswerLost());
    ASSERT_EQ(stored->RecordCount(), 1);
    EXPECT_EQ(stored->Fields("item_count").toInt(), ++count);
    EXPECT_EQ(stored->Fields("item_name").toText(), name);

    Command value(database.connectionString());
    value.setStores();
    EXPECT_EQ(value.executeValue(QStringLiteral("Stp_ItemTally"), {Value::text(name + QStringLiteral("!"))}), ++count);
    ASSERT_EQ(value.outValues().size(), 1u);
    EXPECT_EQ(value.outValues().front().toString(), name + QStringLiteral("!"));
  }
}

TEST_F(CommitOutcome, ATransactionThatOnlyReadAndLostItsCommitsAnswerIsAPlainFailure) {
  // Nothing was written, so nothing can have been stored: no need to ask.
  TransactionScope scope(database.connectionString());
  Command read(database.connectionString());
  ASSERT_NE(read.executeStatement(QStringLiteral("SELECT 1"), {}), nullptr);
  const CommitFault fault(db::dropSocket);
  EXPECT_FALSE(scope.commit());
  ASSERT_NE(scope.firstError(), nullptr);
  EXPECT_NE(scope.firstError()->sqlState(), QStringLiteral("08007"));
}

// A server of the test's own, which it may stop and start, holding the schema.
class CommitOutcomeOwnServer : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    // Run as root, the server's own user must pass through the folder to reach the cluster.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                             QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    ASSERT_TRUE(server.start()) << server.errorText().toStdString();
    cs = server.connectionString(QStringLiteral("postgres"));
    laySchema(cs);
  }
  void TearDown() override {
    db::setSaveAskingTime(std::chrono::seconds(15));
    server.stop();
  }

  QTemporaryDir folder{QStringLiteral("/tmp/zavcol-commit-XXXXXX")};
  db::LocalServer server{folder.path() + QStringLiteral("/server")};
  QString cs;
};

TEST_F(CommitOutcomeOwnServer, WithNoServerToAskTheSaveIsNotKnown) {
  db::setSaveAskingTime(std::chrono::seconds(1));
  TransactionScope scope(cs);
  Command insert(cs);
  ASSERT_EQ(insert.executeValue(QStringLiteral("Stp_ItemInsert"), {Value::text(QStringLiteral("y"))}), 1);
  const CommitFault fault([&](Connection& connection) {
    db::dropSocket(connection);
    ASSERT_TRUE(server.stop()) << server.errorText().toStdString();
  });
  EXPECT_FALSE(scope.commit());
  ASSERT_NE(scope.firstError(), nullptr);
  EXPECT_EQ(scope.firstError()->sqlState(), QStringLiteral("08007"));
  EXPECT_TRUE(scope.firstError()->message().contains(QStringLiteral("is not known")));
  EXPECT_TRUE(scope.firstError()->message().contains(QStringLiteral("Look the record up before entering it again")));
}

TEST_F(CommitOutcomeOwnServer, AServerThatRestartedSinceSaysTheSaveWasStored) {
  // The COMMIT was done and answered, then the answer was lost and the server restarted: the
  // token stored with the work survives the restart and says so.
  TransactionScope scope(cs);
  Command insert(cs);
  ASSERT_EQ(insert.executeValue(QStringLiteral("Stp_ItemInsert"), {Value::text(QStringLiteral("z"))}), 1);
  const CommitFault fault([&](Connection& connection) {
    answerLost(connection);
    ASSERT_TRUE(server.stop()) << server.errorText().toStdString();
    ASSERT_TRUE(server.start()) << server.errorText().toStdString();
  });
  EXPECT_TRUE(scope.commit()) << (scope.firstError() ? scope.firstError()->message().toStdString() : std::string());
  EXPECT_TRUE(db::lastCommitAnswerLost());
  Connection check;
  check.open(cs);
  EXPECT_EQ(check.execute(QStringLiteral("SELECT count(*) FROM item")).cell(0, 0).toInt(), 1);
  check.close();
}
