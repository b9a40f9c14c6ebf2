#pragma once
// Security type entry: a named profile of user rights with its level of access, chosen in a
// check-box tree of every menu key and sub-right. A refused save keeps what was typed.
#include <QWidget>
#include "rights_tree.h"
#include "row_version.h"

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
namespace vorn {
class Txt;
class CmdButton;
}

class frmSecurityType_Cre : public QWidget {
  Q_OBJECT

public:
  explicit frmSecurityType_Cre(QWidget* parent = nullptr);

  int AlterSno() const { return alterSno_; }
  // True when opened from the menu: a save clears the screen for the next type. Opened from user
  // entry's box (false), a save hands the new type back to that box and closes.
  bool DirectCreation() const { return directCreation_; }
  void setDirectCreation(bool value) { directCreation_ = value; }
  // 0 starts a new type; any other number loads that type (set again, it loads afresh).
  void setAlterSno(int value);

  vorn::Txt* box(int index) const { return txt_[index]; }
  QTreeWidget* tree() const { return tv_; }
  vorn::CmdButton* saveButton() const { return cmdSave_; }
  QLabel* hint() const { return hint_; }
  const RightsTree& rights() const { return rights_; }

  // The user ticks or clears a node: the state goes down its whole branch.
  void NodeCheck(int node, bool checked);
  // The level box was clicked: a new level rebuilds the tree with every node ticked.
  void LevelClick();
  // The name check; a failure has shown its message.
  bool ValidateData();
  // True when the type was stored.
  bool SaveData();
  void ClearTreeView();
  // True suspends drawing the tree, false resumes it.
  void Redraw(bool suspend);

protected:
  void showEvent(QShowEvent* event) override;

private:
  void buildUi();
  void LoadData();
  void LoadTreeView();
  void CheckAll();
  void syncNode(int node);
  void onKeyDown(int& keyCode, int shift);
  bool isAdministratorLevel() const;

  int alterSno_ = 0;
  bool directCreation_ = true;

  db::RowVersions loadedVersions_;  // of the security type under alteration, as its load read it
  vorn::Txt* txt_[2] = {};
  QTreeWidget* tv_ = nullptr;
  vorn::CmdButton* cmdSave_ = nullptr;
  QLabel* hint_ = nullptr;
  RightsTree rights_{false};
  std::vector<QTreeWidgetItem*> items_;  // the widget item of each node
  bool syncing_ = false;                 // item changes made by code, not by the user
};
