// A member called from a handler, and the link released under a running member.
#include "link_fixture.h"

using namespace handlink;
using handlink::testing::LinkTest;

TEST_F(LinkTest, AMemberCalledFromAHandlerIsRefusedAndTheRunningOneCompletes) {
  stageReceipts(3);
  bool refused = false;
  QString refusal;
  // The handler runs inside ImportLoanReceipts on this same thread, so the captured locals are
  // still alive and the nested ImportUsers meets a link that is busy.
  QObject::connect(link.get(), &clsMain::Completed, [&](float&) {
    if (refused) return;
    std::shared_ptr<clsUsers> users;
    refused = !link->ImportUsers(users);
    // Copied at once, while the refusal is the latest error on the link.
    refusal = link->ErrorInformation();
    EXPECT_TRUE(link->IsBusy());
  });
  std::shared_ptr<clsLoanReceipts> receipts;
  EXPECT_TRUE(link->ImportLoanReceipts(receipts));
  EXPECT_EQ(receipts->Count(), 3);
  EXPECT_TRUE(refused);
  EXPECT_EQ(refusal, "Transfer in Progress..");
  EXPECT_FALSE(link->IsBusy());
}

TEST_F(LinkTest, AbortFromAHandlerEndsTheImport) {
  for (const bool release : {false, true}) {
    SCOPED_TRACE(release ? "and the last reference dropped" : "the screen kept");
    stageReceipts(5);
    std::shared_ptr<clsMain> screen = linkTo({machine.slavePath()}, LinkTiming{});
    const std::weak_ptr<clsMain> watched = screen;
    QObject::connect(screen.get(), &clsMain::Completed, [&](float& per) {
      // Lets the import run to the half-way mark before aborting. The null test matters once the
      // handler has reset screen, since Completed could be raised again.
      if (per < 50 || !screen) return;
      screen->Abort();
      // Drops the last shared reference while ImportLoanReceipts is still on the stack; the weak
      // pointer checks below that the object is gone once the call has returned.
      if (release) screen.reset();
    });
    std::shared_ptr<clsLoanReceipts> receipts;
    EXPECT_FALSE(screen->ImportLoanReceipts(receipts));
    EXPECT_EQ(watched.expired(), release);
    if (!release) {
      EXPECT_EQ(screen->ErrorInformation(), "Machine Disconnected");
    }
    // An aborted import still hands back the receipts read so far, fewer than five, while the
    // simulator keeps all five.
    ASSERT_TRUE(receipts);
    EXPECT_LT(receipts->Count(), 5);
    EXPECT_EQ(machine.transactions('T').size(), 5);
  }
}
