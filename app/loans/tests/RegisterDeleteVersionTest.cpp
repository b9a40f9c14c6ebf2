// Every master register reads the versions of the records it lists, and the record's delete
// compares the one its row was listed at: another desk's change since (a session of its own)
// refuses the delete with the changed-record text and leaves the record.
#include <functional>
#include <memory>
#include <gtest/gtest.h>
#include "Connection.h"
#include "clsAccArea.h"
#include "clsAppUser.h"
#include "clsBranch.h"
#include "clsGroupMaster.h"
#include "clsLedGroup.h"
#include "clsLedger.h"
#include "clsSecurityType.h"
#include "clsVchSeries.h"
#include "frmAccLedGrp_Dis.h"
#include "frmAccLedger_Dis.h"
#include "frmArea_Dis.h"
#include "frmBranch_Dis.h"
#include "frmGroup_Dis.h"
#include "frmSecurityType_Dis.h"
#include "frmUser_Dis.h"
#include "frmVchSeries_Dis.h"
#include "globals.h"
#include "listed_row_versions.h"
#include "row_version.h"
#include "masters_fixture.h"
#include "test_parties.h"

namespace {

using Deleter = std::function<QString(const QString& cnn, int key, db::RowVersions versions)>;

// Hands the listed versions to the record before running its delete, since the delete compares
// against them, and returns the text it leaves. Callers name Record explicitly, because a lambda
// cannot be deduced as a std::function parameter.
template <class Record>
QString deleteWithText(Record& record, db::RowVersions versions, const std::function<void(Record&)>& run) {
  record.setRowVersions(std::move(versions));
  run(record);
  return record.ErrorText();
}

// The masters whose delete is `Delete(key, cnn, ok)`.
template <class Record>
Deleter keyFirstDelete() {
  // A fresh record is made for each call, so no versions or error text carry over from an earlier
  // delete.
  return [](const QString& cnn, int key, db::RowVersions versions) {
    Record record;
    return deleteWithText<Record>(record, std::move(versions), [&](Record& r) {
      // The flag is needed for the call but not examined; the error text and the row count tell
      // the test whether the delete was refused.
      bool ok = false;
      r.Delete(key, cnn, ok);
    });
  };
}

// One row of the test's table: a name for failure messages, a maker for the register that lists
// the master, and the delete of its record in a common form, whatever the order of arguments in
// the class itself.
struct Master {
  const char* name;
  std::function<std::unique_ptr<RegisterScreen>()> screen;
  Deleter remove;
};

// The register is built only when the loop calls this, and the returned pointer owns it.
template <class Screen>
std::function<std::unique_ptr<RegisterScreen>()> screenOf() {
  return [] { return std::make_unique<Screen>(nullptr); };
}

class RegisterDeleteVersion : public loanstest::MastersFixture {
protected:
  // The test picks a record from every master's table and stops if there is none, so an area and a
  // security type are added to what the company starts with.
  void SetUp() override {
    MastersFixture::SetUp();
    logIn(loanstest::MainBranch);
    loanstest::addTestArea(gCnnStr, "Ward One", loanstest::MainBranch);
    // The company holds no security type of its own yet.
    database_.exec(QStringLiteral("INSERT INTO GenSecurity_Type (Security_Name, Security_mName, AccessLevel) "
                                  "VALUES ('Clerk', 'CLERK', 1)"));
  }
};

}  // namespace

TEST_F(RegisterDeleteVersion, EachMastersDeleteFromItsListIsRefusedAfterAnotherDesksChange) {
  const Master masters[] = {
      {"area", screenOf<frmArea_Dis>(), keyFirstDelete<clsAccArea>()},
      {"group", screenOf<frmGroup_Dis>(),
       [](const QString& cnn, int key, db::RowVersions versions) {
         // This class reports through SQLError() and not ErrorText(), so it cannot go through
         // deleteWithText.
         clsGroupMaster group;
         group.setRowVersions(std::move(versions));
         group.Delete(cnn, key, false);
         return group.SQLError();
       }},
      {"branch", screenOf<frmBranch_Dis>(),
       [](const QString& cnn, int key, db::RowVersions versions) {
         clsBranch branch;
         return deleteWithText<clsBranch>(branch, std::move(versions), [&](clsBranch& b) { b.Delete(cnn, key, false); });
       }},
      {"ledger group", screenOf<frmAccLedGrp_Dis>(),
       [](const QString& cnn, int key, db::RowVersions versions) {
         clsLedGroup group;
         return deleteWithText<clsLedGroup>(group, std::move(versions), [&](clsLedGroup& g) {
           bool ok = false;
           g.Delete(cnn, key, ok);
         });
       }},
      {"ledger", screenOf<frmAccLedger_Dis>(), keyFirstDelete<clsLedger>()},
      {"voucher series", screenOf<frmVchSeries_Dis>(), keyFirstDelete<clsVchSeries>()},
      {"security type", screenOf<frmSecurityType_Dis>(), keyFirstDelete<clsSecurityType>()},
      {"user", screenOf<frmUser_Dis>(), keyFirstDelete<clsAppUser>()},
  };
  // The same database under another application name, which labels the second session as a desk of
  // its own.
  const QString deskB = gCnnStr + QStringLiteral(" application_name=deskB");
  for (const Master& master : masters) {
    SCOPED_TRACE(master.name);
    // The register lives only until the end of this statement; its table and key column are kept
    // in the returned value.
    const std::optional<ListedRowSource> source = master.screen()->listedRows();
    ASSERT_TRUE(source.has_value());
    // The highest key is the record added last. Table and column names cannot be bound as
    // parameters, hence the arg() calls here and below.
    const int record = database_.intValue(QStringLiteral("SELECT max(%1) FROM %2").arg(source->keyColumn, source->table));
    ASSERT_GT(record, 0);
    ListedRowVersions listed;
    // The versions are read before the other desk writes; taken later they would match the changed
    // row, and the delete would have nothing to refuse.
    listed.take(gCnnStr, *source);
    const db::RowVersions versions = listed.of(record);
    ASSERT_EQ(versions.size(), 1u);
    EXPECT_EQ(versions.front().version,
              database_.intValue(QStringLiteral("SELECT Row_Version FROM %1 WHERE %2 = $1").arg(source->table, source->keyColumn),
                                 {db::Value::integer(record)}));

    db::Connection other;
    other.open(deskB);
    // Sets the key to its own value, so no data changes, yet it is an UPDATE and must count as
    // another desk's change.
    other.execute(QStringLiteral("UPDATE %1 SET %2 = %2 WHERE %2 = $1").arg(source->table, source->keyColumn),
                  {db::Value::integer(record)});
    // The versions passed are still those of the listing, now one change behind.
    EXPECT_EQ(master.remove(gCnnStr, record, versions), db::changedAtAnotherDeskText());
    EXPECT_EQ(database_.intValue(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = $1").arg(source->table, source->keyColumn),
                                 {db::Value::integer(record)}),
              1);
  }
}
