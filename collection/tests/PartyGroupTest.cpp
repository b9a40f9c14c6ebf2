// Parties and borrower groups: saves, duplicate rules, deletes and route positions.
#include <gtest/gtest.h>
#include "clsGroupMaster.h"
#include "loan_book.h"

namespace {

using collection_test::LoanBook;
using collection_test::LoanTerms;

TEST(GroupTest, DuplicateNamesAndCodesShareOneSetOfMatchForms) {
  LoanBook book;  // holds group 1 "Primary"
  clsGroupMaster group;
  // Code and name are each set twice: as shown to the user and in the form used for matching, such
  // as "G-2" and "G2". The duplicate check below is asked with the match forms.
  group.setCode("G-2");
  group.setmCode("G2");
  group.setName("Second");
  group.setmName("SECOND");
  group.setStatus(1);
  const int sno = group.Save(book.cnn());
  ASSERT_EQ(sno, 2) << group.SQLError().toStdString();
  struct Case {
    const char* value;
    int answer;
    const char* text;
  };
  // The answer is 0 in every case, so only the text tells a duplicate from a free value. One call
  // tests the value against names and codes alike: "PRIMARY" meets group 1's name, "G2" the new
  // group's code, and "THIRD" meets neither.
  const Case cases[] = {{"PRIMARY", 0, "Name Already Exists.."},
                        {"G2", 0, "Code Already Exists.."},
                        {"THIRD", 0, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(book.call("Stp_IsDuplicateGroup", {db::Value::text(c.value)}), c.answer);
    EXPECT_EQ(book.lastError(), c.text);
  }
  // A key other than 0 turns the save into an alteration, and no group 99 exists, so Save answers
  // 0 with its text.
  group.setSno(99);
  EXPECT_EQ(group.Save(book.cnn()), 0);
  EXPECT_EQ(group.SQLError(), "No Group Found..");
}

TEST(GroupTest, AGroupInUseIsNotDeleted) {
  LoanBook book;
  // A party saved without a group of its own lands in group 1, which is what puts that group in
  // use.
  ASSERT_NE(book.party("Meena"), 0) << book.lastError().toStdString();
  EXPECT_EQ(book.call("Stp_ColGroupMasterDelete", {db::Value::integer(1), db::Value::boolean(true)}), 0);
  EXPECT_EQ(book.lastError(), "Used in Party Master..");
  EXPECT_EQ(book.intValue("SELECT count(*) FROM ColGroupMaster"), 1);
}

TEST(PartyTest, SaveStoresLedgerAndPartyTogetherAndRefusesAMissingParty) {
  LoanBook book;
  const int party = book.party("Meena");
  ASSERT_NE(party, 0) << book.lastError().toStdString();
  EXPECT_EQ(book.intValue("SELECT Party_GroupSno FROM ColPartyMaster"), 1);  // saved with group 0
  // Counted after the first party is stored, so any ledger left by the refused saves below would
  // show as a difference.
  const int ledgers = book.intValue("SELECT count(*) FROM AccLedger_Master");
  // A second party of the same name is refused by the ledger: neither record stays.
  EXPECT_EQ(book.party("Meena"), 0);
  EXPECT_EQ(book.intValue("SELECT count(*) FROM ColPartyMaster"), 1);
  EXPECT_EQ(book.intValue("SELECT count(*) FROM AccLedger_Master"), ledgers);
  // The key is one that no party has, while the name "Other" is new. The refusal can therefore
  // only come from the missing party, not from a ledger name already taken.
  EXPECT_EQ(book.call("Stp_ColPartyMasterInsert",
                      {db::Value::integer(party + 9), db::Value::text("X"), db::Value::text("X"),
                       db::Value::integer(0), db::Value::text(""), db::Value::text(""),
                       db::Value::integer(0), db::Value::text("Other"), db::Value::text("OTHER"),
                       db::Value::text("Other"), db::Value::integer(0), db::Value::integer(21),
                       db::Value::money(core::Money()), db::Value::integer(1),
                       db::Value::text("<ROOT/>"), db::Value::integer(1), db::Value::integer(1)}),
            0);
  EXPECT_EQ(book.lastError(), "No Party Found..");
  EXPECT_EQ(book.intValue("SELECT count(*) FROM AccLedger_Master"), ledgers);
}

TEST(PartyTest, APartyRowRefusedAfterItsLedgerWasWrittenLeavesNoLedgerBehind) {
  LoanBook book;
  const int ledgers = book.intValue("SELECT count(*) FROM AccLedger_Master");
  // Only the group varies between the two saves. The second repeats the same ledger name, so it
  // would be refused as a duplicate if the first had left its ledger behind.
  const auto save = [&](int group) {
    return book.call("Stp_ColPartyMasterInsert",
                     {db::Value::integer(0), db::Value::text("R1"), db::Value::text("R1"),
                      db::Value::integer(0), db::Value::text(""), db::Value::text(""),
                      db::Value::integer(0), db::Value::text("Ravi"), db::Value::text("RAVI"),
                      db::Value::text("Ravi"), db::Value::integer(0), db::Value::integer(21),
                      db::Value::money(core::Money()), db::Value::integer(group),
                      db::Value::text("<ROOT><ROW AddressType=\"1\" AreaSno=\"1\"/></ROOT>"),
                      db::Value::integer(1), db::Value::integer(1)});
  };
  // Group 77 does not exist: the party row fails once the ledger is saved.
  EXPECT_EQ(save(77), 0);
  // The wording is left open here; what matters is that the caller gets some text along with the
  // 0.
  EXPECT_FALSE(book.lastError().isEmpty());
  EXPECT_EQ(book.intValue("SELECT count(*) FROM AccLedger_Master"), ledgers);
  // So the name stays free for the corrected save.
  EXPECT_NE(save(1), 0) << book.lastError().toStdString();
  // Exactly one ledger more: the failed save added none and the corrected one added its own.
  EXPECT_EQ(book.intValue("SELECT count(*) FROM AccLedger_Master"), ledgers + 1);
}

TEST(PartyTest, DeleteIsRefusedWhileTheLoanOfAnyStateExists) {
  LoanBook book;
  LoanTerms terms;
  terms.partySno = book.party("Meena");
  ASSERT_NE(book.loan(terms), 0) << book.lastError().toStdString();
  // The flag is set directly in the table. A cancelled loan is still a loan row, and that is
  // enough to keep its party.
  book.exec("UPDATE ColLoanPayment SET Loan_Cancel = true");
  EXPECT_EQ(book.call("Stp_ColPartyMasterDelete", {db::Value::integer(terms.partySno)}), 0);
  EXPECT_EQ(book.lastError(), "Having Loan..");
  // A party without loans is deleted by the same call, so the refusal above comes from the loan
  // and not from parties in general.
  const int lonely = book.party("Ravi");
  EXPECT_EQ(book.call("Stp_ColPartyMasterDelete", {db::Value::integer(lonely)}), 1)
      << book.lastError().toStdString();
}

TEST(PartyTest, RoutePositionsFromTheDocumentAndTheirRenumbering) {
  LoanBook book;
  // The parties are saved one after the other, so their keys rise from a to d and the ORDER BY
  // Party_Sno below lists them in that order.
  const int a = book.party("A One"), b = book.party("B Two"), c = book.party("C Three"),
            d = book.party("D Four");
  // The document has blanks around the equals signs, line breaks between rows, position 3 given
  // twice and a row for party 999, which does not exist. The call must still answer 1 and store
  // the positions of the four real parties.
  const QString doc =
      QStringLiteral("<ROOT> \r\n<ROW PartySno = \"%1\" IndexPos = \"7\">\r\n</ROW>\r\n"
                     "<ROW PartySno = \"%2\" IndexPos = \"3\">\r\n</ROW>\r\n"
                     "<ROW PartySno = \"%3\" IndexPos = \"10\">\r\n</ROW>\r\n"
                     "<ROW PartySno = \"%4\" IndexPos = \"3\">\r\n</ROW>\r\n"
                     "<ROW PartySno = \"999\" IndexPos = \"1\">\r\n</ROW>\r\n</ROOT>")
          .arg(a)
          .arg(b)
          .arg(c)
          .arg(d);
  ASSERT_EQ(book.call("Stp_ColIndexPosInsert", {db::Value::text(doc)}), 1)
      << book.lastError().toStdString();
  // Positions are stored just as given, with the gap and the repeated 3 left in place; closing
  // them up is the work of the renumbering call.
  EXPECT_EQ(book.value("SELECT string_agg(Party_IndexPos::text, ' ' ORDER BY Party_Sno) "
                       "FROM ColPartyMaster"),
            "7 3 10 3");
  // Renumbering sorts by the old position and counts from 1: b (3), d (3), a (7), c (10) become 1,
  // 2, 3, 4. The tie on 3 goes to b, which has the lower key. Listed by key, a to d, that reads "3
  // 1 4 2".
  ASSERT_EQ(book.call("Stp_ResetPartyIndexPos", {db::Value::integer(1)}), 1);
  EXPECT_EQ(book.value("SELECT string_agg(Party_IndexPos::text, ' ' ORDER BY Party_Sno) "
                       "FROM ColPartyMaster"),
            "3 1 4 2");
  // A row without IndexPos fails the call, and party a keeps the 3 that the renumbering gave it.
  EXPECT_EQ(book.call("Stp_ColIndexPosInsert",
                      {db::Value::text("<ROOT><ROW PartySno=\"1\"></ROW></ROOT>")}),
            0);
  EXPECT_EQ(book.intValue("SELECT Party_IndexPos FROM ColPartyMaster WHERE Party_Sno = $1",
                          {db::Value::integer(a)}),
            3);
}

}  // namespace
