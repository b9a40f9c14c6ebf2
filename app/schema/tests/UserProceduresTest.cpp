/*
 * Runs the stored procedures for users against a scratch company database: saving with branches
 * and fingerprint-style templates, loading for alteration, deleting, changing passwords, listing
 * and looking up. SetUp lays down four branches and one security type with two rights; a test then
 * describes a user as a plain struct, and the fixture turns it into the procedure's positional
 * arguments and two XML documents. Results are read back through the load procedures or by direct
 * queries. Users are numbered from 1 in the order they are saved, and many expectations name them
 * by that number, so the order of saves within a test matters.
 */
#include <gtest/gtest.h>

#include <optional>
#include <QXmlStreamWriter>
#include "Command.h"
#include "GeneralSchemaDatabase.h"
#include "clsUtility.h"

using db::Command;
using db::Value;
using schematest::GeneralSchemaDatabase;

namespace {

struct Template {
  int maskIndex;
  QByteArray bytes;
};

// An empty list gives a null string, not an empty ROOT; saving an existing user with it removes
// the stored branches. The list {2, 3} gives two ROW elements with BranchSno 2 and 3. Repeated
// numbers are written as they come, which the selection list test relies on.
QString branchDocument(const QList<int>& branches) {
  if (branches.isEmpty()) return {};
  QString text;
  QXmlStreamWriter xml(&text);
  xml.writeStartElement("ROOT");
  for (int branch : branches) {
    xml.writeStartElement("ROW");
    xml.writeAttribute("BranchSno", QString::number(branch));
    xml.writeEndElement();
  }
  xml.writeEndElement();
  return text;
}

QString templateDocument(const std::vector<Template>& templates) {
  if (templates.empty()) return {};
  QString text;
  QXmlStreamWriter xml(&text);
  xml.writeStartElement("ROOT");
  for (const Template& t : templates) {
    xml.writeStartElement("ROW");
    xml.writeAttribute("MaskIndex", QString::number(t.maskIndex));
    // An XML attribute cannot hold arbitrary bytes such as zero, so the template travels as
    // Base64: the bytes abc become YWJj.
    xml.writeAttribute("Template", QString::fromLatin1(t.bytes.toBase64()));
    xml.writeEndElement();
  }
  xml.writeEndElement();
  return text;
}

// The values run from 0 to 255 and start again, so a size of at least 256 is needed to cover them
// all. At size 3000 the last byte is 2999 % 256 = 183.
QByteArray everyByteValue(int size) {
  QByteArray bytes(size, '\0');
  for (int i = 0; i < size; ++i) bytes[i] = static_cast<char>(i % 256);
  return bytes;
}

// The defaults describe a new, active user with home branch 1 and no security type, branches or
// templates.
struct User {
  int sno = 0;
  QString name;
  // Without a value, save() passes SQL null, which is different from passing an empty password.
  std::optional<QString> password = QStringLiteral("secret");
  int status = 1;
  int homeBranch = 1;
  int securityType = 0;
  QList<int> branches;
  std::vector<Template> templates;
};

// Status, home branch and security type are neighbouring ints that the compiler cannot tell apart:
// makeUser(0, "Ravi", 1, 2, 1) has status 1, home branch 2 and type 1. The password keeps its
// default, so a test that needs another sets it afterwards.
User makeUser(int sno, const QString& name, int status = 1, int homeBranch = 1, int securityType = 0,
              const QList<int>& branches = {}, const std::vector<Template>& templates = {}) {
  User user;
  user.sno = sno;
  user.name = name;
  user.status = status;
  user.homeBranch = homeBranch;
  user.securityType = securityType;
  user.branches = branches;
  user.templates = templates;
  return user;
}

class UserProcedures : public ::testing::Test {
protected:
  void SetUp() override {
    // The tests refer to these rows by number: branches 1 to 4 in the order given, and type 1,
    // which the rights rows name directly. Adding a row in front would shift those numbers.
    database.exec(R"sql(
      INSERT INTO GenBranch (Branch_Code, Branch_mCode, Branch_Name, Branch_mName)
      VALUES ('001', '001', 'Main', 'MAIN'), ('T2', 'T2', 'Trichy', 'TRICHY'),
             ('S3', 'S3', 'Salem', 'SALEM'), ('M4', 'M4', 'Madurai', 'MADURAI');
      INSERT INTO GenSecurity_Type (Security_Name, Security_mName, AccessLevel) VALUES ('Clerk', 'CLERK', 1);
      INSERT INTO GenRights_Table (Rights_Name, Rights_mName, HasRights, Security_Sno)
      VALUES ('mEntry', 'MENTRY', true, 1), ('mMas', 'MMAS', false, 1);
    )sql");
  }

  // Answers the user's number, or 0 when the procedure refuses. The text in error is replaced on
  // every call, so it must be checked before the next save.
  int save(const User& user) {
    Command command(database.cnn());
    // The arguments are matched by position. The address and contact fields are fixed, and the
    // integer after the e-mail is 5 whenever there are templates and 0 otherwise, whatever their
    // mask indexes are.
    const int result = command.executeValue(
        "Stp_GenUserInsert",
        {Value::integer(user.sno), Value::text(user.name), Value::text(clsUtility::KeyText(user.name)),
         user.password ? Value::text(*user.password) : Value::null(), Value::tinyInt(user.status), Value::text("Full " + user.name),
         Value::text("Add1"), Value::text("Add2"), Value::text("Add3"), Value::text("Add4"),
         Value::text("Add5"), Value::text("98400"), Value::text("a@b.in"),
         Value::integer(user.templates.empty() ? 0 : 5), Value::integer(user.homeBranch),
         Value::integer(user.securityType), Value::text(branchDocument(user.branches)),
         Value::text(templateDocument(user.templates))});
    error = command.SQLError();
    return result;
  }
  // For procedures that answer a single number. It shares error with save(), so the text belongs
  // to whichever of the two ran last.
  int call(const QString& procedure, const db::Params& params) {
    Command command(database.cnn());
    const int result = command.executeValue(procedure, params);
    error = command.SQLError();
    return result;
  }
  // The user's branches and templates as the alteration screen loads them.
  std::pair<QList<int>, std::vector<Template>> loadDetails(int sno) {
    Command command(database.cnn());
    auto user = command.executeRecordset("Stp_GenUserAlter", {Value::integer(sno)});
    // The ASSERT macros return without a value and cannot be used in a function that returns one,
    // so the failure is recorded here and the function left by hand.
    EXPECT_TRUE(user) << command.SQLError().toStdString();
    if (!user) return {};
    // One call answers three recordsets in a fixed order: the user, the branches, the templates.
    // Each is reached from the one before it, so the branches cannot be skipped.
    auto branches = user->NextRecordset();
    auto templates = branches->NextRecordset();
    QList<int> branchList;
    for (; !branches->Eof(); branches->MoveNext()) branchList << branches->Fields("Branch_Sno").toInt();
    std::vector<Template> templateList;
    // Templates are compared by position with the list that was saved, hence the sort by their
    // number.
    templates->setSort("Temp_Sno");
    for (; !templates->Eof(); templates->MoveNext()) {
      templateList.push_back({templates->Fields("MaskIndex").toInt(),
                              templates->Fields("Template").value().toByteArray()});
    }
    // The order of branches is not under test. Sorting them here means that expected lists must be
    // written in ascending order.
    std::sort(branchList.begin(), branchList.end());
    return {branchList, templateList};
  }
  QStringList columns(const QString& procedure, const db::Params& params, int* rows = nullptr) {
    Command command(database.cnn());
    auto set = command.executeRecordset(procedure, params);
    EXPECT_TRUE(set) << command.SQLError().toStdString();
    QStringList names;
    if (!set) return names;
    for (int i = 0; i < set->fieldCount(); ++i) names << set->fieldInfo(i).name;
    // Written only when the procedure gave a recordset; after a failure the caller's variable
    // keeps its earlier value.
    if (rows) *rows = set->RecordCount();
    return names;
  }

  GeneralSchemaDatabase database;
  QString error;
};

// Needed for comparing vectors of Template with EXPECT_EQ; it has to stay in the namespace of
// Template to be found.
bool operator==(const Template& a, const Template& b) {
  return a.maskIndex == b.maskIndex && a.bytes == b.bytes;
}

TEST_F(UserProcedures, UserWithBranchesAndTemplatesRoundTrips) {
  // The templates cover the edges: no bytes at all, 3000 bytes, which is the largest size
  // accepted, and four bytes with a zero among them. The explicit length 4 is needed because
  // QByteArray would otherwise stop at that zero and keep two bytes.
  User ravi = makeUser(0, "Ravi", 1, 2, 1, {2, 3},
                       {{1, QByteArray()}, {2, everyByteValue(3000)}, {6, QByteArray("\x01\x02\x00\xff", 4)}});
  const int sno = save(ravi);
  ASSERT_EQ(sno, 1) << error.toStdString();
  const auto [branches, templates] = loadDetails(sno);
  EXPECT_EQ(branches, QList<int>({2, 3}));
  EXPECT_EQ(templates, ravi.templates);
  EXPECT_EQ(database.query("SELECT Branch_Sno FROM GenUser_Table").cell(0, 0).toInt(), 2);
}

TEST_F(UserProcedures, AlterationReplacesBranchesAndTemplatesButNeverTheHomeBranch) {
  User ravi = makeUser(0, "Ravi", 1, 2, 1, {2, 3}, {{1, "abc"}, {2, "def"}});
  ravi.sno = save(ravi);
  // The save is accepted although it asks for home branch 4; the check below still finds 2, the
  // branch given when the user was created.
  ravi.homeBranch = 4;
  ravi.branches = {4};
  ravi.templates = {{3, "xyz"}};
  EXPECT_EQ(save(ravi), ravi.sno) << error.toStdString();
  auto [branches, templates] = loadDetails(ravi.sno);
  EXPECT_EQ(branches, QList<int>({4}));
  EXPECT_EQ(templates, ravi.templates);
  EXPECT_EQ(database.query("SELECT Branch_Sno FROM GenUser_Table").cell(0, 0).toInt(), 2);

  // Both documents are now null strings, and the save must clear the stored rows instead of
  // leaving them alone.
  ravi.branches = {};
  ravi.templates = {};
  EXPECT_EQ(save(ravi), ravi.sno);
  // Assigns to the names bound above, which is why they are declared with plain auto and not
  // const.
  std::tie(branches, templates) = loadDetails(ravi.sno);
  EXPECT_TRUE(branches.isEmpty());
  EXPECT_TRUE(templates.empty());
}

TEST_F(UserProcedures, ANullPasswordKeepsTheStoredOneOfAnAlteredUser) {
  const auto storedPassword = [this](int sno) {
    return database.value("SELECT User_Pass FROM GenUser_Table WHERE User_SNo = $1", {Value::integer(sno)});
  };
  User ravi = makeUser(0, "Ravi");
  ravi.password = QString(127, u'h');  // as long as a stored hash may be
  ravi.sno = save(ravi);
  ASSERT_GT(ravi.sno, 0) << error.toStdString();
  ravi.password = std::nullopt;
  // Changing the status in the same save shows that the alteration itself was stored and the
  // password alone was left out of it.
  ravi.status = 2;
  EXPECT_EQ(save(ravi), ravi.sno) << error.toStdString();
  EXPECT_EQ(storedPassword(ravi.sno), QString(127, u'h'));
  EXPECT_EQ(database.intValue("SELECT User_Status FROM GenUser_Table WHERE User_SNo = $1", {Value::integer(ravi.sno)}), 2);
  ravi.password = QStringLiteral("new");
  EXPECT_EQ(save(ravi), ravi.sno);
  EXPECT_EQ(storedPassword(ravi.sno), "new");

  User somu = makeUser(0, "Somu");  // a new user without one has none
  somu.password = std::nullopt;
  somu.sno = save(somu);
  ASSERT_GT(somu.sno, 0) << error.toStdString();
  EXPECT_EQ(storedPassword(somu.sno), "");
}

TEST_F(UserProcedures, FailedSaveLeavesTheUserAsItWas) {
  User ravi = makeUser(0, "Ravi", 1, 1, 1, {2}, {{1, "abc"}});
  ravi.sno = save(ravi);
  // Casting the whole row to text takes in every column, so a change to any of them shows in one
  // comparison.
  const QString before = database.query("SELECT u::text FROM GenUser_Table u").cell(0, 0).toString();
  const struct {
    const char* what;
    QList<int> branches;
    // Each case differs from the stored user in valid ways too: branch 3 exists and the name is
    // new. The one bad part, branch 9 or the byte beyond 3000, must undo those as well.
    std::vector<Template> templates;
  } cases[] = {
      {"a branch that does not exist", {3, 9}, {{1, "new"}}},
      {"a template over 3000 bytes", {3}, {{1, everyByteValue(3001)}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    User changed = ravi;
    changed.name = "Ravi Kumar";
    changed.branches = c.branches;
    changed.templates = c.templates;
    EXPECT_EQ(save(changed), 0);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(database.query("SELECT u::text FROM GenUser_Table u").cell(0, 0).toString(), before);
    const auto [branches, templates] = loadDetails(ravi.sno);
    EXPECT_EQ(branches, QList<int>({2}));
    EXPECT_EQ(templates, ravi.templates);
  }
  // The same holds for a new user: the unknown branch 9 must not leave a user row without its
  // branches, so the count stays at 1.
  EXPECT_EQ(save(makeUser(0, "Somu", 1, 1, 1, {9})), 0);
  EXPECT_EQ(database.count("GenUser_Table"), 1);
}

TEST_F(UserProcedures, NamesAreRefusedWhenEmptyOrTakenByAnotherUser) {
  ASSERT_EQ(save(makeUser(0, "Ravi Kumar")), 1);
  ASSERT_EQ(save(makeUser(0, "Somu")), 2);
  // Names are compared by a match key that ignores case, spaces and punctuation. A name made of
  // punctuation alone therefore counts as empty, and ravi.kumar and Ravi-Kumar collide with Ravi
  // Kumar. A sno of 0 tries a new user, 2 an alteration of Somu, and 7 a user that does not exist.
  const struct {
    int sno;
    QString name;
    QString text;
  } cases[] = {
      {0, " .. - ", "Empty User Name.."},
      {2, "***", "Empty User Name.."},
      {0, "RAVI KUMAR ", "Name Already Exists.."},
      {0, "ravi.kumar", "Name Already Exists.."},  // the login could not tell them apart
      {2, "Ravi-Kumar", "Name Already Exists.."},  // an alteration may not take it either
      {7, "Ghost", "No User Found.."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    EXPECT_EQ(save(makeUser(c.sno, c.name)), 0);
    EXPECT_EQ(error, c.text);
  }
  EXPECT_EQ(save(makeUser(2, "Somu Sundaram")), 2) << "a user may keep or change its own name";
  // Shares its key with the stored Ravi Kumar, but that is user 1 itself, so the name is not taken
  // by another.
  EXPECT_EQ(save(makeUser(1, "ravi kumar")), 1);
  EXPECT_EQ(database.count("GenUser_Table"), 2);
}

// The server has no key for a name holding a mark newer than its Unicode tables: the program's
// is stored, and the same name in another case is still refused.
TEST_F(UserProcedures, ANameOnlyTheProgramCanKeyKeepsTheProgramsKeyAndStaysUnique) {
  // The code point lies above U+FFFF and takes two UTF-16 units in a QString, so it is built with
  // fromUcs4.
  const QString name = QStringLiteral("ravi") + QString::fromUcs4(U"\U0001E08F");
  ASSERT_EQ(save(makeUser(0, name)), 1) << error.toStdString();
  EXPECT_EQ(database.value("SELECT User_mName FROM GenUser_Table WHERE User_SNo = 1"),
            clsUtility::KeyText(name));
  EXPECT_EQ(save(makeUser(0, name.toUpper())), 0);
  EXPECT_EQ(error, "Name Already Exists..");
}

TEST_F(UserProcedures, DeleteRules) {
  // The users get the numbers 1 to 6 in this order, and the vouchers, ledgers and cases below name
  // them by number. Each has one branch and one template, so rows left over after a deletion can
  // be counted.
  for (const char* name : {"Vorn", "Admin", "Ravi", "Somu", "Kumar", "Bala"}) {
    save(makeUser(0, name, 1, 1, 0, {2}, {{1, "t"}}));
  }
  database.exec(R"sql(
    INSERT INTO AccVoucher_Master (User_Sno, Vch_Cancel) VALUES (3, true);
    INSERT INTO AccLedger_Master (Led_Name, User_Sno) VALUES ('Party', 4);
  )sql");
  // Users 1 and 2 are refused without any text, so a caller has only the 0 to go by. Deleting
  // number 99, which does not exist, answers 1 like a real deletion.
  const struct {
    int sno;
    int result;
    QString text;
  } cases[] = {
      {3, 0, "Having Transaction.."},  // a cancelled voucher counts
      {4, 0, "Having Ledger.."},
      {1, 0, ""},
      {2, 0, ""},
      {5, 1, ""},
      {99, 1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sno);
    EXPECT_EQ(call("Stp_GenUserDelete", {Value::integer(c.sno)}), c.result);
    EXPECT_EQ(error, c.text);
  }
  EXPECT_EQ(database.count("GenUser_Table"), 5);
  // count() puts its argument straight after FROM, so a condition can follow the table name.
  EXPECT_EQ(database.count("GenUser_Branch WHERE User_Sno = 5"), 0);
  EXPECT_EQ(database.count("GenUser_Templates WHERE User_Sno = 5"), 0);
  EXPECT_EQ(database.count("GenUser_Branch"), 5);
}

TEST_F(UserProcedures, PasswordUpdate) {
  save(makeUser(0, "Ravi"));
  EXPECT_EQ(call("Stp_GenPasswordUpdate", {Value::integer(1), Value::text("new")}), 1);
  EXPECT_EQ(database.query("SELECT User_Pass FROM GenUser_Table").cell(0, 0).toString(), "new");
  // User 5 does not exist: an update that meets no row is reported as an error, unlike the
  // deletion of a missing user.
  EXPECT_EQ(call("Stp_GenPasswordUpdate", {Value::integer(5), Value::text("new")}), 0);
  EXPECT_EQ(error, "No User Found..");
}

TEST_F(UserProcedures, ListsAndLookUpsReturnTheirColumnsInOrder) {
  save(makeUser(0, "Ravi", 1, 2, 1, {2, 3}));
  const QStringList userColumns = {
      "user_sno", "user_name", "user_mname", "user_pass", "user_status", "user_type",
      "user_fullname", "user_add1", "user_add2", "user_add3", "user_add4", "user_add5",
      "user_mobileno", "user_email", "fingermask", "security_sno", "security_name",
      "security_mname", "accesslevel", "branch_sno"};
  const struct {
    QString procedure;
    db::Params params;
    QStringList columns;
  } cases[] = {
      {"Stp_GenUserDisplay", {}, userColumns},
      {"Stp_GenUserRightsLoad", {Value::integer(1)},
       {"user_sno", "user_name", "user_mname", "user_pass", "user_status", "branch_sno",
        "security_sno", "security_name", "security_mname", "accesslevel", "rights_name",
        "rights_mname", "hasrights", "rights_sno"}},
      {"Stp_GenUserSelectionList", {}, {"user_mname", "user_name", "user_sno"}},
      {"Stp_GenUserBranchSelectionList", {Value::integer(1)}, {"branch_mname", "branch_name", "branch_sno"}},
      {"Stp_UserBranchList", {Value::integer(1)},
       {"branch_sno", "branch_code", "branch_mcode", "branch_name", "branch_mname", "user_sno"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.procedure.toStdString());
    EXPECT_EQ(columns(c.procedure, c.params), c.columns);
  }
  // Checked apart from the table above because this procedure answers three recordsets. The first
  // has the same columns as the display list; the second must hold one row for each of the
  // branches 2 and 3.
  Command command(database.cnn());
  auto user = command.executeRecordset("Stp_GenUserAlter", {Value::integer(1)});
  ASSERT_TRUE(user);
  QStringList names;
  for (int i = 0; i < user->fieldCount(); ++i) names << user->fieldInfo(i).name;
  EXPECT_EQ(names, userColumns);
  auto branches = user->NextRecordset();
  ASSERT_TRUE(branches);
  EXPECT_EQ(branches->fieldCount(), 15);
  EXPECT_EQ(branches->RecordCount(), 2);
  auto templates = branches->NextRecordset();
  ASSERT_TRUE(templates);
  EXPECT_EQ(templates->fieldCount(), 4);
}

TEST_F(UserProcedures, UsersWithoutAValidTypeStayOutOfTheTypedLists) {
  save(makeUser(0, "Vorn", 1, 1, 0));
  save(makeUser(0, "Admin", 1, 1, 0));
  save(makeUser(0, "Ravi", 1, 2, 1, {2}));
  save(makeUser(0, "Somu", 1, 1, 9));  // a type that does not exist
  int rows = 0;
  // Of the four users only Ravi has a type that exists. The second argument filters by home
  // branch, with 0 for no filter, so asking for branch 1 leaves nobody.
  columns("Stp_GenUserDisplay", {Value::integer(0), Value::integer(0)}, &rows);
  EXPECT_EQ(rows, 1);
  columns("Stp_GenUserDisplay", {Value::integer(0), Value::integer(1)}, &rows);
  EXPECT_EQ(rows, 0) << "Ravi's home branch is 2";
  columns("Stp_GenUserRightsLoad", {Value::integer(4)}, &rows);
  EXPECT_EQ(rows, 0);
  // One row per right: type 1 has the two rights laid down in SetUp.
  columns("Stp_GenUserRightsLoad", {Value::integer(3)}, &rows);
  EXPECT_EQ(rows, 2);

  // A type without rights rows still lets its user be loaded, with no right granted.
  database.exec("INSERT INTO GenSecurity_Type (Security_Name, Security_mName, AccessLevel) VALUES ('Viewer', 'VIEWER', 1)");
  // Bala is the fifth user and Viewer the second type, which is where the 5 and the 2 come from.
  save(makeUser(0, "Bala", 1, 1, 2));
  Command rightsLoad(database.cnn());
  auto rights = rightsLoad.executeRecordset("Stp_GenUserRightsLoad", {Value::integer(5)});
  ASSERT_TRUE(rights) << rightsLoad.SQLError().toStdString();
  ASSERT_EQ(rights->RecordCount(), 1);
  EXPECT_EQ(rights->Fields("Security_Name").toText(), "Viewer");
  EXPECT_TRUE(rights->Fields("Rights_Name").value().isNull());

  Command command(database.cnn());
  auto user = command.executeRecordset("Stp_GenUserAlter", {Value::integer(4)});
  ASSERT_TRUE(user);
  // For a user whose type does not exist the load succeeds with an empty recordset, so a caller
  // must check the row count and not just the pointer.
  EXPECT_EQ(user->RecordCount(), 0);
}

TEST_F(UserProcedures, SelectionListByStatusAndBranch) {
  save(makeUser(0, "Vorn"));
  save(makeUser(0, "Admin", 2));          // user 2, inactive, no allocation
  save(makeUser(0, "Both", 1, 1, 0, {3, 4}));
  save(makeUser(0, "Four", 1, 1, 0, {4}));
  save(makeUser(0, "Free"));              // no allocation: every branch
  save(makeUser(0, "Idle", 2, 1, 0, {3}));
  save(makeUser(0, "Twice", 1, 1, 0, {3, 3}));
  const auto listed = [&](int status, int branch) {
    Command command(database.cnn());
    auto rows = command.executeRecordset("Stp_GenUserSelectionList",
                                         {Value::tinyInt(status), Value::integer(branch)});
    QStringList names;
    for (; rows && !rows->Eof(); rows->MoveNext()) names << rows->Fields("User_Name").toText();
    return names;
  };
  // Four is missing because its allocation is for branch 4, and Idle because of its status; Admin
  // is listed although inactive. Twice appears once per allocation row, and it has two for branch
  // 3.
  EXPECT_EQ(listed(1, 3), QStringList({"Admin", "Both", "Free", "Twice", "Twice", "Vorn"}));
  // With 0 for both arguments the users holding an allocation drop out, and Admin comes twice.
  EXPECT_EQ(listed(0, 0), QStringList({"Admin", "Admin", "Free", "Vorn"}));
}

TEST_F(UserProcedures, LookUpByMatchName) {
  save(makeUser(0, "Ravi", 2, 2));
  // The answer is the user's number, or 0 when nobody matches. Branch 0 does not restrict the
  // search, while another value must equal the home branch: Ravi belongs to 2, so 2 finds him and
  // 1 does not. His status of 2 does not keep him from being found.
  const struct {
    QString key;
    int branch;
    int sno;
  } cases[] = {{"RAVI", 0, 1}, {"RAVI", 2, 1}, {"RAVI", 1, 0}, {"SOMU", 0, 0}, {"", 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key.toStdString());
    EXPECT_EQ(call("Stp_GetUserSno", {Value::text(c.key), Value::integer(c.branch)}), c.sno);
  }
}

}  // namespace
