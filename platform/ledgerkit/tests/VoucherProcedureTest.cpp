// Stp_VoucherInsert and Stp_VoucherCancel called positionally, the way the loan and receipt
// procedures call them inside their own transaction.
#include <gtest/gtest.h>
#include "Command.h"
#include "accounts_fixture.h"

using ledgerkit_test::AccountsDatabase;

namespace {

// One call of Stp_VoucherInsert as the tests vary it. The defaults describe a new voucher of type
// 2 in series 2, so a test names just the fields it cares about. Designated initializers must
// follow declaration order, so moving a field here breaks the calls that name it.
struct Posting {
  // 0 asks for a new voucher. Another key replaces that voucher and answers the same key, or is
  // refused when no such voucher exists.
  int masSno = 0;
  int type = 2;
  int series = 2;
  QString vchNo{};
  // Day number, not a date type: 45000 is 15 March 2023.
  int date = 45000;
  // On a replacement 0 means "leave the stored reference alone": a voucher saved with 77 still has
  // 77 after being posted again with 0.
  int refNo = 0;
  bool cancel = false;
  // With 1 a replacement keeps the stored cancel flag and reference number; with 0 the flag comes
  // from `cancel` and a non-zero refNo is stored.
  int keepState = 0;
  QString lines{};
  // May stay empty: the procedure then writes a bill row for each line by itself.
  QString bills{};
};

// Runs the call as a loan procedure would: one statement in the caller's transaction.
int post(const AccountsDatabase& db, const Posting& p, QString* error = nullptr) {
  db::Command command(db.cnn());
  // The procedure takes its arguments by position, so this list must keep the order of its
  // parameters; two integers swapped would still be accepted as a call. A refusal comes back as 0,
  // with its text in SQLError().
  const int sno = command.executeValue(
      "Stp_VoucherInsert",
      {db::Value::integer(p.masSno), db::Value::integer(p.type), db::Value::integer(p.series),
       db::Value::text(p.vchNo), db::Value::integer(p.date), db::Value::integer(p.refNo),
       db::Value::integer(0), db::Value::text("remarks"), db::Value::boolean(p.cancel),
       db::Value::text(""), db::Value::integer(1), db::Value::integer(p.keepState),
       db::Value::text(p.lines), db::Value::text(p.bills)});
  if (error) *error = command.SQLError();
  return sno;
}

// Mode 0 marks the voucher cancelled and keeps its rows, mode 1 deletes it. The key is passed as a
// db::Value rather than an int so that a test can also send null.
int cancel(const AccountsDatabase& db, const db::Value& masSno, int mode, QString* error = nullptr) {
  db::Command command(db.cnn());
  const int result = command.executeValue("Stp_VoucherCancel", {masSno, db::Value::integer(mode), db::Value::text("")});
  if (error) *error = command.SQLError();
  return result;
}

// Builds one line element, credit before debit: line(2, 5, "100", "0") credits ledger 5 with 100
// on row 2. The texts go in unescaped, so they must already be valid inside an XML attribute. The
// last three are filled by one arg() call, so a percent marker inside one of them is not expanded
// again.
QString line(int row, int led, const QString& credit, const QString& debit, const QString& extra = {}) {
  return QStringLiteral("<ROW RowNo=\"%1\" LedSno=\"%2\" Credit=\"%3\" Debit=\"%4\" %5/>")
      .arg(row).arg(led).arg(credit, debit, extra);
}

QString doc(const QString& rows) { return "<ROOT>" + rows + "</ROOT>"; }

// A party (4), interest (5), document charge (6) and a second party (7).
void addLoanLedgers(const AccountsDatabase& db) {
  // The tests refer to these ledgers by the keys 4 to 7, which follow from the order of the
  // inserts. A new ledger belongs after the last one, or the keys written into the XML would point
  // at the wrong accounts.
  db.exec("SELECT Stp_LedgerInsert(0,'Party','','',0,'','',21,0,0,0,0,0,0,0,0,1,0,0,'','','','','',1,1,'');"
          "SELECT Stp_LedgerInsert(0,'Interest','','',0,'','',26,0,0,0,0,0,1,0,0,0,0,0,'','','','','',1,1,'');"
          "SELECT Stp_LedgerInsert(0,'Doc Charge','','',0,'','',26,0,0,0,0,0,1,0,0,0,0,0,'','','','','',1,1,'');"
          "SELECT Stp_LedgerInsert(0,'Party Two','','',0,'','',21,0,0,0,0,0,0,0,0,1,0,0,'','','','','',1,1,'');");
}

// A loan payment: party debited with principal and interest; interest, charge and cash credited.
QString loanLines() {
  // Balances as 1100 debit against 100 + 20 + 980 credit; the cash on row 4 is the principal less
  // interest and charge.
  return doc(line(1, 4, "0", "1100") + line(2, 5, "100", "0") + line(3, 6, "20", "0") + line(4, 2, "980", "0"));
}

// Gives each line of loanLines() one bill for its full amount, with AdjNo 0 and no reference,
// dated as the caller asks.
QString loanBills(int date) {
  QString rows;
  // Row, ledger and amounts must stay in step with loanLines(): a bill whose row or ledger matches
  // no line, or whose amount differs from its line, is refused.
  const QList<std::tuple<int, int, QString, QString>> parts = {
      {1, 4, "0", "1100"}, {2, 5, "100", "0"}, {3, 6, "20", "0"}, {4, 2, "980", "0"}};
  for (const auto& [row, led, credit, debit] : parts) {
    rows += QStringLiteral("<ROW RowNo=\"%1\" LedSno=\"%2\" BillDate=\"%3\" AdjNo=\"0\" RefName=\"\" "
                           "RefMName=\"\" DueDays=\"0\" Credit=\"%4\" Debit=\"%5\" RefSno=\"0\" KeyText=\"\"/>")
                .arg(row).arg(led).arg(date).arg(credit, debit);
  }
  return doc(rows);
}

}  // namespace

// Posts a loan voucher, then posts it again under its own key, and checks that the second call
// updates the rows instead of writing new ones. What was recorded on the voucher between the two
// calls has to survive.
TEST(VoucherInsert, LoanVoucherIsStoredNumberedAndReplacedInPlace) {
  AccountsDatabase db;
  addLoanLedgers(db);
  QString error;
  const int sno = post(db, {.refNo = 77, .lines = loanLines(), .bills = loanBills(45000)}, &error);
  ASSERT_NE(sno, 0) << error.toStdString();
  EXPECT_EQ(db.value("SELECT Vch_No || ':' || Vch_No1 || ':' || Ref_No || ':' || Branch_Sno || ':' || Suspense "
                     "FROM Vi_VoucherMaster WHERE Mas_Sno = $1", {db::Value::integer(sno)}),
            "1:1:77:1:false");
  // The bills were sent with RefSno 0 and come back with Ref_Sno 1, which is what a bill with
  // AdjNo 0 is stored under.
  EXPECT_EQ(db.intValue("SELECT count(*) FROM AccBillBreak_Detail WHERE Mas_Sno = $1 AND AdjNo = 0 AND Ref_Sno = 1",
                        {db::Value::integer(sno)}),
            4);
  // Line keys noted before the alteration; equal keys afterwards show that the lines were updated
  // and not deleted and inserted again.
  const QString detSnos = db.value("SELECT string_agg(Det_Sno::text, ',' ORDER BY RowNo) FROM AccVoucher_Detail");
  // Puts a bank date on the cash line directly in the table, since the posted XML carries none.
  db.exec("UPDATE AccVoucher_Detail SET Bank_Date = 45003 WHERE RowNo = 4");

  // The alteration passes bank date 0 and Ref_No 0 on every line, as the loan save does.
  ASSERT_EQ(post(db, {.masSno = sno, .date = 45001, .lines = loanLines(), .bills = loanBills(45001)}, &error), sno)
      << error.toStdString();
  EXPECT_EQ(db.value("SELECT string_agg(Det_Sno::text, ',' ORDER BY RowNo) FROM AccVoucher_Detail"), detSnos);
  // Row 4 has the same ledger and amount as before, so its bank date stays although the new XML
  // does not mention it.
  EXPECT_EQ(db.intValue("SELECT Bank_Date FROM AccVoucher_Detail WHERE RowNo = 4"), 45003);
  // The date moves to 45001, while the number 1 and the reference 77 stay, the latter because this
  // post sent refNo 0.
  EXPECT_EQ(db.value("SELECT Vch_No || ':' || Ref_No || ':' || Vch_Date FROM AccVoucher_Master"), "1:77:45001");
  EXPECT_EQ(db.intValue("SELECT count(*) FROM AccVoucher_Master"), 1);
}

// The counterpart of the in-place test: a bank date belongs to a line as it stood, so it goes back
// to 0 when the ledger or amount changes, and rows absent from the new XML are removed.
TEST(VoucherInsert, ChangedLineLosesItsBankDateAndDroppedRowsGo) {
  AccountsDatabase db;
  addLoanLedgers(db);
  const int sno = post(db, {.lines = loanLines()});
  ASSERT_NE(sno, 0);
  db.exec("UPDATE AccVoucher_Detail SET Bank_Date = 45003");
  // Row 1 keeps ledger 4 but drops from 1100 to 1000, row 2 changes from ledger 5 to ledger 2, and
  // rows 3 and 4 are left out.
  const QString lines = doc(line(1, 4, "0", "1000") + line(2, 2, "1000", "0"));
  ASSERT_EQ(post(db, {.masSno = sno, .lines = lines}), sno);
  EXPECT_EQ(db.value("SELECT string_agg(RowNo || ':' || Led_Sno || ':' || Bank_Date, ',' ORDER BY RowNo) "
                     "FROM AccVoucher_Detail"),
            "1:4:0,2:2:0");
  // No bills were sent in either call, yet the bill rows follow the lines: four lines became two,
  // and so did the bills.
  EXPECT_EQ(db.intValue("SELECT count(*) FROM AccBillBreak_Detail"), 2);
}

// Each case breaks one rule and expects its exact text. All of them run against one database, so
// that the count at the end catches a row left by any of them.
TEST(VoucherInsert, RefusalsLeaveNothingBehind) {
  AccountsDatabase db;
  addLoanLedgers(db);
  struct Case {
    const char* what;
    Posting posting;
    QString text;
  };
  // The amounts are chosen so that just the named rule fails. The short bill, for example, sits on
  // a voucher balanced at 10 and 10, but covers 6 of the line's 10. In the two bill cases before
  // it, row 3 does not exist, and row 1 belongs to ledger 4, not 7.
  const QList<Case> cases = {
      {"unbalanced", {.lines = doc(line(1, 4, "0", "1100") + line(2, 2, "1000", "0"))}, "Credit Debit are not equal.."},
      {"unknown series", {.series = 99, .lines = loanLines()}, "Voucher Series not found.."},
      {"series of another type", {.series = 1, .lines = loanLines()}, "Series does not belong to the Voucher Type.."},
      {"ledger 0", {.lines = doc(line(1, 0, "0", "10") + line(2, 2, "10", "0"))}, "Invalid Ledger in Line 1.."},
      {"both sides", {.lines = doc(line(1, 4, "5", "10") + line(2, 2, "5", "0"))}, "Invalid Amount in Line 1.."},
      {"repeated row", {.lines = doc(line(1, 4, "0", "10") + line(1, 2, "10", "0"))}, "Duplicate Line 1.."},
      {"bill on no line",
       {.lines = doc(line(1, 4, "0", "10") + line(2, 2, "10", "0")),
        .bills = doc("<ROW RowNo=\"3\" LedSno=\"4\" Debit=\"10\"/>")},
       "Invalid Bill Details.."},
      {"bill of another ledger",
       {.lines = doc(line(1, 4, "0", "10") + line(2, 2, "10", "0")),
        .bills = doc("<ROW RowNo=\"1\" LedSno=\"7\" Debit=\"10\"/>")},
       "Invalid Bill Details.."},
      {"bills short of the line",
       {.lines = doc(line(1, 4, "0", "10") + line(2, 2, "10", "0")),
        .bills = doc("<ROW RowNo=\"1\" LedSno=\"4\" AdjNo=\"1\" RefName=\"A\" Debit=\"6\"/>")},
       "Bill Amount differs from the Line Amount.."},
      {"settling an unknown bill",
       {.lines = doc(line(1, 4, "10", "0") + line(2, 2, "0", "10")),
        .bills = doc("<ROW RowNo=\"1\" LedSno=\"4\" AdjNo=\"2\" RefSno=\"555\" Credit=\"10\"/>")},
       "Invalid Bill Reference.."},
      {"replacing an unknown voucher", {.masSno = 99, .lines = loanLines()}, "Voucher not found.."},
  };
  for (const Case& c : cases) {
    QString error;
    EXPECT_EQ(post(db, c.posting, &error), 0) << c.what;
    EXPECT_EQ(error, c.text) << c.what;
  }
  // Adds up headers, lines and bills in one figure; counts cannot be negative, so 0 means all
  // three tables are empty.
  EXPECT_EQ(db.intValue("SELECT (SELECT count(*) FROM AccVoucher_Master) + (SELECT count(*) FROM AccVoucher_Detail) "
                        "+ (SELECT count(*) FROM AccBillBreak_Detail)"),
            0);
}

TEST(VoucherInsert, NegativeAmountsGoToTheOtherSideAndEmptyVouchersAreKept) {
  AccountsDatabase db;
  addLoanLedgers(db);
  // A credit of -50 is turned into a debit of 50 before the balance is checked, which is why it
  // balances against the credit of 50 on row 2.
  const int sno = post(db, {.lines = doc(line(1, 4, "-50", "0") + line(2, 2, "50", "0"))});
  ASSERT_NE(sno, 0);
  EXPECT_EQ(db.value("SELECT Credit || '/' || Debit FROM AccVoucher_Detail WHERE RowNo = 1"), "0.0000/50.0000");
  // No XML at all, and next a single line of 0 on both sides, are both accepted and get a key:
  // with nothing on either side the totals are equal.
  EXPECT_NE(post(db, {.lines = ""}), 0);
  EXPECT_NE(post(db, {.lines = doc(line(1, 4, "0", "0"))}), 0);
}

// Type 8 with series 8 is exempt from the balance rule, so a lone debit of 500 is stored.
TEST(VoucherInsert, OpeningVoucherNeedNotBalance) {
  AccountsDatabase db;
  addLoanLedgers(db);
  QString error;
  const int sno = post(db, {.type = 8, .series = 8, .date = 0, .lines = doc(line(1, 4, "0", "500"))}, &error);
  ASSERT_NE(sno, 0) << error.toStdString();
  // Joining with || gives null if any part is null, so ":0" shows that the number is stored as an
  // empty text and that date 0 is kept as 0.
  EXPECT_EQ(db.value("SELECT Vch_No || ':' || Vch_Date FROM AccVoucher_Master"), ":0");
  EXPECT_EQ(db.intValue("SELECT Vch_Date FROM AccBillBreak_Detail"), 0);
}

// Cancels a voucher and replaces it twice with the same new reference 9. Only keepState differs
// between the two calls, so it alone explains the different results.
TEST(VoucherInsert, KeepStateKeepsACancelledVoucherCancelled) {
  AccountsDatabase db;
  addLoanLedgers(db);
  const int sno = post(db, {.refNo = 5, .lines = loanLines()});
  ASSERT_EQ(cancel(db, db::Value::integer(sno), 0), 1);
  // The post itself sends cancel = false and reference 9, and with keepState 1 both are passed
  // over in favour of the stored "true" and 5.
  ASSERT_EQ(post(db, {.masSno = sno, .refNo = 9, .keepState = 1, .lines = loanLines()}), sno);
  EXPECT_EQ(db.value("SELECT Vch_Cancel || ':' || Ref_No FROM AccVoucher_Master"), "true:5");
  // Without keepState the sent values win: the voucher is live again and carries reference 9.
  ASSERT_EQ(post(db, {.masSno = sno, .refNo = 9, .keepState = 0, .lines = loanLines()}), sno);
  EXPECT_EQ(db.value("SELECT Vch_Cancel || ':' || Ref_No FROM AccVoucher_Master"), "false:9");
}

TEST(VoucherCancel, CancelsDeletesAndAnswersForMissingKeys) {
  AccountsDatabase db;
  addLoanLedgers(db);
  const int first = post(db, {.lines = loanLines()});
  const int second = post(db, {.lines = loanLines()});
  EXPECT_EQ(cancel(db, db::Value::integer(first), 0), 1);
  EXPECT_EQ(db.value("SELECT Vch_Cancel::text FROM AccVoucher_Master WHERE Mas_Sno = $1", {db::Value::integer(first)}),
            "true");
  // Both vouchers debit the party with 1100 and debits count as negative. The cancelled one still
  // has its lines but is left out of the balance, giving -1100 and not -2200.
  EXPECT_EQ(db.value("SELECT Udf_AccLedgerBalance(4, 45100, Udf_AccYearStart(45100), 0, 0)"), "-1100.0000");
  EXPECT_EQ(cancel(db, db::Value::integer(second), 1), 1);
  EXPECT_EQ(db.intValue("SELECT count(*) FROM AccVoucher_Detail WHERE Mas_Sno = $1", {db::Value::integer(second)}),
            0);
  // Key 0 and null answer 0, but an unknown key such as 9999 answers 1, the same as a real
  // deletion. A caller therefore cannot read 1 as proof that a voucher existed.
  EXPECT_EQ(cancel(db, db::Value::integer(0), 1), 0);
  EXPECT_EQ(cancel(db, db::Value::null(), 1), 0);
  EXPECT_EQ(cancel(db, db::Value::integer(9999), 1), 1);
}

// Once another live voucher settles a bill, the voucher that raised it can be saved again only
// with that bill, and can be neither cancelled nor deleted.
TEST(VoucherBills, SettledNewRefBillsProtectTheirVoucher) {
  AccountsDatabase db;
  addLoanLedgers(db);
  // A sale on credit to the party with a New Ref bill, then a receipt settling part of it.
  const QString saleLines = doc(line(1, 4, "0", "300") + line(2, 5, "300", "0"));
  // AdjNo 1 raises a new bill, and the procedure gives it a reference key; AdjNo 2, used by the
  // receipt below, settles an existing bill by that key.
  const QString saleBills = doc("<ROW RowNo=\"1\" LedSno=\"4\" AdjNo=\"1\" RefName=\"Inv 1\" Debit=\"300\"/>");
  const int sale = post(db, {.type = 3, .series = 3, .lines = saleLines, .bills = saleBills});
  ASSERT_NE(sale, 0);
  const int ref = db.intValue("SELECT Ref_Sno FROM AccBillBreak_Detail WHERE AdjNo = 1");
  // Reference 1 is the one shared by bills with AdjNo 0, so a bill of its own must get a higher
  // key.
  EXPECT_GE(ref, 2);
  QString error;
  // Credits the party with 120 against the bill of 300, so the bill is partly settled, which is
  // already enough to protect the sale.
  const int receipt = post(db, {.type = 1, .series = 1, .date = 45002,
                                .lines = doc(line(1, 4, "120", "0") + line(2, 2, "0", "120")),
                                .bills = doc(QStringLiteral("<ROW RowNo=\"1\" LedSno=\"4\" AdjNo=\"2\" RefSno=\"%1\" "
                                                            "Credit=\"120\"/>").arg(ref))},
                           &error);
  ASSERT_NE(receipt, 0) << error.toStdString();

  // Re-saving the sale with its bill keeps the bill's identity; without it, it is refused.
  ASSERT_EQ(post(db, {.masSno = sale, .type = 3, .series = 3, .lines = saleLines,
                      .bills = doc(QStringLiteral("<ROW RowNo=\"1\" LedSno=\"4\" AdjNo=\"1\" RefName=\"Inv 1\" "
                                                  "RefSno=\"%1\" Debit=\"300\"/>").arg(ref))}),
            sale);
  // The key has to be the same one, as the receipt's bill row points to it.
  EXPECT_EQ(db.intValue("SELECT Ref_Sno FROM AccBillBreak_Detail WHERE AdjNo = 1"), ref);
  // Leaving out the bills would drop the bill that the receipt settles, so the whole replacement
  // is refused.
  EXPECT_EQ(post(db, {.masSno = sale, .type = 3, .series = 3, .lines = saleLines}, &error), 0);
  EXPECT_EQ(error, "Bills of this voucher are adjusted in other vouchers..");
  for (int mode : {0, 1}) {
    EXPECT_EQ(cancel(db, db::Value::integer(sale), mode, &error), 0);
    EXPECT_EQ(error, "Bills of this voucher are adjusted in other vouchers..");
  }
  // Once the receipt is cancelled the sale is free again.
  EXPECT_EQ(cancel(db, db::Value::integer(receipt), 0), 1);
  // The receipt was merely cancelled and its rows are still there, so it is the cancel flag that
  // releases the sale.
  EXPECT_EQ(cancel(db, db::Value::integer(sale), 1), 1);
}

// Numbering: each case posts vouchers on the dates given into one series set up as stated and
// expects the numbers stored.
TEST(VoucherNumbering, SeriesMethodsGiveTheStoredNumbers) {
  struct Case {
    const char* what;
    QString setup;  // assignments for the series row
    QList<int> dates;
    // Numbers typed by the user, by position; a missing entry is read as an empty text, so
    // automatic cases leave the list empty.
    QStringList given;
    QStringList expected;
  };
  // 45016 = 31 Mar 2023, 45017 = 1 Apr 2023, 45046 = 30 Apr 2023, 45047 = 1 May 2023.
  const QList<Case> cases = {
      {"yearly restarts on 1 April", "NumMethod=0, Restart=0, StartNo=1", {45015, 45016, 45017}, {}, {"1", "2", "1"}},
      {"monthly restarts each month", "NumMethod=0, Restart=1, StartNo=1", {45046, 45047, 45048}, {}, {"1", "1", "2"}},
      {"daily restarts each day", "NumMethod=0, Restart=2, StartNo=1", {45046, 45046, 45047}, {}, {"1", "2", "1"}},
      {"never restarts", "NumMethod=0, Restart=3, StartNo=7", {45014, 45016, 46000}, {}, {"7", "8", "9"}},
      {"zero fill with prefix and suffix", "NumMethod=0, Restart=3, StartNo=1, Width=4, Prefill=true, PreFix='R/', Suffix='/A'",
       {45000, 45000}, {}, {"R/0001/A", "R/0002/A"}},
      {"width without prefill", "NumMethod=0, Restart=3, StartNo=1, Width=4, Prefill=false", {45000}, {}, {"1"}},
      {"semi counts on and skips used numbers", "NumMethod=3, CurrentNo=5, PreFix='S', AllowDuplicate=false",
       {45000, 45000}, {}, {"S6", "S7"}},
      {"manual as given, trimmed", "NumMethod=1, AllowDuplicate=false", {45000, 45000}, {" A-1 ", "b-2"}, {"A-1", "b-2"}},
      {"manual duplicates allowed", "NumMethod=1, AllowDuplicate=true", {45000, 45000}, {"X", "x"}, {"X", "x"}},
      {"none", "NumMethod=2", {45000}, {"99"}, {""}},
  };
  // A new database for each case, since numbers already used would shift the next case's results.
  for (const Case& c : cases) {
    AccountsDatabase db;
    addLoanLedgers(db);
    db.exec("UPDATE AccVchSeries_Table SET " + c.setup + " WHERE Series_Sno = 3");
    // Chosen by the start of the case's name, so renaming that case also removes this preparation.
    if (QString(c.what).startsWith("semi")) {
      // A hand-entered voucher already holds the counter's number.
      db.exec("UPDATE AccVchSeries_Table SET NumMethod = 1 WHERE Series_Sno = 3");
      // Posted under method 1 because that one stores the number as typed. The lower case "s5"
      // must block "S5": with the counter at 5 the series skips to S6, then S7.
      post(db, {.type = 3, .series = 3, .vchNo = "s5", .lines = doc(line(1, 4, "0", "1") + line(2, 2, "1", "0"))});
      db.exec("UPDATE AccVchSeries_Table SET NumMethod = 3 WHERE Series_Sno = 3");
    }
    QStringList stored;
    for (int i = 0; i < c.dates.size(); ++i) {
      QString error;
      const int sno = post(db, {.type = 3, .series = 3, .vchNo = c.given.value(i), .date = c.dates[i],
                                .lines = doc(line(1, 4, "0", "1") + line(2, 2, "1", "0"))},
                           &error);
      EXPECT_NE(sno, 0) << c.what << ": " << error.toStdString();
      stored << db.value("SELECT Vch_No FROM AccVoucher_Master WHERE Mas_Sno = $1", {db::Value::integer(sno)});
    }
    EXPECT_EQ(stored, c.expected) << c.what;
    if (QString(c.what).startsWith("semi")) {
      // CurrentNo holds the next number to try: 5 was taken by hand, 6 and 7 were given out, so 8
      // is left.
      EXPECT_EQ(db.intValue("SELECT CurrentNo FROM AccVchSeries_Table WHERE Series_Sno = 3"), 8);
    }
  }
}

TEST(VoucherNumbering, ManualDuplicateIsRefusedAndReplacementKeepsItsNumber) {
  AccountsDatabase db;
  addLoanLedgers(db);
  const QString lines = doc(line(1, 4, "0", "1") + line(2, 2, "1", "0"));
  db.exec("UPDATE AccVchSeries_Table SET NumMethod = 1, AllowDuplicate = false WHERE Series_Sno = 3");
  const int first = post(db, {.type = 3, .series = 3, .vchNo = "J1", .lines = lines});
  ASSERT_NE(first, 0);
  QString error;
  // The number is trimmed and compared without regard to case, so " j1" clashes with the stored
  // "J1".
  EXPECT_EQ(post(db, {.type = 3, .series = 3, .vchNo = " j1", .lines = lines}, &error), 0);
  EXPECT_EQ(error, "Duplicate Vch No..");
  // A voucher does not clash with itself: the duplicate check leaves out the one being replaced.
  EXPECT_NE(post(db, {.masSno = first, .type = 3, .series = 3, .vchNo = "J1", .lines = lines}), 0);
  // 21 characters, refused for its length and not as a duplicate.
  EXPECT_EQ(post(db, {.type = 3, .series = 3, .vchNo = QString(21, 'x'), .lines = lines}, &error), 0);
  EXPECT_EQ(error, "Vch No too long..");

  // Automatic: a replacement in the same year keeps its number, whatever is proposed.
  const int automatic = post(db, {.lines = loanLines()});
  post(db, {.lines = loanLines()});
  // 45010 lies in the same financial year as 45000, so the number 1 stays and the proposed "77" is
  // ignored.
  ASSERT_EQ(post(db, {.masSno = automatic, .vchNo = "77", .date = 45010, .lines = loanLines()}), automatic);
  EXPECT_EQ(db.value("SELECT Vch_No FROM AccVoucher_Master WHERE Mas_Sno = $1", {db::Value::integer(automatic)}), "1");
}

// A replacement keeps its number only where renumbering would be wrong: Semi always, Automatic
// within the same restart period of the same series.
TEST(VoucherNumbering, ReplacementKeepsOrRenumbersByMethodAndPeriod) {
  struct Case {
    const char* what;
    QString setup;
    int newDate;
    int newSeries;
    QString expected;
  };
  // Series 3 numbers two vouchers of 15 and 16 March 2023 (45000, 45001) "1" and "2"; the second
  // is replaced. 45010 = 25 March 2023, 45100 = 23 June 2023 (next month and financial year).
  const QList<Case> cases = {
      {"semi keeps its number on any date", "NumMethod=3, CurrentNo=1", 45100, 3, "2"},
      {"automatic yearly, same year", "NumMethod=0, Restart=0, StartNo=1", 45010, 3, "2"},
      {"automatic yearly, next year", "NumMethod=0, Restart=0, StartNo=1", 45100, 3, "1"},
      {"automatic monthly, same month", "NumMethod=0, Restart=1, StartNo=1", 45010, 3, "2"},
      {"automatic monthly, next month", "NumMethod=0, Restart=1, StartNo=1", 45100, 3, "1"},
      {"automatic never, moved in time", "NumMethod=0, Restart=3, StartNo=1", 45100, 3, "2"},
      {"moved to another series", "NumMethod=0, Restart=0, StartNo=1", 45001, 14, "7"},
  };
  for (const Case& c : cases) {
    AccountsDatabase db;
    addLoanLedgers(db);
    // Series 14 starts at 7, a number series 3 does not reach here, so "7" can only come from
    // numbering in the new series.
    db.exec("UPDATE AccVchSeries_Table SET " + c.setup + " WHERE Series_Sno = 3;"
            "UPDATE AccVchSeries_Table SET NumMethod=0, Restart=3, StartNo=7 WHERE Series_Sno = 14");
    const QString lines = doc(line(1, 4, "0", "1") + line(2, 2, "1", "0"));
    ASSERT_NE(post(db, {.type = 3, .series = 3, .date = 45000, .lines = lines}), 0) << c.what;
    const int second = post(db, {.type = 3, .series = 3, .date = 45001, .lines = lines});
    // Stops the test if the voucher did not start as "2"; otherwise a result of "2" would not
    // prove that the number was kept.
    ASSERT_EQ(db.value("SELECT Vch_No FROM AccVoucher_Master WHERE Mas_Sno = $1", {db::Value::integer(second)}), "2")
        << c.what;
    QString error;
    ASSERT_EQ(post(db, {.masSno = second, .type = 3, .series = c.newSeries, .date = c.newDate, .lines = lines}, &error),
              second)
        << c.what << ": " << error.toStdString();
    // In a new period the series starts over, so a move to 45100 gives "1" under yearly and
    // monthly restart. With no restart, both dates share one period and "2" stays.
    EXPECT_EQ(db.value("SELECT Vch_No FROM AccVoucher_Master WHERE Mas_Sno = $1", {db::Value::integer(second)}),
              c.expected)
        << c.what;
  }
}
