// The office pushes, the simulated device collects, the office loads: both sides agree.
#include "agentsync_fixture.h"
#include "colReceipts.h"
#include "fieldpad_device.h"

TEST_F(DeviceTest, WhatTheDeviceCollectedOnThePushedMastersComesBackExactly) {
  ASSERT_TRUE(pushSmallMasters());
  // The returned lines serve as the expected values: what Load reads back is compared with them
  // field by field.
  const QStringList lines = fieldpad_device::collect(device(), now.date(), 12, 42, "A1");
  agentsync::colReceipts receipts;
  ASSERT_TRUE(receipts.Load());
  ASSERT_EQ(receipts.Count(), lines.size());
  core::Money collected;
  for (int n = 1; n <= receipts.Count(); ++n) {
    // Item counts from 1 and the list from 0, so receipt 1 is checked against lines[0]. Within a
    // line, field 2 is the account and field 3 the amount.
    const QStringList f = lines[n - 1].split(',');
    const auto receipt = receipts.Item(n);
    EXPECT_EQ(receipt->ReceiptNumber(), QString::number(n));
    EXPECT_EQ(receipt->AccountNumber(), f[2]);
    EXPECT_EQ(receipt->AgentCode(), "A1");
    EXPECT_EQ(receipt->CollectedAmount(), *core::Money::parse(f[3]));
    // A loaded receipt carries the day at midnight UTC, although the test's clock stands at 9:05.
    EXPECT_EQ(receipt->CollectionDate(), QDateTime(now.date(), QTime(0, 0), Qt::UTC));
    if (receipt->AccountNumber() == "LN001") collected += receipt->CollectedAmount();
  }
  EXPECT_LE(collected, core::Money::fromUnits(1500)) << "the device collects no more than the balance";
}

TEST_F(DeviceTest, TheSimulatorRefusesWithoutMastersAndShowsWhatAPushLeft) {
  // This has to come before the push, since it needs a device that has received no masters.
  EXPECT_THROW(fieldpad_device::collect(device(), now.date(), 1, 1, ""), std::runtime_error);
  ASSERT_TRUE(pushSmallMasters());
  EXPECT_THROW(fieldpad_device::collect(device(), now.date(), 1, 1, "NOBODY"), std::runtime_error);
  fieldpad_device::collect(device(), now.date(), 3, 1, "");
  // This goes in after the three collected receipts, hence "4 lines" in the text below, while the
  // last receipt stays 3.
  fieldpad_device::addLine(device(), now.date(), "a line as typed");
  fieldpad_device::setState(device(), "BUSY");
  // The refused state leaves BUSY in place, as the text below shows.
  EXPECT_THROW(fieldpad_device::setState(device(), "ASLEEP"), std::runtime_error);
  EXPECT_EQ(fieldpad_device::show(device()),
            "Device FP-TEST, state BUSY, last receipt 3\n"
            "Agents received: 1\n"
            "  A1  Ravi\n"
            "Accounts received: 2\n"
            "  LN001  Anil  balance 1500\n"
            "  LN002  Beena  balance 2750.5\n"
            "Day files pending: 1\n"
            "  10122026.TXT  4 lines\n"
            "Last command: SHUTDOWN\n");
}
