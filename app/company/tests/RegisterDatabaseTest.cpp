// The register database "ZavCol": its creation, redesign and the procedures the company
// record calls through its wrappers.
#include <QLabel>
#include "Connection.h"
#include "TestDatabase.h"
#include "clsGenCompany.h"
#include "clsMainDataBase.h"
#include "clsUtility.h"
#include "company_fixture.h"
#include "company_numbers.h"
#include "company_versions.h"

namespace {

// Starts without a register, because some tests check what happens before it exists. The others
// call createRegister first.
class RegisterDatabase : public CompanyTest {
protected:
  void createRegister() {
    clsMainDataBase builder;
    // A failure here ends only this helper, so the calling test still runs on and its later checks
    // fail as well.
    ASSERT_TRUE(builder.Create("ZavCol", false)) << builder.SQLError().toStdString();
  }
};

TEST_F(RegisterDatabase, NextNumberIsTheFirstFreeOneAndGoesPastNinetyNine) {
  clsGenCompany empty;
  EXPECT_EQ(empty.GetNextCompanyNo(), 1) << "no register yet";
  createRegister();
  // The first gap wins, so 1, 2 and 4 give 3; without a gap the next number follows. The two long
  // lists show that nothing stops at two digits.
  struct Case {
    QString rows;
    int next;
  } cases[] = {
      {"", 1},
      {"1,2,4", 3},
      {"1,2,3,4", 5},
      {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32,33,34,35,"
       "36,37,38,39,40,41,42,43,44,45,46,47,48,49,50,51,52,53,54,55,56,57,58,59,60,61,62,63,64,65,66,67,68,"
       "69,70,71,72,73,74,75,76,77,78,79,80,81,82,83,84,85,86,87,88,89,90,91,92,93,94,95,96,97,98,99",
       100},
      {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32,33,34,35,"
       "36,37,38,39,40,41,42,43,44,45,46,47,48,49,50,51,52,53,54,55,56,57,58,59,60,61,62,63,64,65,66,67,68,"
       "69,70,71,72,73,74,75,76,77,78,79,80,81,82,83,84,85,86,87,88,89,90,91,92,93,94,95,96,97,98,99,100",
       101},
  };
  for (const Case& c : cases) {
    // The cases share one register, so the rows of the case before have to go first.
    exec("zavcol", "DELETE FROM Company");
    if (!c.rows.isEmpty())
      exec("zavcol", "INSERT INTO Company (c_No) SELECT unnest('{" + c.rows + "}'::int[])");
    clsGenCompany company;
    EXPECT_EQ(company.GetNextCompanyNo(), c.next) << c.rows.left(20).toStdString();
  }
}

TEST_F(RegisterDatabase, SelectionTextEndsInTheFirstFreeNumberNotTheCompanysOwn) {
  // Sets only what the text is made of. The company number is passed in to show that it does not
  // appear at the end.
  const auto selName = [](const QString& name, int compNo) {
    clsGenCompany company;
    company.setName(name);
    company.setCompNo(compNo);
    company.setCompFrom(39904);
    company.setYearTo(40268);
    return company.SelName();
  };
  // The name is padded to 40 characters, here 3 letters and 37 blanks. Company 5 still ends in
  // 001, the first free number.
  EXPECT_EQ(selName("ABC", 5), "ABC" + QString(37, ' ') + "  39904 To 40268  001") << "no register yet";
  createRegister();
  addRegisterRow(1, "Alpha");
  addRegisterRow(2, "Beta");
  // A name of 45 letters is cut to 40, so the dates stay in the same column. Numbers 1 and 2 are
  // taken, which gives 003.
  EXPECT_EQ(selName(QString(45, 'N'), 5), QString(40, 'N') + "  39904 To 40268  003");
  clsGenCompany company;
  company.setName("ABC");
  EXPECT_EQ(company.SelmName(), clsUtility::KeyText(company.SelName()));
}

// A number is taken by its register row and by a company database of any year that carries it
// (a restore reads the number from the database's name).
TEST_F(RegisterDatabase, NumberCheckRefusesANumberTheRegisterOrADatabaseHolds) {
  clsGenCompany company;
  EXPECT_TRUE(company.IsValidCompNo(1)) << "any number is free before the register exists";
  // The name ends in 004, and that alone makes number 4 taken, with no register row to say so.
  exec("postgres", "CREATE DATABASE col_23_004");
  EXPECT_FALSE(company.IsValidCompNo(4)) << "a database without a register";
  createRegister();
  addRegisterRow(1, "Alpha");
  EXPECT_FALSE(company.IsValidCompNo(1));
  // The refusal names the holder, so the user can see why the number is taken.
  EXPECT_EQ(company.SQLError(), "Company No.1 is Alpha: choose another number..");
  EXPECT_FALSE(company.IsValidCompNo(4));
  EXPECT_EQ(company.SQLError(),
            "Company No.4 is taken by the database col_23_004 on the server, listed under no company: choose another number..");
  EXPECT_TRUE(company.IsValidCompNo(2));
  // A number that passes also clears the text left by the refusal before it.
  EXPECT_EQ(company.SQLError(), "");
  EXPECT_TRUE(company.IsValidCompNo(40)) << "004 is not 40";
  // Number 1 is held by its row and 4 by the database, so 2 is the lowest left.
  EXPECT_EQ(company::lowestFreeNumber(), 2);
  addRegisterRow(2, "Beta");
  addRegisterRow(3, "Gamma");
  // Rows hold 1 to 3 and the database holds 4, so both sources are needed to arrive at 5.
  EXPECT_EQ(company::lowestFreeNumber(), 5) << "the database holds 4";
}

TEST_F(RegisterDatabase, SelectionListsVisibleOrHiddenCompaniesInMatchNameOrder) {
  createRegister();
  // Entered out of order and in mixed case. Sorted by plain character codes, "alpha" would come
  // last; by match name it comes first.
  addRegisterRow(1, "Zeta");
  addRegisterRow(2, "alpha");
  addRegisterRow(3, "Hidden", true);
  addRegisterRow(4, "Groupco", false, true);
  clsGenCompany company;
  auto visible = company.Selection(false);
  ASSERT_TRUE(visible) << company.SQLError().toStdString();
  // Three of the four rows: the hidden one is left out, and the group company counts as visible.
  ASSERT_EQ(visible->RecordCount(), 3);
  EXPECT_EQ(company.RecordsAffected(), "3");
  QStringList names;
  for (visible->MoveFirst(); !visible->Eof(); visible->MoveNext()) names << visible->Fields(1).toText();
  EXPECT_EQ(names, (QStringList{"alpha", "Groupco", "Zeta"}));

  visible->MoveFirst();
  // The list delivers dates as ready text, not as day numbers.
  EXPECT_EQ(visible->Fields("C_FromDt").toText(), "01/04/2024");
  EXPECT_EQ(visible->Fields("C_ToDt").toText(), "31/03/2025");
  // Positions as the screen reads them, after the match name.
  EXPECT_EQ(visible->Fields(4).toInt(), 2);
  // The screen reads by position, so a column added further left would shift the number and
  // database name it finds here.
  EXPECT_EQ(visible->Fields(5).toText(), "Col_24_2");
  visible->MoveNext();
  // A group company shows the word Group where the start date would be, and no end date.
  EXPECT_EQ(visible->Fields("C_FromDt").toText(), "Group");
  EXPECT_EQ(visible->Fields("C_ToDt").toText(), "");

  // The flag switches between the two lists and does not add the hidden companies to the visible
  // ones.
  auto hidden = company.Selection(true);
  ASSERT_TRUE(hidden);
  ASSERT_EQ(hidden->RecordCount(), 1);
  hidden->MoveFirst();
  EXPECT_EQ(hidden->Fields("C_Name").toText(), "Hidden");
}

TEST_F(RegisterDatabase, MainVersionIsFetchedOnceAndUpdatedInEveryRow) {
  createRegister();
  clsGenCompany company;
  // The same object answers 1 further down, so a 0 from an empty register is not kept as the
  // fetched version.
  EXPECT_EQ(company.MainVersion(), 0) << "an empty register has no version";
  addRegisterRow(1, "Alpha");
  // Runs before the second row is added, so it sets the version of Alpha alone.
  exec("zavcol", "UPDATE Company SET c_MainVersion = 1");
  addRegisterRow(2, "Beta");
  EXPECT_EQ(company.MainVersion(), 1);
  company.UpdateMainVersion();
  // Both rows must carry the current version, not only the one the version was read from.
  EXPECT_EQ(value("zavcol", QStringLiteral("SELECT count(*) FROM Company WHERE c_MainVersion = %1").arg(company::MainVersion))
                .toInt(),
            2);
}

TEST_F(RegisterDatabase, RedesignKeepsEveryRowAndShowsItsSteps) {
  createRegister();
  addRegisterRow(1, "Alpha");
  addRegisterRow(5, "Beta", true);
  // One failed login puts a row in LoginTries, so the redesign has more than the company table to
  // carry over.
  exec("zavcol", "SELECT Stp_LoginFailed(1, 'RAVI', NULL)");
  // An older design: a column the current one no longer has, and one missing.
  exec("zavcol", "ALTER TABLE Company ADD COLUMN c_Old integer; ALTER TABLE Company DROP COLUMN c_CurYearFile");
  QStringList labels;
  clsMainDataBase builder;
  // The second argument asks for a redesign of the existing register, and the callback collects
  // the step texts in the order they are shown.
  ASSERT_TRUE(builder.Create("ZavCol", true, [&](const QString& text) { labels << text; }))
      << builder.SQLError().toStdString();
  // In the user's words, no table named.
  EXPECT_EQ(labels.first(), "Making room for the new design of the company list..");
  // After the first step there is only the copying text, repeated as often as there are further
  // steps.
  EXPECT_EQ(labels.mid(1), QStringList(labels.size() - 1, "Copying the company list.."));
  EXPECT_EQ(value("zavcol", "SELECT string_agg(c_No || c_Name, ',' ORDER BY c_No) FROM Company").toString(),
            "1Alpha,5Beta");
  EXPECT_EQ(value("zavcol", "SELECT c_No || User_mName || Failures FROM LoginTries").toString(), "1RAVI1");
  // Of the two columns the obsolete c_old must be gone and c_curyearfile back, which makes 1. The
  // catalogue holds unquoted names in lower case.
  EXPECT_EQ(value("zavcol", "SELECT count(*) FROM information_schema.columns WHERE table_name = 'company' "
                            "AND column_name IN ('c_old', 'c_curyearfile')").toInt(), 1);
  // The schema zav_upt must not be left behind once the redesign is done.
  EXPECT_EQ(value("zavcol", "SELECT count(*) FROM pg_namespace WHERE nspname = 'zav_upt'").toInt(), 0);
  clsGenCompany company;
  EXPECT_EQ(company.GetNextCompanyNo(), 2) << "the procedures are in place after the redesign";
}

TEST_F(RegisterDatabase, DeleteOfAnUnknownNumberSucceedsAndPhoneKeepsTwentyCharacters) {
  createRegister();
  // Calls the procedure directly with a phone number of 25 digits. It must be cut to the first 20
  // and not make the insert fail.
  exec("zavcol", "SELECT Stp_CompanyInsert(3, 'Alpha', 'ALPHA', '', '', 'Alpha', '', 45383, 45747, 45383, "
                 "'', '', '', '', '', '1234567890123456789012345', '', '', '', '', 'Col_24_003', 2, 72, '', "
                 "false, false, '')");
  EXPECT_EQ(value("zavcol", "SELECT c_Ph1 FROM Company").toString(), "12345678901234567890");
  clsGenCompany company;
  // Number 9 has neither a row nor a database. Deleting it counts as done, and the row of company
  // 3 must remain.
  company.setNo(9);
  company.setFile("Col_24_009");
  EXPECT_TRUE(company.Delete()) << company.SQLError().toStdString();
  EXPECT_EQ(value("zavcol", "SELECT count(*) FROM Company").toInt(), 1);
}

}  // namespace

// The tests' sandbox clears the server of the register and of company databases, and of
// nothing else: a developer's server may hold generated books ("col_bench_10k") beside them.
TEST(CompanySandboxTest, ClearsCompanyDatabasesAndLeavesEveryOtherDatabase) {
  db::Connection server;
  server.open(testsupport::serverConnectionString());
  // These names also begin with col_ but lack the two-digit year and the number that mark a
  // company database.
  const QStringList kept = {"col_bench_keep", "col_notes"};
  // The three forms to clear are the plain company name, the one ending in _rst and the one ending
  // in _old_ and a time stamp.
  const QStringList cleared = {"col_24_903", "col_24_903_rst", "col_24_903_old_20261212010203"};
  for (const QString& name : kept + cleared) {
    // Removes what an earlier broken run may have left. The two commands are sent separately
    // because PostgreSQL refuses CREATE DATABASE inside a transaction block.
    server.executeScript("DROP DATABASE IF EXISTS " + name);
    server.executeScript("CREATE DATABASE " + name);
  }
  { CompanySandbox sandbox; }
  // The sandbox above lived only within its braces, so its set-up and its clean-up are both over
  // when the names are looked up.
  for (const QString& name : kept) {
    EXPECT_EQ(server.execute("SELECT 1 FROM pg_database WHERE datname = $1", {db::Value::text(name)}).RecordCount(), 1)
        << name.toStdString();
    // The sandbox leaves these alone, so the test has to drop them itself.
    server.executeScript("DROP DATABASE " + name);
  }
  for (const QString& name : cleared) {
    EXPECT_EQ(server.execute("SELECT 1 FROM pg_database WHERE datname = $1", {db::Value::text(name)}).RecordCount(), 0)
        << name.toStdString();
  }
}
