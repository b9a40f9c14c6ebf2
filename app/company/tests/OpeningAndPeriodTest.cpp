// Opening a company from the register and changing its working period.
#include "clsGenCompany.h"
#include "company_fixture.h"
#include "company_opening.h"
#include "financial_year.h"
#include "period_change.h"
#include "clsUtility.h"
#include "shell/globals.h"
#include "company_versions.h"
#include "password_hash.h"

namespace {

using testsupport::PromptKind;

// Saves company 7 and then clears the globals, so a test starts as the program does, with no
// company open.
class OpeningAndPeriod : public CompanyTest {
protected:
  void SetUp() override {
    CompanyTest::SetUp();
    clsGenCompany& company = *gCompany;
    // The blank at the end of the name is deliberate: the tests check that it survives into the
    // company name and the settings keys.
    fillCompany(company, 7, 2024, "Seventh Lenders ");
    ASSERT_TRUE(company.Save()) << company.SQLError().toStdString();
    gCompany.reset();
    gCnnStr.clear();
  }
  // What a user picks from the register: the number, the database name and the version, which here
  // is the current one, so no rebuild is due.
  company::CompanyChoice seventh() { return {7, "Col_24_007", company::MainVersion, false}; }
};

TEST_F(OpeningAndPeriod, OpeningSetsTheGlobalsAndLogsIn) {
  int logins = 0;
  // The last argument stands in for the login. It counts its calls and returns true, so the test
  // can tell that the login ran exactly once.
  ASSERT_TRUE(company::openCompany(seventh(), nullptr, nullptr, [&] { return ++logins > 0; }));
  EXPECT_EQ(logins, 1);
  EXPECT_EQ(gCompany->Name(), "Seventh Lenders ");
  EXPECT_EQ(gCompany->No(), 7);
  EXPECT_EQ(gCnnStr, gCompany->Cnnstr());
  EXPECT_EQ(gMsfSettingsKey, "ZavCol\\MsfSettings\\Seventh Lenders ");
  EXPECT_EQ(gEdSettingsKey, "ZavCol\\EdSettings\\Seventh Lenders ");
}

TEST_F(OpeningAndPeriod, AFailedOpeningKeepsThePreviousCompanyWhole) {
  // Opens a company that works first, so that there is something the failed opening could spoil.
  ASSERT_TRUE(company::openCompany(seventh(), nullptr, nullptr, [] { return true; }));
  const QString cnn = gCnnStr;
  int logins = 0;
  QString error;
  // No company 9 was ever saved. The opening must fail before the login is reached, hence the
  // count of 0.
  EXPECT_FALSE(company::openCompany({9, "Col_24_009", company::MainVersion, false}, nullptr, nullptr, [&] { return ++logins > 0; }, &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(logins, 0);
  EXPECT_EQ(gCnnStr, cnn);
  EXPECT_EQ(gCompany->Name(), "Seventh Lenders ");
  EXPECT_EQ(gCompany->File(), "Col_24_007");
  EXPECT_EQ(gMsfSettingsKey, "ZavCol\\MsfSettings\\Seventh Lenders ");
}

TEST_F(OpeningAndPeriod, AnOpeningThatFailsAfterItsRebuildKeepsTheConnectionStringOfBefore) {
  // The rebuild of the older database succeeds and moves gCnnStr; storing the new version in
  // the register is then refused, so the opening fails.
  exec("col_24_007", "UPDATE GenCompany SET C_Version = 71");
  exec("zavcol", "DROP FUNCTION Stp_CompanyUpdate");
  // Only a recognisable value to compare with afterwards, unlike the string the rebuild puts in
  // its place.
  gCnnStr = "host=/previous dbname=col_23_001";
  prompts->expect(PromptKind::Message, "", basekit::AnswerOk);
  int logins = 0;
  EXPECT_FALSE(company::openCompany(seventh(), nullptr, nullptr, [&] { return ++logins > 0; }));
  EXPECT_EQ(logins, 0);
  EXPECT_EQ(gCnnStr, "host=/previous dbname=col_23_001");
  EXPECT_EQ(gCompany->YearFrom(), 0) << "no company was open before, and none is now";
  EXPECT_EQ(value("col_24_007", "SELECT C_Version FROM GenCompany").toInt(), 71) << "nothing stamped";
}

TEST_F(OpeningAndPeriod, PeriodRefusals) {
  const core::DayNumber from = 45383;  // 1 April 2024
  // An empty refusal means the period is accepted. From 45383 the end 45747 is 31 March 2025. A
  // period of one day is allowed, and an end one day before its start is not.
  struct Case {
    core::DayNumber start, end;
    QString refusal;
  } cases[] = {
      {from, from + 364, ""},
      {from, from, ""},
      {from - 1, from + 364, "Below Company From Dt.."},
      {from + 10, from + 9, "Invalid Date.."},
  };
  for (const Case& c : cases) EXPECT_EQ(company::periodRefusal(c.start, c.end, from), c.refusal) << c.start << " " << c.end;
}

TEST_F(OpeningAndPeriod, PeriodChangeWritesBothRowsThenTheRecordAndSurvivesReopening) {
  ASSERT_TRUE(company::openCompany(seventh(), nullptr, nullptr, [] { return true; }));
  QString error;
  // 45000 lies before the company's own start of 45383, so the call must fail and leave the open
  // period alone.
  EXPECT_FALSE(company::ChangePeriod(45000, 45500, error));
  EXPECT_EQ(error, "Below Company From Dt..");
  EXPECT_EQ(gCompany->YearFrom(), 45383);

  // The new end is 53 days past the company's own end of 45747, which is allowed: only the start
  // is held to the company's dates.
  ASSERT_TRUE(company::ChangePeriod(45400, 45800, error)) << error.toStdString();
  EXPECT_EQ(gCompany->YearFrom(), 45400);
  EXPECT_EQ(gCompany->YearTo(), 45800);
  EXPECT_TRUE(gReloadLists);
  const QString selName = value("zavcol", "SELECT c_SelName FROM Company").toString();
  // The selection text joins the company's own start, 45383, with the end of the working period,
  // 45800. The period's start of 45400 does not appear in it.
  EXPECT_TRUE(selName.endsWith("  45383 To 45800  007")) << selName.toStdString();
  EXPECT_EQ(value("col_24_007", "SELECT C_SelName FROM GenCompany").toString(), selName);
  EXPECT_EQ(value("zavcol", "SELECT c_To FROM Company").toInt(), 45747) << "the company's own end stays";

  // Dropping the object forces the reopening to take the period from the stored rows.
  gCompany.reset();
  ASSERT_TRUE(company::openCompany(seventh(), nullptr, nullptr, [] { return true; }));
  EXPECT_EQ(gCompany->YearFrom(), 45400);
  EXPECT_EQ(gCompany->YearTo(), 45800);
  EXPECT_EQ(gCompany->CompTo(), 45747);
}

TEST(FinancialYear, StartEndAndBooksFrom) {
  // January to March belong to the year that began the April before: 15 February 2025 gives 1
  // April 2024 to 31 March 2025. The last two cases sit on the first and last day of a year.
  struct Case {
    QDate day, start, end;
  } cases[] = {
      {{2025, 2, 15}, {2024, 4, 1}, {2025, 3, 31}},
      {{2024, 6, 15}, {2024, 4, 1}, {2025, 3, 31}},
      {{2024, 4, 1}, {2024, 4, 1}, {2025, 3, 31}},
      {{2023, 4, 1}, {2023, 4, 1}, {2024, 3, 31}},
      {{2024, 3, 31}, {2023, 4, 1}, {2024, 3, 31}},
  };
  for (const Case& c : cases) {
    const company::FinancialYear year = company::financialYearOf(core::toDayNumber(c.day));
    EXPECT_EQ(core::toDate(year.start), c.start) << c.day.toString().toStdString();
    EXPECT_EQ(core::toDate(year.end), c.end) << c.day.toString().toStdString();
  }
  const company::FinancialYear year = company::financialYearOf(core::toDayNumber(QDate(2024, 4, 1)));
  // Books may begin on any day of the year from its first to its last, both included; the next two
  // checks step one day outside.
  EXPECT_TRUE(company::isValidBooksFrom(year.start, year));
  EXPECT_TRUE(company::isValidBooksFrom(year.end, year));
  EXPECT_FALSE(company::isValidBooksFrom(year.start - 1, year));
  EXPECT_FALSE(company::isValidBooksFrom(year.end + 1, year));
  EXPECT_TRUE(company::isYearStart(year.start));
  EXPECT_FALSE(company::isYearStart(year.start + 1));
}

TEST(CompanyRecord, NamingDefaultsAndDerivedValues) {
  // The name holds two digits of the year and the number padded to three digits, so 42 becomes 042
  // while 1005 keeps its four. Day 39904 is 1 April 2009, and day 0 is 30 December 1899, hence 99.
  struct Case {
    core::DayNumber from;
    int number;
    QString name;
  } names[] = {{39904, 1, "Col_09_001"}, {45383, 1005, "Col_24_1005"}, {0, 0, "Col_99_000"}, {45383, 42, "Col_24_042"}};
  for (const Case& c : names) EXPECT_EQ(clsGenCompany::MakeFileName(c.from, c.number), c.name);

  clsGenCompany company;
  EXPECT_EQ(company.lEntry(), 0);
  EXPECT_EQ(company.lDo(), 0);
  company.setYearFrom(39904);
  company.setYearTo(40268);
  // With no last entry set, the start of the year takes its place.
  EXPECT_EQ(company.lEntry(), 39904);
  EXPECT_EQ(company.lDo(), 39904);
  // lDo holds the last entry within the year: 40300 is cut back to the end, 40268, and 30000 is
  // raised to the start, 39904, while 40000 lies inside and stays.
  company.setlEntry(40300);
  EXPECT_EQ(company.lDo(), 40268);
  company.setlEntry(40000);
  EXPECT_EQ(company.lDo(), 40000);
  company.setlEntry(30000);
  EXPECT_EQ(company.lDo(), 39904);

  // Blanks count as no name, so the first call of File builds one from the start date and number
  // and keeps it. Both must be set before that call.
  company.setFile("   ");
  company.setCompFrom(39904);
  company.setCompNo(3);
  EXPECT_EQ(company.File(), "Col_09_003");
  company.setCompNo(4);
  EXPECT_EQ(company.File(), "Col_09_003") << "a stored name is never rebuilt";

  company.setPrintName("  Print  ");
  company.setAdd1(" Street ");
  EXPECT_EQ(company.PrintName(), "Print");
  EXPECT_EQ(company.Add1(), "Street");
  // Stored one-way, checked as the login normalises it; a blank password is none.
  const QString stored = clsGenCompany::StoredPassword(" secret ");
  EXPECT_FALSE(stored.contains("SECRET", Qt::CaseInsensitive));
  // The typed " secret " matches as "SECRET": blanks at the ends are dropped and the case is
  // raised before the password is stored.
  EXPECT_TRUE(basekit::passwordMatches(stored, "SECRET"));
  EXPECT_EQ(clsGenCompany::StoredPassword("   "), "");
}

}  // namespace
