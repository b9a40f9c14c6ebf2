// Creating, opening, validating and rebuilding company databases through the company record.
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include "ConnectionPool.h"
#include "shared_keys_report.h"
#include "company_versions.h"
#include "ScriptedPrompts.h"
#include "TestDatabase.h"
#include "clsCurDataBase.h"
#include "clsGenCompany.h"
#include "company_fixture.h"
#include "company_versions.h"
#include "shell/globals.h"

namespace {

using testsupport::PromptKind;

// Each step in the user's words, the tables' own names never among them.
QStringList partSteps(const char* part, bool standardRecords) {
  const QString rules = QStringLiteral("%1: laying the reports and rules..").arg(QLatin1String(part));
  QStringList steps = {rules, rules, rules, QStringLiteral("%1: bringing the records up to date..").arg(QLatin1String(part)),
                       QStringLiteral("%1: checking names and codes..").arg(QLatin1String(part))};
  if (standardRecords) steps << QStringLiteral("%1: adding the standard records..").arg(QLatin1String(part));
  return steps;
}

const QStringList NewBuildSteps = QStringList{"Making the company's database..", "Laying the tables..",
                                              "Laying the tables..", "Laying the tables.."} +
                                  partSteps("Company", true) + partSteps("Accounts", true) + partSteps("Loans", true) +
                                  QStringList{"Storing the new design..", "Finished.."};

// The steps a build reports and whether its bar only ever moves on, from 0 to 100.
struct Reported {
  QStringList steps;
  bool barMovesOn = true;
  QList<int> percents;

  clsCurDataBase::ProgressSink sink() {
    return [this](const clsCurDataBase::Progress& p) {
      if (!percents.isEmpty() && p.percent < percents.last()) barMovesOn = false;
      steps << p.step;
      percents << p.percent;
    };
  }
};

class CompanyLifecycle : public CompanyTest {
protected:
  // Stores company 1 of 2024 as company entry does; its database is col_24_001.
  void createCompany(int compNo = 1, const QString& name = "Alpha Finance") {
    clsGenCompany& company = *gCompany;
    fillCompany(company, compNo, 2024, name);
    ASSERT_TRUE(company.Save()) << company.SQLError().toStdString();
  }
  // Opens the company as the selection screen does, from its register row.
  bool open(const QString& file, QLabel* wait = nullptr) {
    clsGenCompany& company = *gCompany;
    company.Initialize();
    company.setNo(1);
    company.setFile(file);
    company.setWaitMsg(wait);
    return company.Load();
  }
  int version(const QString& database) { return value(database, "SELECT C_Version FROM GenCompany").toInt(); }
  // True while the general procedure dropped by markUnbuilt is missing again.
  bool unbuilt() {
    return value("col_24_001", "SELECT count(*) FROM pg_proc WHERE proname = 'stp_gensetupdisplay'").toInt() == 0;
  }
  void markUnbuilt() { exec("col_24_001", "DROP FUNCTION Stp_GenSetupDisplay"); }
};

TEST_F(CompanyLifecycle, FirstCompanyBuildsTheRegisterAndADatabaseWithAllThreeParts) {
  ASSERT_FALSE(databaseExists("zavcol"));
  createCompany();
  ASSERT_TRUE(databaseExists("zavcol"));
  ASSERT_TRUE(databaseExists("col_24_001"));

  db::Recordset row = query("zavcol", "SELECT c_No, c_Name, c_File, c_MainVersion, c_Version, c_SelName FROM Company");
  ASSERT_EQ(row.RecordCount(), 1);
  row.MoveFirst();
  EXPECT_EQ(row.Fields("c_No").toInt(), 1);
  EXPECT_EQ(row.Fields("c_File").toText(), "Col_24_001");
  EXPECT_EQ(row.Fields("c_MainVersion").toInt(), company::MainVersion);
  EXPECT_EQ(row.Fields("c_Version").toInt(), company::CurrentVersion);
  EXPECT_TRUE(row.Fields("c_SelName").toText().endsWith("  45383 To 45747  001"))
      << row.Fields("c_SelName").toText().toStdString();
  EXPECT_EQ(version("col_24_001"), company::CurrentVersion);

  // The default rows of the three parts, the built-in users once.
  EXPECT_EQ(value("col_24_001", "SELECT string_agg(User_Name, ',' ORDER BY User_Sno) FROM GenUser_Table").toString(),
            "Vorn,Admin");
  EXPECT_EQ(value("col_24_001", "SELECT Branch_Name FROM GenBranch WHERE Branch_Sno = 1").toString(), "Main");
  EXPECT_EQ(value("col_24_001", "SELECT max(VchType_Sno) FROM AccVchType_Master").toInt(), 13);
  EXPECT_EQ(value("col_24_001", "SELECT Group_Name FROM ColGroupMaster").toString(), "Primary");
  EXPECT_EQ(gCnnStr, gCompany->Cnnstr());
  // The loan report procedures, and the indexes that keep their per-loan sums one pass.
  EXPECT_EQ(value("col_24_001",
                  "SELECT count(*) FROM pg_proc WHERE proname IN ('stp_colloanpendingdetails', "
                  "'stp_collectionlist', 'stp_colbusinessstatus', 'stp_colloansummary', "
                  "'stp_colpartyhistory', 'stp_colloananalysis', 'stp_colloananalysis1', "
                  "'stp_colloanclosedlist', 'stp_colpartyanalysis', 'stp_colliveloanreceiptlist', "
                  "'stp_exportloans')")
                .toInt(),
            11);
  EXPECT_EQ(value("col_24_001",
                  "SELECT count(*) FROM pg_indexes WHERE indexname IN ("
                  "'ix_colloanreceipt_detail_loan', 'ix_colloanreceipt_detail_mas', "
                  "'ix_colloanreceipt_master_date', 'ix_colloanpayment_party')")
                .toInt(),
            4);

  // The opening that follows finds both databases current and builds nothing.
  markUnbuilt();
  EXPECT_TRUE(open("Col_24_001")) << gCompany->SQLError().toStdString();
  EXPECT_EQ(gCompany->Name(), "Alpha Finance");
  EXPECT_TRUE(unbuilt());
}

TEST_F(CompanyLifecycle, NewBuildShowsEveryStepInOrder) {
  createCompany();  // the register, so only the company database is built below
  Reported reported;
  clsCurDataBase builder;
  ASSERT_TRUE(builder.Create("Col_24_002", false, 72, reported.sink())) << builder.ErrorText().toStdString();
  EXPECT_EQ(reported.steps, NewBuildSteps);
  EXPECT_TRUE(reported.barMovesOn) << reported.percents.size();
  EXPECT_EQ(reported.percents.first(), 0);
  EXPECT_EQ(reported.percents.last(), 100);
  EXPECT_EQ(value("col_24_002", "SELECT count(*) FROM GenUser_Table").toInt(), 2);
}

TEST_F(CompanyLifecycle, SaveRefusesATakenNumberAndCreatesNothing) {
  createCompany();
  gCompany.reset(std::make_shared<clsGenCompany>());
  clsGenCompany& second = *gCompany;
  fillCompany(second, 1, 2025, "Beta");
  EXPECT_FALSE(second.Save());
  EXPECT_EQ(second.SQLError(), "Company No. Already Exists..");
  EXPECT_FALSE(databaseExists("col_25_001"));
  EXPECT_EQ(value("zavcol", "SELECT count(*) FROM Company").toInt(), 1);
}

TEST_F(CompanyLifecycle, SaveLeavesADatabaseItDidNotCreateAlone) {
  createCompany();
  query("postgres", "CREATE DATABASE col_25_002");
  exec("col_25_002", "CREATE TABLE Foreign_Data (Note text); INSERT INTO Foreign_Data VALUES ('kept');");
  gCompany.reset(std::make_shared<clsGenCompany>());
  clsGenCompany& second = *gCompany;
  fillCompany(second, 2, 2025, "Beta");
  EXPECT_FALSE(second.Save());
  EXPECT_TRUE(second.SQLError().contains("Already Exists")) << second.SQLError().toStdString();
  EXPECT_EQ(value("col_25_002", "SELECT Note FROM Foreign_Data").toString(), "kept");
  EXPECT_EQ(value("zavcol", "SELECT count(*) FROM Company").toInt(), 1);
}

TEST_F(CompanyLifecycle, AnAlterationTheRegisterRefusesChangesNeitherRow) {
  createCompany();
  ASSERT_TRUE(gCompany->Load());
  exec("zavcol", "DROP FUNCTION Stp_CompanyUpdate");
  gCompany->setName("Renamed");
  EXPECT_FALSE(gCompany->Save());
  EXPECT_FALSE(gCompany->SQLError().isEmpty());
  EXPECT_EQ(value("col_24_001", "SELECT C_Name FROM GenCompany").toString(), "Alpha Finance");
  EXPECT_EQ(value("zavcol", "SELECT c_Name FROM Company").toString(), "Alpha Finance");
}

TEST_F(CompanyLifecycle, OpeningRedesignsAnOldRegisterAndDropsALeftOverCopy) {
  createCompany();
  exec("zavcol", "UPDATE Company SET c_MainVersion = 1");
  addRegisterRow(5, "Other");
  exec("zavcol", "UPDATE Company SET c_MainVersion = 1; DROP TABLE LoginTries;");
  exec("col_24_001", "CREATE SCHEMA zav_upt; CREATE TABLE zav_upt.Leftover (Id integer);");
  QLabel wait;
  ASSERT_TRUE(open("Col_24_001", &wait)) << gCompany->SQLError().toStdString();
  EXPECT_EQ(value("zavcol", "SELECT count(*) FROM LoginTries").toInt(), 0);  // the table the new design added
  EXPECT_EQ(wait.text(), "Bringing the company list up to version " + company::versionText() + ".. Please wait..");
  EXPECT_EQ(value("zavcol", "SELECT string_agg(c_No || ':' || c_MainVersion, ',' ORDER BY c_No) FROM Company")
                .toString(),
            QStringLiteral("1:%1,5:%1").arg(company::MainVersion));
  EXPECT_EQ(value("col_24_001", "SELECT count(*) FROM pg_namespace WHERE nspname = 'zav_upt'").toInt(), 0);
}

TEST_F(CompanyLifecycle, ValidationDecidesByVersionAndForce) {
  createCompany();
  QLabel wait;

  // Current version, not forced: nothing is built.
  markUnbuilt();
  ASSERT_TRUE(open("Col_24_001", &wait));
  EXPECT_TRUE(unbuilt());
  EXPECT_FALSE(wait.isVisible());

  // Forced: rebuilt at the current version, the flag consumed.
  gForceUpgrade = true;
  ASSERT_TRUE(open("Col_24_001", &wait)) << gCompany->SQLError().toStdString();
  EXPECT_FALSE(unbuilt());
  EXPECT_FALSE(gForceUpgrade);
  EXPECT_EQ(wait.text(), "Bringing Alpha Finance up to version " + company::versionText() + ".. Please wait..");

  // Older: rebuilt and stamped with the current version in both rows.
  exec("col_24_001", "UPDATE GenCompany SET C_Version = 71");
  exec("zavcol", "UPDATE Company SET c_Version = 71");
  markUnbuilt();
  ASSERT_TRUE(open("Col_24_001", &wait)) << gCompany->SQLError().toStdString();
  EXPECT_FALSE(unbuilt());
  EXPECT_EQ(version("col_24_001"), company::CurrentVersion);
  EXPECT_EQ(value("zavcol", "SELECT c_Version FROM Company").toInt(), company::CurrentVersion);

  // Newer: refused, nothing written, even when forced (the refusals in full below).
  exec("col_24_001", QStringLiteral("UPDATE GenCompany SET C_Version = %1").arg(company::CurrentVersion + 1));
  markUnbuilt();
  gForceUpgrade = true;
  prompts->expect(PromptKind::Message, "by a newer ZavCol", basekit::AnswerOk);
  EXPECT_FALSE(open("Col_24_001", &wait));
  EXPECT_TRUE(wait.text().contains("by a newer ZavCol")) << wait.text().toStdString();
  EXPECT_TRUE(unbuilt());
  EXPECT_EQ(version("col_24_001"), company::CurrentVersion + 1);
  EXPECT_EQ(prompts->pending(), QStringList());

  // Missing database: the record cannot be read.
  EXPECT_FALSE(open("Col_24_009"));
  EXPECT_FALSE(gCompany->SQLError().isEmpty());
  EXPECT_FALSE(databaseExists("col_24_009"));
}

// A desk left on an older program meets books a newer one laid: a company stamped one design
// ahead, or a register one design ahead. Both databases refuse every write for the test, and a
// copy left behind by a build stays where it is: the refusal, in the user's words, comes before
// anything is written.
TEST_F(CompanyLifecycle, ACompanyOrRegisterOfANewerDesignIsRefusedBeforeAnyWrite) {
  createCompany();
  struct Case {
    const char* what;
    const char* stamp;  // the database and statement that make it newer
    const char* database;
    QString version;    // as the refusal names it
  };
  const Case cases[] = {
      {"company", "UPDATE GenCompany SET C_Version = C_Version + 1", "col_24_001",
       company::versionText(company::MainVersion, company::CurrentVersion + 1)},
      {"register", "UPDATE Company SET c_MainVersion = c_MainVersion + 1", "zavcol",
       company::versionText(company::MainVersion + 1, company::CurrentVersion)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    exec(c.database, c.stamp);
    exec("col_24_001", "CREATE SCHEMA zav_upt; CREATE TABLE zav_upt.Leftover (Id integer);");
    for (const char* database : {"col_24_001", "zavcol"})
      query("postgres", QStringLiteral("ALTER DATABASE %1 SET default_transaction_read_only = on").arg(database));
    db::ConnectionPool::instance().clear();
    const QString refusal = "This Company was brought to version " + c.version +
                            " by a newer ZavCol: install that version on this desk..";
    prompts->expect(PromptKind::Message, refusal, basekit::AnswerOk);
    QLabel wait;
    EXPECT_FALSE(open("Col_24_001", &wait));
    EXPECT_EQ(wait.text(), refusal);
    EXPECT_TRUE(gCompany->ErrorShown());
    EXPECT_EQ(prompts->pending(), QStringList());
    for (const char* database : {"col_24_001", "zavcol"})
      query("postgres", QStringLiteral("ALTER DATABASE %1 RESET default_transaction_read_only").arg(database));
    db::ConnectionPool::instance().clear();
    EXPECT_EQ(value("col_24_001", "SELECT count(*) FROM zav_upt.Leftover").toInt(), 0);  // still there
    exec("col_24_001", "DROP SCHEMA zav_upt CASCADE");
    exec(c.database, QString::fromLatin1(c.stamp).replace("+ 1", "- 1"));
  }
  EXPECT_TRUE(open("Col_24_001")) << gCompany->SQLError().toStdString();
}

// An upgrade that finds records sharing a key says so only once the book carries the new
// version, so the user may rename one at once; the list goes to a file named in full.
TEST_F(CompanyLifecycle, SharedKeysAreToldOnceTheUpgradeIsStampedAndKeptInAFile) {
  createCompany();
  exec("col_24_001", R"(
DROP INDEX UX_GenBranch_Name;
INSERT INTO GenBranch (Branch_Code, Branch_mCode, Branch_Name, Branch_mName, Branch_PrintName)
  VALUES ('N1', 'N1', 'North', 'NORTH', 'North'), ('N2', 'N2', 'north', 'NORTH', 'north');
UPDATE GenCompany SET C_Version = 81;
)");
  const QString file = company::sharedKeyFile("Col_24_001");
  QFile::remove(file);
  int versionWhenTold = 0;
  prompts->expect(PromptKind::Message, "Branch Name \"North\" is shared by Branch \"North\" (Code N1); Branch \"north\" "
                                       "(Code N2). Give one of them another name.", basekit::AnswerOk)
      .thenDo([&] { versionWhenTold = version("col_24_001"); });
  ASSERT_TRUE(open("Col_24_001")) << gCompany->SQLError().toStdString();
  EXPECT_EQ(versionWhenTold, company::CurrentVersion);
  ASSERT_EQ(prompts->shown().size(), 1u);
  EXPECT_TRUE(prompts->shown().front().text.contains("The whole list is in " + file)) << file.toStdString();
  EXPECT_TRUE(QFileInfo(file).isAbsolute());
  QFile list(file);
  ASSERT_TRUE(list.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(list.readAll()).startsWith("Branch Name \"North\" is shared by"));
  list.close();
  QFile::remove(file);
}

// An upgrade of a book holding a loan an earlier version left with a part of a paisa (909.877 to
// pay) asks before anything changes whether to settle it; on Yes the book opens with the loan's
// balance in whole paisa, and the settling receipt is named with the other finer amounts.
TEST_F(CompanyLifecycle, AnUpgradeOffersToSettleALoansPartOfAPaisaAndSettlesItOnYes) {
  createCompany();
  exec("col_24_001", FinerAmountsBook);
  exec("col_24_001", "UPDATE GenCompany SET C_Version = 88");
  int versionWhenAsked = 0;
  prompts->expect(PromptKind::Message, "1 Loans keep a balance with more than 2 decimals", basekit::AnswerYes)
      .thenDo([&] { versionWhenAsked = version("col_24_001"); });
  prompts->expect(PromptKind::Message, "These Amounts have more than 2 decimals", basekit::AnswerOk);
  ASSERT_TRUE(open("Col_24_001")) << gCompany->SQLError().toStdString();
  EXPECT_EQ(versionWhenAsked, 88) << "asked before the upgrade";
  EXPECT_EQ(prompts->pending(), QStringList());
  EXPECT_EQ(value("col_24_001", "SELECT (Loan_Amount + Loan_Interest - Loan_RcvdAmt - Loan_RcptAmt)::float8::text "
                                "FROM ColLoanPayment WHERE Loan_Sno = 1").toString(),
            "909.87");
  EXPECT_TRUE(prompts->shown().back().text.contains("Loan T12: Amount 0.0070, Add/Less -0.0070"))
      << prompts->shown().back().text.toStdString();
}

TEST_F(CompanyLifecycle, FailedUpgradeLeavesTheOldDatabaseAndItsVersion) {
  createCompany();
  // Rows the keys of the current design refuse: two branches with one number.
  exec("col_24_001",
       "ALTER TABLE GenBranch DROP CONSTRAINT " +
           value("col_24_001", "SELECT conname FROM pg_constraint WHERE conrelid = 'genbranch'::regclass "
                               "AND contype = 'p'").toString() + " CASCADE;"
       "DROP INDEX UX_GenBranch_Name, UX_GenBranch_Code;"
       "INSERT INTO GenBranch SELECT * FROM GenBranch;"
       "UPDATE GenCompany SET C_Version = 71;"
       "CREATE TABLE Keepsake (Note text); INSERT INTO Keepsake VALUES ('old');");
  prompts->expect(PromptKind::Message, "", basekit::AnswerOk);
  EXPECT_FALSE(open("Col_24_001"));
  EXPECT_TRUE(gCompany->ErrorShown());
  EXPECT_EQ(version("col_24_001"), 71);
  EXPECT_EQ(value("col_24_001", "SELECT count(*) FROM GenBranch").toInt(), 2);
  EXPECT_EQ(value("col_24_001", "SELECT Note FROM Keepsake").toString(), "old");
  EXPECT_EQ(value("col_24_001", "SELECT count(*) FROM pg_namespace WHERE nspname = 'zav_upt'").toInt(), 0);
  EXPECT_EQ(value("zavcol", "SELECT c_Version FROM Company").toInt(), company::CurrentVersion);
}

TEST_F(CompanyLifecycle, RedesignKeepsRowsAndKeysAndNumberingGoesOn) {
  createCompany();
  exec("col_24_001",
       "INSERT INTO ColGroupMaster (Group_Sno, Group_Code, Group_mCode, Group_Name, Group_mName, Group_PrintName) "
       "VALUES (7, 'G7', 'G7', 'Seventh', 'SEVENTH', 'Seventh');"
       "CREATE SCHEMA zav_upt; CREATE TABLE zav_upt.Leftover (Id integer);");
  Reported reported;
  clsCurDataBase builder;
  const QStringList tables = value("col_24_001", "SELECT string_agg(tablename, ',') FROM pg_tables "
                                                 "WHERE schemaname = 'public'").toString().split(',');
  ASSERT_TRUE(builder.Create("Col_24_001", true, 72, reported.sink())) << builder.ErrorText().toStdString();
  EXPECT_EQ(reported.steps.first(), "Making room for the new design..");
  EXPECT_GE(reported.steps.count("Copying your records.."), tables.size() - 1);
  EXPECT_FALSE(reported.steps.contains("Company: adding the standard records.."));
  EXPECT_EQ(reported.steps.last(), "Finished..");
  EXPECT_TRUE(reported.barMovesOn);
  EXPECT_EQ(reported.percents.last(), 100);
  for (const QString& step : reported.steps)
    for (const QString& table : tables)
      EXPECT_FALSE(step.contains(table, Qt::CaseInsensitive)) << step.toStdString();

  EXPECT_EQ(value("col_24_001", "SELECT string_agg(Group_Sno || Group_Name, ',' ORDER BY Group_Sno) "
                                "FROM ColGroupMaster").toString(),
            "1Primary,7Seventh");
  EXPECT_EQ(value("col_24_001", "SELECT count(*) FROM GenUser_Table").toInt(), 2);
  EXPECT_EQ(value("col_24_001", "INSERT INTO ColGroupMaster (Group_Code, Group_mCode, Group_Name, Group_mName, "
                                "Group_PrintName) VALUES ('G', 'G', 'Next', 'NEXT', 'Next') RETURNING Group_Sno").toInt(),
            8);
  EXPECT_EQ(value("col_24_001", "SELECT count(*) FROM pg_namespace WHERE nspname = 'zav_upt'").toInt(), 0);
  EXPECT_EQ(gCnnStr, gCompany->Cnnstr());
}

TEST_F(CompanyLifecycle, DeleteDropsTheDatabaseThenTheRegisterRow) {
  createCompany();
  ASSERT_TRUE(gCompany->Load());  // as company entry does after a save: the number is read back
  EXPECT_TRUE(gCompany->Delete()) << gCompany->SQLError().toStdString();
  EXPECT_FALSE(databaseExists("col_24_001"));
  EXPECT_EQ(value("zavcol", "SELECT count(*) FROM Company").toInt(), 0);
}

TEST_F(CompanyLifecycle, DeleteKeepsTheRegisterRowWhenTheDropIsRefused) {
  createCompany();
  ASSERT_TRUE(gCompany->Load());
  // Another session in the database makes the server refuse the drop.
  db::Connection other;
  other.open(testsupport::serverConnectionString("col_24_001"));
  EXPECT_FALSE(gCompany->Delete());
  EXPECT_FALSE(gCompany->SQLError().isEmpty());
  EXPECT_TRUE(databaseExists("col_24_001"));
  EXPECT_EQ(value("zavcol", "SELECT count(*) FROM Company").toInt(), 1);
}

}  // namespace
