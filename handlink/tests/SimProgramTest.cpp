// The simulator program, started as a person would, answering the link from this process.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <thread>
#include "link_fixture.h"

using namespace handlink;

TEST(SimProgram, PrintsItsPathAndAnswersTheLink) {
  QTemporaryDir state;
  // The receipts are on disk before the program starts, so it finds them in its state folder at
  // startup.
  QFile receipts(state.filePath("receipts.csv"));
  ASSERT_TRUE(receipts.open(QIODevice::WriteOnly));
  receipts.write("BillNO,Loan_Sno,Paid_Due,Pend_Due,Rcpt_Default,Rcpt_less,Collected_Amt,"
                 "Rcpt_Amount,Loan_bal,User_Sno,DateAndTime\n"
                 "B7,L1,3,7,0,0,150,150.50,850,15,21/03/2026 14:05\n");
  receipts.close();

  QProcess sim;
  sim.start(HANDHELD_SIM, {"--state", state.path()});
  ASSERT_TRUE(sim.waitForStarted(5000));
  ASSERT_TRUE(sim.waitForReadyRead(5000));
  // The output may come in pieces. Peeking leaves the bytes in the buffer, so the readAll below
  // still gets the first line; each wait gives up after five seconds.
  while (sim.bytesAvailable() < 2 || !sim.peek(4096).contains("ZAVCOL_SERIAL_PORTS="))
    ASSERT_TRUE(sim.waitForReadyRead(5000));
  const QStringList lines = QString::fromLocal8Bit(sim.readAll()).split(u'\n');
  const QString path = lines.value(0);
  EXPECT_EQ(lines.value(1), "ZAVCOL_SERIAL_PORTS=" + path);

  // The link probes just the path the program printed, so a real serial port on the computer
  // cannot answer in its place.
  auto link = std::make_shared<clsMain>(handlink::testing::shortTiming(),
                                        [path] { return QStringList{path}; });
  EXPECT_TRUE(link->CheckConnection());
  std::shared_ptr<clsLoanReceipts> read;
  ASSERT_TRUE(link->ImportLoanReceipts(read));
  ASSERT_EQ(read->Count(), 1);
  // The row holds 150 as Collected_Amt and 150.50 as Rcpt_Amount, so a mix-up of the two columns
  // would fail here.
  EXPECT_EQ(read->Item(1)->Rcpt_Amount(), *core::Money::parse("150.50"));
  clsUsers users;
  users.Add("15", "RAVI", "pw", "2");
  ASSERT_TRUE(link->ExportUsers(users));

  sim.terminate();
  ASSERT_TRUE(sim.waitForFinished(5000));
  // Read after the program has exited, when it can no longer change the file.
  QFile sent(state.filePath("users.csv"));
  ASSERT_TRUE(sent.open(QIODevice::ReadOnly));
  EXPECT_EQ(sent.readAll(), "UserSno,Name,PassWord,Level\n15,RAVI,pw,2\n");
}
