#include <gtest/gtest.h>
#include "basekit_error.h"
#include "clsAppUser.h"
#include "clsRights.h"

namespace {

TEST(Rights, LookupIgnoresCaseAndKeepsTheFirstOfAKey) {
  clsRights rights;
  rights.Add(0, "mEntry", "MENTRY", true, "");
  rights.Add(0, "mMas_Ledger_Cre", "MMASLEDGERCRE", false, "");
  rights.Add(7, "MENTRY", "OTHER", false, "");  // same key: ignored
  rights.Add(0, "mRep", "MREP", true, "custom");
  ASSERT_EQ(rights.Count(), 3);

  EXPECT_TRUE(rights.Item("mentry").Allowed());
  EXPECT_EQ(rights.Item("MENTRY").MatchKey(), "MENTRY");
  EXPECT_EQ(rights.Item("Custom").MenuKey(), "mRep");
  EXPECT_THROW(rights.Item("mRep"), basekit::Error);  // stored under its collection key
  EXPECT_THROW(rights.Item("mNothing"), basekit::Error);
  EXPECT_EQ(rights.Find("mNothing"), nullptr);
  ASSERT_NE(rights.Find("MMAS_LEDGER_CRE"), nullptr);
  EXPECT_FALSE(rights.Find("MMAS_LEDGER_CRE")->Allowed());

  QStringList order;
  for (const clsRight& right : rights) order << right.MenuKey();
  EXPECT_EQ(order, (QStringList{"mEntry", "mMas_Ledger_Cre", "mRep"}));
}

TEST(Rights, DocumentListsEveryRightWithEscapedValues) {
  clsRights rights;
  EXPECT_EQ(rights.RightsData(), "<ROOT/>");
  rights.Add(0, "mEntry", "MENTRY", true);
  rights.Add(0, "a\"<&>'b", "AB", false);
  EXPECT_EQ(rights.RightsData(),
            "<ROOT><ROW Rights_Name=\"mEntry\" Rights_mName=\"MENTRY\" HasRights=\"1\"/>"
            "<ROW Rights_Name=\"a&quot;&lt;&amp;&gt;'b\" Rights_mName=\"AB\" HasRights=\"0\"/></ROOT>");
}

TEST(AppUser, BranchAndTemplateDocuments) {
  clsAppUser user;
  EXPECT_EQ(user.BranchData(), "");
  EXPECT_EQ(user.TemplateData(), "");
  user.setBranches(clsPickList());
  EXPECT_EQ(user.BranchData(), "");  // an empty allocation sends nothing

  clsPickList branches;
  branches.Add(3, "", "North", "", "", "", "", "", "", "", "", "", 0, 0, "");
  branches.Add(1, "", "Main", "", "", "", "", "", "", "", "", "", 0, 0, "");
  user.setBranches(branches);
  EXPECT_EQ(user.BranchData(), "<ROOT><ROW BranchSno=\"3\"/><ROW BranchSno=\"1\"/></ROOT>");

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
  EXPECT_EQ(user.ErrorText(), "Template too long..");
}

TEST(SecurityType, NewTypeIsAUserLevelTypeWithoutRights) {
  clsSecurityType type;
  EXPECT_EQ(type.AccessLevel(), 1);
  EXPECT_EQ(type.Rights().Count(), 0);
  EXPECT_FALSE(type.Load("host='/nonexistent' dbname='none'", 0));  // type 0 is never loaded
}

}  // namespace
