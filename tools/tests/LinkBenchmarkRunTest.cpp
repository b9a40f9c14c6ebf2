// link_benchmark run as a developer runs it, at 150 ms a round trip: its desk reaches the server
// the benchmark starts for itself as a branch desk reaches its office (TCP through the relay, the
// desk's role with its password, the pool kept between actions, TLS when asked), and what the
// relay counts of the desk's own screens is what a desk costs: each save one round trip, in one
// transaction, on the connection the pool kept.
#include <gtest/gtest.h>

#include <map>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

namespace {

struct Counted {
  int roundTrips = -1;
  int transactions = -1;
  int connections = -1;
};

// Per action, as the benchmark printed it: its figures on the output, its connections on the
// error stream.
std::map<QString, Counted> countsOf(const QString& output, const QString& errors) {
  std::map<QString, Counted> counts;
  static const QRegularExpression figures(
      QStringLiteral(R"(^(\w+) 150ms round_trips=(\d+) statements=\d+ transactions=(\d+) )"),
      QRegularExpression::MultilineOption);
  for (auto match = figures.globalMatch(output); match.hasNext();) {
    const QRegularExpressionMatch line = match.next();
    counts[line.captured(1)].roundTrips = line.captured(2).toInt();
    counts[line.captured(1)].transactions = line.captured(3).toInt();
  }
  static const QRegularExpression setUp(QStringLiteral(R"(^(\w+) 150ms connections=(\d+) )"),
                                        QRegularExpression::MultilineOption);
  for (auto match = setUp.globalMatch(errors); match.hasNext();) {
    const QRegularExpressionMatch line = match.next();
    counts[line.captured(1)].connections = line.captured(2).toInt();
  }
  return counts;
}

class LinkBenchmarkRun : public ::testing::TestWithParam<bool> {};

TEST_P(LinkBenchmarkRun, EachSaveOfTheDeskIsOneRoundTripOnItsOwnPath) {
  const bool tls = GetParam();
  QStringList arguments{QStringLiteral("--delays"), QStringLiteral("150"), QStringLiteral("--runs"), QStringLiteral("1"),
                        QStringLiteral("--scale"), QStringLiteral("0")};
  if (tls) arguments << QStringLiteral("--tls");
  QProcess benchmark;
  benchmark.start(QStringLiteral(LINK_BENCHMARK), arguments);
  ASSERT_TRUE(benchmark.waitForFinished(240000)) << "link_benchmark did not finish";
  const QString output = QString::fromUtf8(benchmark.readAllStandardOutput());
  const QString errors = QString::fromUtf8(benchmark.readAllStandardError());
  ASSERT_EQ(benchmark.exitCode(), 0) << errors.toStdString();
  const std::map<QString, Counted> counts = countsOf(output, errors);
  for (const char* save : {"PartySave", "LoanSave", "ReceiptSave", "VoucherSave"}) {
    SCOPED_TRACE(save);
    ASSERT_TRUE(counts.contains(QLatin1String(save))) << output.toStdString();
    const Counted& counted = counts.at(QLatin1String(save));
    EXPECT_EQ(counted.roundTrips, 1);
    EXPECT_EQ(counted.connections, 0) << "the save went on the connection the pool kept";
    // Sealed flights show no statements: only the plain link counts the BEGINs.
    if (!tls) {
      EXPECT_EQ(counted.transactions, 1);
    }
  }
  // Over TLS a connection's set-up after its handshake counts with the work, so only the plain
  // link shows start-up's and the opening's own round trips.
  if (!tls) {
    EXPECT_LE(counts.at(QStringLiteral("StartUp")).roundTrips, 3) << output.toStdString();
    EXPECT_LE(counts.at(QStringLiteral("CompanyOpen")).roundTrips, 5) << output.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Links, LinkBenchmarkRun, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& link) { return link.param ? "Tls" : "PlainTcp"; });

}  // namespace
