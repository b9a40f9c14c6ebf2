/*
 * Creates and alters a security type: a name, a level and a tree of rights. RightsTree holds the
 * true state of the nodes, and the tree widget only mirrors it: a user's tick goes through
 * NodeCheck into rights_, and syncNode copies the result back to the items. items_ ties the two
 * together by node number, and syncing_ keeps the code's own item changes from being taken for the
 * user's. The level decides which tree is built, so the level box must be filled before
 * LoadTreeView runs. Saving fills a clsSecurityType from the boxes and the ticks.
 */
#include "frmSecurityType_Cre.h"
#include "unsaved_work.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTreeWidget>
#include "CmdButton.h"
#include "MdiMen.h"
#include "Txt.h"
#include "busy_pointer.h"
#include "clsSecurityType.h"
#include "clsUtility.h"
#include "globals.h"
#include "helpers.h"
#include "key_codes.h"
#include "key_router.h"
#include "screen_host.h"
#include "twips_geometry.h"

namespace {
// These words are both the choices offered and the values the code compares the box with, so the
// two uses must not drift apart.
const QString UserLevel = QStringLiteral("User");
const QString AdministratorLevel = QStringLiteral("Administrator");
const QColor CheckedColour(0, 0, 255);
const QColor UncheckedColour(0, 0, 0);
}  // namespace

frmSecurityType_Cre::frmSecurityType_Cre(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmSecurityType_Cre"));
  setWindowFlag(Qt::FramelessWindowHint);
  vorn::setScreenSizeTwips(this, 10155, 7950);
  buildUi();
  clsUtility::SetupForm(this, false);
  // buildUi has already put "User" in the level box, which LoadTreeView reads to choose the tree.
  // CheckAll follows because the new items start unticked.
  LoadTreeView();
  CheckAll();
}

void frmSecurityType_Cre::buildUi() {
  auto* grid = new QGridLayout(this);
  auto* title = new QLabel(QStringLiteral("  Security Type Creation"), this);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  grid->addWidget(title, 0, 0, 1, 2);

  auto* frame = new QGroupBox(this);
  frame->setObjectName(QStringLiteral("frSecurity"));
  auto* fields = new QGridLayout(frame);
  const char* const labels[2] = {"Name of Security", "Level of Access"};
  for (int i = 0; i < 2; ++i) {
    txt_[i] = new vorn::Txt(frame);
    txt_[i]->setIndex(i);
    txt_[i]->setAlignment(Qt::AlignCenter);
    fields->addWidget(new QLabel(QString::fromLatin1(labels[i]), frame), i, 0);
    fields->addWidget(txt_[i], i, 1);
  }
  txt_[0]->setMaxLength(25);
  txt_[0]->setFirstText(true);
  txt_[1]->settexttype(vorn::Txt::Choice);
  // The choices are joined with an asterisk, giving "User*Administrator".
  txt_[1]->setyesnotxt(UserLevel + u'*' + AdministratorLevel);
  txt_[1]->setText(UserLevel);
  fields->setRowStretch(2, 1);
  grid->addWidget(frame, 1, 0);

  tv_ = new QTreeWidget(this);
  tv_->setHeaderHidden(true);
  tv_->setVisible(false);
  grid->addWidget(tv_, 1, 1);
  cmdSave_ = new vorn::CmdButton(QStringLiteral("&Save"), this);
  cmdSave_->setactOnFocus(true);
  grid->addWidget(cmdSave_, 2, 1);
  hint_ = new QLabel(QStringLiteral("* Type the new security name,  e.g - DataEntry, Manager, Owner etc.."), this);
  hint_->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0)"));
  hint_->setVisible(false);
  grid->addWidget(hint_, 2, 0);
  setTabOrder(txt_[0], txt_[1]);
  setTabOrder(txt_[1], tv_);
  setTabOrder(tv_, cmdSave_);

  connect(txt_[0], &vorn::Txt::EntryDone, this, [this](int, bool& valid) { valid = ValidateData(); });
  connect(txt_[1], &vorn::Txt::TxtClick, this, [this](int) { LevelClick(); });
  // The naming hint shows only while a new type is entered and the name box has the focus; moving
  // to the level box hides it.
  for (vorn::Txt* box : txt_)
    connect(box, &vorn::Txt::GotFocus, this,
            [this](int index) { hint_->setVisible(alterSno_ == 0 && index == 0); });
  connect(cmdSave_, &vorn::CmdButton::ButtonClick, this, [this](int) { SaveData(); });
  // itemChanged also fires for ticks and colours set by code; without this test each syncNode
  // would run NodeCheck again.
  connect(tv_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) {
    if (syncing_) return;
    NodeCheck(item->data(0, Qt::UserRole).toInt(), item->checkState(0) == Qt::Checked);
  });
  connect(tv_, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
    const int node = item->data(0, Qt::UserRole).toInt();
    rights_.expand(node);
    syncNode(node);
  });
  vorn::setKeyPreview(this, {[this](int& keyCode, int shift) { onKeyDown(keyCode, shift); }, {}});
}

void frmSecurityType_Cre::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  tv_->setVisible(true);
}

// Zero only marks the entry as new and leaves the boxes and ticks as they are; any other number
// reads the type from the database at once.
void frmSecurityType_Cre::setAlterSno(int value) {
  alterSno_ = value;
  if (alterSno_ != 0) LoadData();
}

bool frmSecurityType_Cre::isAdministratorLevel() const { return txt_[1]->text() == AdministratorLevel; }

void frmSecurityType_Cre::Redraw(bool suspend) {
  if (tv_) tv_->setUpdatesEnabled(!suspend);
}

// Clearing the widget deletes its items, so the pointers in items_ have to go in the same step.
void frmSecurityType_Cre::ClearTreeView() {
  Redraw(true);
  syncing_ = true;
  tv_->clear();
  items_.clear();
  syncing_ = false;
  Redraw(false);
}

// Builds one item for each node in the order of rights_.nodes(), so a node's number is also its
// index in items_. A parent must come before its children: a node with parent 0 hangs under
// items_[0], which has to exist by then. The items are left unticked, and the callers set the
// ticks afterwards.
void frmSecurityType_Cre::LoadTreeView() {
  ClearTreeView();
  rights_ = RightsTree(isAdministratorLevel());
  syncing_ = true;
  for (const RightsNode& node : rights_.nodes()) {
    auto* item = node.parent < 0 ? new QTreeWidgetItem(tv_) : new QTreeWidgetItem(items_[node.parent]);
    item->setText(0, node.caption);
    // The size before push_back is this node's number: 0 for the first item, 1 for the second.
    item->setData(0, Qt::UserRole, static_cast<int>(items_.size()));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Unchecked);
    items_.push_back(item);
  }
  syncing_ = false;
}

// Copies one node's state from rights_ to its item, blue when ticked and black when not. It ends
// with syncing_ false whatever it was before, so it must not be called inside another stretch that
// relies on the flag.
void frmSecurityType_Cre::syncNode(int node) {
  const bool checked = rights_.nodes()[node].checked;
  syncing_ = true;
  items_[node]->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
  items_[node]->setForeground(0, checked ? CheckedColour : UncheckedColour);
  syncing_ = false;
}

void frmSecurityType_Cre::CheckAll() {
  Redraw(true);
  rights_.checkAll();
  for (int i = 0; i < rights_.count(); ++i) syncNode(i);
  Redraw(false);
}

void frmSecurityType_Cre::NodeCheck(int node, bool checked) {
  Redraw(true);
  // setChecked answers with the numbers of the nodes to refresh, so only those items are touched.
  // A cleared node is also folded up.
  for (int i : rights_.setChecked(node, checked)) syncNode(i);
  if (!checked) items_[node]->setExpanded(false);
  Redraw(false);
}

void frmSecurityType_Cre::LevelClick() {
  const QString key = clsUtility::KeyText(txt_[1]->text());
  // OldText holds the key of the level handled by the last click. Choosing the same level again
  // stops here, as a rebuild would tick everything and lose the user's choices.
  if (key == txt_[1]->OldText()) return;
  tv_->setVisible(false);
  LoadTreeView();
  CheckAll();
  tv_->setVisible(true);
  txt_[1]->setOldText(key);
}

void frmSecurityType_Cre::LoadData() {
  setMousePointer(99);
  clsSecurityType type;
  if (!type.Load(gCnnStr, alterSno_)) {
    LogError(type.ErrorText().isEmpty() ? QStringLiteral("No Security Type Found..") : type.ErrorText(),
             objectName(), QStringLiteral("LoadData"), true);
    return;
  }
  // Kept until SaveData, which hands the versions back with the changed type.
  loadedVersions_ = type.RowVersions();
  txt_[0]->setText(type.SecName());
  txt_[1]->setText(type.AccessLevel() == 1 ? UserLevel : AdministratorLevel);
  // The order matters: the level text chooses the tree, the stored rights are applied to that
  // tree, and only then are the items brought into line.
  LoadTreeView();
  rights_.applyRights(type.Rights());
  Redraw(true);
  for (int i = 0; i < rights_.count(); ++i) syncNode(i);
  Redraw(false);
  setMousePointer(0);
}

bool frmSecurityType_Cre::ValidateData() {
  if (clsUtility::IsBlank(txt_[0]->text())) {
    clsUtility::ShowMessage(QStringLiteral("Empty Security Type.."), 7, true);
    return false;
  }
  // The search for an existing name is for new types only; a type under alteration would find
  // itself.
  if (alterSno_ != 0) return true;
  clsSecurityType existing;
  bool found = false;
  existing.LoadByName(gCnnStr, clsUtility::KeyText(txt_[0]->text()), found);
  if (!found) return true;
  // Reached when found is true: an error text from the lookup is shown if there is one, else the
  // name counts as taken.
  clsUtility::ShowMessage(existing.ErrorText().isEmpty() ? QStringLiteral("Already Exists..") : existing.ErrorText(), 1,
                          true);
  return false;
}

bool frmSecurityType_Cre::SaveData() {
  if (!ValidateData()) {
    txt_[0]->setFocus();
    return false;
  }
  if (!clsUtility::ShowMessage(QString(), 6, true)) return false;
  clsSecurityType type;
  type.setSecSno(alterSno_);
  type.setRowVersions(loadedVersions_);
  type.setSecName(txt_[0]->text());
  type.setSecMName(clsUtility::KeyText(txt_[0]->text()));
  // The reverse of LoadData: "User" is stored as 1 and "Administrator" as 0.
  type.setAccessLevel(txt_[1]->text() == UserLevel ? 1 : 0);
  rights_.fillRights(type.Rights());
  if (!type.Save(gCnnStr, alterSno_)) {
    // Everything typed stays, so the user can correct it and save again.
    LogError(type.ErrorText(), objectName(), QStringLiteral("SaveData"), true);
    return false;
  }
  if (alterSno_ != 0) {
    closeScreen(this);
    return true;
  }
  if (!directCreation_) {
    // The box that opened this screen gets the new type through these globals, so they are set
    // before the screen closes.
    gNewMasterName = type.SecName();
    gNewMasterSno = type.SecSno();
    gReloadLists = true;
    closeScreen(this);
    return true;
  }
  // The screen stays open for the next type: all rights ticked again, the name emptied, and the
  // level left as it was.
  vorn::forgetTypedWork(this);
  CheckAll();
  txt_[0]->clear();
  txt_[0]->setFocus();
  return true;
}

void frmSecurityType_Cre::onKeyDown(int& keyCode, int shift) {
  if (keyCode == vorn::KeyCode::Esc) {
    keyCode = 0;
    basekit::closeAfterQuestion(this);
  } else if (MdiMen::forwardFunctionKey(keyCode, shift)) {
    // The forwarded key is zeroed so that it is not handled a second time.
    keyCode = 0;
  } else if (keyCode == vorn::KeyCode::Backspace && tv_->hasFocus()) {
    // Backspace steps back only from the tree; in the text boxes it is left alone for editing.
    keyCode = 0;
    vorn::sendBackTab(this);
  }
}
