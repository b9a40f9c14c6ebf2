/*
 * Covers what a login carries: the list of menu rights, the user with branches and templates, and
 * the security type with its access level. The first tests work in memory and compare the XML
 * documents built from those lists. Two cases pass a connection string that leads nowhere, to show
 * that the answer comes before any database call. The lookup tests run FindByName against small
 * SQL functions and a user table, often reusing one clsAppUser, because what an earlier lookup
 * left in it must not leak into the next.
 */
#include <gtest/gtest.h>
#include "basekit_error.h"
#include "clsAppUser.h"
#include "clsRights.h"
#include "clsUtility.h"
#include "password_hash.h"
#include "TestDatabase.h"

namespace {

TEST(Rights, LookupIgnoresCaseAndKeepsTheFirstOfAKey) {
  clsRights rights;
  rights.Add(0, "mEntry", "MENTRY", true, "");
  rights.Add(0, "mMas_Ledger_Cre", "MMASLEDGERCRE", false, "");
  // A repeated key is dropped silently, unlike in RecordCollection, which throws. The first entry
  // stays, so "mentry" below is still allowed.
  rights.Add(7, "MENTRY", "OTHER", false, "");  // same key: ignored
  // A fifth argument that is not empty becomes the key in place of the menu name.
  rights.Add(0, "mRep", "MREP", true, "custom");
  ASSERT_EQ(rights.Count(), 3);

  EXPECT_TRUE(rights.Item("mentry").Allowed());
  EXPECT_EQ(rights.Item("MENTRY").MatchKey(), "MENTRY");
  EXPECT_EQ(rights.Item("Custom").MenuKey(), "mRep");
  EXPECT_THROW(rights.Item("mRep"), basekit::Error);  // stored under its collection key
  EXPECT_THROW(rights.Item("mNothing"), basekit::Error);
  // Find answers null for an unknown key where Item throws, so its result must be checked before
  // use.
  EXPECT_EQ(rights.Find("mNothing"), nullptr);
  ASSERT_NE(rights.Find("MMAS_LEDGER_CRE"), nullptr);
  EXPECT_FALSE(rights.Find("MMAS_LEDGER_CRE")->Allowed());

  // Iteration follows the order of adding, not of the keys: "custom" would sort before "mEntry",
  // yet mRep comes last.
  QStringList order;
  for (const clsRight& right : rights) order << right.MenuKey();
  EXPECT_EQ(order, (QStringList{"mEntry", "mMas_Ledger_Cre", "mRep"}));
}

TEST(Rights, DocumentListsEveryRightWithEscapedValues) {
  clsRights rights;
  EXPECT_EQ(rights.RightsData(), "<ROOT/>");
  rights.Add(0, "mEntry", "MENTRY", true);
  // The apostrophe stays as it is, because the attribute values are enclosed in double quotes.
  rights.Add(0, "a\"<&>'b", "AB", false);
  EXPECT_EQ(rights.RightsData(),
            "<ROOT><ROW Rights_Name=\"mEntry\" Rights_mName=\"MENTRY\" HasRights=\"1\"/>"
            "<ROW Rights_Name=\"a&quot;&lt;&amp;&gt;'b\" Rights_mName=\"AB\" HasRights=\"0\"/></ROOT>");
}

TEST(AppUser, BranchAndTemplateDocuments) {
  clsAppUser user;
  // No branches gives empty text, not the <ROOT/> that an empty rights list produces.
  EXPECT_EQ(user.BranchData(), "");
  EXPECT_EQ(user.TemplateData(), "");
  user.setBranches(clsPickList());
  EXPECT_EQ(user.BranchData(), "");  // an empty allocation sends nothing

  clsPickList branches;
  branches.Add(3, "", "North", "", "", "", "", "", "", "", "", "", 0, 0, "");
  branches.Add(1, "", "Main", "", "", "", "", "", "", "", "", "", 0, 0, "");
  user.setBranches(branches);
  // Rows keep the order of the list, 3 before 1, and carry just the number of the branch.
  EXPECT_EQ(user.BranchData(), "<ROOT><ROW BranchSno=\"3\"/><ROW BranchSno=\"1\"/></ROOT>");

  // The length is passed explicitly because the first byte is zero and would otherwise end the
  // text at once. Base64 turns 00 01 ff into AAH/.
  user.setTemplates({{2, QByteArray("\x00\x01\xff", 3)}, {5, QByteArray("abc")}});
  EXPECT_EQ(user.TemplateData(),
            "<ROOT><ROW MaskIndex=\"2\" Template=\"AAH/\"/><ROW MaskIndex=\"5\" Template=\"YWJj\"/></ROOT>");
}

TEST(AppUser, ATemplateTooLongIsRefusedBeforeAnyCall) {
  clsAppUser user;
  user.setUserName("Ravi");
  user.setTemplates({{1, QByteArray(3001, 'x')}});
  // The connection string reaches nothing: the refusal must come first.
  EXPECT_FALSE(user.Save("host='/nonexistent' dbname='none'", 0));
  // The text tells this refusal apart from a failed connection, which could also make Save return
  // false.
  EXPECT_EQ(user.ErrorText(), "Template too long..");
}

TEST(SecurityType, NewTypeIsAUserLevelTypeWithoutRights) {
  clsSecurityType type;
  EXPECT_EQ(type.AccessLevel(), 1);
  EXPECT_EQ(type.Rights().Count(), 0);
  EXPECT_FALSE(type.Load("host='/nonexistent' dbname='none'", 0));  // type 0 is never loaded
}

// Stand-ins for what a login lookup reads: the built-in users 1 Vorn and 2 Admin have no
// security type, so no rights row, only their own row; Ravi, user 3, has a rights row.
const char* const LoginProcedures =
    "CREATE FUNCTION Stp_GetUserSno(p_mname text, p_branch integer) RETURNS integer AS "
    "$$ SELECT CASE p_mname WHEN 'VORN' THEN 1 WHEN 'ADMIN' THEN 2 WHEN 'RAVI' THEN 3 ELSE 0 END $$ "
    "LANGUAGE sql;"
    "CREATE FUNCTION Stp_GenUserRightsLoad(p_user integer) RETURNS TABLE (User_Sno integer, "
    "  User_Name text, User_mName text, User_Pass text, User_Status integer, Branch_Sno integer) AS "
    "$$ SELECT 3, 'Ravi'::text, 'RAVI'::text, ''::text, 1, 4 WHERE p_user = 3 $$ LANGUAGE sql;"
    "CREATE TABLE GenUser_Table (User_SNo integer, User_Name text, User_mName text, User_Pass text, "
    "  User_Status smallint, Branch_Sno integer);"
    "INSERT INTO GenUser_Table VALUES (1, 'Vorn', 'VORN', '', 1, 1), (2, 'Administrator', 'ADMIN', '', 1, 1);";

TEST(AppUser, ALookupNeverKeepsTheAdministratorLevelOfTheUserFoundBefore) {
  testsupport::ScratchDatabase db;
  db.exec(LoginProcedures);
  clsAppUser user;
  // The rights function has no row for user 2, so the name must come from GenUser_Table, and the
  // level becomes 0, the administrator's.
  EXPECT_EQ(user.FindByName(db.connectionString(), ""), 2);  // no name: the built-in Admin
  EXPECT_EQ(user.UserName(), "Administrator");
  EXPECT_EQ(user.SecurityType().AccessLevel(), 0);

  // The same object is used again: the level 0 left by Admin has to go back to 1. Branch 4 comes
  // from the rights row.
  EXPECT_EQ(user.FindByName(db.connectionString(), "ravi"), 3);
  EXPECT_EQ(user.UserBranchSno(), 4);
  EXPECT_EQ(user.SecurityType().AccessLevel(), 1);  // not an administrator until loaded
}

TEST(AppUser, ABuiltInUserWithoutASecurityTypeComesWithItsStoredPassword) {
  testsupport::ScratchDatabase db;
  db.exec(LoginProcedures);
  db.query("UPDATE GenUser_Table SET User_Pass = $1 WHERE User_SNo = 1",
           {db::Value::text(basekit::storedPasswordOf("Vorn's Key 7"))});
  clsAppUser user;
  // The SQL function knows just 'VORN', so the name has to be trimmed and upper-cased before it is
  // looked up.
  ASSERT_EQ(user.FindByName(db.connectionString(), " vorn "), 1);
  EXPECT_EQ(user.UserSno(), 1);
  EXPECT_EQ(user.UserName(), "Vorn");
  EXPECT_EQ(user.UserMName(), "VORN");
  // Letter case does not matter in a password, but the whole text must match, as the shortened one
  // below shows.
  EXPECT_TRUE(user.PasswordMatches("vorn's key 7"));
  EXPECT_FALSE(user.PasswordMatches("Vorn's Key"));
  EXPECT_EQ(user.SecurityType().AccessLevel(), 0);

  // A lookup of the other built-in user replaces the password as well.
  ASSERT_EQ(user.FindByName(db.connectionString(), "Admin"), 2);
  // Had the first user's stored password stayed in the object, Vorn's password would be accepted
  // for Admin.
  EXPECT_FALSE(user.PasswordMatches("Vorn's Key 7"));
}

}  // namespace
