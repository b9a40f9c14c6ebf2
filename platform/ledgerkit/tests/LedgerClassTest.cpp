// clsLedger: what the ledger screen and the party screen store comes back, and balances
// follow the book, branch and financial year.
#include <gtest/gtest.h>
#include "accounts_fixture.h"
#include "clsLedger.h"
#include "clsVoucher.h"

using core::Money;
using ledgerkit_test::AccountsDatabase;

namespace {

// Only the number is set, so a name that a test reads back, such as "Primary", must have come from
// the database.
std::shared_ptr<clsAccArea> area(int sno) {
  auto a = std::make_shared<clsAccArea>();
  a->setAreaSno(sno);
  return a;
}

// A ledger reference for a voucher entry needs just the key; the name and group stay unset because
// the posting goes by number.
std::shared_ptr<clsLedger> ledgerRef(int sno) {
  auto l = std::make_shared<clsLedger>();
  l->setLedSno(sno);
  return l;
}

// Posts a two-line voucher: amount credited to cr and debited to dr (Journal, series by book).
void journal(const AccountsDatabase& db, int cr, int dr, int date, Money amount, int series = 3) {
  // The ASSERT at the end leaves this helper only, not the calling test: a refused posting marks
  // the test failed, but the caller runs on with that voucher absent.
  clsVoucher v;
  v.setVchType(3);
  v.setSeriesSno(series);
  v.setVchDate(date);
  v.setUserSno(1);
  // Of the two amounts the first is the credit and the second the debit. Both lines carry the same
  // amount, so the voucher balances.
  v.Entries().Add(1, ledgerRef(cr), amount, Money(), 0, "", nullptr, "");
  v.Entries().Add(2, ledgerRef(dr), Money(), amount, 0, "", nullptr, "");
  int alter = 0;
  int sno = 0;
  // Save writes the new voucher's key into sno, so the zero it starts from still being there means
  // nothing was posted.
  v.Save(db.cnn(), alter, sno);
  ASSERT_NE(sno, 0) << v.ErrorText().toStdString();
}

}  // namespace

// Fills one ledger, saves it, then reads it into fresh objects, so the values compared come from
// the database and not from the object that was saved.
TEST(LedgerClass, SaveAndLoadRoundTripEverythingTheLedgerScreenSets) {
  AccountsDatabase db;
  // Branch 2 must be set up before the ledger is shared with it below.
  db.exec("SELECT Stp_AccAddBranchDefaults(2)");
  clsLedger ledger;
  ledger.setLedName("Supplier <One>");
  ledger.setLedPrintName("Supplier One Ltd");
  ledger.setLedLanguage(1);
  ledger.setLedAlias("SUP1");
  ledger.LedGroup()->setGrpSno(17);
  // Credits are positive and debits negative throughout: 700 Cr in the ordinary book here, 30 Dr
  // in the suspense book on the next line.
  ledger.setOpnBalance(Money::fromUnits(700));
  ledger.setOpnBalanceSus(-Money::fromUnits(30));
  ledger.setBillByBill(true);
  ledger.setLimitAmount(Money::fromUnits(9000));
  ledger.setUserSno(1);
  ledger.setBranchSno(1);
  // The bills have to add up to the opening of their book: 500 + 200 = 700. The suspense opening
  // of 30 is given no bills at all.
  ledger.OpnBillsOrgGet()->Add(0, 1, 44900, 1, "Inv 12", "", 45, Money::fromUnits(500), Money(), 0, "");
  ledger.OpnBillsOrgGet()->Add(0, 1, 44910, 1, "Inv 13", "", 45, Money::fromUnits(200), Money(), 0, "");
  // Ledger screen: office phone at 16; party screen: residence phone at 15.
  ledger.Contacts()->Add(0, 1, "Print", "", "Street 1", "Street 2", "Town", "", "", "City", "600001", 0, area(0),
                         "Mr. Contact", "", "044-1", "98400", "a@b.c", "CST", "TIN", "PAN", "note");
  ledger.Contacts()->Add(0, 2, "", "Father", "Home", "", "", "", "", "", "", 0, area(1), "", "044-2", "", "", "",
                         "", "", "", "");
  // Only branch 2 is listed. The saving branch, 1, is not, yet two branches are expected back, so
  // the save adds its own.
  auto branches = std::make_shared<clsPickList>();
  branches->Add(2, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, 0, 0, {});
  ledger.setBranches(branches);
  int alter = 0;
  int sno = 0;
  ledger.Save(db.cnn(), alter, sno);
  // A new book starts with ledgers 1 to 3, so the first one added gets 4.
  ASSERT_EQ(sno, 4) << ledger.ErrorText().toStdString();

  clsLedger loaded;
  bool ok = false;
  loaded.Load(db.cnn(), sno, 1, ok);
  ASSERT_TRUE(ok) << loaded.ErrorText().toStdString();
  EXPECT_EQ(loaded.LedName(), "Supplier <One>");
  // The form used for matching names is in capitals with spaces and signs dropped, so "Supplier
  // <One>" becomes SUPPLIERONE.
  EXPECT_EQ(loaded.LedMName(), "SUPPLIERONE");
  EXPECT_EQ(loaded.LedPrintName(), "Supplier One Ltd");
  EXPECT_EQ(loaded.LedLanguage(), 1);
  EXPECT_EQ(loaded.LedAlias(), "SUP1");
  EXPECT_EQ(loaded.LedGroup()->GrpSno(), 17);
  EXPECT_EQ(loaded.LedGroup()->GrpName(), "Sundry Creditors");
  EXPECT_EQ(loaded.OpnBalance(), Money::fromUnits(700));
  EXPECT_EQ(loaded.OpnBalanceSus(), -Money::fromUnits(30));
  EXPECT_TRUE(loaded.BillByBill());
  EXPECT_EQ(loaded.LimitAmount(), Money::fromUnits(9000));
  ASSERT_EQ(loaded.OpnBillsOrgGet()->Count(), 2);
  EXPECT_EQ(loaded.OpnBillsOrgGet()->Item(2)->RefName(), "Inv 13");
  EXPECT_EQ(loaded.OpnBillsOrgGet()->Item(2)->BillDate(), 44910);
  EXPECT_EQ(loaded.OpnBillsSusGet()->Count(), 1);  // the engine's On Account bill
  ASSERT_EQ(loaded.Contacts()->Count(), 2);
  auto office = loaded.Contacts()->Item(1);
  EXPECT_EQ(office->Address3(), "Town");
  EXPECT_EQ(office->Phone(), "044-1");
  EXPECT_EQ(office->Mobile(), "98400");
  EXPECT_EQ(office->PanNo(), "PAN");
  // The contact was saved with area 0, and a contact without an area is put in area 1.
  EXPECT_EQ(office->Area()->AreaSno(), 1);
  EXPECT_EQ(office->Area()->AreaName(), "Primary");
  EXPECT_EQ(loaded.Contacts()->Item(2)->PhoneResi(), "044-2");
  EXPECT_EQ(loaded.Contacts()->Item(2)->Father(), "Father");
  ASSERT_TRUE(loaded.Branches());
  EXPECT_EQ(loaded.Branches()->Count(), 2);

  // Openings are per branch: branch 2 has none.
  clsLedger other;
  // The same ledger is read for branch 2, where nothing was entered. The master row still shows
  // 700 afterwards, so the zero comes from looking at the branch and not from a lost opening.
  other.Load(db.cnn(), sno, 2, ok);
  EXPECT_EQ(other.OpnBalance(), Money());
  EXPECT_EQ(other.OpnBillsOrgGet()->Count(), 0);
  EXPECT_EQ(db.value("SELECT Led_Open FROM AccLedger_Master WHERE Led_Sno = 4"), "700.0000");
}

// Runs the name look-up, both kinds of delete refusal and the first transaction date on one
// object, so each call must replace the result and error left by the one before.
TEST(LedgerClass, LookUpsAndDeleteRefusals) {
  AccountsDatabase db;
  clsLedger ledger;
  bool found = false;
  // A name that is found also sets the error text, which lets a screen use the look-up as a check
  // for taken names.
  ledger.LoadByName("CASH", db.cnn(), found);
  EXPECT_TRUE(found);
  EXPECT_EQ(ledger.ErrorText(), "Ledger Name Already Exists..");
  ledger.LoadByName("NOSUCH", db.cnn(), found);
  EXPECT_FALSE(found);

  int sno = 2;
  // Starts as true so that the refusal has to clear it.
  bool ok = true;
  ledger.Delete(sno, db.cnn(), ok);
  EXPECT_FALSE(ok);
  // 50000 marks a refusal raised by the procedure itself, with a text meant for the user. The
  // foreign key case below must give some other number, neither 50000 nor 0.
  EXPECT_EQ(ledger.ErrorNumber(), 50000);
  EXPECT_EQ(ledger.ErrorText(), "Standard Ledger..");

  // A row of another table pointing at the ledger refuses through its key, not as the engine.
  db.exec("SELECT Stp_LedgerInsert(0,'Borrower','','',0,'','',21,0,0,0,0,0,0,0,0,1,0,0,'','','','','',1,1,'');"
          "CREATE TABLE Party_Stub (Led_Sno integer REFERENCES AccLedger_Master (Led_Sno));"
          "INSERT INTO Party_Stub VALUES (4)");
  sno = 4;
  ledger.Delete(sno, db.cnn(), ok);
  EXPECT_FALSE(ok);
  EXPECT_NE(ledger.ErrorNumber(), 50000);
  EXPECT_NE(ledger.ErrorNumber(), 0);
  EXPECT_EQ(db.intValue("SELECT count(*) FROM AccLedger_Master WHERE Led_Sno = 4"), 1);

  EXPECT_TRUE(ledger.FirstTransDate(db.cnn(), 2).isNull());
  // The later date is posted first, so the answer 45003 can only come from comparing dates and not
  // from the order of posting.
  journal(db, 1, 2, 45010, Money::fromUnits(5));
  journal(db, 1, 2, 45003, Money::fromUnits(5));
  EXPECT_EQ(ledger.FirstTransDate(db.cnn(), 2).toString(), "45003");
}

// Posts sales on both sides of 1 April, in two books and two branches, then asks for balances
// under different selections. Cash, ledger 2, takes the debit side of every posting.
TEST(LedgerClass, BalanceFollowsBooksBranchesAndTheFinancialYear) {
  AccountsDatabase db;
  // The two inserts get numbers 4 and 5, which the constants below rely on. Bank opens with 1000
  // Dr.
  db.exec("SELECT Stp_AccAddBranchDefaults(2);"
          "SELECT Stp_LedgerInsert(0,'Sales','','',0,'','',24,0,0,0,0,0,1,0,0,0,0,0,'','','','','',1,1,'');"
          "SELECT Stp_LedgerInsert(0,'Bank','','',0,'','',23,-1000,0,0,0,0,1,0,0,0,0,0,'','','','','',1,1,'');");
  const int sales = 4;
  const int bank = 5;
  const int lastYear = 44990;  // 26 Feb 2023
  const int thisYear = 45030;  // 14 Apr 2023
  journal(db, sales, 2, lastYear, Money::fromUnits(300));
  journal(db, sales, 2, thisYear, Money::fromUnits(40));
  journal(db, sales, 2, thisYear, Money::fromUnits(7), 14);  // Suspense journal of branch 1
  // The number of branch 2's series is given out when the branch is set up, so it is looked up.
  // Leaving out suspense picks the journal of the ordinary book.
  const int branch2Series = db.intValue("SELECT Series_Sno FROM AccVchSeries_Table WHERE Branch_Sno = 2 "
                                        "AND VchType_Sno = 3 AND NOT Suspense");
  journal(db, sales, 2, thisYear, Money::fromUnits(2), branch2Series);
  clsLedger l;
  struct Case {
    const char* what;
    int sno;
    int asOn;
    int branch;
    int book;
    Money expected;
  };
  // Branch 0 means every branch; book 0 means both books, 1 the ordinary one and 2 suspense. Sales
  // in branch 1 over both books is 40 + 7 = 47, as last year's 300 no longer counts after 1 April.
  // That 300 turns up in ledger 3 instead. Cash is not cleared by the year: 300 + 40 = 340 Dr,
  // shown as -340.
  const QList<Case> cases = {
      {"income in its own year", sales, lastYear, 0, 1, Money::fromUnits(300)},
      {"income starts again at zero", sales, thisYear, 1, 1, Money::fromUnits(40)},
      {"both books", sales, thisYear, 1, 0, Money::fromUnits(47)},
      {"suspense only", sales, thisYear, 0, 2, Money::fromUnits(7)},
      {"other branch", sales, thisYear, 2, 0, Money::fromUnits(2)},
      {"profit carried into the new year", 3, thisYear, 0, 1, Money::fromUnits(300)},
      {"no profit carried within the year", 3, lastYear, 0, 1, Money()},
      {"profit carried in its own branch only", 3, thisYear, 2, 0, Money()},
      {"profit carried in its own book only", 3, thisYear, 0, 2, Money()},
      {"cash keeps every year", 2, thisYear, 1, 1, -Money::fromUnits(340)},
      {"opening counts at any date", bank, 100, 0, 0, -Money::fromUnits(1000)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(l.Balance(db.cnn(), c.sno, c.asOn, 0, c.branch, c.book), c.expected) << c.what;
  }
}

TEST(LedgerClass, LastNarrationIsTheLatestLiveOne) {
  AccountsDatabase db;
  clsVoucher v;
  v.setVchType(3);
  v.setSeriesSno(3);
  v.setUserSno(1);
  v.Entries().Add(1, ledgerRef(1), Money::fromUnits(1), Money(), 0, "", nullptr, "");
  v.Entries().Add(2, ledgerRef(2), Money(), Money::fromUnits(1), 0, "", nullptr, "");
  // The blank narration is saved last but dated between the others, so neither the order of saving
  // nor an empty text may win. The first pair is spelled out to give the list its type; the other
  // two convert to it.
  for (auto [date, text] : {std::pair{45001, "older"}, {45005, "newest"}, {45003, ""}}) {
    v.setVchDate(date);
    v.setNarration(text);
    // Both start at zero on every round so that each save makes a new voucher instead of altering
    // the last.
    int alter = 0;
    int sno = 0;
    v.Save(db.cnn(), alter, sno);
  }
  clsLedger l;
  EXPECT_EQ(l.LastNarration(db.cnn(), 1), "newest");
  EXPECT_EQ(v.LastNarration(db.cnn(), 3), "newest");
  // Ledger 3 has no entries, which gives an empty text and not an error.
  EXPECT_EQ(l.LastNarration(db.cnn(), 3), "");
}
