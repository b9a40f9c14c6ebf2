// Basekit's user, security-type and branch classes on a company database built by the general
// schema builder with its default rows.
#include <gtest/gtest.h>

#include "GeneralSchemaDatabase.h"
#include "clsAppUser.h"
#include "clsBranch.h"
#include "clsSecurityType.h"
#include "clsUtility.h"
#include "company_build.h"

using schematest::GeneralSchemaDatabase;

namespace {

// The values run from 0 to 255 and start over, so 3000 bytes hold each value at least 11 times.
// Zero bytes and high bytes are among them, which a detour through text would damage.
QByteArray everyByteValue(int size) {
  QByteArray bytes(size, '\0');
  for (int i = 0; i < size; ++i) bytes[i] = static_cast<char>(i % 256);
  return bytes;
}

// Each test gets its own fixture object and database, so the numbers can be foretold: beside the
// default rows, the first added branch is 2 and the first added user is 3. The helpers save
// through the classes under test and return the new key.
class BasekitClasses : public ::testing::Test {
protected:
  // A security type holding n rights, every third refused.
  int saveType(const QString& name, int n, int level = 1) {
    clsSecurityType type;
    type.setSecName(name);
    type.setSecMName(clsUtility::KeyText(name));
    type.setAccessLevel(level);
    // Keys count down while i counts up: for n = 4 they are mMenu4_Cre to mMenu1_Cre, with i = 0
    // and i = 3 refused. The falling order shows whether rights come back as they were added or
    // sorted by key.
    for (int i = 0; i < n; ++i) {
      const QString key = QStringLiteral("mMenu%1_Cre").arg(n - i);
      type.Rights().Add(0, key, clsUtility::KeyText(key), i % 3 != 0);
    }
    EXPECT_TRUE(type.Save(database.cnn(), 0)) << type.ErrorText().toStdString();
    return type.SecSno();
  }
  int saveBranch(const QString& code, const QString& name) {
    clsBranch branch = company::newBranch(code, name, 0);
    return branch.Save(database.cnn());
  }
  // The security type is set by number only and need not exist; one test relies on that.
  int saveUser(const QString& name, int securityType, const QString& password = "pw") {
    clsAppUser user;
    user.setUserName(name);
    user.setUserMName(clsUtility::KeyText(name));
    user.setPassword(password);
    user.setUserStatus(1);
    user.SecurityType().setSecSno(securityType);
    EXPECT_TRUE(user.Save(database.cnn(), 0)) << user.ErrorText().toStdString();
    return user.UserSno();
  }
  // Joins each key with + for allowed or - for refused, so comparing two lists checks order, keys
  // and flags at once.
  static QStringList keys(const clsRights& rights) {
    QStringList list;
    for (const clsRight& right : rights) list << right.MenuKey() + (right.Allowed() ? "+" : "-");
    return list;
  }

  GeneralSchemaDatabase database{true};
};

TEST_F(BasekitClasses, DefaultRowsGiveTheMainBranchAndTheBuiltInUsers) {
  clsBranch branch;
  bool found = false;
  branch.Load(database.cnn(), 1, found);
  ASSERT_TRUE(found);
  EXPECT_EQ(branch.BranchName(), "Main");
  EXPECT_EQ(branch.BranchCode(), "001");
  EXPECT_TRUE(branch.IsMain());
  const struct {
    QString login;
    int number;
    QString name;
  } cases[] = {{"Vorn", 1, "Vorn"}, {"admin", 2, "Admin"}, {"", 2, "Admin"}, {"Nobody", 0, ""}};
  // The search ignores case, so "admin" finds Admin. "Nobody" gives 0, and then the name and
  // access level are not looked at.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.login.toStdString());
    clsAppUser user;
    EXPECT_EQ(user.FindByName(database.cnn(), c.login), c.number);
    if (c.number) {
      EXPECT_EQ(user.UserName(), c.name);
      EXPECT_EQ(user.SecurityType().AccessLevel(), 0);
    }
  }
}

TEST_F(BasekitClasses, FindByNameNeedsAValidSecurityType) {
  const int clerk = saveType("Clerk", 4);
  const int ravi = saveUser("Ravi", clerk, "secret");
  // No security type 99 exists. The save still succeeds, and it is the search below that leaves
  // this user out.
  saveUser("Somu", 99);
  clsAppUser user;
  EXPECT_EQ(user.FindByName(database.cnn(), "somu"), 0) << "no valid security type";
  // Blanks around the name and its case do not matter to the search.
  EXPECT_EQ(user.FindByName(database.cnn(), " RAVI "), ravi);
  EXPECT_EQ(user.UserName(), "Ravi");
  EXPECT_TRUE(user.PasswordMatches("Secret"));
  EXPECT_EQ(user.UserStatus(), 1);

  // LoadDetails starts from the user's number and brings the rights of the security type with it,
  // in the order saveType added them.
  clsAppUser details;
  details.LoadDetails(database.cnn(), ravi);
  EXPECT_EQ(details.SecurityType().AccessLevel(), 1);
  EXPECT_EQ(keys(details.SecurityType().Rights()),
            QStringList({"mMenu4_Cre-", "mMenu3_Cre+", "mMenu2_Cre+", "mMenu1_Cre-"}));
}

TEST_F(BasekitClasses, UserWithBranchesAndTemplatesComesBackIdentical) {
  saveBranch("T2", "Trichy");
  saveBranch("S3", "Salem");
  clsAppUser user;
  user.setUserName("R&D \"Lead\" <Ravi>");
  user.setPassword("pw");
  user.setUserStatus(1);
  clsPickList branches;
  // The two branches just saved; number 1 is the main branch from the default rows.
  for (int sno : {2, 3}) branches.Add(sno, "", "", "", "", "", "", "", "", "", "", "", 0, 1, "");
  user.setBranches(branches);
  // Covers the longest template accepted, an empty one and one that starts with a zero byte. The
  // explicit length 5 is needed, since without it the array would end at that first zero.
  const basekit::UserTemplates templates = {
      {1, everyByteValue(3000)}, {2, QByteArray()}, {6, QByteArray("\x00\xff<&\"", 5)}};
  user.setTemplates(templates);
  user.setFingerMask(35);
  ASSERT_TRUE(user.Save(database.cnn(), 0)) << user.ErrorText().toStdString();
  // The built-in users hold 1 and 2, and the SQL below names user 3 outright.
  ASSERT_EQ(user.UserSno(), 3);
  EXPECT_EQ(database.query("SELECT Branch_Sno FROM GenUser_Table WHERE User_SNo = 3").cell(0, 0).toInt(), 1)
      << "a user without a home branch gets the main branch";

  // Load needs a valid security type to find the user at all.
  database.exec("INSERT INTO GenSecurity_Type (Security_Name, Security_mName) VALUES ('Clerk', 'CLERK');"
                "UPDATE GenUser_Table SET Security_Sno = 1 WHERE User_SNo = 3");
  clsAppUser loaded;
  ASSERT_TRUE(loaded.Load(database.cnn(), 3)) << loaded.ErrorText().toStdString();
  EXPECT_EQ(loaded.UserName(), "R&D \"Lead\" <Ravi>");
  ASSERT_TRUE(loaded.Branches());
  QList<int> numbers;
  for (const clsBranch& branch : *loaded.Branches()) numbers << branch.BranchSno();
  // Sorted first, so the test does not depend on the order in which Load returns the branches.
  std::sort(numbers.begin(), numbers.end());
  EXPECT_EQ(numbers, QList<int>({2, 3}));
  // Stops the test on a different size, so the loop cannot index past a shorter list.
  ASSERT_EQ(loaded.Templates().size(), templates.size());
  for (size_t i = 0; i < templates.size(); ++i) {
    EXPECT_EQ(loaded.Templates()[i].MaskIndex, templates[i].MaskIndex);
    EXPECT_EQ(loaded.Templates()[i].Template, templates[i].Template);
  }

  // One byte over the limit of 3000. The count of 3 afterwards shows that the refused save left
  // the stored templates in place and did not swap them for the single new one.
  loaded.setTemplates({{1, everyByteValue(3001)}});
  EXPECT_FALSE(loaded.Save(database.cnn(), 3));
  EXPECT_EQ(loaded.ErrorText(), "Template too long..");
  EXPECT_EQ(database.count("GenUser_Templates"), 3);
}

TEST_F(BasekitClasses, UserRefusalsKeepTheBuiltInUsers) {
  clsAppUser again;
  again.setUserName("ADMIN");
  EXPECT_FALSE(again.Save(database.cnn(), 0));
  EXPECT_EQ(again.ErrorText(), "Name Already Exists..");
  for (int builtIn : {1, 2}) {
    // Starts as true, so the false expected below can only come from Delete itself.
    bool ok = true;
    again.Delete(builtIn, database.cnn(), ok);
    EXPECT_FALSE(ok);
  }
  // A voucher now names user 2, so the refusal must give the transaction as its reason. The count
  // of 2 at the end shows that no attempt removed a user or added a second ADMIN.
  database.exec("INSERT INTO AccVoucher_Master (User_Sno) VALUES (2)");
  bool ok = true;
  again.Delete(2, database.cnn(), ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(again.ErrorText(), "Having Transaction..");
  EXPECT_EQ(database.count("GenUser_Table"), 2);
}

// With 112 rights, i runs from 0 to 111, so 38 are refused and 74 allowed. The first one added is
// mMenu112_Cre, which must also be the first to come back.
TEST_F(BasekitClasses, SecurityTypeWith112RightsSavesLoadsAndResavesUnchanged) {
  const int type = saveType("Manager", 112, 0);
  clsSecurityType loaded;
  ASSERT_TRUE(loaded.Load(database.cnn(), type));
  EXPECT_EQ(loaded.SecName(), "Manager");
  EXPECT_EQ(loaded.AccessLevel(), 0);
  ASSERT_EQ(loaded.Rights().Count(), 112);
  EXPECT_EQ(loaded.Rights().begin()->MenuKey(), "mMenu112_Cre");
  const QStringList before = keys(loaded.Rights());

  // Saves the loaded object over its own row; rights that were doubled, lost or reordered would
  // show in the comparison after the second load.
  ASSERT_TRUE(loaded.Save(database.cnn(), type)) << loaded.ErrorText().toStdString();
  clsSecurityType again;
  ASSERT_TRUE(again.Load(database.cnn(), type));
  EXPECT_EQ(keys(again.Rights()), before);

  bool found = false;
  // Finding the name also sets the refusal text, so a caller can show ErrorText as it stands.
  again.LoadByName(database.cnn(), "MANAGER", found);
  EXPECT_TRUE(found);
  EXPECT_EQ(again.ErrorText(), "Already Exists..");
  again.LoadByName(database.cnn(), "CLERK", found);
  EXPECT_FALSE(found);
  // This database does not exist, so the query fails, and the failure is answered as found.
  again.LoadByName(testsupport::serverConnectionString("no_such_company_db"), "CLERK", found);
  EXPECT_TRUE(found) << "a test that could not run must not let a duplicate through";
}

TEST_F(BasekitClasses, BranchDuplicateTestsAndPickLists) {
  saveBranch("T2", "Trichy");
  clsBranch branch;
  bool found = false;
  // One call compares the text with both names and codes: TRICHY meets the name and T2 the code,
  // and the error text tells which. SALEM meets neither.
  branch.LoadByName(database.cnn(), "TRICHY", found);
  EXPECT_TRUE(found);
  EXPECT_EQ(branch.ErrorText(), "Name Already Exists..");
  EXPECT_EQ(branch.BranchSno(), 2);
  branch.LoadByName(database.cnn(), "T2", found);
  EXPECT_TRUE(found);
  EXPECT_EQ(branch.ErrorText(), "Code Already Exists..");
  branch.LoadByName(database.cnn(), "SALEM", found);
  EXPECT_FALSE(found);

  // With true the list gains a row numbered 0 ahead of the two branches, making 3; with false it
  // holds the 2 real branches alone.
  auto withAll = branch.ListForPick(database.cnn(), true, 0);
  ASSERT_TRUE(withAll);
  EXPECT_EQ(withAll->RecordCount(), 3);
  withAll->MoveFirst();
  EXPECT_EQ(withAll->Fields("Branch_Sno").toInt(), 0);
  auto plain = branch.ListForPick(database.cnn(), false, 0);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->RecordCount(), 2);
  for (plain->MoveFirst(); !plain->Eof(); plain->MoveNext()) EXPECT_NE(plain->Fields("Branch_Sno").toInt(), 0);
}

// The voucher is inserted with the new branch's number, so Delete must refuse, and both the main
// branch and Trichy remain.
TEST_F(BasekitClasses, BranchWithAVoucherIsNotDeleted) {
  const int trichy = saveBranch("T2", "Trichy");
  database.exec(QStringLiteral("INSERT INTO AccVoucher_Master (Branch_Sno) VALUES (%1)").arg(trichy));
  clsBranch branch;
  EXPECT_FALSE(branch.Delete(database.cnn(), trichy, false));
  EXPECT_EQ(branch.ErrorText(), "Having Transaction..");
  EXPECT_EQ(database.count("GenBranch"), 2);
}

}  // namespace
