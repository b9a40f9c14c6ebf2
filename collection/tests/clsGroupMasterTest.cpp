// Borrower groups through clsGroupMaster on a company database.
#include <gtest/gtest.h>
#include "clsGroupMaster.h"
#include "loan_object_book.h"

using namespace collection_test;

namespace {

// Sno is left at 0, which makes Save insert. The inactive status is chosen because it differs from
// the active one of the group already in the book, so a status that was not stored would show.
clsGroupMaster group(const QString& name, const QString& code) {
  clsGroupMaster g;
  g.setName(name);
  // The look-up form of the name is upper case without spaces: "North Ring" becomes "NORTHRING".
  // The code is only put in upper case.
  g.setmName(name.toUpper().remove(' '));
  g.setCode(code);
  g.setmCode(code.toUpper());
  g.setPrintName(name + " print");
  g.setContact("Contact");
  g.setAddress1("A1");
  g.setAddress2("A2");
  g.setAddress3("A3");
  g.setAddress4("A4");
  g.setAddress5("A5");
  g.setPhone("555");
  g.setStatus(ActiveStatusEnum::eStatusInActive);
  return g;
}

}  // namespace

TEST(GroupMasterObject, NewObjectReportsNoCallYet) {
  clsGroupMaster g;
  EXPECT_EQ(g.RecordsAffected(), "0");
  EXPECT_EQ(g.SQLError(), "");
  EXPECT_EQ(g.Status(), 0);
}

TEST(GroupMasterObject, SaveInsertsWithoutTouchingSnoAndLoadRoundTripsEveryField) {
  ObjectBook book;
  clsGroupMaster g = group("North Ring", "n1");
  const int key = g.Save(book.cnn());
  // Key 1 belongs to the main group that a new book already holds, so an inserted group must get a
  // higher one.
  ASSERT_GT(key, 1) << g.SQLError().toStdString();
  // Save returns the new key but does not write it into the object, so saving the same object
  // again is another insert and not an alteration.
  EXPECT_EQ(g.Sno(), 0);
  // The name and code are keys the database holds: the same group again is refused.
  EXPECT_EQ(g.Save(book.cnn()), 0);
  EXPECT_EQ(g.SQLError(), "Name Already Exists..");
  // Name and code are both changed, as either one left as it was would have the insert refused.
  g.setName("South Ring");
  g.setmName("SOUTHRING");
  g.setCode("s1");
  g.setmCode("S1");
  EXPECT_GT(g.Save(book.cnn()), key) << "a second save of Sno 0 inserts another row";

  // A fresh object is loaded, so every value checked below comes from the database and not from
  // what the setters left behind.
  clsGroupMaster loaded;
  ASSERT_TRUE(loaded.Load(book.cnn(), key));
  EXPECT_EQ(loaded.Sno(), key);
  EXPECT_EQ(loaded.Name(), "North Ring");
  EXPECT_EQ(loaded.mName(), "NORTHRING");
  EXPECT_EQ(loaded.Code(), "n1");
  EXPECT_EQ(loaded.mCode(), "N1");
  EXPECT_EQ(loaded.PrintName(), "North Ring print");
  EXPECT_EQ(loaded.Contact(), "Contact");
  // Joining the five lines in order also catches two that were swapped, not just one that is
  // missing.
  EXPECT_EQ(loaded.Address1() + loaded.Address2() + loaded.Address3() + loaded.Address4() +
                loaded.Address5(),
            "A1A2A3A4A5");
  EXPECT_EQ(loaded.Phone(), "555");
  EXPECT_FALSE(loaded.IsMain());
  EXPECT_EQ(loaded.Status(), 2);
  EXPECT_EQ(loaded.RecordsAffected(), "1");

  clsGroupMaster main;
  ASSERT_TRUE(main.Load(book.cnn(), 1));
  EXPECT_TRUE(main.IsMain());
  EXPECT_EQ(main.Status(), 1);
}

TEST(GroupMasterObject, SaveWithUnknownKeyIsRefusedAndStoresNothing) {
  ObjectBook book;
  clsGroupMaster g = group("Ghost", "G");
  // A key other than 0 makes Save an alteration, and no group has the key 77. It must fail instead
  // of inserting the group under that key.
  g.setSno(77);
  EXPECT_EQ(g.Save(book.cnn()), 0);
  EXPECT_EQ(g.SQLError(), "No Group Found..");
  // The one row is the main group the book starts with.
  EXPECT_EQ(book.count("SELECT count(*) FROM ColGroupMaster"), 1);
}

TEST(GroupMasterObject, StatusOutsideAByteIsRefusedBeforeTheDatabase) {
  clsGroupMaster g;
  // 255 is the largest value a byte holds, so 256 is the first one refused.
  g.setStatus(256);
  // The connection text leads nowhere, yet the result is an overflow exception and not a
  // connection error, which shows that the value is checked first.
  EXPECT_THROW(g.Save(QStringLiteral("dbname=never_reached")), db::ValueOverflow);
}

TEST(GroupMasterObject, LoadOfAMissingGroupChangesNothing) {
  ObjectBook book;
  clsGroupMaster g = group("Kept", "K");
  EXPECT_FALSE(g.Load(book.cnn(), 999));
  // A caller has to go by the returned false, because the fields still look like a loaded group.
  EXPECT_EQ(g.Name(), "Kept");
}

TEST(GroupMasterObject, DuplicateTestsNameThenCodeAndTakesAFailedTestAsTaken) {
  ObjectBook book;
  clsGroupMaster g = group("East Side", "E7");
  ASSERT_GT(g.Save(book.cnn()), 0);

  // One key is tried against the names first and then against the codes: "E7" is no stored name
  // but is a stored code, so the text speaks of the code.
  struct Case {
    const char* key;
    bool duplicate;
    const char* text;
  } cases[] = {{"EASTSIDE", true, "Name Already Exists.."},
               {"E7", true, "Code Already Exists.."},
               {"WEST", false, ""}};
  for (const Case& c : cases) {
    // Each case gets a new object, so the empty text expected for "WEST" cannot be hidden by an
    // earlier refusal.
    clsGroupMaster probe;
    EXPECT_EQ(probe.IsDuplicate(book.cnn(), c.key), c.duplicate) << c.key;
    EXPECT_EQ(probe.SQLError(), c.text) << c.key;
  }
  EXPECT_EQ(g.GetGroupSno(book.cnn(), "EASTSIDE"), g.GetGroupSno(book.cnn(), "EASTSIDE"));
  EXPECT_GT(g.GetGroupSno(book.cnn(), "EASTSIDE"), 1);
  EXPECT_EQ(g.GetGroupSno(book.cnn(), "NOSUCH"), 0);
}

TEST(GroupMasterObject, SelectionListWithAllPutsTheAllRowFirstWithoutStatus) {
  ObjectBook book;
  clsGroupMaster b = group("Beta", "B");
  clsGroupMaster a = group("alpha", "A");
  // Beta is saved before alpha, so finding alpha first below shows that the list goes by name and
  // not by key.
  const int betaKey = b.Save(book.cnn());
  ASSERT_GT(a.Save(book.cnn()), 0);

  clsGroupMaster lists;
  auto all = lists.SelectionList(book.cnn(), true);
  ASSERT_TRUE(all);
  EXPECT_EQ(all->RecordCount(), 4);  // all, alpha, beta, primary
  EXPECT_FALSE(all->hasField("Group_Status"));
  all->MoveFirst();
  EXPECT_EQ(all->Fields("Group_Sno").toInt(), 0);
  // The name of the row for all groups starts with a zero character, which sorts before any letter
  // and keeps that row on top.
  EXPECT_EQ(all->Fields("Group_Name").toText(), QString(QChar(0)) + " All Groups");
  all->MoveNext();
  EXPECT_EQ(all->Fields("Group_Name").toText(), "alpha");

  auto except = lists.SelectionList(book.cnn(), false, betaKey);
  ASSERT_TRUE(except);
  EXPECT_TRUE(except->hasField("Group_Status"));
  // RecordCount counts the rows that pass the filter, so 0 means that the group given as the
  // exception is absent from the list.
  except->setFilter(QStringLiteral("Group_Sno = %1").arg(betaKey));
  EXPECT_EQ(except->RecordCount(), 0);
}

TEST(GroupMasterObject, DeleteIsRefusedWhileAPartyUsesTheGroup) {
  ObjectBook book;
  clsGroupMaster g = group("Used", "U");
  const int key = g.Save(book.cnn());
  // The last argument puts the party in the new group, and that use is what blocks the delete.
  ASSERT_GT(book.saveParty("Asha Rao", 1, {1}, key), 0);

  clsGroupMaster deleter;
  EXPECT_FALSE(deleter.Delete(book.cnn(), key));
  EXPECT_EQ(deleter.SQLError(), "Used in Party Master..");
  EXPECT_EQ(book.count("SELECT count(*) FROM ColGroupMaster WHERE Group_Sno = $1",
                       {db::Value::integer(key)}),
            1);
  EXPECT_TRUE(deleter.Delete(book.cnn(), 4242)) << "an unknown key deletes nothing and succeeds";
  EXPECT_EQ(deleter.SQLError(), "") << "a success clears the earlier refusal";
}

TEST(GroupMasterObject, AResultSetStaysUsableAfterItsObjectIsGone) {
  ObjectBook book;
  // The rows are declared outside the block so that they outlive the object that fetched them.
  std::unique_ptr<db::Recordset> rows;
  {
    clsGroupMaster g = group("Zeta", "Z");
    ASSERT_GT(g.Save(book.cnn()), 0);
    rows = g.Display(book.cnn());
    ASSERT_TRUE(rows);
    EXPECT_EQ(g.RecordsAffected(), "2");
  }
  // Ascending order would put Primary first, so Zeta at the top proves that the sort was carried
  // out after the object was gone.
  rows->setSort(QStringLiteral("Group_Name DESC"));
  EXPECT_EQ(rows->RecordCount(), 2);
  rows->MoveFirst();
  EXPECT_EQ(rows->Fields("Group_Name").toText(), "Zeta");
}

TEST(GroupMasterObject, AnUnreachableServerGivesNoResultAndItsText) {
  clsGroupMaster g;
  // PostgreSQL's client takes a host that starts with a slash as a socket directory. This one does
  // not exist, so the connection fails without any network being involved.
  EXPECT_EQ(g.Display(QStringLiteral("host=/nonexistent/zavcol dbname=none")), nullptr);
  EXPECT_FALSE(g.SQLError().isEmpty());
}
