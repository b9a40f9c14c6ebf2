// The accounts routines other screens call: signed amount texts, a ledger's balance in both
// books and the invalid-voucher list.
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include "acc_amount_text.h"
#include "clsGenCompany.h"
#include "globals.h"
#include "masters_fixture.h"
#include "modAccFunction.h"
#include "program_folder.h"

namespace {

using core::Money;
using loanstest::MainBranch;
using testsupport::PromptKind;

constexpr int DirectLedger = 1;
constexpr int CashLedger = 2;

// Raw money counts ten-thousandths: 1500.5 becomes 15005000 and 0.005 becomes 50. The cast drops
// whatever lies beyond the fourth decimal.
Money units(double value) { return Money::fromRaw(static_cast<qint64>(value * 10000)); }

// Logs in to the main branch and swaps the text viewer for one that notes the path in opened_, so
// a test can check what would be opened without starting a desktop program.
class AccFunctionTest : public loanstest::MastersFixture {
protected:
  void SetUp() override {
    MastersFixture::SetUp();
    logIn(MainBranch);
    previousViewer_ = setTextViewer([this](const QString& path) { opened_ << path; });
  }
  // The viewer captures this object, so the previous one must be put back before the fixture goes
  // away.
  void TearDown() override {
    setTextViewer(previousViewer_);
    MastersFixture::TearDown();
  }
  // Moves an amount in one book from the direct ledger to the cash ledger (a debit balance
  // on cash for a positive amount).
  void debitCash(Money amount, bool suspense) {
    // The fixed day lies before the 30 June 2024 up to which the tests ask for the balance, so the
    // journal is counted.
    const core::DayNumber day = core::toDayNumber(QDate(2024, 6, 10));
    const int series = journalSeries(MainBranch, suspense);
    // A negative amount is posted as its absolute value with the two ledgers exchanged: -250.5
    // credits cash with 250.50.
    if (amount.isNegative())
      postJournal(CashLedger, DirectLedger, day, amount.abs(), series);
    else
      postJournal(DirectLedger, CashLedger, day, amount, series);
  }
  // Builds the records in memory with the four columns that invalidVoucherLines reads. Row i is
  // voucher J/i of day i in June 2024; the second has a fraction in its amount, so both a whole
  // and a broken difference get formatted.
  static std::unique_ptr<db::Recordset> invalidRows(int count) {
    auto rows = std::make_unique<db::Recordset>(std::vector<db::FieldInfo>{
        {"Vch_No", db::FieldType::Text}, {"Vch_Date", db::FieldType::Int}, {"VchType_Name", db::FieldType::Text},
        {"AmtDiff", db::FieldType::Money}});
    for (int i = 1; i <= count; ++i)
      rows->appendRow({QStringLiteral("J/%1").arg(i), core::toDayNumber(QDate(2024, 6, i)), QStringLiteral("Journal"),
                       QVariant::fromValue(units(i == 2 ? 1500.5 : 1500))});
    return rows;
  }
  static QString logPath() { return basekit::programFolder() + "/InvalidVouchers.Txt"; }

  TextViewer previousViewer_;
  QStringList opened_;
};

}  // namespace

// Checks each amount without and with a mask. The mask adds the digit grouping, as in 1,500.00,
// while the word and the rounding stay the same; zero gives an empty text in both forms.
TEST(AccAmountText, SignGivesTheWordAndZeroIsEmpty) {
  const struct {
    Money amount;
    const char* plain;
    const char* masked;
  } cases[] = {
      {units(-1500), "1500.00 Dr", "1,500.00 Dr"},
      {units(250.5), "250.50 Cr", "250.50 Cr"},
      {units(0.005), "0.01 Cr", "0.01 Cr"},  // half away from zero
      {Money(), "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(drCrText(c.amount), c.plain);
    EXPECT_EQ(drCrText(c.amount, "99,99,99,99,999.99"), c.masked);
  }
}

// The inputs count debits as positive, as debitCash does, so 1500 is expected as Dr and -250.5 as
// Cr. In the last case the books cancel out: each still shows its 100.00, but the total is empty.
TEST_F(AccFunctionTest, BalanceDetailShowsEachBookAndTheTotal) {
  const struct {
    double original;
    double suspense;
    const char* lines[3];
  } cases[] = {
      {1500, 0, {"1500.00 Dr", "", "1500.00 Dr"}},
      {0, -250.5, {"", "250.50 Cr", "250.50 Cr"}},
      {-100, 100, {"100.00 Cr", "100.00 Dr", ""}},
  };
  for (const auto& c : cases) {
    // Clears the vouchers of the case before, whose amounts would otherwise add to this one's
    // balances.
    database_.exec("TRUNCATE AccVoucher_Master CASCADE");
    if (c.original != 0) debitCash(units(c.original), false);
    if (c.suspense != 0) debitCash(units(c.suspense), true);
    // The answer is queued before the call, since the box appears while ShowBalanceDetail is
    // running.
    prompts_->expect(PromptKind::Message, "Orginal", basekit::AnswerOk);
    ShowBalanceDetail(CashLedger, core::toDayNumber(QDate(2024, 6, 30)), gCompany->YearFrom());
    ASSERT_FALSE(prompts_->shown().empty());
    const testsupport::ShownPrompt& box = prompts_->shown().back();
    EXPECT_EQ(box.title, "Balance Detail");
    const QStringList lines = box.text.split('\n');
    ASSERT_EQ(lines.size(), 3);
    const char* labels[3] = {"Orginal", "Suspense", "Total"};
    for (int i = 0; i < 3; ++i) {
      EXPECT_TRUE(lines[i].startsWith(labels[i])) << lines[i].toStdString();
      // Takes everything after the first colon, so an empty balance compares equal to "".
      EXPECT_EQ(lines[i].section(':', 1).trimmed(), c.lines[i]) << labels[i] << " of case " << c.original;
    }
  }
}

TEST_F(AccFunctionTest, AFailedBalanceIsShownAsTheEnginesTextNotAsEmptyBalances) {
  // Dropping the database function makes the balance query itself fail. The expected text is in
  // lower case because PostgreSQL folds unquoted names to lower case.
  database_.exec("DROP FUNCTION Stp_AccLedgerBalance");
  prompts_->expect(PromptKind::Message, "stp_accledgerbalance", basekit::AnswerOk);
  ShowBalanceDetail(CashLedger, core::toDayNumber(QDate(2024, 6, 30)), gCompany->YearFrom());
  // The balance box must not appear at all, and the log must name both the module and the routine.
  EXPECT_FALSE(prompts_->wasShown("Orginal"));
  QFile log(basekit::programFolder() + "/ErrList.Txt");
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QString logged = QString::fromUtf8(log.readAll());
  EXPECT_TRUE(logged.contains("modAccFunction")) << logged.toStdString();
  EXPECT_TRUE(logged.contains("ShowBalanceDetail")) << logged.toStdString();
}

// Follows the whole path with three vouchers: the file's lines, the question naming the file, and
// the viewer called once with that path after a Yes.
TEST_F(AccFunctionTest, InvalidVouchersAreWrittenNumberedAndOfferedByTheFileWritten) {
  auto rows = invalidRows(3);
  prompts_->expect(PromptKind::Box, "InvalidVouchers.Txt", basekit::AnswerYes);
  InvalidVoucherLog(*rows);
  QFile file(logPath());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  const QStringList lines = text.split("\r\n");
  ASSERT_EQ(lines.size(), 9);  // eight lines, each ended by CR LF
  EXPECT_EQ(lines[0], "List of Invalid Vouchers As On " + QDate::currentDate().toString("dd/MM/yyyy") + " - " +
                          gCompany->Name());
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "1.VchNo : J/1\tVch Date : 01/06/2024\tVch Type : Journal\tAmount Diff : 1500");
  EXPECT_EQ(lines[4], "2.VchNo : J/2\tVch Date : 02/06/2024\tVch Type : Journal\tAmount Diff : 1500.5");
  for (int blank : {3, 5, 7, 8}) EXPECT_EQ(lines[blank], "") << blank;
  // The path in the message may use either the platform's separators or forward slashes.
  EXPECT_TRUE(prompts_->shown().back().text.contains(QDir::toNativeSeparators(logPath())) ||
              prompts_->shown().back().text.contains(logPath()));
  EXPECT_EQ(opened_, QStringList{logPath()});
}

// Covers an empty list twice: with no file present, where none may be created, and after a real
// run, where the existing file must survive.
TEST_F(AccFunctionTest, NoInvalidVouchersTouchNoFileAndLogNothing) {
  auto none = invalidRows(0);
  InvalidVoucherLog(*none);  // no file there yet: nothing written, nothing logged
  EXPECT_FALSE(QFile::exists(logPath()));
  EXPECT_FALSE(QFile::exists(basekit::programFolder() + "/ErrList.Txt"));

  auto one = invalidRows(1);
  // A No still leaves the file written; it just keeps the viewer from being called, which the
  // empty opened_ at the end confirms.
  prompts_->expect(PromptKind::Box, "InvalidVouchers.Txt", basekit::AnswerNo);
  InvalidVoucherLog(*one);
  EXPECT_FALSE(QFile::exists(basekit::programFolder() + "/ErrList.Txt"));
  // An unchanged modification time shows that the empty list did not reopen and truncate the file.
  const QDateTime written = QFileInfo(logPath()).lastModified();
  InvalidVoucherLog(*none);
  EXPECT_EQ(QFileInfo(logPath()).lastModified(), written);
  EXPECT_TRUE(opened_.isEmpty());
}
