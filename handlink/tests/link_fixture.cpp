/*
 * Gives the link tests their shared setup: a simulated machine, a link wired to it, and helpers
 * that stage receipts and read back what was sent. Links made by linkTo report into the fixture's
 * two lists, statuses and percents. Frames are taken on the simulator's own thread, so the readers
 * wait for them to arrive before a test compares them.
 */
#include "link_fixture.h"
#include <chrono>
#include <thread>
#include "MachineFrame.h"

namespace handlink::testing {

QStringList bills(const clsLoanReceipts& receipts) {
  QStringList out;
  for (const auto& r : receipts) out.append(r->BillNO());
  return out;
}

// Both ends are included: 2 to 4 gives B2, B3, B4. When from is above to, the list is empty.
QStringList billRange(int from, int to) {
  QStringList out;
  for (int i = from; i <= to; ++i) out.append(QString("B%1").arg(i));
  return out;
}

std::shared_ptr<clsLoan> addLoan(clsLoans& loans, const QString& sno) {
  const QDateTime none = basekit::timeOnDayZero(QTime(0, 0));
  return loans.Add(sno, "", "", {}, "", "", {}, {}, {}, {}, 0, 0, 0, {}, {}, none, none, "", {},
                   {});
}

LinkTiming shortTiming() {
  LinkTiming t;
  t.answer = 500;
  t.lateAnswer = 100;
  t.downloadBlock = 500;
  t.exportAreas = t.exportPartys = t.exportLoans = 100;
  t.importLoans = t.importLoanPayments = 100;
  t.importLoanReceipts = 600;
  t.footerBegin = t.footerText = 100;
  t.logoBegin = 100;
  t.logoRow = 0;
  t.logoSwitch = 100;
  t.eraseStep = 50;
  return t;
}

LinkTest::LinkTest() { link = linkTo({machine.slavePath()}); }

// The handlers hold a plain pointer to the fixture, so a link made here must not raise anything
// after the test object is gone. Several links in one test append to the same two lists.
std::shared_ptr<clsMain> LinkTest::linkTo(const QStringList& paths, const LinkTiming& timing) {
  auto made = std::make_shared<clsMain>(timing, [paths] { return paths; });
  QObject::connect(made.get(), &clsMain::Raise, [this](QString& s) { statuses.append(s); });
  QObject::connect(made.get(), &clsMain::Completed, [this](float& p) { percents.append(p); });
  return made;
}

std::string LinkTest::framesSent() const {
  // The machine's thread may still be taking the last frame written.
  for (qsizetype seen = -1; seen != machine.received().size();) {
    // Starting from -1 forces at least one pass; the loop ends when a full 60 ms has gone by with
    // no new frame.
    seen = machine.received().size();
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
  }
  return framesTaken();
}

std::string LinkTest::framesTaken() const {
  // Every frame kept ends in a newline, the last one too, so an expected text must end in one as
  // well.
  std::string frames;
  for (const QByteArray& frame : machine.received())
    if (frame != "^R00001%S%44!") frames += frame.toStdString() + "\n";
  return frames;
}

std::string LinkTest::framesSentOnceTaken(const std::string& expected) const {
  // On a loaded machine the simulator's thread can take the last frames well after the link
  // wrote them: wait for them to arrive (at most a few seconds) rather than for a quiet spell.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // Needs an exact match, so a wrong or extra frame uses up the whole five seconds before the test
  // sees the real text.
  while (framesTaken() != expected && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // Goes through the quiet spell once more, so frames that arrive after the expected ones still
  // show.
  return framesSent();
}

void LinkTest::stageReceipts(int count) {
  const handheld::TransactionKind& kind = *handheld::transactionKind('T');
  QList<QByteArray> records;
  // Only the bill and loan numbers change from record to record: a count of 2 stages B1 with L1
  // and B2 with L2, and 0 stages an empty list.
  for (int i = 1; i <= count; ++i)
    records.append(handheld::encodeTransaction(
        kind, {QString("B%1").arg(i), QString("L%1").arg(i), "3", "7", "1.00", "0.50", "150.00",
               "151.25", "850.00", "15", "21/03/2026 14:05"}));
  machine.setTransactions('T', records);
}

}  // namespace handlink::testing
