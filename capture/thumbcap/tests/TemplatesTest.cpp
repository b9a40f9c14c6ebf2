// The template collection and its conversion to and from the rows a user record stores.
#include <gtest/gtest.h>
#include <functional>
#include <stdexcept>
#include "clsTemplates.h"
#include "finger_mask.h"
#include "user_template_conversion.h"

namespace {

// "a:1" for each member: its bytes and MaskIndex, in enumeration order.
std::string members(const clsTemplates& templates) {
  std::string text;
  for (const auto& item : templates)
    text += item->Template().toStdString() + ":" + std::to_string(item->MaskIndex()) + " ";
  return text;
}

// The middle member has no key, so it can be reached by position but not by "64".
clsTemplates threeKeyed() {
  clsTemplates templates;
  templates.Add("a", 1, "1");
  templates.Add("b", 64);
  templates.Add("c", 4, "4");
  return templates;
}

// Removing a member closes the gap, so later positions move down by one while the order stays.
TEST(Templates, AddItemRemoveAndEnumerate) {
  const struct {
    const char* what;
    std::function<void(clsTemplates&)> change;
    const char* expected;
  } cases[] = {
      {"added in order", [](clsTemplates&) {}, "a:1 b:64 c:4 "},
      {"remove by position", [](clsTemplates& t) { t.Remove(2); }, "a:1 c:4 "},
      {"remove by key", [](clsTemplates& t) { t.Remove("1"); }, "b:64 c:4 "},
      {"remove the last position", [](clsTemplates& t) { t.Remove(3); }, "a:1 b:64 "},
      {"a freed key can be used again",
       [](clsTemplates& t) {
         // Without this removal the Add below would throw, as the key would still be taken. The
         // new member goes to the end.
         t.Remove("4");
         t.Add("d", 4, "4");
       },
       "a:1 b:64 d:4 "},
      {"an empty key is no key", [](clsTemplates& t) { t.Add("e", 8, ""); }, "a:1 b:64 c:4 e:8 "},
  };
  for (const auto& c : cases) {
    // Each change starts from a fresh collection, so the rows do not affect one another.
    clsTemplates templates = threeKeyed();
    c.change(templates);
    EXPECT_EQ(members(templates), c.expected) << c.what;
  }
}

// Item takes a number as a position and a text as a key: Item(3) and Item("4") are the same member
// here.
TEST(Templates, ItemsArePositionsFromOneAndKeys) {
  clsTemplates templates = threeKeyed();
  EXPECT_EQ(templates.Count(), 3);
  EXPECT_EQ(templates.Item(1)->Template(), "a");
  EXPECT_EQ(templates.Item(3)->MaskIndex(), 4);
  EXPECT_EQ(templates.Item("4")->Template(), "c");
  // Compares the pointers, so enumeration and lookup must give the same object and not equal
  // copies.
  EXPECT_EQ(templates.Item(2), *std::next(templates.begin()));
  // Add hands back the member itself.
  auto added = templates.Add("x", 2, "2");
  added->setTemplate("y");
  EXPECT_EQ(templates.Item("2")->Template(), "y");
  EXPECT_EQ(clsTemplates().Count(), 0);
}

// A taken key gives invalid_argument; a position outside 1 to Count or an unknown key gives
// out_of_range.
TEST(Templates, MissingAndDuplicateMembersThrow) {
  clsTemplates templates = threeKeyed();
  EXPECT_THROW(templates.Add("z", 1, "1"), std::invalid_argument);
  EXPECT_THROW(templates.Item(0), std::out_of_range);
  EXPECT_THROW(templates.Item(4), std::out_of_range);
  EXPECT_THROW(templates.Item("64"), std::out_of_range);  // added without a key
  // An empty key is not recorded by Add, so it finds nothing.
  EXPECT_THROW(templates.Item(""), std::out_of_range);
  EXPECT_THROW(templates.Remove(-1), std::out_of_range);
  EXPECT_THROW(templates.Remove("2"), std::out_of_range);
  EXPECT_EQ(members(templates), "a:1 b:64 c:4 ");  // nothing changed by the failures
}

// The second row for 64 removes the first and is added at the end, so the order becomes 2, 64.
// That is why the left index comes first on the way back, though it was the second row.
TEST(TemplateConversion, StoredRowsAreKeyedByMaskAndALaterRowReplaces) {
  const basekit::UserTemplates rows{{64, "right index"}, {2, "left index"}, {64, "right index again"}};
  const clsTemplates templates = thumbcap::fromUserTemplates(rows);
  EXPECT_EQ(templates.Count(), 2);
  EXPECT_EQ(templates.Item("64")->Template(), "right index again");
  EXPECT_EQ(templates.Item("2")->MaskIndex(), 2);

  const basekit::UserTemplates back = thumbcap::toUserTemplates(templates);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].MaskIndex, 2);
  EXPECT_EQ(back[0].Template, "left index");
  EXPECT_EQ(back[1].MaskIndex, 64);
  EXPECT_EQ(back[1].Template, "right index again");
  EXPECT_TRUE(thumbcap::toUserTemplates(clsTemplates()).empty());
}

// Finger n, counted from 1, has the bit 2 to the power n - 1, so all ten together make 1023.
TEST(FingerMask, FingersAreBitsAndTheEnrolmentRefusesImpossibleParameters) {
  EXPECT_EQ(thumbcap::fingerBit(1), 1);     // left thumb
  EXPECT_EQ(thumbcap::fingerBit(7), 64);    // right index
  EXPECT_EQ(thumbcap::fingerBit(10), 512);  // right little
  EXPECT_EQ(thumbcap::fingerName(7), "right index finger");
  const struct {
    int maxCount;
    int mask;
    bool countTaken;
    bool maskTaken;
  } cases[] = {
      {1, 0, true, true},      {10, 1023, true, true}, {0, 0, false, true},  {11, 0, false, true},
      {-1, 0, false, false},    {2, 66, true, true},    {1, 66, true, false}, {10, -1, true, false},
      {10, 1024, true, false}, {10, 1025, true, false},
  };
  for (const auto& c : cases) {
    // Here 0 is refused, although EnrollFingerPrint accepts it as ten; the default must be put in
    // before this check.
    EXPECT_EQ(thumbcap::maxCountRefusal(c.maxCount).isEmpty(), c.countTaken) << c.maxCount;
    // A mask is refused for bits outside 1023 or for naming more fingers than the count allows: 66
    // names two, which fits a count of 2 but not 1. One good bit does not save 1025, and even an
    // empty mask is too many for a count of -1.
    EXPECT_EQ(thumbcap::maskRefusal(c.mask, c.maxCount).isEmpty(), c.maskTaken) << c.mask << " of " << c.maxCount;
  }
  EXPECT_TRUE(thumbcap::maxCountRefusal(11).startsWith("Wrong Parameter MaxEnroll Finger Count: "));
  EXPECT_TRUE(thumbcap::maskRefusal(2048, 10).startsWith("Wrong Parameter Enrolled Fingers Mask: "));
}

}  // namespace
