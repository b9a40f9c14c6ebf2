// The clean-up of loan payment and loan receipt vouchers that no loan or receipt points to.
#include <QDate>
#include <QFile>
#include "clsCurDataBase.h"
#include "clsGenCompany.h"
#include "clsUtility.h"
#include "company_fixture.h"
#include "invalid_col_vouchers.h"
#include "program_folder.h"
#include "shell/globals.h"

namespace {

using testsupport::PromptKind;

// A loan and a receipt holding their vouchers (71, 73); a payment voucher whose loan is gone
// (72), a receipt voucher its receipt no longer points to (74), an opening voucher (75) that
// no loan holds but is of another type.
const char* const Vouchers = R"(
INSERT INTO AccLedger_Master (Led_Sno, Led_Name, Led_mName, Led_GrpSno) VALUES (20, 'Asha', 'ASHA', 31);
INSERT INTO ColPartyMaster (Party_Sno, Party_ID, Party_mID, Party_LedSno, Party_BranchSno) VALUES (1, 'A', 'A', 20, 1);
INSERT INTO AccVoucher_Master (Mas_Sno, VchType_Sno, Series_Sno, Branch_Sno, Vch_No1, Vch_Date, User_Sno)
  SELECT v.sno, v.type, (SELECT min(Series_Sno) FROM AccVchSeries_Table s WHERE s.VchType_Sno = v.type), 1,
         v.no, v.day, 1
  FROM (VALUES (71, 12, 'P1', 45400), (72, 12, 'P2', 45401), (73, 13, 'R3', 45402), (74, 13, 'R4', 45403),
               (75, 8, 'O5', 45404)) v(sno, type, no, day);
INSERT INTO ColLoanPayment (Loan_Sno, Loan_SeriesSno, Loan_PartySno, Loan_Amount, Loan_PaidBy, Loan_AgentSno,
                            Loan_VchSno, Loan_BranchSno)
  SELECT 1, (SELECT min(Series_Sno) FROM AccVchSeries_Table WHERE VchType_Sno = 12), 1, 1000, 2, 1, 71, 1;
INSERT INTO ColLoanReceipt_Master (Mas_Sno, Rcpt_SeriesSno, Rcpt_AgentSno, Rcpt_VchSno, Rcpt_UserSno, Rcpt_BranchSno)
  SELECT 1, (SELECT min(Series_Sno) FROM AccVchSeries_Table WHERE VchType_Sno = 13), 1, 73, 1, 1;
)";

// Builds one company database for a test to fill with the vouchers above. The company name set
// here appears in the heading of the list file.
class InvalidColVouchers : public CompanyTest {
protected:
  void SetUp() override {
    CompanyTest::SetUp();
    clsCurDataBase builder;
    // A fatal failure in SetUp keeps the test body from running on a half-built database.
    ASSERT_TRUE(builder.Create("Col_24_001", false, 72)) << builder.ErrorText().toStdString();
    gCompany->setName("Alpha Finance");
  }
  QString vouchers() {
    // Reads only numbers above 70, so vouchers with lower numbers cannot disturb the comparison.
    // PostgreSQL folds unquoted names to lower case, hence col_24_001 for Col_24_001.
    return value("col_24_001", "SELECT string_agg(Mas_Sno::text, ',' ORDER BY Mas_Sno) FROM AccVoucher_Master "
                               "WHERE Mas_Sno > 70").toString();
  }
  static QString listPath() { return basekit::programFolder() + "/InvalidCollection.Txt"; }
  static QString listed() {
    // A missing file gives its own text, so it can be told from an empty one.
    QFile file(listPath());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString("(no file)");
  }
  static void writeList(const QString& text) {
    QFile file(listPath());
    // Opening for writing empties an existing file. A failure here leaves only this helper, and
    // the calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
  }
};

TEST_F(InvalidColVouchers, ABookWithoutOrphansAsksNothingAndWritesNothing) {
  exec("col_24_001", Vouchers);
  // Removes the two orphans beforehand. Voucher 75 stays in, which shows that an opening voucher
  // held by no loan is not taken for an orphan.
  exec("col_24_001", "DELETE FROM AccVoucher_Master WHERE Mas_Sno IN (72, 74)");
  DeleteInvalidColVoucher(gCnnStr);
  EXPECT_TRUE(prompts->shown().empty());
  EXPECT_EQ(listed(), "(no file)");
  EXPECT_EQ(vouchers(), "71,73,75");
}

TEST_F(InvalidColVouchers, CancelKeepsTheVouchersAndAnEarlierList) {
  exec("col_24_001", Vouchers);
  // An older list has to be there first, to show that cancelling leaves it as it was.
  writeList("earlier list");
  // The count of 2 stands for vouchers 72 and 74. The wording has to match the program's own text,
  // spelling included.
  prompts->expect(PromptKind::Box, "There are 2 Invalid Collection Vouchers found..it is advisible to delete. "
                                   "Proceed now..?", basekit::AnswerCancel);
  DeleteInvalidColVoucher(gCnnStr);
  EXPECT_EQ(vouchers(), "71,72,73,74,75");
  EXPECT_EQ(listed(), "earlier list");
}

TEST_F(InvalidColVouchers, OkDeletesTheOrphansAndListsThemPaymentsFirst) {
  exec("col_24_001", Vouchers);
  writeList("earlier list");
  // Part of the message is enough here; the full sentence is checked in the cancel test.
  prompts->expect(PromptKind::Box, "Invalid Collection Vouchers found", basekit::AnswerOk);
  // Answering No keeps the test from opening the list in another program.
  prompts->expect(PromptKind::Box, "The following vouchers are deleted..\r\nDo you want open the file now..!",
                  basekit::AnswerNo);
  DeleteInvalidColVoucher(gCnnStr);
  EXPECT_EQ(vouchers(), "71,73,75");
  const QString today = clsUtility::DateToText(core::toDayNumber(QDate::currentDate()), 0);
  // The new list replaces the earlier one. Day 45383 is 1 April 2024, so 45401 prints as
  // 19/04/2024 and 45403 as 21/04/2024. The numbering runs on from payments to receipts.
  EXPECT_EQ(listed(), "List of Deleted Collection Vouchers - " + today + " - Alpha Finance\r\n"
                      "\r\n"
                      "1.Vch Date : 19/04/2024\tVch No : P2\tVch Type : Loan Payment\r\n"
                      "\r\n"
                      "2.Vch Date : 21/04/2024\tVch No : R4\tVch Type : Loan Receipt\r\n"
                      "\r\n");

  // The next run finds nothing more.
  DeleteInvalidColVoucher(gCnnStr);
  // Still the two prompts of the first run, so the second run asked nothing.
  EXPECT_EQ(prompts->shown().size(), 2u);
}

TEST_F(InvalidColVouchers, ARefusedDeletionEndsTheRunAndIsShown) {
  exec("col_24_001", Vouchers);
  // The second orphan is a ledger's opening voucher, which the engine will not delete.
  exec("col_24_001", "UPDATE AccLedger_Branch SET Mas_Sno = 74 WHERE Led_Sno = 1 AND Branch_Sno = 1");
  // After OK comes the error in place of the offer to open the list, so an aborted run does not
  // report success.
  prompts->expect(PromptKind::Box, "Invalid Collection Vouchers found", basekit::AnswerOk);
  prompts->expect(PromptKind::Message, "Ledger Opening Entry..alter the ledger", basekit::AnswerOk);
  DeleteInvalidColVoucher(gCnnStr);
  // Voucher 72 went before 74 was refused. The deletions are therefore not one transaction, and
  // the list has to be right for a run that stops halfway.
  EXPECT_EQ(vouchers(), "71,73,74,75") << "deleted before the error stays deleted";
  EXPECT_FALSE(listed().contains("R4")) << "the list names only deleted vouchers";
  // The error is also written to the log in the program folder, with the name of the class that
  // met it.
  QFile log(basekit::programFolder() + "/ErrList.Txt");
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QString logged = QString::fromUtf8(log.readAll());
  EXPECT_TRUE(logged.contains("clsCurDataBase") && logged.contains("Ledger Opening Entry..alter the ledger"))
      << logged.toStdString();
}

}  // namespace
