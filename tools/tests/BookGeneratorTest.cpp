#include <gtest/gtest.h>
#include "TestDatabase.h"
#include "book_checks.h"
#include "book_generator.h"
#include "company_book.h"

namespace {

// A company database built in company creation's order, copied for each test.
class GeneratedBook : public testsupport::ScratchDatabase {
public:
  GeneratedBook()
      : ScratchDatabase(QStringLiteral("company_book"), [](const QString& cnn) {
          try {
            devtools::buildCompanySchema(cnn);
            return QString();
          } catch (const std::exception& error) {
            return QString::fromStdString(error.what());
          }
        }) {}

  devtools::BookSummary generate(std::uint64_t seed, int months = 2) {
    devtools::GeneratorOptions options;
    options.seed = seed;
    options.scale = 0.01;
    options.months = months;
    return devtools::generateBook(connectionString(), options);
  }

  int count(const QString& sql) const { return intValue(sql); }
  // What a reader of the book sees of every loan and collection, in key order.
  QString digest() const {
    return value(
        "SELECT md5(string_agg(concat_ws('|', l.Loan_Serial, l.Loan_Date, l.Loan_Type, l.Loan_EntryType, "
        "l.Loan_LedType, l.Loan_Amount, l.Loan_RcvdAmt, l.Loan_RcptAmt, l.Loan_DueStarts, l.Loan_DueMature, "
        "p.Party_ID, l.Loan_BranchSno), ',' ORDER BY l.Loan_Sno)) "
        "FROM ColLoanPayment l JOIN ColPartyMaster p ON p.Party_Sno = l.Loan_PartySno");
  }
};

TEST(BookGenerator, SmallBookIsWholeAndConsistent) {
  GeneratedBook book;
  const devtools::BookSummary summary = book.generate(7);

  EXPECT_EQ(summary.parties, 100);
  EXPECT_EQ(summary.loans, 200);
  EXPECT_GE(summary.branches, 2);
  EXPECT_EQ(book.count("SELECT count(*) FROM GenBranch"), summary.branches);
  EXPECT_EQ(book.count("SELECT count(*) FROM ColPartyMaster"), summary.parties);
  EXPECT_EQ(book.count("SELECT count(*) FROM ColLoanPayment"), summary.loans);
  EXPECT_EQ(book.count("SELECT count(*) FROM ColLoanReceipt_Detail"), summary.receiptLines);
  EXPECT_EQ(book.count("SELECT count(DISTINCT Loan_Type) FROM ColLoanPayment"), 4);
  EXPECT_EQ(book.count("SELECT count(DISTINCT Loan_BranchSno) FROM ColLoanPayment"), summary.branches);
  // Each party's first loan is its new one.
  EXPECT_EQ(book.count("SELECT count(*) FROM ColLoanPayment WHERE Loan_LedType = 1"), summary.parties);
  EXPECT_GT(summary.receipts, 60);

  // The trigger's totals agree with the lines, no loan is over-collected, and every loan
  // and receipt shows in the views the screens read.
  EXPECT_EQ(book.count("SELECT count(*) FROM ColLoanPayment l WHERE Loan_RcptAmt <> "
                       "(SELECT coalesce(sum(Rcpt_Amount), 0) FROM ColLoanReceipt_Detail d WHERE d.Loan_Sno = l.Loan_Sno)"),
            0);
  EXPECT_EQ(book.count("SELECT count(*) FROM ColLoanPayment "
                       "WHERE Loan_Amount + Loan_Interest - Loan_RcvdAmt - Loan_RcptAmt < 0"),
            0);
  EXPECT_EQ(book.count("SELECT count(DISTINCT Loan_Sno) FROM Vi_ColLoanPayment"), summary.loans);
  EXPECT_EQ(book.count("SELECT count(*) FROM Vi_ColLoanReceiptDetail"), summary.receiptLines);
  EXPECT_EQ(book.value("SELECT sum(Rcpt_Total) FROM ColLoanReceipt_Master"), summary.collected.toText4());
  // Every loan and receipt voucher balances (an opening entry carries one side only).
  EXPECT_EQ(book.count("SELECT count(*) FROM (SELECT d.Mas_Sno FROM AccVoucher_Detail d "
                       "JOIN AccVoucher_Master m ON m.Mas_Sno = d.Mas_Sno WHERE m.VchType_Sno <> 8 "
                       "GROUP BY d.Mas_Sno HAVING sum(d.Credit) <> sum(d.Debit)) v"),
            0);
  EXPECT_EQ(book.count("SELECT count(*) FROM ColLoanPayment WHERE Loan_EntryType = 2"), summary.openingLoans);
  // Serials stay unique across branches.
  EXPECT_EQ(book.count("SELECT count(DISTINCT Loan_Serial) FROM ColLoanPayment"), summary.loans);
}

TEST(BookGenerator, SameSeedGivesTheSameBookAndAnotherSeedAnother) {
  GeneratedBook first, second, other;
  first.generate(11, 1);
  second.generate(11, 1);
  other.generate(12, 1);
  EXPECT_EQ(first.digest(), second.digest());
  EXPECT_NE(first.digest(), other.digest());
}

}  // namespace

TEST(BookGenerator, ReportsOfAGeneratedBookAgreeAtEveryLevel) {
  GeneratedBook book;
  const devtools::BookSummary summary = book.generate(7);
  EXPECT_GT(summary.accountVouchers, 0);
  EXPECT_GT(book.count("SELECT count(*) FROM AccBillBreak_Detail WHERE AdjNo = 2"), 0);
  const QString cnn = book.connectionString();
  QList<int> branches;
  for (int b = 1; b <= summary.branches; ++b) branches << b;
  // The year so far, a span inside it and one across 1 April (the opening loans stand before it).
  const QList<std::pair<int, int>> periods = {{45383, 45443}, {45400, 45420}, {45350, 45430}};
  QStringList problems;
  for (const auto& [from, to] : periods) {
    for (int view : {0, 1, 2}) problems << ledgerkit_test::checkSelection(cnn, {0, view, from, to});
    problems << ledgerkit_test::checkSelection(cnn, {branches.last(), 0, from, to});
    problems << ledgerkit_test::checkBranchesAndBooksAddUp(cnn, from, to, branches);
  }
  EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}
