// What the office sends to the machine: the company, the agents, the branch's areas, the
// parties and the live loans in route order, with the values the machine shows its agents.
#include <gtest/gtest.h>
#include <map>
#include <QDate>
#include "clsGenCompany.h"
#include "clsMain.h"
#include "due_schedule.h"
#include "handheld_export.h"
#include "handheld_fixture.h"
#include "shell/globals.h"

namespace handheldtest {
namespace {

using core::Money;

// The parse result is dereferenced unchecked, so the text must be a literal that parses as an
// amount; there is no failure path for a bad one.
Money amount(const char* text) { return *Money::parse(QString::fromLatin1(text)); }

// Sets up four loans for two borrowers, of which two are to go out: one is paid off and one is
// dated after the as-on date the tests mostly use.
class ExportTest : public HandheldFixture {
 protected:
  void SetUp() override {
    HandheldFixture::SetUp();
    // Bala is added before Anand but gets route index 2, and his live loan is the older one. Order
    // of entry, loan date and route therefore disagree, and a list sorted by the wrong one shows
    // in the tests.
    bala_ = addBorrower("P2", "Bala");
    anand_ = addBorrower("P1", "Anand");
    database_.exec(QStringLiteral("UPDATE ColPartyMaster SET Party_IndexPos = 2 WHERE Party_Sno = %1").arg(bala_));
    database_.exec(QStringLiteral("UPDATE ColPartyMaster SET Party_IndexPos = 1 WHERE Party_Sno = %1").arg(anand_));
    balaLoan_ = saveLoan({.partySno = bala_, .date = day(2024, 4, 10)});
    anandLoan_ = saveLoan({.partySno = anand_, .date = day(2024, 4, 12)});
    // Three dues of 1200, so the loan goes out with 3 paid of 10 and a balance of 12000 - 3600 =
    // 8400.
    receive(anandLoan_, amount("3600"), day(2024, 5, 7));
    const int paidOff = saveLoan({.partySno = bala_, .date = day(2024, 4, 11)});
    // The whole of 10000 plus the interest of 2000, which closes the loan and keeps it out of the
    // export.
    receive(paidOff, amount("12000"), day(2024, 5, 7));
    saveLoan({.partySno = anand_, .date = day(2024, 7, 1)});  // after the as-on date
  }

  // Sets the date alone; the other choices of the selection keep their defaults.
  exchange::HandheldSelection asOn(core::DayNumber date) {
    exchange::HandheldSelection selection;
    selection.asOn = date;
    return selection;
  }

  int bala_ = 0, anand_ = 0, balaLoan_ = 0, anandLoan_ = 0;
  // Collects each status text in the order the exporter reports it, so that last() is the closing
  // one.
  QStringList statuses_;
};

TEST_F(ExportTest, SendsEveryKindAndTheMachineHoldsTheValuesInRouteOrder) {
  exchange::HandheldExport exporter(*link, [this](const QString& s) { statuses_ << s; });
  // Lies after the receipts of 7 May and before the loan of 1 July, so the payments count and that
  // loan does not.
  const core::DayNumber asOnDate = day(2024, 6, 4);
  ASSERT_TRUE(exporter.ExportData(asOn(asOnDate)));
  EXPECT_EQ(statuses_.last(), "Export Finished..");

  std::shared_ptr<handlink::clsCompany> company;
  ASSERT_TRUE(link->ImportCompany(company));
  EXPECT_EQ(company->Name(), "Masters");
  EXPECT_EQ(company->DBName(), CompanyFile);

  std::shared_ptr<handlink::clsUsers> users;
  ASSERT_TRUE(link->ImportUsers(users));
  // Looked up by key and not by position, since the machine's list may hold other agents of the
  // branch.
  const auto ravi = std::find_if(users->begin(), users->end(),
                                 [&](const auto& u) { return u->UserSno() == QString::number(agent_); });
  // The iterator is dereferenced next, so a missing agent has to end the test here.
  ASSERT_NE(ravi, users->end());
  EXPECT_EQ((*ravi)->Name(), "RAVI AGENT");  // upper case, cut to the machine's 10
  for (const auto& user : *users) {
    EXPECT_EQ(user->PassWord(), "836");
    EXPECT_EQ(user->Level(), "0");
  }

  std::shared_ptr<handlink::clsAreas> areas;
  ASSERT_TRUE(link->ImportAreas(areas));
  ASSERT_GE(areas->Count(), 1);

  std::shared_ptr<handlink::clsPartys> partys;
  ASSERT_TRUE(link->ImportPartys(partys));
  // Two parties for four loans: a borrower goes once, however many loans he has.
  ASSERT_EQ(partys->Count(), 2);
  for (const auto& party : *partys) {
    EXPECT_EQ(party->Company_DbName(), CompanyFile);
    EXPECT_EQ(party->Party_phone(), "") << "a party without an office phone goes with an empty one";
  }

  std::shared_ptr<handlink::clsLoans> loans;
  ASSERT_TRUE(link->ImportLoans(loans));
  ASSERT_EQ(loans->Count(), 2) << "the paid-off loan and the one after the as-on date stay home";
  // Route order: Anand (index 1) before Bala (index 2), though Bala's loan is older.
  const handlink::clsLoan& first = *loans->Item(1);
  EXPECT_EQ(first.Sno(), QString::number(anandLoan_));
  EXPECT_EQ(first.Party_Sno(), QString::number(anand_));
  EXPECT_EQ(first.Loan_Type(), "W");
  EXPECT_EQ(first.Coln_Day(), "Tuesday");
  EXPECT_EQ(first.Loan_Amount(), amount("10000"));
  EXPECT_EQ(first.Loan_Interest(), amount("2000"));
  EXPECT_EQ(first.Loan_DueAmt(), amount("1200"));
  EXPECT_EQ(first.TotDue(), 10);
  EXPECT_EQ(first.PaidDue(), 3);
  EXPECT_EQ(first.RcvdAmt(), amount("3600"));
  EXPECT_EQ(first.BalAmt(), amount("8400"));
  EXPECT_EQ(first.Loan_Status(), "2");
  // Item counts from 1, so the second of the two loans is Item(2).
  EXPECT_EQ(loans->Item(2)->Sno(), QString::number(balaLoan_));
  EXPECT_EQ(loans->Item(2)->PaidDue(), 0);

  // Pending dues: fallen by the as-on date less paid.
  auto sent = exchange::liveLoans(asOn(asOnDate));
  // Taken from the list as built, not read back from the machine. The shared pointer in sent must
  // outlive this reference.
  const handlink::clsLoan& anand = *sent->Item(1);
  // The expected count is worked out from the loan's own start and maturity dates, so the test
  // holds no fixed number of weeks.
  const int fallen = GetDuesFallen(asOnDate, core::toDayNumber(anand.Loan_Start().date()),
                                   core::toDayNumber(anand.Loan_Mature().date()), 2);
  // Without a fallen due the next check would compare with a bare -3 and say nothing about how
  // fallen dues are counted.
  EXPECT_GT(fallen, 0);
  EXPECT_EQ(anand.PendDue(), fallen - 3);
}

// The machine shows a name transliterated and cut to its field: names that come out alike there
// go with their IDs beside them, within the field, and the last status names them.
TEST_F(ExportTest, NamesAlikeOnTheMachineGoApartWithTheirIdsAndTheStatusNamesThem) {
  // The two Tamil names differ in the length of one vowel, which the Latin spelling drops: both
  // become "murukan".
  const int murukan = addBorrower("M1", QString::fromUtf8("முருகன்"));
  const int murukaan = addBorrower("M2", QString::fromUtf8("முருகான்"));
  const int southK = book().addAgent(devtools::MainBranch, "Murugesan K");
  const int southS = book().addAgent(devtools::MainBranch, "Murugesan S");
  exchange::HandheldExport exporter(*link, [this](const QString& s) { statuses_ << s; });
  ASSERT_TRUE(exporter.ExportData(asOn(day(2024, 6, 4))));

  std::shared_ptr<handlink::clsPartys> partys;
  ASSERT_TRUE(link->ImportPartys(partys));
  // Keyed by party number, so the checks do not depend on the order in which the parties were
  // sent.
  std::map<QString, QString> partyNames;
  for (const auto& party : *partys) partyNames[party->Party_Sno()] = party->PartyName();
  // A party is told apart by its code, M1 or M2, while an agent further down is told apart by the
  // key.
  EXPECT_EQ(partyNames[QString::number(murukan)], "murukan M1");
  EXPECT_EQ(partyNames[QString::number(murukaan)], "murukan M2");
  EXPECT_EQ(partyNames[QString::number(bala_)], "Bala");

  // Ten letters a user name: "MURUGESAN " twice, so the code keeps its room.
  std::shared_ptr<handlink::clsUsers> users;
  ASSERT_TRUE(link->ImportUsers(users));
  std::map<QString, QString> userNames;
  for (const auto& user : *users) userNames[user->UserSno()] = user->Name();
  const QString k = QString::number(southK), s = QString::number(southS);
  // The field of ten holds the cut name, a blank and the key. A key of two digits leaves 9 - 2 = 7
  // letters, "MURUGES" and then the key.
  EXPECT_EQ(userNames[k], (QStringLiteral("MURUGESAN").left(9 - k.size()) + u' ' + k));
  EXPECT_EQ(userNames[s], (QStringLiteral("MURUGESAN").left(9 - s.size()) + u' ' + s));
  // A name that has no double on the machine keeps its full ten letters and gets no key.
  EXPECT_EQ(userNames[QString::number(agent_)], "RAVI AGENT");

  const QString status = statuses_.last();
  // The count of 2 is the two Tamil names; the two Murugesans were in Latin letters already and
  // appear just among the names alike.
  EXPECT_TRUE(status.startsWith("Export Finished.. 2 names sent in Latin letters. Names alike on the device went "
                                "with their IDs: "))
      << status.toStdString();
  for (const QString& named : {QStringLiteral("Murugesan K as ") + userNames[k], QStringLiteral("Murugesan S as ") + userNames[s],
                               QString::fromUtf8("முருகன் as murukan M1"), QString::fromUtf8("முருகான் as murukan M2")})
    EXPECT_TRUE(status.contains(named)) << named.toStdString() << " in " << status.toStdString();
}

TEST_F(ExportTest, ALoanPaidAheadGoesWithANegativePendingCount) {
  // 6000 pays five dues of 1200 within thirteen days of a weekly loan. Fewer than five can have
  // fallen by 23 April, so fallen less paid is below zero and must not be raised to zero.
  receive(balaLoan_, amount("6000"), day(2024, 4, 20));
  auto loans = exchange::liveLoans(asOn(day(2024, 4, 23)));
  const auto bala = std::find_if(loans->begin(), loans->end(),
                                 [&](const auto& l) { return l->Sno() == QString::number(balaLoan_); });
  ASSERT_NE(bala, loans->end());
  EXPECT_EQ((*bala)->PaidDue(), 5);
  EXPECT_LT((*bala)->PendDue(), 0);
}

TEST_F(ExportTest, TheFirstKindRefusedStopsTheExportAndNamesIt) {
  // An agent name the machine cannot take cannot happen; an area index above 999 can.
  database_.exec(QStringLiteral("UPDATE AccArea_Master SET Area_Slno = 1500"));
  exchange::HandheldExport exporter(*link, [this](const QString& s) { statuses_ << s; });
  // The refusal also opens a message box, and its answer has to be queued before the export runs.
  prompts_->expect(testsupport::PromptKind::Message, "", basekit::AnswerOk);
  EXPECT_FALSE(exporter.ExportData(asOn(day(2024, 6, 4))));
  EXPECT_EQ(statuses_.last(), "Export is failed..When transfer Areas..");
  std::shared_ptr<handlink::clsPartys> partys;
  // Reading the parties succeeds even when none are held, so the count of 0 tells that the export
  // stopped at the areas, which go before the parties.
  ASSERT_TRUE(link->ImportPartys(partys));
  EXPECT_EQ(partys->Count(), 0) << "nothing after the refused kind was sent";
}

}  // namespace
}  // namespace handheldtest
