// A server holds companies only when it keys names as the program does: the ICU root collation
// "und-x-icu" is there and upper-cases as the program's ICU. A server that cannot is told what it
// needs, and no database is made on it.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include "Connection.h"
#include "DbError.h"
#include "TestDatabase.h"
#include "database_admin.h"
#include "match_key.h"

TEST(KeyServer, ServersThatKeyOtherwiseAreToldWhatTheyNeedAndGetNoDatabase) {
  testsupport::ScratchDatabase scratch;
  db::Connection connection;
  connection.open(scratch.connectionString());
  EXPECT_EQ(basekit::keyServerRefusal(connection), "");

  // An ICU that upper-cases otherwise, as an older one would: here Turkish, "i" to "İ".
  scratch.exec(R"(ALTER COLLATION "und-x-icu" RENAME TO "und-x-icu-kept";
                  CREATE COLLATION "und-x-icu" (provider = icu, locale = 'tr');)");
  EXPECT_TRUE(basekit::keyServerRefusal(connection).contains("upper-cases letters otherwise than this program"));

  // No ICU collation at all, as on a server built without ICU.
  scratch.exec(R"(DROP COLLATION "und-x-icu";)");
  const QString refusal = basekit::keyServerRefusal(connection);
  EXPECT_TRUE(refusal.startsWith("This server cannot hold a company: its PostgreSQL has no ICU collations"))
      << refusal.toStdString();

  const QString name = QStringLiteral("zb_nokeys_%1").arg(QCoreApplication::applicationPid());
  try {
    basekit::createDatabase(connection, name);
    ADD_FAILURE() << "made on a server without ICU";
  } catch (const db::DbError& error) {
    EXPECT_EQ(error.message(), refusal);
  }
  EXPECT_FALSE(basekit::databaseExists(connection, name));
}
