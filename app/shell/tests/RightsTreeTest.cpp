// The rights tree: which keys each level holds, in what order, and how ticks travel.
#include <gtest/gtest.h>
#include <QSet>
#include "clsRights.h"
#include "rights_tree.h"

namespace {

// Turns node indexes into keys, keeping the order given, so that a failed comparison shows
// readable names.
QStringList keysOf(const RightsTree& tree, const std::vector<int>& nodes) {
  QStringList keys;
  for (int i : nodes) keys << tree.nodes()[i].key;
  return keys;
}

TEST(RightsTree, EachLevelHoldsItsNodesWithUniqueKeys) {
  const struct {
    bool administrator;
    int count;
    QStringList tops;
  } levels[] = {{false, 93, {"mEntry", "mMas", "mRep", "mComp"}},
                {true, 119, {"mEntry", "mMas", "mRep", "mFea", "mComp"}}};
  for (const auto& level : levels) {
    SCOPED_TRACE(level.administrator);
    const RightsTree tree(level.administrator);
    EXPECT_EQ(tree.count(), level.count);
    QStringList tops;
    QSet<QString> keys;
    for (const RightsNode& node : tree.nodes()) {
      if (node.parent < 0) tops << node.key;
      keys.insert(node.key);
      EXPECT_FALSE(node.checked) << node.key.toStdString();
    }
    EXPECT_EQ(tops, level.tops);
    // A set drops duplicates, so its size equals the node count only when every key is unique.
    EXPECT_EQ(keys.size(), tree.count());
    // These keys belong to the administrator level alone; find gives a negative index for a key
    // the tree lacks.
    for (const char* key : {"mFea_User_Dis_Alt", "mComp_Cre", "mComp_Alt", "mFea"})
      EXPECT_EQ(tree.find(QString::fromLatin1(key)) >= 0, level.administrator) << key;
  }
}

TEST(RightsTree, DisplayNodesHoldAlterPrintCancelAndDeleteInOrder) {
  const RightsTree tree(true);
  const struct {
    const char* display;
    QStringList children;
  } cases[] = {
      {"mEntry_Vch_Dis", {"mEntry_Vch_Alt", "mEntry_Vch_Dis_Prn", "mEntry_Vch_Dis_Cnl", "mEntry_Vch_Dis_Del"}},
      {"mMas_Area_Dis", {"mMas_Area_Dis_Alt", "mMas_Area_Dis_Prn", "mMas_Area_Dis_Del"}},
      {"mMas_Party_Dis", {"mMas_Party_Alt", "mMas_Party_Dis_Prn", "mMas_Party_Dis_Del"}},
      {"mFea_Security_Dis", {"mFea_Security_Dis_Alt", "mFea_Security_Dis_Prn", "mFea_Security_Dis_Del"}},
  };
  for (const auto& c : cases) {
    // The subtree begins with the node itself, which is removed to leave only what lies below it.
    // Keys do not always show the nesting: mEntry_Vch_Alt sits under mEntry_Vch_Dis, so the parent
    // links decide, not the prefix.
    std::vector<int> below = tree.subtree(tree.find(QString::fromLatin1(c.display)));
    below.erase(below.begin());
    EXPECT_EQ(keysOf(tree, below), c.children) << c.display;
  }
  EXPECT_EQ(tree.nodes()[tree.find("mRep_Trailbalance")].caption, "TrialBalance");
  EXPECT_EQ(tree.nodes()[tree.find("CurrentCash")].caption, "Current Cash");
}

TEST(RightsTree, TicksTravelDownOnlyAndOpeningTicksTheNodeAlone) {
  RightsTree tree(false);
  tree.checkAll();
  const int entry = tree.find("mEntry");
  // setChecked returns the indexes of the whole branch it changed, which are used again at the end
  // of the test.
  const std::vector<int> branch = tree.setChecked(entry, false);
  // One top node plus 6 + 6 + 7 nodes in its three items makes 20.
  EXPECT_EQ(branch.size(), 20u);  // the top node and its three items of six or seven nodes
  for (int i : branch) EXPECT_FALSE(tree.nodes()[i].checked);
  EXPECT_TRUE(tree.nodes()[tree.find("mMas")].checked);

  // Expanding ticks the opened node and leaves its children as they were, unlike setChecked, which
  // carries the tick down.
  tree.expand(entry);
  EXPECT_TRUE(tree.nodes()[entry].checked);
  EXPECT_FALSE(tree.nodes()[tree.find("mEntry_Vch")].checked);

  // A tick on a child does not climb, so a right can be allowed while the node above it is
  // refused.
  tree.setChecked(tree.find("mEntry_Vch_Dis_Del"), true);
  EXPECT_FALSE(tree.nodes()[tree.find("mEntry_Vch_Dis")].checked);

  tree.setChecked(entry, true);
  for (int i : branch) EXPECT_TRUE(tree.nodes()[i].checked);
}

TEST(RightsTree, StoredRightsMarkTheirNodesAndRoundTrip) {
  clsRights stored;
  stored.Add(0, "mEntry", "MENTRY", true);
  stored.Add(0, "mEntry_Vch_Dis_Cnl", "MENTRYVCHDISCNL", false);
  stored.Add(0, "mMas_Party_Alt", "MMASPARTYALT", true);
  // A stored key with no node in the tree must be passed over without disturbing the others.
  stored.Add(0, "mNoSuchNode", "MNOSUCHNODE", true);
  RightsTree tree(false);
  // Everything is ticked first so that the test proves applyRights also clears nodes that have no
  // stored right, not just those stored as refused.
  tree.checkAll();
  tree.applyRights(stored);
  QStringList ticked;
  for (const RightsNode& node : tree.nodes())
    if (node.checked) ticked << node.key;
  EXPECT_EQ(ticked, QStringList({"mEntry", "mMas_Party_Alt"}));

  clsRights saved;
  tree.fillRights(saved);
  // Refused nodes are saved too, so all 93 are written and not only the two ticked ones.
  ASSERT_EQ(saved.Count(), 93);
  const clsRight& cancel = saved.Item("mEntry_Vch_Dis_Cnl");
  // The match key is the menu key in capitals without its underscores.
  EXPECT_EQ(cancel.MatchKey(), "MENTRYVCHDISCNL");
  EXPECT_FALSE(cancel.Allowed());
  EXPECT_TRUE(saved.Item("mMas_Party_Alt").Allowed());
  // Rights are saved in tree order, from the first top node to the last node.
  EXPECT_EQ(saved.begin()->MenuKey(), "mEntry");
  EXPECT_EQ((saved.end() - 1)->MenuKey(), "mComp_Restore");
}

}  // namespace
