// Damaged and hostile receipt stores, made from a seed: every one ends either accepted, with
// every receipt equal to its line, or refused naming a line inside the file, and nothing taken.
#include <gtest/gtest.h>
#include <QRegularExpression>
#include <random>
#include "clsBatchDevice.h"
#include "folder_transport.h"
#include "sim_fields.h"
#include "sim_folder.h"

namespace batchlink {
namespace {

using testing::SimFolder;

QList<clsBatchReceipt> baseReceipts() {
  QList<clsBatchReceipt> receipts;
  for (int i = 0; i < 12; ++i) {
    clsBatchReceipt r = testing::receipt(QString::number(100 + i), QString::number(1 + i % 5),
                                         10 * i + 5, 3 + i % 2, QDate(2026, 6, 1 + i / 4));
    r.DefaultAmount = core::Money::fromRaw(2500 * (i % 3));
    r.ExtraText1 = i % 4 == 0 ? QStringLiteral("a\\b\tc") : QStringLiteral("note %1").arg(i);
    receipts << r;
  }
  return receipts;
}

TEST(BatchFuzzTest, DamagedStoresAreTakenWholeOrRefusedNamingALine) {
  SimFolder sim;
  const QList<clsBatchReceipt> base = baseReceipts();
  QByteArray clean;
  for (const clsBatchReceipt& r : base) clean += receiptLine(r).toUtf8() + "\r\n";
  const QRegularExpression refusal(QStringLiteral("^Receipt line (\\d+): .+$"));

  std::mt19937 rng(20261212);
  int accepted = 0;
  int refused = 0;
  for (int round = 0; round < 300; ++round) {
    const QByteArray bytes = testing::damagedStore(clean, rng);
    sim.writeRaw(QStringLiteral("receipts.txt"), bytes);
    clsBatchReceipts receipts;
    bool ok = false;
    clsBatchDevice device;
    device.ReadReceipts(receipts, ok);
    SCOPED_TRACE(QStringLiteral("round %1").arg(round).toStdString());

    if (!ok) {
      ++refused;
      EXPECT_EQ(receipts.Count(), 0);
      const auto match = refusal.match(device.StatusText());
      ASSERT_TRUE(match.hasMatch()) << device.StatusText().toStdString();
      const int line = match.captured(1).toInt();
      EXPECT_GE(line, 1);
      EXPECT_LE(line, bytes.count('\n') + 1);
      continue;
    }
    ++accepted;
    QList<QByteArray> lines;
    for (QByteArray line : bytes.split('\n')) {
      if (line.endsWith('\r')) line.chop(1);
      if (!line.isEmpty()) lines << line;
    }
    ASSERT_EQ(receipts.Count(), lines.size());
    for (int i = 0; i < lines.size(); ++i) {
      const clsBatchReceipt& taken = *receipts.Item(i + 1);
      const int same = base.indexOf(taken);
      if (same >= 0 && receiptLine(base[same]).toUtf8() == lines[i]) continue;  // an untouched line
      // A changed line that still reads gives the receipt its text says, and nothing longer.
      QString reason;
      EXPECT_EQ(parseReceiptLine(receiptLine(taken), reason), taken);
      EXPECT_LE(taken.BillNumber.size(), kMaxFieldText);
      EXPECT_LE(taken.LoanKey.size(), kMaxFieldText);
    }
  }
  // The seed gives both outcomes, so both branches above were checked.
  EXPECT_GT(accepted, 0);
  EXPECT_GT(refused, 0);
}

TEST(BatchFuzzTest, AStoreTooLargeIsRefusedWhole) {
  SimFolder sim;
  sim.writeRaw(QStringLiteral("receipts.txt"),
               QByteArray(FolderTransport::kMaxReceiptFileBytes + 1, '\n'));
  clsBatchReceipts receipts;
  bool ok = true;
  clsBatchDevice device;
  device.ReadReceipts(receipts, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(device.StatusText(), QStringLiteral("Receipt store too large.."));
}

}  // namespace
}  // namespace batchlink
