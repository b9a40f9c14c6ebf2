/*
 * Runs the entry screen for one ledger: names, group, two opening balances with their bills,
 * address and branch allocation. applyOpening empties the screen, then fills it from the ledger
 * under alteration or from a default group. The Under and Area boxes keep the chosen serial in
 * their Tag, and takeListRow keeps nature_ and getAddress_ in step with the group; these two
 * settle the layout and the first Cr or Dr. Each entry of books_ ties an amount box, a word box
 * and the bills made for one amount. SaveData gathers all this into LedgerEntryValues and applies
 * it to a copy of the loaded ledger or to a new one.
 */
#include "frmAccLedger_Cre.h"
#include <algorithm>
#include <QMdiArea>
#include "twips.h"
#include "Mdi.h"
#include "unsaved_work.h"
#include <QLabel>
#include <QPushButton>
#include <cmath>
#include <exception>
#include <optional>
#include "CmdButton.h"
#include "outside_waits.h"
#include "Sel.h"
#include "Txt.h"
#include "box_hint.h"
#include "acc_name_checks.h"
#include "clsAccArea.h"
#include "clsAccSetup.h"
#include "clsBranch.h"
#include "clsGenCompany.h"
#include "schema/clsGenSetup.h"
#include "clsLedger.h"
#include "clsSettings.h"
#include "clsUtility.h"
#include "column_lengths.h"
#include "entry_screen_helpers.h"
#include "frmAccLedGrp_Cre.h"
#include "frmBranch_Pick.h"
#include "globals.h"
#include "helpers.h"
#include "key_codes.h"
#include "key_router.h"
#include "later_screens.h"
#include "ledger_entry_rules.h"
#include "message_service.h"
#include "numeric_text.h"
#include "product.h"
#include "screen_activation.h"
#include "screen_host.h"
#include "twips_geometry.h"

namespace {

constexpr int FormWidthTwips = 8400;
constexpr int FormHeightTwips = 7950;
constexpr int BoxHeight = 315;
// The group a new ledger starts under when neither the caller nor the saved setting names one.
constexpr int DefaultGroup = 2;
constexpr int AltC = 'C';
constexpr int OpeningVoucherType = 8;
const QString SettingsSection = QStringLiteral("AccLedger");
const QString LastGroupKey = QStringLiteral("LastUnderGrpSno");
const QString CreationTitle = QStringLiteral("   Ledger Creation");
const QString No = QStringLiteral("No");

// The screen's heights grow with the screen in use, but never past the workspace: scaled to a
// tall screen it ran under the title strip and over the menu window.
float ratioY() {
  const float grown = ScreenRatioY();
  // Without a main window, or before its workspace has a height, there is nothing to cap against
  // and the plain screen ratio stands.
  if (!Mdi::exists()) return grown;
  const int room = Mdi::instance().workspace()->viewport()->height();
  if (room <= 0) return grown;
  // With a workspace 600 pixels high and 15 twips to a pixel, there is room for 9000 twips; 9000 /
  // 7950 is about 1.13, so a screen ratio of 1.4 is cut to 1.13.
  return std::min(grown, static_cast<float>(basekit::pixelsToTwips(room, basekit::Axis::Vertical)) / FormHeightTwips);
}

// Places a widget at a design place in twips, scaled to the screen in use.
void place(QWidget* widget, int left, int top, int width, int height = BoxHeight) {
  // Tops and heights share the capped ratio, so rows keep their spacing when the screen is
  // squeezed. Left and width use the plain horizontal ratio, which has no cap.
  vorn::setGeometryTwips(widget, static_cast<int>(std::lround(left * ScreenRatioX())),
                         static_cast<int>(std::lround(top * ratioY())),
                         static_cast<int>(std::lround(width * ScreenRatioX())),
                         static_cast<int>(std::lround(height * ratioY())));
}

QLabel* label(const QString& text, QWidget* parent, int left, int top, int width) {
  auto* caption = new QLabel(text, parent);
  place(caption, left, top, width);
  return caption;
}

// An empty Tag reads as 0, which the checks take as "nothing chosen from the list".
int tagNumber(const vorn::Txt& box) { return box.Tag().toInt(); }

}  // namespace

frmAccLedger_Cre::frmAccLedger_Cre(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmAccLedger_Cre"));
  buildUi();
  setUpScreen(this, static_cast<int>(std::lround(FormWidthTwips * ScreenRatioX())), designHeightTwips());
  cmdBranch_->setVisible(gAccSetup->MultiBranch() && gBranch->IsMain());
  // Only the main branch may choose the group. The tab stop follows, so that Tab does not halt at
  // a box that cannot be used.
  txt_[UnderBox]->setEnabled(gBranch->IsMain());
  txt_[UnderBox]->setTabStop(gBranch->IsMain());
  if (gBranch->IsMain()) vorn::setBoxHint(txt_[UnderBox], vorn::makeRecordHint(QStringLiteral("Ledger Group")));
  vorn::setBoxHint(txt_[AreaBox], vorn::makeRecordHint(QStringLiteral("Area")));
  // Comes after buildUi because it writes to the boxes, and gives the screen a usable state even
  // if no property is set afterwards.
  applyOpening();
  onScreenActivate(this, [] { gReloadLists = false; });
}

frmAccLedger_Cre::~frmAccLedger_Cre() = default;

int frmAccLedger_Cre::designHeightTwips() { return static_cast<int>(std::lround(FormHeightTwips * ratioY())); }

void frmAccLedger_Cre::buildUi() {
  lbHeading_ = label(CreationTitle, this, 120, 60, 6000);
  QFont bold = lbHeading_->font();
  bold.setBold(true);
  lbHeading_->setFont(bold);
  frBill_ = new QWidget(this);
  place(frBill_, 240, 1905, 3900, 345);
  // These two frames get no place here: ArrangeFrames gives them one according to the accounts
  // type.
  frOriginal_ = new QWidget(this);
  frSuspense_ = new QWidget(this);
  frAddress_ = new QWidget(this);
  place(frAddress_, 120, 2850, 8160, 4050);
  // Boxes are made in their index order, which is the order Enter and Tab follow.
  const struct {
    QWidget* parent;
    const char* caption;
    int left, top, width, labelLeft, labelWidth;
  } boxes[BoxCount] = {
      {this, "Ledger Name", 1980, 480, 4200, 240, 1700},
      {this, "Print Name", 1980, 840, 4200, 240, 1700},
      {this, "Alias Name", 1980, 1200, 4200, 240, 1700},
      {this, "Under", 1980, 1560, 4200, 240, 1700},
      {frBill_, "Bill By Bill", 1740, 15, 900, 0, 1700},
      {frOriginal_, nullptr, 0, 15, 1260, 0, 0},
      {frOriginal_, nullptr, 1320, 15, 540, 0, 0},
      {frSuspense_, nullptr, 0, 15, 1260, 0, 0},
      {frSuspense_, nullptr, 1320, 15, 540, 0, 0},
      {frAddress_, "&Address", 1860, 60, 4200, 120, 1600},
      {frAddress_, nullptr, 1860, 405, 4200, 0, 0},
      {frAddress_, nullptr, 1860, 750, 4200, 0, 0},
      {frAddress_, nullptr, 1860, 1095, 4200, 0, 0},
      {frAddress_, nullptr, 1860, 1440, 4200, 0, 0},
      {frAddress_, "Area", 1860, 1845, 3000, 120, 1600},
      {frAddress_, "Contact Person", 1860, 2190, 4200, 120, 1600},
      {frAddress_, "TelePhone", 1860, 2535, 2400, 120, 1600},
      {frAddress_, "Mobile", 5400, 2535, 2400, 4380, 960},
      {frAddress_, "Email ID", 1860, 2880, 4200, 120, 1600},
      {frAddress_, "IT Pan", 1860, 3225, 2400, 120, 1600},
      {frAddress_, "TIN / ST No", 5400, 3225, 2400, 4380, 1000},
      {frAddress_, "CST No", 1860, 3570, 2400, 120, 1600},
  };
  // The position in the table becomes the box's index, which the handlers use to find it. Second
  // and later address lines and the opening boxes have no caption and so no label.
  for (int i = 0; i < BoxCount; ++i) {
    const auto& b = boxes[i];
    txt_[i] = new vorn::Txt(b.parent);
    txt_[i]->setIndex(i);
    place(txt_[i], b.left, b.top, b.width);
    // A caption names its box, so "&Address" is Alt+A to the address, not a shown "&".
    if (b.caption) label(QString::fromLatin1(b.caption), b.parent, b.labelLeft, b.top, b.labelWidth)->setBuddy(txt_[i]);
  }
  label(QStringLiteral("Opening Balance"), this, 240, 2370, 1700);
  fitBoxesToColumns(gCnnStr, QStringLiteral("AccLedger_Master"),
                    {{txt_[NameBox], "Led_Name"}, {txt_[PrintNameBox], "Led_PrintName"}, {txt_[AliasBox], "Led_Alias"}});
  fitBoxesToColumns(gCnnStr, QStringLiteral("AccLedGrp_Master"), {{txt_[UnderBox], "Led_GrpName"}});
  fitBoxesToColumns(gCnnStr, QStringLiteral("AccArea_Master"), {{txt_[AreaBox], "Area_Name"}});
  fitBoxesToColumns(gCnnStr, QStringLiteral("AccLedger_Address"),
                    {{txt_[FirstAddressBox], "Led_Add1"},
                     {txt_[FirstAddressBox + 1], "Led_Add2"},
                     {txt_[FirstAddressBox + 2], "Led_Add3"},
                     {txt_[FirstAddressBox + 3], "Led_Add4"},
                     {txt_[FirstAddressBox + 4], "Led_Add5"},
                     {txt_[15], "Contact_Person"},
                     {txt_[16], "Ph_Off"},
                     {txt_[17], "Ph_Mobile"},
                     {txt_[18], "Email_Id"},
                     {txt_[19], "Pan_No"},
                     {txt_[20], "Tin_No"},
                     {txt_[21], "Cst_No"}});
  txt_[NameBox]->setFirstText(true);
  txt_[BillByBillBox]->settexttype(vorn::Txt::Choice);
  txt_[BillByBillBox]->setyesnotxt(QStringLiteral("Yes*No"));
  txt_[BillByBillBox]->setText(No);
  // Both books get the same treatment. The Cr or Dr box stays hidden until its amount is other
  // than zero, as a side has no meaning without an amount.
  for (const Book& book : books_) {
    txt_[book.amountBox]->settexttype(vorn::Txt::Amount);
    txt_[book.amountBox]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txt_[book.wordBox]->settexttype(vorn::Txt::Choice);
    txt_[book.wordBox]->setyesnotxt(QStringLiteral("Cr*Dr"));
    txt_[book.wordBox]->setText(QStringLiteral("Dr"));
    txt_[book.wordBox]->setAlignment(Qt::AlignCenter);
    txt_[book.wordBox]->hide();
  }
  txt_[SuspenseBox]->setStyleSheet(QStringLiteral("background-color: #FFFFC0;"));
  frBill_->hide();
  frAddress_->hide();

  cmdSave_ = new vorn::CmdButton(QStringLiteral("&Save"), this);
  cmdSave_->setactOnFocus(true);
  cmdSave_->setbackOnBackspace(true);
  cmdBranch_ = new QPushButton(QStringLiteral("&Branch Allocation"), this);
  connect(cmdBranch_, &QPushButton::clicked, this, [this] { allocateBranches(); });

  sel_ = new vorn::Sel(this);
  sel_->hide();

  for (vorn::Txt* box : txt_) {
    connect(box, &vorn::Txt::EntryDone, this, [this](int index, bool& valid) { onBoxDone(index, valid); });
    connect(box, &vorn::Txt::TxtKeyDown, this,
            [this](int index, int& code, int shift) { onBoxKeyDown(index, code, shift); });
    connect(box, &vorn::Txt::GotFocus, this, [this](int index) { onBoxGotFocus(index); });
    connect(box, &vorn::Txt::Validate, this, [this](int index, bool&) {
      // Left by Tab or the mouse: the list's row is taken as Enter takes it.
      if ((index == UnderBox || index == AreaBox) && takeListRow(index)) {
        ArrangeFrames();
        showBillFrame();
      }
    });
    // takeListRow accepts a row only while the list is shown, so the list must not be hidden
    // before EntryDone or Validate has taken its choice.
    connect(box, &vorn::Txt::LostFocus, this, [this](int) { sel_->hide(); });
    connect(box, &vorn::Txt::TxtClick, this, [this](int) {
      if (sel_->isVisible()) sel_->setListOpen(!sel_->ListOpen());
    });
  }
  connect(cmdSave_, &vorn::CmdButton::ButtonClick, this, [this](int) { SaveData(); });
  vorn::setKeyPreview(this, {[this](int& keyCode, int shift) { screenKeyDown(this, keyCode, shift); }, {}});
}

// Starts the screen over each time, even for the serial it already shows, so anything typed is
// dropped.
void frmAccLedger_Cre::setAlterSno(int value) {
  alterSno_ = value;
  applyOpening();
}

// A ledger under alteration has its own group, so the serial is then just remembered. On a new
// entry the screen starts over under the given group.
void frmAccLedger_Cre::setLedGrpSno(int value) {
  ledGrpSno_ = value;
  if (alterSno_ <= 0) applyOpening();
}

// The screen as its properties ask: a fresh entry, then the ledger under alteration or the
// default group.
void frmAccLedger_Cre::applyOpening() {
  // Emptying comes first, since both fillers write only some of the boxes and members. The
  // creation right is the starting rule for Save, and any serial other than 0 replaces it with the
  // alteration right.
  clearEntry();
  cmdSave_->setEnabled(CheckRights(QStringLiteral("mMas_Ledger_Cre")));
  if (alterSno_ != 0) cmdSave_->setEnabled(CheckRights(QStringLiteral("mMas_Ledger_Alt")));
  if (alterSno_ > 0) {
    lbHeading_->setText(QStringLiteral("   Ledger Alteration"));
    LoadLedger();
  } else {
    SetDefaultGroup();
  }
  // Comes last because it places the buttons by getAddress_, which either branch above may have
  // set.
  ArrangeFrames();
}

void frmAccLedger_Cre::clearEntry() {
  vorn::forgetTypedWork(this);
  lbHeading_->setText(CreationTitle);
  // Clears the choice boxes as well, so their starting words have to be put back after this loop.
  for (vorn::Txt* box : txt_) {
    box->clear();
    box->setOldText(QString());
    box->setTag(QString());
  }
  txt_[BillByBillBox]->setText(No);
  for (Book& book : books_) {
    txt_[book.wordBox]->setText(QStringLiteral("Dr"));
    txt_[book.wordBox]->hide();
    book.bills.reset();
    book.billsAmount = core::Money();
  }
  nature_ = 0;
  getAddress_ = false;
  ledFlag_ = false;
  skipBills_ = false;
  // SaveData copies loaded_ when there is one. Left in place, it would let the next new ledger
  // start from the previous ledger's data.
  loaded_.reset();
  branches_.reset();
  // LoadLedger may have locked the Under box for a flagged ledger, so the branch rule is set
  // afresh here.
  txt_[UnderBox]->setEnabled(gBranch->IsMain());
  txt_[UnderBox]->setTabStop(gBranch->IsMain());
  sel_->hide();
}

// Looks for a group in three steps: the one the caller gave, the one kept in the settings, then
// DefaultGroup, 2. A stored 0, or a group that no longer loads, leaves Under empty, and CheckField
// refuses the entry until one is chosen.
void frmAccLedger_Cre::SetDefaultGroup() {
  int group = ledGrpSno_;
  if (group == 0)
    group = clsSettings::GetValue(product::name(), SettingsSection, LastGroupKey, DefaultGroup).toInt();
  if (group == 0) return;
  clsLedGroup under;
  if (!under.Load(gCnnStr, group)) return;
  txt_[UnderBox]->setText(under.GrpName());
  txt_[UnderBox]->setTag(QString::number(under.GrpSno()));
  txt_[UnderBox]->setOldText(under.GrpMName());
  nature_ = under.GrpNature();
  getAddress_ = under.GetAddress();
  showBillFrame();
}

// Both frames depend on the group asking for an address; Bill By Bill also needs the setup option.
// With that option off its frame is left alone, hidden as buildUi made it.
void frmAccLedger_Cre::showBillFrame() {
  frAddress_->setVisible(getAddress_);
  if (gAccSetup->BillWiseDetails()) frBill_->setVisible(getAddress_);
}

// Sets the layout from getAddress_ and the accounts type. The save and branch buttons move up when
// there is no address block to sit beneath.
void frmAccLedger_Cre::ArrangeFrames() {
  frAddress_->setVisible(getAddress_);
  const int buttonTop = getAddress_ ? ButtonTopWithAddress : ButtonTopWithoutAddress;
  place(cmdBranch_, 4560, buttonTop, 2000, 375);
  place(cmdSave_, 6720, buttonTop, 1200, 375);
  constexpr int First = 4110;
  constexpr int Second = 6015;
  constexpr int Top = 2325;
  constexpr int Width = 1860;
  constexpr int Height = 345;
  // Type 1 shows the original opening alone, type 2 the suspense opening alone, and other values
  // show both. A single frame takes the first slot; with two, the first ends at 4110 + 1860 = 5970
  // and the second starts at 6015, 45 twips further on.
  switch (gAccountsType) {
    case 1:
      place(frOriginal_, First, Top, Width, Height);
      frOriginal_->show();
      frSuspense_->hide();
      break;
    case 2:
      place(frSuspense_, First, Top, Width, Height);
      frSuspense_->show();
      frOriginal_->hide();
      break;
    default:
      place(frOriginal_, First, Top, Width, Height);
      place(frSuspense_, Second, Top, Width, Height);
      frOriginal_->show();
      frSuspense_->show();
  }
}

// Fills the screen from the stored ledger as the current branch sees it. If the load fails it
// returns before any box is written, and loaded_ stays empty.
void frmAccLedger_Cre::LoadLedger() {
  auto ledger = std::make_shared<clsLedger>();
  bool ok = false;
  ledger->Load(gCnnStr, alterSno_, gBranch->BranchSno(), ok);
  if (!ok) {
    LogError(ledger->ErrorText().isEmpty() ? QStringLiteral("Ledger not found..") : ledger->ErrorText(), objectName(),
             QStringLiteral("LoadLedger"), true);
    // Nothing to alter; closed after the opener has shown the window.
    vorn::postOutsideWaits(this, [this] { closeScreen(this); });
    return;
  }
  txt_[NameBox]->setText(ledger->LedName());
  txt_[NameBox]->setOldText(ledger->LedMName());
  txt_[PrintNameBox]->setText(ledger->LedPrintName());
  txt_[AliasBox]->setText(ledger->LedAlias());
  txt_[AliasBox]->setOldText(ledger->LedMAlias());
  const auto group = ledger->LedGroup();
  txt_[UnderBox]->setText(group->GrpName());
  txt_[UnderBox]->setTag(QString::number(group->GrpSno()));
  txt_[UnderBox]->setOldText(clsUtility::KeyText(group->GrpName()));
  const core::Money openings[2] = {ledger->OpnBalance(), ledger->OpnBalanceSus()};
  const std::shared_ptr<clsBills> bills[2] = {ledger->OpnBillsOrgGet(), ledger->OpnBillsSusGet()};
  // Index 0 is the original book and 1 the suspense book, the same order SaveData uses.
  // billsAmount starts as the stored opening, so the stored bills count as matching until the
  // amount is changed.
  for (int b = 0; b < 2; ++b) {
    Book& book = books_[b];
    txt_[book.amountBox]->setText(openingBoxText(openings[b]));
    txt_[book.wordBox]->setVisible(!openings[b].isZero());
    if (!openings[b].isZero()) txt_[book.wordBox]->setText(openingBoxWord(openings[b]));
    book.bills = bills[b];
    book.billsAmount = openings[b];
  }
  ledFlag_ = ledger->LedFlag();
  // Locks the group of a flagged ledger, in the main branch too, overriding what clearEntry
  // allowed.
  if (ledFlag_) {
    txt_[UnderBox]->setEnabled(false);
    txt_[UnderBox]->setTabStop(false);
  }
  getAddress_ = group->GetAddress();
  nature_ = group->GrpNature();
  txt_[BillByBillBox]->setText(ledger->BillByBill() ? QStringLiteral("Yes") : No);
  if (getAddress_) {
    // Item counts from 1, and a ledger may have no contact; the address boxes then stay blank.
    if (const auto first = ledger->Contacts()->Item(1)) {
      const QString lines[5] = {first->Address1(), first->Address2(), first->Address3(), first->Address4(),
                                first->Address5()};
      for (int i = 0; i < 5; ++i) txt_[FirstAddressBox + i]->setText(lines[i]);
      txt_[AreaBox]->setText(first->Area()->AreaName());
      txt_[AreaBox]->setTag(QString::number(first->Area()->AreaSno()));
      txt_[AreaBox]->setOldText(clsUtility::KeyText(first->Area()->AreaName()));
      txt_[15]->setText(first->ContactPerson());
      txt_[16]->setText(first->Phone());
      txt_[17]->setText(first->Mobile());
      txt_[18]->setText(first->EmailId());
      txt_[19]->setText(first->PanNo());
      txt_[20]->setText(first->TinNo());
      txt_[21]->setText(first->CstNo());
    }
  }
  branches_ = ledger->Branches();
  // Kept as the base for the save, so that what the ledger holds but no box shows is carried into
  // the copy SaveData makes.
  loaded_ = ledger;
  showBillFrame();
}

// Lists the groups without the primary entry. The failure is logged here because an exception must
// not leave a Qt event handler.
void frmAccLedger_Cre::ShowGroupList() {
  try {
    sel_->setTarget(txt_[UnderBox]);
    sel_->setTitle(QStringLiteral("Ledger Group List"));
    clsUtility::PlaceList(sel_, 4125, 2160, 2265, 3795);
    int except = 0;
    bool withPrimary = false;
    int reserved = 0;
    auto rows = clsLedGroup().ListForPick(gCnnStr, except, withPrimary, reserved);
    sel_->setRowSource(rows.get());
    sel_->show();
    sel_->raise();
    sel_->Refresh();
  } catch (const std::exception& error) {
    LogError(QString::fromUtf8(error.what()), objectName(), QStringLiteral("ShowGroupList"), true);
  }
}

// Works as ShowGroupList does, but for the areas of the current branch.
void frmAccLedger_Cre::ShowAreaList() {
  try {
    sel_->setTarget(txt_[AreaBox]);
    sel_->setTitle(QStringLiteral("Area List"));
    clsUtility::PlaceList(sel_, 4125, 3315, 1515, 3795);
    auto rows = clsAccArea().ListForPick(false, 0, gCnnStr, false, gBranch->BranchSno());
    sel_->setRowSource(rows.get());
    sel_->show();
    sel_->raise();
    sel_->Refresh();
  } catch (const std::exception& error) {
    LogError(QString::fromUtf8(error.what()), objectName(), QStringLiteral("ShowAreaList"), true);
  }
}

void frmAccLedger_Cre::onBoxKeyDown(int index, int& keyCode, int shift) {
  // Backspace at the start of a box marks the entry as going backwards; the next BreakOpeningBills
  // then returns at once instead of asking for the bills.
  if (keyCode == vorn::KeyCode::Backspace && txt_[index]->SelStart() == 0) skipBills_ = true;
  // Boxes without a list of their own hand the key on while a list is still shown, and do nothing
  // else with it.
  if (index != UnderBox && index != AreaBox) {
    if (sel_->isVisible()) sel_->PassKey(keyCode);
    return;
  }
  if (keyCode == AltC && shift == vorn::AltMask) {
    keyCode = 0;
    sel_->hide();
    if (index == AreaBox) {
      OpenAreaEntry();
    } else if (gBranch->IsMain()) {
      auto& groupEntry = sharedScreen<frmAccLedGrp_Cre>();
      groupEntry.setDirectCreation(false);
      groupEntry.setAlterSno(0);
      showScreen(&groupEntry);
    }
    return;
  }
  // Opens the list that belongs to the box and then clears the key, so the key that opened it is
  // not used a second time.
  if (pickListKey(*sel_, keyCode, shift, txt_[index]->text())) {
    if (index == UnderBox)
      ShowGroupList();
    else
      ShowAreaList();
    keyCode = 0;
  }
}

void frmAccLedger_Cre::onBoxGotFocus(int index) {
  // The print name starts as the ledger name. onBoxDone does the same for one that was emptied
  // before Enter.
  if (index == PrintNameBox && clsUtility::IsBlank(txt_[PrintNameBox]->text()))
    txt_[PrintNameBox]->setText(txt_[NameBox]->text());
  if ((index == UnderBox || index == AreaBox) && !gNewMasterName.isEmpty()) {
    // A group or area just created through Alt+C is taken as if chosen from the list.
    if (index == UnderBox)
      ShowGroupList();
    else
      ShowAreaList();
    txt_[index]->setText(gNewMasterName);
    // Both values are cleared once taken, so a later visit to the box does not choose the same
    // record again. The serial is not read here: takeListRow gets it from the list's row when the
    // box is left.
    gNewMasterName.clear();
    gNewMasterSno = 0;
  }
}

// The row chosen in the shown list, or a typed text that changed without one (its serial then
// empty), into a picker box. Answers whether the Under group changed.
bool frmAccLedger_Cre::takeListRow(int index) {
  vorn::Txt& box = *txt_[index];
  const bool chosen = sel_->isVisible() && !sel_->ColValue(1).isEmpty();
  // Nothing chosen and nothing changed keeps the serial. A box showing "Debtors" with Tag 7 keeps
  // the 7 when merely passed through; edited to "Debt" without a row, it loses its Tag, and the
  // Under check then refuses it.
  if (!chosen && clsUtility::KeyText(box.text()) == box.OldText()) return false;
  if (chosen) box.setText(sel_->ColValue(0));
  box.setTag(chosen ? sel_->ColValue(1) : QString());
  // The old text moves along with the new one, so a second call for the same box, from Validate
  // after EntryDone, finds no change.
  box.setOldText(clsUtility::KeyText(box.text()));
  if (index != UnderBox) return false;
  // For a group, column 2 is the nature and column 3 tells whether an address is asked. Without a
  // chosen row both fall back to nothing, and the address block disappears.
  nature_ = chosen ? sel_->ColValue(2).toInt() : 0;
  getAddress_ = chosen && sel_->ColValue(3) == QStringLiteral("True");
  return true;
}

// Answers whether a box may be left, and for some boxes does more than check: an opening amount
// shows or hides its Cr or Dr box, and a blank address line moves the focus. Boxes not named here
// pass.
bool frmAccLedger_Cre::CheckField(int index) {
  QString refusal;
  const QString key = clsUtility::KeyText(txt_[index]->text());
  if (index == NameBox) {
    refusal = key.isEmpty() ? QStringLiteral("Empty Ledger Name..")
                            : ledgerKeyRefusal(gCnnStr, key, txt_[NameBox]->OldText(), alterSno_);
  } else if (index == AliasBox) {
    refusal = ledgerKeyRefusal(gCnnStr, key, txt_[AliasBox]->OldText(), alterSno_);
  } else if (index == UnderBox) {
    // The serial in the Tag decides as well as the text, so a typed name that was not chosen from
    // the list is refused.
    if (clsUtility::IsBlank(txt_[UnderBox]->text()) || tagNumber(*txt_[UnderBox]) == 0)
      refusal = QStringLiteral("Empty Group Under..");
  } else if (index == OriginalBox || index == SuspenseBox) {
    vorn::Txt& word = *txt_[bookOf(index).wordBox];
    const bool amount = !basekit::numericMoney(txt_[index]->text()).isZero();
    if (!amount) {
      word.hide();
    } else if (word.isHidden()) {
      const QString first = openingWord(nature_);
      if (!first.isEmpty()) word.setText(first);
      word.show();
    }
  } else if (index >= FirstAddressBox && index < AreaBox) {
    // A blank address line ends the address.
    if (clsUtility::IsBlank(txt_[index]->text()))
      vorn::postOutsideWaits(this, [this] { txt_[AreaBox]->setFocus(); });
  } else if (index == AreaBox) {
    // An area is required only while the address block is on show; for a group without addresses
    // the blank box passes.
    if (frAddress_->isVisible() && clsUtility::IsBlank(txt_[AreaBox]->text())) refusal = QStringLiteral("Empty Area Name..");
  }
  if (refusal.isEmpty()) return true;
  clsUtility::ShowMessage(refusal, 1);
  return false;
}

void frmAccLedger_Cre::onBoxDone(int index, bool& valid) {
  if (index == UnderBox || index == AreaBox) {
    // The row is taken before the list is hidden and before CheckField runs, since the first
    // depends on a shown list and the second on the Tag.
    if (takeListRow(index)) {
      ArrangeFrames();
      showBillFrame();
    }
    sel_->hide();
  }
  if (index == OriginalWordBox || index == SuspenseWordBox) {
    // A side box has no check of its own: it may be left when the bill details are finished, and
    // giving those up keeps the user on it.
    valid = BreakOpeningBills(bookOf(index));
    return;
  }
  valid = CheckField(index);
  if (!valid) return;
  if (index == PrintNameBox && clsUtility::IsBlank(txt_[PrintNameBox]->text()))
    txt_[PrintNameBox]->setText(txt_[NameBox]->text());
  if (index == OriginalBox || index == SuspenseBox) {
    // Puts the amount into its standard form. If that comes out empty there is no opening, and the
    // side box goes as well.
    txt_[index]->setText(openingAmountText(txt_[index]->text()));
    if (txt_[index]->text().isEmpty()) txt_[bookOf(index).wordBox]->hide();
  }
}

// Asks for the bills that make up one opening, signed by its Cr or Dr box. False means the details
// were not completed, and the caller then holds the focus.
bool frmAccLedger_Cre::BreakOpeningBills(Book& book) {
  if (skipBills_) {
    skipBills_ = false;
    return true;
  }
  const core::Money amount = signedOpening(txt_[book.amountBox]->text(), txt_[book.wordBox]->text());
  // The call works on a separate pointer, so the book keeps its earlier set of bills when the
  // details are given up.
  std::shared_ptr<clsBills> bills = book.bills;
  if (!LoadBillBreak(OpeningVoucherType, 1, alterSno_, txt_[NameBox]->text(),
                     txt_[BillByBillBox]->text() == QStringLiteral("Yes"), QStringLiteral("0"),
                     gCompany->YearFrom() - 1, 0, amount, bills))
    return false;
  // The amount is noted only with a new set of bills. If the same set comes back after 1000 became
  // 1200, billsAmount stays 1000 and SaveData leaves those bills out.
  if (bills != book.bills) {
    book.bills = bills;
    book.billsAmount = amount;
  }
  return true;
}

// The picker gets a copy of the allocation, and an accepted result becomes a new object. Giving up
// therefore changes nothing, and the list held by the loaded ledger is not written to.
void frmAccLedger_Cre::allocateBranches() {
  std::optional<clsPickList> allocation;
  if (branches_) allocation = *branches_;
  if (frmBranch_Pick::LoadBranch(allocation, 5940) && allocation)
    branches_ = std::make_shared<clsPickList>(*allocation);
}

// Stores the entry and answers whether it was stored. The boxes that can refuse are checked again
// because Save may be clicked before they have been finished; the first to fail gets the focus.
bool frmAccLedger_Cre::SaveData() {
  for (int index : {NameBox, PrintNameBox, AliasBox, UnderBox, AreaBox}) {
    if (!CheckField(index)) {
      txt_[index]->setFocus();
      return false;
    }
  }
  if (!clsUtility::ShowMessage(QString(), 6, true, QString())) {
    txt_[NameBox]->setFocus();
    return false;
  }
  int newSno = 0;
  // The values go into a new object, so loaded_ still stands for the stored ledger if the save
  // fails and is tried again.
  auto ledger = loaded_ ? std::make_shared<clsLedger>(*loaded_) : std::make_shared<clsLedger>();
  try {
    LedgerEntryValues values;
    values.name = txt_[NameBox]->text();
    values.printName = txt_[PrintNameBox]->text();
    values.alias = txt_[AliasBox]->text();
    values.groupSno = tagNumber(*txt_[UnderBox]);
    values.getAddress = getAddress_;
    // Collects the amount and bills of each book. With bills made for 1000 and an amount still at
    // 1000 they are sent; at 1200, or at zero, a null pointer goes instead.
    for (int b = 0; b < 2; ++b) {
      const Book& book = books_[b];
      const core::Money amount = signedOpening(txt_[book.amountBox]->text(), txt_[book.wordBox]->text());
      // Bills made for another amount would no longer add up to the opening.
      const auto bills = !amount.isZero() && book.billsAmount == amount ? book.bills : nullptr;
      (b == 0 ? values.openingOriginal : values.openingSuspense) = amount;
      (b == 0 ? values.billsOriginal : values.billsSuspense) = bills;
    }
    values.billByBill = txt_[BillByBillBox]->text() == QStringLiteral("Yes");
    values.printLanguage = gGenSetup->PrintLanguage();
    for (int i = 0; i < 5; ++i) values.address[i] = txt_[FirstAddressBox + i]->text();
    values.areaSno = tagNumber(*txt_[AreaBox]);
    values.areaName = txt_[AreaBox]->text();
    values.contactPerson = txt_[15]->text();
    values.phone = txt_[16]->text();
    values.mobile = txt_[17]->text();
    values.email = txt_[18]->text();
    values.panNo = txt_[19]->text();
    values.tinNo = txt_[20]->text();
    values.cstNo = txt_[21]->text();
    values.userSno = gUserSno;
    values.branchSno = gBranch->BranchSno();
    applyLedgerEntry(*ledger, values, alterSno_);
    // The flag and the branch allocation are not among the values filled above, so they are set on
    // the ledger directly before it is saved.
    ledger->setLedFlag(ledFlag_);
    ledger->setBranches(branches_);
    // A negative serial has no stored ledger behind it, so it is saved as a creation, the same as
    // 0.
    int alter = alterSno_ > 0 ? alterSno_ : 0;
    ledger->Save(gCnnStr, alter, newSno);
  } catch (const std::exception& error) {
    LogError(QString::fromUtf8(error.what()), objectName(), QStringLiteral("SaveData"), true);
    return false;
  }
  // A serial of 0 is how Save reports a refusal that did not throw; the reason is in the ledger's
  // error text.
  if (newSno == 0) {
    // The boxes, the bills and the allocation stay for another attempt.
    basekit::PromptService::current().box(
        {ledger->ErrorText(), product::name(), basekit::Buttons::Ok, basekit::BoxIcon::Critical});
    return false;
  }
  if (directCreation_) {
    // The group is copied out first because clearEntry empties the box, its Tag and old text, and
    // the two members that go with it. All five must be put back together, or the next ledger
    // would have a group name without its serial or layout.
    const QString group = txt_[UnderBox]->Tag();
    const QString groupText = txt_[UnderBox]->text();
    const QString groupKey = txt_[UnderBox]->OldText();
    const int nature = nature_;
    const bool getAddress = getAddress_;
    alterSno_ = 0;
    clearEntry();
    // The next ledger starts under the same group.
    txt_[UnderBox]->setText(groupText);
    txt_[UnderBox]->setTag(group);
    txt_[UnderBox]->setOldText(groupKey);
    nature_ = nature;
    getAddress_ = getAddress;
    ArrangeFrames();
    showBillFrame();
    // Remembered for SetDefaultGroup, which starts later screens under this group when the caller
    // names none.
    clsSettings::SaveValue(product::name(), SettingsSection, LastGroupKey, group);
    txt_[NameBox]->setFocus();
    return true;
  }
  // Only a created ledger is handed back to the screen that asked for it; an alteration leaves
  // both globals as they were.
  if (alterSno_ <= 0) {
    gNewMasterName = txt_[NameBox]->text();
    gNewMasterSno = newSno;
  }
  closeScreen(this);
  gReloadLists = true;
  return true;
}
