// The contract every caller binds to: for each member and each of its sets, the column names
// in order and their types (i integer, m money, t text, b flag).
#include <functional>
#include <gtest/gtest.h>
#include "clsColReport.h"
#include "report_book.h"

using namespace duestat_test;

namespace {

// The loan columns shared by the pending list, which appends five of its own, the first set of the
// loan summary, and the party history. A column added, moved or retyped here changes what all
// three are held to. The adjacent literals join into one string, so each line but the last needs
// its trailing space.
const char* const LoanView =
    "Loan_Sno:i Loan_SeriesSno:i Loan_Serial:t Loan_Date:i Loan_EntryType:i Loan_LedType:i "
    "Loan_Remarks:t Loan_Type:i Loan_ColnDay:i Party_ID:t Party_mID:t Party_IndexPos:i "
    "Party_Grnt:t Group_Sno:i Group_Code:t Group_mCode:t Group_Name:t Group_mName:t "
    "Group_PrintName:t Group_Contact:t Group_Phone:t Party_ImgFile:t Party_Sno:i Led_Sno:i "
    "Led_Name:t Led_mName:t Led_PrintName:t Led_PrintNameLang:i Led_Alias:t Led_mAlias:t "
    "Led_GrpSno:i Mas_Sno:i Led_Open:m Limit_Amount:m Address_Sno:i AddressType:i Led_Father:t "
    "Led_Add1:t Led_Add2:t Led_Add3:t Led_Add4:t Led_Add5:t Area_Sno:i Ph_Resi:t Ph_Off:t "
    "Ph_Mobile:t Area_Name:t Area_mName:t Area_Slno:i Coln_WDay:i Area_headno:i Loan_Amount:m "
    "Loan_Interest:m Loan_Total:m Loan_RcvdAmt:m Loan_RcptAmt:m Loan_DocChg:m Loan_PaidBy:i "
    "PaidBy:t Loan_TotDues:i Loan_DueAmt:m Loan_DueStarts:i Loan_DueMature:i Loan_AgentSno:i "
    "Loan_AgentName:t Loan_NippuOn:i Loan_VchSno:i Loan_Cancel:b Loan_CRemarks:t "
    "Loan_BranchSno:i User_Sno:i User_Name:t Status:i AccType:i";

// Writes a set's column metadata as name:kind words joined by single spaces, the same form as the
// expected strings, for example "Year:i Month:i". No row is read, so an empty set has a shape too.
QString shapeOf(const db::Recordset& rows) {
  QStringList columns;
  for (int column = 0; column < rows.fieldCount(); ++column) {
    const db::FieldInfo& info = rows.fieldInfo(column);
    // A type without a letter keeps the question mark, which occurs in no expected string, so the
    // comparison fails and its message shows the column.
    const char* kind = "?";
    switch (info.type) {
      case db::FieldType::Int: kind = "i"; break;
      case db::FieldType::Money: kind = "m"; break;
      case db::FieldType::Text: kind = "t"; break;
      case db::FieldType::Bool: kind = "b"; break;
      default: break;  // bigint, double, bytes: never in a report
    }
    columns << info.name + QLatin1Char(':') + QLatin1String(kind);
  }
  return columns.join(QLatin1Char(' '));
}

}  // namespace

// Each case runs on a runner of its own, and its sets are walked in step with the expected shapes:
// too few sets stop the test, too many fail it, and a wrong name, order or type fails that set.
// Days are integers in these shapes except in the export, whose dates are text.
TEST(LoanReportShape, EveryMemberAndSetHasTheContractColumns) {
  ReportBook book;
  // The lambdas capture this string and the loan key by reference, so both must stay in scope
  // until the loop has run.
  const QString cnn = book.cnn();
  const int loan = book.loan("L2");
  using Member = std::function<std::unique_ptr<db::Recordset>(clsColReport&)>;
  // One entry per member: its name for the messages, the call, and one expected string per set, in
  // the order the sets arrive.
  const struct {
    const char* member;
    // std::function lets lambdas with different captures share one array.
    Member call;
    std::vector<QString> sets;
  } cases[] = {
      {"GetLoanPendingDetailsRs",
       [&](clsColReport& r) {
         // The zeros leave the filters off; 0 to 1000 is the range of pending dues, wide enough
         // for the whole book.
         return r.GetLoanPendingDetailsRs(cnn, MonthTo(), 0, 0, 0, 0, 0, 0, 0, 1000, 0, 0);
       },
       {QString::fromLatin1(LoanView) +
        " Rcpt_Amount:m Rcpt_Total:m Last_Rcpt:i PendDue:i State:i"}},
      {"GetCollectionListRs",
       [&](clsColReport& r) { return r.GetCollectionListRs(cnn, MonthFrom(), MonthTo(), 0); },
       {"Loan_Sno:i Loan_Serial:t Loan_Date:i Loan_LedType:i Loan_Type:i Loan_ColnDay:i "
        "Party_Sno:i Party_ID:t Led_Name:t Led_mName:t Led_PrintName:t Party_IndexPos:i "
        "Party_ImgFile:t Area_Sno:i Area_Name:t Area_Slno:i Group_Sno:i Group_Name:t "
        "Loan_Total:m OpnBalance:m Loan_RcvdAmt:m Loan_RcptAmt:m Loan_DueStarts:i "
        "Loan_DueMature:i Loan_NippuOn:i Loan_DueAmt:m Rcpt_Date:i Rcpt_Amount:m Status:i "
        "Loan_AgentSno:i Loan_AgentName:t"}},
      {"GetBusinessStatusRs",
       [&](clsColReport& r) { return r.GetBusinessStatusRs(cnn, MonthFrom(), MonthTo(), 1, 0, 0); },
       {"OpnBalance:m Rcpt_Amount:m Total:i Status:i",
        "LoanPaid:m Rcpt_Amount:m Total:i Status:i Loan_Amount:m Loan_Interest:m",
        "ToTerm_Amt:m Total:i", "ToNippu_Amt:m Total:i"}},
      {"GetLoanSummaryRs", [&](clsColReport& r) { return r.GetLoanSummaryRs(cnn, loan); },
       {LoanView,
        "Type:i Loan_Sno:i Sno:i Loan_LedType:i Date:i Particulars:t Receipts:m Payments:m "
        "Remarks:t"}},
      {"GetPartyHistoryRs",
       [&](clsColReport& r) { return r.GetPartyHistoryRs(cnn, book.party("RAVI")); },
       {LoanView}},
      {"GetLoanAnalysisRs",
       [&](clsColReport& r) { return r.GetLoanAnalysisRs(cnn, 0, 99999, 0); },
       {"Year:i Month:i closed:i Issued2New:i Issued2Old:i"}},
      {"GetClosedLoanList",
       [&](clsColReport& r) { return r.GetClosedLoanList(cnn, 0, 99999, 0); },
       {"Vch_Date:i Loan_Sno:i Loan_Serial:t Loan_LedType:i Loan_Type:i Party_Sno:i "
        "Party_ID:t Party_Name:t Party_PrintName:t Party_IndexPos:i Area_Name:t "
        "Loan_BranchSno:i"}},
      {"GetPartyAnalysisRs", [&](clsColReport& r) { return r.GetPartyAnalysisRs(cnn, 0, 0, 0); },
       {"Party_Sno:i Party_ID:t Led_Name:t Led_mName:t Led_PrintName:t Led_Add1:t Led_Add2:t "
        "Led_Add3:t Party_IndexPos:i Area_Sno:i Area_Name:t Area_mName:t Live:i Closed:i "
        "Area_Slno:i Party_ImgFile:t"}},
      {"GetLiveLoanReceiptListRs",
       [&](clsColReport& r) { return r.GetLiveLoanReceiptListRs(cnn, 0, 0, 0, 0, 0); },
       {"Loan_Sno:i Rcpt_Date:i Rcpt_Total:m"}},
      {"GetExportLoansRs", [&](clsColReport& r) { return r.GetExportLoansRs(cnn); },
       {"Area_Sno:i Area_Name:t Area_Under:i Std_Flag:b Party_Sno:i Party_ID:t Party_Name:t "
        "Party_IndexPos:i Party_Grnt:t Ph_Mobile:t Led_Father:t Led_Add1:t Led_Add2:t "
        "Led_Add3:t Loan_Sno:i Loan_Date:t Loan_EntryType:i Loan_Type:i Loan_ColnDay:i "
        "Loan_Amount:m Loan_Interest:m Loan_RcvdAmt:m Loan_RcptAmt:m Loan_TotDues:i "
        "Loan_DueAmt:m Loan_DueStart:t Loan_DueEnd:t Loan_Remarks:t Loan_Balance:m"}},
  };
  for (const auto& c : cases) {
    clsColReport report;
    auto set = c.call(report);
    // ASSERT ends the whole test, so the cases after a member that failed to run are not tried.
    ASSERT_TRUE(set) << c.member << ": " << report.SQLError().toStdString();
    for (size_t index = 0; index < c.sets.size(); ++index) {
      // With fewer sets than listed, the comparison below would dereference a null pointer; this
      // stops first and names the set, counted from 1.
      ASSERT_TRUE(set) << c.member << " set " << index + 1 << " is missing";
      // Readers match names without regard to case; the server folds them to lower case.
      EXPECT_EQ(shapeOf(*set).toLower().toStdString(), c.sets[index].toLower().toStdString())
          << c.member << " set " << index + 1;
      // After the last expected set this must yield null, which the check below the loop tests.
      // For GetBusinessStatusRs that is the fourth step.
      set = set->NextRecordset();
    }
    EXPECT_FALSE(set) << c.member << " has more sets than the contract";
  }
}
