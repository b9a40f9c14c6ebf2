/*
 * Asks for a record by name or by number and has its kind open it. setAlterType must come first:
 * it fetches the kind, which supplies the labels, the list rows and the opening calls. Key presses
 * then show or drive the list and note the chosen row in chosenKey_, and validation on leaving a
 * box uses that note, or the typed number, to open the record. Without a kind the list is not
 * opened and validation lets the box go.
 */
#include "frmAlter.h"
#include <QGridLayout>
#include <QLabel>
#include <exception>
#include "MdiMen.h"
#include "Sel.h"
#include "Txt.h"
#include "clsBranch.h"
#include "clsUtility.h"
#include "globals.h"
#include "helpers.h"
#include "key_codes.h"
#include "key_router.h"
#include "record_choice_kinds.h"
#include "screen_host.h"
#include "twips_geometry.h"

namespace {
constexpr int FormWidthTwips = 6600;
constexpr int FormHeightTwips = 4200;
constexpr int PartyIdLength = 20;
// The list's place in twips; it shows under the name box, or over it when there is no room.
constexpr int ListLeft = 0;
constexpr int ListTop = 1600;
constexpr int ListHeight = 2265;
constexpr int ListWidth = 5400;
}  // namespace

frmAlter::frmAlter(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmAlter"));
  buildUi();
  vorn::setScreenSizeTwips(this, FormWidthTwips, FormHeightTwips);
  clsUtility::SetupForm(this, false);
  // gBranch must already hold a branch when the prompt is made. setBranchSno can put another
  // number in place later, and both the list and the number lookup use whichever is set.
  branchSno_ = gBranch->BranchSno();
}

void frmAlter::buildUi() {
  auto* grid = new QGridLayout(this);
  lbTitle_ = new QLabel(this);
  QFont bold = lbTitle_->font();
  bold.setBold(true);
  lbTitle_->setFont(bold);
  grid->addWidget(lbTitle_, 0, 0, 1, 2);
  auto* frName = new QWidget(this);
  auto* nameRow = new QHBoxLayout(frName);
  nameRow->setContentsMargins(0, 0, 0, 0);
  lbName_ = new QLabel(frName);
  txt_[NameBox] = new vorn::Txt(frName);
  nameRow->addWidget(lbName_);
  nameRow->addWidget(txt_[NameBox], 1);
  frNo_ = new QWidget(this);
  auto* numberRow = new QHBoxLayout(frNo_);
  numberRow->setContentsMargins(0, 0, 0, 0);
  lbNumber_ = new QLabel(frNo_);
  txt_[NumberBox] = new vorn::Txt(frNo_);
  numberRow->addWidget(lbNumber_);
  numberRow->addWidget(txt_[NumberBox], 1);
  grid->addWidget(frName, 1, 0, 1, 2);
  grid->addWidget(frNo_, 2, 0, 1, 2);
  grid->setRowStretch(3, 1);
  // The index given to each box is its place in txt_, which lets the shared handlers find the box
  // again from the index they receive.
  for (int i : {NameBox, NumberBox}) {
    txt_[i]->setIndex(i);
    connect(txt_[i], &vorn::Txt::TxtKeyDown, this,
            [this](int index, int& code, int shift) { onBoxKeyDown(index, code, shift); });
    connect(txt_[i], &vorn::Txt::Validate, this, [this](int index, bool& cancel) { onValidate(index, cancel); });
    connect(txt_[i], &vorn::Txt::LostFocus, this, [this](int) { sel_->hide(); });
    connect(txt_[i], &vorn::Txt::TxtClick, this, [this](int) {
      if (sel_->isVisible()) sel_->setListOpen(!sel_->ListOpen());
    });
  }
  // Made after the handlers above are connected: they read sel_ when they run, not when they are
  // connected, so it has to exist before a box sends its first signal.
  sel_ = new vorn::Sel(this);
  sel_->hide();
  // A key acted on here is set to 0, the value onBoxKeyDown also takes as already used.
  vorn::setKeyPreview(this, {[this](int& keyCode, int shift) {
                               if (keyCode == vorn::KeyCode::Esc) {
                                 keyCode = 0;
                                 closeScreen(this);
                               } else if (MdiMen::forwardFunctionKey(keyCode, shift)) {
                                 keyCode = 0;
                               }
                             },
                             {}});
}

void frmAlter::setAlterType(int value) {
  alterType_ = value;
  // The kind may come back null. The labels are then blank and the number row hidden, and the
  // handlers test kind_ before using it.
  kind_ = recordChoiceKind(value);
  const bool number = kind_ && !kind_->numberLabel.isEmpty();
  lbTitle_->setText(kind_ ? kind_->title : QString());
  lbName_->setText(kind_ ? kind_->nameLabel : QString());
  lbNumber_->setText(number ? kind_->numberLabel : QString());
  frNo_->setVisible(number);
  vorn::Txt& numberBox = *txt_[NumberBox];
  const bool partyId = kind_ && kind_->list == RecordChoiceKind::List::Parties;
  // A party ID is typed as in the party entry's ID box.
  numberBox.setMaxLength(partyId ? PartyIdLength : 0);
  numberBox.setAlignment(partyId ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
  for (vorn::Txt* box : txt_) {
    box->clear();
    box->setTag(QString());
  }
  sel_->hide();
  // A Backspace noted under the former kind must not let the first validation of the new one
  // through unchecked.
  goingBack_ = false;
}

// Needs kind_ set, which onBoxKeyDown checks before calling. The rows are fetched afresh for
// branchSno_ at each opening, and a failure is logged here rather than thrown into the key
// handler.
void frmAlter::showList() {
  try {
    sel_->setTarget(txt_[NameBox]);
    auto rows = kind_->rows(branchSno_);
    if (kind_->list == RecordChoiceKind::List::Loans) {
      sel_->setColumnCount(2);
      sel_->setColumn(0, QStringLiteral("Party Name"), 3500, 0);
      sel_->setColumn(1, QStringLiteral("Serial"), 1500, 0);
    } else {
      sel_->setColumnCount(1);
      sel_->setColumn(0, QStringLiteral("Select Here.."), 4980, 0);
    }
    sel_->setTitle(kind_->list == RecordChoiceKind::List::Parties ? QStringLiteral("Party List")
                                                                  : QStringLiteral("Select Here.."));
    sel_->setRowSource(rows.get());
    clsUtility::PlaceList(sel_, ListLeft, ListTop, ListHeight, ListWidth);
    sel_->show();
    sel_->raise();
    sel_->Refresh();
  } catch (const std::exception& error) {
    LogError(QString::fromUtf8(error.what()), objectName(), QStringLiteral("Txt_KeyDown"), true);
  }
}

void frmAlter::onBoxKeyDown(int index, int& keyCode, int shift) {
  // Backspace with the cursor at the start means leaving backwards; the flag makes the next
  // validation pass without opening anything.
  if (keyCode == vorn::KeyCode::Backspace && txt_[index]->SelStart() == 0) goingBack_ = true;
  // The row chosen when the key came: the list may close on the key itself.
  chosenKey_ = sel_->isVisible() ? sel_->ColValue(1) : QString();
  // An open list gets the key first. The next line asks again whether it is visible, since the key
  // may have closed it.
  if (sel_->isVisible()) sel_->PassKey(keyCode);
  if (index != NameBox || !kind_ || sel_->isVisible() || keyCode == 0) return;
  // Enter opens the list just when the name box is blank; with a name in the box it is left for
  // validation. Other keys open it when they type plainly, Backspace excepted.
  const bool open = keyCode == vorn::KeyCode::Enter
                        ? clsUtility::IsBlank(txt_[NameBox]->text())
                        : keyCode != vorn::KeyCode::Backspace && vorn::typesPlainly(keyCode, shift);
  if (!open) return;
  showList();
  keyCode = 0;
}

void frmAlter::onValidate(int index, bool& cancel) {
  if (goingBack_) {
    // The flag serves one validation and is then dropped, so the next forward move is checked
    // again.
    goingBack_ = false;
    return;
  }
  if (!kind_) return;
  try {
    if (index == NameBox)
      leaveName(cancel);
    else
      leaveNumber(cancel);
  } catch (const std::exception& error) {
    LogError(QString::fromUtf8(error.what()), objectName(), QStringLiteral("Txt_Validate"), true);
  }
}

void frmAlter::leaveName(bool& cancel) {
  if (clsUtility::IsBlank(txt_[NameBox]->text())) return;
  // Set before anything is opened: from here the focus stays in the box whether the text names no
  // chosen row, the record opens or the opening throws.
  cancel = true;
  // Only a row chosen in the shown list names a record.
  if (chosenKey_.isEmpty()) return;
  // Emptied before the opening, so a further validation raised while the record's window comes up
  // finds no choice and cannot open it twice.
  chosenKey_.clear();
  kind_->openChoice(*sel_, txt_[NameBox]->text());
}

void frmAlter::leaveNumber(bool& cancel) {
  if (!kind_->openNumber) return;
  const QString text = txt_[NumberBox]->text();
  // The spaces are taken out of a copy for this test, so a box holding nothing but spaces counts
  // as empty. The lookup gets the text as typed.
  if (QString(text).remove(u' ').isEmpty()) return;
  cancel = true;
  // A key of 0 means no record was found, and refusal then carries the message to show.
  const NumberLookup found = lookUpNumber(alterType_, gCnnStr, text, branchSno_);
  if (found.key != 0)
    kind_->openNumber(found.key);
  else
    clsUtility::ShowMessage(found.refusal, 1);
  // For loans the name box is emptied either way, but a serial that was found stays in its box and
  // one that was refused is cleared. Other kinds keep both boxes as they are.
  if (kind_->list == RecordChoiceKind::List::Loans) {
    txt_[NameBox]->clear();
    if (found.key == 0) txt_[NumberBox]->clear();
  }
}
