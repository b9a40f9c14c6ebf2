// Loans through clsLoanLedger: reader rules, the payment voucher's lines, save, load, lists.
#include <gtest/gtest.h>
#include "LoanObjectError.h"
#include "clsLoanLedger.h"
#include "loan_object_book.h"
#include "loan_payment_voucher.h"

using namespace collection_test;

namespace {

// One voucher line is flattened into plain values, so that a whole voucher can be compared with a
// list written out in a test.
struct VoucherLine {
  int row;
  int ledger;
  core::Money credit, debit;
  int billDate;
  // The defaulted comparison covers all five members, and comparing two vectors of lines therefore
  // checks their number and order too.
  bool operator==(const VoucherLine&) const = default;
};

// gtest prints a failed comparison through this operator. It finds it by the type's namespace, so
// the operator must stay in the same namespace as VoucherLine.
std::ostream& operator<<(std::ostream& out, const VoucherLine& l) {
  return out << "row " << l.row << " ledger " << l.ledger << " Cr " << l.credit.toText4().toStdString()
             << " Dr " << l.debit.toText4().toStdString() << " bill date " << l.billDate;
}

// Each line with its one bill, which must repeat the line's row, ledger and amounts.
std::vector<VoucherLine> linesOf(clsVoucher& voucher) {
  std::vector<VoucherLine> lines;
  for (const auto& entry : voucher.Entries()) {
    // EXPECT is used because the ASSERT macros return without a value and do not compile in a
    // function that returns one.
    EXPECT_EQ(entry->Bills()->Count(), 1);
    // These collections count from 1, so Item(1) is the first bill.
    const auto bill = entry->Bills()->Item(1);
    EXPECT_EQ(bill->RowNo(), entry->RowNo());
    EXPECT_EQ(bill->LedSno(), entry->Ledger()->LedSno());
    EXPECT_EQ(bill->CrAmount(), entry->CrAmount());
    EXPECT_EQ(bill->DrAmount(), entry->DrAmount());
    // The date is taken from the bill, which is how the tests below can tell a dated voucher from
    // an undated one.
    lines.push_back({entry->RowNo(), entry->Ledger()->LedSno(), entry->CrAmount(),
                     entry->DrAmount(), bill->BillDate()});
  }
  return lines;
}

// The loan is built in memory with fixed ledger keys: 40 for the party, 4 for interest, 5 for the
// charge and 2 for the ledger that pays. The total is amount plus interest and the net payable is
// amount less charge: 10000, 2000 and 100 give 12000 and 9900. No voucher key is set, which one
// test below relies on.
clsLoanLedger voucherLoan(core::Money amount, core::Money interest, core::Money charge) {
  clsLoanLedger loan;
  loan.setEntryType(EntryTypeEnum::eCre);
  loan.setLoanDate(45306);
  loan.Party()->Ledger()->setLedSno(40);
  loan.IntLedger()->setLedSno(4);
  loan.DocLedger()->setLedSno(5);
  loan.PaidBy()->setLedSno(2);
  loan.setLoanAmt(amount);
  loan.setIntAmt(interest);
  loan.setTotalLoan(amount + interest);
  loan.setDocCharge(charge);
  loan.setNetPayable(amount - charge);
  return loan;
}

}  // namespace

TEST(LoanLedgerObject, ReadersApplyTheAgentAndWeekdayRules) {
  clsLoanLedger loan;
  // An agent that was never set reads as 1 and not as 0.
  EXPECT_EQ(loan.AgentSno(), 1);
  EXPECT_EQ(loan.ColnDay(), 0);
  // The weekday is set once, before the loop. Daily and monthly loans hide it while weekly and
  // biweekly ones show it, so the 5 must survive being hidden for it to be read again in the last
  // case.
  loan.setColnDay(5);
  const struct {
    LoanTypeEnum type;
    int weekday;
  } cases[] = {{LoanTypeEnum::eDaily, 0},
               {LoanTypeEnum::eWeekly, 5},
               {LoanTypeEnum::eMonthly, 0},
               {LoanTypeEnum::eBiWeekly, 5}};
  for (const auto& c : cases) {
    loan.setLoanType(c.type);
    EXPECT_EQ(loan.ColnDay(), c.weekday) << static_cast<int>(c.type);
  }
  loan.setAgentSno(9);
  EXPECT_EQ(loan.AgentSno(), 9);
  EXPECT_EQ(loan.PaidBy(), loan.PaidBy()) << "made once, then the same object";
  EXPECT_EQ(loan.RecordsAffected(), "0");
}

TEST(LoanLedgerObject, NewLoanVoucherDebitsThePartyAndSkipsZeroAmounts) {
  const core::Money none;
  // The debit to the party equals the credits in every case: 12000 = 2000 + 100 + 9900 in the
  // first. A zero amount gets no line and leaves no gap in the numbering, so without a charge the
  // paying ledger moves from row 4 to row 3.
  const struct {
    const char* name;
    core::Money interest, charge;
    std::vector<VoucherLine> lines;
  } cases[] = {
      {"all four",
       units(2000),
       units(100),
       {{1, 40, none, units(12000), 45306},
        {2, 4, units(2000), none, 45306},
        {3, 5, units(100), none, 45306},
        {4, 2, units(9900), none, 45306}}},
      {"no charge",
       units(2000),
       none,
       {{1, 40, none, units(12000), 45306},
        {2, 4, units(2000), none, 45306},
        {3, 2, units(10000), none, 45306}}},
      {"no interest, no charge",
       none,
       none,
       {{1, 40, none, units(10000), 45306}, {2, 2, units(10000), none, 45306}}},
  };
  for (const auto& c : cases) {
    clsLoanLedger loan = voucherLoan(units(10000), c.interest, c.charge);
    auto voucher = collection::buildLoanPaymentVoucher(loan);
    ASSERT_TRUE(voucher);
    EXPECT_EQ(linesOf(*voucher), c.lines) << c.name;
  }
}

TEST(LoanLedgerObject, OpeningLoanVoucherCarriesTheBalanceUndated) {
  clsLoanLedger loan = voucherLoan(units(3000), units(500), core::Money());
  // An opening loan gets a single line that debits the party with the net payable. That is 2500
  // here and not the total of 3500, and the bill date is 0 although the loan has a date.
  loan.setEntryType(EntryTypeEnum::eOpn);
  loan.setNetPayable(units(2500));
  auto voucher = collection::buildLoanPaymentVoucher(loan);
  ASSERT_TRUE(voucher);
  EXPECT_EQ(linesOf(*voucher), (std::vector<VoucherLine>{{1, 40, core::Money(), units(2500), 0}}));
}

TEST(LoanLedgerObject, SaveStoresTheLoanWithItsVoucherAndLoadReadsItBack) {
  ObjectBook book;
  const int party = book.saveParty("Asha Rao");
  auto loan = book.newLoan(party, units(10000), units(2000), units(100));
  loan->setColnDay(3);  // a daily loan has no weekday
  const int key = loan->Save(book.cnn(), 0);
  ASSERT_GT(key, 0) << loan->SQLError().toStdString();
  // Save hands back the key and leaves the object's own Sno at 0, so the test has to keep the
  // returned value to find the loan again.
  EXPECT_EQ(loan->Sno(), 0);
  EXPECT_EQ(loan->SQLError(), "");

  clsLoanLedger loaded;
  loaded.Load(book.cnn(), key);
  EXPECT_EQ(loaded.Sno(), key);
  EXPECT_FALSE(loaded.SerialNo().isEmpty());
  EXPECT_EQ(loaded.SerialNo(), book.value("SELECT Vch_No FROM AccVoucher_Master WHERE Mas_Sno = $1",
                                          {db::Value::integer(loaded.VchSno())}))
      << "the serial is the number the voucher took from its series";
  EXPECT_EQ(loaded.SeriesSno(), book.loanSeries());
  EXPECT_EQ(loaded.LoanDate(), 45306);
  EXPECT_EQ(loaded.EntryType(), EntryTypeEnum::eCre);
  EXPECT_EQ(loaded.LoanType(), LoanTypeEnum::eDaily);
  EXPECT_EQ(loaded.TotalLoan(), units(12000));
  EXPECT_EQ(loaded.NetPayable(), units(9900));
  EXPECT_EQ(loaded.TotalDues(), 10);
  // 45316 is the loan date 45306 plus the ten daily dues, and the 30 nippu days are added to that.
  EXPECT_EQ(loaded.DueNippuOn(), 45316 + 30) << "maturity plus the daily nippu days";
  EXPECT_EQ(loaded.AgentSno(), 1);
  EXPECT_EQ(loaded.PaidBy()->LedSno(), 2);
  EXPECT_EQ(loaded.PaidBy()->LedName(), "Cash");
  EXPECT_EQ(loaded.Party()->Sno(), party);
  EXPECT_EQ(loaded.Party()->Ledger()->LedName(), "Asha Rao");
  EXPECT_EQ(loaded.Party()->Group()->Name(), "Primary");
  EXPECT_EQ(loaded.Party()->Ledger()->Contacts()->Count(), 1);
  // The columns are read directly because the reader hides the weekday of a daily loan anyway. The
  // 3 set above must not have been stored, and the agent that was never set must be stored as 1.
  EXPECT_EQ(book.count("SELECT Loan_ColnDay FROM ColLoanPayment"), 0);
  EXPECT_EQ(book.count("SELECT Loan_AgentSno FROM ColLoanPayment"), 1);

  const db::Params voucher{db::Value::integer(loaded.VchSno())};
  // Amount, interest and charge are all above zero, so the voucher has its full four lines, each
  // with one bill.
  EXPECT_EQ(book.count("SELECT count(*) FROM AccVoucher_Detail WHERE Mas_Sno = $1", voucher), 4);
  EXPECT_EQ(book.count("SELECT count(*) FROM AccBillBreak_Detail WHERE Mas_Sno = $1", voucher), 4);
  // The link goes both ways: the loan holds the key of its voucher, and the voucher's Ref_No holds
  // the key of the loan.
  EXPECT_EQ(book.count("SELECT Ref_No FROM AccVoucher_Master WHERE Mas_Sno = $1", voucher), key);
  // Row 1 is the party's debit, 10000 + 2000.
  EXPECT_EQ(book.money("SELECT Debit FROM AccVoucher_Detail WHERE Mas_Sno = $1 AND RowNo = 1",
                       voucher),
            units(12000));
}

TEST(LoanLedgerObject, AlterationKeepsBranchAndVoucherKey) {
  ObjectBook book;
  auto loan = book.newLoan(book.saveParty("Asha Rao"), units(1000), units(100));
  const int key = loan->Save(book.cnn(), 0);
  ASSERT_GT(key, 0) << loan->SQLError().toStdString();
  clsLoanLedger stored;
  stored.Load(book.cnn(), key);

  // An alteration needs the key of the voucher it rewrites, so it is taken from the stored loan.
  loan->setVchSno(stored.VchSno());
  // A different series is offered on purpose; the loan must still be stored under branch 1.
  loan->setSeriesSno(book.loanSeries(2));
  // The three amounts are changed together, as the object does not work one out from another here:
  // 1500 plus 100 interest is 1600, and without a charge 1500 is payable.
  loan->setLoanAmt(units(1500));
  loan->setTotalLoan(units(1600));
  loan->setNetPayable(units(1500));
  ASSERT_EQ(loan->Save(book.cnn(), key), key) << loan->SQLError().toStdString();
  EXPECT_EQ(book.count("SELECT count(*) FROM ColLoanPayment"), 1);
  EXPECT_EQ(book.count("SELECT Loan_BranchSno FROM ColLoanPayment"), 1);
  EXPECT_EQ(book.count("SELECT Loan_VchSno FROM ColLoanPayment"), stored.VchSno());
  // Still one voucher under the same key means that the alteration rewrote it and did not add a
  // second.
  EXPECT_EQ(book.count("SELECT count(*) FROM AccVoucher_Master"), 1);
  EXPECT_EQ(book.money("SELECT Loan_Amount FROM ColLoanPayment"), units(1500));
}

TEST(LoanLedgerObject, RefusedSavesStoreNothing) {
  ObjectBook book;
  const int party = book.saveParty("Asha Rao");

  // No party has this key, so the refusal has to come from storing the loan and not from its
  // amounts.
  auto unknownParty = book.newLoan(party + 100, units(1000), units(100));
  EXPECT_EQ(unknownParty->Save(book.cnn(), 0), 0);
  EXPECT_FALSE(unknownParty->SQLError().isEmpty());

  auto opening = book.newLoan(party, units(1000), units(100));
  opening->setEntryType(EntryTypeEnum::eOpn);
  // With nothing payable the single line of an opening voucher would be zero, which leaves no
  // voucher to store.
  opening->setNetPayable(core::Money());
  EXPECT_EQ(opening->Save(book.cnn(), 0), 0) << "nothing to carry is a failure, not -1";
  EXPECT_FALSE(opening->SQLError().isEmpty());

  auto noType = book.newLoan(party, units(1000), units(100));
  // eAll serves the lists as "no filter" and is not a type that a loan can be saved with.
  noType->setEntryType(EntryTypeEnum::eAll);
  EXPECT_EQ(noType->Save(book.cnn(), 0), 0);
  EXPECT_FALSE(noType->SQLError().isEmpty());

  // Both tables are counted, because a refused loan must not leave a voucher behind either.
  EXPECT_EQ(book.count("SELECT count(*) FROM ColLoanPayment"), 0);
  EXPECT_EQ(book.count("SELECT count(*) FROM AccVoucher_Master"), 0);
}

TEST(LoanLedgerObject, AlteringANewLoanWithoutItsVoucherKeyThrows) {
  clsLoanLedger loan = voucherLoan(units(100), units(10), core::Money());
  // The error is caught by hand instead of with EXPECT_THROW so that its number, source and text
  // can be checked.
  try {
    // The second argument makes this an alteration of loan 7. The error comes before the database
    // is needed, so a connection text that leads nowhere is enough.
    loan.Save(QStringLiteral("dbname=never_reached"), 7);
    FAIL() << "no error raised";
  } catch (const LoanObjectError& error) {
    EXPECT_EQ(error.number(), 0x80040201u);
    EXPECT_EQ(error.source(), "clsLoanLedger");
    EXPECT_EQ(error.description(), "This loan having invalid VchSno..");
  }
}

TEST(LoanLedgerObject, AlterationBelowWhatWasReceivedIsRefused) {
  ObjectBook book;
  auto loan = book.newLoan(book.saveParty("Asha Rao"), units(1000), units(100));
  const int key = loan->Save(book.cnn(), 0);
  // 800 fits within the first total of 1100 but is more than the total of 600 set below.
  ASSERT_GT(book.receipt({{key, units(800)}}), 0) << book.lastError().toStdString();
  clsLoanLedger stored;
  stored.Load(book.cnn(), key);

  loan->setVchSno(stored.VchSno());
  loan->setLoanAmt(units(500));
  loan->setTotalLoan(units(600));
  loan->setNetPayable(units(500));
  EXPECT_EQ(loan->Save(book.cnn(), key), 0);
  EXPECT_EQ(loan->SQLError(), "Loan Amount is less than the Amount Received..");
  // The loan keeps 1000 and its voucher keeps 1100, so a refused alteration leaves the two in step
  // with each other.
  EXPECT_EQ(book.money("SELECT Loan_Amount FROM ColLoanPayment"), units(1000));
  EXPECT_EQ(book.money("SELECT Debit FROM AccVoucher_Detail WHERE Mas_Sno = $1 AND RowNo = 1",
                       {db::Value::integer(stored.VchSno())}),
            units(1100))
      << "the voucher keeps its old lines";
}

TEST(LoanLedgerObject, LookUpsBySerial) {
  ObjectBook book;
  auto loan = book.newLoan(book.saveParty("Asha Rao"), units(1000), units(100));
  const int key = loan->Save(book.cnn(), 0);
  ASSERT_GT(key, 0);
  clsLoanLedger stored;
  stored.Load(book.cnn(), key);
  const QString serial = stored.SerialNo();

  clsLoanLedger finder;
  EXPECT_TRUE(finder.IsDuplicateSerial(book.cnn(), serial));
  EXPECT_FALSE(finder.IsDuplicateSerial(book.cnn(), "NO-SUCH"));
  // The last argument narrows the search: the same serial is found with 1 and gives 0 with 2.
  EXPECT_EQ(finder.GetLoanSno(book.cnn(), serial, 1), key);
  EXPECT_EQ(finder.GetLoanSno(book.cnn(), serial, 2), 0);

  // The arguments start at -1, a value the look-up does not give for this loan, so an argument
  // written in spite of a failed search would change the sum.
  int sno = -1, ledType = -1, entryType = -1;
  EXPECT_FALSE(finder.GetLoanDetails(book.cnn(), "NO-SUCH", sno, ledType, entryType));
  EXPECT_EQ(sno + ledType + entryType, -3) << "arguments kept when not found";
  EXPECT_TRUE(finder.GetLoanDetails(book.cnn(), serial, sno, ledType, entryType));
  EXPECT_EQ(sno, key);
  EXPECT_EQ(ledType, 1);
  EXPECT_EQ(entryType, 1);
}

TEST(LoanLedgerObject, ListsFilterByLedgerTypeAndBalance) {
  ObjectBook book;
  const int party = book.saveParty("Asha Rao");
  const int first = book.newLoan(party, units(1000), units(100))->Save(book.cnn(), 0);
  auto second = book.newLoan(party, units(500), units(50));
  // The second loan differs from the first in ledger type, in date and, once its receipt is
  // stored, in balance, so each filter can tell the two apart.
  second->setLedgerType(LedgerTypeEnum::eOld);
  second->setLoanDate(45308);
  const int later = second->Save(book.cnn(), 0);
  ASSERT_GT(first, 0);
  ASSERT_GT(later, 0);
  // 550 is the whole total of 500 + 50, which makes the loan closed; the first loan has no receipt
  // and stays live.
  ASSERT_GT(book.receipt({{later, units(550)}}, 45309), 0) << book.lastError().toStdString();

  clsLoanLedger lists;
  const struct {
    LedgerTypeEnum ledType;
    StatusEnum status;
    std::vector<int> loans;
  } cases[] = {{LedgerTypeEnum::eAll, StatusEnum::eAll, {first, later}},
               {LedgerTypeEnum::eNew, StatusEnum::eAll, {first}},
               {LedgerTypeEnum::eOld, StatusEnum::eAll, {later}},
               {LedgerTypeEnum::eAll, StatusEnum::eLive, {first}},
               {LedgerTypeEnum::eAll, StatusEnum::eClosed, {later}}};
  // The wide range of days lets both loans through, so only the ledger type and the status decide
  // what is listed. The loans are compared in order as well.
  for (const auto& c : cases) {
    auto rows = lists.Display(book.cnn(), 0, 99999, c.ledType, EntryTypeEnum::eAll,
                              LoanTypeEnum::eAll, 0, c.status);
    ASSERT_TRUE(rows) << lists.SQLError().toStdString();
    std::vector<int> loans;
    for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) {
      loans.push_back(rows->Fields("Loan_Sno").toInt());
    }
    EXPECT_EQ(loans, c.loans) << static_cast<int>(c.ledType) << "/" << static_cast<int>(c.status);
  }
  // A ledger type outside the known ones gives no result set at all, not an empty one.
  EXPECT_EQ(lists.Display(book.cnn(), 0, 99999, static_cast<LedgerTypeEnum>(3)), nullptr);

  auto live = lists.SelectionListLive(book.cnn());
  ASSERT_TRUE(live);
  EXPECT_EQ(live->RecordCount(), 1);
  EXPECT_EQ(lists.RecordsAffected(), "1");
  EXPECT_EQ(lists.SelectionList(book.cnn())->RecordCount(), 2);
  EXPECT_EQ(lists.GetPartyLoanList(book.cnn(), 0, party, 0, 0, 0, 0, 99999, 0)->RecordCount(), 1);
  EXPECT_EQ(lists.GetPartyLoanList1(book.cnn(), first, 0, 0, 0, 0, 0, 99999, 0)->RecordCount(), 1);
  // The first loan is the one left to list: it has no receipt, while the other was paid in full on
  // this very day.
  EXPECT_EQ(lists.NonPaidList(book.cnn(), 45309)->RecordCount(), 1);
  // 256 does not fit in a byte, so it raises an exception, unlike the unknown ledger type above,
  // which only gave a null result.
  EXPECT_THROW(lists.NonPaidList(book.cnn(), 45309, static_cast<LoanTypeEnum>(256)),
               db::ValueOverflow);
}

TEST(LoanLedgerObject, DeleteIsRefusedWhileReceiptsNameTheLoan) {
  ObjectBook book;
  const int party = book.saveParty("Asha Rao");
  const int paid = book.newLoan(party, units(1000), units(100))->Save(book.cnn(), 0);
  const int unpaid = book.newLoan(party, units(300), units(30))->Save(book.cnn(), 0);
  ASSERT_GT(book.receipt({{paid, units(100)}}), 0);

  clsLoanLedger loan;
  EXPECT_FALSE(loan.Delete(book.cnn(), paid));
  EXPECT_EQ(loan.SQLError(), "Having Receipts..");
  EXPECT_TRUE(loan.Delete(book.cnn(), unpaid)) << loan.SQLError().toStdString();
  // The object was refused just before, so the empty text shows that a success clears the old
  // message.
  EXPECT_EQ(loan.SQLError(), "");
  EXPECT_EQ(book.count("SELECT count(*) FROM ColLoanPayment"), 1);
  // The voucher is looked up by the loan it names, as it has to go together with its loan.
  EXPECT_EQ(book.count("SELECT count(*) FROM AccVoucher_Master WHERE Ref_No = $1",
                       {db::Value::integer(unpaid)}),
            0);
}

// The loan view shows one address per party (its first of type 1) so that lists never repeat a
// loan.
TEST(LoanLedgerObject, LoadAddsThePartysMainAddressAfterThoseTheLedgerHolds) {
  ObjectBook book;
  // The party gets three addresses of type 1, so a load that joined all of them would bring the
  // loan three times.
  const int party = book.saveParty("Asha Rao", 1, {1, 1, 1});
  const int key = book.newLoan(party, units(1000), units(100))->Save(book.cnn(), 0);
  ASSERT_GT(key, 0);

  clsLoanLedger loan;
  // The reference is taken before the load and read after it, so Load has to add to this same
  // collection and not put a new one in its place.
  clsLedContacts& contacts = *loan.Party()->Ledger()->Contacts();
  contacts.Add(0, 9, "Held before", "", "", "", "", "", "", "", "", 0, nullptr, "", "", "", "", "",
               "", "", "", "");
  loan.Load(book.cnn(), key);
  // One contact was held before and one is added, although the party has three addresses.
  ASSERT_EQ(contacts.Count(), 2);
  EXPECT_EQ(contacts.Item(1)->PrintName(), "Held before");
  EXPECT_EQ(contacts.Item(2)->Address1(), "Street 1");
  EXPECT_EQ(contacts.Item(2)->Area()->AreaName(), "Primary");
}

TEST(LoanLedgerObject, LoadOfAMissingLoanClearsOnlyTheKey) {
  ObjectBook book;
  clsLoanLedger loan;
  loan.setSno(5);
  loan.setRemarks("kept");
  loan.Load(book.cnn(), 999);
  // Sno 0 is how a caller learns that nothing was found. The other fields keep their earlier
  // values and must not be taken for those of a loan.
  EXPECT_EQ(loan.Sno(), 0);
  EXPECT_EQ(loan.Remarks(), "kept");
}

TEST(LoanLedgerObject, OpeningLoanIsStoredWithAnUndatedVoucherAndLoadsItsBalance) {
  ObjectBook book;
  auto loan = book.newLoan(book.saveParty("Asha Rao"), units(3000), units(500));
  loan->setEntryType(EntryTypeEnum::eOpn);
  // Opening vouchers (type 8) are the ones the engine takes one-sided.
  loan->setSeriesSno(book.intValue("SELECT min(Series_Sno) FROM AccVchSeries_Table "
                                   "WHERE VchType_Sno = 8 AND Branch_Sno = 1 AND NOT Suspense"));
  // The amount received before the loan was entered comes off the total: 3000 + 500 - 1000 leaves
  // the 2500 set as payable.
  loan->setRcvdAmt(units(1000));
  loan->setNetPayable(units(2500));
  const int key = loan->Save(book.cnn(), 0);
  ASSERT_GT(key, 0) << loan->SQLError().toStdString();

  clsLoanLedger loaded;
  loaded.Load(book.cnn(), key);
  EXPECT_EQ(loaded.EntryType(), EntryTypeEnum::eOpn);
  EXPECT_EQ(loaded.NetPayable(), units(2500)) << "total less what was received before";
  EXPECT_GE(loaded.Party()->Ledger()->OpnBalance(), core::Money());
  const db::Params voucher{db::Value::integer(loaded.VchSno())};
  EXPECT_EQ(book.count("SELECT Vch_Date FROM AccVoucher_Master WHERE Mas_Sno = $1", voucher), 0);
  // The one line is the party's debit, with no credit against it, which is why the series had to
  // be one for opening vouchers.
  EXPECT_EQ(book.count("SELECT count(*) FROM AccVoucher_Detail WHERE Mas_Sno = $1", voucher), 1);
}
