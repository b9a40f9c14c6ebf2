// Finding the machine among the ports of the catalog.
#include <QTemporaryDir>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>
#include "link_fixture.h"

using namespace handlink;
using handlink::testing::LinkTest;

namespace {

// A pseudo-terminal no machine answers on.
struct SilentLine {
  // The line is set raw, so the probe's bytes reach the master unchanged and without echo. If
  // openpty fails, the path stays empty and both descriptors stay -1.
  SilentLine() {
    termios raw{};
    cfmakeraw(&raw);
    char name[256] = {};
    if (openpty(&master, &slave, name, &raw, nullptr) == 0) path = name;
  }
  ~SilentLine() {
    ::close(master);
    ::close(slave);
  }
  // The read waits until at least one byte is there, so a test that expects nothing must first set
  // O_NONBLOCK on the master. The failed read then returns -1, which is turned into an empty
  // array.
  QByteArray taken() {
    QByteArray bytes(4096, 0);
    const ssize_t n = ::read(master, bytes.data(), bytes.size());
    return bytes.left(std::max<ssize_t>(n, 0));
  }
  int master = -1, slave = -1;
  QString path;
};

}  // namespace

TEST_F(LinkTest, NoPortMeansNothingWritten) {
  const auto none = linkTo({});
  none->setErrorInformation("an older failure");
  EXPECT_FALSE(none->CheckConnection());
  EXPECT_EQ(none->ErrorInformation(), "Machine Not Connected..");
  std::shared_ptr<clsUsers> users;
  EXPECT_FALSE(none->ImportUsers(users));
  EXPECT_EQ(none->ErrorInformation(), "Machine Not Connected..");
  EXPECT_EQ(users->Count(), 0);
}

TEST_F(LinkTest, ProbesFromTheHighestAndKeepsTheMachinesPort) {
  // Ports are tried from the end of the list: high gets the probe and stays silent, the machine
  // answers, and low is never reached.
  SilentLine low, high;
  const auto probing = linkTo({"/dev/no-such-port", low.path, machine.slavePath(), high.path});
  ASSERT_TRUE(probing->CheckConnection());
  EXPECT_EQ(high.taken(), "^R00001%S%44!");  // probed first, and passed over
  EXPECT_TRUE(machine.received().size() == 1);
  fcntl(low.master, F_SETFL, O_NONBLOCK);
  EXPECT_EQ(low.taken(), "");  // below the machine: never probed
  EXPECT_TRUE(probing->ShutDown());
}

TEST_F(LinkTest, ABusyMachineIsPassedOver) {
  machine.setBusy(true);
  EXPECT_FALSE(link->CheckConnection());
  EXPECT_EQ(link->ErrorInformation(), "Machine Not Connected..");
  machine.setBusy(false);
  EXPECT_TRUE(link->CheckConnection());
}

// With 51 silent lines and the machine behind them there are 52 ports. Index 49 is the fiftieth
// and still gets the probe; index 50 and the machine's port get nothing, so the check fails
// although a machine is there.
TEST_F(LinkTest, OnlyTheFiftyLowestPortsAreProbed) {
  std::vector<std::unique_ptr<SilentLine>> lines;
  QStringList paths;
  for (int i = 0; i < 51; ++i) {
    lines.push_back(std::make_unique<SilentLine>());
    paths.append(lines.back()->path);
  }
  paths.append(machine.slavePath());  // port 52: opens, but is not stored
  LinkTiming quick = handlink::testing::shortTiming();
  // Fifty silent ports each use up the answer wait, so it is cut to 20 ms to keep the test short.
  quick.answer = 20;
  const auto many = linkTo(paths, quick);
  EXPECT_FALSE(many->CheckConnection());
  EXPECT_TRUE(machine.received().isEmpty());
  fcntl(lines[50]->master, F_SETFL, O_NONBLOCK);
  EXPECT_EQ(lines[50]->taken(), "");
  EXPECT_EQ(lines[49]->taken(), "^R00001%S%44!");
}
