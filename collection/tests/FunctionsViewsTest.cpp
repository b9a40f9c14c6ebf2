// The loan arithmetic of the SQL functions and the shape of the loan views.
#include <gtest/gtest.h>
#include "loan_book.h"

namespace {

using collection_test::LoanBook;
using collection_test::LoanTerms;
using core::Money;

// Day 1 is 1899-12-31, so 45859 lands on 2025-07-21. Day 0 stands for no date: it gives null, not
// the day before day 1.
TEST(FunctionsTest, DayNumbersTurnIntoDates) {
  LoanBook book;
  EXPECT_EQ(book.value("SELECT Udf_NtoD(45859) || ' ' || Udf_NtoD(1)"), "2025-07-21 1899-12-31");
  // Without coalesce the outcome would depend on how value() renders a null. The word makes the
  // null itself visible.
  EXPECT_EQ(book.value("SELECT coalesce(Udf_NtoD(0), 'null')"), "null");
}

// One loan of 1100 is paid in two receipts, 220 on day 45310 and 880 on day 45320, and is then
// asked about on days before and on the second receipt. The pending count is dues fallen less dues
// paid: days 45307 to 45312 make six dues of 110, 220 pays two of them, and four remain.
TEST(FunctionsTest, BalancesAndPendingDuesAsOfADayCountOnlyReceiptsUpToThatDay) {
  LoanBook book;
  LoanTerms terms;
  terms.partySno = book.party("Meena");
  const int loan = book.loan(terms);  // total 1100, dues of 110 from day 45307
  // This changes the terms after the first loan is saved, so just the second loan has a zero due
  // amount. It must still appear in the pending list, with 0 dues, although there is no due to
  // divide its receipts by.
  terms.dueAmount = Money();
  const int noDue = book.loan(terms);
  ASSERT_NE(book.receipt({{loan, Money::fromUnits(220)}}, 45310), 0);
  ASSERT_NE(book.receipt({{loan, Money::fromUnits(880)}}, 45320), 0);  // paid off later
  // 1100 less 220 leaves 880, because the receipt of day 45320 lies after the day asked for.
  EXPECT_EQ(book.money("SELECT Balance FROM Udf_ColLoanBalance($1, 45315)", {db::Value::integer(loan)}),
            Money::fromUnits(880));
  // The day asked for is included: the receipt dated 45320 already counts on 45320 and brings the
  // balance to zero.
  EXPECT_EQ(book.money("SELECT Balance FROM Udf_ColLoanBalance($1, 45320)", {db::Value::integer(loan)}),
            Money());
  // On day 45312 six dues have fallen and two are paid.
  EXPECT_EQ(book.value("SELECT string_agg(Loan_Sno || ':' || PendDue || ':' || Rcpt_Amount::numeric(19, 4), ' ' "
                       "ORDER BY Loan_Sno) FROM Udf_ColLoanPendingList(45312)"),
            QStringLiteral("%1:4:220.0000 %2:0:0.0000").arg(loan).arg(noDue));
  // A fully paid loan leaves the list instead of showing zero pending dues. Zero dues alone do not
  // remove a loan, as the second loan showed above.
  EXPECT_EQ(book.intValue("SELECT count(*) FROM Udf_ColLoanPendingList(45320) WHERE Loan_Sno = $1",
                          {db::Value::integer(loan)}),
            0);
  // The row of type 1 spells the total of 1100 as principal plus interest, each with two decimals.
  EXPECT_EQ(book.value("SELECT Particulars FROM Udf_ColLoanSummary($1) WHERE Type = 1",
                       {db::Value::integer(loan)}),
            "1000.00+100.00");
}

// Each case saves a further loan for the same party and reads its statement back by loan number,
// so earlier loans do not disturb later ones. The amounts run up to nine digits before the point,
// which a number format with too few places would not write in full.
TEST(FunctionsTest, TheLoanStatementWritesAmountsOfAnySize) {
  LoanBook book;
  LoanTerms terms;
  terms.partySno = book.party("Meena");
  struct Case {
    Money amount, interest;
    const char* particulars;
  };
  // Raw money counts ten-thousandths, so 1234567890100 is 123456789.01 and 9999999999900 is
  // 999999999.99. The zero interest must still be written as 0.00.
  const Case cases[] = {
      {Money::fromUnits(10000), Money::fromUnits(1500), "10000.00+1500.00"},
      {Money::fromUnits(10000000), Money::fromUnits(0), "10000000.00+0.00"},
      {Money::fromRaw(1234567890100), Money::fromRaw(9999999999900), "123456789.01+999999999.99"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.particulars);
    terms.amount = c.amount;
    terms.interest = c.interest;
    const int loan = book.loan(terms);
    // A loan number of 0 means the save failed. Stopping here shows the database's reason instead
    // of a puzzling mismatch in the text.
    ASSERT_NE(loan, 0) << book.lastError().toStdString();
    EXPECT_EQ(book.value("SELECT Particulars FROM Udf_ColLoanSummary($1) WHERE Type = 1",
                         {db::Value::integer(loan)}),
              c.particulars);
  }
}

// The register of first loans and of further loans takes the same filters as the full register.
TEST(ViewsTest, TheRegisterOfNewAndOfOldLoansSplitsTheFullRegister) {
  LoanBook book;
  LoanTerms terms;
  terms.partySno = book.party("Asha", 1, {1});
  const int first = book.loan(terms);
  // The second and third loans share this later date, and the third differs from the second in
  // loan type alone.
  terms.date = 45310;
  const int second = book.loan(terms);
  terms.loanType = 2;
  const int weekly = book.loan(terms);
  // The product is zero as soon as one of the three saves failed, so one check covers them
  // together.
  ASSERT_NE(first * second * weekly, 0) << book.lastError().toStdString();
  // Joins the loan numbers a register returns into one text. The procedure name has to be spliced
  // into the SQL because a function name cannot be a bound parameter, while the loan type is
  // bound. Days 0 to 99999 leave none of these loans out.
  const auto keys = [&](const char* procedure, int loanType) {
    return book.value(QStringLiteral("SELECT string_agg(Loan_Sno::text, ',') FROM %1(0, 99999, 0, $1)")
                          .arg(QLatin1String(procedure)),
                      {db::Value::integer(loanType)});
  };
  // The query has no ORDER BY, so this text also expects the register to return the loans in the
  // order they were saved.
  const QString all = QStringLiteral("%1,%2,%3").arg(first).arg(second).arg(weekly);
  // Loan type 0 means no filter on type, since the weekly loan is listed beside the others.
  EXPECT_EQ(keys("Stp_ColLoanPaymentDisplay", 0), all);
  EXPECT_EQ(keys("Stp_ColLoanPaymentDisplayNew", 0), QString::number(first));
  EXPECT_EQ(keys("Stp_ColLoanPaymentDisplayOld", 0), QStringLiteral("%1,%2").arg(second).arg(weekly));
  EXPECT_EQ(keys("Stp_ColLoanPaymentDisplayOld", 2), QString::number(weekly));
  // The party's first loan is not of type 2, so no row is left. string_agg over no rows is null,
  // which is expected to read as an empty text.
  EXPECT_EQ(keys("Stp_ColLoanPaymentDisplayNew", 2), "");
}

// A join to the address table would repeat a loan once per address. With one party and one loan,
// each source below must therefore count exactly one row.
TEST(ViewsTest, APartyWithTwoAddressesHasOneRowPerLoan) {
  LoanBook book;
  LoanTerms terms;
  terms.partySno = book.party("Meena", 1, {1, 1});
  const int loan = book.loan(terms);
  ASSERT_NE(loan, 0) << book.lastError().toStdString();
  // Proves that the party really has two address rows. With fewer, the counts below would pass
  // without testing anything.
  ASSERT_EQ(book.intValue("SELECT count(*) FROM AccLedger_Address"), 2);
  // The list mixes views with set-returning functions. Those written with empty brackets rely on
  // the default values of their parameters.
  for (const char* source :
       {"Vi_ColLoanPayment", "Vi_ColLoanPaymentNew", "Vi_ColPartyMaster",
        "Stp_ColLoanPaymentDisplay()", "Stp_ColLoanPartySelectionList()",
        "Stp_GetPartyLoanList()", "Stp_ColLoanPaymentAlter(1)"}) {
    SCOPED_TRACE(source);
    EXPECT_EQ(book.intValue(QStringLiteral("SELECT count(*) FROM ") + source), 1);
  }
  EXPECT_EQ(book.intValue("SELECT AddressType FROM Vi_ColLoanPayment"), 1);
}

// Compares the whole column list as one text, so a column that is added, dropped, renamed or moved
// fails the test. A deliberate change to the view has to be made here too.
TEST(ViewsTest, TheLoanViewHasTheColumnsItsReadersBindTo) {
  LoanBook book;
  const char* expected =
      "loan_sno loan_seriessno loan_serial loan_date loan_entrytype loan_ledtype loan_remarks "
      "loan_type loan_colnday party_id party_mid party_indexpos party_grnt group_sno group_code "
      "group_mcode group_name group_mname group_printname group_contact group_phone "
      "party_imgfile party_sno led_sno led_name led_mname led_printname led_printnamelang "
      "led_alias led_malias led_grpsno mas_sno led_open limit_amount address_sno addresstype "
      "led_father led_add1 led_add2 led_add3 led_add4 led_add5 area_sno ph_resi ph_off "
      "ph_mobile area_name area_mname area_slno coln_wday area_headno loan_amount "
      "loan_interest loan_total loan_rcvdamt loan_rcptamt loan_docchg loan_paidby paidby "
      "loan_totdues loan_dueamt loan_duestarts loan_duemature loan_agentsno loan_agentname "
      "loan_nippuon loan_vchsno loan_cancel loan_cremarks loan_branchsno user_sno user_name "
      "status acctype";
  // PostgreSQL folds unquoted names to lower case, so both the view name and the columns are
  // written that way here.
  EXPECT_EQ(book.value("SELECT string_agg(column_name, ' ' ORDER BY ordinal_position) FROM "
                       "information_schema.columns WHERE table_name = 'vi_colloanpayment'"),
            expected);
}

TEST(ViewsTest, TheOtherViewsHaveTheColumnsTheirReadersBindTo) {
  LoanBook book;
  struct Case {
    const char* view;
    const char* columns;
  };
  const Case cases[] = {
      {"vi_colloanreceiptdetail",
       "mas_sno series_sno vch_date vch_no agent_name agent_printname agent_sno area_name "
       "area_sno det_sno loan_sno loan_date loan_serial party_id party_mid party_imgfile led_sno "
       "party_name party_printname loan_type loan_total loan_rcvdamt loan_rcptamt loan_totdues "
       "loan_dueamt loan_duestarts loan_duemature rcpt_refno rcpt_amount rcpt_default rcpt_less "
       "rcpt_excessamt rcpt_total rcpt_vchsno vch_remarks vch_cancel vch_cremarks user_sno "
       "user_name rcpt_branchsno acctype loan_nippuon"},
      {"vi_colloanreceiptdetail1",
       "mas_sno rcpt_date rcpt_amount rcpt_cancel party_sno area_sno loan_sno loan_date "
       "loan_type loan_colnday rcpt_branchsno"},
      {"vi_colloanreceiptmaster",
       "mas_sno rcpt_vchsno series_sno vch_no vch_date agent_name agent_printname agent_sno "
       "area_name area_sno rcpt_excessamt rcpt_total vch_remarks vch_cancel vch_cremarks "
       "user_sno user_name rcpt_branchsno acctype"},
      {"vi_colloansetup",
       "loanledgrpsno allowopening usemultipleloan defaultinterest defaultdocchg "
       "calcnippuafterdaily calcnippuafterweekly calcnippuaftermonthly calcnippuafterbiweekly "
       "duestartasadvance loanledgrpname interestledsno intled_name docchgledsno docled_name "
       "defaultledsno defled_name addlessledsno addled_name excessledsno excessled_name "
       "imagepath branch_sno"},
      {"vi_colpartymaster",
       "party_sno party_id party_mid party_indexpos party_grnt party_imgfile party_ledsno "
       "led_name led_mname led_printname led_printnamelang led_alias led_malias led_grpsno "
       "led_open limit_amount addresstype led_father led_add1 led_add2 led_add3 led_add4 "
       "led_add5 area_sno area_slno ph_resi ph_off ph_mobile area_name area_mname area_under "
       "coln_wday group_sno group_code group_mcode group_name group_mname group_printname "
       "group_contact group_address1 group_address2 group_address3 group_address4 "
       "group_address5 group_phone user_sno party_branchsno address_sno led_city led_pin "
       "contact_person email_id cst_no tin_no pan_no add_remarks"},
      {"vi_colclosedloanlist",
       "vch_date loan_sno loan_serial loan_ledtype loan_type party_sno party_id party_name "
       "party_printname party_indexpos area_name loan_branchsno"},
      {"vi_loanwiseamtreceived", "loan_sno rcpt_amount"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view);
    // The view name is compared with data in the catalogue and not used as an identifier, so it
    // can be a bound parameter.
    EXPECT_EQ(book.value("SELECT string_agg(column_name, ' ' ORDER BY ordinal_position) FROM "
                         "information_schema.columns WHERE table_name = $1",
                         {db::Value::text(c.view)}),
              c.columns);
  }
  // The New and Old views are the loan view without the ledger type and the photo file.
  for (const char* view : {"vi_colloanpaymentnew", "vi_colloanpaymentold"}) {
    SCOPED_TRACE(view);
    // The expected list is computed from the loan view, so a column added there must be added to
    // both of these views, in the same place.
    EXPECT_EQ(book.value("SELECT string_agg(column_name, ' ' ORDER BY ordinal_position) FROM "
                         "information_schema.columns WHERE table_name = $1",
                         {db::Value::text(view)}),
              book.value("SELECT string_agg(column_name, ' ' ORDER BY ordinal_position) FROM "
                         "information_schema.columns WHERE table_name = 'vi_colloanpayment' "
                         "AND column_name NOT IN ('loan_ledtype', 'party_imgfile')"));
  }
}

// Weekly and bi-weekly offsets count periods: 5 weeks are 35 days and 2 fortnights are 28. The
// daily 30 and the monthly 2 are expected unchanged.
TEST(ViewsTest, TheBadDebtDayFollowsTheSettingsOffsetOfEachLoanType) {
  LoanBook book;  // offsets: daily 30, weekly 5, monthly 2, bi-weekly 2
  LoanTerms terms;
  terms.partySno = book.party("Meena");
  const int expected[] = {30, 35, 2, 28};
  // Types 1 to 4 follow the order daily, weekly, monthly, bi-weekly, which is also the order of
  // the expected values.
  for (int type = 1; type <= 4; ++type) {
    terms.loanType = type;
    const int loan = book.loan(terms);
    // Taking the difference from the maturity day keeps the check independent of the loan's own
    // dates.
    EXPECT_EQ(book.intValue("SELECT Loan_NippuOn - Loan_DueMature FROM Vi_ColLoanPayment "
                            "WHERE Loan_Sno = $1",
                            {db::Value::integer(loan)}),
              expected[type - 1])
        << "loan type " << type;
  }
}

}  // namespace
