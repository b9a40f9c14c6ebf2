// Stp_LedgerInsert and Stp_LedgerDelete with the values the party save passes, and the
// numbering lock under two concurrent postings.
#include <thread>
#include <gtest/gtest.h>
#include "Command.h"
#include "Connection.h"
#include "accounts_fixture.h"
#include "clsLedger.h"

using ledgerkit_test::AccountsDatabase;

namespace {

// The party save's 27 values: master save mode, zero openings and flags, no allocation text.
db::Params partySave(int ledSno, const QString& name, const QString& address) {
  // The order must match the procedure's parameters, since the values go by position. Tests below
  // overwrite some by index: 5 is the alias, 7 the group, 8 the opening, 16 the save mode, 20 the
  // opening bills and 24 the branch. Adding or moving a value here shifts them all.
  return {db::Value::integer(ledSno), db::Value::text(name), db::Value::text(""), db::Value::text(name),
          db::Value::integer(0), db::Value::text(""), db::Value::text(""), db::Value::integer(21),
          db::Value::money(core::Money()), db::Value::money(core::Money()), db::Value::integer(0),
          db::Value::integer(0), db::Value::money(core::Money::fromUnits(5000)), db::Value::integer(0),
          db::Value::integer(0), db::Value::integer(0), db::Value::integer(1), db::Value::integer(0),
          db::Value::integer(0), db::Value::text(address), db::Value::text(""), db::Value::text(""),
          db::Value::text(""), db::Value::text(""), db::Value::integer(2), db::Value::integer(1),
          db::Value::text("")};
}

// Returns the ledger's number, or 0 when the save is refused; the reason is then in the error
// text. The text is copied after each call, so a test can reuse one string.
int ledgerInsert(const AccountsDatabase& db, const db::Params& params, QString* error = nullptr) {
  db::Command command(db.cnn());
  const int sno = command.executeValue("Stp_LedgerInsert", params);
  if (error) *error = command.SQLError();
  return sno;
}

// Gives 1 when the ledger is deleted and 0 when it is refused, with the reason passed back in the
// same way as for the insert.
int ledgerDelete(const AccountsDatabase& db, int sno, QString* error = nullptr) {
  db::Command command(db.cnn());
  const int result = command.executeValue("Stp_LedgerDelete", {db::Value::integer(sno)});
  if (error) *error = command.SQLError();
  return result;
}

const QString Address = QStringLiteral(
    "<ROOT><ROW AddressType=\"1\" Father=\"Ram\" Add1=\"1 Main St\" AreaSno=\"0\" PhResi=\"123\"/></ROOT>");

}  // namespace

// Three saves of one ledger: the party screen creates it, the ledger master adds an opening and a
// branch, and the party screen saves again with zeros that must not wipe them.
TEST(LedgerInsert, PartySaveCreatesAndAltersWithoutTouchingOpeningsOrFlags) {
  AccountsDatabase db;
  // The opening of 250 Dr further down is saved in branch 2, and an opening is refused in a branch
  // that has no opening series.
  db.exec("SELECT Stp_AccAddBranchDefaults(2)");
  QString error;
  const int sno = ledgerInsert(db, partySave(0, "Ravi & Sons", Address), &error);
  ASSERT_EQ(sno, 4) << error.toStdString();
  EXPECT_EQ(db.value("SELECT Led_mName || ':' || CreateType || ':' || Branch_Sno || ':' || Limit_Amount "
                     "FROM AccLedger_Master WHERE Led_Sno = 4"),
            "RAVISONS:0:2:5000.0000");
  // The party save lists no branches, so the ledger belongs to the saving branch alone.
  EXPECT_EQ(db.value("SELECT string_agg(Branch_Sno::text, ',') FROM AccLedger_Branch WHERE Led_Sno = 4"), "2");
  // An address without an area lands in area 1.
  EXPECT_EQ(db.value("SELECT Led_Father || ':' || Led_Add1 || ':' || Area_Sno || ':' || Ph_Resi "
                     "FROM AccLedger_Address WHERE Led_Sno = 4"),
            "Ram:1 Main St:1:123");

  // The ledger master sets an opening of 250 Dr, bill by bill, and a second branch.
  db.exec("SELECT Stp_LedgerInsert(4,'Ravi & Sons','','Ravi & Sons',0,'','',21,-250,0,1,0,5000,0,0,0,0,0,0,'',"
          "'','','<ROOT><ROW BranchSno=\"1\"/></ROOT>','',2,1,'')");
  // These values hold a zero opening, a zero bill-by-bill flag and no branch list. The new name is
  // taken, while -250, the flag, the opening voucher and both branches stay.
  ASSERT_EQ(ledgerInsert(db, partySave(4, "Ravi and Sons", ""), &error), 4) << error.toStdString();
  EXPECT_EQ(db.value("SELECT Led_Name || ':' || Led_Open || ':' || Led_ByBill::text || ':' || (Mas_Sno <> 0)::text "
                     "FROM AccLedger_Master WHERE Led_Sno = 4"),
            "Ravi and Sons:-250.0000:true:true");
  EXPECT_EQ(db.value("SELECT string_agg(Branch_Sno::text, ',' ORDER BY Branch_Sno) FROM AccLedger_Branch "
                     "WHERE Led_Sno = 4"),
            "1,2");
  // Unlike the openings, addresses are not kept: the first save wrote one, the later two sent an
  // empty text, and no row is left.
  EXPECT_EQ(db.intValue("SELECT count(*) FROM AccLedger_Address WHERE Led_Sno = 4"), 0);
}

// Each save carries the opening of one branch, so saving in one must leave the other's alone, and
// the list for all branches must show their sum.
TEST(LedgerInsert, OpeningsOfTwoBranchesAddUpInTheEveryBranchList) {
  AccountsDatabase db;
  db.exec("SELECT Stp_AccAddBranchDefaults(2)");
  // The places are the ledger number, the ordinary opening, the suspense opening and the saving
  // branch. Each arg() fills the lowest place left, so the calls must keep this order.
  const char* save = "SELECT Stp_LedgerInsert(%1,'Ravi & Sons','','Ravi & Sons',0,'','',21,%2,%3,0,0,0,0,0,0,0,0,0,"
                     "'','','','<ROOT><ROW BranchSno=\"1\"/><ROW BranchSno=\"2\"/></ROOT>','',%4,1,'')";
  // Number 0 creates the ledger; the number returned is used to alter it in the next two saves.
  const int sno = db.intValue(QString::fromLatin1(save).arg(0).arg(-250).arg(-40).arg(2));
  db.exec(QString::fromLatin1(save).arg(sno).arg(-100).arg(0).arg(1));
  db.exec(QString::fromLatin1(save).arg(sno).arg(-300).arg(-40).arg(2));  // branch 2's opening replaced

  struct Case {
    int branch;
    core::Money opening;
    core::Money suspense;
  };
  // Branch 0 adds up the ordinary openings, 100 + 300 = 400 Dr. Were the second save in branch 2
  // added to the first instead of replacing it, this would be 650.
  for (const Case& c : {Case{0, -core::Money::fromUnits(400), -core::Money::fromUnits(40)},
                        Case{1, -core::Money::fromUnits(100), core::Money()},
                        Case{2, -core::Money::fromUnits(300), -core::Money::fromUnits(40)}}) {
    clsLedger ledgers;
    auto rows = ledgers.List(db.cnn(), 0, c.branch, 0);
    ASSERT_TRUE(rows) << ledgers.ErrorText().toStdString();
    // The list covers all ledgers, so it is narrowed to this one. Exactly one row must remain,
    // even when two branches are added together.
    rows->setFilter(QStringLiteral("Led_Sno = %1").arg(sno));
    ASSERT_EQ(rows->RecordCount(), 1) << "branch " << c.branch;
    EXPECT_EQ(rows->Fields("OrgBal").toMoney(), c.opening) << "branch " << c.branch;
    EXPECT_EQ(rows->Fields("SusBal").toMoney(), c.suspense) << "branch " << c.branch;
  }
}

TEST(LedgerInsert, RefusesTakenNamesAndAliasesAndBadGroups) {
  AccountsDatabase db;
  // Takes both BANKONE, from the name, and B1, from the alias, as matching names for the cases
  // below.
  db.exec("SELECT Stp_LedgerInsert(0,'Bank One','','',0,'B-1','',23,0,0,0,0,0,1,0,0,0,0,0,'','','','','',1,1,'')");
  struct Case {
    const char* what;
    QString name;
    QString alias;
    int group;
    QString text;
  };
  // Names and aliases share one set of matching names: "bank one" meets the name, "B1" meets the
  // alias "B-1", and the alias "Bank-One" meets the name again. The last two cases use a free
  // name, so only the group can be refused.
  const QList<Case> cases = {
      {"name", "bank one", "", 23, "Ledger Name Already Exists.."},
      {"name as the alias", "B1", "", 23, "Ledger Name Already Exists.."},
      {"alias as a name", "Other", "Bank-One", 23, "Ledger Name Already Exists.."},
      {"unknown group", "Other", "", 99, "Invalid Group.."},
      {"the whole book", "Other", "", 1, "Invalid Group.."},
  };
  for (const Case& c : cases) {
    QString error;
    db::Params params = partySave(0, c.name, "");
    params[5] = db::Value::text(c.alias);
    params[7] = db::Value::integer(c.group);
    // Mode 0 is what the ledger master passes, in place of the party save's 1.
    params[16] = db::Value::integer(0);
    EXPECT_EQ(ledgerInsert(db, params, &error), 0) << c.what;
    EXPECT_EQ(error, c.text) << c.what;
  }
}

TEST(LedgerInsert, OpeningBillsMustMatchAndNeedAnOpeningSeries) {
  AccountsDatabase db;
  QString error;
  db::Params params = partySave(0, "Party", "");
  // With the party save's mode the opening would not be the caller's to set, so the ledger
  // master's mode is used.
  params[16] = db::Value::integer(0);
  params[8] = db::Value::money(core::Money::fromUnits(-300));
  // Branch 1 has an opening series, which leaves the bills as the only thing to refuse: 200 Dr of
  // bills against an opening of 300 Dr.
  params[24] = db::Value::integer(1);
  params[20] = db::Value::text("<ROOT><ROW AdjNo=\"1\" RefName=\"Old\" Debit=\"200\"/></ROOT>");
  EXPECT_EQ(ledgerInsert(db, params, &error), 0);
  EXPECT_EQ(error, "Opening Bills differ from the Opening Balance..");
  // Without bills there is nothing left to differ, so the second refusal must come from the
  // missing series. The opening of 300 Dr is still in the values and is what calls for one.
  params[20] = db::Value::text("");
  params[24] = db::Value::integer(2);  // branch 2 has no series yet
  EXPECT_EQ(ledgerInsert(db, params, &error), 0);
  EXPECT_EQ(error, "No Opening Series for this Branch..");
  // Neither refusal may leave a half-made ledger behind; only the three standard ones remain.
  EXPECT_EQ(db.intValue("SELECT count(*) FROM AccLedger_Master"), 3);
}

// The three inserts get numbers 4, 5 and 6: one with openings only, one with a journal posted to
// it, and one named as the cash ledger of a series.
TEST(LedgerDelete, RefusesStandardUsedAndTradedLedgersAndRemovesOpenings) {
  AccountsDatabase db;
  db.exec("SELECT Stp_LedgerInsert(0,'Opened','','',0,'','',21,-100,50,0,0,0,1,0,0,0,0,0,'','','','','',1,1,'');"
          "SELECT Stp_LedgerInsert(0,'Traded','','',0,'','',21,0,0,0,0,0,1,0,0,0,0,0,'','','','','',1,1,'');"
          "SELECT Stp_LedgerInsert(0,'Till','','',0,'','',22,0,0,0,0,0,1,0,0,0,0,0,'','','','','',1,1,'');"
          "UPDATE AccVchSeries_Table SET CashLedSno = 6 WHERE Series_Sno = 3;"
          "SELECT Stp_VoucherInsert(0,3,3,'',45000,0,0,'',false,'',1,0,"
          "'<ROOT><ROW RowNo=\"1\" LedSno=\"5\" Debit=\"10\"/><ROW RowNo=\"2\" LedSno=\"2\" Credit=\"10\"/></ROOT>','');");
  // The first ledger opens in both books, -100 and 50, which makes two opening vouchers, of type
  // 8. The other two open at zero and make none.
  ASSERT_EQ(db.intValue("SELECT count(*) FROM AccVoucher_Master WHERE VchType_Sno = 8"), 2);
  struct Case {
    int sno;
    QString text;
  };
  for (const Case& c : QList<Case>{{2, "Standard Ledger.."}, {5, "Ledger having Transactions.."},
                                   {6, "Ledger used in Voucher Series.."}}) {
    QString error;
    EXPECT_EQ(ledgerDelete(db, c.sno, &error), 0) << c.sno;
    EXPECT_EQ(error, c.text) << c.sno;
  }
  // Opening vouchers do not count as transactions, so this ledger can go, and its vouchers and
  // branch rows go with it.
  EXPECT_EQ(ledgerDelete(db, 4), 1);
  EXPECT_EQ(db.intValue("SELECT count(*) FROM AccVoucher_Master WHERE VchType_Sno = 8"), 0);
  EXPECT_EQ(db.intValue("SELECT count(*) FROM AccLedger_Branch WHERE Led_Sno = 4"), 0);
}

TEST(VoucherNumbering, ConcurrentPostingsInOneSeriesGetDifferentNumbers) {
  AccountsDatabase db;
  // Both postings ask for number 1, so one of them has to be given another.
  const QString call = QStringLiteral(
      "SELECT Stp_VoucherInsert(0,3,3,'1',45000,0,0,'',false,'',1,0,"
      "'<ROOT><ROW RowNo=\"1\" LedSno=\"1\" Debit=\"10\"/><ROW RowNo=\"2\" LedSno=\"2\" Credit=\"10\"/></ROOT>','')");
  // A lock is held by a transaction, and a transaction belongs to one connection, so each posting
  // needs its own.
  db::Connection first;
  first.open(db.cnn());
  first.begin();
  first.execute(call);  // holds the series until it commits
  std::thread second([&] {
    db::Connection other;
    other.open(db.cnn());
    other.execute(call);
  });
  // Gives the second posting time to reach the series while the first still holds it; without the
  // pause the two could simply run one after the other.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  // The commit has to come before the join. The second posting waits for the series, so joining
  // first would leave each side waiting for the other.
  first.commit();
  second.join();
  // The waiting posting sees the first one's number once it is let through and takes the next, 2.
  EXPECT_EQ(db.value("SELECT string_agg(Vch_No, ',' ORDER BY Mas_Sno) FROM AccVoucher_Master"), "1,2");
}
