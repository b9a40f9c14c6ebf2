// The lists of the loan objects carry the columns their screens and reports read, in the order
// the pickers read them by position.
#include <functional>
#include <gtest/gtest.h>
#include "clsGroupMaster.h"
#include "clsLoanReceipt.h"
#include "loan_object_book.h"

using namespace collection_test;

namespace {

using List = std::function<std::unique_ptr<db::Recordset>()>;

// One list to check and the columns it must carry. Columns beyond those named are allowed, so a
// list may grow without breaking the test, provided that an ordered list grows after its named
// columns.
struct ListCase {
  const char* name;
  // The call is stored and not made here, so it runs inside the loop, where a failure is reported
  // under the case's name.
  List list;
  std::vector<const char*> columns;
  bool ordered;  // read by position: the columns lead the set in this order
};

// Shared by the full register and by the registers of first and later loans, which holds the three
// to the same columns. They are looked up by name, so their order here does not matter.
const std::vector<const char*> loanRegisterColumns = {
    "Loan_Sno", "Loan_EntryType", "Party_Sno", "Loan_Serial", "Loan_Date", "Party_Id",
    "Led_Name", "Led_PrintName", "Area_Name", "Ph_Resi", "Limit_Amount", "Party_IndexPos",
    "Party_Grnt", "Group_Name", "Loan_Remarks", "Loan_Type", "Loan_ColnDay", "Loan_Amount",
    "Loan_Interest", "Loan_DocChg", "PaidBy", "Loan_TotDues", "Loan_DueAmt", "Loan_DueStarts",
    "Loan_DueMature", "Loan_AgentName", "User_Name", "Loan_Cancel", "Area_SlNo", "Area_Sno",
    "Status", "Loan_RcvdAmt", "Loan_RcptAmt", "Loan_Total", "Led_Sno", "Led_Add1", "Led_Add2",
    "Ph_Mobile"};

// Shared by the two party loan lists, so that a reader can use either one with the same column
// names.
const std::vector<const char*> partyLoanColumns = {
    "Loan_Sno", "Loan_Serial", "Loan_Date", "Loan_Type", "Party_Sno", "Party_ID", "Led_Name",
    "Led_mName", "Led_PrintName", "Area_Name", "Loan_Total", "Loan_RcvdAmt", "Loan_RcptAmt",
    "Rcpt_Cur", "Rcpt_AsOn", "Loan_TotDues", "Loan_DueAmt", "Loan_DueStarts", "Loan_DueMature",
    "Loan_NippuOn", "Led_Sno", "Party_ImgFile"};

// What the receipt's load reads from the receipt lines, which the detailed list also gives.
const std::vector<const char*> receiptLineColumns = {
    "Mas_Sno", "Series_Sno", "Vch_No", "Vch_Date", "Agent_Sno", "Agent_Name", "Rcpt_ExcessAmt",
    "Rcpt_Total", "Vch_Remarks", "Rcpt_VchSno", "Vch_Cancel", "Vch_CRemarks", "User_Sno",
    "Det_Sno", "Loan_Sno", "Loan_Date", "Loan_Serial", "Party_ID", "Party_mID", "Party_ImgFile",
    "Led_Sno", "Party_Name", "Party_PrintName", "Loan_Type", "Loan_Total", "Loan_RcvdAmt",
    "Loan_RcptAmt", "Loan_TotDues", "Loan_DueAmt", "Loan_DueStarts", "Loan_DueMature",
    "Loan_NippuOn", "Area_Sno", "Area_Name", "Rcpt_RefNo", "Rcpt_Amount", "Rcpt_Default",
    "Rcpt_Less"};

// Returns one text for each column that is absent or, in an ordered case, out of place. An empty
// result means the list fits. Problems are collected instead of stopping at the first, so a single
// run shows all of them.
std::vector<std::string> missingColumns(const db::Recordset& rows, const ListCase& c) {
  std::vector<std::string> problems;
  for (size_t i = 0; i < c.columns.size(); ++i) {
    const QString column = QString::fromLatin1(c.columns[i]);
    const int at = rows.fieldIndex(column);
    // A negative index means the set has no such column, which is a problem whether or not the
    // case is ordered.
    if (at < 0) {
      problems.push_back((column + " missing").toStdString());
    } else if (c.ordered && at != static_cast<int>(i)) {
      // If Led_Name is expected second but comes fourth, the text is "Led_Name at 3, not 1", as
      // positions count from 0. One column inserted near the front therefore reports each named
      // column behind it.
      problems.push_back((column + QStringLiteral(" at %1, not %2").arg(at).arg(i)).toStdString());
    }
  }
  return problems;
}

}  // namespace

// First fills the book so that each list has something to return, then runs the lists one by one
// and compares their columns. A new list needs a case below and, if the present rows do not reach
// it, more data here.
TEST(LoanObjectLists, EachListCarriesTheColumnsItsReadersUse) {
  ObjectBook book;
  const QString cnn = book.cnn();
  const int party = book.saveParty("Asha Rao");
  // The loan number is kept because the receipt and the list for one party loan both need it.
  const int loanSno = book.newLoan(party, units(1000), units(100))->Save(cnn, 0);
  auto later = book.newLoan(party, units(500), units(50));
  // Marks the second loan as a later one. Without it the register of later loans would be empty
  // and fail the row count.
  later->setLedgerType(LedgerTypeEnum::eOld);
  ASSERT_GT(loanSno, 0);
  ASSERT_GT(later->Save(cnn, 0), 0) << later->SQLError().toStdString();
  // The receipt feeds the two receipt lists. It pays 100 on a loan of 1000 plus interest, so the
  // loan stays open for the lists of live and unpaid loans.
  ASSERT_GT(book.receipt({{loanSno, units(100)}}), 0) << book.lastError().toStdString();

  // The lambdas below capture these objects by reference, so they must outlive the cases.
  clsPartyMaster parties;
  clsGroupMaster groups;
  clsLoanLedger loans;
  clsLoanReceipt receipts;
  // The last value of each case says whether position counts. It is true for the pickers and also
  // for the group rows, whose columns must lead the set in the order given. Day ranges of 0 to
  // 99999 take in the loans and the receipt saved above.
  const std::vector<ListCase> cases = {
      {"party picker",
       [&] { return parties.SelectionList(cnn, 0); },
       {"Led_mName", "Led_Name", "Party_Sno", "Party_ID", "Party_mID", "Led_PrintName", "Led_Open",
        "Led_Add1", "Led_Add2", "Led_Add3", "Area_Sno", "Area_Name", "Ph_Resi", "Limit_Amount",
        "Party_IndexPos", "Party_Grnt", "Party_LedSno", "Party_BranchSno", "Party_ImgFile",
        "Group_Name"},
       true},
      {"party rows",
       [&] { return parties.Display(cnn); },
       {"Party_Sno", "Party_ID", "Party_mID", "Party_IndexPos", "Party_Grnt", "Party_ImgFile",
        "Party_LedSno", "Led_Name", "Led_mName", "Led_PrintName", "Led_PrintNameLang", "Led_Alias",
        "Led_mAlias", "Led_GrpSno", "Led_Open", "Limit_Amount", "AddressType", "Led_Father",
        "Led_Add1", "Led_Add2", "Led_Add3", "Led_Add4", "Led_Add5", "Area_Sno", "Area_Slno",
        "Ph_Resi", "Ph_Off", "Ph_Mobile", "Area_Name", "Area_mName", "Area_Under", "Coln_WDay",
        "Group_Sno", "Group_Code", "Group_mCode", "Group_Name", "Group_mName", "Group_PrintName",
        "Group_Contact", "Group_Address1", "Group_Address2", "Group_Address3", "Group_Address4",
        "Group_Address5", "Group_Phone", "User_Sno", "Party_BranchSno"},
       false},
      {"group rows",
       [&] { return groups.Display(cnn); },
       {"Group_Sno", "Group_Code", "Group_mCode", "Group_Name", "Group_mName", "Group_PrintName",
        "Group_Contact", "Group_Address1", "Group_Address2", "Group_Address3", "Group_Address4",
        "Group_Address5", "Group_Phone", "Group_IsMain", "Group_Status"},
       true},
      {"group picker",
       [&] { return groups.SelectionList(cnn); },
       {"Group_mName", "Group_Name", "Group_Sno", "Group_Status"},
       true},
      {"loan register",
       [&] { return loans.Display(cnn, 0, 99999); },
       loanRegisterColumns,
       false},
      {"first loans",
       [&] { return loans.Display(cnn, 0, 99999, LedgerTypeEnum::eNew); },
       loanRegisterColumns,
       false},
      {"later loans",
       [&] { return loans.Display(cnn, 0, 99999, LedgerTypeEnum::eOld); },
       loanRegisterColumns,
       false},
      {"loan picker",
       [&] { return loans.SelectionList(cnn); },
       {"Led_mName", "Led_Name", "Loan_Serial", "Party_ID", "Loan_Sno", "Led_PrintName",
        "Area_Name", "Loan_EntryType", "Loan_LedType", "Loan_Type", "Loan_Date", "Loan_Total",
        "Loan_RcvdAmt", "Loan_RcptAmt", "Loan_TotDues", "Loan_DueAmt", "Loan_DueStarts",
        "Loan_DueMature", "Led_Sno"},
       true},
      {"live loan picker",
       [&] { return loans.SelectionListLive(cnn); },
       {"Led_mName", "Led_Name", "Loan_Serial", "Party_ID", "Loan_Sno", "Led_PrintName",
        "Area_Name", "Loan_LedType", "Loan_Type", "Loan_Date", "Loan_Total", "Loan_RcvdAmt",
        "Loan_RcptAmt", "Rcpt_Cur", "Loan_TotDues", "Loan_DueAmt", "Loan_DueStarts",
        "Loan_DueMature", "Loan_NippuOn", "Led_Sno", "Party_ImgFile"},
       true},
      {"party loans",
       [&] { return loans.GetPartyLoanList(cnn, 0, party, 0, 0, 0, 0, 99999, 0); },
       partyLoanColumns,
       false},
      {"one party loan",
       [&] { return loans.GetPartyLoanList1(cnn, loanSno, 0, 0, 0, 0, 0, 99999, 0); },
       partyLoanColumns,
       false},
      {"unpaid loans",
       [&] { return loans.NonPaidList(cnn, 45320); },
       {"Loan_Sno", "Loan_Serial", "Party_Id", "Led_Name", "Led_mName", "Led_PrintName",
        "Area_Name", "Loan_Type", "Loan_Date", "Loan_Total", "Loan_RcvdAmt", "Loan_RcptAmt",
        "Loan_TotDues", "Loan_DueAmt", "Loan_DueStarts", "Loan_DueMature", "Loan_NippuOn",
        "Led_Sno", "Party_ImgFile", "Area_Slno", "Party_IndexPos"},
       false},
      {"receipt register",
       [&] { return receipts.Display(cnn, 0, 99999, 0); },
       {"Mas_Sno", "Vch_No", "Vch_Date", "Agent_PrintName", "Area_Name", "Rcpt_ExcessAmt",
        "Rcpt_Total", "User_Name", "Vch_Cancel"},
       false},
      {"receipt lines",
       [&] { return receipts.Display(cnn, 0, 99999, 0, AccTypeAll, true); },
       receiptLineColumns,
       false},
  };
  for (const ListCase& c : cases) {
    const auto rows = c.list();
    // The list may come back as a null pointer. This must stop the test, because the next lines
    // dereference it.
    ASSERT_TRUE(rows) << c.name;
    // An empty set could still carry the right columns, so the row count is checked separately to
    // show that the query finds data.
    EXPECT_GT(rows->RecordCount(), 0) << c.name << ": the book has a row for every list";
    // Comparing with an empty vector, instead of testing for emptiness, makes a failure print the
    // column problems themselves.
    EXPECT_EQ(missingColumns(*rows, c), std::vector<std::string>()) << c.name;
  }
}
