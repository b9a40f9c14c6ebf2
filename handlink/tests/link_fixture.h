#pragma once
// A link to the machine simulator over a pseudo-terminal, with short waits, and what the link
// raised while it ran.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include "clsMain.h"
#include "handheld_machine.h"

namespace handlink::testing {

// A loan of nothing but its number.
std::shared_ptr<clsLoan> addLoan(clsLoans& loans, const QString& sno);

// The bill numbers of the receipts, in order; and "B<from>".."B<to>", as stageReceipts names them.
QStringList bills(const clsLoanReceipts& receipts);
QStringList billRange(int from, int to);

// Waits short enough for tests, long enough for a loaded machine to answer.
LinkTiming shortTiming();

class LinkTest : public ::testing::Test {
 protected:
  LinkTest();
  // A link probing these paths instead of the simulator's.
  std::shared_ptr<clsMain> linkTo(const QStringList& paths, const LinkTiming& timing = shortTiming());
  // The frames the simulator took whole, one line each, the connection checks' status requests
  // left out.
  std::string framesSent() const;
  // framesSent, once the simulator has taken the frames expected (or a few seconds went by).
  std::string framesSentOnceTaken(const std::string& expected) const;
  // Receipts staged on the simulator: bill numbers "B1".."Bn".
  void stageReceipts(int count);

 private:
  std::string framesTaken() const;

 protected:

  handheld::HandheldMachine machine;
  std::shared_ptr<clsMain> link;
  QStringList statuses;
  QList<float> percents;
};

}  // namespace handlink::testing
