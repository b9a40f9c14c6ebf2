// The menu commands of the enquiry screens: the record-choice prompt's loan summary and party
// history open a new window per request; the business status rows set the loan type.
#include "Recordset.h"
#include "Txt.h"
#include "enquiry_fixture.h"
#include "frmAlter.h"
#include "frmLoanBusinessStatus.h"
#include "frmLoanPartyHistory.h"
#include "frmLoanSummary.h"
#include "key_driver.h"
#include "screen_host.h"

namespace {

using enquirytest::D;
using testsupport::typeKeys;

// Runs menu commands by name and checks which windows they leave open. Commands that first ask for
// a record go through prompt(), which returns the frmAlter screen; the test types into its number
// box and confirms with Enter. The windows are then counted by type, and openSharedScreen tells
// whether any of them is the shared one.
class EnquiryMenu : public enquirytest::EnquiryFixture {
protected:
  frmAlter& prompt(const char* command) {
    runCommand(QString::fromLatin1(command));
    frmAlter* found = shown<frmAlter>();
    EXPECT_NE(found, nullptr);
    return *found;
  }
};

TEST_F(EnquiryMenu, TheLoanSummaryCommandOpensANewWindowForEachSerial) {
  // The prompt is answered with the loan's serial, so the serial is first read from the book
  // through the remark that labels the loan.
  db::Recordset serial = book_.query(QStringLiteral("SELECT Loan_Serial FROM ColLoanPayment WHERE Loan_Remarks = 'L3'"));
  serial.MoveFirst();
  frmAlter& choice = prompt("mRep_LoanSummary");
  for (int request = 1; request <= 2; ++request) {
    // The same prompt serves both requests: it is shown again, and its box emptied so that the
    // second serial is not typed onto leftover text.
    showScreen(&choice);
    choice.box(frmAlter::NumberBox)->setFocus();
    choice.box(frmAlter::NumberBox)->clear();
    typeKeys(serial.Fields(0).toText() + "{Enter}");
    // One window after the first request, two after the second; a reused window would leave the
    // count at 1.
    ASSERT_EQ(windows<frmLoanSummary>().size(), static_cast<size_t>(request));
  }
  for (frmLoanSummary* summary : windows<frmLoanSummary>()) {
    EXPECT_EQ(summary->LoanSno(), book_.loan("L3"));
    EXPECT_EQ(summary->AsOn(), D(2024, 3, 31));
  }
  EXPECT_EQ(openSharedScreen<frmLoanSummary>(), nullptr) << "the menu's windows are not the lists' shared one";
}

TEST_F(EnquiryMenu, ThePartyHistoryCommandOpensANewWindowForTheParty) {
  frmAlter& choice = prompt("mRep_PartyHistory");
  choice.box(frmAlter::NumberBox)->setFocus();
  typeKeys("RAVI{Enter}");
  ASSERT_EQ(windows<frmLoanPartyHistory>().size(), 1u);
  EXPECT_EQ(windows<frmLoanPartyHistory>().front()->PartySno(), book_.party("RAVI"));
  EXPECT_EQ(openSharedScreen<frmLoanPartyHistory>(), nullptr);
}

TEST_F(EnquiryMenu, TheBusinessStatusRowsSetTheLoanTypeOfTheSharedWindow) {
  const char* const rows[] = {"mRep_BusinessStatus_Daily", "mRep_BusinessStatus_Weekly",
                              "mRep_BusinessStatus_Monthly", "mRep_BusinessStatus_BiWeekly"};
  for (int type = 1; type <= 4; ++type) {
    // The row's place in the list gives the type: index 0 is type 1 (daily), index 3 is type 4
    // (bi-weekly).
    runCommand(QString::fromLatin1(rows[type - 1]));
    frmLoanBusinessStatus* status = openSharedScreen<frmLoanBusinessStatus>();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->LoanType(), type);
    EXPECT_EQ(status->Status(), 0);
    // The window is closed and the event loop run before the next command, so each type is checked
    // from a closed window.
    closeScreen(status);
    testsupport::letLoopRun();
  }
}

}  // namespace
