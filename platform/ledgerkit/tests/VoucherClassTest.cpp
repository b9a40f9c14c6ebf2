// clsVoucher with its lines and bills: save, fetch for entry and printing, cancel, bank dates,
// and the ledger voucher entry proposes for the next line.
#include <gtest/gtest.h>
#include "accounts_fixture.h"
#include "clsAccQuery.h"
#include "clsBills.h"
#include "clsLedger.h"
#include "clsVoucher.h"

using core::Money;
using ledgerkit_test::AccountsDatabase;

namespace {

using ledgerkit_test::ledger;

// A receipt of 150 into cash (2) from ledger 1, with a New Ref bill of 100 and 50 On Account.
clsVoucher receipt() {
  // Date 45000 is a day serial, 15/03/2023. The later tests pick their dates just before or after
  // it.
  clsVoucher v;
  v.setVchType(1);
  v.setSeriesSno(1);
  v.setVchDate(45000);
  // Holds markup characters and quotes on purpose: the fetch test expects exactly this text back,
  // so any escaping between Save and fetch must be undone.
  v.setNarration("Cash <received> & \"kept\"");
  v.setUserSno(1);
  auto bills = std::make_shared<clsBills>();
  // The two bills must add up to their line: 100 + 50 = 150 credit. The reference number, next to
  // last, is 0 here because the bill is new; a bill adjusting an existing one passes that bill's
  // number instead.
  bills->Add(1, 1, 0, 1, "Bill 7", "BILL7", 30, Money::fromUnits(100), Money(), 0, "");
  bills->Add(1, 1, 0, 0, "", "", 0, Money::fromUnits(50), Money(), 0, "");
  v.Entries().Add(1, ledger(1), Money::fromUnits(150), Money(), 0, "from agent", bills, "");
  // Amounts go credit first, then debit. This line passes no bills, which lets the fetch tests
  // check the bill added on saving.
  v.Entries().Add(2, ledger(2), Money(), Money::fromUnits(150), 0, "", nullptr, "");
  return v;
}

}  // namespace

TEST(VoucherClass, SaveThenFetchForEntryGivesHeaderLinesAndBills) {
  AccountsDatabase db;
  clsVoucher v = receipt();
  int alter = 0;
  int sno = 0;
  // With alter 0, Save adds a new voucher and writes its number to sno, or 0 on failure with the
  // reason in ErrorText.
  v.Save(db.cnn(), alter, sno);
  ASSERT_NE(sno, 0) << v.ErrorText().toStdString();
  EXPECT_EQ(alter, 0);

  // The result is a chain: header, then lines, then bills, each reached through NextRecordset of
  // the one before.
  auto header = v.FetchForEntry(db.cnn(), sno);
  ASSERT_TRUE(header);
  ASSERT_EQ(header->RecordCount(), 1);
  EXPECT_EQ(header->Fields("VchType_Name").toText(), "Receipt");
  EXPECT_EQ(header->Fields("Series_Name").toText(), "Main");
  EXPECT_EQ(header->Fields("Vch_No").toText(), "1");
  EXPECT_EQ(header->Fields("Vch_Remarks").toText(), "Cash <received> & \"kept\"");
  auto lines = header->NextRecordset();
  ASSERT_TRUE(lines);
  ASSERT_EQ(lines->RecordCount(), 2);
  EXPECT_EQ(lines->Fields("Led_Name").toText(), "Direct");
  EXPECT_EQ(lines->Fields("Credit").toMoney(), Money::fromUnits(150));
  EXPECT_EQ(lines->Fields("IndRemarks").toText(), "from agent");
  for (const char* field : {"RowNo", "Led_Sno", "Led_Grpsno", "Led_ByBill", "Debit", "Bank_Date"}) {
    EXPECT_TRUE(lines->hasField(field)) << field;
  }
  auto bills = lines->NextRecordset();
  ASSERT_TRUE(bills);
  // Line 1's two bills in entry order, then the On Account bill the engine gave line 2.
  ASSERT_EQ(bills->RecordCount(), 3);
  EXPECT_EQ(bills->Fields("AdjNo").toInt(), 1);
  EXPECT_EQ(bills->Fields("Vch_Date").toInt(), 45000);
  EXPECT_EQ(bills->Fields("DueDays").toInt(), 30);
  // The bill went in with reference 0, so this number was assigned while saving.
  EXPECT_GE(bills->Fields("Ref_Sno").toInt(), 2);
  bills->MoveLast();
  EXPECT_EQ(bills->Fields("RowNo").toInt(), 2);
  // Amount is signed, credit positive and debit negative, so the 150 debit of the cash line comes
  // back as -150.
  EXPECT_EQ(bills->Fields("Amount").toMoney(), -Money::fromUnits(150));

  // An unknown number gives a recordset without rows here, whereas Fetch returns null for it.
  EXPECT_EQ(v.FetchForEntry(db.cnn(), 999)->RecordCount(), 0);
}

TEST(VoucherClass, FetchBuildsTheVoucherForPrinting) {
  AccountsDatabase db;
  clsVoucher v = receipt();
  int alter = 0;
  int sno = 0;
  v.Save(db.cnn(), alter, sno);
  auto fetched = v.Fetch(db.cnn(), sno);
  ASSERT_TRUE(fetched);
  EXPECT_EQ(fetched->VchNo(), "1");
  ASSERT_EQ(fetched->Entries().Count(), 2);
  auto first = fetched->Entries().Item(1);
  EXPECT_EQ(first->Ledger()->LedName(), "Direct");
  EXPECT_EQ(first->CrAmount(), Money::fromUnits(150));
  ASSERT_EQ(first->Bills()->Count(), 2);
  EXPECT_EQ(first->Bills()->Item(1)->RefName(), "Bill 7");
  EXPECT_EQ(first->Bills()->Item(2)->CrAmount(), Money::fromUnits(50));
  EXPECT_EQ(fetched->Entries().Item(2)->Bills()->Item(1)->DrAmount(), Money::fromUnits(150));
  EXPECT_FALSE(v.Fetch(db.cnn(), 999));
}

TEST(VoucherClass, OpenBillsShowThePendingRestOutsideTheVoucherBeingAltered) {
  AccountsDatabase db;
  clsVoucher sale = receipt();
  int alter = 0;
  int saleSno = 0;
  sale.Save(db.cnn(), alter, saleSno);
  // The payment has to carry the reference number assigned on saving, as that links its 40 to Bill
  // 7.
  const int ref = db.intValue("SELECT Ref_Sno FROM AccBillBreak_Detail WHERE AdjNo = 1");

  clsVoucher payment;
  payment.setVchType(2);
  payment.setSeriesSno(2);
  payment.setVchDate(45005);
  payment.setUserSno(1);
  auto bills = std::make_shared<clsBills>();
  bills->Add(1, 1, 0, 2, "Bill 7", "BILL7", 0, Money(), Money::fromUnits(40), ref, "");
  payment.Entries().Add(1, ledger(1), Money(), Money::fromUnits(40), 0, "", bills, "");
  payment.Entries().Add(2, ledger(2), Money::fromUnits(40), Money(), 0, "", nullptr, "");
  int paymentSno = 0;
  // alter is still 0 after the first Save, so this adds a second voucher.
  payment.Save(db.cnn(), alter, paymentSno);
  ASSERT_NE(paymentSno, 0) << payment.ErrorText().toStdString();

  clsBills lookup;
  // Only Bill 7 is listed; the 50 On Account is not. Its pending amount is 100 credit less the 40
  // paid, so 60.00 Cr.
  auto open = lookup.OpenBills(db.cnn(), 1, 45010, 0, 0);
  ASSERT_TRUE(open);
  ASSERT_EQ(open->RecordCount(), 1);
  EXPECT_EQ(open->fieldInfo(0).name.toLower(), "ref_mname");
  EXPECT_EQ(open->Fields(2).toText(), "15/03/2023");
  EXPECT_EQ(open->Fields(3).toText(), "60.00 Cr");
  EXPECT_EQ(open->Fields(5).toMoney(), Money::fromUnits(60));
  // Naming the payment leaves its own 40 out of the sum, so the bill shows 100 again, the amount
  // open to someone altering that payment.
  EXPECT_EQ(lookup.OpenBills(db.cnn(), 1, 45010, paymentSno, 0)->Fields(5).toMoney(), Money::fromUnits(100));
  // 44990 lies before the bill's date of 45000, so nothing is open yet.
  EXPECT_EQ(lookup.OpenBills(db.cnn(), 1, 44990, 0, 0)->RecordCount(), 0);
  EXPECT_EQ(lookup.OpenBills(db.cnn(), 1, 45010, 0, 2)->RecordCount(), 0);

  // Starts true so that the false below can only come from Delete, which refuses because the
  // payment adjusts Bill 7.
  bool ok = true;
  sale.Delete(db.cnn(), saleSno, 1, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(sale.ErrorText(), "Bills of this voucher are adjusted in other vouchers..");
}

TEST(VoucherClass, CancelStoresItsRemarksAndResavingKeepsItCancelled) {
  AccountsDatabase db;
  clsVoucher v = receipt();
  int alter = 0;
  int sno = 0;
  v.Save(db.cnn(), alter, sno);
  bool ok = false;
  // Mode 0 cancels: the row stays in the master table, marked and with the remarks.
  v.Delete(db.cnn(), sno, 0, ok, "wrong party");
  EXPECT_TRUE(ok);
  int again = 0;
  // Passing the existing number as the second argument alters that voucher instead of adding one,
  // and the same number comes back.
  v.Save(db.cnn(), sno, again);
  EXPECT_EQ(again, sno);
  EXPECT_EQ(db.value("SELECT Vch_Cancel::text || ':' || Vch_CRemarks FROM AccVoucher_Master"), "true:wrong party");
  // The only voucher has a narration but is cancelled, so there is none to offer.
  EXPECT_EQ(v.LastNarration(db.cnn(), 1), "");
}

TEST(VoucherClass, BankDatesAreStoredClearedAndChecked) {
  AccountsDatabase db;
  clsVoucher v = receipt();
  int alter = 0;
  int sno = 0;
  v.Save(db.cnn(), alter, sno);
  // Bank dates are addressed by Det_Sno, a key given on saving, so it is looked up by row number.
  const int cashLine = db.intValue("SELECT Det_Sno FROM AccVoucher_Detail WHERE RowNo = 2");
  const int otherLine = db.intValue("SELECT Det_Sno FROM AccVoucher_Detail WHERE RowNo = 1");
  // The bank date screen's own text: blanks around "=", CR LF between lines.
  auto text = [&](int first, int second) {
    return QStringLiteral("<ROOT>\r\n<ROW DetSno = \"%1\" BankDate = \"%2\">\r\n</ROW>\r\n"
                          "<ROW DetSno = \"%3\" BankDate = \"0\">\r\n</ROW>\r\n</ROOT>")
        .arg(first).arg(second).arg(otherLine);
  };
  bool ok = false;
  v.UpdateBankDates(db.cnn(), text(cashLine, 45002), ok);
  ASSERT_TRUE(ok) << v.ErrorText().toStdString();
  EXPECT_EQ(db.intValue("SELECT Bank_Date FROM AccVoucher_Detail WHERE RowNo = 2"), 45002);
  // 44999 is one day before the voucher date of 45000. ok is still true from the call above, so
  // the call itself must clear it.
  v.UpdateBankDates(db.cnn(), text(cashLine, 44999), ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(v.ErrorText(), "Bank Date below Voucher Date..");
  v.UpdateBankDates(db.cnn(), text(99999, 45002), ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(v.ErrorText(), "Voucher Entries changed..Reload the list..");
  // Zero clears the stored date and is exempt from the check against the voucher date.
  v.UpdateBankDates(db.cnn(), text(cashLine, 0), ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(db.intValue("SELECT Bank_Date FROM AccVoucher_Detail WHERE RowNo = 2"), 0);
}

TEST(VoucherClass, UnbalancedVoucherFailsWithTheEnginesText) {
  AccountsDatabase db;
  clsVoucher v = receipt();
  v.Entries().Item(2)->setDrAmount(Money::fromUnits(149));
  int alter = 0;
  // Starts at -1 to prove that a failed Save writes 0.
  int sno = -1;
  v.Save(db.cnn(), alter, sno);
  EXPECT_EQ(sno, 0);
  EXPECT_EQ(v.ErrorText(), "Credit Debit are not equal..");
  EXPECT_EQ(db.intValue("SELECT count(*) FROM AccVoucher_Master"), 0);
}

TEST(AccQuery, ProposedLedgerIsTheLastLivePartnerInVouchersOfTheType) {
  AccountsDatabase db;
  auto payment = [&](int date, int drLedger, int crLedger) {
    clsVoucher v;
    v.setVchType(2);
    v.setSeriesSno(2);
    v.setVchDate(date);
    v.setUserSno(1);
    v.Entries().Add(1, ledger(drLedger), Money(), Money::fromUnits(10), 0, "", nullptr, "");
    v.Entries().Add(2, ledger(crLedger), Money::fromUnits(10), Money(), 0, "", nullptr, "");
    int alter = 0;
    int sno = 0;
    v.Save(db.cnn(), alter, sno);
    // EXPECT rather than ASSERT, because ASSERT macros need a function returning void.
    EXPECT_NE(sno, 0) << v.ErrorText().toStdString();
    return sno;
  };
  payment(45000, 1, 2);
  const int latest = payment(45005, 1, 3);
  clsAccQuery query;
  auto proposal = [&](int led, int type, int branch) {
    // Every output starts with a stale value, so a search without a match must reset them all to
    // pass.
    int sno = -1;
    int grp = -1;
    bool byBill = true;
    QString name = "stale";
    bool isDebit = true;
    query.ProposedLedger(db.cnn(), led, type, branch, sno, grp, byBill, name, isDebit);
    EXPECT_TRUE(query.ErrorText().isEmpty()) << query.ErrorText().toStdString();
    return QStringLiteral("%1:%2:%3:%4:%5").arg(sno).arg(grp).arg(byBill).arg(name).arg(isDebit);
  };
  // Ledger 1 was last paired with ledger 3, on 45005. That side was credited, so the final flag is
  // 0.
  EXPECT_EQ(proposal(1, 2, 1), "3:1:0:Profit & Loss A/c:0");
  // Ledger 2 appears only in the first payment, where its partner, ledger 1, was debited. Branch 0
  // does not narrow the search.
  EXPECT_EQ(proposal(2, 2, 0), "1:30:0:Direct:1");
  EXPECT_EQ(proposal(1, 1, 1), "0:0:0::0");  // no receipt holds it
  EXPECT_EQ(proposal(1, 2, 2), "0:0:0::0");  // nor a payment of branch 2
  bool ok = false;
  clsVoucher().Delete(db.cnn(), latest, 0, ok);
  ASSERT_TRUE(ok);
  // With the later payment cancelled, the proposal falls back to the one of 45000 and its partner,
  // ledger 2.
  EXPECT_EQ(proposal(1, 2, 1), "2:22:0:Cash:0");
}
