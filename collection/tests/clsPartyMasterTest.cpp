// Parties (ledger plus party row) through clsPartyMaster on a company database.
#include <gtest/gtest.h>
#include "clsPartyMaster.h"
#include "loan_object_book.h"

using namespace collection_test;

TEST(PartyMasterObject, IdIsTrimmedAndMatchKeyKeptAsAssigned) {
  clsPartyMaster party;
  // Spaces at both ends are dropped and the inner one stays, giving "P 01". The match key is left
  // untouched, so its caller has to prepare it.
  party.setID("  P 01  ");
  party.setmID(" p01 ");
  EXPECT_EQ(party.ID(), "P 01");
  EXPECT_EQ(party.mID(), " p01 ");
  EXPECT_EQ(party.GetPartyTemplates(QStringLiteral("dbname=unused")), nullptr);
}

// Saves a party with its ledger and one address, then reads it into a second object, so each
// compared value has been through the database.
TEST(PartyMasterObject, SaveAndLoadRoundTripTheLedgerGroupAndAddresses) {
  ObjectBook book;
  clsPartyMaster party;
  party.setID("R1");
  party.setmID("R1");
  party.setGuarantor("Guarantor");
  party.setImageFile("R1.bmp");
  party.setIndexPos(4);
  party.setBranchSno(1);
  party.setUserSno(2);
  party.Group()->setSno(0);  // stored as the main group
  // This refers to the party's own ledger, so what is set here is stored by the party's Save
  // without a separate ledger save.
  clsLedger& ledger = *party.Ledger();
  ledger.setLedName("Ravi Kumar");
  ledger.setLedMName("RAVIKUMAR");
  ledger.setLedPrintName("Ravi K");
  ledger.LedGroup()->setGrpSno(21);
  // Four decimal places show that the limit is carried as an exact amount and not rounded on the
  // way.
  ledger.setLimitAmount(*core::Money::parse("12345.6789"));
  // Only the area's key is given. Its name, "Primary", is expected to come back from the database
  // on load.
  auto area = std::make_shared<clsAccArea>();
  area->setAreaSno(1);
  // The arguments are told apart only by position. The three phone numbers differ so that a swap
  // between home, phone and mobile would show in the joined text "111222333" checked below.
  ledger.Contacts()->Add(0, 1, "Ravi K", "Father", "Street", "", "", "", "", "", "", 0, area, "",
                         "111", "222", "333", "", "", "", "", "");
  const int key = party.Save(book.cnn(), 0);
  ASSERT_GT(key, 0) << party.SQLError().toStdString();
  // Save hands back the new key but does not store it in the object.
  EXPECT_EQ(party.Sno(), 0);

  clsPartyMaster loaded;
  ASSERT_TRUE(loaded.Load(book.cnn(), key));
  EXPECT_EQ(loaded.Sno(), key);
  EXPECT_EQ(loaded.ID(), "R1");
  EXPECT_EQ(loaded.Guarantor(), "Guarantor");
  EXPECT_EQ(loaded.ImageFile(), "R1.bmp");
  EXPECT_EQ(loaded.IndexPos(), 4);
  EXPECT_EQ(loaded.UserSno(), 2);
  EXPECT_EQ(loaded.BranchSno(), 1);
  // Group key 0 was replaced by 1 on saving, and loading also supplies that group's name.
  EXPECT_EQ(loaded.Group()->Sno(), 1);
  EXPECT_EQ(loaded.Group()->Name(), "Primary");
  EXPECT_EQ(loaded.Ledger()->LedName(), "Ravi Kumar");
  EXPECT_GT(loaded.Ledger()->LedSno(), 0);
  EXPECT_EQ(loaded.Ledger()->LimitAmount(), *core::Money::parse("12345.6789"))
      << "the credit limit stays exact";
  ASSERT_EQ(loaded.Ledger()->Contacts()->Count(), 1);
  const auto address = loaded.Ledger()->Contacts()->Item(1);
  EXPECT_EQ(address->Address1(), "Street");
  EXPECT_EQ(address->PhoneResi() + address->Phone() + address->Mobile(), "111222333");
  EXPECT_EQ(address->Area()->AreaSno(), 1);
  EXPECT_EQ(address->Area()->AreaName(), "Primary");

  // Load appends to the address list, so loading the same object twice gives 1 + 1 = 2. Saving
  // such an object is best avoided by loading into a new one.
  ASSERT_TRUE(loaded.Load(book.cnn(), key));
  EXPECT_EQ(loaded.Ledger()->Contacts()->Count(), 2) << "a second load adds to the entries held";

  auto rows = loaded.Display(book.cnn(), key);
  ASSERT_TRUE(rows);
  EXPECT_EQ(rows->RecordCount(), 1);
  EXPECT_EQ(loaded.RecordsAffected(), "1");
}

TEST(PartyMasterObject, LoadOfZeroOrAMissingPartyChangesNothing) {
  ObjectBook book;
  clsPartyMaster party;
  party.setGuarantor("kept");
  // Neither key 0 nor an unknown key is found. Both loads return false, the guarantor set before
  // stays, and no address is added.
  EXPECT_FALSE(party.Load(book.cnn(), 0));
  EXPECT_FALSE(party.Load(book.cnn(), 999));
  EXPECT_EQ(party.Guarantor(), "kept");
  EXPECT_EQ(party.Ledger()->Contacts()->Count(), 0);
}

TEST(PartyMasterObject, LookUpsAndDuplicateIdsAreKeptWithinABranch) {
  ObjectBook book;
  // The two parties are put in different branches, 1 and 2, so each lookup below can show whether
  // the branch limits it.
  const int asha = book.saveParty("Asha Rao", 1);
  ASSERT_GT(asha, 0) << book.lastError().toStdString();
  ASSERT_GT(book.saveParty("Bala Devi", 2), 0);

  clsPartyMaster party;
  // The same text finds "Asha Rao" by ID and by name, since the name lookup takes the match form
  // without spaces. In branch 2 the result is 0, meaning not found.
  EXPECT_EQ(party.GetPartySno(book.cnn(), "ASHARAO", PartyFindUsingEnum::ePartyId, 1), asha);
  EXPECT_EQ(party.GetPartySno(book.cnn(), "ASHARAO", PartyFindUsingEnum::ePartyName, 1), asha);
  EXPECT_EQ(party.GetPartySno(book.cnn(), "ASHARAO", PartyFindUsingEnum::ePartyId, 2), 0);

  // True means the ID is taken, and the reason is left in SQLError. The next check, for branch 2,
  // finds the ID free and clears that text, so it must be read before another call.
  EXPECT_TRUE(party.IsDuplicatePartyID(book.cnn(), "ASHARAO", 1));
  EXPECT_EQ(party.SQLError(), "Party ID Alerady Exists..");
  EXPECT_FALSE(party.IsDuplicatePartyID(book.cnn(), "ASHARAO", 2));
  EXPECT_EQ(party.SQLError(), "");

  auto list = party.SelectionList(book.cnn(), 1);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->RecordCount(), 1);
  list->MoveFirst();
  EXPECT_EQ(list->Fields("Group_Name").toText(), "Primary");
  // Branch 0 lists the parties of both branches, 2 in all, against 1 for branch 1.
  EXPECT_EQ(party.SelectionList(book.cnn(), 0)->RecordCount(), 2);
}

TEST(PartyMasterObject, IndexPositionsAreStoredFromTheirText) {
  ObjectBook book;
  const int asha = book.saveParty("Asha Rao");
  clsPartyMaster party;
  // Positions arrive as rows of XML text, each naming a party key and its new position. Here one
  // row sets the saved party to 9.
  EXPECT_TRUE(party.SaveIndexPos(
      book.cnn(), QStringLiteral("<ROOT><ROW PartySno=\"%1\" IndexPos=\"9\"/></ROOT>").arg(asha)));
  EXPECT_EQ(book.count("SELECT Party_IndexPos FROM ColPartyMaster WHERE Party_Sno = $1",
                       {db::Value::integer(asha)}),
            9);
}

TEST(PartyMasterObject, DeleteIsRefusedWhileALoanNamesTheParty) {
  ObjectBook book;
  const int withLoan = book.saveParty("Asha Rao");
  const int without = book.saveParty("Bala Devi");
  // The loan exists only to block the deletion of its party. The second party stays free of loans
  // as the counterexample.
  ASSERT_GT(book.loan({.partySno = withLoan}), 0) << book.lastError().toStdString();

  clsPartyMaster party;
  EXPECT_FALSE(party.Delete(book.cnn(), withLoan));
  EXPECT_EQ(party.SQLError(), "Having Loan..");
  // Deleting a party takes its ledger along, as the count by ledger name confirms. The refused
  // party is the one that remains.
  EXPECT_TRUE(party.Delete(book.cnn(), without)) << party.SQLError().toStdString();
  EXPECT_EQ(book.count("SELECT count(*) FROM ColPartyMaster"), 1);
  EXPECT_EQ(book.count("SELECT count(*) FROM AccLedger_Master WHERE Led_Name = 'Bala Devi'"), 0);
}

// Party entry alters a party by loading it and saving it back: every address must survive.
TEST(PartyMasterObject, EveryAddressSurvivesALoadAndSaveBack) {
  ObjectBook book;
  clsPartyMaster party;
  party.setID("A3");
  party.setmID("A3");
  party.setBranchSno(1);
  party.setUserSno(2);
  party.Group()->setSno(0);
  clsLedger& ledger = *party.Ledger();
  ledger.setLedName("Three Homes");
  ledger.setLedMName("THREEHOMES");
  ledger.LedGroup()->setGrpSno(21);
  auto area = std::make_shared<clsAccArea>();
  area->setAreaSno(1);
  // The three addresses differ only in their street, so the street alone shows which of them was
  // lost, repeated or moved.
  for (const char* street : {"First Street", "Second Street", "Third Street"}) {
    ledger.Contacts()->Add(0, 1, "", "", street, "", "", "", "", "", "", 0, area, "", "", "", "",
                           "", "", "", "", "");
  }
  const int key = party.Save(book.cnn(), 0);
  ASSERT_GT(key, 0) << party.SQLError().toStdString();

  clsPartyMaster loaded;
  ASSERT_TRUE(loaded.Load(book.cnn(), key));
  ASSERT_EQ(loaded.Ledger()->Contacts()->Count(), 3);
  EXPECT_EQ(loaded.Ledger()->Contacts()->Item(1)->Address1(), "First Street");
  // What the entry screen sets from its own boxes before saving.
  loaded.Ledger()->LedGroup()->setGrpSno(21);
  // The ledger group and branch are set again before saving back, as the test does not rely on
  // Load to supply them.
  loaded.setBranchSno(1);
  ASSERT_GT(loaded.Save(book.cnn(), key), 0) << loaded.SQLError().toStdString();

  // The streets are joined in address key order into one text, so a lost, duplicated or reordered
  // address makes the comparison fail.
  EXPECT_EQ(book.value("SELECT string_agg(Led_Add1, ', ' ORDER BY Address_Sno) FROM "
                       "AccLedger_Address WHERE Led_Sno = $1",
                       {db::Value::integer(loaded.Ledger()->LedSno())}),
            "First Street, Second Street, Third Street");
  // The party has three addresses, but the list must not repeat it once for each of them.
  auto list = loaded.Display(book.cnn(), 0);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->RecordCount(), 1) << "a list shows the party once";
}
