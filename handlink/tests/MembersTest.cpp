// Every member of the link against the machine simulator.
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include "MachineFrame.h"
#include "link_fixture.h"

using namespace handlink;
using handlink::testing::LinkTest;

namespace {

QStringList bills(const clsLoanReceipts& receipts) {
  QStringList out;
  for (const auto& r : receipts) out.append(r->BillNO());
  return out;
}

QStringList billRange(int from, int to) {
  QStringList out;
  for (int i = from; i <= to; ++i) out.append(QString("B%1").arg(i));
  return out;
}

}  // namespace

TEST_F(LinkTest, FindsTheMachineAndLeavesItsPortOpen) {
  EXPECT_TRUE(link->CheckConnection());
  EXPECT_EQ(machine.received(), QList<QByteArray>{"^R00001%S%44!"});
  EXPECT_TRUE(link->ShutDown());  // the port found is used without a second scan failing
  EXPECT_FALSE(machine.powered());
}

TEST_F(LinkTest, ImportsReceiptsInTheMachinesOrder) {
  stageReceipts(3);
  std::shared_ptr<clsLoanReceipts> receipts;
  ASSERT_TRUE(link->ImportLoanReceipts(receipts)) << link->ErrorInformation().toStdString();
  EXPECT_EQ(bills(*receipts), billRange(1, 3));
  const auto& first = *receipts->Item(1);
  EXPECT_EQ(first.Loan_Sno(), "L1");
  EXPECT_EQ(first.Rcpt_Amount(), *core::Money::parse("151.25"));
  EXPECT_EQ(first.Paid_Due(), 3);
  EXPECT_EQ(first.DateAndTime(), QDateTime(QDate(2026, 3, 21), QTime(14, 5), Qt::UTC));
  EXPECT_EQ(percents, (QList<float>{33.33f, 66.67f, 100.0f}));
  EXPECT_EQ(framesSent(), "^R00001%T%45!\n^A00001%K0%6C!\n^A00001%K0%6C!\n^A00001%K0%6C!\n");
}
