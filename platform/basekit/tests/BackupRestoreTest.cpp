/*
 * Backs up and restores a database on the test server, then reads its rows to see which content it
 * holds. SetUp() creates it with the branches Main and North, and the tests change the rows, the
 * file, the sessions or the database itself around a restore. A restore that fails must leave the
 * rows as they were; one that succeeds must bring back exactly the rows of the backup.
 */
#include <QFile>
#include <QTemporaryDir>
#include "Connection.h"
#include "DbServerFixture.h"
#include "basekit_error.h"

namespace {

// Backup and restore of a database the test creates under a name the server setting reaches.
class BackupRestoreTest : public DbServerTest {
protected:
  void SetUp() override {
    DbServerTest::SetUp();
    name = uniqueName("bak");
    QString message;
    ASSERT_TRUE(server.CreateDatabase(name, "", message)) << message.toStdString();
    server.Execute("CREATE TABLE GenBranch (Branch_Sno integer PRIMARY KEY, Branch_Name varchar(40));"
                   "INSERT INTO GenBranch VALUES (1, 'Main'), (2, 'North');",
                   server.ConnectionString(name), true);
  }
  // This runs after a failed assertion too, so a test that stops early still has its database
  // dropped.
  void TearDown() override { server.DropDatabase(name); }

  QStringList branches() {
    // The order by Branch_Sno makes the list comparable as a whole, whatever order the server
    // stores the rows in.
    auto rs = server.OpenRecordset("SELECT Branch_Name FROM GenBranch ORDER BY Branch_Sno", server.ConnectionString(name));
    QStringList names;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) names << rs->Fields(0).toText();
    return names;
  }

  QString name;
  QTemporaryDir folder;
};

TEST_F(BackupRestoreTest, RestoreBringsBackTheBackedUpContent) {
  const QString file = folder.filePath(name + ".Zav");
  QStringList labels;
  server.BackupDatabase(name, file, [&](const QString& text) { labels << text; });
  ASSERT_TRUE(QFile::exists(file));
  EXPECT_FALSE(labels.isEmpty());

  // One row goes and another comes, so the restore must both bring North back and remove Later;
  // merely adding the saved rows would leave Later behind.
  server.Execute("DELETE FROM GenBranch WHERE Branch_Sno = 2; INSERT INTO GenBranch VALUES (3, 'Later')",
                 server.ConnectionString(name), true);
  QString message;  // a restore that stopped half-way left its scratch database behind
  ASSERT_TRUE(server.CreateDatabase(name + "_rst", "", message)) << message.toStdString();
  server.RestoreDatabase(name, file);
  EXPECT_EQ(branches(), (QStringList{"Main", "North"}));
  EXPECT_TRUE(server.ErrorText().isEmpty()) << server.ErrorText().toStdString();
  // The scratch database made above under this name must not outlast the restore, or it would
  // stand in the way of the next one.
  EXPECT_FALSE(server.DatabaseExists(name + "_rst", 0));

  // A backup over an existing file replaces it.
  server.BackupDatabase(name, file);
  server.RestoreDatabase(name, file);
  EXPECT_EQ(branches(), (QStringList{"Main", "North"}));
}

TEST_F(BackupRestoreTest, ACorruptBackupLeavesTheDatabaseAsItWas) {
  const QString file = folder.filePath("broken.Zav");
  QFile corrupt(file);
  ASSERT_TRUE(corrupt.open(QIODevice::WriteOnly));
  // The text begins with PGDMP, the mark of a pg_dump archive, so a look at the first bytes alone
  // would accept this file.
  corrupt.write("PGDMP this is not a real archive");
  corrupt.close();
  EXPECT_THROW(server.RestoreDatabase(name, file), basekit::Error);
  EXPECT_EQ(branches(), (QStringList{"Main", "North"}));
  // The failed restore has to clear away its scratch database as well as spare the real one.
  EXPECT_FALSE(server.DatabaseExists(name + "_rst", 0));
  EXPECT_THROW(server.RestoreDatabase(name, folder.filePath("missing.Zav")), basekit::Error);
}

TEST_F(BackupRestoreTest, RestoreIsRefusedWhileAnotherSessionUsesTheDatabase) {
  const QString file = folder.filePath(name + ".Zav");
  server.BackupDatabase(name, file);
  // Later is added after the backup, so finding it at the end proves that the refused restore
  // replaced nothing.
  server.Execute("INSERT INTO GenBranch VALUES (3, 'Later')", server.ConnectionString(name), true);
  {
    // The session stays open until the block ends, which spans the restore; it is closed before
    // the rows are read and before TearDown() drops the database.
    db::Connection other;
    other.open(server.ConnectionString(name));
    EXPECT_THROW(server.RestoreDatabase(name, file), basekit::Error);
  }
  EXPECT_EQ(branches(), (QStringList{"Main", "North", "Later"}));
}

TEST_F(BackupRestoreTest, RestoreRightAfterAnotherSessionClosedGoesAhead) {
  // The server lists a closed session until its process has ended; a restore that follows at
  // once must not take it for a user.
  const QString file = folder.filePath(name + ".Zav");
  server.BackupDatabase(name, file);
  server.Execute("INSERT INTO GenBranch VALUES (3, 'Later')", server.ConnectionString(name), true);
  // Whether the closed session is still listed depends on timing, so one pass proves little and
  // the sequence is repeated. Only the first round has Later to remove; the others check that the
  // restore is not refused.
  for (int round = 0; round < 5; ++round) {
    {
      db::Connection other;
      other.open(server.ConnectionString(name));
      // A completed query shows that the session was really in use on the server before it closed.
      other.execute("SELECT 1");
    }
    server.RestoreDatabase(name, file);
    EXPECT_EQ(branches(), (QStringList{"Main", "North"}));
  }
}

TEST_F(BackupRestoreTest, RestoreCreatesADatabaseThatDoesNotExistYet) {
  const QString file = folder.filePath(name + ".Zav");
  server.BackupDatabase(name, file);
  // The drop must succeed, or the test would only repeat a restore over an existing database.
  ASSERT_TRUE(server.DropDatabase(name)) << server.ErrorText().toStdString();
  server.RestoreDatabase(name, file);
  EXPECT_EQ(branches(), (QStringList{"Main", "North"}));
}

}  // namespace
