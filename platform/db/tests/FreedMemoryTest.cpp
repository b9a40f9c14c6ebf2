#include <gtest/gtest.h>

#include <sys/resource.h>
#include "Command.h"
#include "ConnectionPool.h"
#include "TestDatabase.h"

namespace {

// Pages the process has taken from the system so far (minor faults: first touches).
long pagesTaken() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

}  // namespace

// A large result freed and loaded again reuses the first load's memory instead of taking every
// page afresh from the system.
TEST(FreedMemory, ALargeResultLoadedAgainReusesTheMemoryOfTheFirst) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator keeps memory its own way";
#endif
  testsupport::ScratchDatabase database;
  db::ConnectionPool::instance();  // made, the pool has the process keep what it frees
  auto load = [&] {
    db::Command command(database.connectionString());
    auto rows = command.executeStatement(
        QStringLiteral("SELECT g, repeat('x', 40) || g AS t FROM generate_series(1, 300000) g"), {});
    return rows ? rows->RecordCount() : -1;
  };
  long before = pagesTaken();
  ASSERT_EQ(load(), 300000);
  const long first = pagesTaken() - before;
  before = pagesTaken();
  ASSERT_EQ(load(), 300000);
  const long second = pagesTaken() - before;
  EXPECT_LT(second, first / 10) << "first load " << first << " pages, second " << second;
}
