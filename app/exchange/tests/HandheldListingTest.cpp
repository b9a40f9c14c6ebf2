// The listing of the machine's contents: fixed-width fields, the blocks appended to
// "ImportDetails.Txt" as the golden file shows them, twice on two runs.
#include <gtest/gtest.h>
#include <QFile>
#include "clsMain.h"
#include "handheld_fixture.h"
#include "handheld_listing.h"
#include "link_fixture.h"

namespace handheldtest {
namespace {

using exchange::PadText;

// Align 0 is left, 1 right and 2 centre. Centring "ABC" in 6 leaves 3 spare, and half of that,
// 1.5, goes to the even 2 on the left with 1 on the right. For "A" the half is 2.5, which also
// goes to 2, with 3 on the right.
TEST(PadText, CutsPadsAndCentresAsItsAlignSays) {
  struct Case {
    QString text;
    int width;
    int align;
    QString padded;
  } cases[] = {
      {"AB", 5, 0, "AB   "},      {"ABCDEFG", 5, 0, "ABCDE"},    // left: cut to the width
      {"AB", 5, 1, "   AB"},      {"ABCDEFG", 5, 1, "CDEFG"},    // right: keeps its right end
      {"AB", 6, 2, "  AB  "},     {"ABC", 6, 2, "  ABC "},       // centre: half the spare, halves to even
      {"A", 6, 2, "  A   "},      {"TotDue", 5, 2, "TotDue"},    // a longer text is written whole
      {"PartySno", 5, 0, "Party"}, {"", 3, 0, "   "},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PadText(c.text, c.width, c.align), c.padded) << c.text.toStdString() << " " << c.align;
}

// A listing that was never written reads as empty text, so a test can check that nothing was
// listed without looking for the file first.
QString readListing() {
  QFile file(exchange::listingPath());
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A golden file that cannot be opened yields a text no listing equals. Returning empty text would
// let the comparison pass when the listing is missing too.
QString golden() {
  QFile file(QStringLiteral(HANDHELD_GOLDEN_DIR "/ImportDetails.txt"));
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("(no golden file)");
}

// Fills the simulator through the link where the office has an export for the kind, and directly
// where the records arise on the machine.
class ListingTest : public HandheldFixture {
 protected:
  // One record of every kind on the machine.
  void stageEverything() {
    // The function returns void because the ASSERT macros leave it with a plain return.
    handlink::clsCompany company;
    company.setName("ZAV FINANCE");
    company.setAddress1("12 MARKET ROAD");
    company.setPhone("0452 123456");
    company.setDBName(CompanyFile);
    ASSERT_TRUE(link->ExportCompany(company));
    handlink::clsUsers users;
    users.Add("15", "RAVI", "836", "0");
    ASSERT_TRUE(link->ExportUsers(users));
    handlink::clsAreas areas;
    areas.Add("3", "MARKET", 2);
    ASSERT_TRUE(link->ExportAreas(areas));
    handlink::clsPartys partys;
    partys.Add("21", "P21", "LAKSHMI TEXTILES", "98450", 4, "3", CompanyFile);
    ASSERT_TRUE(link->ExportPartys(partys));
    handlink::clsLoans loans;
    // The figures agree with one another: 10000 + 2000 - 3600 = 8400, and 3600 is three dues of
    // 1200.
    loans.Add("40", "7", "21", *core::Money::parse("5000"), "W", "Tuesday", *core::Money::parse("10000"),
              *core::Money::parse("2000"), *core::Money::parse("100"), *core::Money::parse("1200"), 10, 3, -1,
              *core::Money::parse("3600"), *core::Money::parse("8400"),
              basekit::dateValue(QDate(2024, 4, 16)), basekit::dateValue(QDate(2024, 6, 18)), "2", {}, {});
    ASSERT_TRUE(link->ExportLoans(loans));
    MachineLoan loan;
    loan.party = "21";
    stageMachineLoan(loan);
    stageReceipt("000000000123456", "40", "1200.50", "15", "21/05/2024 14:05", "10.00", "0.50");
    // Put into the simulator already encoded, since the office sends no such records. The last
    // amount is the sum of the three before it: 20 + 50 + 0 = 70.
    machine.setTransactions('E', {handheld::encodeTransaction(*handheld::transactionKind('E'),
                                                             {"15", "21/05/2024 18:00", "20.00", "50.00", "0.00", "70.00"})});
    machine.setTransactions('V', {handheld::encodeTransaction(*handheld::transactionKind('V'),
                                                             {"15", "1250.50", "21/05/2024", "08:15", "19:40"})});
  }
};

TEST_F(ListingTest, AppendsEveryKindInFixedWidthBlocksOnEachRun) {
  stageEverything();
  // Eight choices for nine kinds: the day records have no choice of their own and are listed
  // regardless.
  const exchange::ListingChoice everything{true, true, true, true, true, true, true, true};
  std::vector<exchange::ListedKind> listed;
  exchange::HandheldListing listing(*link, [&](exchange::ListedKind kind) { listed.push_back(kind); });
  listing.run(everything);
  // The eight ticked kinds and the day records, each reported once.
  EXPECT_EQ(listed.size(), 9u);
  const QString once = readListing();
  EXPECT_EQ(once, golden());

  listing.run(everything);
  EXPECT_EQ(readListing(), once + once) << "the file only grows";
  // The machine was only read.
  EXPECT_EQ(machine.transactions('T').size(), 1);
}

TEST_F(ListingTest, AnEmptyKindWritesNothingAndTheDayRecordsGoWithEveryBoxClear) {
  machine.setTransactions('V', {handheld::encodeTransaction(*handheld::transactionKind('V'),
                                                           {"15", "0.00", "21/05/2024", "08:15", "19:40"})});
  // No callback is given, and the listing has to run without one.
  exchange::HandheldListing listing(*link, {});
  // The three ticked kinds are empty on the machine, so the day record is the one block to be
  // written.
  listing.run({false, true, true, false, false, false, true, false});  // users, areas, receipts: none held
  const QString text = readListing();
  // Checking the start of the text shows that no heading of an empty kind was written ahead of the
  // block.
  EXPECT_TRUE(text.startsWith("UserDetails List..(1)\r\n")) << text.toStdString();
  EXPECT_FALSE(text.contains("Users List")) << text.toStdString();
}

TEST_F(ListingTest, AKindTheMachineDoesNotDeliverShowsItsTextAndTheNextKindGoesOn) {
  // A link whose one port does not exist, so that every request for a kind ends with the link's
  // error text.
  auto absent = std::make_shared<handlink::clsMain>(handlink::testing::shortTiming(),
                                                    [] { return QStringList{"/dev/null/no-port"}; });
  // Company, users, then the day records: each is asked for and each shows the link's text.
  for (int i = 0; i < 3; ++i)
    prompts_->expect(testsupport::PromptKind::Message, "Machine Not Connected..", basekit::AnswerOk);
  int listed = 0;
  exchange::HandheldListing listing(*absent, [&](exchange::ListedKind) { ++listed; });
  // Two ticked kinds and the day records make the three messages queued above; a failure at the
  // first must not end the run.
  listing.run({true, true, false, false, false, false, false, false});
  EXPECT_EQ(listed, 0);
  // A kind that failed leaves neither a heading nor a count in the file.
  EXPECT_TRUE(readListing().isEmpty());
}

}  // namespace
}  // namespace handheldtest
