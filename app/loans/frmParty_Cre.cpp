/*
 * Builds the party form, fills it from a stored party, tests what is typed and writes the result
 * through clsPartyMaster. A nonzero number given to setAlterSno loads a party and keeps its row
 * versions, ledger number, branch and contacts, which SaveData hands back when storing. Boxes are
 * tested through CheckField as they are left, and the name, area, group and limit once more at the
 * save. The area and group boxes hold the chosen row's key in Tag and the key text it belongs to
 * in OldText, so a changed text must be taken while the pick list is still showing. A photo stays
 * in memory until SaveData, which writes it aside, stores the party and then commits the file.
 */
#include "frmParty_Cre.h"
#include "unsaved_work.h"
#include <QDir>
#include <cmath>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QSaveFile>
#include "CmdButton.h"
#include "Money.h"
#include "Recordset.h"
#include "Sel.h"
#include "Txt.h"
#include "box_hint.h"
#include "busy_pointer.h"
#include "clsAccArea.h"
#include "clsBranch.h"
#include "clsCam.h"
#include "schema/clsGenSetup.h"
#include "clsGroupMaster.h"
#include "clsLoanSetup.h"
#include "clsPartyMaster.h"
#include "clsUtility.h"
#include "entry_screen_helpers.h"
#include "frmArea_Cre.h"
#include "frmGroup_Cre.h"
#include "column_lengths.h"
#include "globals.h"
#include "helpers.h"
#include "key_codes.h"
#include "key_router.h"
#include "message_service.h"
#include "numeric_text.h"
#include "party_entry_check.h"
#include "party_photo.h"
#include "screen_host.h"
#include "twips.h"

namespace {
constexpr int AltC = 'C';
constexpr int FormWidthTwips = 9600;
constexpr int FormHeightTwips = 7400;
// Stands in for an empty group box, both when the box is tested and when the party is stored.
constexpr int MainGroupSno = 1;
const QString NoImageFolder = QStringLiteral("Please specify the Image path in Loan Setup..");
const QString AreaTip = QStringLiteral("Press \"Alt+C\" to Add New Area in the list");
const QString GroupTip = QStringLiteral("Press \"Alt+C\" to Add New Group in the list");
const QString PrintNameTip = QStringLiteral("To Type in Tamil : Scroll Lock On (or) Ctrl + F12");

// A zero amount shows as an empty box, so a party without a limit does not read as one limited to
// 0.00.
QString moneyText(core::Money amount) { return amount.isZero() ? QString() : amount.toText2(); }
}  // namespace

frmParty_Cre::frmParty_Cre(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmParty_Cre"));
  // The area list, the ID test and the save use this field and not gBranch, so an altered party is
  // handled within its own branch.
  partyBranch_ = gBranch->BranchSno();
  buildUi();
  setUpScreen(this, FormWidthTwips, FormHeightTwips);
}

void frmParty_Cre::buildUi() {
  auto* grid = new QGridLayout(this);
  lbHeading_ = new QLabel(QStringLiteral("   Party Creation"), this);
  grid->addWidget(lbHeading_, 0, 0, 1, 4);
  // Boxes 4 to 7 have no caption because they continue the address begun in box 3. The letter
  // after an ampersand is the Alt shortcut, which reaches the box through the label's buddy.
  const char* const labels[BoxCount] = {"Party I&D", "Party &Name", "Print Name", "Address", "", "", "", "",
                                        "&Area",     "Phone",       "Mobile",     "Loan Li&mit", "&Index Pos",
                                        "&Guarantor", "&Under Group"};
  const int lengths[BoxCount] = {20, 50, 50, 50, 50, 50, 50, 50, 0, 50, 50, 15, 9, 50, 0};
  for (int i = 0; i < BoxCount; ++i) {
    txt_[i] = new vorn::Txt(this);
    txt_[i]->setIndex(i);
    txt_[i]->setMaxLength(lengths[i]);
    auto* label = new QLabel(QString::fromLatin1(labels[i]), this);
    label->setBuddy(txt_[i]);
    if (i <= NameBox) {
      QFont bold = label->font();
      bold.setBold(true);
      label->setFont(bold);
    }
    // Index Pos stands beside Loan Limit.
    const int row = i <= LimitBox ? i + 1 : i;
    // Rows are i + 1 up to the limit box and i after it: the limit (11) and the index position
    // (12) both land in row 12, the latter in columns 2 and 3, and the guarantor (13) and group
    // (14) follow in rows 13 and 14 without a gap.
    const int column = i == IndexBox ? 2 : 0;
    grid->addWidget(label, row, column);
    grid->addWidget(txt_[i], row, column + 1);
  }
  // Names and addresses hold letters of any script, as their columns do.
  fitBoxesToColumns(gCnnStr, QStringLiteral("AccLedger_Master"), {{txt_[NameBox], "Led_Name"}, {txt_[PrintNameBox], "Led_PrintName"}});
  fitBoxesToColumns(gCnnStr, QStringLiteral("AccLedger_Address"),
                    {{txt_[3], "Led_Add1"}, {txt_[4], "Led_Add2"}, {txt_[5], "Led_Add3"}, {txt_[6], "Led_Add4"}, {txt_[7], "Led_Add5"}});
  fitBoxesToColumns(gCnnStr, QStringLiteral("ColPartyMaster"), {{txt_[IdBox], "Party_ID"}, {txt_[13], "Party_Grnt"}});
  txt_[IdBox]->setAlignment(Qt::AlignCenter);
  txt_[IdBox]->setFirstText(true);
  txt_[LimitBox]->settexttype(vorn::Txt::Amount);
  txt_[LimitBox]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  txt_[IndexBox]->settexttype(vorn::Txt::WholeNumber);
  txt_[IndexBox]->setAlignment(Qt::AlignCenter);
  vorn::setBoxHint(txt_[AreaBox], AreaTip);
  vorn::setBoxHint(txt_[GroupBox], GroupTip);
  txt_[PrintNameBox]->setToolTipText(PrintNameTip);
  // A nonzero print language puts the print name and the five address lines, boxes 2 to 7, in the
  // regional font at their present size. The party name in box 1 keeps the ordinary font.
  if (gGenSetup->PrintLanguage() != 0) {
    for (int i = PrintNameBox; i <= 7; ++i) {
      txt_[i]->setFont(QFont(gGenSetup->RegionalFont(), txt_[i]->font().pointSize()));
      txt_[i]->setInputLanguage(1);
    }
  }

  cmdSave_ = new vorn::CmdButton(QStringLiteral("&Save"), this);
  cmdSave_->setactOnFocus(true);
  grid->addWidget(cmdSave_, BoxCount + 1, 3, Qt::AlignRight);

  picWebCam_ = new QLabel(this);
  picWebCam_->setFixedSize(basekit::twipsToPixels(1920), basekit::twipsToPixels(1815, basekit::Axis::Vertical));
  // The picture is stretched to the frame whatever its proportions. This affects the display
  // alone: photo_ keeps the image at full size, and that is what gets saved.
  picWebCam_->setScaledContents(true);
  picWebCam_->setFrameShape(QFrame::Box);
  // A QLabel has no click signal, so the click that opens the photo menu is caught in eventFilter.
  picWebCam_->installEventFilter(this);
  grid->addWidget(picWebCam_, 1, 2, 7, 2, Qt::AlignTop | Qt::AlignHCenter);
  photoMenu_ = new QMenu(this);
  actDeletePhoto_ = photoMenu_->addAction(QStringLiteral("Delete"));
  // Delete empties the form only. The stored party loses its photo name at the next save, when no
  // photo file is prepared, and the picture file on disk is not touched here.
  connect(actDeletePhoto_, &QAction::triggered, this, [this] {
    setPhoto(QImage());
    photoFile_.clear();
  });
  cmdCapture_ = new vorn::CmdButton(QStringLiteral("Ca&pture"), this);
  cmdBrowse_ = new vorn::CmdButton(QStringLiteral("&Browse"), this);
  grid->addWidget(cmdCapture_, 8, 2);
  grid->addWidget(cmdBrowse_, 8, 3);

  lbHelp_ = new QLabel(this);
  lbHelp_->setStyleSheet(QStringLiteral("color: #800000"));
  grid->addWidget(lbHelp_, BoxCount + 1, 0, 1, 3);

  // One list serves both the area and the group box; showList points it at the box in use and
  // refills it.
  sel_ = new vorn::Sel(this);
  sel_->hide();

  // The handlers answer through the reference arguments valid and code, so they have to run inside
  // the signal, as a direct connection does. A queued one could not give the answer back.
  for (vorn::Txt* box : txt_) {
    connect(box, &vorn::Txt::EntryDone, this, [this](int index, bool& valid) { onBoxDone(index, valid); });
    connect(box, &vorn::Txt::TxtKeyDown, this,
            [this](int index, int& code, int shift) { onBoxKeyDown(index, code, shift); });
    connect(box, &vorn::Txt::GotFocus, this, [this](int index) { onBoxGotFocus(index); });
    connect(box, &vorn::Txt::LostFocus, this, [this](int index) { onBoxLostFocus(index); });
    connect(box, &vorn::Txt::TxtClick, this, [this](int) {
      if (sel_->isVisible()) sel_->setListOpen(!sel_->ListOpen());
    });
  }
  connect(cmdSave_, &vorn::CmdButton::ButtonClick, this, [this](int) { SaveData(); });
  connect(cmdBrowse_, &vorn::CmdButton::ButtonClick, this, [this](int) { Browse(); });
  connect(cmdCapture_, &vorn::CmdButton::ButtonClick, this, [this](int) { Capture(); });
  vorn::setKeyPreview(this, {[this](int& keyCode, int shift) { screenKeyDown(this, keyCode, shift); }, {}});
}

// A nonzero number fills the form at once. Zero is only stored and leaves the boxes as they stand.
void frmParty_Cre::setAlterSno(int value) {
  alterSno_ = value;
  if (alterSno_ != 0) LoadParty();
}

// Sets OldText and Tag along with the text. When takeArea or takeGroup later finds the text's key
// equal to OldText, it keeps the loaded Tag and does not ask the list, which is hidden at that
// point.
void frmParty_Cre::LoadParty() {
  // Without the alteration right the party can still be looked at, but the Save button is off.
  cmdSave_->setEnabled(CheckRights(QStringLiteral("mMas_Party_Alt")));
  lbHeading_->setText(QStringLiteral("   Party Alteration"));
  clsPartyMaster party;
  party.Load(gCnnStr, alterSno_);
  // SaveData gives these to a new clsPartyMaster. Reading them afresh at that point would lose the
  // state the user's changes started from.
  loadedVersions_ = party.RowVersions();
  partyBranch_ = party.BranchSno() != 0 ? party.BranchSno() : gBranch->BranchSno();
  clsLedger& ledger = *party.Ledger();
  txt_[IdBox]->setText(party.ID());
  txt_[IdBox]->setOldText(party.mID());
  // Stays as loaded for the whole alteration, while the ID box's OldText moves on with each
  // accepted ID. The ID test is given both.
  loadedMID_ = party.mID();
  txt_[NameBox]->setText(ledger.LedName());
  txt_[NameBox]->setOldText(ledger.LedMName());
  txt_[PrintNameBox]->setText(ledger.LedPrintName());
  ledSno_ = ledger.LedSno();
  loadedContacts_ = ledger.Contacts();
  // Contacts count from 1, and the first is the main address, the only one this form shows. The
  // whole set is kept so that contactsToSave can return the rest.
  if (auto main = loadedContacts_->Item(1)) {
    const QString lines[5] = {main->Address1(), main->Address2(), main->Address3(), main->Address4(),
                              main->Address5()};
    for (int i = 0; i < 5; ++i) txt_[3 + i]->setText(lines[i]);
    txt_[AreaBox]->setText(main->Area()->AreaName());
    txt_[AreaBox]->setOldText(main->Area()->AreaMName());
    txt_[AreaBox]->setTag(QString::number(main->Area()->AreaSno()));
    txt_[9]->setText(main->PhoneResi());
    txt_[10]->setText(main->Mobile());
  }
  txt_[LimitBox]->setText(moneyText(ledger.LimitAmount()));
  // Position 0 means none and shows as an empty box.
  txt_[IndexBox]->setText(party.IndexPos() == 0 ? QString() : QString::number(party.IndexPos()));
  txt_[13]->setText(party.Guarantor());
  txt_[GroupBox]->setText(party.Group()->Name());
  txt_[GroupBox]->setOldText(party.Group()->mName());
  txt_[GroupBox]->setTag(QString::number(party.Group()->Sno()));
  const QString path = PartyPhotoPath(gLoanSetup->ImagePath(), party.ImageFile());
  QImage picture;
  if (!path.isEmpty() && clsUtility::FileExists(path)) picture = QImageReader(path).read();
  setPhoto(picture);
  // Only a picture that could be read leaves its name here; an absent or unreadable file gives an
  // empty name and an empty frame.
  photoFile_ = picture.isNull() ? QString() : party.ImageFile();
}

// Keeps the image to be saved and the one on show in step; a null image empties both. The stored
// file name is left to the caller.
void frmParty_Cre::setPhoto(const QImage& picture) {
  photo_ = picture;
  picWebCam_->setPixmap(picture.isNull() ? QPixmap() : QPixmap::fromImage(picture));
}

// Releasing any mouse button over the frame opens the menu, at the screen position popup expects.
// The event is not swallowed and goes on to the label.
bool frmParty_Cre::eventFilter(QObject* watched, QEvent* event) {
  if (watched == picWebCam_ && event->type() == QEvent::MouseButtonRelease)
    photoMenu_->popup(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
  return QWidget::eventFilter(watched, event);
}

// A path of blanks alone counts as not set.
bool frmParty_Cre::imageFolderSet() const { return !gLoanSetup->ImagePath().trimmed().isEmpty(); }

// The folder is asked for before the picture, since preparePhoto has to write there and would turn
// the photo down at the save.
void frmParty_Cre::Browse() {
  if (!imageFolderSet()) {
    clsUtility::ShowMessage(NoImageFolder, 1);
    return;
  }
  const QString file = basekit::PromptService::current().openFile(
      {this, QString(), gLoanSetup->ImagePath(),
       QStringLiteral("Pictures (*.bmp *.jpg *.gif *.ico *.BMP *.JPG *.GIF *.ICO)")});
  // Closing the dialog without a choice keeps the present photo.
  if (file.isEmpty()) return;
  QImageReader reader(file);
  const QImage picture = reader.read();
  // A file that cannot be decoded is answered with the reader's own reason, and the photo in the
  // form stays.
  if (picture.isNull()) {
    basekit::PromptService::current().box({reader.errorString(), QString()});
    return;
  }
  setPhoto(picture);
}

void frmParty_Cre::Capture() {
  if (!imageFolderSet()) {
    clsUtility::ShowMessage(NoImageFolder, 1);
    return;
  }
  clsCam camera;
  const QImage picture = camera.CaptureImage();
  // A null image, when nothing was captured, must not wipe the photo already shown.
  if (!picture.isNull()) setPhoto(picture);
}

// Any index but AreaBox gets the group list, so callers pass one of the two list boxes only. The
// rows must carry the key in column 1, and for groups the name in column 0, because takeArea and
// takeGroup read them there.
void frmParty_Cre::showList(int index) {
  sel_->setTarget(txt_[index]);
  std::unique_ptr<db::Recordset> rows;
  if (index == AreaBox) {
    sel_->setTitle(QStringLiteral("Area List.."));
    rows = clsAccArea().ListForPick(false, 0, gCnnStr, false, partyBranch_);
    clsUtility::PlaceList(sel_, 2595, 4245, 1515, 4200);
  } else {
    sel_->setTitle(QStringLiteral("Group List.."));
    rows = clsGroupMaster().SelectionList(gCnnStr, false, 0);
    clsUtility::PlaceList(sel_, 2595, 3840, 1515, 4200);
  }
  sel_->setRowSource(rows.get());
  sel_->show();
  sel_->raise();
  sel_->Refresh();
  lbHelp_->setText(txt_[index]->ToolTipText());
}

// Setting keyCode to 0 marks the key as used. Alt+C hides the list and opens the screen that
// creates an area or group; a name left in gNewMasterName is picked up by onBoxGotFocus when the
// box has the keyboard again.
void frmParty_Cre::onBoxKeyDown(int index, int& keyCode, int shift) {
  if (index != AreaBox && index != GroupBox) return;
  if (keyCode == AltC && shift == vorn::AltMask) {
    keyCode = 0;
    sel_->hide();
    if (index == AreaBox)
      showScreen(&newScreen<frmArea_Cre>());
    else
      showScreen(&newScreen<frmGroup_Cre>());
    return;
  }
  if (pickListKey(*sel_, keyCode, shift, txt_[index]->text())) {
    showList(index);
    keyCode = 0;
  }
}

// The area box: a changed text takes the chosen row's key; then the area test.
bool frmParty_Cre::takeArea() {
  vorn::Txt& box = *txt_[AreaBox];
  // With the list hidden a changed text gets key 0. Typing "North" without a list therefore ends
  // in "Invalid Area.." from CheckField, which empties the box; the same text with its row chosen
  // takes that row's key.
  if (clsUtility::KeyText(box.text()) != box.OldText()) {
    box.setTag(QString::number(sel_->isVisible() ? sel_->ColValue(1).toInt() : 0));
    box.setOldText(clsUtility::KeyText(box.text()));
  }
  return CheckField(AreaBox);
}

// The group box: a changed text takes the chosen row's name and key. Then the group test.
bool frmParty_Cre::takeGroup() {
  vorn::Txt& box = *txt_[GroupBox];
  if (clsUtility::KeyText(box.text()) != box.OldText()) {
    const int group = sel_->isVisible() ? sel_->ColValue(1).toInt() : 0;
    // With no row chosen the typed text is left alone, so that CheckField can tell an empty box,
    // which means the main group, from an unknown name, which it refuses. The text is replaced
    // before OldText is set, so OldText matches the name shown.
    if (group != 0) box.setText(sel_->ColValue(0));
    box.setTag(QString::number(group));
    box.setOldText(clsUtility::KeyText(box.text()));
  }
  return CheckField(GroupBox);
}

// Tests one box, shows the refusal if there is one and returns whether the entry stands. Boxes
// without a test of their own, such as the address and phones, are accepted as they are.
bool frmParty_Cre::CheckField(int index) {
  QString refusal;
  vorn::Txt& box = *txt_[index];
  if (index == IdBox) {
    refusal = partyIdRefusal(gCnnStr, box.text(), box.OldText(), loadedMID_, partyBranch_);
  } else if (index == NameBox) {
    refusal = partyNameRefusal(gCnnStr, box.text(), box.OldText());
  } else if (index == AreaBox || index == GroupBox) {
    // An empty group box stands for the main group.
    if (index == GroupBox && box.text().trimmed().isEmpty()) box.setTag(QString::number(MainGroupSno));
    // Blank is tested ahead of the key, so an emptied area box gets its own message even if a key
    // is still in its Tag.
    if (index == AreaBox && clsUtility::IsBlank(box.text()))
      refusal = QStringLiteral("Empty Area Name..");
    else if (box.Tag().toInt() == 0)
      refusal = index == AreaBox ? QStringLiteral("Invalid Area..") : QStringLiteral("Invalid Group..");
    // A text without a key is removed together with OldText. If OldText stayed, typing the same
    // name again would look unchanged, and takeArea or takeGroup would keep key 0 even with a row
    // chosen.
    if (!refusal.isEmpty() && box.Tag().toInt() == 0 && !clsUtility::IsBlank(box.text())) {
      box.clear();
      box.setOldText(QString());
    }
  } else if (index == LimitBox) {
    try {
      // Called for its exception alone; the amount is dropped here and converted again in SaveData
      // after this test has passed.
      basekit::numericMoney(box.text());
    } catch (const std::exception& error) {
      refusal = QString::fromUtf8(error.what());
    }
  }
  if (refusal.isEmpty()) {
    // A name or ID once accepted is not asked for again at the save (the database's keys still
    // refuse one another desk took meanwhile).
    if (index == IdBox || index == NameBox) box.setOldText(clsUtility::KeyText(box.text()));
    return true;
  }
  clsUtility::ShowMessage(refusal, 1);
  return false;
}

// The print name branch leaves valid as it came, since copying the party name into a blank box
// cannot be refused.
void frmParty_Cre::onBoxDone(int index, bool& valid) {
  if (index == AreaBox)
    valid = takeArea();
  else if (index == GroupBox)
    valid = takeGroup();
  else if (index == PrintNameBox && clsUtility::IsBlank(txt_[PrintNameBox]->text()))
    txt_[PrintNameBox]->setText(txt_[NameBox]->text());
  else
    valid = CheckField(index);
  // Hidden only after the entry is taken, because takeArea and takeGroup read the chosen row only
  // from a visible list.
  if (valid) sel_->hide();
}

void frmParty_Cre::onBoxGotFocus(int index) {
  if (index == PrintNameBox) {
    if (clsUtility::IsBlank(txt_[PrintNameBox]->text())) txt_[PrintNameBox]->setText(txt_[NameBox]->text());
    if (gGenSetup->PrintLanguage() == 1) lbHelp_->setText(PrintNameTip);
  }
  // Whichever of the two boxes gets the keyboard first takes the new name, which is then cleared
  // so that it serves once. The list is reopened because the key is read from its row when the box
  // is left, not from gNewMasterSno.
  if ((index == AreaBox || index == GroupBox) && !gNewMasterName.isEmpty()) {
    // The text first: the reopened list finds its row from the box's text.
    txt_[index]->setText(gNewMasterName);
    showList(index);
    gNewMasterName.clear();
    gNewMasterSno = 0;
  }
}

// Has to come after EntryDone: once the list is hidden, a changed area or group would be given key
// 0.
void frmParty_Cre::onBoxLostFocus(int) {
  sel_->hide();
  lbHelp_->clear();
}

// Returns true with file left null when there is no photo; SaveData takes that null as "no photo
// name to store". The ID is required only with a photo, as the file is named after it.
bool frmParty_Cre::preparePhoto(std::unique_ptr<QSaveFile>& file) {
  if (photo_.isNull()) return true;
  const QString id = txt_[IdBox]->text().trimmed();
  if (id.isEmpty()) {
    clsUtility::ShowMessage(QStringLiteral("Please specify party id \r\nto save the photto.."), 1);
    txt_[IdBox]->setFocus();
    return false;
  }
  const QString refusal = photoNameRefusal(gCnnStr, id, alterSno_);
  if (!refusal.isEmpty()) {
    clsUtility::ShowMessage(refusal, 1);
    txt_[IdBox]->setFocus();
    return false;
  }
  if (!imageFolderSet()) {
    clsUtility::ShowMessage(QStringLiteral("No Image path specified in Loan setup\r\nImage can't be saved now!"), 1);
    return false;
  }
  const QString folder = gLoanSetup->ImagePath();
  // A missing folder is created on the way; the save is refused only if that fails.
  if (!QDir(folder).exists() && !clsUtility::MakeFolder(folder)) {
    clsUtility::ShowMessage(QStringLiteral("Please verify the path.."), 1);
    return false;
  }
  // Written aside now, put in place only once the party is stored.
  file = std::make_unique<QSaveFile>(PartyPhotoPath(folder, photoFileName(id)));
  // The picture is written as BMP whatever format it was read from. The error text has to be taken
  // before reset, which destroys the file object and its temporary file.
  if (!file->open(QIODevice::WriteOnly) || !photo_.save(file.get(), "BMP")) {
    basekit::PromptService::current().box({file->errorString(), QString()});
    file.reset();
    return false;
  }
  return true;
}

// Builds the full set of contacts for the save: entry 1 from the boxes, the area by the key in its
// Tag.
std::shared_ptr<clsLedContacts> frmParty_Cre::contactsToSave() const {
  auto contacts = std::make_shared<clsLedContacts>();
  auto area = std::make_shared<clsAccArea>();
  area->setAreaSno(txt_[AreaBox]->Tag().toInt());
  area->setAreaName(txt_[AreaBox]->text());
  contacts->Add(ledSno_, 1, txt_[PrintNameBox]->text(), QString(), txt_[3]->text(), txt_[4]->text(),
                txt_[5]->text(), txt_[6]->text(), txt_[7]->text(), QString(), QString(), 0, area, QString(),
                txt_[9]->text(), QString(), txt_[10]->text(), QString(), QString(), QString(), QString(), QString());
  // The ledger's other addresses (entered in ledger entry) go back as they were loaded.
  if (loadedContacts_) {
    // Starts at 2 because the form's entry replaces the loaded first one. With three loaded
    // contacts, the form's comes first and loaded items 2 and 3 follow.
    for (int i = 2; i <= loadedContacts_->Count(); ++i) {
      const auto entry = loadedContacts_->Item(i);
      contacts->Add(entry->LedSno(), entry->AddressType(), entry->PrintName(), entry->Father(), entry->Address1(),
                    entry->Address2(), entry->Address3(), entry->Address4(), entry->Address5(), entry->City(),
                    entry->PinCode(), entry->AddressSno(), entry->Area(), entry->ContactPerson(), entry->PhoneResi(),
                    entry->Phone(), entry->Mobile(), entry->EmailId(), entry->CstNo(), entry->TinNo(), entry->PanNo(),
                    entry->Remarks());
    }
  }
  return contacts;
}

// Tests the boxes again because one that was never entered has not been through onBoxDone. The
// order matters: tests, photo written aside, confirmation, database, then photo commit, so a
// refusal before party.Save leaves the stored party as it was.
bool frmParty_Cre::SaveData() {
  if (!CheckField(NameBox)) {
    txt_[NameBox]->setFocus();
    return false;
  }
  if (!CheckField(AreaBox)) {
    txt_[AreaBox]->setFocus();
    return false;
  }
  if (!CheckField(GroupBox)) {
    txt_[GroupBox]->setFocus();
    return false;
  }
  if (!CheckField(LimitBox)) {
    txt_[LimitBox]->setFocus();
    return false;
  }
  if (alterSno_ != 0 && ledSno_ == 0) {
    basekit::PromptService::current().box({QStringLiteral("Here no ledger sno was passed \r\nfor this party alteration.."),
                                           QStringLiteral("Error in Party Alteration"), basekit::Buttons::Ok,
                                           basekit::BoxIcon::Critical});
    return false;
  }
  // Owned by this call: on each early return the uncommitted QSaveFile is destroyed and an
  // existing photo of the same name survives.
  std::unique_ptr<QSaveFile> photoFile;
  if (!preparePhoto(photoFile)) return false;
  if (!clsUtility::ShowMessage(QString(), 6)) {
    txt_[GroupBox]->setFocus();
    return false;
  }
  setMousePointer(99);
  const QString id = txt_[IdBox]->text().trimmed();
  const QString printName = txt_[PrintNameBox]->text();
  // A fresh object rather than the loaded one, so whatever must survive an alteration has to be
  // set here.
  clsPartyMaster party;
  party.setSno(alterSno_);
  party.setRowVersions(loadedVersions_);
  party.setID(id);
  party.setmID(clsUtility::KeyText(id));
  clsLedger& ledger = *party.Ledger();
  ledger.setLedSno(ledSno_);
  ledger.setLedName(txt_[NameBox]->text());
  ledger.setLedMName(clsUtility::KeyText(txt_[NameBox]->text()));
  ledger.LedGroup()->setGrpSno(gLoanSetup->LoanLedgerGroupSno());
  ledger.setLedPrintName(printName);
  // The language is set only for a print name with other than Latin letters.
  if (!clsUtility::IsLatinText(printName)) ledger.setLedLanguage(gGenSetup->PrintLanguage());
  ledger.setContacts(contactsToSave());
  ledger.setLimitAmount(basekit::numericMoney(txt_[LimitBox]->text()));
  // Rounds to the nearest whole number, where the cast alone would cut off: 2.6 gives 3, not 2.
  party.setIndexPos(static_cast<int>(std::round(basekit::numericValue(txt_[IndexBox]->text()))));
  party.setGuarantor(txt_[13]->text());
  // Built from the same ID as the prepared file, so name and file agree. A photo in the form is
  // written again at each save, so a changed ID also gives a file under the new name.
  party.setImageFile(photoFile ? photoFileName(id) : QString());
  party.setBranchSno(partyBranch_);
  party.setUserSno(gUserSno);
  const int group = txt_[GroupBox]->Tag().toInt();
  party.Group()->setSno(group == 0 ? MainGroupSno : group);
  const int saved = party.Save(gCnnStr, alterSno_);
  if (saved == 0) {
    setMousePointer(0);
    clsUtility::ShowMessage(party.SQLError(), 8);
    // A name another desk took meanwhile, refused by the database's key: the keyboard goes back
    // to the name, as when it is refused as typed.
    if (party.SQLError() == QStringLiteral("Ledger Name Already Exists..")) txt_[NameBox]->setFocus();
    return false;  // the prepared photo is discarded with its file
  }
  // By now the party is stored, so a failed commit is logged and the save still counts as done.
  if (photoFile && !photoFile->commit())
    LogError(photoFile->errorString(), objectName(), QStringLiteral("SaveData"), true);
  setMousePointer(0);
  // Direct creation keeps the screen open for the next party and passes no name on through the
  // globals.
  if (directCreation_) {
    ClearForNext();
    return true;
  }
  // Only a new party is announced; after an alteration no waiting box should have its text
  // replaced.
  if (alterSno_ == 0) {
    gNewMasterName = txt_[NameBox]->text();
    gNewMasterSno = saved;
  }
  gReloadLists = true;
  closeScreen(this);
  return true;
}

void frmParty_Cre::ClearForNext() {
  vorn::forgetTypedWork(this);
  // Stops short of GroupBox, so the group's text, key and OldText carry over to the next party.
  for (int i = 0; i < GroupBox; ++i) {
    txt_[i]->clear();
    txt_[i]->setTag(QString());
    txt_[i]->setOldText(QString());
  }
  setPhoto(QImage());
  photoFile_.clear();
  txt_[IdBox]->setFocus();
}
