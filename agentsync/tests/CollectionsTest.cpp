// The three collections share the record list; each Add builds its record from its own
// argument order.
#include <stdexcept>
#include "AgentsyncError.h"
#include "agentsync_fixture.h"
#include "colAgents.h"
#include "colMasters.h"
#include "colReceipts.h"

using namespace agentsync;

// Fills the agent, master and receipt collections in memory and checks adding, lookup, removal and
// order, then runs a table of date and time texts through the receipts' Add. Neither the device
// link nor a day file takes part, so a failure points at the collections or at the conversions
// inside Add. Positions count from 1 and text keys match whatever their case. An Add that throws
// leaves its collection as it was.
TEST(AgentsyncCollections, AddItemCountRemoveAndIteration) {
  colAgents agents;
  agents.Add("Ravi", "A1", "p1", "first");
  agents.Add("Mini", "A2", "p2");
  EXPECT_EQ(agents.Item("FIRST")->AgentCode(), "A1");
  EXPECT_EQ(agents.Item(2)->AgentName(), "Mini");
  // "First" differs from the key "first" in case alone, so it counts as a duplicate. Had the
  // refused agent been added all the same, Item(3) on the next line would find it instead of
  // throwing.
  EXPECT_THROW(agents.Add("X", "A3", "p", "First"), std::invalid_argument);
  EXPECT_THROW(agents.Item(3), std::out_of_range);
  agents.Remove("first");
  EXPECT_EQ(agents.Count(), 1);

  colMasters masters;
  const auto m = masters.Add("DL", "LN1", "Anil", "a1", "a2", "Main", core::Money::fromUnits(1),
                             core::Money::fromUnits(2), core::Money::fromUnits(3), {}, 9, "ln1");
  EXPECT_EQ(masters.Item("Ln1"), m);
  EXPECT_EQ(m->Address2(), "a2");
  EXPECT_EQ(m->LastPaymentAmount(), core::Money::fromUnits(3));
  EXPECT_EQ(m->AccTypeFlag(), 9);
  masters.Remove(1);
  EXPECT_THROW(masters.Remove(1), std::out_of_range);

  colReceipts receipts;
  receipts.Add("R1", "DL", "LN1", "1", "0", "0", "0", "0", "10/12/2026", "9:00", 1, 3, "", "", "", "", "A1", "r1");
  receipts.Add("R2", "DL", "LN2", "2", "0", "0", "0", "0", "10/12/2026", "9:00", 0, 0, "", "", "", "", "A1");
  // The fourth argument is the collected amount; "x" is no number, so the throw must come before
  // the record joins the list.
  EXPECT_THROW(receipts.Add("R3", "DL", "LN3", "x", "0", "0", "0", "0", "10/12/2026", "9:00", 0, 0, "", "", "", "", "A1"),
               AgentsyncError);
  EXPECT_EQ(receipts.Count(), 2) << "a text that does not convert adds nothing";
  EXPECT_EQ(receipts.Item("R1")->ModeOfPay(), CD);
  QStringList numbers;
  for (const auto& receipt : receipts) numbers << receipt->ReceiptNumber();
  EXPECT_EQ(numbers, (QStringList{"R1", "R2"}));
}

TEST(AgentsyncCollections, DateAndTimeFieldsInEveryFormTheDeviceWrites) {
  // A time of day without a date is held on 30/12/1899, so the expected times below are built on
  // that day.
  const auto at = [](int y, int m, int d, QTime time = QTime(0, 0)) { return QDateTime(QDate(y, m, d), time, Qt::UTC); };
  const QDateTime none;
  // The day comes before the month: 5/3/2024 is 5 March. Two-digit years 26, 30 and 45 become
  // 2026, 2030 and 2045, while 99 becomes 1999.
  const struct {
    const char* date;
    const char* time;
    QDateTime collectionDate;  // null: the receipt is refused
    QDateTime collectionTime;
  } cases[] = {
      {"10/12/2026", "9:05", at(2026, 12, 10), at(1899, 12, 30, QTime(9, 5))},
      {"1/2/26", "23:59:58", at(2026, 2, 1), at(1899, 12, 30, QTime(23, 59, 58))},
      {"1/2/30", "12:00 AM", at(2030, 2, 1), at(1899, 12, 30, QTime(0, 0))},
      {"1/2/45", "9:05", at(2045, 2, 1), at(1899, 12, 30, QTime(9, 5))},
      {"1/2/99", "9:05", at(1999, 2, 1), at(1899, 12, 30, QTime(9, 5))},
      {"31/12/2029 14:30", "12:30 pm", at(2029, 12, 31, QTime(14, 30)), at(1899, 12, 30, QTime(12, 30))},
      {"5/3/2024 2:07:09 PM", "1:00:00 PM", at(2024, 3, 5, QTime(14, 7, 9)), at(1899, 12, 30, QTime(13, 0))},
      {"31/02/2024", "9:05", none, none},
      {"10/12/202", "9:05", none, none},
      {"10-12-2026", "9:05", none, none},
      {"10/12/2026 ", "9:05", none, none},
      {"10/12/2026", "13:05 PM", none, none},
      {"10/12/2026", "9:5", none, none},
      {"10/12/2026", "24:00", none, none},
      {"10/12/2026", "", none, none},
  };
  for (const auto& c : cases) {
    colReceipts receipts;
    try {
      const auto receipt = receipts.Add("R", "DL", "LN", "1", "0", "0", "0", "0", c.date, c.time, 0, 0, "", "", "", "", "A");
      // This also catches a text that should have been refused: its row expects a null date, which
      // no accepted receipt matches.
      EXPECT_EQ(receipt->CollectionDate(), c.collectionDate) << c.date;
      EXPECT_EQ(receipt->CollectionTime(), c.collectionTime) << c.time;
    } catch (const AgentsyncError&) {
      EXPECT_TRUE(c.collectionDate.isNull()) << c.date << " " << c.time << " refused";
    }
  }
}
