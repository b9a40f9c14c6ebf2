/*
 * Edits one voucher series, either new or loaded by its number, and stores it through
 * clsVchSeries. The first activation runs setUp, which clears the boxes for a new series or fills
 * them from the stored row; leaving a box then resolves picks and checks the name, and the save
 * button repeats the checks before writing. A picker box keeps the chosen number in its Tag and
 * the key form of the accepted text in its OldText, and the checks and the save rely on both. The
 * numbering method decides which number boxes are open, so ApplyNumbering must follow each change
 * of it.
 */
#include "frmVchSeries_Cre.h"
#include "unsaved_work.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <exception>
#include "CmdButton.h"
#include "MdiMen.h"
#include "outside_waits.h"
#include "Sel.h"
#include "Txt.h"
#include "basekit_error.h"
#include "clsBranch.h"
#include "clsLedger.h"
#include "clsUtility.h"
#include "clsVchSeries.h"
#include "clsVchType.h"
#include "entry_screen_helpers.h"
#include "globals.h"
#include "helpers.h"
#include "key_codes.h"
#include "key_router.h"
#include "modColFunction.h"
#include "numeric_text.h"
#include "screen_activation.h"
#include "screen_host.h"
#include "vch_series_rules.h"

namespace {
constexpr int FormWidthTwips = 10155;
constexpr int FormHeightTwips = 7200;
constexpr int CashGroup = 22;
const QString Yes = QStringLiteral("Yes");
const QString No = QStringLiteral("No");

int wholeNumber(const QString& text) {
  return static_cast<int>(basekit::numericValue(text));
}
}  // namespace

// The boxes are built here, but the entry is set up on the first activation, so a number given
// through setAlterSno after construction still decides between creation and alteration. The
// activated_ flag keeps later activations from running setUp again and dropping what was typed.
frmVchSeries_Cre::frmVchSeries_Cre(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmVchSeries_Cre"));
  setWindowTitle(QStringLiteral("Mfea_Numbering_Cre"));
  buildUi();
  setUpScreen(this, FormWidthTwips, FormHeightTwips);
  txt_[StyleBox]->setyesnotxt(PrintStyleList());
  txt_[StyleBox]->setText(QStringLiteral("Standard"));
  onScreenActivate(this, [this] {
    if (activated_) return;
    activated_ = true;
    setUp();
  });
}

void frmVchSeries_Cre::buildUi() {
  auto* layout = new QVBoxLayout(this);
  lbHeading_ = new QLabel(QStringLiteral("    Voucher Series Creation"), this);
  QFont bold = lbHeading_->font();
  bold.setBold(true);
  lbHeading_->setFont(bold);
  layout->addWidget(lbHeading_);
  // Row i describes txt_[i], so the order must match the box index constants of the class. A
  // Choice row with empty words gets its words elsewhere: method and restart just after the loop,
  // print style in the constructor.
  const struct {
    const char* label;
    int kind;
    const char* words;
    int limit;
    const char* initial;
  } boxes[BoxCount] = {
      {"Voucher Type", vorn::Txt::PlainText, nullptr, 100, ""},
      {"Series Name", vorn::Txt::PlainText, nullptr, 20, ""},
      {"Numbering Method", vorn::Txt::Choice, "", 0, "Automatic"},
      {"Allow Duplicates", vorn::Txt::Choice, "No*Yes", 0, "No"},
      {"Starting No.", vorn::Txt::WholeNumber, nullptr, 9, "1"},
      {"Current No.", vorn::Txt::WholeNumber, nullptr, 9, "1"},
      {"Bill Prefix", vorn::Txt::PlainText, nullptr, 4, ""},
      {"Bill Suffix", vorn::Txt::PlainText, nullptr, 4, ""},
      {"Width of Bill No", vorn::Txt::WholeNumber, nullptr, 1, ""},
      {"Prefill with Zero", vorn::Txt::Choice, "No*Yes", 0, "Yes"},
      {"Restart After", vorn::Txt::Choice, "", 0, "Yearly"},
      {"Suspense Series", vorn::Txt::Choice, "No*Yes", 0, "No"},
      {"Print Voucher", vorn::Txt::Choice, "No*Yes", 0, "No"},
      {"Voucher Heading", vorn::Txt::PlainText, nullptr, 50, ""},
      {"Print Company Address", vorn::Txt::Choice, "No*Yes", 0, "No"},
      {"Print Style", vorn::Txt::Choice, "", 20, "Standard"},
      {"Season Greeting", vorn::Txt::PlainText, nullptr, 200, ""},
      {"Cash Ledger", vorn::Txt::PlainText, nullptr, 100, ""},
  };
  QLabel* labels[BoxCount] = {};
  for (int i = 0; i < BoxCount; ++i) {
    txt_[i] = new vorn::Txt(this);
    txt_[i]->setIndex(i);
    txt_[i]->settexttype(boxes[i].kind);
    txt_[i]->setMaxLength(boxes[i].limit);
    if (boxes[i].words && *boxes[i].words) txt_[i]->setyesnotxt(QString::fromLatin1(boxes[i].words));
    if (boxes[i].kind == vorn::Txt::Choice) txt_[i]->setAlignment(Qt::AlignCenter);
    txt_[i]->setText(QString::fromLatin1(boxes[i].initial));
    labels[i] = new QLabel(QString::fromLatin1(boxes[i].label), this);
  }
  // The words come from the same rules unit that turns them into stored codes, which keeps the box
  // texts convertible in LoadSeries and SaveSeries.
  txt_[MethodBox]->setyesnotxt(numberingWords());
  txt_[RestartBox]->setyesnotxt(restartWords());
  txt_[TypeBox]->setFirstText(true);
  // Label and box are moved from the form into the grid's own widget, so that disabling or hiding
  // a frame in ApplyNumbering takes its boxes along.
  const auto row = [&](QGridLayout* grid, int r, int c, int index) {
    labels[index]->setParent(grid->parentWidget());
    txt_[index]->setParent(grid->parentWidget());
    grid->addWidget(labels[index], r, c);
    grid->addWidget(txt_[index], r, c + 1);
  };
  auto* frSeries = new QGroupBox(this);
  auto* seriesGrid = new QGridLayout(frSeries);
  row(seriesGrid, 0, 0, TypeBox);
  row(seriesGrid, 1, 0, NameBox);
  layout->addWidget(frSeries);

  auto* frNumber = new QGroupBox(QStringLiteral("Voucher Numbering"), this);
  auto* numberGrid = new QGridLayout(frNumber);
  row(numberGrid, 0, 0, MethodBox);
  frDuplicates_ = new QWidget(frNumber);
  auto* duplicates = new QGridLayout(frDuplicates_);
  duplicates->setContentsMargins(0, 0, 0, 0);
  row(duplicates, 0, 0, DuplicatesBox);
  numberGrid->addWidget(frDuplicates_, 0, 2, 1, 2);
  frStartNo_ = new QWidget(frNumber);
  auto* startGrid = new QGridLayout(frStartNo_);
  startGrid->setContentsMargins(0, 0, 0, 0);
  frStNo_ = new QWidget(frStartNo_);
  auto* stGrid = new QGridLayout(frStNo_);
  stGrid->setContentsMargins(0, 0, 0, 0);
  row(stGrid, 0, 0, StartBox);
  frCuNo_ = new QWidget(frStartNo_);
  auto* cuGrid = new QGridLayout(frCuNo_);
  cuGrid->setContentsMargins(0, 0, 0, 0);
  row(cuGrid, 0, 0, CurrentBox);
  // Both frames share one grid cell. ApplyNumbering shows exactly one of them, so the starting and
  // the current number appear in the same place.
  startGrid->addWidget(frStNo_, 0, 0, 1, 2);
  startGrid->addWidget(frCuNo_, 0, 0, 1, 2);
  row(startGrid, 1, 0, PrefixBox);
  row(startGrid, 2, 0, SuffixBox);
  numberGrid->addWidget(frStartNo_, 1, 0, 3, 2);
  frPrefill_ = new QWidget(frNumber);
  auto* prefillGrid = new QGridLayout(frPrefill_);
  prefillGrid->setContentsMargins(0, 0, 0, 0);
  row(prefillGrid, 0, 0, WidthBox);
  row(prefillGrid, 1, 0, PrefillBox);
  row(prefillGrid, 2, 0, RestartBox);
  numberGrid->addWidget(frPrefill_, 1, 2, 3, 2);
  layout->addWidget(frNumber);

  auto* frAdvanced = new QGroupBox(QStringLiteral("Advance Setting"), this);
  auto* advancedGrid = new QGridLayout(frAdvanced);
  row(advancedGrid, 0, 0, SuspenseBox);
  row(advancedGrid, 0, 2, PrintBox);
  auto* frPrint = new QWidget(frAdvanced);
  auto* printGrid = new QGridLayout(frPrint);
  printGrid->setContentsMargins(0, 0, 0, 0);
  row(printGrid, 0, 0, HeadingBox);
  row(printGrid, 1, 0, CompanyAddressBox);
  row(printGrid, 1, 2, StyleBox);
  row(printGrid, 2, 0, GreetingBox);
  advancedGrid->addWidget(frPrint, 1, 0, 1, 4);
  row(advancedGrid, 2, 0, CashBox);
  layout->addWidget(frAdvanced);

  cmdSave_ = new vorn::CmdButton(QStringLiteral("&Save"), this);
  cmdSave_->setactOnFocus(true);
  cmdSave_->setbackOnBackspace(true);
  layout->addWidget(cmdSave_, 0, Qt::AlignRight);
  layout->addStretch(1);

  sel_ = new vorn::Sel(this);
  sel_->hide();
  for (vorn::Txt* box : txt_) {
    // EntryDone and Validate both lead to takePick. Whichever comes second finds the text equal to
    // OldText and changes nothing, so the order of the two signals does not matter.
    connect(box, &vorn::Txt::EntryDone, this, [this](int index, bool& valid) { onBoxDone(index, valid); });
    connect(box, &vorn::Txt::TxtKeyDown, this,
            [this](int index, int& code, int shift) { onBoxKeyDown(index, code, shift); });
    connect(box, &vorn::Txt::Validate, this, [this](int index, bool&) { takePick(index); });
    connect(box, &vorn::Txt::LostFocus, this, [this](int index) { onBoxLostFocus(index); });
    connect(box, &vorn::Txt::GotFocus, this, [this](int index) { onBoxGotFocus(index); });
    connect(box, &vorn::Txt::TxtClick, this, [this](int index) {
      if (sel_->isVisible()) sel_->setListOpen(!sel_->ListOpen());
      // A click may change the method word without the box being left, so the dependent boxes are
      // brought in line at once.
      if (index == MethodBox) ApplyNumbering();
    });
  }
  connect(cmdSave_, &vorn::CmdButton::ButtonClick, this, [this](int) { SaveSeries(); });
  vorn::setKeyPreview(this, {[this](int& keyCode, int shift) {
                               // Function keys never reach screenKeyDown, even when the main
                               // window does not take them. Only a key that was taken is zeroed
                               // and resets activated_; an untaken one leaves the entry as it is.
                               if (keyCode >= vorn::KeyCode::F1 && keyCode <= vorn::KeyCode::F12) {
                                 // The next activation sets the screen up afresh.
                                 if (MdiMen::forwardFunctionKey(keyCode, shift)) {
                                   keyCode = 0;
                                   activated_ = false;
                                 }
                                 return;
                               }
                               screenKeyDown(this, keyCode, shift);
                             },
                             {}});
}

void frmVchSeries_Cre::setAlterSno(int value) {
  alterSno_ = value;
  // An open screen shows the chosen series at once; what was typed is dropped.
  if (activated_) setUp();
}

// Undoes the restrictions an earlier LoadSeries may have put on the type and suspense boxes before
// branching, because the same screen can go from altering one series to creating another. A series
// number of 0 means creation.
void frmVchSeries_Cre::setUp() {
  txt_[TypeBox]->setEnabled(true);
  txt_[TypeBox]->setTabStop(true);
  txt_[SuspenseBox]->setLocked(false);
  if (alterSno_ == 0) {
    lbHeading_->setText(QStringLiteral("    Voucher Series Creation"));
    cmdSave_->setEnabled(true);
    ClearEntry();
    return;
  }
  lbHeading_->setText(QStringLiteral("  Voucher Type Alteration"));
  // The alteration right governs saving only for an existing series; without it the series can
  // still be viewed. The creation branch enables the button again.
  cmdSave_->setEnabled(CheckRights(QStringLiteral("mFea_Series_Dis_Alt")));
  LoadSeries();
  txt_[NameBox]->setFocus();
}

// Empties only what identifies a series and its numbers. Method, width, restart, print settings,
// greeting and cash ledger stay, so they carry over when several series are entered in a row. Tag
// and OldText go with the text, otherwise the next series could be saved under the previous
// voucher type's number.
void frmVchSeries_Cre::ClearEntry() {
  vorn::forgetTypedWork(this);
  for (int i : {TypeBox, NameBox, DuplicatesBox, StartBox, CurrentBox, PrefixBox, SuffixBox}) {
    txt_[i]->clear();
    txt_[i]->setTag(QString());
    txt_[i]->setOldText(QString());
  }
  txt_[StartBox]->setText(QStringLiteral("1"));
  txt_[HeadingBox]->clear();
  ApplyNumbering();
}

// Fills the boxes from the row of alterSno_. A null result means the read failed and the object's
// own error text is logged; an empty result means that no such series exists. Either way the
// screen closes.
void frmVchSeries_Cre::LoadSeries() {
  clsVchSeries series;
  auto rows = series.LoadForAlter(gCnnStr, alterSno_, 0);
  if (!rows || rows->Eof()) {
    LogError(rows ? QStringLiteral("Voucher Series not found..") : series.ErrorText(), objectName(),
             QStringLiteral("LoadSeries"), true);
    // Nothing to alter; closed after the opener has shown the window.
    vorn::postOutsideWaits(this, [this] { closeScreen(this); });
    return;
  }
  // SaveSeries hands these versions back to the object that stores the series, so they must come
  // from the same read that filled the boxes.
  loadedVersions_ = series.RowVersions();
  const auto text = [&rows](const char* field) { return rows->Fields(QString::fromLatin1(field)).toText(); };
  const auto yesNo = [&rows](const char* field) { return rows->Fields(QString::fromLatin1(field)).toBool() ? Yes : No; };
  txt_[TypeBox]->setText(text("VchType_Name"));
  // With OldText set to the key form of the loaded name, takePick sees no change when the box is
  // left and keeps the number in Tag. The name box gets the same treatment for its duplicate
  // check, the cash box for its ledger number.
  txt_[TypeBox]->setOldText(clsUtility::KeyText(text("VchType_Name")));
  txt_[TypeBox]->setTag(text("VchType_Sno"));
  // The voucher type of an existing series is fixed; setUp opens the box again for the next entry.
  txt_[TypeBox]->setEnabled(false);
  txt_[TypeBox]->setTabStop(false);
  txt_[NameBox]->setText(text("Series_Name"));
  txt_[NameBox]->setOldText(clsUtility::KeyText(text("Series_Name")));
  const QString method = numberingWord(rows->Fields(QStringLiteral("NumMethod")).toInt());
  // A stored code without a word leaves the box as it was instead of blanking it. The restart box
  // below follows the same rule.
  if (!method.isEmpty()) txt_[MethodBox]->setText(method);
  txt_[DuplicatesBox]->setText(yesNo("AllowDuplicate"));
  txt_[PrefillBox]->setText(yesNo("Prefill"));
  txt_[SuspenseBox]->setText(yesNo("Suspense"));
  txt_[PrintBox]->setText(yesNo("PrintVoucher"));
  txt_[CompanyAddressBox]->setText(yesNo("PrintCompAdd"));
  txt_[StartBox]->setText(QString::number(rows->Fields(QStringLiteral("StartNo")).toInt()));
  txt_[CurrentBox]->setText(QString::number(rows->Fields(QStringLiteral("CurrentNo")).toInt()));
  txt_[PrefixBox]->setText(text("PreFix"));
  txt_[SuffixBox]->setText(text("Suffix"));
  txt_[WidthBox]->setText(text("Width"));
  txt_[HeadingBox]->setText(text("VchHeading"));
  txt_[StyleBox]->setText(text("PrintStyle"));
  txt_[GreetingBox]->setText(text("Greeting"));
  const QString restart = restartWord(rows->Fields(QStringLiteral("Restart")).toInt());
  if (!restart.isEmpty()) txt_[RestartBox]->setText(restart);
  // A standard series keeps its suspense setting: the box shows it but is locked.
  txt_[SuspenseBox]->setLocked(rows->Fields(QStringLiteral("Standard")).toBool());
  txt_[CashBox]->setText(text("Led_Name"));
  txt_[CashBox]->setOldText(clsUtility::KeyText(text("Led_Name")));
  txt_[CashBox]->setTag(text("CashLedSno"));
  // Must come after the method, duplicates and restart boxes are filled, since it reads the first
  // and may overwrite the other two.
  ApplyNumbering();
}

// Asks numberingBoxes what the current method word allows and sets the frames to match. It may be
// called repeatedly: the result depends on the method word, not on the previous state, except that
// a restart rule other than the two handled here leaves that box alone.
void frmVchSeries_Cre::ApplyNumbering() {
  const NumberingBoxes boxes = numberingBoxes(txt_[MethodBox]->text());
  frStartNo_->setEnabled(boxes.numberGroup);
  frPrefill_->setEnabled(boxes.prefillGroup);
  // The answer is put back to No before the box is disabled, because SaveSeries reads the text of
  // disabled boxes too and would store a leftover Yes.
  if (!boxes.duplicatesFree) txt_[DuplicatesBox]->setText(No);
  frDuplicates_->setEnabled(boxes.duplicatesFree);
  frStNo_->setVisible(!boxes.currentNumber);
  frCuNo_->setVisible(boxes.currentNumber);
  vorn::Txt& restart = *txt_[RestartBox];
  if (boxes.restart == NumberingBoxes::Restart::Free) {
    restart.setLocked(false);
    restart.setTabStop(true);
  } else if (boxes.restart == NumberingBoxes::Restart::NeverLocked) {
    restart.setText(QStringLiteral("Never"));
    restart.setLocked(true);
    restart.setTabStop(false);
  }
}

// Opens the pick list under the type or cash box, the only two indexes onBoxKeyDown sends here. An
// exception during the read is logged and ends the call, so it does not escape into the key
// handling.
void frmVchSeries_Cre::showList(int index) {
  try {
    sel_->setTarget(txt_[index]);
    std::unique_ptr<db::Recordset> rows =
        index == TypeBox ? clsVchType().ListForPick(gCnnStr, 0) : clsLedger().PickList(gCnnStr, CashGroup, 0, 0, false, true);
    sel_->setTitle(index == TypeBox ? QStringLiteral("Voucher Types") : QStringLiteral("Cash Ledger"));
    clsUtility::PlaceList(sel_, 6420, 870, 1515, 3285);
    sel_->setRowSource(rows.get());
    sel_->show();
    sel_->raise();
    sel_->Refresh();
  } catch (const std::exception& error) {
    LogError(QString::fromUtf8(error.what()), objectName(), QStringLiteral("Txt_KeyDown"), true);
  }
}

// For the two picker boxes pickListKey decides whether a key opens the list, and the opening key
// is then consumed. The other boxes only pass keys on to a list that is already showing.
void frmVchSeries_Cre::onBoxKeyDown(int index, int& keyCode, int shift) {
  if (index != TypeBox && index != CashBox) {
    if (sel_->isVisible()) sel_->PassKey(keyCode);
    return;
  }
  if (pickListKey(*sel_, keyCode, shift, txt_[index]->text())) {
    showList(index);
    keyCode = 0;
  }
}

void frmVchSeries_Cre::onBoxGotFocus(int index) {
  if (index != CashBox || gNewMasterName.isEmpty()) return;
  // The handed-back ledger is kept as if chosen: leaving the box keeps its number.
  txt_[CashBox]->setText(gNewMasterName);
  txt_[CashBox]->setTag(QString::number(gNewMasterSno));
  txt_[CashBox]->setOldText(clsUtility::KeyText(gNewMasterName));
  // Clearing both globals makes the hand-over happen once; otherwise each later focus on the cash
  // box would replace the ledger chosen there.
  gNewMasterName.clear();
  gNewMasterSno = 0;
}

// A picker box left with a changed text takes the number of the list's chosen row.
void frmVchSeries_Cre::takePick(int index) {
  // Comparing key forms means that merely passing through the box, or retyping the same name,
  // keeps the stored number.
  if ((index != TypeBox && index != CashBox) || clsUtility::KeyText(txt_[index]->text()) == txt_[index]->OldText())
    return;
  // The number can be read only while the list is visible, so this must run before onBoxLostFocus
  // hides it. Text typed with the list closed gets an empty Tag, which converts to 0 and makes
  // CheckField refuse it: "Re Enter Cash Ledger.." for the cash box.
  txt_[index]->setTag(sel_->isVisible() ? sel_->ColValue(1) : QString());
  txt_[index]->setOldText(clsUtility::KeyText(txt_[index]->text()));
  if (index == TypeBox) ApplyNumbering();
}

// Starting and current number cannot be left at zero: an entry of 0 becomes 1 as soon as the focus
// goes.
void frmVchSeries_Cre::onBoxLostFocus(int index) {
  sel_->hide();
  if ((index == StartBox || index == CurrentBox) && wholeNumber(txt_[index]->text()) == 0)
    txt_[index]->setText(QStringLiteral("1"));
}

// The pick is taken first, so the number in Tag is up to date for whatever follows. Only the name
// box can refuse to be left; the type, style and cash boxes are checked at saving.
void frmVchSeries_Cre::onBoxDone(int index, bool& valid) {
  takePick(index);
  if (index == NameBox) valid = CheckField(NameBox);
  if (index == MethodBox) ApplyNumbering();
}

// Collects at most one refusal for the box, shows it and returns false. An index without a rule
// here passes. The name check uses the type's Tag, which is why SaveSeries checks the type before
// the name.
bool frmVchSeries_Cre::CheckField(int index) {
  QString refusal;
  const QString key = clsUtility::KeyText(txt_[index]->text());
  if (index == TypeBox) {
    if (txt_[TypeBox]->Tag().toInt() == 0) refusal = QStringLiteral("Empty Voucher Type..");
  } else if (index == NameBox) {
    if (key.isEmpty())
      refusal = QStringLiteral("Empty Series Name..");
    else if (key != txt_[NameBox]->OldText() &&
             clsVchSeries().NameExists(gCnnStr, txt_[TypeBox]->Tag().toInt(), key, gBranch->BranchSno()))
      refusal = QStringLiteral("Duplicate Series..    ");
  } else if (index == StyleBox) {
    // A print style is required only when the voucher is to be printed; with Print Voucher on No
    // it may stay blank.
    if (txt_[PrintBox]->text() == Yes && clsUtility::IsBlank(txt_[StyleBox]->text()))
      refusal = QStringLiteral("Empty PrintStyle..");
  } else if (index == CashBox) {
    // Two refusals tell a blank box from a ledger name that was typed but has no number from the
    // list behind it.
    if (key.isEmpty())
      refusal = QStringLiteral("Empty Cash A/c..");
    else if (txt_[CashBox]->Tag().toInt() == 0)
      refusal = QStringLiteral("Re Enter Cash Ledger..");
  }
  if (refusal.isEmpty()) return true;
  clsUtility::ShowMessage(refusal, 1, true, QString());
  return false;
}

// Checks the boxes, asks for confirmation, copies the boxes into a clsVchSeries and stores it. The
// first refusal ends the attempt with the focus on the box concerned; declining the confirmation
// returns to the cash box with the entry intact.
bool frmVchSeries_Cre::SaveSeries() {
  for (int index : {TypeBox, NameBox, StyleBox, CashBox}) {
    if (!CheckField(index)) {
      txt_[index]->setFocus();
      return false;
    }
  }
  if (!clsUtility::ShowMessage(QString(), 6, true, QString())) {
    txt_[CashBox]->setFocus();
    return false;
  }
  clsVchSeries series;
  series.setRowVersions(loadedVersions_);
  series.setSeriesName(txt_[NameBox]->text());
  series.setSeriesMName(clsUtility::KeyText(txt_[NameBox]->text()));
  series.VchType()->setVchTypeSno(txt_[TypeBox]->Tag().toInt());
  // A word without a code gives a negative number, and the setter is then skipped so the object
  // keeps its own value. The restart setting is handled likewise.
  if (const int method = numberingCode(txt_[MethodBox]->text()); method >= 0) series.setNumMethod(method);
  series.setAllowDuplicate(txt_[DuplicatesBox]->text() == Yes);
  series.setStartNo(wholeNumber(txt_[StartBox]->text()));
  series.setCurrentNo(wholeNumber(txt_[CurrentBox]->text()));
  series.setBillPrefix(txt_[PrefixBox]->text().trimmed());
  series.setBillSuffix(txt_[SuffixBox]->text().trimmed());
  series.setNoWidth(wholeNumber(txt_[WidthBox]->text()));
  series.setPrefillZero(txt_[PrefillBox]->text() == Yes);
  if (const int restart = restartCode(txt_[RestartBox]->text()); restart >= 0) series.setRestartAfter(restart);
  series.setIsSuspense(txt_[SuspenseBox]->text() == Yes);
  series.setPrintVoucher(txt_[PrintBox]->text() == Yes);
  series.setPrintCompAdd(txt_[CompanyAddressBox]->text() == Yes);
  series.setPrintStyle(txt_[StyleBox]->text());
  series.setVchHeading(txt_[HeadingBox]->text());
  series.setGreeting(txt_[GreetingBox]->text());
  series.setCashLedSno(txt_[CashBox]->Tag().toInt());
  series.setBranchSno(gBranch->BranchSno());
  int newSno = 0;
  series.Save(gCnnStr, alterSno_, newSno);
  // Save reports through newSno for a new and an altered series alike: 0 means nothing was stored.
  if (newSno == 0) {
    // The entry stays as typed; nothing is handed back.
    clsUtility::ShowMessage(series.ErrorText(), 1);
    txt_[NameBox]->setFocus();
    return false;
  }
  // In direct creation the screen stays open. Resetting alterSno_ before setUp makes it prepare a
  // new series, even if the one just stored was an alteration.
  if (directCreation_) {
    alterSno_ = 0;
    setUp();
    txt_[TypeBox]->setFocus();
    return true;
  }
  // Only a newly created series is handed back by name and number; after an alteration the globals
  // stay untouched.
  if (alterSno_ == 0) {
    gNewMasterName = txt_[NameBox]->text();
    gNewMasterSno = newSno;
  }
  gReloadLists = true;
  closeScreen(this);
  return true;
}
