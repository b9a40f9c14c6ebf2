#pragma once
// The rights tree of a security type: every menu key and sub-right a type can allow, in the
// order they are shown and stored. Plain data with the check rules; the screen mirrors it.
#include <vector>
#include <QString>

class clsRights;

struct RightsNode {
  QString key;
  QString caption;
  int parent = -1;  // index of the parent node, -1 for a top node
  bool checked = false;
};

class RightsTree {
public:
  // The Features branch and creating or altering a company exist only for administrators.
  explicit RightsTree(bool administrator);

  const std::vector<RightsNode>& nodes() const { return nodes_; }
  int count() const { return static_cast<int>(nodes_.size()); }
  int find(const QString& key) const;  // exact key; -1 when absent
  // The node and every node below it, depth first, starting with the node itself.
  std::vector<int> subtree(int node) const;

  // Gives the node and everything below it the state; the nodes changed, as subtree().
  // Nothing changes upward.
  std::vector<int> setChecked(int node, bool checked);
  // Opening a node checks that node only.
  void expand(int node) { nodes_[node].checked = true; }
  void checkAll();
  // Marks from stored rights: a node without a right is unchecked, a right without a node is
  // ignored.
  void applyRights(const clsRights& rights);
  // One right per node in node order: number 0, key, its match key, checked, no collection key.
  void fillRights(clsRights& rights) const;

private:
  std::vector<RightsNode> nodes_;
};
