/*
 * Builds the menu rights as a flat vector of nodes, each naming its parent by index, and keeps a
 * check mark on each. The constructor appends the nodes depth first through a small builder, and
 * subtree depends on that order. setChecked, checkAll and applyRights change the marks, fillRights
 * hands them out, and find leads from a stored right's key to its node. The functions here add
 * nodes only during construction and remove none, so an index stays good for the life of the tree.
 */
#include "rights_tree.h"
#include "clsRights.h"
#include "clsUtility.h"

namespace {

// Appends to the tree's own vector through a reference. Nodes are addressed by index because
// push_back may move the storage, which would leave pointers to earlier nodes dangling.
class Builder {
public:
  explicit Builder(std::vector<RightsNode>& nodes) : nodes_(nodes) {}

  // The returned index serves as the parent of later nodes. The parent must be in the vector
  // already, or be -1: subtree's upward walk needs every parent to have a smaller index than its
  // children.
  int add(int parent, const QString& key, const QString& caption) {
    nodes_.push_back({key, caption, parent, false});
    return static_cast<int>(nodes_.size()) - 1;
  }
  // An item with Create and Display; Display holds Alter, Print, (Cancel,) Delete.
  void createAndDisplay(int parent, const QString& item, const QString& caption, const QString& alterKey,
                        bool withCancel = false) {
    // The alter key is passed whole because its form varies: mEntry_Vch_Alt lacks the "_Dis" that
    // mMas_Area_Dis_Alt has. The other keys derive from the item: mMas_Area gives mMas_Area_Cre,
    // mMas_Area_Dis, mMas_Area_Dis_Prn and mMas_Area_Dis_Del.
    const int node = add(parent, item, caption);
    add(node, item + QStringLiteral("_Cre"), QStringLiteral("Create"));
    const int display = add(node, item + QStringLiteral("_Dis"), QStringLiteral("Display"));
    add(display, alterKey, QStringLiteral("Alter"));
    add(display, item + QStringLiteral("_Dis_Prn"), QStringLiteral("Print"));
    if (withCancel) add(display, item + QStringLiteral("_Dis_Cnl"), QStringLiteral("Cancel"));
    add(display, item + QStringLiteral("_Dis_Del"), QStringLiteral("Delete"));
  }
  // Adds childless siblings in the order listed. The texts are read as Latin-1, one byte to a
  // character, so other characters would come out wrong.
  void leaves(int parent, std::initializer_list<std::pair<const char*, const char*>> rows) {
    for (const auto& [key, caption] : rows) add(parent, QString::fromLatin1(key), QString::fromLatin1(caption));
  }

private:
  std::vector<RightsNode>& nodes_;
};

}  // namespace

RightsTree::RightsTree(bool administrator) {
  Builder b(nodes_);
  const int entry = b.add(-1, QStringLiteral("mEntry"), QStringLiteral("Entry"));
  b.createAndDisplay(entry, QStringLiteral("mEntry_LoanPayment"), QStringLiteral("Loan Payment"),
                     QStringLiteral("mEntry_LoanPayment_Alt"));
  b.createAndDisplay(entry, QStringLiteral("mEntry_LoanReceipt"), QStringLiteral("Loan Receipt"),
                     QStringLiteral("mEntry_LoanReceipt_Alt"));
  b.createAndDisplay(entry, QStringLiteral("mEntry_Vch"), QStringLiteral("Voucher"), QStringLiteral("mEntry_Vch_Alt"),
                     true);

  const int master = b.add(-1, QStringLiteral("mMas"), QStringLiteral("Master"));
  b.createAndDisplay(master, QStringLiteral("mMas_Party"), QStringLiteral("Party"), QStringLiteral("mMas_Party_Alt"));
  b.createAndDisplay(master, QStringLiteral("mMas_Group"), QStringLiteral("Group"), QStringLiteral("mMas_Group_Alt"));
  b.add(master, QStringLiteral("mMas_SetIndex"), QStringLiteral("Set Index Pos"));
  b.createAndDisplay(master, QStringLiteral("mMas_Area"), QStringLiteral("Area"), QStringLiteral("mMas_Area_Dis_Alt"));
  b.createAndDisplay(master, QStringLiteral("mMas_Ledger"), QStringLiteral("Ledger"),
                     QStringLiteral("mMas_Ledger_Alt"));
  b.createAndDisplay(master, QStringLiteral("mMas_LedgerGrp"), QStringLiteral("Ledger Group"),
                     QStringLiteral("mMas_LedgerGrp_Alt"));

  const int report = b.add(-1, QStringLiteral("mRep"), QStringLiteral("Report"));
  b.leaves(report, {{"mRep_PendingReport", "Pending Report"},
                    {"mRep_CollectionList", "Collection List"},
                    {"mRep_LoanSummary", "Loan Summary"},
                    {"mRep_PartyHistory", "Party History"}});
  // Each sub-branch is completed before the next child of Report is added, which is why the leaves
  // of Report come in several calls. Joining those calls would change the shown order, and adding
  // a sub-branch's leaves later would break subtree.
  const int status = b.add(report, QStringLiteral("mRep_BusinessStatus"), QStringLiteral("Business Status"));
  b.leaves(status, {{"mRep_BusinessStatus_Daily", "Daily"},
                    {"mRep_BusinessStatus_Weekly", "Weekly"},
                    {"mRep_BusinessStatus_Monthly", "Monthly"},
                    {"mRep_BusinessStatus_BiWeekly", "BiWeekly"}});
  b.leaves(report, {{"mRep_LoanAnalysis", "Loan Analysis"},
                    {"mRep_PartyAnalysis", "Party Analysis"},
                    {"mRep_CollectionPrint", "Collection Print"}});
  const int exchange = b.add(report, QStringLiteral("mRep_ImportExport"), QStringLiteral("Import Export"));
  b.leaves(exchange, {{"mRep_ImportExport_Machine", "Machine"},
                      {"mRep_ImportExport_Mobile", "Mobile"},
                      {"mRep_ImportExport_HandHeld", "Hand Held"},
                      {"mRep_ImportExport_HandHeld2", "Hand Held 2"},
                      {"mRep_ImportExport_SetAside", "Set Aside Lines"}});
  b.leaves(report, {{"mRep_Daybook", "Day Book"}, {"mRep_Trailbalance", "TrialBalance"}});
  const int books = b.add(report, QStringLiteral("mRep_Accbook"), QStringLiteral("Accounts Book"));
  b.leaves(books, {{"mRep_Accbook_Cashbook", "Cash Book"},
                   {"mRep_Accbook_Bankbook", "Bank Book"},
                   {"mRep_Accbook_Ledger", "Ledger"},
                   {"mRep_Accbook_GroupSummary", "Group Summary"}});
  const int outstanding = b.add(report, QStringLiteral("mRep_OutStand"), QStringLiteral("OutStandings"));
  b.leaves(outstanding, {{"mRep_OutStand_Receivables", "Receivables"},
                         {"mRep_OutStand_Payables", "Payables"},
                         {"mRep_OutStand_Ledger", "Ledger"},
                         {"mRep_OutStand_Group", "Group"}});
  const int reconcile = b.add(report, QStringLiteral("mRep_Reconcile"), QStringLiteral("Bank Reconciliation"));
  b.leaves(reconcile, {{"mRep_Reconcile_Statement", "Statement"},
                       {"mRep_Reconcile_UnCleared", "Uncleared Entries"},
                       {"mRep_Reconcile_AllEntries", "All Entries"}});
  // CurrentCash has no "mRep_" prefix. Stored rights are matched by exact key, so changing it
  // would cut the node off from rights already stored under it.
  b.leaves(report, {{"mRep_Balancesheet", "Balance Sheet"},
                    {"mRep_ProfitLoss", "Profit And Loss"},
                    {"CurrentCash", "Current Cash"}});

  // This branch shifts the indexes of the Company nodes after it, so an index from an
  // administrator's tree does not fit the other tree; keys do.
  if (administrator) {
    const int features = b.add(-1, QStringLiteral("mFea"), QStringLiteral("Features"));
    b.leaves(features,
             {{"mFea_GenSetup", "General Setup"}, {"mFea_AccSetup", "Account Setup"}, {"mFea_LoanSetup", "Loan Setup"}});
    b.createAndDisplay(features, QStringLiteral("mFea_Series"), QStringLiteral("Voucher Series"),
                       QStringLiteral("mFea_Series_Dis_Alt"));
    b.createAndDisplay(features, QStringLiteral("mFea_Security"), QStringLiteral("Security Type"),
                       QStringLiteral("mFea_Security_Dis_Alt"));
    b.createAndDisplay(features, QStringLiteral("mFea_User"), QStringLiteral("User"),
                       QStringLiteral("mFea_User_Dis_Alt"));
    b.leaves(features, {{"mFea_ImportLoan", "Loan Import"}, {"mFea_TallyExport", "Tally Export"}});
  }

  const int company = b.add(-1, QStringLiteral("mComp"), QStringLiteral("Company"));
  // For others these two nodes are absent, not merely unchecked, so fillRights writes no right for
  // them.
  if (administrator) b.leaves(company, {{"mComp_Cre", "Create"}, {"mComp_Alt", "Alter"}});
  b.leaves(company, {{"mComp_Backup", "Backup"}, {"mComp_Restore", "Restore"}});
}

int RightsTree::find(const QString& key) const {
  for (int i = 0; i < count(); ++i)
    if (nodes_[i].key == key) return i;
  return -1;
}

std::vector<int> RightsTree::subtree(int node) const {
  // Nodes are added after their parent and after every earlier sibling's subtree, so a
  // subtree is the run of nodes that follows it while their ancestry reaches back to it.
  std::vector<int> result{node};
  // In subtree(1), Loan Payment, nodes 2 and 3 have parent 1, and nodes 4 to 6 have parent 3,
  // whose parent is 1, so all are taken. Node 7, Loan Receipt, has parent 0 and ends the run: the
  // result is 1 to 6.
  for (int i = node + 1; i < count(); ++i) {
    // Each step up reaches a smaller index, so the walk ends at the node or passes it. It stops at
    // -1 for a top node before that is used as an index.
    int up = nodes_[i].parent;
    while (up > node) up = nodes_[up].parent;
    if (up != node) break;
    result.push_back(i);
  }
  return result;
}

// The node must be a valid index, as nothing here checks it; a caller that got -1 from find must
// stop before this.
std::vector<int> RightsTree::setChecked(int node, bool checked) {
  std::vector<int> changed = subtree(node);
  for (int i : changed) nodes_[i].checked = checked;
  return changed;
}

void RightsTree::checkAll() {
  for (RightsNode& node : nodes_) node.checked = true;
}

void RightsTree::applyRights(const clsRights& rights) {
  // Marks left from rights applied earlier would otherwise survive on nodes the new rights do not
  // mention. Below, each right sets its own node alone, and if a key comes twice the later one
  // counts.
  for (RightsNode& node : nodes_) node.checked = false;
  for (const clsRight& right : rights) {
    const int node = find(right.MenuKey());
    if (node >= 0) nodes_[node].checked = right.Allowed();
  }
}

// Unchecked nodes get a right too, so a refusal is written out and not left to absence. The
// collection is not emptied first; the rights are added to what the caller passes.
void RightsTree::fillRights(clsRights& rights) const {
  for (const RightsNode& node : nodes_) rights.Add(0, node.key, clsUtility::KeyText(node.key), node.checked);
}
