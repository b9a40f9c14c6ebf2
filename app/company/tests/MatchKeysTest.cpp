// A company database holds for every name the key the program gives it: the server keys the
// names its Unicode tables know, the program the rest, and a server that cannot key names as the
// program does is not given a company to rebuild.
#include "ConnectionPool.h"
#include "clsCurDataBase.h"
#include "clsUtility.h"
#include "company_connection.h"
#include "company_fixture.h"
#include "company_versions.h"
#include "match_key_upgrade.h"
#include "shell/globals.h"

namespace {

class CompanyMatchKeys : public CompanyTest {
protected:
  void SetUp() override {
    CompanyTest::SetUp();
    clsCurDataBase builder;
    ASSERT_TRUE(builder.Create("Col_24_001", false, company::CurrentVersion)) << builder.ErrorText().toStdString();
  }
};

// Every code point, alone and behind a letter with a mark to compose with, stored with a wrong
// key and keyed again as an upgrade keys stored names.
TEST_F(CompanyMatchKeys, TheKeyStoredForEveryCodePointIsTheProgramsKey) {
  exec("col_24_001", R"(
CREATE TABLE KeyProbe (Probe_Name varchar(500) NOT NULL, Probe_mName varchar(500) NOT NULL DEFAULT '?');
INSERT INTO KeyProbe (Probe_Name)
  SELECT v.n FROM generate_series(1, 1114111) c CROSS JOIN LATERAL (VALUES (chr(c)), ('e' || chr(c) || chr(769))) v(n)
  WHERE c NOT BETWEEN 55296 AND 57343;
)");
  company::recomputeMatchKeys(company::connectionString("Col_24_001"), {{"KeyProbe", "Probe_Name", "Probe_mName"}});
  const db::Recordset keys = query("col_24_001", "SELECT Probe_Name, Probe_mName FROM KeyProbe");
  ASSERT_EQ(keys.RecordCount(), 2 * (1114111 - 2048));
  int mismatches = 0;
  for (int row = 0; row < keys.RecordCount() && mismatches < 20; ++row) {
    const QString name = keys.cell(row, 0).toString();
    const QString program = clsUtility::KeyText(name);
    if (keys.cell(row, 1).toString() == program) continue;
    ++mismatches;
    QStringList codePoints;
    for (const char32_t c : name.toUcs4()) codePoints << QString::number(uint(c), 16);
    ADD_FAILURE() << codePoints.join(u' ').toStdString() << ": stored " << keys.cell(row, 1).toString().toStdString()
                  << ", program " << program.toStdString();
  }
}

TEST_F(CompanyMatchKeys, ACompanyOnAServerWithoutTheIcuCollationIsNotRebuiltAndTheReasonIsPlain) {
  exec("col_24_001", R"(ALTER COLLATION "und-x-icu" RENAME TO "und-x-icu-gone";)");
  gCnnStr.clear();
  db::ConnectionPool::instance().clear();
  clsCurDataBase builder;
  EXPECT_FALSE(builder.Create("Col_24_001", true, company::CurrentVersion - 1));
  EXPECT_TRUE(builder.ErrorText().startsWith("This server cannot hold a company: its PostgreSQL has no ICU collations"))
      << builder.ErrorText().toStdString();
  EXPECT_EQ(value("col_24_001", "SELECT count(*) FROM GenBranch").toInt(), 1) << "the company is as it was";
}

}  // namespace
