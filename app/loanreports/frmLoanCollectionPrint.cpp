/*
 * Collects the criteria for a collection sheet and draws that sheet into the print preview. The
 * boxes hold text, while four integers hold what the query needs: the loan type, the weekday and
 * the serial numbers of the area and group. Key presses open one pop-up list shared by the boxes,
 * finishing a box copies the picked row's number into its integer, and the start button hands the
 * integers to the ledger. The rows that come back are sorted, drawn and shown. OldText marks the
 * value last taken from a box, so that an unchanged box is not processed again.
 */
#include "frmLoanCollectionPrint.h"
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <exception>
#include "CmdButton.h"
#include "CollectionEnums.h"
#include "DrawingSurface.h"
#include "MdiMen.h"
#include "Recordset.h"
#include "report_branch.h"
#include "Sel.h"
#include "Txt.h"
#include "product.h"
#include "busy_pointer.h"
#include "clsBranch.h"
#include "clsGenCompany.h"
#include "clsLoanLedger.h"
#include "clsSettings.h"
#include "clsUtility.h"
#include "color_value.h"
#include "entry_screen_helpers.h"
#include "frmPrintPreview.h"
#include "globals.h"
#include "helpers.h"
#include "key_codes.h"
#include "key_router.h"
#include "labelled_boxes.h"
#include "report_pick_lists.h"
#include "schema/clsGenSetup.h"
#include "screen_host.h"
#include "twips_geometry.h"
#include "working_period.h"
#include "report_connection.h"

using namespace loanreports;

namespace {
constexpr int FormWidth = 10155;
constexpr int FormHeight = 7950;
constexpr int BoxHeight = 255;
constexpr quint32 AppWorkspace = 0x8000000C;
const QString StyleSection = QStringLiteral("CollectionPrint");
const QString StyleKey = QStringLiteral("Style");
// A word's position is the loan type itself, later cast to LoanTypeEnum: "Weekly" stands at 2, the
// value that enables the weekday box. Reordering the words would change which loans are read.
const QStringList TypeWords = {QStringLiteral("All"), QStringLiteral("Daily"), QStringLiteral("Weekly"),
                               QStringLiteral("Monthly")};
// The first word is the fallback for an unknown stored style. StartPrint compares with each
// position by hand, so a further word needs its own branch there.
const QStringList StyleWords = {QStringLiteral("Normal"), QStringLiteral("Detail")};
}  // namespace

frmLoanCollectionPrint::frmLoanCollectionPrint() {
  setObjectName(QStringLiteral("frmLoanCollectionPrint"));
  setWindowTitle(QStringLiteral("Collection Print"));
  setAutoFillBackground(true);
  QPalette workspace = palette();
  workspace.setColor(QPalette::Window, basekit::colorFromValue(AppWorkspace));
  setPalette(workspace);
  auto* title = new QLabel(QStringLiteral("Collection Print"), this);
  title->setAlignment(Qt::AlignCenter);
  title->setFrameShape(QFrame::Box);
  title->setStyleSheet(QStringLiteral("font-weight: bold; color: #C00000; background: #FFFF80;"));
  vorn::setGeometryTwips(title, 2145, 2340, 5835, 300);
  auto* panel = new QFrame(this);
  panel->setFrameShape(QFrame::Box);
  panel->setAutoFillBackground(true);
  // Qt child widgets inherit their parent's palette, so without this the panel would take on the
  // workspace colour set above.
  panel->setPalette(QApplication::palette());
  vorn::setGeometryTwips(panel, 2145, 2625, 5835, 2310);
  auto* frExport = new QFrame(panel);
  vorn::setGeometryTwips(frExport, 225, 75, 5445, 2130);
  frColnDay_ = new QFrame(frExport);
  vorn::setGeometryTwips(frColnDay_, 2565, 630, 2265, 285);
  // Entry 0 is blank because Box starts at 1; a box's enum value then indexes both this table and
  // txt_ directly.
  const vorn::BoxPlace places[GroupBox + 1] = {{},
                                               {"&Date", 1155, 330, 1320, 555, 345},
                                               {"&Order By", 3465, 330, 1320, 2565, 345},
                                               {"Type", 1155, 630, 1320, 540, 645},
                                               {"Coln Day", 900, 0, 1320, 0, 15},
                                               {"Style", 1155, 930, 1320, 540, 945},
                                               {"&Area", 1155, 1230, 3630, 540, 1245},
                                               {"&Group", 1155, 1530, 3630, 540, 1545}};
  for (int index = DateBox; index <= GroupBox; ++index) {
    // The day box sits in a frame of its own, so enabling or disabling that frame does the same to
    // everything in it.
    QWidget* parent = index == DayBox ? static_cast<QWidget*>(frColnDay_) : frExport;
    txt_[index] = vorn::addLabelledBox(parent, places[index], index, {.height = BoxHeight}).box;
  }
  txt_[DateBox]->settexttype(vorn::Txt::Date);
  txt_[DateBox]->setdatebound(true);
  txt_[DateBox]->setFirstText(true);
  const std::pair<int, QString> words[] = {{OrderBox, QStringLiteral("Index*Party ID")},
                                           {TypeBox, TypeWords.join(u'*')},
                                           {StyleBox, StyleWords.join(u'*')}};
  for (const auto& [index, list] : words) {
    txt_[index]->settexttype(vorn::Txt::Choice);
    txt_[index]->setyesnotxt(list);
  }
  for (int index : {DayBox, AreaBox, GroupBox}) txt_[index]->setMaxLength(50);
  frColnDay_->setEnabled(false);
  cmdStart_ = new vorn::CmdButton(QStringLiteral("&Start Print"), this);
  cmdStart_->setbackOnBackspace(true);
  vorn::setGeometryTwips(cmdStart_, 4170, 5565, 1665, 300);
  sel_ = new vorn::Sel(this);
  sel_->setFontName(QStringLiteral("Arial"));
  sel_->setFontSize(9);
  sel_->setTitleColors(0xFFFF, 0x808000);
  sel_->hide();
  for (int index = DateBox; index <= GroupBox; ++index) {
    vorn::Txt* txt = txt_[index];
    // A click folds or unfolds a list that is already showing, whichever box it came from; only
    // the type box has further work to do.
    connect(txt, &vorn::Txt::TxtClick, this, [this](int i) {
      if (sel_->isVisible()) sel_->setListOpen(!sel_->ListOpen());
      if (i == TypeBox) onTypeClick();
    });
    connect(txt, &vorn::Txt::TxtKeyDown, this, [this](int i, int& code, int shift) { onBoxKeyDown(i, code, shift); });
    connect(txt, &vorn::Txt::EntryDone, this, [this](int i, bool&) { onBoxDone(i); });
    connect(txt, &vorn::Txt::LostFocus, this, [this](int) { sel_->hide(); });
  }
  connect(cmdStart_, &vorn::CmdButton::ButtonClick, this, [this](int) { StartPrint(); });
  vorn::setKeyPreview(this, {[this](int& keyCode, int shift) { keyDown(keyCode, shift); }, {}});
  setUpScreen(this, FormWidth, FormHeight, true);
  // Comes last because it writes through the txt_ pointers that the loop above fills in.
  SetDefaults();
}

void frmLoanCollectionPrint::SetDefaults() {
  vorn::Txt& date = *txt_[DateBox];
  boundByWorkingPeriod(date);
  // std::clamp needs its lower limit not to exceed its upper one, so the upper is raised to at
  // least YearFrom. With a year of 100 to 200, an lDo of 250 gives 200; with YearTo at 90 both
  // limits become 100 and so does the day.
  const core::DayNumber day = std::clamp(gCompany->lDo(), gCompany->YearFrom(), std::max(gCompany->YearFrom(), gCompany->YearTo()));
  date.setText(clsUtility::DateToText(day, 0));
  txt_[OrderBox]->setText(QStringLiteral("Index"));
  txt_[TypeBox]->setText(TypeWords[0]);
  // loanType_ is already 0, so a click that leaves "All" in place counts as no change in
  // onTypeClick.
  txt_[TypeBox]->setOldText(TypeWords[0]);
  // Only one of the style words is shown: anything else stored prints as "Normal".
  const QString style = clsSettings::GetValue(product::name(), StyleSection, StyleKey, StyleWords[0]);
  txt_[StyleBox]->setText(StyleWords.contains(style) ? style : StyleWords[0]);
}

// Shows gathDay_ as a word for weekly loans: 1 is Sunday, 7 is Saturday, 0 is blank, and any other
// number leaves the text alone. OldText gets the matching key, so that onBoxDone sees no change
// and does not overwrite gathDay_ from a list the user never opened.
void frmLoanCollectionPrint::FillDayBox() {
  if (loanType_ != 2) return;
  static const char* const days[] = {"", "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  if (gathDay_ >= 0 && gathDay_ <= 7) txt_[DayBox]->setText(QString::fromLatin1(days[gathDay_]));
  txt_[DayBox]->setOldText(clsUtility::KeyText(txt_[DayBox]->text()));
}

void frmLoanCollectionPrint::onTypeClick() {
  vorn::Txt& type = *txt_[TypeBox];
  if (type.text() == type.OldText()) return;
  const QString word = type.text().trimmed();
  // An unknown word gives -1 from indexOf, which is raised to 0, the "All" type.
  loanType_ = std::max<int>(0, static_cast<int>(TypeWords.indexOf(word)));
  if (loanType_ == 2) {
    frColnDay_->setEnabled(true);
    FillDayBox();
  } else {
    frColnDay_->setEnabled(false);
    txt_[DayBox]->clear();
    txt_[DayBox]->setOldText(QString());
    // A weekday picked earlier must not go on narrowing the query once the type is no longer
    // weekly, so the number is dropped along with the text.
    gathDay_ = 0;
  }
  type.setOldText(type.text());
}

void frmLoanCollectionPrint::onBoxKeyDown(int index, int& keyCode, int shift) {
  if (sel_->isVisible()) {
    // While the list is showing, keys go to it, and the rules below for opening a list do not
    // apply.
    sel_->PassKey(keyCode);
    return;
  }
  ReportPick pick;
  if (index == DayBox) {
    if (!opensPickList(keyCode, shift, txt_[DayBox]->text())) return;
    pick = ReportPick::WeekDays;
  } else if (index == AreaBox || index == GroupBox) {
    if (!vorn::typesPlainly(keyCode, shift) || keyCode == vorn::KeyCode::Esc || keyCode == vorn::KeyCode::Enter ||
        keyCode == vorn::KeyCode::Backspace)
      return;
    pick = index == AreaBox ? ReportPick::Area : ReportPick::Group;
  } else {
    return;
  }
  // listRows_ owns the rows returned for the list. The assignment follows the call, so the
  // previous rows are freed only after the new list has been set up.
  listRows_ = showReportPick(*sel_, *txt_[index], ReportScreen::CollectionSheet, pick);
  keyCode = 0;
}

void frmLoanCollectionPrint::onBoxDone(int index) {
  int* property = index == AreaBox ? &areaSno_ : index == GroupBox ? &groupSno_ : index == DayBox ? &gathDay_ : nullptr;
  if (!property) return;
  vorn::Txt& txt = *txt_[index];
  const QString key = clsUtility::KeyText(txt.text());
  // All boxes share one list, so its current row may belong to another box. Reading ColValue only
  // when the key has changed keeps a mere pass through a box from storing a foreign number.
  if (key == txt.OldText()) return;
  *property = key.isEmpty() ? 0 : sel_->ColValue(1).toInt();
  txt.setOldText(key);
}

void frmLoanCollectionPrint::keyDown(int& keyCode, int shift) {
  if (keyCode == vorn::KeyCode::Esc) {
    // Esc closes the screen only after the user confirms. If the user declines, the key code stays
    // as it was and is not passed on as a function key.
    if (clsUtility::ShowMessage(QString(), 5, true, QString())) {
      keyCode = 0;
      closeScreen(this);
    }
    return;
  }
  if (MdiMen::forwardFunctionKey(keyCode, shift)) keyCode = 0;
}

void frmLoanCollectionPrint::StartPrint() {
  setMousePointer(99);
  const QString style = txt_[StyleBox]->text();
  if (style == StyleWords[0]) PrintLoan(SheetStyle::Normal);
  if (style == StyleWords[1]) PrintLoan(SheetStyle::Detail);
  // Saved after printing, and also when the sheet failed, because PrintLoan logs standard
  // exceptions instead of passing them on.
  clsSettings::SaveValue(product::name(), StyleSection, StyleKey, style);
  setMousePointer(0);
}

void frmLoanCollectionPrint::PrintLoan(SheetStyle style) {
  const QString label = style == SheetStyle::Normal ? QStringLiteral("PrintLoan Normal") : QStringLiteral("PrintLoan Detail");
  try {
    clsLoanLedger ledger;
    auto loans = ledger.Display(reportCnnStr(), 0, clsUtility::TextToDate(txt_[DateBox]->text()), LedgerTypeEnum::eAll,
                                EntryTypeEnum::eAll, static_cast<LoanTypeEnum>(loanType_), gathDay_,
                                StatusEnum::eLive, areaSno_, 0, groupSno_, 0, reportBranchSno());
    // Turning a null result into an exception sends a failed query and a failed drawing to the
    // same log call below.
    if (!loans) throw std::runtime_error(ledger.SQLError().toStdString());
    loans->setSort(collectionSheetSort(txt_[OrderBox]->text()));
    loans->MoveFirst();
    // The sheet shows in the preview first, from which the user prints it; one that fails
    // midway is not shown, so nothing half drawn can be printed.
    basekit::DrawingSurface& sheet = frmPrintPreview::instance()->surface();
    sheet.clearBeforeNextDrawing();
    sheet.setJobTitle(QStringLiteral("Collection Print"));
    try {
      drawCollectionSheet(sheet, *loans, style, txt_[DateBox]->text(), gCompany->PrintName(), gGenSetup->RegionalFont());
    } catch (...) {
      sheet.clear();
      throw;
    }
    frmPrintPreview::instance()->Show();
  } catch (const std::exception& error) {
    LogError(QString::fromUtf8(error.what()), QStringLiteral("Loan Collection Print"), label, true);
  }
}
