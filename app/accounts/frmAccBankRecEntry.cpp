/*
 * Lists the entries of one bank ledger for a period and lets the user type the day on which the
 * bank cleared each. The first activation reads the properties set by the opener, fills the period
 * boxes and columns, and loads the grid. A date box laid over the bank date cell takes the typing,
 * and takeBankDate moves its checked text into the row as a visible date and a hidden day number.
 * SaveBankDates builds its text from the hidden day numbers, so both columns must change together.
 * A successful save raises gReloadLists and closes the screen.
 */
#include "frmAccBankRecEntry.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <exception>
#include "CmdButton.h"
#include "MdiMen.h"
#include "Msf.h"
#include "report_branch.h"
#include "Txt.h"
#include "bank_rec_rules.h"
#include "basekit_error.h"
#include "busy_pointer.h"
#include "clsAccQuery.h"
#include "clsBranch.h"
#include "clsGenCompany.h"
#include "schema/clsGenSetup.h"
#include "clsGridPrint.h"
#include "clsUtility.h"
#include "clsVoucher.h"
#include "entry_screen_helpers.h"
#include "globals.h"
#include "helpers.h"
#include "key_codes.h"
#include "key_router.h"
#include "message_service.h"
#include "product.h"
#include "screen_activation.h"
#include "screen_host.h"
#include "twips_geometry.h"
#include "load_progress.h"
#include "latest_entry_day.h"

namespace {
constexpr int FormWidthTwips = 10155;
constexpr int FormHeightTwips = 7200;
// At 96 dots per inch one pixel is 1440 / 96 = 15 twips, so this moves the date box one pixel in
// from the cell's corner.
constexpr int BoxMarginTwips = 15;
// The index is the view type: 0, 1 or 2. The same words stand in the choice list in buildUi and
// are compared as text when a choice is made, so a change of wording has to be made in both
// places.
const QString ViewWords[3] = {QStringLiteral("All"), QStringLiteral("Deposits"), QStringLiteral("Withdrawals")};
}  // namespace

frmAccBankRecEntry::frmAccBankRecEntry(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmAccBankRecEntry"));
  buildUi();
  setUpScreen(this, FormWidthTwips, FormHeightTwips, true);
  // Setup and the first load happen once; later activations skip them, so dates typed but not yet
  // saved are still in the grid when the user comes back.
  onScreenActivate(this, [this] {
    if (!opened_) {
      // The opener has set the properties by now.
      opened_ = true;
      SetPeriodBoxes();
      SetGridColumns();
      LoadEntries();
      txtView_->setText(viewType_ >= 0 && viewType_ <= 2 ? ViewWords[viewType_] : ViewWords[0]);
    }
    // Returning to the screen puts the date box back over the current cell; in another column
    // ShowBankDateBox just hides it.
    if (msf_->isVisible()) {
      msf_->setFocus();
      ShowBankDateBox();
    }
  });
}

// Creates the widgets and connects them. No company date or opener property is used here, because
// the opener sets its properties after construction.
void frmAccBankRecEntry::buildUi() {
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  lbTitle_ = new QLabel(QStringLiteral("   Uncleared Bank Entries"), this);
  QFont bold = lbTitle_->font();
  bold.setBold(true);
  lbTitle_->setFont(bold);
  top->addWidget(lbTitle_, 1);
  txtFrom_ = new vorn::Txt(this);
  txtTo_ = new vorn::Txt(this);
  const QString captions[2] = {QStringLiteral("&From"), QStringLiteral("&To")};
  vorn::Txt* dates[2] = {txtFrom_, txtTo_};
  for (int i = 0; i < 2; ++i) {
    dates[i]->setIndex(i);
    dates[i]->settexttype(vorn::Txt::Date);
    dates[i]->setAlignment(Qt::AlignCenter);
    auto* caption = new QLabel(captions[i], this);
    caption->setBuddy(dates[i]);
    top->addWidget(caption);
    top->addWidget(dates[i]);
  }
  layout->addLayout(top);
  msf_ = new vorn::Msf(this);
  msf_->hide();
  layout->addWidget(msf_, 1);
  frOptions_ = new QWidget(this);
  auto* options = new QHBoxLayout(frOptions_);
  options->setContentsMargins(0, 0, 0, 0);
  options->addWidget(new QLabel(QStringLiteral("View Type"), frOptions_));
  txtView_ = new vorn::Txt(frOptions_);
  txtView_->settexttype(vorn::Txt::Choice);
  txtView_->setyesnotxt(QStringLiteral("All*Deposits*Withdrawals"));
  txtView_->setText(ViewWords[0]);
  txtView_->setAlignment(Qt::AlignCenter);
  options->addWidget(txtView_);
  cmd_[LoadButton] = new vorn::CmdButton(QStringLiteral("&Load"), frOptions_);
  options->addWidget(cmd_[LoadButton]);
  options->addStretch(1);
  frOptions_->hide();
  layout->addWidget(frOptions_);
  auto* bottom = new QHBoxLayout;
  cmd_[RefreshButton] = new vorn::CmdButton(QStringLiteral("&Refresh"), this);
  cmd_[PrintButton] = new vorn::CmdButton(QStringLiteral("&Print"), this);
  lbCount_ = new QLabel(QStringLiteral("Total"), this);
  vorn::LoadProgress::holdsFigure(*lbCount_);
  cmd_[SaveButton] = new vorn::CmdButton(QStringLiteral("&Save"), this);
  cmd_[SaveButton]->setactOnFocus(true);
  cmd_[OptionsButton] = new vorn::CmdButton(QStringLiteral("&Options"), this);
  bottom->addWidget(cmd_[RefreshButton]);
  bottom->addWidget(cmd_[PrintButton]);
  bottom->addWidget(lbCount_, 1, Qt::AlignCenter);
  bottom->addWidget(cmd_[SaveButton]);
  bottom->addWidget(cmd_[OptionsButton]);
  layout->addLayout(bottom);
  // This box stays out of the layouts because ShowBankDateBox gives it the place and size of a
  // grid cell.
  txtBankDate_ = new vorn::Txt(this);
  txtBankDate_->settexttype(vorn::Txt::Date);
  txtBankDate_->hide();

  // onBankDateKey moves up and down by changing the row alone; bringing the box to the new cell is
  // left to this handler.
  connect(msf_, &vorn::Msf::EnterCell, this, [this] { ShowBankDateBox(); });
  connect(msf_, &vorn::Msf::LeaveCell, this, [this] {
    // Leaving by the mouse runs the same date test as the keys, so the grid shows what is sent.
    if (msf_->Col() == BankDateCol && txtBankDate_->isVisible()) takeBankDate();
  });
  connect(txtBankDate_, &vorn::Txt::TxtKeyDown, this, [this](int, int& keyCode, int) { onBankDateKey(keyCode); });
  // Left for a button (a click or its access key), the typed date is taken first, so "&Save"
  // sends what the box shows.
  connect(txtBankDate_, &vorn::Txt::Validate, this, [this](int, bool& cancel) {
    if (msf_->Col() == BankDateCol && !takeBankDate()) cancel = true;
  });
  connect(txtTo_, &vorn::Txt::Validate, this, [this](int, bool& cancel) { onToValidate(cancel); });
  // A choice changes viewType_ and nothing else; the grid follows at the next load. A word that is
  // neither Deposits nor Withdrawals counts as 0, all entries.
  connect(txtView_, &vorn::Txt::TxtClick, this, [this](int) {
    const QString word = txtView_->text();
    viewType_ = word == ViewWords[1] ? 1 : word == ViewWords[2] ? 2 : 0;
  });
  // Reads the entries again from the database, so bank dates typed since the last load or save are
  // dropped.
  connect(cmd_[RefreshButton], &vorn::CmdButton::ButtonClick, this, [this](int) { LoadEntries(); });
  connect(cmd_[PrintButton], &vorn::CmdButton::ButtonClick, this, [this](int) { printList(); });
  connect(cmd_[SaveButton], &vorn::CmdButton::ButtonClick, this, [this](int) { SaveBankDates(); });
  connect(cmd_[OptionsButton], &vorn::CmdButton::ButtonClick, this, [this](int) {
    frOptions_->show();
    txtView_->setFocus();
  });
  connect(cmd_[LoadButton], &vorn::CmdButton::ButtonClick, this, [this](int) {
    frOptions_->hide();
    LoadEntries();
  });
  vorn::setKeyPreview(this, {[this](int& keyCode, int shift) { onKeyDown(keyCode, shift); }, {}});
}

// Fills in whichever end of the period the opener left at 0, then shows both. The end day must be
// settled first, since the default start is derived from it.
void frmAccBankRecEntry::SetPeriodBoxes() {
  txtBankDate_->setDateCompletion(gCompany->YearFrom(), gCompany->YearTo(), gCompany->lDo());
  for (vorn::Txt* box : {txtFrom_, txtTo_}) {
    box->setMinDate(gCompany->BookFrom());
    box->setMaxDate(gCompany->YearTo());
    box->setdatebound(true);
  }
  if (toDt_ == 0) toDt_ = company::defaultReportDay();
  if (fromDt_ == 0) fromDt_ = clsUtility::PeriodStart(toDt_);
  txtFrom_->setText(clsUtility::DateToText(fromDt_, 0));
  // The tags hold the day numbers of the period last taken; onToValidate compares against them to
  // tell whether a reload is needed.
  txtFrom_->setTag(QString::number(fromDt_));
  txtTo_->setText(clsUtility::DateToText(toDt_, 0));
  txtTo_->setTag(QString::number(toDt_));
}

void frmAccBankRecEntry::SetGridColumns() {
  msf_->setRows(1);
  msf_->setCols(11);
  // Columns 0 to 4 get zero width: they carry the keys and day numbers that the date test and the
  // save read back from the grid.
  for (int col = 0; col <= BankDayCol; ++col) msf_->SetColumn(col, QString(), 0, 1, 1, 1);
  msf_->SetColumn(VchDateCol, QStringLiteral("Vch Date"), 1200, 1, 1, 1);
  msf_->SetColumn(6, QStringLiteral("Particulars"), 3000, 1, 1, 1);
  msf_->SetColumn(7, QStringLiteral("Vch Type"), 1300, 1, 1, 1);
  msf_->SetColumn(WithdrawalsCol, QStringLiteral("Withdrawls"), 1500, 7, 7, 7);
  msf_->SetColumn(DepositsCol, QStringLiteral("Deposits"), 1500, 7, 7, 7);
  msf_->SetColumn(BankDateCol, QStringLiteral("Bank Date"), 1200, 0, 0, 0);
}

// Replaces the grid's contents with the query's rows for the current period, branch and view type,
// then totals both amount columns in the footer. Text typed in the grid does not survive it.
void frmAccBankRecEntry::LoadEntries() {
  vorn::LoadProgress progress(*this, msf_);
  txtBankDate_->hide();
  setMousePointer(99);
  // While the grid is hidden ShowBankDateBox returns early, so cell changes during the fill cannot
  // bring up the date box.
  msf_->hide();
  msf_->setRows(1);
  int count = 0;
  core::Money withdrawals;
  core::Money deposits;
  const QString format = gGenSetup->NumberFormatStr();
  // A zero amount becomes an empty cell, so an entry with a credit of 500 and a debit of 0 shows a
  // figure under withdrawals and nothing under deposits.
  const auto amountText = [&format](core::Money amount) {
    return amount.isZero() ? QString() : clsUtility::FormatAmount(amount, format);
  };
  const auto dateText = [](core::DayNumber day) { return day == 0 ? QString() : clsUtility::DateToText(day, 0); };
  clsAccQuery query;
  // Clear type 2, which the reconciliation statement sets, picks the first query; any other value,
  // including the default 0, picks the second.
  auto rows = clearType_ == 2
                  ? query.UnclearedEntries(gCnnStr, bankSno_, fromDt_, toDt_, viewType_, reportBranchSno(), gAccountsType)
                  : query.UnclearedEntries2(gCnnStr, bankSno_, fromDt_, toDt_, viewType_, reportBranchSno(),
                                            gAccountsType);
  // A failed query is logged and the method still runs to its end, leaving one blank row, "No
  // Entries" and the normal pointer.
  if (!rows) {
    LogError(query.ErrorText(), objectName(), QStringLiteral("LoadEntries"), true);
  } else {
    for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) {
      const auto field = [&rows](const char* name) { return rows->Fields(name); };
      const core::DayNumber vchDay = field("Vch_Date").toDay();
      const core::DayNumber bankDay = field("Bank_Date").toDay();
      const core::Money credit = field("Credit").toMoney();
      const core::Money debit = field("Debit").toMoney();
      // The order of this list is the column order given in the header. Credit lands under
      // withdrawals and debit under deposits; both day numbers go in beside their display texts.
      msf_->AddItem(QStringList{field("Mas_Sno").toText(), field("Ref_No").toText(), field("Det_Sno").toText(),
                                QString::number(vchDay), QString::number(bankDay), dateText(vchDay),
                                field("Particular").toText(), field("VchType_Name").toText(), amountText(credit),
                                amountText(debit), dateText(bankDay)}
                        .join(u'\t'));
      ++count;
      // Each amount is rounded to two places before it is added, with halves going to the even
      // digit: two credits of 10.125 count as 10.12 each and total 20.24, not 20.25.
      withdrawals += credit.roundHalfEven(2);
      deposits += debit.roundHalfEven(2);
    }
  }
  lbCount_->setText(count == 0 ? QStringLiteral("No Entries") : QStringLiteral("Total : ") + QString::number(count));
  msf_->setFooterText(DepositsCol, clsUtility::FormatAmount(deposits, format));
  msf_->setFooterText(WithdrawalsCol, clsUtility::FormatAmount(withdrawals, format));
  // Row 0 holds the headings, so an empty result still needs a row 1 for the cursor below. Its
  // blank line serial reads as 0, which takeBankDate and BankDatesText both skip.
  if (msf_->Rows() < 2) msf_->setRows(2);
  gReloadLists = false;
  msf_->show();
  msf_->setFocus();
  msf_->setRow(1);
  msf_->setCol(DepositsCol);
  setMousePointer(0);
}

// Hides the box first, so it cannot stay over the cell just left, and shows it again only for a
// bank date cell of a visible grid.
void frmAccBankRecEntry::ShowBankDateBox() {
  txtBankDate_->hide();
  if (msf_->Col() != BankDateCol || !msf_->isVisible()) return;
  txtBankDate_->setText(msf_->TextMatrix(msf_->Row(), BankDateCol));
  const QPoint gridPlace = msf_->geometry().topLeft();
  // The cell position is in twips from the grid's corner, while the box is a child of the form.
  // The offset is therefore converted to pixels and added to the grid's own position.
  const QSize gridOffset = vorn::sizeFromTwips(this, msf_->CellLeft() + BoxMarginTwips, msf_->CellTop() + BoxMarginTwips);
  const QSize cell = vorn::sizeFromTwips(this, msf_->CellWidth(), msf_->CellHeight());
  txtBankDate_->setGeometry(QRect(gridPlace + QPoint(gridOffset.width(), gridOffset.height()), cell));
  txtBankDate_->raise();
  txtBankDate_->show();
  txtBankDate_->setFocus();
}

// Returns true when the caller may move on. On false a message has been shown and the row keeps
// its former date, as nothing is written before all tests pass. A row without a line serial is
// accepted and left untouched.
bool frmAccBankRecEntry::takeBankDate() {
  const int row = msf_->Row();
  if (msf_->TextMatrix(row, DetSnoCol).toInt() == 0) return true;
  // Blank text skips the tests and is written as it stands, which is how a bank date is taken off
  // an entry.
  if (!clsUtility::IsBlank(txtBankDate_->text())) {
    const QString fitted =
        clsUtility::FitText(txtBankDate_->text(), gCompany->YearFrom(), gCompany->YearTo(), gCompany->lDo(), 3);
    // A text that names no date (a month of 0, say) never clears the bank date.
    if (fitted.isEmpty()) {
      clsUtility::ShowMessage(QStringLiteral("Invalid Date.."), 7);
      return false;
    }
    // The completed date goes back into the box before the comparison, so the date tested, shown
    // and stored is the same one.
    txtBankDate_->setText(fitted);
    // The bank may clear an entry on the voucher day itself but not earlier: for voucher day
    // 20250, day 20250 passes and 20249 is refused.
    if (!msf_->TextMatrix(row, VchDateCol).isEmpty() &&
        msf_->TextMatrix(row, VchDayCol).toInt() > clsUtility::TextToDate(txtBankDate_->text())) {
      clsUtility::ShowMessage(QStringLiteral("Below than voucher date.."), 1);
      return false;
    }
  }
  const core::DayNumber day = clsUtility::TextToDate(txtBankDate_->text());
  msf_->setTextMatrix(row, BankDateCol, txtBankDate_->text());
  // The save reads this hidden number. Anything not above 0 is stored as 0, the value that
  // LoadEntries shows as an empty date.
  msf_->setTextMatrix(row, BankDayCol, QString::number(day > 0 ? day : 0));
  return true;
}

// Turns six keys into moves between rows once the date has been accepted; other keys stay with the
// box. Right takes the date and stays in the cell.
void frmAccBankRecEntry::onBankDateKey(int& keyCode) {
  using namespace vorn::KeyCode;
  if (msf_->Col() != BankDateCol) return;
  if (keyCode != Enter && keyCode != Backspace && keyCode != Left && keyCode != Up && keyCode != Right &&
      keyCode != Down)
    return;
  // The key is kept in a copy because keyCode is zeroed to mark it as handled, before the date
  // test can return early.
  const int key = keyCode;
  keyCode = 0;
  if (!takeBankDate()) {
    // As a refusal when the cell is left by the mouse: what is typed next replaces the text.
    txtBankDate_->setFocus();
    txtBankDate_->selectAll();
    return;
  }
  const int row = msf_->Row();
  const int lastRow = msf_->Rows() - 1;
  if (key == Enter || key == Down) {
    // Going past the last entry starts the save: with entries in rows 1 to 4, Enter or Down on row
    // 4 brings up the question.
    if (row >= lastRow)
      SaveBankDates();
    else
      msf_->setRow(row + 1);
  } else if (key == Backspace || key == Up) {
    if (row > 1) msf_->setRow(row - 1);
  } else if (key == Left) {
    msf_->setCol(DepositsCol);
    txtBankDate_->hide();
    msf_->setFocus();
  }
}

// Collects line serial and bank day from each row below the headings. Entries without a bank date
// go along with day 0, so a removed date is sent too.
QString frmAccBankRecEntry::BankDatesText() const {
  std::vector<BankDateRow> rows;
  for (int row = 1; row < msf_->Rows(); ++row) {
    const int detSno = msf_->TextMatrix(row, DetSnoCol).toInt();
    if (detSno != 0) rows.push_back({detSno, msf_->TextMatrix(row, BankDayCol).toInt()});
  }
  // The leading colons are needed: inside the class the plain name would find this member, not the
  // free function that formats the rows.
  return ::BankDatesText(rows);
}

// Asks first; a refusal puts the user back at the date box with nothing sent.
bool frmAccBankRecEntry::SaveBankDates() {
  if (!clsUtility::ShowMessage(QString(), 6, true, QString())) {
    ShowBankDateBox();
    return false;
  }
  clsVoucher voucher;
  bool ok = true;
  voucher.UpdateBankDates(gCnnStr, BankDatesText(), ok);
  if (!ok) {
    // The rows stay as typed.
    basekit::PromptService::current().box(
        {voucher.ErrorText(), product::name(), basekit::Buttons::Ok, basekit::BoxIcon::Critical});
    return false;
  }
  // Must be set before the screen closes, since the reconciliation statement tests the flag when
  // it becomes active again.
  gReloadLists = true;
  closeScreen(this);
  return true;
}

void frmAccBankRecEntry::printList() {
  clsGridPrint print;
  print.AddHeading(0, gCompany->PrintName(), 1, 2);
  print.AddHeading(0, lbTitle_->text(), 2, 2);
  // A third heading names the view only when it is narrowed to deposits or withdrawals.
  if (viewType_ == 1 || viewType_ == 2) print.AddHeading(0, ViewWords[viewType_], 3, 2);
  print.PrintGrid(*msf_, QStringLiteral("Vorn Printing"), false);
}

// Checks the period as the user leaves the end date. A start after the end clears the end box and
// refuses to leave it.
void frmAccBankRecEntry::onToValidate(bool& cancel) {
  const core::DayNumber from = clsUtility::TextToDate(txtFrom_->text());
  const core::DayNumber to = clsUtility::TextToDate(txtTo_->text());
  if (from > to) {
    txtTo_->clear();
    cancel = true;
    return;
  }
  // An unchanged period returns without loading, so merely passing through the box does not
  // discard typed bank dates.
  if (from == txtFrom_->Tag().toInt() && to == txtTo_->Tag().toInt()) return;
  fromDt_ = from;
  toDt_ = to;
  txtFrom_->setTag(QString::number(from));
  txtTo_->setTag(QString::number(to));
  LoadEntries();
}

void frmAccBankRecEntry::onKeyDown(int& keyCode, int shift) {
  // With the options panel open, Esc closes the panel only; the key is used up here and does not
  // reach the general screen handling.
  if (keyCode == vorn::KeyCode::Esc && frOptions_->isVisible()) {
    keyCode = 0;
    frOptions_->hide();
    if (msf_->isVisible())
      msf_->setFocus();
    else
      LoadEntries();
    return;
  }
  screenKeyDown(this, keyCode, shift);
}
