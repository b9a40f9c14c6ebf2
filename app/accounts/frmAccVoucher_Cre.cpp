/*
 * Builds the voucher entry window and runs its header, its keys and the paging between stored
 * vouchers. Form_Load runs on the first show and takes one of two roads: with alterSno_ set it
 * loads that voucher, otherwise it settles a type and a series for a new one. A type choice goes
 * through SetVoucherType, which finds the series and calls ApplySeries to fit the number box, the
 * grid colour and vchAccType_ to it. The header boxes keep the last accepted value in OldText and
 * the key of a picked row in Tag. AlterSno and VchType must therefore be set before the window is
 * shown.
 */
#include "frmAccVoucher_Cre.h"
#include "unsaved_work.h"
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <exception>
#include "CmdButton.h"
#include "EditGrid.h"
#include "MdiMen.h"
#include "outside_waits.h"
#include "Sel.h"
#include "Txt.h"
#include "box_hint.h"
#include "clsAccSetup.h"
#include "clsBills.h"
#include "clsBranch.h"
#include "clsGenCompany.h"
#include "clsSettings.h"
#include "clsUtility.h"
#include "message_service.h"
#include "clsVchSeries.h"
#include "clsVchType.h"
#include "clsVoucher.h"
#include "column_lengths.h"
#include "entry_screen_helpers.h"
#include "globals.h"
#include "helpers.h"
#include "key_codes.h"
#include "key_router.h"
#include "product.h"
#include "schema/clsGenSetup.h"
#include "screen_host.h"
#include "twips_geometry.h"
#include "voucher_kinds.h"
#include "voucher_printing.h"
#include "working_period.h"

using namespace vouchers;

namespace {
constexpr int FormWidthTwips = 10155;
constexpr int FormHeightTwips = 7950;
constexpr quint32 TitleBarColor = 0x80000002;
constexpr quint32 WindowTextColor = 0x80000005;
constexpr quint32 TooltipBack = 0x80000018;
constexpr quint32 WindowBack = 0x80000005;
constexpr int KeyP = 80;
// The key codes run in sequence, 115 to 121, so one range test covers the seven type keys. The
// type labels use the indexes 7 to 13, well below F4, which is how SwitchVchType tells a key from
// a label.
constexpr int F4 = 115;
constexpr int F10 = 121;

QString product_() { return product::name(); }
}  // namespace

// Only the widgets are made here; the type, date and voucher wait for the first showEvent, which
// leaves the caller time to set VchType or AlterSno. buildUi already uses gCnnStr and gBranch, so
// both must be ready before a window is made.
frmAccVoucher_Cre::frmAccVoucher_Cre(QWidget* parent) : QWidget(parent), vchSeries_(std::make_unique<clsVchSeries>()) {
  setObjectName(QStringLiteral("frmAccVoucher_Cre"));
  setWindowTitle(QStringLiteral("Mentry_Vch_Cre"));
  buildUi();
  setUpScreen(this, FormWidthTwips, FormHeightTwips, true);
}

// Defaulted here and not in the header, because the header only declares clsVchSeries and
// unique_ptr needs the whole class to delete it.
frmAccVoucher_Cre::~frmAccVoucher_Cre() = default;

// The places in lb_ are fixed: 0 is the title, 1 to 4 the captions of the boxes (box i has label i
// + 1), 5 the narration caption, 6 the bottom strip and 7 to 13 the voucher type labels.
// ApplySeries counts on this when it hides lb_[3] together with the number box.
void frmAccVoucher_Cre::buildUi() {
  QFont arial(QStringLiteral("Arial"), 9);
  setFont(arial);
  lb_[0] = new QLabel(QStringLiteral("   Voucher Creation"), this);
  lb_[0]->setStyleSheet(QStringLiteral("font-weight: bold; color: white; background: palette(highlight);"));
  vorn::setGeometryTwips(lb_[0], 0, 0, 10155, 270);
  const char* captions[BoxCount] = {"&Vch Type", "S&eries", "Vch &No", "&Date"};
  const int labelLeft[BoxCount] = {210, 2580, 6150, 8175};
  const int boxLeft[BoxCount] = {1080, 3300, 7140, 8715};
  const int boxWidth[BoxCount] = {1365, 1365, 840, 1250};  // the date box fits a whole date
  for (int i = 0; i < BoxCount; ++i) {
    lb_[i + 1] = new QLabel(QString::fromLatin1(captions[i]), this);
    // The caption ends 30 twips short of its box: for the type, 1080 - 210 - 30 gives a width of
    // 840.
    vorn::setGeometryTwips(lb_[i + 1], labelLeft[i], 1110, boxLeft[i] - labelLeft[i] - 30, 255);
    txt_[i] = new vorn::Txt(this);
    txt_[i]->setIndex(i);
    txt_[i]->setMaxLength(50);
    txt_[i]->setAlignment(Qt::AlignCenter);
    txt_[i]->setcasetype(i < 2 ? 1 : 2);
    vorn::setGeometryTwips(txt_[i], boxLeft[i], 1095, boxWidth[i], 255);
    lb_[i + 1]->setBuddy(txt_[i]);
  }
  fitBoxesToColumns(gCnnStr, QStringLiteral("AccVoucher_Master"), {{txt_[NumberBox], "Vch_No"}});
  fitBoxesToColumns(gCnnStr, QStringLiteral("AccVchSeries_Table"), {{txt_[SeriesBox], "Series_Name"}});
  QFont bold = arial;
  bold.setBold(true);
  txt_[TypeBox]->setFont(bold);
  txt_[TypeBox]->setFirstText(true);
  txt_[DateBox]->settexttype(vorn::Txt::Date);
  txt_[DateBox]->setdatebound(true);

  ed_ = new vorn::EditGrid(this);
  if (gBranch->IsMain()) vorn::setColumnHint(ed_, ColParticulars, vorn::makeRecordHint(QStringLiteral("Ledger")));
  vorn::setGeometryTwips(ed_, 210, 2340, 9735, 3240);
  ed_->setHeadingColors(128, 0x8000000F);
  ed_->setGridLineColor(0xE0E0E0);
  ed_->setEmptyAreaColor(0x8000000F);
  lb_[5] = new QLabel(QStringLiteral("N&arration"), this);
  vorn::setGeometryTwips(lb_[5], 240, 5970, 1200, 255);
  txtRem_ = new QPlainTextEdit(this);
  txtRem_->setFrameShape(QFrame::NoFrame);
  txtRem_->setTabChangesFocus(true);
  vorn::setGeometryTwips(txtRem_, 225, 6300, 4635, 795);
  lb_[5]->setBuddy(txtRem_);
  fitTextAreaToColumn(gCnnStr, QStringLiteral("AccVoucher_Master"), txtRem_, "Vch_Remarks");
  cmdSave_ = new vorn::CmdButton(QStringLiteral("&Save"), this);
  cmdSave_->setactOnFocus(true);
  vorn::setGeometryTwips(cmdSave_, 8775, 6615, 1000, 315);
  lb_[6] = new QLabel(this);
  lb_[6]->setStyleSheet(QStringLiteral("background: palette(highlight);"));
  vorn::setGeometryTwips(lb_[6], 0, 7680, 10155, 270);
  for (int index = 7; index <= 13; ++index) {
    lb_[index] = new QLabel(labelCaption(index), this);
    lb_[index]->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    // The labels stand 1380 twips apart, from 300 for index 7 to 8580 for index 13. Qt stacks
    // later children above earlier ones, so they have to be made after lb_[6] to be seen on its
    // strip.
    vorn::setGeometryTwips(lb_[index], 300 + (index - 7) * 1380, 7695, 1300, 240);
    lb_[index]->installEventFilter(this);
    // eventFilter reads this property to learn which label was pressed.
    lb_[index]->setProperty("labelIndex", index);
  }
  sel_ = new vorn::Sel(this);
  sel_->hide();
  sel_->setTitle(QStringLiteral("Voucher Types"));
  sel_->setTitleBar(false);

  setTabOrder(txt_[TypeBox], txt_[SeriesBox]);
  setTabOrder(txt_[SeriesBox], txt_[NumberBox]);
  setTabOrder(txt_[NumberBox], txt_[DateBox]);
  setTabOrder(txt_[DateBox], ed_->Editor());
  setTabOrder(ed_->Editor(), txtRem_);
  setTabOrder(txtRem_, cmdSave_);

  for (vorn::Txt* box : txt_) {
    // The key code comes by reference, and a handler that sets it to 0 has used the key up.
    connect(box, &vorn::Txt::TxtKeyDown, this, [this](int index, int& code, int shift) { onBoxKeyDown(index, code, shift); });
    connect(box, &vorn::Txt::Validate, this, [this](int index, bool& cancel) { onBoxValidate(index, cancel); });
    connect(box, &vorn::Txt::TxtClick, this, [this](int) {
      if (sel_->isVisible()) sel_->setListOpen(!sel_->ListOpen());
    });
    connect(box, &vorn::Txt::LostFocus, this, [this](int) {
      if (sel_->isVisible()) sel_->hide();
      if (vchSeries_->NumMethod() == 0) txt_[NumberBox]->setForeColor(255);
    });
  }
  // A new series is taken over here, on EntryDone, while a new type is taken over in
  // onBoxValidate.
  connect(txt_[SeriesBox], &vorn::Txt::EntryDone, this, [this](int, bool&) { onSeriesDone(); });
  connect(ed_, &vorn::EditGrid::CheckValid, this, [this](bool& valid) { onCheckValid(valid); });
  connect(ed_, &vorn::EditGrid::EnterCell, this, [this] { onEnterCell(); });
  connect(ed_, &vorn::EditGrid::GridKeyDown, this, [this](int& code, int& shift) { onGridKeyDown(code, shift); });
  connect(ed_, &vorn::EditGrid::GridKeyPress, this, [this](int& keyAscii) {
    if (ed_->Col() != ColSide || keyAscii == vorn::KeyCode::Space || keyAscii == vorn::KeyCode::Enter ||
        keyAscii == vorn::KeyCode::Backspace)
      return;
    // The side takes Space alone: a character typed here (the ledger's name begun a cell
    // early) goes on with the cursor into the particulars.
    if (keyAscii > vorn::KeyCode::Space) ed_->passKeyOn();
    // Zero drops the key in this cell. A control character below Space is dropped without being
    // passed on.
    keyAscii = 0;
  });
  connect(ed_, &vorn::EditGrid::GridClick, this, [this] {
    if (sel_->isVisible()) sel_->setListOpen(!sel_->ListOpen());
  });
  connect(ed_, &vorn::EditGrid::GridScroll, this, [this] { sel_->hide(); });
  connect(ed_, &vorn::EditGrid::LeaveCell, this, [this] { sel_->hide(); });
  connect(ed_, &vorn::EditGrid::GotFocus, this, [this] { onGridFocus(); });
  connect(ed_, &vorn::EditGrid::LostFocus, this, [this] { sel_->hide(); });
  connect(ed_, &vorn::EditGrid::GridExit, this, [this] { txt_[DateBox]->setFocus(); });
  txtRem_->installEventFilter(this);
  connect(cmdSave_, &vorn::CmdButton::ButtonClick, this, [this](int) { SaveData(); });
  connect(cmdSave_, &vorn::CmdButton::KeyDown, this, [this](int, int& code, int) {
    if (code != vorn::KeyCode::Backspace) return;
    code = 0;
    txtRem_->setFocus();
    txtRem_->moveCursor(QTextCursor::Start);
  });
  vorn::setKeyPreview(this, {[this](int& keyCode, int shift) { onScreenKey(keyCode, shift); }, {}});
}

// Qt sends a show event each time the window is shown, so activated_ holds Form_Load to the first
// one; a second run would reset the entry in progress.
void frmAccVoucher_Cre::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (activated_) return;
  activated_ = true;
  Form_Load();
  if (alterSno_ != 0) {
    // The focus is set by a posted call, and the window may be gone by the time it runs; the
    // QPointer is then null and nothing is touched. An alteration starts in the date box, a new
    // voucher in its first text box.
    vorn::postOutsideWaits(txt_[DateBox], [box = QPointer<vorn::Txt>(txt_[DateBox])] {
      if (box) box->setFocus();
    });
  } else {
    vorn::postOutsideWaits(this, [self = QPointer<frmAccVoucher_Cre>(this)] {
      if (self) vorn::focusFirstText(self);
    });
  }
}

bool frmAccVoucher_Cre::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtRem_) {
    if (event->type() == QEvent::FocusIn) onNarrationFocus(true);
    if (event->type() == QEvent::FocusOut) onNarrationFocus(false);
    if (event->type() == QEvent::KeyPress) {
      const vorn::KeyInfo key = vorn::keyInfoOf(*static_cast<QKeyEvent*>(event));
      // True from a filter stops the event, so the answer of onNarrationKey decides whether the
      // text area still gets the key.
      return onNarrationKey(key.keyCode, key.shift);
    }
    return false;
  }
  if (event->type() == QEvent::MouseButtonPress) {
    // A widget without the property gives 0, which the range test turns away. The press itself is
    // not swallowed.
    const int index = watched->property("labelIndex").toInt();
    if (index >= 7 && index <= 13) SwitchVchType(index);
  }
  return QWidget::eventFilter(watched, event);
}

void frmAccVoucher_Cre::closeEvent(QCloseEvent* event) {
  sel_->hide();
  QWidget::closeEvent(event);
  MdiMen::sendToBack();
}

// Each step has its own guard, so a failing one is logged and the next still runs. LoadData stands
// outside the guard because it reports its own failures.
void frmAccVoucher_Cre::Form_Load() {
  const auto step = [this](const std::function<void()>& work) {
    try {
      work();
    } catch (const std::exception& error) {
      LogError(QString::fromUtf8(error.what()), objectName(), QStringLiteral("Form_Load"), false);
    }
  };
  step([this] { ed_->setBackColor(gAccountsType == 2 ? TooltipBack : WindowBack); });
  step([this] { SetupGrid(); });
  // The date must be in its box before SetVoucherType runs, since ApplySeries loads the series for
  // the day shown there.
  step([this] { SetDefaultDate(); });
  if (alterSno_ != 0) {
    lb_[0]->setText(QStringLiteral("   Voucher Alteration"));
    step([this] { saveAllowed_ = CheckRights(QStringLiteral("mEntry_Vch_Alt")); });
    cmdSave_->setEnabled(saveAllowed_);
    LoadData();
    return;
  }
  // A type given by the opener shuts the type box and marks the series as a first box. With
  // vchType_ 0 the user may choose, and SetVoucherType starts from the type last remembered in the
  // settings.
  txt_[TypeBox]->setEnabled(vchType_ == 0);
  txt_[TypeBox]->setTabStop(vchType_ == 0);
  if (vchType_ != 0) txt_[SeriesBox]->setFirstText(true);
  step([this] { SetVoucherType(vchType_, 0); });
}

// The key of the accepted type; an empty Tag reads as 0.
int frmAccVoucher_Cre::typeInBox() const { return txt_[TypeBox]->Tag().toInt(); }

// The last accepted day, kept as a number in OldText. While the user is still typing a date, this
// remains the earlier one.
core::DayNumber frmAccVoucher_Cre::dateInBox() const { return txt_[DateBox]->OldText().toInt(); }

// Proposes the company's lDo or today's date, as the general setup says, and holds it inside the
// financial year. With a year of days 1000 to 1364, day 1400 shows as 1364 and day 990 as 1000.
void frmAccVoucher_Cre::SetDefaultDate() {
  const core::DayNumber from = gCompany->YearFrom();
  const core::DayNumber to = gCompany->YearTo();
  boundByWorkingPeriod(*txt_[DateBox]);
  const core::DayNumber d = gGenSetup->LastEntryDt() ? gCompany->lDo() : core::toDayNumber(QDate::currentDate());
  const core::DayNumber shown = d > to ? to : d < from ? from : d;
  txt_[DateBox]->setText(clsUtility::DateToText(shown));
  // onBoxValidate compares this number with the box, so passing through an untouched date reloads
  // nothing.
  txt_[DateBox]->setOldText(QString::number(clsUtility::TextToDate(txt_[DateBox]->text())));
}

// Puts a type and its series on the screen and starts the grid afresh. A 0 asks for the remembered
// choice: the last type used (1 when none is stored), and the series stored for that type and the
// current accounts type. When no series is found the method returns early, leaving the type box
// and the grid as they were.
void frmAccVoucher_Cre::SetVoucherType(int type, int seriesSno) {
  if (type == 0) {
    type = clsSettings::GetValue(product_(), settingsSection(), lastTypeKey(), QStringLiteral("1")).toInt();
  }
  int series = seriesSno;
  if (series == 0) {
    series = clsSettings::GetValue(product_(), settingsSection(), seriesKey(type, gAccountsType),
                                   defaultSeries(gAccountsType))
                 .toInt();
  }
  QString typeName;
  QString seriesName;
  // The two names are filled in by FindSeries, and a series name still empty afterwards is the
  // sign that none was found.
  vchSeries_->FindSeries(gCnnStr, type, series, gBranch->BranchSno(), gAccountsType, typeName, seriesName);
  if (seriesName.isEmpty()) {
    clsUtility::ShowMessage(QStringLiteral("No voucher series found\r\nfor this acc type.."), 1);
    txt_[SeriesBox]->setText(QString());
    txt_[SeriesBox]->setOldText(QString());
    txt_[SeriesBox]->setTag(QStringLiteral("0"));
    return;
  }
  txt_[TypeBox]->setText(typeName);
  // OldText takes the KeyText form because the handlers compare KeyText of the box with it; the
  // plain name could look like a change.
  txt_[TypeBox]->setOldText(clsUtility::KeyText(typeName));
  txt_[TypeBox]->setTag(QString::number(type));
  txt_[SeriesBox]->setText(seriesName);
  txt_[SeriesBox]->setOldText(clsUtility::KeyText(seriesName));
  txt_[SeriesBox]->setTag(QString::number(series));
  words_ = SideWords::forOption(gAccSetup->UseToBy());
  // ApplySeries loads by the Tag of the series box, so the Tag must be set before this call.
  ApplySeries();
  SetupGrid();
  ClearRowsAfter(-1);
  SetFirstRowSide(1);
}

// Loads the series named by the Tag of its box for the date on screen and fits the screen to it.
// It runs again whenever the series or the date changes, as the series is loaded for a given day.
void frmAccVoucher_Cre::ApplySeries() {
  bool ok = false;
  vchSeries_->Load(gCnnStr, txt_[SeriesBox]->Tag().toInt(), clsUtility::TextToDate(txt_[DateBox]->text()), ok);
  const vouchers::NumberBox shown = numberBoxFor(*vchSeries_, loaded_);
  txt_[NumberBox]->setVisible(shown.visible);
  lb_[3]->setVisible(shown.visible);
  // A value that numberBoxFor leaves unset keeps the box as it stands: without a text, for
  // example, the number already shown stays.
  if (shown.tabStop) txt_[NumberBox]->setTabStop(*shown.tabStop);
  if (shown.readOnly) txt_[NumberBox]->setLocked(*shown.readOnly);
  if (shown.color) txt_[NumberBox]->setForeColor(*shown.color);
  if (shown.text) txt_[NumberBox]->setText(*shown.text);
  const bool suspense = vchSeries_->IsSuspense();
  ed_->setBackColor(suspense ? TooltipBack : WindowBack);
  // 2 marks a voucher of a suspense series, 1 any other.
  vchAccType_ = suspense ? 2 : 1;
}

// Shows the reason itself when a box is refused, so a caller only has to act on false. An index
// outside the four boxes passes.
bool frmAccVoucher_Cre::CheckField(int index) {
  const auto refuse = [](const char* text) {
    clsUtility::ShowMessage(QString::fromLatin1(text), 1);
    return false;
  };
  switch (index) {
    case TypeBox:
      return txt_[TypeBox]->text().isEmpty() ? refuse("Empty Voucher Type..") : true;
    case SeriesBox:
      return txt_[SeriesBox]->text().isEmpty() ? refuse("Empty Series..") : true;
    case NumberBox:
      // The number matters only when NumMethod is 1 and the series bars duplicates; otherwise even
      // an empty box passes.
      if (vchSeries_->NumMethod() != 1 || vchSeries_->AllowDuplicate()) return true;
      if (clsUtility::IsBlank(txt_[NumberBox]->text())) return refuse("Empty Vch No..");
      // Only a new voucher is looked up. The query gets no voucher key, so one under alteration
      // could meet its own stored number.
      if (alterSno_ == 0 && vchSeries_->IsDuplicateNo(gCnnStr, txt_[NumberBox]->text(),
                                                      static_cast<qint16>(vchSeries_->SeriesSno())))
        return refuse("Duplicate No..");
      return true;
    case DateBox:
      return ValidateEntryDate(txt_[DateBox]->text(), false, false);
    default:
      return true;
  }
}

void frmAccVoucher_Cre::onBoxKeyDown(int index, int& keyCode, int shift) {
  try {
    if (sel_->isVisible()) sel_->PassKey(keyCode);
    // Backspace at the start of a box lets the next onBoxValidate pass unchecked, so that a box
    // still empty or wrong does not hold the user.
    if (keyCode == vorn::KeyCode::Backspace && txt_[index]->SelStart() == 0) skipCheck_ = true;
    if ((index == TypeBox || index == SeriesBox) && !sel_->isVisible() &&
        opensPickList(keyCode, shift, txt_[index]->text()) && keyCode != 0) {
      showHeaderList(index);
      keyCode = 0;
    }
  } catch (const std::exception& error) {
    LogError(QString::fromUtf8(error.what()), objectName(), QStringLiteral("Txt_KeyDown"), true);
  }
}

// Opens the types or the series of the current type under the given box. sel_ gets a plain pointer
// to the rows, so listRows_ has to keep them alive for as long as the list uses them.
void frmAccVoucher_Cre::showHeaderList(int index) {
  if (index == TypeBox) {
    listRows_ = clsVchType().ListForPick(gCnnStr, 1);
  } else {
    listRows_ = vchSeries_->SeriesPickList(gCnnStr, typeInBox(), gBranch->BranchSno(), gAccountsType);
  }
  if (!listRows_) return;
  sel_->setTarget(txt_[index]);
  sel_->setColumnCount(1);
  sel_->setRowSource(listRows_.get());
  clsUtility::PlaceList(sel_, index == TypeBox ? 1050 : 3270, 1380, 765, index == TypeBox ? 1395 : 1425);
  sel_->setTitleBar(false);
  sel_->show();
  sel_->raise();
  sel_->Refresh();
}

void frmAccVoucher_Cre::onSeriesDone() {
  vorn::Txt* box = txt_[SeriesBox];
  // An unchanged series stops here; applying it again could replace the number in the box.
  if (clsUtility::KeyText(box->text()) == box->OldText()) return;
  const QString chosen = sel_->ColValue(1);
  if (chosen.isEmpty()) return;
  box->setTag(chosen);
  box->setOldText(clsUtility::KeyText(box->text()));
  ApplySeries();
}

// Setting cancel refuses the entry. The type and the date are taken over here, and each is
// compared with OldText first, so that merely passing through a box does not clear the grid or the
// balances.
void frmAccVoucher_Cre::onBoxValidate(int index, bool& cancel) {
  if (skipCheck_) {
    skipCheck_ = false;
    return;
  }
  try {
    if (!CheckField(index)) {
      cancel = true;
      return;
    }
    vorn::Txt* box = txt_[index];
    if (index == TypeBox && clsUtility::KeyText(box->text()) != box->OldText()) {
      // A type typed without a row chosen in the list has no key, so the box is emptied and
      // refused.
      const QString chosen = sel_->ColValue(1);
      if (chosen.isEmpty()) {
        box->setText(QString());
        cancel = true;
        return;
      }
      box->setTag(chosen);
      box->setOldText(clsUtility::KeyText(box->text()));
      SetVoucherType(chosen.toInt(), 0);
      if (vchSeries_->NumMethod() != 0) txt_[NumberBox]->setText(QString());
      FetchNextLedger(ed_->TextMatrix(1, ColLedger).toInt(), typeInBox());
    } else if (index == DateBox) {
      const core::DayNumber day = clsUtility::TextToDate(box->text());
      if (QString::number(day) != box->OldText()) {
        // OldText must change before RedateBills, which reads the new day through dateInBox.
        box->setOldText(QString::number(day));
        ApplySeries();
        // The balances belong to the day before the change, so they are set back to 0 on each
        // line.
        for (int row = 1; row < ed_->Rows(); ++row) ed_->setTextMatrix(row, ColBalance, QStringLiteral("0"));
        RedateBills();
      }
      // Leaving the date leads to the particulars of the first line, whether or not the date
      // changed.
      ed_->setRow(1);
      ed_->setCol(ColParticulars);
    }
  } catch (const std::exception& error) {
    LogError(QString::fromUtf8(error.what()), objectName(), QStringLiteral("Txt_Validate"), true);
  }
}

// Gives each bill entered against the lines the voucher's new day; a row without a breakup is
// passed over.
void frmAccVoucher_Cre::RedateBills() {
  for (auto& [row, bills] : billBreakups_) {
    if (!bills) continue;
    for (const auto& bill : *bills) bill->setBillDate(dateInBox());
  }
}

// Takes a function key code or a label index, and does nothing when it stands for no type. The
// totals and the bill breakups go as well, because they belong to lines that SetVoucherType
// clears.
void frmAccVoucher_Cre::SwitchVchType(int code) {
  sel_->hide();
  const int type = code >= F4 ? typeForKey(code) : typeForLabel(code);
  if (type == 0) return;
  SetVoucherType(type, 0);
  totals_ = {};
  ed_->setEditText(QString());
  billBreakups_.clear();
  // With NumMethod 1 the user goes to the number, or to the date when the number box is no tab
  // stop. Otherwise the cursor goes straight to the first line.
  if (vchSeries_->NumMethod() == 1) {
    if (txt_[NumberBox]->TabStop()) {
      txt_[NumberBox]->setText(QString());
      txt_[NumberBox]->setFocus();
    } else {
      txt_[DateBox]->setFocus();
    }
    return;
  }
  ed_->setRow(1);
  ed_->setCol(ColParticulars);
  ed_->setFocus();
}

// Sees the keys of the whole window first. The order counts: F4 to F10 pressed alone choose a
// voucher type and must be taken before forwardFunctionKey is offered the key.
void frmAccVoucher_Cre::onScreenKey(int& keyCode, int shift) {
  try {
    if (keyCode == vorn::KeyCode::Esc) {
      keyCode = 0;
      if (sel_->isVisible()) {
        sel_->hide();
        return;
      }
      basekit::closeAfterQuestion(this);
      return;
    }
    if (keyCode == KeyP && (shift == vorn::AltMask || shift == vorn::CtrlMask)) {
      keyCode = 0;
      printSaved(shift == vorn::CtrlMask);
      return;
    }
    if (keyCode >= F4 && keyCode <= F10 && shift == 0) {
      const int code = keyCode;
      keyCode = 0;
      SwitchVchType(code);
      return;
    }
    if (keyCode == F10 && shift == vorn::CtrlMask) {
      keyCode = 0;
      return;
    }
    if (MdiMen::forwardFunctionKey(keyCode, shift)) {
      keyCode = 0;
      return;
    }
    // While a pick list is open the page keys are left for it.
    if ((keyCode == vorn::KeyCode::PgUp || keyCode == vorn::KeyCode::PgDn) && !sel_->isVisible()) {
      const bool up = keyCode == vorn::KeyCode::PgUp;
      keyCode = 0;
      pageVouchers(up);
    }
  } catch (const std::exception& error) {
    LogError(QString::fromUtf8(error.what()), objectName(), QStringLiteral("Form_KeyDown"), true);
  }
}

void frmAccVoucher_Cre::printSaved(bool preview) {
  if (alterSno_ == 0) {
    clsUtility::ShowMessage(QStringLiteral("Only a saved voucher prints: Ctrl+P on its row in the voucher register.."),
                            basekit::KindInformation);
    return;
  }
  if (!vchSeries_->PrintVoucher()) {
    clsUtility::ShowMessage(printingOffText(), basekit::KindInformation);
    return;
  }
  if (preview) {
    if (!clsUtility::ShowMessage(QStringLiteral("Show Preview..?"), 4)) return;
  } else if (!clsUtility::ShowMessage(QString(), 2)) {
    return;
  }
  // The voucher is fetched by its key, so the print shows what is stored and not changes still on
  // the screen.
  auto voucher = clsVoucher().Fetch(gCnnStr, alterSno_);
  if (voucher) PrintVch(*voucher);
  closeScreen(this);
}

// PgUp steps forward through the list and PgDn back. An alteration fetches the list once, for the
// date then in the box, and keeps its place in it; a new voucher answers PgUp only and fetches
// anew each time.
void frmAccVoucher_Cre::pageVouchers(bool up) {
  const auto fetch = [this] {
    pageVouchers_ = clsVoucher().PageList(gCnnStr, clsUtility::TextToDate(txt_[DateBox]->text()),
                                          gBranch->BranchSno(), gAccountsType);
    return pageVouchers_ && pageVouchers_->RecordCount() > 0;
  };
  if (alterSno_ == 0) {
    if (!up || !fetch()) return;
    pageVouchers_->MoveFirst();
    ShowVoucher(pageVouchers_->Fields(0).toInt());
    return;
  }
  txt_[DateBox]->setFocus();
  if (!pageVouchers_) {
    if (!fetch()) return;
    pageVouchers_->MoveFirst();
    // The first paging looks for the voucher on screen in the list. If it is not there the list
    // stands at its end, and PgUp reports no more records.
    while (!pageVouchers_->Eof() && pageVouchers_->Fields(QStringLiteral("Mas_Sno")).toInt() != alterSno_)
      pageVouchers_->MoveNext();
  }
  db::Recordset& list = *pageVouchers_;
  const QString none = QStringLiteral("No more records found..");
  if (up) {
    if (list.Eof()) {
      clsUtility::ShowMessage(none, 1);
      return;
    }
    list.MoveNext();
    if (list.Eof()) {
      clsUtility::ShowMessage(none, 1);
      // Steps back onto a real record. With three vouchers and the third shown, PgUp runs off the
      // end and returns to the third, so the next PgDn gives the second.
      list.MoveLast();
      return;
    }
  } else {
    if (list.Bof()) {
      clsUtility::ShowMessage(none, 1);
      return;
    }
    list.MovePrevious();
    if (list.Bof()) {
      clsUtility::ShowMessage(none, 1);
      list.MoveFirst();
      return;
    }
  }
  ShowVoucher(list.Fields(0).toInt());
}

// A new entry is left untouched: the voucher opens in a window of its own, whose key must be set
// before it is shown. An alteration loads the voucher into this same window.
void frmAccVoucher_Cre::ShowVoucher(int masSno) {
  if (alterSno_ == 0) {
    auto& other = newScreen<frmAccVoucher_Cre>();
    other.setAlterSno(masSno);
    showScreen(&other);
    return;
  }
  alterSno_ = masSno;
  LoadData();
  // Comes after the load, so that filling the boxes does not count as typed work.
  vorn::forgetTypedWork(this);
}

// Grid events can fire at each move of the cursor, so while gridErrorLogged_ is set further errors
// are dropped and one failure does not raise a row of messages.
void frmAccVoucher_Cre::logHandlerError(const std::exception& error, const QString& label) {
  if (gridErrorLogged_) return;
  gridErrorLogged_ = true;
  LogError(QString::fromUtf8(error.what()), objectName(), label, true);
}
