// Print on every register of the shared register frame: the list goes to a preview, never
// straight to the printer.
#include "CmdButton.h"
#include "GridPrintPreview.h"
#include "accounts_fixture.h"
#include "key_driver.h"
#include "print_sink.h"
#include "register_screen.h"
#include "screen_host.h"

namespace {

using RegisterPrint = accountstest::AccountsFixture;

// The registers all derive from RegisterScreen, so one loop can find each list by that type and
// click the same button.
TEST_F(RegisterPrint, PrintOnEveryRegisterOpensThePreview) {
  const char* const registers[] = {"mFea_Branch_Dis",        "mMas_Group_Dis",         "mMas_Area_Dis",
                                   "mMas_Party_Dis",         "mEntry_LoanPayment_Dis", "mEntry_LoanReceipt_Dis",
                                   "mMas_Ledger_Dis",        "mMas_LedgerGrp_Dis",     "mFea_Series_Dis"};
  for (const char* key : registers) {
    SCOPED_TRACE(key);
    // A new sink for each register: the single preview counted below then belongs to this list
    // alone.
    basekit::ScopedRecordingSink sink;
    run(key);
    RegisterScreen* list = shown<RegisterScreen>();
    ASSERT_TRUE(list);
    list->Cmd(RegisterScreen::PrintButton).click();
    // Pending window events are handled before the preview is looked for.
    testsupport::letLoopRun();
    EXPECT_TRUE(sink->printed().empty());
    ASSERT_EQ(sink->previewed().size(), 1u);
    EXPECT_EQ(sink->previewed().front().jobTitle, "Vorn Printing");
    basekit::GridPrintPreview* preview = shown<basekit::GridPrintPreview>();
    ASSERT_TRUE(preview);
    EXPECT_FALSE(preview->document().pages.empty());
    // The preview and the list both go before the next key is run; otherwise shown could return
    // the ones of this round.
    closeScreen(preview);
    closeScreen(list);
    flushClosedScreens();
  }
}

}  // namespace
