/*
 * Checks the lists a user picks from: clsPickList, which turns each row of fifteen values into a
 * clsBranch, and the fixed recordset of week days.
 */
#include <gtest/gtest.h>
#include "basekit_error.h"
#include "clsDialogs.h"
#include "clsPickList.h"

namespace {

TEST(PickList, AddMapsTheFifteenValuesInOrder) {
  clsPickList list;
  // Nearly all the values differ, so two arguments swapped inside Add would show up in the getters
  // below.
  list.Add(3, "C3", "North", "C3M", "NORTH", "North Print", "a1", "a2", "a3", "a4", "a5", "044",
           17, 1, "North Cash");
  list.Add(5, "", "South", "", "", "", "", "", "", "", "", "", 0, 0, "");
  ASSERT_EQ(list.Count(), 2);
  const clsBranch& b = list.Item(1);
  EXPECT_EQ(b.BranchSno(), 3);
  EXPECT_EQ(b.BranchCode(), "C3");
  EXPECT_EQ(b.BranchName(), "North");
  EXPECT_EQ(b.BranchMCode(), "C3M");
  EXPECT_EQ(b.BranchMName(), "NORTH");
  EXPECT_EQ(b.BranchPrintName(), "North Print");
  EXPECT_EQ(b.BranchAddress1(), "a1");
  EXPECT_EQ(b.BranchAddress5(), "a5");
  EXPECT_EQ(b.BranchPhone(), "044");
  EXPECT_EQ(b.BranchLedSno(), 17);
  EXPECT_EQ(b.BranchStatus(), 1);
  EXPECT_EQ(b.BranchLedName(), "North Cash");

  // Iterating gives the branches in the order they were added.
  QList<int> order;
  for (const clsBranch& item : list) order << item.BranchSno();
  EXPECT_EQ(order, (QList<int>{3, 5}));
  // Items count from 1, so with two of them both 0 and 3 are out of range and throw.
  EXPECT_THROW(list.Item(0), basekit::Error);
  EXPECT_THROW(list.Item(3), basekit::Error);
}

TEST(WeekDayList, SevenDaysSundayFirstInPickListShape) {
  auto days = clsDialogs::WeekDayList();
  ASSERT_TRUE(days);
  ASSERT_EQ(days->RecordCount(), 7);
  // Visible column 0 is the name and column 1 the number; the hidden key comes first.
  EXPECT_EQ(days->fieldInfo(0).name, "Day_mName");
  days->MoveFirst();
  // Field numbers include the hidden key at 0, so visible column 0 is field 1.
  EXPECT_EQ(days->Fields(1).toText(), "Sunday");
  EXPECT_EQ(days->Fields(2).toInt(), 1);
  EXPECT_EQ(days->Fields(0).toText(), "SUNDAY");
  days->MoveLast();
  EXPECT_EQ(days->Fields("Day_Name").toText(), "Saturday");
  EXPECT_EQ(days->Fields("day_sno").toInt(), 7);
}

}  // namespace
